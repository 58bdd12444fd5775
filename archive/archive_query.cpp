// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_query.h"
#include "archive/archive_sql.h"
#include "archive/logger_name.h"
#include "archive/texts.h"

#include <algorithm>

using namespace archive_sql;

namespace {

// The key of a logger's recording, 0 where it has none such; false with the
// result failed when the statement failed.
template <class Result>
bool recordingKey(QSqlDatabase &db, std::string_view loggerId, int recording, qlonglong &key, Result &r) {
  int number = 0;
  if (findRecording(db, loggerId, recording, key, number, r.reason))
    return true;
  r.status = ArchiveStatus::Failed;
  return false;
}

// What one statement counts.
CountResult counted(QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values) {
  CountResult r;
  QSqlQuery q(db);
  if (!run(q, sql, values, r.reason) || !q.next()) {
    if (r.reason.empty())
      r.reason = TEXT_NO_COUNT;
    r.status = ArchiveStatus::Failed;
    return r;
  }
  r.count = q.value(0).toLongLong();
  return r;
}

} // namespace

LoggersResult loggers(Archive &archive) {
  LoggersResult r;
  QSqlDatabase db = databaseOf(archive);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The first and last record come from the ends of the key, the count from
  // its part of each recording.
  if (!run(q,
           "SELECT l.identifier, l.device_name, l.first_seen_utc, l.last_seen_utc,"
           " (SELECT count(*) FROM records r JOIN recordings g ON g.id = r.recording_id WHERE g.logger_id = l.id),"
           " (SELECT min(r.device_time) FROM records r JOIN recordings g ON g.id = r.recording_id"
           "  WHERE g.logger_id = l.id),"
           " (SELECT max(r.device_time) FROM records r JOIN recordings g ON g.id = r.recording_id"
           "  WHERE g.logger_id = l.id),"
           " (SELECT count(*) FROM recordings g WHERE g.logger_id = l.id)"
           " FROM loggers l ORDER BY l.identifier",
           {}, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  while (q.next()) {
    LoggerSummary s;
    s.identifier = identifierOfName(q.value(0).toString().toStdString());
    s.deviceName = q.value(1).toString().toStdString();
    s.firstSeenUtc = q.value(2).toLongLong();
    s.lastSeenUtc = q.value(3).toLongLong();
    s.records = q.value(4).toLongLong();
    s.firstDeviceTime = static_cast<uint32_t>(q.value(5).toLongLong());
    s.lastDeviceTime = static_cast<uint32_t>(q.value(6).toLongLong());
    s.recordings = q.value(7).toInt();
    r.loggers.push_back(std::move(s));
  }
  return r;
}

RecordingsResult recordingsOf(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to) {
  RecordingsResult r;
  QSqlDatabase db = databaseOf(archive);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!run(
          q,
          "SELECT g.number,"
          " (SELECT count(*) FROM records r WHERE r.recording_id = g.id AND r.device_time >= ? AND r.device_time <= ?),"
          " (SELECT min(r.device_time) FROM records r WHERE r.recording_id = g.id AND r.device_time >= ?"
          "  AND r.device_time <= ?),"
          " (SELECT max(r.device_time) FROM records r WHERE r.recording_id = g.id AND r.device_time >= ?"
          "  AND r.device_time <= ?),"
          " (SELECT count(*) FROM record_conflicts c WHERE c.recording_id = g.id AND c.device_time >= ?"
          "  AND c.device_time <= ?)"
          " FROM recordings g JOIN loggers l ON l.id = g.logger_id WHERE l.identifier = ? ORDER BY g.number",
          {qlonglong(from), qlonglong(to), qlonglong(from), qlonglong(to), qlonglong(from), qlonglong(to),
           qlonglong(from), qlonglong(to), qtext(loggerName(loggerId))},
          r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  while (q.next()) {
    RecordingSummary s;
    s.number = q.value(0).toInt();
    s.records = q.value(1).toLongLong();
    s.firstDeviceTime = static_cast<uint32_t>(q.value(2).toLongLong());
    s.lastDeviceTime = static_cast<uint32_t>(q.value(3).toLongLong());
    s.keptBeside = q.value(4).toLongLong();
    r.recordings.push_back(s);
  }
  return r;
}

CountResult recordCount(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to, int recording) {
  CountResult r;
  QSqlDatabase db = databaseOf(archive);
  qlonglong key = 0;
  if (!recordingKey(db, loggerId, recording, key, r) || key == 0)
    return r;
  return counted(db, "SELECT count(*) FROM records WHERE recording_id = ? AND device_time >= ? AND device_time <= ?",
                 {key, qlonglong(from), qlonglong(to)});
}

CountResult recordingCount(Archive &archive, std::string_view loggerId) {
  QSqlDatabase db = databaseOf(archive);
  return counted(db, "SELECT count(*) FROM recordings g JOIN loggers l ON l.id = g.logger_id WHERE l.identifier = ?",
                 {qtext(loggerName(loggerId))});
}

RateResult sampleRateOf(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to, int recording) {
  RateResult r;
  QSqlDatabase db = databaseOf(archive);
  qlonglong key = 0;
  if (!recordingKey(db, loggerId, recording, key, r) || key == 0)
    return r;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // A recording has few downloads beside its records: they are weighed here.
  if (!run(q,
           "SELECT start_device_time, received, sample_rate FROM downloads WHERE recording_id = ?"
           " AND start_device_time <= ? AND received > 0 AND sample_rate > 0 ORDER BY id",
           {key, qlonglong(to)}, r.reason)) {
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

ClockReadingsResult clockReadings(Archive &archive, std::string_view loggerId, int recording) {
  ClockReadingsResult r;
  QSqlDatabase db = databaseOf(archive);
  qlonglong key = 0;
  int number = 0;
  if (!findRecording(db, loggerId, recording, key, number, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  if (key == 0)
    return r;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!run(q,
           "SELECT status_at_utc, utc_offset_seconds, logger_clock, sample_rate FROM downloads"
           " WHERE recording_id = ? AND status_at_utc IS NOT NULL AND logger_clock IS NOT NULL"
           " ORDER BY status_at_utc, id",
           {key}, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  while (q.next())
    r.readings.push_back({q.value(0).toLongLong(), q.value(1).toInt(), static_cast<uint32_t>(q.value(2).toLongLong()),
                          q.value(3).toInt(), number});
  return r;
}
