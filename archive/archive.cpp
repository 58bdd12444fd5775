// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive.h"
#include "archive/archive_dialect.h"
#include "archive/archive_location.h"
#include "archive/archive_schema.h"
#include "archive/archive_sql.h"
#include "archive/recording_rule.h"
#include "archive/stored_record.h"
#include "archive/texts.h"
#include "base/fill_text.h"
#include "base/ini_words.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <unordered_map>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

using namespace archive_sql;

namespace {

std::atomic<unsigned> connectionCount{0};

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

// The version the archive's schema table holds: Done, or why it is none
// this program can use.
ArchiveStatus schemaVersion(QSqlDatabase &db, int &version, std::string &reason) {
  QSqlQuery q(db);
  if (!run(q, "SELECT max(version), count(*) FROM archive_schema", {}, reason) || !q.next())
    return ArchiveStatus::NotAnArchive;
  if (q.value(1).toInt() != 1 || q.value(0).isNull()) {
    reason = TEXT_SCHEMA_VERSION_MISSING;
    return ArchiveStatus::NotAnArchive;
  }
  version = q.value(0).toInt();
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

// A write waits for another writer in steps of this, each its own failed
// attempt, so that an end of the run asked for meanwhile is heard within a
// step rather than at the end of the whole wait.
constexpr int WAIT_STEP_MS = 200;

// The turns of one write: tried again while another writer holds what it
// needs, until the archive's wait is over, or until an end of the run is
// asked for that was not asked for when the write began (one asked for
// before lets the write have its wait).
class Turns {
public:
  explicit Turns(const ArchiveWait &wait)
      : wait_(wait), deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.ms)),
        askedBefore_(endAsked()) {}

  // How long a statement of the next attempt may wait: a step, or what is
  // left of the wait.
  int stepMs() const {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(deadline_ - steady_clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 1, WAIT_STEP_MS));
  }
  // Before an attempt: the code a failure of it leaves is its own.
  void start() const { lastFailureCode().clear(); }
  // After an attempt that failed (and rolled back): whether to try again.
  // An end asked for meanwhile ends the wait with a reason of its own.
  bool again(const ArchiveDialect &dialect, std::string &reason) const {
    const QString code = lastFailureCode();
    if (code.isEmpty() || std::none_of(std::begin(dialect.lockedCodes), std::end(dialect.lockedCodes),
                                       [&](const char *locked) { return code == locked; }))
      return false;
    if (!askedBefore_ && endAsked()) {
      reason = TEXT_WAIT_ENDED;
      return false;
    }
    return std::chrono::steady_clock::now() < deadline_;
  }

private:
  bool endAsked() const { return wait_.endAsked && wait_.endAsked(); }
  const ArchiveWait &wait_;
  std::chrono::steady_clock::time_point deadline_;
  bool askedBefore_;
};

// Starts a write transaction whose statements wait for a lock at most
// stepMs; SQLite's busy time-out is the step already.
bool beginTurn(QSqlDatabase &db, const ArchiveDialect &dialect, int stepMs, std::string &reason) {
  if (!begin(db, dialect, reason))
    return false;
  QSqlQuery q(db);
  if (dialect.lockWait && !run(q, dialect.lockWait, {QString::number(stepMs), true}, reason)) {
    rollback(db);
    return false;
  }
  return true;
}

// An archive of an earlier schema brought forward in one transaction, so that
// it is upgraded whole or not at all. Two programs opening it at once: the
// second waits, then finds it upgraded.
ArchiveStatus upgrade(QSqlDatabase &db, const ArchiveDialect &dialect, int stepMs, std::string &reason) {
  if (!beginTurn(db, dialect, stepMs, reason))
    return ArchiveStatus::Failed;
  QSqlQuery lock(db);
  int version = 0;
  ArchiveStatus status = ArchiveStatus::Failed;
  if ((!dialect.schemaLock || run(lock, dialect.schemaLock, {LOCK_SPACE}, reason)) &&
      (status = schemaVersion(db, version, reason)) == ArchiveStatus::Done && version < ARCHIVE_SCHEMA_VERSION) {
    QSqlQuery q(db);
    if (!upgradeSchema(db, dialect, version, reason) ||
        !run(q, "UPDATE archive_schema SET version = ?", {ARCHIVE_SCHEMA_VERSION}, reason)) {
      status = ArchiveStatus::Failed;
      if (dialect.noRightsCode && lastFailureCode() == dialect.noRightsCode)
        reason = TEXT_UPGRADE_BY_OWNER;
    }
  }
  if (status != ArchiveStatus::Done || !commit(db, reason)) {
    rollback(db);
    return status == ArchiveStatus::Done ? ArchiveStatus::Failed : status;
  }
  return ArchiveStatus::Done;
}

// Checks the database and gives a new one the schema, an older one this
// schema; a reader changes nothing. Nothing is written before the database
// is known to be empty or an archive.
ArchiveStatus prepareSchema(QSqlDatabase &db, const ArchiveDialect &dialect, bool reading, int stepMs,
                            std::string &reason) {
  int all = 0, schema = 0;
  bool notADatabase = false;
  if (!countTables(db, dialect, all, schema, reason, &notADatabase))
    return notADatabase ? ArchiveStatus::NotAnArchive : ArchiveStatus::Failed;
  if (all > 0 && schema == 0) {
    reason = TEXT_FOREIGN_TABLES;
    return ArchiveStatus::NotAnArchive;
  }
  if (all == 0) {
    if (!beginTurn(db, dialect, stepMs, reason))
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
      std::vector<QString> statements = {"CREATE TABLE archive_schema (version INTEGER NOT NULL)"};
      for (QString &sql : schemaTables(dialect))
        statements.push_back(std::move(sql));
      for (QString &sql : schemaViews(dialect))
        statements.push_back(std::move(sql));
      for (const QString &sql : statements) {
        if (!runPlain(db, sql, reason)) {
          if (dialect.noRightsCode && lastFailureCode() == dialect.noRightsCode)
            reason = TEXT_SCHEMA_BY_OWNER;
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

  int version = 0;
  if (const ArchiveStatus status = schemaVersion(db, version, reason); status != ArchiveStatus::Done)
    return status;
  if (version == ARCHIVE_SCHEMA_VERSION)
    return ArchiveStatus::Done;
  if (reading) {
    reason = fillText(TEXT_SCHEMA_VERSION_OLDER, version, ARCHIVE_SCHEMA_VERSION);
    return ArchiveStatus::OlderSchema;
  }
  return upgrade(db, dialect, stepMs, reason);
}

// The WAL journal lets the program and a collection run write at once. An
// archive already in WAL is left as it is. Switching needs the file to
// itself, and SQLite answers "locked" at once rather than wait in its busy
// handler, so two programs opening a new archive together take turns here,
// for as long as the archive's wait.
bool switchToWal(QSqlDatabase &db, const ArchiveDialect &dialect, const ArchiveWait &wait, std::string &reason) {
  const auto isWal = [](QSqlQuery &q) {
    return q.next() && q.value(0).toString().compare("wal", Qt::CaseInsensitive) == 0;
  };
  {
    QSqlQuery q(db);
    if (run(q, "PRAGMA journal_mode", {}, reason) && isWal(q))
      return true;
  }
  const Turns turns(wait);
  for (;;) {
    reason.clear();
    turns.start();
    QSqlQuery q(db);
    if (run(q, "PRAGMA journal_mode = WAL", {}, reason))
      return isWal(q);
    if (!turns.again(dialect, reason))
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

std::string parameterFaultText(const ServerParameters &parameters) {
  const std::string &name = parameters.refused;
  switch (parameters.fault) {
  case ServerParameterFault::Password:
    return TEXT_PASSWORD_IN_LOCATION;
  case ServerParameterFault::NotPassedOn: {
    std::string passed;
    for (const std::string_view p : SERVER_PARAMETERS_PASSED_ON)
      passed += (passed.empty() ? "" : ", ") + std::string(p);
    return fillText(TEXT_PARAMETER_NOT_PASSED_ON, name, passed);
  }
  case ServerParameterFault::Twice:
    return fillText(TEXT_PARAMETER_TWICE, name);
  case ServerParameterFault::Semicolon:
    return fillText(TEXT_PARAMETER_SEMICOLON, name);
  case ServerParameterFault::EngineKey:
    return fillText(TEXT_PARAMETER_ENGINE_KEY, name);
  case ServerParameterFault::EndlessWait:
    return fillText(TEXT_PARAMETER_ENDLESS_WAIT, name);
  case ServerParameterFault::None:
    break;
  }
  return {};
}

// A value as the server library reads one of its connection's: quoted, so
// that a blank or a quote in it never begins a parameter of its own.
QString quotedValue(const std::string &value) {
  QString quoted = qtext(value);
  quoted.replace('\\', "\\\\");
  quoted.replace('\'', "\\'");
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A recording's records, or those kept beside them, of a range: each with
// the rate of the download it came with, read from the recording's few
// downloads rather than joined to every record.
RangeResult rangeFrom(Archive &archive, const char *table, std::string_view loggerId, uint32_t from, uint32_t to,
                      int recording) {
  RangeResult r;
  QSqlDatabase db = databaseOf(archive);
  std::vector<long long> keys;
  if (!findRecording(db, loggerId, recording, keys, r.recording, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  if (keys.empty())
    return r;
  std::unordered_map<qlonglong, int32_t> rateOf;
  {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!run(q, withKeys("SELECT id, sample_rate FROM downloads WHERE recording_id IN (%1)", keys), {}, r.reason)) {
      r.status = ArchiveStatus::Failed;
      return r;
    }
    while (q.next())
      rateOf[q.value(0).toLongLong()] = static_cast<int32_t>(q.value(1).toLongLong());
  }
  // A recording at a time, so that its part of the key holds the records in
  // the order asked for; a history's recordings follow one another in time.
  const char *keyOrder = archive.dialect().keyOrderRead;
  if (keyOrder && (!runPlain(db, "BEGIN", r.reason) || !runPlain(db, keyOrder, r.reason))) {
    rollback(db);
    r.status = ArchiveStatus::Failed;
    return r;
  }
  // The records' key holds one record of a recording at a time; those kept
  // beside them may be several there.
  const QString sql = QString("SELECT device_time, %1, download_id FROM %2"
                              " WHERE recording_id = ? AND device_time >= ? AND device_time <= ?"
                              " ORDER BY device_time%3")
                          .arg(RECORD_VALUE_COLUMNS, table,
                               std::strcmp(table, "records") == 0 ? "" : ", " + QString(RECORD_VALUE_COLUMNS));
  qlonglong latest = -1;
  StoredRecord s;
  for (const long long key : keys) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!run(q, sql, {qlonglong(key), qlonglong(from), qlonglong(to)}, r.reason)) {
      if (keyOrder)
        rollback(db);
      r.status = ArchiveStatus::Failed;
      return r;
    }
    while (q.next()) {
      s.deviceTime = static_cast<uint32_t>(q.value(0).toLongLong());
      readRecordValues(q, 1, s);
      const qlonglong download = q.value(8).toLongLong();
      r.records.push_back(dataRecord(s));
      r.rates.push_back(rateOf[download]);
      if (download > latest) {
        latest = download;
        r.latestUnit = s.unit;
      }
    }
  }
  if (keyOrder && !commit(db, r.reason))
    r.status = ArchiveStatus::Failed;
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

namespace {

std::string environmentSslmode() { return qEnvironmentVariable("PGSSLMODE").trimmed().toStdString(); }

} // namespace

std::string archiveServerWarning(std::string_view location, bool allowPlain) {
  const ArchiveLocationRead read = readArchiveLocation(location);
  if (read.kind != ArchiveLocationKind::Postgres)
    return {};
  if (const ServerTransport transport = serverTransport(read.where, environmentSslmode());
      transport != ServerTransport::Unverified && (transport != ServerTransport::Plain || !allowPlain))
    return {};
  return fillText(TEXT_SERVER_UNVERIFIED, serverSslmode(read.where, environmentSslmode()));
}

ArchiveResult openArchive(std::string_view location, int waitMs, ArchiveMode mode, std::function<bool()> endAsked,
                          bool allowPlain) {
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
  ServerParameters parameters;
  if (postgres) {
    server = QUrl(where, QUrl::StrictMode);
    if (!server.isValid() || server.host().isEmpty() || server.path().size() < 2)
      return refuse(ArchiveStatus::BadLocation, TEXT_NOT_A_SERVER_ADDRESS);
    if (!server.password().isEmpty())
      return refuse(ArchiveStatus::BadLocation, TEXT_PASSWORD_IN_LOCATION);
    parameters = serverParameters(read.where);
    if (!parameters.ok())
      return refuse(ArchiveStatus::BadLocation, parameterFaultText(parameters));
    if (!allowPlain && serverTransport(read.where, environmentSslmode()) == ServerTransport::Plain)
      return refuse(ArchiveStatus::BadLocation,
                    fillText(TEXT_PLAIN_TO_ANOTHER_HOST,
                             std::string("[") + INI_SECTION_ARCHIVE + "] " + INI_ITEM_ALLOW_PLAIN + " = 1"));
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
      // After the program's own: the server library takes the last of a
      // parameter given twice, so a connect_timeout of the location counts.
      for (const ServerParameter &p : parameters.passed)
        options << qtext(p.name) + '=' + quotedValue(p.value);
    } else {
      db.setDatabaseName(where);
      // A write that finds the file locked waits a step at a time (Turns);
      // a reader of the WAL journal never waits for a writer.
      options << QString("QSQLITE_BUSY_TIMEOUT=%1").arg(std::min(waitMs, WAIT_STEP_MS));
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
  result.archive = std::make_unique<Archive>(name, dialect, ArchiveWait{waitMs, std::move(endAsked)});
  {
    const ArchiveWait &wait = result.archive->wait();
    QSqlDatabase db = databaseOf(*result.archive);
    // Every statement of the connection waits for a lock at most as long as
    // the archive waits; a write, in steps of its own.
    QSqlQuery setWait(db);
    int all = 0, schema = 0;
    if (dialect.lockWait && !run(setWait, dialect.lockWait, {QString::number(waitMs), false}, result.reason))
      result.status = ArchiveStatus::CannotOpen;
    else if (reading && countTables(db, dialect, all, schema, result.reason) && all == 0) {
      result.status = ArchiveStatus::NoArchive;
      result.reason = TEXT_NO_ARCHIVE_YET;
    } else {
      const Turns turns(wait);
      do {
        turns.start();
        result.reason.clear();
        result.status = prepareSchema(db, dialect, reading, turns.stepMs(), result.reason);
      } while (!result.ok() && turns.again(dialect, result.reason));
    }
    if (result.ok() && dialect.walJournal && !reading) {
      // Only once the file is known to be an archive: the journal mode is
      // written into the file.
      if (!switchToWal(db, dialect, wait, result.reason)) {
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

// A recording of the logger, and what it holds over a download's span.
struct Recording {
  qlonglong key = 0;
  RecordingOverlap overlap;
  std::vector<StoredRecord> stored; // over the span, by device time
};

// Records of one recording from `from` to `to` of a table, by device time.
bool storedOver(QSqlDatabase &db, const char *table, qlonglong recording, uint32_t from, uint32_t to,
                std::vector<StoredRecord> &out, std::string &reason) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!run(q,
           QString("SELECT device_time, %1 FROM %2 WHERE recording_id = ? AND device_time >= ? AND device_time <= ?"
                   " ORDER BY device_time")
               .arg(RECORD_VALUE_COLUMNS, table),
           {recording, qlonglong(from), qlonglong(to)}, reason))
    return false;
  StoredRecord s;
  while (q.next()) {
    s.deviceTime = static_cast<uint32_t>(q.value(0).toLongLong());
    readRecordValues(q, 1, s);
    out.push_back(s);
  }
  return true;
}

// The logger's recordings by number, each with what it holds where the
// download's records lie: how many of their device times it holds, at how
// many the same record, and its own first and last record.
bool recordingsOver(QSqlDatabase &db, qlonglong loggerKey, const std::vector<StoredRecord> &download,
                    std::vector<Recording> &out, std::string &reason) {
  {
    QSqlQuery q(db);
    if (!run(q,
             "SELECT g.id, g.number, (SELECT min(device_time) FROM records r WHERE r.recording_id = g.id),"
             " (SELECT max(device_time) FROM records r WHERE r.recording_id = g.id)"
             " FROM recordings g WHERE g.logger_id = ? ORDER BY g.number",
             {loggerKey}, reason))
      return false;
    while (q.next()) {
      Recording r;
      r.key = q.value(0).toLongLong();
      r.overlap.number = q.value(1).toInt();
      r.overlap.empty = q.value(2).isNull();
      r.overlap.first = static_cast<uint32_t>(q.value(2).toLongLong());
      r.overlap.last = static_cast<uint32_t>(q.value(3).toLongLong());
      out.push_back(std::move(r));
    }
  }
  if (download.empty())
    return true;
  for (Recording &r : out) {
    if (r.overlap.empty || r.overlap.last < download.front().deviceTime || r.overlap.first > download.back().deviceTime)
      continue;
    if (!storedOver(db, "records", r.key, download.front().deviceTime, download.back().deviceTime, r.stored, reason))
      return false;
    size_t s = 0;
    for (size_t i = 0; i < download.size(); ++i) {
      // A device time the download holds twice counts once, by its first.
      if (i > 0 && download[i].deviceTime == download[i - 1].deviceTime)
        continue;
      while (s < r.stored.size() && r.stored[s].deviceTime < download[i].deviceTime)
        ++s;
      if (s < r.stored.size() && r.stored[s].deviceTime == download[i].deviceTime) {
        ++r.overlap.shared;
        if (r.stored[s] == download[i])
          ++r.overlap.equal;
      }
    }
  }
  return true;
}

// One attempt at a store, its statements waiting for a lock at most stepMs.
StoreResult storeOnce(Archive &archive, const DownloadInfo &info, const std::vector<StoredRecord> &sorted, int stepMs) {
  StoreResult r;
  QSqlDatabase db = databaseOf(archive);
  const auto fail = [&](StoreResult &out) {
    rollback(db);
    out.status = ArchiveStatus::Failed;
    out.added = out.alreadyKept = out.conflicting = out.recording = 0;
    out.clockSetBack = false;
    return out;
  };
  if (!beginTurn(db, archive.dialect(), stepMs, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  const QString id = qtext(loggerName(info.loggerId));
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

  // Which recording the download is (archive/recording_rule.cpp).
  std::vector<Recording> recordings;
  if (!recordingsOver(db, loggerKey, sorted, recordings, r.reason))
    return fail(r);
  std::vector<RecordingOverlap> overlaps;
  for (const Recording &g : recordings)
    overlaps.push_back(g.overlap);
  const RecordingChoice choice =
      chooseRecording(overlaps, !sorted.empty(), sorted.empty() ? 0 : sorted.front().deviceTime,
                      sorted.empty() ? 0 : sorted.back().deviceTime);
  r.recording = choice.number;
  r.clockSetBack = choice.verdict == RecordingVerdict::ClockSetBack;
  qlonglong recordingKey = 0;
  std::vector<StoredRecord> stored, beside;
  if (choice.begins()) {
    QSqlQuery q(db);
    if (!run(q, "INSERT INTO recordings (logger_id, number) VALUES (?, ?) RETURNING id", {loggerKey, choice.number},
             r.reason) ||
        !q.next())
      return fail(r);
    recordingKey = q.value(0).toLongLong();
  } else {
    Recording &g = *std::find_if(recordings.begin(), recordings.end(),
                                 [&](const Recording &c) { return c.overlap.number == choice.number; });
    recordingKey = g.key;
    stored = std::move(g.stored);
    if (!sorted.empty() && !storedOver(db, "record_conflicts", recordingKey, sorted.front().deviceTime,
                                       sorted.back().deviceTime, beside, r.reason))
      return fail(r);
  }
  {
    QSqlQuery q(db);
    if (!run(q,
             "INSERT INTO downloads (logger_id, recording_id, downloaded_at_utc, utc_offset_seconds, pc_name, port,"
             " announced, received, sample_rate, start_device_time, outcome, status_at_utc, logger_clock)"
             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
             {loggerKey, recordingKey, when, info.utcOffsetSeconds, qtext(info.pcName), qtext(info.port),
              info.announced, info.received, info.sampleRate, qlonglong(info.startDeviceTime),
              QString(endName(info.end)), numberOrNull(info.statusUtc), numberOrNull(info.loggerClock)},
             r.reason) ||
        !q.next())
      return fail(r);
    downloadKey = q.value(0).toLongLong();
  }

  RecordWriter fresh(db, "records", recordingKey, downloadKey),
      conflicts(db, "record_conflicts", recordingKey, downloadKey);
  // The record kept at each time: the recording's, or the first of this
  // download at the same time, which is stored with it; and those kept
  // beside it, the recording's and this download's.
  size_t s = 0, b = 0;
  const StoredRecord *firstOfTime = nullptr;
  std::vector<const StoredRecord *> besideOfTime;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const StoredRecord &rec = sorted[i];
    while (s < stored.size() && stored[s].deviceTime < rec.deviceTime)
      ++s;
    if (i == 0 || sorted[i - 1].deviceTime != rec.deviceTime) {
      firstOfTime = nullptr;
      besideOfTime.clear();
      while (b < beside.size() && beside[b].deviceTime < rec.deviceTime)
        ++b;
      for (size_t k = b; k < beside.size() && beside[k].deviceTime == rec.deviceTime; ++k)
        besideOfTime.push_back(&beside[k]);
    }
    const StoredRecord *kept = s < stored.size() && stored[s].deviceTime == rec.deviceTime ? &stored[s] : firstOfTime;
    if (!kept) {
      firstOfTime = &rec;
      ++r.added;
      if (!fresh.add(rec, r.reason))
        return fail(r);
    } else if (*kept == rec || std::any_of(besideOfTime.begin(), besideOfTime.end(),
                                           [&](const StoredRecord *c) { return *c == rec; })) {
      ++r.alreadyKept;
    } else {
      besideOfTime.push_back(&rec);
      ++r.conflicting;
      if (!conflicts.add(rec, r.reason))
        return fail(r);
    }
  }
  if (!fresh.finish(r.reason) || !conflicts.finish(r.reason) || !commit(db, r.reason))
    return fail(r);
  return r;
}

} // namespace

StoreResult storeDownload(Archive &archive, const DownloadInfo &info, const std::vector<ArchiveRecord> &given) {
  // As the logger sent them, in time order: the stored records of the span
  // come back in the same order and are met in one pass.
  std::vector<StoredRecord> sorted;
  sorted.reserve(given.size());
  for (const ArchiveRecord &rec : given)
    sorted.push_back(storedRecord(rec));
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const StoredRecord &a, const StoredRecord &b) { return a.deviceTime < b.deviceTime; });
  const Turns turns(archive.wait());
  StoreResult r;
  do {
    turns.start();
    r = storeOnce(archive, info, sorted, turns.stepMs());
  } while (!r.ok() && turns.again(archive.dialect(), r.reason));
  return r;
}

RangeResult records(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to, int recording) {
  return rangeFrom(archive, "records", loggerId, from, to, recording);
}

RangeResult conflicts(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to, int recording) {
  return rangeFrom(archive, "record_conflicts", loggerId, from, to, recording);
}
