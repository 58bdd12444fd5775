// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive.h"
#include "archive/archive_dialect.h"
#include "archive/archive_location.h"
#include "archive/texts.h"
#include "base/fill_text.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace {

std::atomic<unsigned> connectionCount{0};

// The space of the archive's advisory locks ("VENT"), apart from those of
// other programs on the same server.
constexpr qlonglong LOCK_SPACE = 0x56454e54;

std::string text(const QString &s) { return s.toStdString(); }
// One line, as a message or a log shows it: the drivers' texts come in lines.
std::string errorText(const QSqlError &e) { return text(e.text().simplified()); }
QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QSqlDatabase databaseOf(const Archive &archive) {
  return QSqlDatabase::database(QString::fromStdString(archive.connection()), false);
}

const char *endName(DownloadEnd end) {
  switch (end) {
  case DownloadEnd::Complete:
    return "complete";
  case DownloadEnd::Incomplete:
    return "incomplete";
  case DownloadEnd::Stopped:
    return "stopped";
  case DownloadEnd::TimedOut:
    return "timed-out";
  case DownloadEnd::Imported:
    return "imported";
  }
  return "complete";
}

// One statement with its values bound in order; false with the reason set
// when it fails.
bool run(QSqlQuery &q, const QString &sql, std::initializer_list<QVariant> values, std::string &reason) {
  if (!q.prepare(sql)) {
    reason = errorText(q.lastError());
    return false;
  }
  for (const QVariant &v : values)
    q.addBindValue(v);
  if (!q.exec()) {
    reason = errorText(q.lastError());
    return false;
  }
  return true;
}

bool runPlain(QSqlDatabase &db, const QString &sql, std::string &reason) {
  QSqlQuery q(db);
  if (!q.exec(sql)) {
    reason = errorText(q.lastError());
    return false;
  }
  return true;
}

bool begin(QSqlDatabase &db, const ArchiveDialect &dialect, std::string &reason) {
  return runPlain(db, dialect.beginWrite, reason);
}
bool commit(QSqlDatabase &db, std::string &reason) { return runPlain(db, "COMMIT", reason); }
void rollback(QSqlDatabase &db) {
  std::string ignored;
  runPlain(db, "ROLLBACK", ignored);
}

std::vector<QString> schemaStatements(const ArchiveDialect &dialect) {
  const QString key = dialect.keyColumn;
  const QString values = QString("temperature %1 NOT NULL, co2 %1 NOT NULL, humidity %1 NOT NULL, "
                                 "unit TEXT NOT NULL, ")
                             .arg(dialect.realColumn);
  return {
      "CREATE TABLE archive_schema (version INTEGER NOT NULL)",
      "CREATE TABLE loggers (id " + key +
          ", identifier TEXT NOT NULL UNIQUE, device_name TEXT NOT NULL,"
          " first_seen_utc BIGINT NOT NULL, last_seen_utc BIGINT NOT NULL)",
      "CREATE TABLE downloads (id " + key +
          ", logger_id BIGINT NOT NULL REFERENCES loggers (id),"
          " downloaded_at_utc BIGINT NOT NULL, utc_offset_seconds INTEGER NOT NULL,"
          " pc_name TEXT NOT NULL, port TEXT NOT NULL, announced INTEGER NOT NULL, received INTEGER NOT NULL,"
          " sample_rate INTEGER NOT NULL, start_device_time BIGINT NOT NULL, outcome TEXT NOT NULL)",
      "CREATE TABLE records (logger_id BIGINT NOT NULL REFERENCES loggers (id), device_time BIGINT NOT NULL, " +
          values + "download_id BIGINT NOT NULL REFERENCES downloads (id), PRIMARY KEY (logger_id, device_time))",
      "CREATE TABLE record_conflicts (logger_id BIGINT NOT NULL REFERENCES loggers (id),"
      " device_time BIGINT NOT NULL, " +
          values +
          "download_id BIGINT NOT NULL REFERENCES downloads (id),"
          " UNIQUE (logger_id, device_time, temperature, co2, humidity, unit))",
      "CREATE INDEX downloads_by_logger ON downloads (logger_id)",
  };
}

// The tables of the database, counted: all of them, and the schema table.
bool countTables(QSqlDatabase &db, const ArchiveDialect &dialect, int &all, int &schema, std::string &reason,
                 bool *notADatabase = nullptr) {
  QSqlQuery q(db);
  if (!run(q, dialect.countTables, {QString("archive_schema")}, reason) || !q.next()) {
    // A file of something else, as opposed to a locked or unreadable archive.
    if (notADatabase)
      *notADatabase = dialect.notADatabaseCode && q.lastError().nativeErrorCode() == dialect.notADatabaseCode;
    if (reason.empty())
      reason = TEXT_NO_TABLE_LIST;
    return false;
  }
  all = q.value(0).toInt();
  schema = q.value(1).toInt();
  return true;
}

// Checks the database and gives a new one the schema. Nothing is written
// before the database is known to be empty or an archive.
ArchiveStatus prepareSchema(QSqlDatabase &db, const ArchiveDialect &dialect, std::string &reason) {
  int all = 0, schema = 0;
  bool notADatabase = false;
  if (!countTables(db, dialect, all, schema, reason, &notADatabase))
    return notADatabase ? ArchiveStatus::NotAnArchive : ArchiveStatus::Failed;
  if (all > 0 && schema == 0) {
    reason = TEXT_FOREIGN_TABLES;
    return ArchiveStatus::NotAnArchive;
  }
  if (all == 0) {
    if (!begin(db, dialect, reason))
      return ArchiveStatus::Failed;
    // Two programs meeting an empty database at once: the second waits, then
    // finds the schema the first made.
    QSqlQuery lock(db);
    if (dialect.schemaLock && !run(lock, dialect.schemaLock, {LOCK_SPACE}, reason)) {
      rollback(db);
      return ArchiveStatus::Failed;
    }
    if (!countTables(db, dialect, all, schema, reason)) {
      rollback(db);
      return ArchiveStatus::Failed;
    }
    if (all == 0) {
      for (const QString &sql : schemaStatements(dialect)) {
        if (!runPlain(db, sql, reason)) {
          rollback(db);
          return ArchiveStatus::Failed;
        }
      }
      QSqlQuery q(db);
      if (!run(q, "INSERT INTO archive_schema (version) VALUES (?)", {ARCHIVE_SCHEMA_VERSION}, reason)) {
        rollback(db);
        return ArchiveStatus::Failed;
      }
    }
    if (!commit(db, reason))
      return ArchiveStatus::Failed;
    if (all > 0 && schema == 0) {
      reason = TEXT_FOREIGN_TABLES;
      return ArchiveStatus::NotAnArchive;
    }
  }

  QSqlQuery q(db);
  if (!run(q, "SELECT max(version), count(*) FROM archive_schema", {}, reason) || !q.next())
    return ArchiveStatus::NotAnArchive;
  if (q.value(1).toInt() != 1 || q.value(0).isNull()) {
    reason = TEXT_SCHEMA_VERSION_MISSING;
    return ArchiveStatus::NotAnArchive;
  }
  const int version = q.value(0).toInt();
  if (version > ARCHIVE_SCHEMA_VERSION) {
    reason = fillText(TEXT_SCHEMA_VERSION_NEWER, version, ARCHIVE_SCHEMA_VERSION);
    return ArchiveStatus::NewerSchema;
  }
  if (version < 1) {
    reason = fillText(TEXT_SCHEMA_VERSION_UNKNOWN, version);
    return ArchiveStatus::NotAnArchive;
  }
  return ArchiveStatus::Done;
}

// The WAL journal lets the program and a collection run write at once. An
// archive already in WAL is left as it is. Switching needs the file to
// itself, and SQLite answers "locked" at once rather than wait in its busy
// handler, so two programs opening a new archive together take turns here,
// for as long as the busy time-out.
bool switchToWal(QSqlDatabase &db, int waitMs, std::string &reason) {
  const auto isWal = [](QSqlQuery &q) {
    return q.next() && q.value(0).toString().compare("wal", Qt::CaseInsensitive) == 0;
  };
  {
    QSqlQuery q(db);
    if (run(q, "PRAGMA journal_mode", {}, reason) && isWal(q))
      return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    reason.clear();
    QSqlQuery q(db);
    if (run(q, "PRAGMA journal_mode = WAL", {}, reason))
      return isWal(q);
    const QString code = q.lastError().nativeErrorCode();
    const bool locked = code == "5" || code == "6"; // SQLITE_BUSY, SQLITE_LOCKED
    if (!locked || std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ArchiveResult refuse(ArchiveStatus status, std::string reason) {
  ArchiveResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

RangeResult rangeFrom(Archive &archive, const char *table, std::string_view loggerId, uint32_t from, uint32_t to) {
  RangeResult r;
  QSqlDatabase db = databaseOf(archive);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  const QString sql = QString("SELECT t.device_time, t.temperature, t.co2, t.humidity, t.unit FROM %1 t"
                              " JOIN loggers l ON l.id = t.logger_id"
                              " WHERE l.identifier = ? AND t.device_time >= ? AND t.device_time <= ?"
                              " ORDER BY t.device_time, t.temperature, t.co2, t.humidity")
                          .arg(table);
  if (!run(q, sql, {qtext(loggerId), qlonglong(from), qlonglong(to)}, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  while (q.next()) {
    const QString unit = q.value(4).toString();
    r.records.push_back({static_cast<uint32_t>(q.value(0).toLongLong()), q.value(1).toDouble(), q.value(2).toDouble(),
                         q.value(3).toDouble(), unit.isEmpty() ? 'C' : unit.at(0).toLatin1()});
  }
  return r;
}

} // namespace

Archive::~Archive() {
  {
    QSqlDatabase db = databaseOf(*this);
    if (db.isValid())
      db.close();
  }
  QSqlDatabase::removeDatabase(QString::fromStdString(connection_));
}

ArchiveResult openArchive(std::string_view location, int waitMs, ArchiveMode mode) {
  const ArchiveLocationRead read = readArchiveLocation(location);
  const QString where = qtext(read.where);
  const ArchiveLocationKind kind = read.kind;
  const bool reading = mode == ArchiveMode::Read;
  if (kind == ArchiveLocationKind::Off)
    return refuse(ArchiveStatus::Off, {});
  if (kind == ArchiveLocationKind::Empty)
    return refuse(ArchiveStatus::BadLocation, TEXT_NO_LOCATION);
  if (kind == ArchiveLocationKind::NoPlace)
    return refuse(ArchiveStatus::BadLocation, TEXT_NO_PLACE);

  const std::string name = "ventarium-archive-" + std::to_string(connectionCount++);
  const QString qname = QString::fromStdString(name);
  const bool postgres = kind == ArchiveLocationKind::Postgres;
  const ArchiveDialect &dialect = postgres ? POSTGRES_DIALECT : SQLITE_DIALECT;
  QUrl server;
  if (postgres) {
    server = QUrl(where, QUrl::StrictMode);
    if (!server.isValid() || server.host().isEmpty() || server.path().size() < 2)
      return refuse(ArchiveStatus::BadLocation, TEXT_NOT_A_SERVER_ADDRESS);
    if (!server.password().isEmpty())
      return refuse(ArchiveStatus::BadLocation, TEXT_PASSWORD_IN_LOCATION);
  }
  // A reader makes no file: where there is none, there is no archive yet.
  if (reading && kind == ArchiveLocationKind::SqliteFile && !QFileInfo::exists(where))
    return refuse(ArchiveStatus::NoArchive, TEXT_NO_ARCHIVE_YET);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driver, qname);
    if (!db.isValid()) {
      QSqlDatabase::removeDatabase(qname);
      return refuse(ArchiveStatus::CannotOpen, fillText(TEXT_NO_DRIVER, dialect.name));
    }
    QStringList options;
    if (postgres) {
      db.setHostName(server.host());
      db.setPort(server.port(5432));
      db.setUserName(server.userName());
      db.setDatabaseName(server.path().mid(1));
      options << QString("connect_timeout=%1").arg(std::max(1, (waitMs + 999) / 1000));
    } else {
      db.setDatabaseName(where);
      options << QString("QSQLITE_BUSY_TIMEOUT=%1").arg(waitMs);
      // A reader makes the WAL journal's shared memory beside the file. In a
      // folder it may not write it cannot, but nobody can write the file there
      // either: it is read as a file that does not change.
      const QFileInfo file(where);
      if (reading && !QFileInfo(file.absolutePath()).isWritable() && !QFileInfo::exists(where + "-shm")) {
        QUrl unchanging = QUrl::fromLocalFile(file.absoluteFilePath());
        unchanging.setQuery("immutable=1");
        db.setDatabaseName(unchanging.toString(QUrl::FullyEncoded));
        options << "QSQLITE_OPEN_URI";
      }
    }
    if (reading)
      options << dialect.readOnlyOption;
    db.setConnectOptions(options.join(';'));
    if (!db.open()) {
      std::string reason = errorText(db.lastError());
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(qname);
      return refuse(ArchiveStatus::CannotOpen, std::move(reason));
    }
  }

  ArchiveResult result;
  result.archive = std::make_unique<Archive>(name, dialect);
  {
    QSqlDatabase db = databaseOf(*result.archive);
    int all = 0, schema = 0;
    if (reading && countTables(db, dialect, all, schema, result.reason) && all == 0) {
      result.status = ArchiveStatus::NoArchive;
      result.reason = TEXT_NO_ARCHIVE_YET;
    } else
      result.status = prepareSchema(db, dialect, result.reason);
    if (result.ok() && dialect.walJournal && !reading) {
      // Only once the file is known to be an archive: the journal mode is
      // written into the file.
      if (!switchToWal(db, waitMs, result.reason)) {
        if (result.reason.empty())
          result.reason = TEXT_NO_WAL;
        result.status = ArchiveStatus::CannotOpen;
      }
    }
  }
  if (!result.ok())
    result.archive.reset();
  return result;
}

namespace {

// Rows per INSERT: one statement for many rows spares the driver's round for
// each, well inside both databases' limits on bound values.
constexpr int ROWS_PER_INSERT = 16;

QString unitText(char unit) { return QString(QChar::fromLatin1(unit)); }

ArchiveRecord storedRecord(const QSqlQuery &q) {
  const QString unit = q.value(4).toString();
  return {static_cast<uint32_t>(q.value(0).toLongLong()), q.value(1).toDouble(), q.value(2).toDouble(),
          q.value(3).toDouble(), unit.isEmpty() ? '\0' : unit.at(0).toLatin1()};
}

// The new records in statements of many rows each. The logger and the
// download are the same for every row, so they are written into the
// statement (they are the database's own keys, never user text).
bool insertNew(QSqlDatabase &db, const std::vector<const ArchiveRecord *> &rows, qlonglong loggerKey,
               qlonglong downloadKey, std::string &reason) {
  const QString head = "INSERT INTO records (logger_id, device_time, temperature, co2, humidity, unit, download_id)"
                       " VALUES ";
  const QString row = QString("(%1, ?, ?, ?, ?, ?, %2)").arg(loggerKey).arg(downloadKey);
  const auto statement = [&](size_t count) {
    QString sql = head;
    sql.reserve(head.size() + static_cast<qsizetype>(count) * (row.size() + 2));
    for (size_t i = 0; i < count; ++i) {
      if (i)
        sql += ", ";
      sql += row;
    }
    return sql;
  };
  const QString units[2] = {"C", "F"};
  QSqlQuery full(db);
  bool fullPrepared = false;
  for (size_t at = 0; at < rows.size(); at += ROWS_PER_INSERT) {
    const size_t count = std::min(rows.size() - at, static_cast<size_t>(ROWS_PER_INSERT));
    QSqlQuery part(db);
    QSqlQuery &q = count == static_cast<size_t>(ROWS_PER_INSERT) ? full : part;
    const bool prepared = &q == &full ? fullPrepared : false;
    if (!prepared) {
      if (!q.prepare(statement(count))) {
        reason = errorText(q.lastError());
        return false;
      }
      if (&q == &full)
        fullPrepared = true;
    }
    for (size_t i = at; i < at + count; ++i) {
      const ArchiveRecord &rec = *rows[i];
      q.addBindValue(qlonglong(rec.deviceTime));
      q.addBindValue(rec.temperature);
      q.addBindValue(rec.co2);
      q.addBindValue(rec.humidity);
      q.addBindValue(rec.unit == 'C' ? units[0] : rec.unit == 'F' ? units[1] : unitText(rec.unit));
    }
    if (!q.exec()) {
      reason = errorText(q.lastError());
      return false;
    }
    // The logger's writers take turns, so every row must have gone in; one
    // that did not would be a record counted as new and kept nowhere.
    if (q.numRowsAffected() != static_cast<int>(count)) {
      reason = TEXT_STORED_MEANWHILE;
      return false;
    }
  }
  return true;
}

} // namespace

StoreResult storeDownload(Archive &archive, const DownloadInfo &info, const std::vector<ArchiveRecord> &given) {
  StoreResult r;
  QSqlDatabase db = databaseOf(archive);
  // In time order: the stored records of the span come back in the same
  // order and are met in one pass.
  std::vector<ArchiveRecord> sorted = given;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const ArchiveRecord &a, const ArchiveRecord &b) { return a.deviceTime < b.deviceTime; });

  const auto fail = [&](StoreResult &out) {
    rollback(db);
    out.status = ArchiveStatus::Failed;
    out.added = out.alreadyKept = out.conflicting = 0;
    return out;
  };
  if (!begin(db, archive.dialect(), r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  const QString id = qtext(info.loggerId);
  const QString device = qtext(info.deviceName);
  const qlonglong when = info.whenUtc;
  {
    // An imported file does not tell the device's name: the one known stays.
    QSqlQuery q(db);
    if (!run(q,
             "INSERT INTO loggers (identifier, device_name, first_seen_utc, last_seen_utc) VALUES (?, ?, ?, ?)"
             " ON CONFLICT (identifier) DO NOTHING",
             {id, device, when, when}, r.reason) ||
        !run(q,
             "UPDATE loggers SET device_name = coalesce(nullif(?, ''), device_name), last_seen_utc = ?"
             " WHERE identifier = ? AND last_seen_utc <= ?",
             {device, when, id, when}, r.reason) ||
        !run(q, "UPDATE loggers SET first_seen_utc = ? WHERE identifier = ? AND first_seen_utc > ?", {when, id, when},
             r.reason))
      return fail(r);
  }
  qlonglong loggerKey = 0, downloadKey = 0;
  {
    QSqlQuery q(db);
    if (!run(q, "SELECT id FROM loggers WHERE identifier = ?", {id}, r.reason) || !q.next())
      return fail(r);
    loggerKey = q.value(0).toLongLong();
  }
  // Writers of one logger take turns until they commit, so that what is
  // found stored below stays so until the new records are in. SQLite's
  // write lock, taken at the start, does the same for the whole file.
  if (const char *lock = archive.dialect().loggerLock) {
    QSqlQuery q(db);
    if (!run(q, lock, {LOCK_SPACE, loggerKey}, r.reason))
      return fail(r);
  }
  {
    QSqlQuery q(db);
    if (!run(q,
             "INSERT INTO downloads (logger_id, downloaded_at_utc, utc_offset_seconds, pc_name, port, announced,"
             " received, sample_rate, start_device_time, outcome) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
             {loggerKey, when, info.utcOffsetSeconds, qtext(info.pcName), qtext(info.port), info.announced,
              info.received, info.sampleRate, qlonglong(info.startDeviceTime), QString(endName(info.end))},
             r.reason) ||
        !q.next())
      return fail(r);
    downloadKey = q.value(0).toLongLong();
  }
  if (sorted.empty())
    return commit(db, r.reason) ? r : fail(r);

  // What the archive holds over the download's span, met in time order.
  std::vector<ArchiveRecord> stored;
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!run(q,
             "SELECT device_time, temperature, co2, humidity, unit FROM records"
             " WHERE logger_id = ? AND device_time >= ? AND device_time <= ? ORDER BY device_time",
             {loggerKey, qlonglong(sorted.front().deviceTime), qlonglong(sorted.back().deviceTime)}, r.reason))
      return fail(r);
    while (q.next())
      stored.push_back(storedRecord(q));
  }
  std::vector<const ArchiveRecord *> fresh, differing;
  fresh.reserve(sorted.size());
  size_t s = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const ArchiveRecord &rec = sorted[i];
    while (s < stored.size() && stored[s].deviceTime < rec.deviceTime)
      ++s;
    // The record kept at this time: the stored one, or the first of this
    // download at the same time, which is stored with it.
    const ArchiveRecord *kept = s < stored.size() && stored[s].deviceTime == rec.deviceTime ? &stored[s] : nullptr;
    if (!kept && !fresh.empty() && fresh.back()->deviceTime == rec.deviceTime)
      kept = fresh.back();
    if (!kept) {
      fresh.push_back(&rec);
      ++r.added;
    } else if (*kept == rec) {
      ++r.alreadyKept;
    } else {
      differing.push_back(&rec);
      ++r.conflicting;
    }
  }
  if (!insertNew(db, fresh, loggerKey, downloadKey, r.reason))
    return fail(r);
  if (!differing.empty()) {
    QSqlQuery q(db);
    if (!q.prepare("INSERT INTO record_conflicts (logger_id, device_time, temperature, co2, humidity, unit,"
                   " download_id) VALUES (?, ?, ?, ?, ?, ?, ?)"
                   " ON CONFLICT (logger_id, device_time, temperature, co2, humidity, unit) DO NOTHING")) {
      r.reason = errorText(q.lastError());
      return fail(r);
    }
    for (const ArchiveRecord *rec : differing) {
      for (const QVariant &v :
           {QVariant(loggerKey), QVariant(qlonglong(rec->deviceTime)), QVariant(rec->temperature), QVariant(rec->co2),
            QVariant(rec->humidity), QVariant(unitText(rec->unit)), QVariant(downloadKey)})
        q.addBindValue(v);
      if (!q.exec()) {
        r.reason = errorText(q.lastError());
        return fail(r);
      }
    }
  }
  if (!commit(db, r.reason))
    return fail(r);
  return r;
}

RangeResult records(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to) {
  return rangeFrom(archive, "records", loggerId, from, to);
}

RangeResult conflicts(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to) {
  return rangeFrom(archive, "record_conflicts", loggerId, from, to);
}
