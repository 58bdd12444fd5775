// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_query.h"
#include "archive/texts.h"

#include <algorithm>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace {

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The archive's own connection, opened with it.
QSqlDatabase databaseOf(const Archive &archive) {
  return QSqlDatabase::database(QString::fromStdString(archive.connection()), false);
}

// Prepares and runs one statement with its values bound in order; false with
// the reason set when it fails.
bool run(QSqlQuery &q, const QString &sql, std::initializer_list<QVariant> values, std::string &reason) {
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    reason = q.lastError().text().toStdString();
    return false;
  }
  for (const QVariant &v : values)
    q.addBindValue(v);
  if (!q.exec()) {
    reason = q.lastError().text().toStdString();
    return false;
  }
  return true;
}

} // namespace

LoggersResult loggers(Archive &archive) {
  LoggersResult r;
  QSqlDatabase db = databaseOf(archive);
  QSqlQuery q(db);
  // The first and last record come from the ends of the key, the count from
  // its part of one logger.
  if (!run(q,
           "SELECT l.identifier, l.device_name, l.first_seen_utc, l.last_seen_utc,"
           " (SELECT count(*) FROM records r WHERE r.logger_id = l.id),"
           " (SELECT min(r.device_time) FROM records r WHERE r.logger_id = l.id),"
           " (SELECT max(r.device_time) FROM records r WHERE r.logger_id = l.id)"
           " FROM loggers l ORDER BY l.identifier",
           {}, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  while (q.next()) {
    LoggerSummary s;
    s.identifier = q.value(0).toString().toStdString();
    s.deviceName = q.value(1).toString().toStdString();
    s.firstSeenUtc = q.value(2).toLongLong();
    s.lastSeenUtc = q.value(3).toLongLong();
    s.records = q.value(4).toLongLong();
    s.firstDeviceTime = static_cast<uint32_t>(q.value(5).toLongLong());
    s.lastDeviceTime = static_cast<uint32_t>(q.value(6).toLongLong());
    r.loggers.push_back(std::move(s));
  }
  return r;
}

CountResult recordCount(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to) {
  CountResult r;
  QSqlDatabase db = databaseOf(archive);
  QSqlQuery q(db);
  if (!run(q,
           "SELECT count(*) FROM records r JOIN loggers l ON l.id = r.logger_id"
           " WHERE l.identifier = ? AND r.device_time >= ? AND r.device_time <= ?",
           {qtext(loggerId), qlonglong(from), qlonglong(to)}, r.reason) ||
      !q.next()) {
    if (r.reason.empty())
      r.reason = TEXT_NO_COUNT;
    r.status = ArchiveStatus::Failed;
    return r;
  }
  r.count = q.value(0).toLongLong();
  return r;
}

RateResult sampleRateOf(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to) {
  RateResult r;
  QSqlDatabase db = databaseOf(archive);
  QSqlQuery q(db);
  // A logger has few downloads beside its records: they are weighed here.
  if (!run(q,
           "SELECT d.start_device_time, d.received, d.sample_rate FROM downloads d"
           " JOIN loggers l ON l.id = d.logger_id WHERE l.identifier = ? AND d.start_device_time <= ?"
           " AND d.received > 0 AND d.sample_rate > 0 ORDER BY d.id",
           {qtext(loggerId), qlonglong(to)}, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  int64_t best = 0;
  while (q.next()) {
    const int64_t start = q.value(0).toLongLong();
    const int64_t received = q.value(1).toLongLong();
    const int64_t rate = q.value(2).toLongLong();
    const int64_t end = start + (received - 1) * rate;
    const int64_t overlap = std::min<int64_t>(end, to) - std::max<int64_t>(start, from);
    // A later download of as much wins: the logger's newer setting.
    if (overlap >= 0 && (r.sampleRate == 0 || overlap / rate + 1 >= best)) {
      best = overlap / rate + 1;
      r.sampleRate = static_cast<int>(rate);
    }
  }
  return r;
}
