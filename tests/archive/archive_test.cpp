// SPDX-License-Identifier: GPL-3.0-or-later
// The archive on both of its databases, one table of cases: SQLite in a
// temporary folder, and the PostgreSQL server that with_postgres.sh starts
// for the run.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/archive.h"
#include "archive/archive_location.h"
#include "archive/archive_query.h"
#include "archive/archive_sql.h"
#include "archive/logger_name.h"
#include "archive/rooms.h"
#include "core/archive_download.h"
#include "core/archive_import.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "core/state.h"
#include "data/datasets.h"
#include "data/state.h"
#include "support/device_time.h"
#include "support/fake_screen.h"

namespace {

// A database reached around the archive, to set up what a case needs and to
// see what became of it.
class Backend {
public:
  virtual ~Backend() = default;
  virtual std::string freshLocation() = 0;
  // Locations of databases that are no archive, each with something in it.
  virtual std::vector<std::string> foreignLocations() = 0;
  // Everything the database holds, to tell whether anything was written.
  virtual std::string fingerprint(const std::string &location) = 0;
  virtual void execute(const std::string &location, const std::string &sql) = 0;
  // The rows a statement gives, each value followed by "|".
  virtual std::vector<std::string> rows(const std::string &location, const std::string &sql) = 0;
  // A connection of the database's driver to the location, and the
  // statements by which a writer in mid-transaction holds what every writer
  // of a logger needs.
  virtual QString driver() const = 0;
  virtual void configure(const std::string &location, QSqlDatabase &db) const = 0;
  virtual std::vector<const char *> writerInMidTransaction() const = 0;
};

std::atomic<int> helperCount{0};

// Runs one statement on a connection of its own.
void executeOn(const QString &driver, const std::function<void(QSqlDatabase &)> &configure, const std::string &sql,
               std::vector<std::string> *rows = nullptr) {
  const QString name = QString("test-helper-%1").arg(helperCount++);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    configure(db);
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QString::fromStdString(sql))) << sql << ": " << q.lastError().text().toStdString();
    while (rows && q.next()) {
      std::string row;
      for (int i = 0; i < q.record().count(); ++i)
        row += (q.value(i).isNull() ? std::string() : q.value(i).toString().toStdString()) + "|";
      rows->push_back(row);
    }
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

class SqliteBackend : public Backend {
public:
  std::string freshLocation() override { return path("archive-" + std::to_string(count++) + ".sqlite"); }
  std::vector<std::string> foreignLocations() override {
    const std::string text = path("notes.txt");
    QFile f(QString::fromStdString(text));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("ID: A0001\nthis is no database, and it is longer than a header of one.\n").repeated(20));
    f.close();
    const std::string other = path("other.sqlite");
    execute(other, "CREATE TABLE readings (at INTEGER, value REAL)");
    execute(other, "INSERT INTO readings VALUES (1, 2.5)");
    return {text, other};
  }
  std::string fingerprint(const std::string &location) override {
    std::string all;
    for (const char *suffix : {"", "-wal", "-journal"}) {
      QFile f(QString::fromStdString(location + suffix));
      all += suffix;
      // A reader of a WAL archive leaves the journal it found missing, empty:
      // it holds nothing.
      all +=
          f.open(QIODevice::ReadOnly) && (f.size() > 0 || !*suffix) ? f.readAll().toStdString() : std::string("(none)");
    }
    return all;
  }
  void execute(const std::string &location, const std::string &sql) override {
    executeOn(
        "QSQLITE", [&](QSqlDatabase &db) { db.setDatabaseName(QString::fromStdString(location)); }, sql);
  }
  std::vector<std::string> rows(const std::string &location, const std::string &sql) override {
    std::vector<std::string> out;
    executeOn(
        "QSQLITE", [&](QSqlDatabase &db) { db.setDatabaseName(QString::fromStdString(location)); }, sql, &out);
    return out;
  }

  QString driver() const override { return "QSQLITE"; }
  void configure(const std::string &location, QSqlDatabase &db) const override {
    db.setDatabaseName(QString::fromStdString(location));
  }
  // The write lock of the whole file.
  std::vector<const char *> writerInMidTransaction() const override { return {"BEGIN IMMEDIATE"}; }

private:
  std::string path(const std::string &name) { return dir.filePath(QString::fromStdString(name)).toStdString(); }
  QTemporaryDir dir;
  int count = 0;
};

class PostgresBackend : public Backend {
public:
  explicit PostgresBackend(std::string server) : server(std::move(server)) {}
  std::string freshLocation() override {
    static int count = 0;
    const std::string name = "case_" + std::to_string(count++);
    execute(server, "CREATE DATABASE " + name);
    QUrl url(QString::fromStdString(server));
    url.setPath("/" + QString::fromStdString(name));
    return url.toString().toStdString();
  }
  std::vector<std::string> foreignLocations() override {
    const std::string other = freshLocation();
    execute(other, "CREATE TABLE readings (at INTEGER, value DOUBLE PRECISION)");
    execute(other, "INSERT INTO readings VALUES (1, 2.5)");
    return {other};
  }
  std::string fingerprint(const std::string &location) override {
    std::vector<std::string> tables;
    select(location,
           "SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' ORDER BY table_name",
           tables);
    std::string all;
    for (std::string table : tables) {
      table.pop_back(); // the row's separator
      std::vector<std::string> rows;
      select(location, "SELECT * FROM " + table + " ORDER BY 1", rows);
      all += table + ":";
      for (const std::string &row : rows)
        all += row + ";";
      all += "\n";
    }
    return all;
  }
  void execute(const std::string &location, const std::string &sql) override {
    executeOn("QPSQL", configure(location), sql);
  }
  std::vector<std::string> rows(const std::string &location, const std::string &sql) override {
    std::vector<std::string> out;
    select(location, sql, out);
    return out;
  }

  QString driver() const override { return "QPSQL"; }
  void configure(const std::string &location, QSqlDatabase &db) const override { configure(location)(db); }
  // The loggers' rows, which every store updates.
  std::vector<const char *> writerInMidTransaction() const override {
    return {"BEGIN", "UPDATE loggers SET last_seen_utc = last_seen_utc"};
  }

private:
  void select(const std::string &location, const std::string &sql, std::vector<std::string> &rows) {
    executeOn("QPSQL", configure(location), sql, &rows);
  }
  static std::function<void(QSqlDatabase &)> configure(const std::string &location) {
    return [location](QSqlDatabase &db) {
      const QUrl url(QString::fromStdString(location));
      db.setHostName(url.host());
      db.setPort(url.port());
      db.setUserName(url.userName());
      db.setDatabaseName(url.path().mid(1));
    };
  }
  std::string server;
};

constexpr const char *LOGGER = "A0001";

// Records one a minute from `start` as the logger read them (tenths, whole
// ppm), every value different, one of each kind an error code, one of them
// code 0.
std::vector<ArchiveRecord> minuteRecords(uint32_t start, int count, double co2Offset = 0) {
  std::vector<ArchiveRecord> out;
  for (int i = 0; i < count; ++i) {
    const uint32_t t = start + 60u * static_cast<uint32_t>(i);
    out.push_back(
        {t, (185 + t / 60 % 70) / 10.0, 400 + (t / 60 % 900) + co2Offset, (352 + t / 60 % 40 * 5) / 10.0, 'C'});
  }
  if (count > 3) {
    out[1].temperature = VALUE_ERROR_BASE + 2;
    out[2].co2 = VALUE_ERROR_BASE;
    out[3].humidity = VALUE_ERROR_BASE + 5;
  }
  return out;
}

// The same records as a download leaves them in data set 1: every value a
// little above the reading, error code 0 too.
std::vector<ArchiveRecord> asDownloaded(std::vector<ArchiveRecord> recs) {
  for (ArchiveRecord &r : recs)
    for (double *v : {&r.temperature, &r.co2, &r.humidity})
      *v += 0.00001;
  return recs;
}

DownloadInfo downloadOf(const std::vector<ArchiveRecord> &recs) {
  DownloadInfo info;
  info.loggerId = LOGGER;
  info.deviceName = "CO2 Logger";
  info.whenUtc = 1760000000;
  info.utcOffsetSeconds = 7200;
  info.pcName = "lab-pc";
  info.port = "/dev/ttyUSB0";
  info.announced = static_cast<int>(recs.size());
  info.received = static_cast<int>(recs.size());
  info.sampleRate = 60;
  info.startDeviceTime = recs.empty() ? 0 : recs.front().deviceTime;
  return info;
}

std::unique_ptr<Archive> mustOpen(const std::string &location) {
  ArchiveResult r = openArchive(location);
  EXPECT_EQ(r.status, ArchiveStatus::Done) << r.reason;
  return std::move(r.archive);
}

std::vector<ArchiveRecord> everything(Archive &archive) {
  RangeResult r = records(archive, LOGGER, 0, UINT32_MAX);
  EXPECT_TRUE(r.ok()) << r.reason;
  return r.records;
}

// A data set as a download or a load leaves it.
void fillDataSet(int set, const std::vector<ArchiveRecord> &recs, int announced, const char *id = LOGGER) {
  allocateDataSets();
  clearFile_InfoData(static_cast<unsigned char>(set));
  for (size_t i = 0; i < recs.size(); ++i) {
    dataSets.rtcPtr[set][i] = recs[i].deviceTime;
    dataSets.vTemPtr[set][i] = recs[i].temperature;
    dataSets.vTem2Ptr[set][i] = recs[i].co2;
    dataSets.vRhPtr[set][i] = recs[i].humidity;
  }
  dataSets.loggedLength[set] = static_cast<int>(recs.size());
  dataSets.eLength[set] = announced * 3;
  dataSets.eSampleRate[set] = 60;
  std::snprintf(dataSets.eId[set], sizeof dataSets.eId[set], "%s", id);
}

// Data set 1 saved as File > Save writes it, into a file of the folder.
std::string savedDataSet(const QTemporaryDir &folder, const char *name) {
  const std::string path = folder.filePath(name).toStdString();
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(buildDataFileText()));
  return path;
}

class ArchiveTest : public ::testing::TestWithParam<std::string> {
protected:
  // An archive of the first schema, from the statements of the fixture.
  void makeArchiveOfSchema1(const std::string &location) { makeArchiveFrom(location, "archive_of_schema_1.sql"); }
  // An archive of an earlier schema, from the statements of a fixture.
  void makeArchiveFrom(const std::string &location, const char *name) {
    const bool sqlite = GetParam() == "sqlite";
    QFile fixture(QString(FIXTURES_DIR "/") + name);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QString sql = QString::fromUtf8(fixture.readAll());
    sql.replace("$KEY", sqlite ? "INTEGER PRIMARY KEY" : "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
    sql.replace("$REAL", sqlite ? "REAL" : "DOUBLE PRECISION");
    for (QString statement : sql.split(";\n", Qt::SkipEmptyParts)) {
      QStringList lines = statement.split('\n');
      lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith("--"); }),
                  lines.end());
      statement = lines.join('\n').trimmed();
      if (!statement.isEmpty())
        backend->execute(location, statement.toStdString());
    }
  }
  void SetUp() override {
    if (GetParam() == "sqlite") {
      backend = std::make_unique<SqliteBackend>();
      return;
    }
    const char *server = std::getenv("VENTARIUM_TEST_POSTGRES");
    ASSERT_NE(server, nullptr) << "run through tests/archive/with_postgres.sh, which starts the server";
    backend = std::make_unique<PostgresBackend>(server);
  }
  std::unique_ptr<Backend> backend;
};

const uint32_t START = 820000000; // 2025-12-26

TEST_P(ArchiveTest, ADownloadIsArchivedWithItsErrorCodesAndOutlivesItsConnection) {
  const std::string location = backend->freshLocation();
  const std::vector<ArchiveRecord> recs = minuteRecords(START, 120);
  {
    auto archive = mustOpen(location);
    ASSERT_TRUE(archive);
    const StoreResult stored = storeDownload(*archive, downloadOf(recs), asDownloaded(recs));
    ASSERT_TRUE(stored.ok()) << stored.reason;
    EXPECT_EQ(stored.added, 120);
    EXPECT_EQ(stored.alreadyKept, 0);
    EXPECT_EQ(stored.conflicting, 0);
  }
  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  EXPECT_EQ(everything(*archive), recs);
  // Both ends of a range belong to it.
  const RangeResult part = records(*archive, LOGGER, recs[10].deviceTime, recs[19].deviceTime);
  ASSERT_TRUE(part.ok()) << part.reason;
  EXPECT_EQ(part.records, std::vector<ArchiveRecord>(recs.begin() + 10, recs.begin() + 20));
  EXPECT_TRUE(records(*archive, "B0002", 0, UINT32_MAX).records.empty());
}

TEST_P(ArchiveTest, DataSetZeroIsArchivedAsItHoldsItsRecords) {
  const std::vector<ArchiveRecord> recs = minuteRecords(START, 30);
  fillDataSet(0, recs, 32); // two announced records never came

  DownloadInfo info = dataSetDownloadInfo(0);
  EXPECT_EQ(info.loggerId, LOGGER);
  EXPECT_EQ(info.announced, 32);
  EXPECT_EQ(info.received, 30);
  EXPECT_EQ(info.startDeviceTime, START);
  info.end = DownloadEnd::Incomplete;

  auto archive = mustOpen(backend->freshLocation());
  ASSERT_TRUE(archive);
  const StoreResult stored = storeDownload(*archive, info, dataSetRecords(0));
  ASSERT_TRUE(stored.ok()) << stored.reason;
  EXPECT_EQ(stored.added, 30);
  EXPECT_EQ(everything(*archive), recs);
}

TEST_P(ArchiveTest, TwoOverlappingDownloadsKeepEachRecordOnce) {
  auto archive = mustOpen(backend->freshLocation());
  ASSERT_TRUE(archive);
  const std::vector<ArchiveRecord> first = minuteRecords(START, 100);
  const std::vector<ArchiveRecord> all = minuteRecords(START, 150);
  const std::vector<ArchiveRecord> second(all.begin() + 50, all.end());
  ASSERT_TRUE(storeDownload(*archive, downloadOf(first), first).ok());
  const StoreResult stored = storeDownload(*archive, downloadOf(second), second);
  ASSERT_TRUE(stored.ok()) << stored.reason;
  EXPECT_EQ(stored.added, 50);
  EXPECT_EQ(stored.alreadyKept, 50);
  EXPECT_EQ(stored.conflicting, 0);
  EXPECT_EQ(everything(*archive), all);
  EXPECT_TRUE(conflicts(*archive, LOGGER, 0, UINT32_MAX).records.empty());
}

TEST_P(ArchiveTest, ARecordThatDiffersIsKeptBesideTheStoredOneAndReported) {
  auto archive = mustOpen(backend->freshLocation());
  ASSERT_TRUE(archive);
  const std::vector<ArchiveRecord> first = minuteRecords(START, 20);
  const std::vector<ArchiveRecord> longer = minuteRecords(START, 30);
  std::vector<ArchiveRecord> second(longer.begin() + 10, longer.end());
  second[0].co2 += 1; // a logger whose memory was reset
  second[1].unit = 'F';
  ASSERT_TRUE(storeDownload(*archive, downloadOf(first), first).ok());
  for (int again = 0; again < 2; ++again) {
    const StoreResult stored = storeDownload(*archive, downloadOf(second), second);
    ASSERT_TRUE(stored.ok()) << stored.reason;
    EXPECT_EQ(stored.added, again ? 0 : 10);
    // A record kept beside is kept: it comes again as already kept.
    EXPECT_EQ(stored.alreadyKept, again ? 20 : 8);
    EXPECT_EQ(stored.conflicting, again ? 0 : 2);
    EXPECT_FALSE(stored.clockSetBack);
    EXPECT_EQ(stored.recording, 1);
  }
  // Never overwritten, and the same conflict kept once however often it comes.
  std::vector<ArchiveRecord> expected = first;
  expected.insert(expected.end(), second.begin() + 10, second.end());
  EXPECT_EQ(everything(*archive), expected);
  const RangeResult kept = conflicts(*archive, LOGGER, 0, UINT32_MAX);
  ASSERT_TRUE(kept.ok()) << kept.reason;
  EXPECT_EQ(kept.records, std::vector<ArchiveRecord>(second.begin(), second.begin() + 2));
}

// A window left open on a site's PC reads and reads again: each read ends
// what it began on the server, or the connection sits in a transaction that
// holds back vacuum and every change to the tables.
TEST_P(ArchiveTest, AReadLeavesNoTransactionOpen) {
  if (GetParam() == "sqlite")
    GTEST_SKIP() << "SQLite reads without a transaction of the archive's own";
  const std::string location = backend->freshLocation();
  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  const std::vector<ArchiveRecord> recs = minuteRecords(START, 20);
  ASSERT_TRUE(storeDownload(*archive, downloadOf(recs), recs).ok());
  const RangeResult read = records(*archive, LOGGER, 0, UINT32_MAX);
  ASSERT_TRUE(read.ok()) << read.reason;
  EXPECT_EQ(read.records, recs);
  ASSERT_TRUE(conflicts(*archive, LOGGER, 0, UINT32_MAX).ok());
  EXPECT_EQ(backend->rows(location, "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                    " AND state LIKE 'idle in transaction%'"),
            std::vector<std::string>{"0|"});
}

// A download, the file saved from it and the same records downloaded again
// are one record each: the archive keeps the readings as the logger sent
// them (tenths, whole ppm, error codes as codes), never the doubles a data
// set holds a little above them.
TEST_P(ArchiveTest, ADownloadItsSavedFileAndARedownloadAreTheSameRecords) {
  const std::string location = backend->freshLocation();
  archiveSettings.database = location;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  const std::vector<ArchiveRecord> recs = minuteRecords(START, 30);
  fillDataSet(0, asDownloaded(recs), 30);
  const DownloadInfo info = dataSetDownloadInfo(0);
  QTemporaryDir folder;
  const std::string saved = savedDataSet(folder, "saved.txt");
  const ArchiveOutcome first = archiveRecords(info, dataSetRecords(0));
  const ImportSummary file = importIntoArchive({saved});
  const ArchiveOutcome again = archiveRecords(info, dataSetRecords(0));
  closeRunArchive();
  archiveSettings = {};
  EXPECT_EQ(first.added, 30);
  EXPECT_EQ(file.filesRead, 1);
  EXPECT_EQ(file.added, 0);
  EXPECT_EQ(file.alreadyKept, 30);
  EXPECT_EQ(file.conflicting, 0);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.alreadyKept, 30);
  EXPECT_EQ(again.conflicting, 0);

  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  EXPECT_EQ(everything(*archive), recs);
  EXPECT_TRUE(conflicts(*archive, LOGGER, 0, UINT32_MAX).records.empty());
  // What another program reading the archive finds: a reading in its steps,
  // or the error code beside it.
  const std::vector<std::string> kept =
      backend->rows(location, "SELECT device_time, temperature_tenths, temperature_error, co2_ppm, co2_error,"
                              " humidity_tenths, humidity_error, unit FROM records ORDER BY device_time LIMIT 4");
  EXPECT_EQ(kept, (std::vector<std::string>{"820000000|191||566||482||C|", "820000060||2|567||487||C|",
                                            "820000120|193|||0|492||C|", "820000180|194||569|||5|C|"}));
}

// A logger's clock set back logs device times it has logged before: those
// records are a recording of their own, found again as such by every later
// download, and never mixed into the first. A record that differs where the
// rest of its download agrees is a changed record, kept beside once.
TEST_P(ArchiveTest, AClockSetBackBeginsARecordingOfItsOwn) {
  auto archive = mustOpen(backend->freshLocation());
  ASSERT_TRUE(archive);
  const uint32_t eight = START; // the first recording runs 50 minutes from here
  const std::vector<ArchiveRecord> first = minuteRecords(eight, 50);
  // Set back by 20 minutes: other air at the same times, and on past the first's end.
  const std::vector<ArchiveRecord> setBack = minuteRecords(eight + 30 * 60, 50, 300);
  const std::vector<ArchiveRecord> setBackPart(setBack.begin(), setBack.begin() + 40);
  // The logger emptied and logging on after a pause.
  const std::vector<ArchiveRecord> later = minuteRecords(eight + 90 * 60, 10, 300);
  std::vector<ArchiveRecord> changed = first;
  changed[7].co2 += 1;
  std::vector<ArchiveRecord> older = minuteRecords(eight - 120 * 60, 20, 300);
  const struct {
    const char *what;
    const std::vector<ArchiveRecord> &records;
    int recording, added, alreadyKept, conflicting;
    bool clockSetBack;
  } steps[] = {
      {"the first download", first, 1, 50, 0, 0, false},
      {"after the clock was set back", setBackPart, 2, 40, 0, 0, true},
      {"the same recording downloaded again, longer", setBack, 2, 10, 40, 0, false},
      {"the recording goes on after its end", later, 2, 10, 0, 0, false},
      {"the first with one record changed", changed, 1, 0, 49, 1, false},
      {"the changed record again", changed, 1, 0, 50, 0, false},
      {"the second again", setBack, 2, 0, 50, 0, false},
      {"an older file, before every record", older, 2, 20, 0, 0, false},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.what);
    const StoreResult r = storeDownload(*archive, downloadOf(step.records), step.records);
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(r.recording, step.recording);
    EXPECT_EQ(r.added, step.added);
    EXPECT_EQ(r.alreadyKept, step.alreadyKept);
    EXPECT_EQ(r.conflicting, step.conflicting);
    EXPECT_EQ(r.clockSetBack, step.clockSetBack);
  }

  // Each recording reads back whole and alone, the newest by default.
  EXPECT_EQ(records(*archive, LOGGER, 0, UINT32_MAX, 1).records, first);
  std::vector<ArchiveRecord> second = older;
  second.insert(second.end(), setBack.begin(), setBack.end());
  second.insert(second.end(), later.begin(), later.end());
  EXPECT_EQ(records(*archive, LOGGER, 0, UINT32_MAX, 2).records, second);
  EXPECT_EQ(records(*archive, LOGGER, 0, UINT32_MAX).records, second);
  EXPECT_EQ(records(*archive, LOGGER, 0, UINT32_MAX).recording, 2);
  EXPECT_TRUE(records(*archive, LOGGER, 0, UINT32_MAX, 3).records.empty());
  EXPECT_EQ(conflicts(*archive, LOGGER, 0, UINT32_MAX, 1).records,
            std::vector<ArchiveRecord>(changed.begin() + 7, changed.begin() + 8));
  EXPECT_TRUE(conflicts(*archive, LOGGER, 0, UINT32_MAX, 2).records.empty());

  const RecordingsResult all = recordingsOf(*archive, LOGGER);
  ASSERT_TRUE(all.ok()) << all.reason;
  ASSERT_EQ(all.recordings.size(), 2u);
  EXPECT_EQ(all.recordings[0].records, 50);
  EXPECT_EQ(all.recordings[0].keptBeside, 1);
  EXPECT_EQ(all.recordings[1].records, 80);
  EXPECT_EQ(all.recordings[1].firstDeviceTime, older.front().deviceTime);
  EXPECT_EQ(all.recordings[1].lastDeviceTime, later.back().deviceTime);
  const LoggersResult known = loggers(*archive);
  ASSERT_EQ(known.loggers.size(), 1u);
  EXPECT_EQ(known.loggers[0].recordings, 2);
  EXPECT_EQ(known.loggers[0].records, 130);

  // A range where no recording is named reads the one with records there;
  // where both have, it names them.
  const struct {
    uint32_t from, to;
    int recording;
    std::vector<int> holding;
  } ranges[] = {
      {eight, eight + 20 * 60, 1, {}},
      {eight + 40 * 60, eight + 45 * 60, NEWEST_RECORDING, {1, 2}},
      {eight + 60 * 60, UINT32_MAX, 2, {}},
      {eight + 200 * 60, UINT32_MAX, NEWEST_RECORDING, {}},
  };
  for (const auto &range : ranges) {
    const RangeRecordingResult which = recordingOfRange(*archive, LOGGER, range.from, range.to);
    ASSERT_TRUE(which.ok()) << which.reason;
    EXPECT_EQ(which.recording, range.recording) << range.from;
    EXPECT_EQ(which.holding, range.holding) << range.from;
  }
  const ArchiveRangeResult read = readArchiveRange(*archive, LOGGER, eight + 30 * 60, eight + 60 * 60, 2);
  ASSERT_TRUE(read.ok()) << read.reason;
  EXPECT_EQ(read.range.recordings, 2);
  EXPECT_EQ(read.range.alsoHere, std::vector<int>{1});
  EXPECT_EQ(rangeNotesText(read.range),
            "Recording 1 of A0001 also holds records of these times: the logger's clock was set back.");
  EXPECT_TRUE(readArchiveRange(*archive, LOGGER, eight + 60 * 60, UINT32_MAX, 2).range.alsoHere.empty());
}

// Identifiers are the logger's bytes: two that differ in a byte above 0x7F
// are two loggers, shown escaped, and a logger that sent none has a name its
// saved file is imported under as well.
TEST_P(ArchiveTest, IdentifiersAreTheLoggersBytes) {
  const std::string location = backend->freshLocation();
  archiveSettings.database = location;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  const std::vector<ArchiveRecord> one = minuteRecords(START, 20), other = minuteRecords(START, 20, 7);
  const struct {
    std::string id;
    const std::vector<ArchiveRecord> &records;
    std::string name;
  } loggersStored[] = {{"LAB\xff", one, "LAB\\xff"}, {"LAB\xfe", other, "LAB\\xfe"}, {"", one, "\\empty"}};
  {
    auto archive = mustOpen(location);
    ASSERT_TRUE(archive);
    for (const auto &l : loggersStored) {
      DownloadInfo info = downloadOf(l.records);
      info.loggerId = l.id;
      const StoreResult r = storeDownload(*archive, info, l.records);
      ASSERT_TRUE(r.ok()) << r.reason;
      EXPECT_EQ(r.added, 20) << l.name;
      EXPECT_EQ(r.conflicting, 0) << l.name;
    }
    const LoggersResult all = loggers(*archive);
    ASSERT_TRUE(all.ok()) << all.reason;
    std::set<std::string> names;
    for (const LoggerSummary &l : all.loggers)
      names.insert(loggerName(l.identifier));
    EXPECT_EQ(names, (std::set<std::string>{"LAB\\xff", "LAB\\xfe", "\\empty"}));
    for (const auto &l : loggersStored) {
      EXPECT_EQ(records(*archive, l.id, 0, UINT32_MAX).records, l.records) << l.name;
      EXPECT_EQ(records(*archive, identifierOfName(l.name), 0, UINT32_MAX).records, l.records) << l.name;
    }
  }
  // The saved file of the logger without an identifier: its ID line is empty.
  fillDataSet(0, one, 20, "");
  QTemporaryDir folder;
  const std::string saved = savedDataSet(folder, "nameless.txt");
  const ImportSummary imported = importIntoArchive({saved});
  closeRunArchive();
  archiveSettings = {};
  EXPECT_TRUE(imported.unreadable.empty());
  EXPECT_EQ(imported.alreadyKept, 20);
  EXPECT_EQ(imported.added, 0);
}

// An archive of the first schema, made from its own statements, is brought
// to this one when it is opened to write: every record kept as the reading it was,
// the records that schema kept beside for a mere offset are the same record,
// a set-back clock's records become a recording of their own, and a changed
// record stays beside.
TEST_P(ArchiveTest, AnArchiveOfTheFirstSchemaIsUpgradedWhenOpened) {
  const std::string location = backend->freshLocation();
  makeArchiveOfSchema1(location);
  // A reader changes nothing: the next writer upgrades it.
  const std::string before = backend->fingerprint(location);
  const ArchiveResult read = openArchive(location, ARCHIVE_WAIT_MS, ArchiveMode::Read);
  EXPECT_EQ(read.status, ArchiveStatus::OlderSchema);
  EXPECT_EQ(read.reason, "schema version 1 of an earlier version, which this program upgrades to 4 when it next "
                         "writes to it (a download, an import or the archive window)");
  EXPECT_EQ(backend->fingerprint(location), before);

  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  EXPECT_EQ(backend->rows(location, "SELECT version FROM archive_schema"), std::vector<std::string>{"4|"});
  EXPECT_TRUE(clockReadings(*archive, "QX-314").readings.empty());
  const uint32_t t = 820000000;
  const std::vector<ArchiveRecord> download = {
      {t, 21.4, 415, 48.2, 'C'},
      {t + 60, 21.5, VALUE_ERROR_BASE + 3, 48.0, 'C'},
      {t + 120, VALUE_ERROR_BASE + 12, 1236, 47.9, 'C'},
      {t + 180, 21.6, 1240, 47.8, 'C'},
      {t + 240, -0.5, 1250, 47.7, 'C'},
      {t + 300, 21.8, 1260, VALUE_ERROR_BASE, 'C'},
  };
  const std::vector<ArchiveRecord> setBack = {
      {t + 120, 19.0, 449, 55.0, 'C'}, {t + 180, 19.1, 452, 55.1, 'C'}, {t + 240, 19.2, 455, 55.2, 'C'},
      {t + 300, 19.3, 458, 55.3, 'C'}, {t + 360, 19.4, 704, 55.4, 'C'}, {t + 420, 19.5, 710, 55.5, 'C'},
  };
  const RangeResult firstRecording = records(*archive, "QX-314", 0, UINT32_MAX, 1);
  EXPECT_EQ(firstRecording.records, download);
  EXPECT_EQ(firstRecording.rates, std::vector<int32_t>(6, 60));
  EXPECT_EQ(records(*archive, "QX-314", 0, UINT32_MAX, 2).records, setBack);
  EXPECT_EQ(conflicts(*archive, "QX-314", 0, UINT32_MAX, 1).records,
            (std::vector<ArchiveRecord>{{t + 60, 21.5, 999, 48.0, 'C'}}));
  EXPECT_TRUE(conflicts(*archive, "QX-314", 0, UINT32_MAX, 2).records.empty());
  const RangeResult office = records(*archive, "B\xc3\xbcro", 0, UINT32_MAX);
  EXPECT_EQ(office.records, (std::vector<ArchiveRecord>{{t, 70.3, 600, 40.0, 'F'}, {t + 300, 70.5, 610, 40.5, 'F'}}));
  EXPECT_EQ(office.rates, (std::vector<int32_t>{300, 300}));
  const LoggersResult all = loggers(*archive);
  ASSERT_EQ(all.loggers.size(), 2u);
  for (const LoggerSummary &l : all.loggers)
    EXPECT_EQ(l.recordings, l.identifier == "QX-314" ? 2 : 1) << loggerName(l.identifier);
  EXPECT_EQ(backend->rows(location, "SELECT count(*) FROM downloads"), std::vector<std::string>{"5|"});
  // The next download of the set-back clock's records finds them kept.
  DownloadInfo info = downloadOf(setBack);
  info.loggerId = "QX-314";
  const StoreResult again = storeDownload(*archive, info, setBack);
  EXPECT_EQ(again.recording, 2);
  EXPECT_EQ(again.alreadyKept, 6);

  // Opened again, it is left as it is.
  archive.reset();
  const std::string upgraded = backend->fingerprint(location);
  ASSERT_TRUE(mustOpen(location));
  EXPECT_EQ(backend->fingerprint(location), upgraded);
}

// The second schema kept nothing of the logger's clock: upgraded, its
// downloads leave it unknown and its records stay as they were; the next
// download keeps what its status told, and an imported file tells nothing.
TEST_P(ArchiveTest, AnArchiveOfTheSecondSchemaIsUpgradedAndKeepsTheLoggersClockFromThenOn) {
  const std::string location = backend->freshLocation();
  makeArchiveFrom(location, "archive_of_schema_2.sql");
  const ArchiveResult read = openArchive(location, ARCHIVE_WAIT_MS, ArchiveMode::Read);
  EXPECT_EQ(read.status, ArchiveStatus::OlderSchema);
  EXPECT_EQ(read.reason, "schema version 2 of an earlier version, which this program upgrades to 4 when it next "
                         "writes to it (a download, an import or the archive window)");

  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  EXPECT_EQ(backend->rows(location, "SELECT version FROM archive_schema"), std::vector<std::string>{"4|"});
  EXPECT_EQ(
      backend->rows(location, "SELECT count(*) FROM downloads WHERE status_at_utc IS NULL AND logger_clock IS NULL"),
      std::vector<std::string>{"2|"});
  const uint32_t t = 820000000;
  const std::vector<ArchiveRecord> kept = {{t, 21.4, 415, 48.2, 'C'},
                                           {t + 60, 21.5, VALUE_ERROR_BASE + 3, 48.0, 'C'},
                                           {t + 120, 21.6, 1236, 47.9, 'C'},
                                           {t + 180, 21.7, 1240, 47.8, 'C'}};
  EXPECT_EQ(records(*archive, "QX-314", 0, UINT32_MAX).records, kept);
  const ClockReadingsResult before = clockReadings(*archive, "QX-314");
  ASSERT_TRUE(before.ok()) << before.reason;
  EXPECT_TRUE(before.readings.empty());

  // A download whose status came at 1760100000 UTC with the newest record at
  // t + 300, and a file saved from it.
  std::vector<ArchiveRecord> later;
  for (uint32_t i = 4; i <= 5; ++i)
    later.push_back({t + 60 * i, 21.8, 1250, 47.7, 'C'});
  DownloadInfo download = downloadOf(later);
  download.loggerId = "QX-314";
  download.statusUtc = 1760100000;
  download.loggerClock = t + 300;
  ASSERT_TRUE(storeDownload(*archive, download, later).ok());
  DownloadInfo file = downloadOf(later);
  file.loggerId = "QX-314";
  file.end = DownloadEnd::Imported;
  file.whenUtc = 1760200000;
  ASSERT_TRUE(storeDownload(*archive, file, later).ok());
  const ClockReadingsResult after = clockReadings(*archive, "QX-314");
  ASSERT_TRUE(after.ok()) << after.reason;
  ASSERT_EQ(after.readings.size(), 1u);
  const ClockReading &r = after.readings[0];
  EXPECT_EQ(r.pcUtc, 1760100000);
  EXPECT_EQ(r.utcOffsetSeconds, 7200);
  EXPECT_EQ(r.loggerClock, t + 300);
  EXPECT_EQ(r.resolution, 60);
  EXPECT_EQ(r.recording, 1);
  EXPECT_TRUE(clockReadings(*archive, "NO-SUCH").readings.empty());
}

// Every earlier schema, from its own statements: a reader leaves it for the
// next writer, the writer brings it to this one in one transaction with its
// loggers whole and ready for rooms, joins and hidden marks, and an upgrade
// that fails at its last step leaves it as it was.
TEST_P(ArchiveTest, EveryEarlierSchemaIsUpgradedWholeOrNotAtAll) {
  const struct {
    int version;
    const char *fixture;
    std::vector<std::string> loggers;
    size_t qx314Records; // in its newest recording
  } cases[] = {
      {1, "archive_of_schema_1.sql", {"B\\xc3\\xbcro", "QX-314"}, 6},
      {2, "archive_of_schema_2.sql", {"QX-314"}, 4},
      {3, "archive_of_schema_3.sql", {"LAB-2", "QX-314"}, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string version = std::to_string(c.version) + "|";
    const std::string failing = backend->freshLocation();
    makeArchiveFrom(failing, c.fixture);
    // A table in the way of the last one the upgrade makes.
    backend->execute(failing, "CREATE TABLE rooms (note TEXT)");
    const std::string before = backend->fingerprint(failing);
    const ArchiveResult refused = openArchive(failing);
    EXPECT_EQ(refused.status, ArchiveStatus::Failed);
    EXPECT_FALSE(refused.reason.empty());
    EXPECT_EQ(backend->fingerprint(failing), before);
    EXPECT_EQ(backend->rows(failing, "SELECT version FROM archive_schema"), std::vector<std::string>{version});

    const std::string location = backend->freshLocation();
    makeArchiveFrom(location, c.fixture);
    const std::string untouched = backend->fingerprint(location);
    const ArchiveResult read = openArchive(location, ARCHIVE_WAIT_MS, ArchiveMode::Read);
    EXPECT_EQ(read.status, ArchiveStatus::OlderSchema);
    EXPECT_EQ(read.reason.rfind("schema version " + std::to_string(c.version) +
                                    " of an earlier version, which "
                                    "this program upgrades to 4 when",
                                0),
              0u)
        << read.reason;
    EXPECT_EQ(backend->fingerprint(location), untouched);

    auto archive = mustOpen(location);
    ASSERT_TRUE(archive);
    EXPECT_EQ(backend->rows(location, "SELECT version FROM archive_schema"), std::vector<std::string>{"4|"});
    const SiteLoggersResult site = siteLoggers(*archive);
    ASSERT_TRUE(site.ok()) << site.reason;
    std::vector<std::string> names;
    for (const SiteLogger &l : site.loggers) {
      names.push_back(loggerName(l.identifier));
      EXPECT_FALSE(l.room);
      EXPECT_FALSE(l.hidden);
      EXPECT_TRUE(l.earlier.empty());
    }
    EXPECT_EQ(names, c.loggers);
    EXPECT_EQ(records(*archive, "QX-314", 0, UINT32_MAX).records.size(), c.qx314Records);
    // The dashboards' views come with it, over every record kept.
    EXPECT_EQ(backend->rows(location, "SELECT count(*) FROM dashboard_records"),
              backend->rows(location, "SELECT count(*) FROM records"));
    EXPECT_EQ(backend->rows(location, "SELECT count(*) FROM dashboard_days").size(), 1u);
    const Room room{"4B", "North", 180.0, std::nullopt, 28};
    ASSERT_TRUE(setRoom(*archive, "QX-314", room).ok());
    EXPECT_EQ(roomOf(*archive, "QX-314").logger->room, room);
    ASSERT_TRUE(hideLogger(*archive, "QX-314").ok());
    EXPECT_EQ(siteLoggers(*archive).loggers.size(), c.loggers.size() - 1);
  }
}

// What the download's status answer said puts the logger's clock at its
// newest record: the status of a full logger of 100 records, or of one whose
// newest record is still being written (298 values), or none at all.
TEST(ArchiveDownloadClock, TheStatusOfTheDownloadTellsTheLoggersClock) {
  struct Case {
    int values;
    int64_t statusUtc;
    std::optional<uint32_t> clock;
  };
  const uint32_t start = 820000000;
  for (const Case &c : {Case{300, 1760000000, start + 99 * 60}, Case{298, 1760000000, start + 99 * 60},
                        Case{300, 0, std::nullopt}, Case{0, 1760000000, std::nullopt}}) {
    LoggerState status;
    status.eLengthDatalogger = c.values;
    status.eSampleRateDatalogger = 60;
    status.eStartTime = start;
    status.downloadStatusUtc = c.statusUtc;
    DownloadInfo info;
    loggerClockOfDownload(info, status);
    EXPECT_EQ(info.loggerClock, c.clock) << c.values << " values, status at " << c.statusUtc;
    EXPECT_EQ(info.statusUtc.has_value(), c.clock.has_value()) << c.values;
  }
}

// An upgrade that cannot be made is made not at all: the archive stays as the
// first schema left it, and says why.
TEST_P(ArchiveTest, AnUpgradeThatFailsLeavesTheArchiveAsItWas) {
  const std::string location = backend->freshLocation();
  makeArchiveOfSchema1(location);
  // A table in the way of one the upgrade makes, after it has begun.
  backend->execute(location, "CREATE TABLE recordings (note TEXT)");
  const std::string before = backend->fingerprint(location);
  const ArchiveResult r = openArchive(location);
  EXPECT_EQ(r.status, ArchiveStatus::Failed);
  EXPECT_FALSE(r.archive);
  EXPECT_FALSE(r.reason.empty());
  EXPECT_EQ(backend->fingerprint(location), before);
  EXPECT_EQ(backend->rows(location, "SELECT version FROM archive_schema"), std::vector<std::string>{"1|"});
}

TEST_P(ArchiveTest, ADatabaseOfSomethingElseIsRefusedAndLeftUntouched) {
  for (const std::string &location : backend->foreignLocations()) {
    const std::string before = backend->fingerprint(location);
    const ArchiveResult r = openArchive(location);
    EXPECT_EQ(r.status, ArchiveStatus::NotAnArchive) << location;
    EXPECT_FALSE(r.archive);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(backend->fingerprint(location), before) << location;
  }
}

TEST_P(ArchiveTest, ANewerSchemaIsRefusedAndLeftUntouched) {
  const std::string location = backend->freshLocation();
  {
    auto archive = mustOpen(location);
    ASSERT_TRUE(archive);
    const std::vector<ArchiveRecord> recs = minuteRecords(START, 5);
    ASSERT_TRUE(storeDownload(*archive, downloadOf(recs), recs).ok());
  }
  backend->execute(location, "UPDATE archive_schema SET version = " + std::to_string(ARCHIVE_SCHEMA_VERSION + 1));
  const std::string before = backend->fingerprint(location);
  const ArchiveResult r = openArchive(location);
  EXPECT_EQ(r.status, ArchiveStatus::NewerSchema);
  EXPECT_FALSE(r.archive);
  EXPECT_NE(r.reason.find(std::to_string(ARCHIVE_SCHEMA_VERSION + 1)), std::string::npos) << r.reason;
  EXPECT_EQ(backend->fingerprint(location), before);
}

// What the user is told of a database that is not this program's archive,
// word for word.
TEST_P(ArchiveTest, ARefusedDatabaseIsSaidInFull) {
  const std::string foreign = backend->freshLocation();
  backend->execute(foreign, "CREATE TABLE readings (at INTEGER)");
  EXPECT_EQ(openArchive(foreign).reason, "the database holds tables of something else");

  const std::string location = backend->freshLocation();
  ASSERT_TRUE(mustOpen(location));
  const std::string known = std::to_string(ARCHIVE_SCHEMA_VERSION);
  const struct {
    const char *sql;
    ArchiveStatus status;
    std::string reason;
  } cases[] = {
      {"UPDATE archive_schema SET version = version + 1", ArchiveStatus::NewerSchema,
       "schema version " + std::to_string(ARCHIVE_SCHEMA_VERSION + 1) + ", this program knows " + known},
      {"UPDATE archive_schema SET version = 0", ArchiveStatus::NotAnArchive, "schema version 0"},
      {"DELETE FROM archive_schema", ArchiveStatus::NotAnArchive, "the schema version is missing"},
  };
  for (const auto &c : cases) {
    backend->execute(location, c.sql);
    const ArchiveResult r = openArchive(location);
    EXPECT_EQ(r.status, c.status) << c.sql;
    EXPECT_EQ(r.reason, c.reason) << c.sql;
  }
}

TEST_P(ArchiveTest, TwoWritersOfOverlappingRecordsLoseAndDuplicateNothing) {
  const std::string location = backend->freshLocation();
  const std::vector<ArchiveRecord> all = minuteRecords(START, 1200);
  // Each writer stores its half and more in downloads that overlap each other
  // and the other writer's.
  struct Writer {
    int from, to;
    int added = 0, seen = 0;
    std::string failure;
  } writers[2] = {{0, 800, 0, 0, {}}, {400, 1200, 0, 0, {}}};
  const auto write = [&](Writer &w) {
    ArchiveResult opened = openArchive(location);
    if (!opened.ok()) {
      w.failure = "open: " + opened.reason;
      return;
    }
    for (int at = w.from; at < w.to; at += 20) {
      const std::vector<ArchiveRecord> part(all.begin() + at, all.begin() + std::min(at + 60, w.to));
      const StoreResult r = storeDownload(*opened.archive, downloadOf(part), part);
      if (!r.ok() || r.conflicting != 0) {
        w.failure = "store: " + r.reason;
        return;
      }
      w.added += r.added;
      w.seen += r.added + r.alreadyKept;
      if (r.added + r.alreadyKept != static_cast<int>(part.size()))
        w.failure = "counts do not add up";
    }
  };
  std::thread one(write, std::ref(writers[0]));
  std::thread two(write, std::ref(writers[1]));
  one.join();
  two.join();
  for (const Writer &w : writers)
    EXPECT_EQ(w.failure, "");
  EXPECT_EQ(writers[0].added + writers[1].added, 1200);
  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  EXPECT_EQ(everything(*archive), all);
}

// Another writer in mid-transaction, on a connection and in a thread of its
// own, until it is let go or holdMs have passed.
class WriterInMidTransaction {
public:
  WriterInMidTransaction(const Backend &backend, const std::string &location, int holdMs)
      : thread_([this, &backend, location, holdMs] {
          const QString name = QString("test-holder-%1").arg(helperCount++);
          {
            QSqlDatabase db = QSqlDatabase::addDatabase(backend.driver(), name);
            backend.configure(location, db);
            bool ok = db.open();
            for (const char *sql : backend.writerInMidTransaction())
              ok = ok && QSqlQuery(db).exec(sql);
            taken_.set_value(ok);
            std::unique_lock<std::mutex> lock(mutex_);
            letGo_.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return done_; });
            QSqlQuery(db).exec("ROLLBACK");
            db.close();
          }
          QSqlDatabase::removeDatabase(name);
        }) {}
  ~WriterInMidTransaction() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    letGo_.notify_one();
    thread_.join();
  }
  bool taken() { return taken_.get_future().get(); }

private:
  std::promise<bool> taken_;
  std::mutex mutex_;
  std::condition_variable letGo_;
  bool done_ = false;
  std::thread thread_;
};

// A write that finds another writer holding what it needs waits for it as
// long as the archive's wait and no longer; an end of the run asked for while
// it waits ends the wait within a moment, one asked for before it began does
// not (what came is archived after a stop). A write that gives up writes
// nothing; one whose turn comes within the wait is stored.
TEST_P(ArchiveTest, AWriteWaitsForAnotherWriterAsLongAsTheWaitOrUntilAnEndIsAsked) {
  using namespace std::chrono;
  const std::string location = backend->freshLocation();
  const std::vector<ArchiveRecord> first = minuteRecords(START, 10);
  const std::vector<ArchiveRecord> later = minuteRecords(START + 600, 10);
  {
    auto archive = mustOpen(location);
    ASSERT_TRUE(archive);
    ASSERT_TRUE(storeDownload(*archive, downloadOf(first), first).ok());
  }
  const struct {
    const char *what;
    int waitMs, holdMs;
    bool askedBefore;
    int askAtMs; // -1: never
    bool stored;
    int fromMs, toMs;
    const char *reason; // of a write that gave up, when it is ours
  } cases[] = {
      {"held past the wait", 1500, 8000, false, -1, false, 1400, 3500, nullptr},
      {"an end asked for while it waits", 20000, 8000, false, 500, false, 450, 2500,
       "the wait for another writer of the archive was ended, as asked"},
      {"an end asked for before it began", 5000, 800, true, -1, true, 750, 3500, nullptr},
      {"let go within the wait", 5000, 800, false, -1, true, 750, 3500, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> asked{c.askedBefore};
    ArchiveResult opened = openArchive(location, c.waitMs, ArchiveMode::Write, [&asked] { return asked.load(); });
    ASSERT_TRUE(opened.ok()) << opened.reason;
    WriterInMidTransaction other(*backend, location, c.holdMs);
    ASSERT_TRUE(other.taken());
    std::thread asker;
    if (c.askAtMs >= 0)
      asker = std::thread([&asked, at = c.askAtMs] {
        std::this_thread::sleep_for(milliseconds(at));
        asked = true;
      });
    const auto start = steady_clock::now();
    const StoreResult r = storeDownload(*opened.archive, downloadOf(later), later);
    const auto waited = duration_cast<milliseconds>(steady_clock::now() - start).count();
    if (asker.joinable())
      asker.join();
    EXPECT_EQ(r.ok(), c.stored) << r.reason;
    EXPECT_GE(waited, c.fromMs);
    EXPECT_LE(waited, c.toMs);
    if (!c.stored) {
      EXPECT_EQ(r.added, 0);
      EXPECT_FALSE(r.reason.empty());
      if (c.reason) {
        EXPECT_EQ(r.reason, c.reason);
      }
    }
  }
  std::vector<ArchiveRecord> both = first;
  both.insert(both.end(), later.begin(), later.end());
  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  EXPECT_EQ(everything(*archive), both);
}

// The program's own data files, each a download of its own, read beside the
// data sets: the two the window shows stay as they were.
TEST_P(ArchiveTest, DataFilesAreImportedBesideTheDataSets) {
  const std::string location = backend->freshLocation();
  archiveSettings.database = location;
  const std::vector<ArchiveRecord> shown = minuteRecords(START, 12);
  fillDataSet(1, shown, 12, "SHOWN");
  const std::vector<ArchiveRecord> before = dataSetRecords(1);
  const std::string example = std::string(FIXTURES_DIR) + "/data_file_example.txt";
  const std::string missing = std::string(FIXTURES_DIR) + "/no_such_file.txt";
  const std::string headerOnly = std::string(FIXTURES_DIR) + "/data_file_header_cut_short.txt";

  const ImportSummary first = importIntoArchive({example, missing, headerOnly});
  EXPECT_EQ(first.archive, ArchiveEnd::Stored) << first.reason;
  EXPECT_EQ(first.filesRead, 1);
  EXPECT_EQ(first.added, 3);
  EXPECT_EQ(first.alreadyKept, 0);
  ASSERT_EQ(first.unreadable.size(), 2u);
  EXPECT_EQ(first.unreadable[0].path, missing);
  EXPECT_EQ(first.unreadable[1].path, headerOnly);
  EXPECT_FALSE(first.unreadable[1].why.empty());
  EXPECT_EQ(dataSetRecords(1), before);
  EXPECT_STREQ(dataSets.eId[1], "SHOWN");

  const ImportSummary again = importIntoArchive({example});
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.alreadyKept, 3);
  closeRunArchive();
  archiveSettings = {};

  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
  const std::vector<ArchiveRecord> expected = {{t0, 21.4, 415, 48.2, 'C'},
                                               {t0 + 60, 21.5, VALUE_ERROR_BASE + 3, 48.0, 'C'},
                                               {t0 + 120, VALUE_ERROR_BASE + 12, 1236, 47.9, 'C'}};
  const RangeResult kept = records(*archive, "QX-314", 0, UINT32_MAX);
  ASSERT_TRUE(kept.ok()) << kept.reason;
  EXPECT_EQ(kept.records, expected);
  // A file tells nothing of the logger's clock.
  EXPECT_TRUE(clockReadings(*archive, "QX-314").readings.empty());
}

// The archive is no data set: a file of more records than one holds is kept
// whole.
TEST_P(ArchiveTest, AFileLongerThanADataSetIsImportedWhole) {
  const std::string location = backend->freshLocation();
  archiveSettings.database = location;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath("long.txt").toStdString();
  std::string text =
      "   #23\r\nDate: 2024-03-06\r\nID= LONG\r\nSample_Rate= 00:01:00\r\nTotal_Records= 18000\r\nUnit: C\r\n";
  for (int i = 0; i < 6000; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "%5d  2024-03-%02d %02d:%02d:00   21.4    %d   48.2 \r\n", i + 1, 1 + i / 1440,
                  i / 60 % 24, i % 60, 400 + i % 1000);
    text += line;
  }
  {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  const ImportSummary summary = importIntoArchive({path});
  EXPECT_EQ(summary.archive, ArchiveEnd::Stored) << summary.reason;
  EXPECT_EQ(summary.records, 6000);
  EXPECT_EQ(summary.added, 6000);
  closeRunArchive();
  archiveSettings = {};
  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  const RangeResult kept = records(*archive, "LONG", 0, UINT32_MAX);
  ASSERT_TRUE(kept.ok()) << kept.reason;
  ASSERT_EQ(kept.records.size(), 6000u);
  EXPECT_EQ(kept.records.back().deviceTime - kept.records.front().deviceTime, 5999u * 60);
}

// A file with records left out keeps what it holds, and the summary names
// the file and what was left out: records cut off the end, a line whose date
// does not read, a line written over with NUL bytes.
TEST_P(ArchiveTest, AnImportNamesEachFileWithRecordsLeftOutAndWhy) {
  const std::string location = backend->freshLocation();
  archiveSettings.database = location;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto write = [&folder](const char *name, const char *id, const std::string &body) {
    const std::string path = folder.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary)
        << "   #23\r\nDate: 2024-03-06\r\nID= " << id << "\r\nSample_Rate= 00:01:00\r\nTotal_Records= 12\r\nUnit: C\r\n"
        << body;
    return path;
  };
  const auto line = [](int n, const char *date) {
    char text[80];
    std::snprintf(text, sizeof text, "%5d  %s 14:%02d:00   21.4    %d   48.2 \r\n", n, date, 29 + n, 400 + n);
    return std::string(text);
  };
  const std::string whole =
      write("whole.txt", "WHOLE",
            line(1, "2024-03-05") + line(2, "2024-03-05") + line(3, "2024-03-05") + line(4, "2024-03-05"));
  const std::string cut = std::string(FIXTURES_DIR) + "/matrix_truncated.txt";
  const std::string badDate =
      write("bad_date.txt", "DATE",
            line(1, "2024-03-05") + line(2, "2024-02-30") + line(3, "2024-03-05") + line(4, "2024-03-05"));
  std::string nulLine = line(2, "2024-03-05");
  nulLine[20] = '\0';
  const std::string nul =
      write("nul.txt", "NUL", line(1, "2024-03-05") + nulLine + line(3, "2024-03-05") + line(4, "2024-03-05"));

  const ImportSummary summary = importIntoArchive({whole, cut, badDate, nul});
  EXPECT_EQ(summary.archive, ArchiveEnd::Stored) << summary.reason;
  EXPECT_EQ(summary.filesRead, 4);
  EXPECT_EQ(summary.records, 4 + 6 + 3 + 3);
  EXPECT_EQ(summary.added, 16);
  EXPECT_TRUE(summary.unreadable.empty());
  ASSERT_EQ(summary.leftOut.size(), 3u);
  EXPECT_EQ(summary.leftOut[0].path, cut);
  EXPECT_EQ(summary.leftOut[0].why,
            "4 of the 10 records its header declares are missing (line 13 is not a record line)");
  EXPECT_EQ(summary.leftOut[1].path, badDate);
  EXPECT_EQ(summary.leftOut[1].why, "1 records left out, whose date and time do not read in Y-M-D order (the first on "
                                    "line 8: \"2024-02-30\" \"14:31:00\"); 1 of the 4 records its header declares "
                                    "are missing");
  EXPECT_EQ(summary.leftOut[2].path, nul);
  EXPECT_EQ(summary.leftOut[2].why, "line 8 is left out: it holds a NUL byte, which no data file holds; 1 of the 4 "
                                    "records its header declares are missing");
  closeRunArchive();
  archiveSettings = {};

  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  const struct {
    const char *logger;
    std::size_t kept;
  } kept[] = {{"WHOLE", 4}, {"CUT", 6}, {"DATE", 3}, {"NUL", 3}};
  for (const auto &k : kept) {
    const RangeResult r = records(*archive, k.logger, 0, UINT32_MAX);
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(r.records.size(), k.kept) << k.logger;
  }
}

// A file whose dates read in two orders alike, and not in Date Format's, is
// imported in the order the user chooses when asked; without an answer it is
// not read, and says why.
TEST_P(ArchiveTest, AnImportAsksTheOrderOfDatesThatReadInTwoOrdersAlike) {
  const std::string location = backend->freshLocation();
  archiveSettings.database = location;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  FakeScreen screen;
  installedScreen = {&screen, &screen};
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto write = [&folder](const char *id) {
    const std::string path = folder.filePath(QString(id) + ".txt").toStdString();
    std::ofstream(path, std::ios::binary)
        << "   #23\r\nDate: x\r\nID= " << id << "\r\nSample_Rate= 00:01:00\r\nTotal_Records= 6\r\nUnit: C\r\n"
        << "    1  05-03-2024 14:30:00   21.4    415   48.2 \r\n    2  05-03-2024 14:31:00   21.5    416   48.3 \r\n";
    return path;
  };
  const std::string chosen = write("CHOSEN"), unanswered = write("UNANSWERED");
  screen.choiceAnswer = 1;
  const ImportSummary first = importIntoArchive({chosen});
  screen.choiceAnswer = -1;
  const ImportSummary second = importIntoArchive({unanswered});
  installedScreen = {};
  EXPECT_EQ(first.filesRead, 1) << first.reason;
  EXPECT_TRUE(first.unreadable.empty());
  ASSERT_EQ(screen.boxes.size(), 2u);
  EXPECT_EQ(screen.boxes[0].kind, Box::Choice);
  EXPECT_EQ(screen.boxes[0].answers, (std::vector<std::string>{"M-D-Y", "D-M-Y"}));
  EXPECT_EQ(second.filesRead, 0);
  ASSERT_EQ(second.unreadable.size(), 1u);
  EXPECT_TRUE(second.unreadable[0].datesAlike);
  EXPECT_EQ(second.unreadable[0].why.rfind("its dates read in M-D-Y and in D-M-Y order alike", 0), 0u)
      << second.unreadable[0].why;
  closeRunArchive();
  archiveSettings = {};

  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  const RangeResult kept = records(*archive, "CHOSEN", 0, UINT32_MAX);
  ASSERT_TRUE(kept.ok()) << kept.reason;
  ASSERT_EQ(kept.records.size(), 2u);
  EXPECT_EQ(kept.records[0].deviceTime, deviceTime("2024-03-05", "14:30:00")) << "read day first, as chosen";
  EXPECT_EQ(kept.records[1].deviceTime, deviceTime("2024-03-05", "14:31:00"));
  EXPECT_EQ(records(*archive, "UNANSWERED", 0, UINT32_MAX).records.size(), 0u);
}

// A writer killed in the middle of a large download's transaction: the
// database opens, whole, without one of that download's records, and takes
// new ones afterwards.
TEST_P(ArchiveTest, AWriterKilledInMidTransactionLeavesAllOrNothing) {
  const std::string location = backend->freshLocation();
  const std::vector<ArchiveRecord> earlier = minuteRecords(START, 100);
  {
    auto archive = mustOpen(location);
    ASSERT_TRUE(archive);
    ASSERT_TRUE(storeDownload(*archive, downloadOf(earlier), earlier).ok());
  }
  const std::vector<ArchiveRecord> large = minuteRecords(START + 100 * 60, 600000);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    ArchiveResult opened = openArchive(location);
    if (!opened.ok())
      _exit(3);
    // Told just before the transaction starts, and again after its end.
    if (write(pipeFds[1], "b", 1) != 1)
      _exit(4);
    const StoreResult r = storeDownload(*opened.archive, downloadOf(large), large);
    if (write(pipeFds[1], r.ok() ? "d" : "f", 1) != 1)
      _exit(4);
    _exit(0);
  }
  close(pipeFds[1]);
  pollfd ready{pipeFds[0], POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the writer never started";
  char said = 0;
  ASSERT_EQ(read(pipeFds[0], &said, 1), 1);
  ASSERT_EQ(said, 'b');
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
  EXPECT_EQ(read(pipeFds[0], &said, 1), 0) << "the store had finished: " << said;
  close(pipeFds[0]);

  auto archive = mustOpen(location);
  ASSERT_TRUE(archive);
  EXPECT_EQ(everything(*archive), earlier);
  // The killed writer's locks are gone with it.
  const std::vector<ArchiveRecord> part(large.begin(), large.begin() + 500);
  const StoreResult again = storeDownload(*archive, downloadOf(part), part);
  ASSERT_TRUE(again.ok()) << again.reason;
  EXPECT_EQ(again.added, 500);
}

// Opened to read, a place that holds no archive yet stays without one, and
// an archive is read and never written: a store into it fails and leaves it
// as it was.
TEST_P(ArchiveTest, AReaderMakesNoArchiveAndWritesNothing) {
  const std::string location = backend->freshLocation();
  const std::string nothing = backend->fingerprint(location);
  const ArchiveResult none = openArchive(location, ARCHIVE_WAIT_MS, ArchiveMode::Read);
  EXPECT_EQ(none.status, ArchiveStatus::NoArchive) << none.reason;
  EXPECT_EQ(none.reason, "no archive is kept there yet");
  EXPECT_FALSE(none.archive);
  EXPECT_TRUE(backend->fingerprint(location) == nothing) << "something was made";

  const std::vector<ArchiveRecord> recs = minuteRecords(START, 40);
  {
    auto archive = mustOpen(location);
    ASSERT_TRUE(archive);
    ASSERT_TRUE(storeDownload(*archive, downloadOf(recs), recs).ok());
  }
  const std::string kept = backend->fingerprint(location);
  {
    ArchiveResult reader = openArchive(location, ARCHIVE_WAIT_MS, ArchiveMode::Read);
    ASSERT_TRUE(reader.ok()) << reader.reason;
    EXPECT_EQ(everything(*reader.archive), recs);
    const std::vector<ArchiveRecord> later = minuteRecords(START + 86400, 5);
    const StoreResult refused = storeDownload(*reader.archive, downloadOf(later), later);
    EXPECT_EQ(refused.status, ArchiveStatus::Failed);
    EXPECT_EQ(refused.added, 0);
  }
  EXPECT_TRUE(backend->fingerprint(location) == kept) << "the archive was written";
}

INSTANTIATE_TEST_SUITE_P(Backends, ArchiveTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

// Where the archive lives is read from a setting: what is no location is
// told apart from a database that cannot be reached.
TEST(ArchiveLocation, OffBadAndUnreachableLocationsAreToldApart) {
  struct Case {
    const char *location;
    ArchiveStatus status;
  } cases[] = {
      {"off", ArchiveStatus::Off},
      {" OFF ", ArchiveStatus::Off},
      {"", ArchiveStatus::BadLocation},
      {"postgresql://archive:secret@127.0.0.1:5432/site", ArchiveStatus::BadLocation},
      {"postgresql://archive@127.0.0.1:5432/", ArchiveStatus::BadLocation},
      {"/nonexistent-folder/archive.sqlite", ArchiveStatus::CannotOpen},
      // Port 1 on this machine: nothing listens there.
      {"postgresql://archive@127.0.0.1:1/site", ArchiveStatus::CannotOpen},
  };
  for (const Case &c : cases) {
    const ArchiveResult r = openArchive(c.location);
    EXPECT_EQ(r.status, c.status) << c.location << ": " << r.reason;
    EXPECT_FALSE(r.archive) << c.location;
  }
}

// Only the words at the start decide, whatever their ASCII case; white space
// and letters that merely look alike are part of a file's name.
TEST(ArchiveLocation, ItsKindIsReadFromItsWordsAlone) {
  struct Case {
    const char *location;
    ArchiveLocationKind kind;
  } cases[] = {
      {"", ArchiveLocationKind::Empty},
      {"off", ArchiveLocationKind::Off},
      {"oFF", ArchiveLocationKind::Off},
      {" off", ArchiveLocationKind::SqliteFile},
      {"off ", ArchiveLocationKind::SqliteFile},
      {"offline.sqlite", ArchiveLocationKind::SqliteFile},
      {"postgresql://archive@db.example:5432/site", ArchiveLocationKind::Postgres},
      {"PostgreSQL://db.example/site", ArchiveLocationKind::Postgres},
      {"POSTGRES://db.example/site", ArchiveLocationKind::Postgres},
      {"postgres://", ArchiveLocationKind::Postgres},
      {"postgresq://db.example/site", ArchiveLocationKind::SqliteFile},
      {"postgresql:/db.example/site", ArchiveLocationKind::SqliteFile},
      {" postgresql://db.example/site", ArchiveLocationKind::SqliteFile},
      {"/srv/postgresql://db.example/site", ArchiveLocationKind::SqliteFile},
      {"po\xC5\xBFtgresql://db.example/site", ArchiveLocationKind::SqliteFile}, // U+017F, long s
      {"/home/lab/archive.sqlite", ArchiveLocationKind::SqliteFile},
      // SQLite's own words for a database in memory and for its URIs.
      {":memory:", ArchiveLocationKind::NoPlace},
      {":Memory:", ArchiveLocationKind::NoPlace},
      {"file:archive.sqlite", ArchiveLocationKind::NoPlace},
      {"FILE:///srv/archive.sqlite?mode=ro", ArchiveLocationKind::NoPlace},
      {":memory:.sqlite", ArchiveLocationKind::SqliteFile},
      {"files:/archive.sqlite", ArchiveLocationKind::SqliteFile},
      {"/srv/file:archive.sqlite", ArchiveLocationKind::SqliteFile},
  };
  for (const Case &c : cases)
    EXPECT_EQ(archiveLocationKind(c.location), c.kind) << '"' << c.location << '"';
}

// The archive is opened from a location trimmed of white space, its scheme in
// any case: each of these reaches the address's own checks, where a file of
// that name could only fail to open.
TEST(ArchiveLocation, OpeningTrimsTheLocationAndTakesTheSchemeInAnyCase) {
  struct Case {
    const char *location;
    const char *reason;
  } cases[] = {
      {" POSTGRES://archive:secret@127.0.0.1:5432/site\t", "a password in the location"},
      {"\tPostgreSQL://archive@127.0.0.1:5432/ ", "not of the form"},
  };
  for (const Case &c : cases) {
    const ArchiveResult r = openArchive(c.location);
    EXPECT_EQ(r.status, ArchiveStatus::BadLocation) << c.location << ": " << r.reason;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.location << ": " << r.reason;
  }
}

// A location that names no archive is said in full.
TEST(ArchiveLocation, ABadLocationIsSaidInFull) {
  const struct {
    const char *location;
    const char *reason;
  } cases[] = {
      {" ", "no location"},
      {"postgresql://archive@127.0.0.1:5432/", "not of the form postgresql://user@host:port/dbname"},
      {"postgresql://archive:secret@127.0.0.1:5432/site",
       "a password in the location: it belongs in the PostgreSQL password file or the environment"},
      {" :MEMORY: ", "not the path of a file: an archive in memory or at a file: URI is no place to keep one"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(openArchive(c.location).reason, c.reason) << c.location;
}

// Shown to people, a location keeps all it says but a password: its user's,
// or a password parameter's however it is spelt, and one with a "/" or a "?"
// of its own, which makes the address no address, all the same.
TEST(ArchiveLocation, ItIsShownWithoutAPassword) {
  const struct {
    const char *location;
    const char *shown;
  } cases[] = {
      {"postgresql://archive:s3cret@db.site:5432/ventarium", "postgresql://archive@db.site:5432/ventarium"},
      {" POSTGRES://archive:s3cret@db.site/ventarium\t", " POSTGRES://archive@db.site/ventarium\t"},
      {"postgresql://arch:ive:s3c@ret@db.site/v", "postgresql://arch@db.site/v"},
      {"postgresql://archive:s3/cr?et@db.site/v", "postgresql://archive@db.site/v"},
      {"postgresql://archive@db.site/v?sslmode=require&password=s3cret&application_name=lab",
       "postgresql://archive@db.site/v?sslmode=require&application_name=lab"},
      {"postgresql://archive@db.site/v?Pass%77ord=s3cret", "postgresql://archive@db.site/v"},
      {"postgresql://archive@db.site/v?SSLPASSWORD=s3cret#top", "postgresql://archive@db.site/v#top"},
      // An "@" in a parameter of an address that reads is no user's.
      {"postgresql://archive@db.site:5432/v?application_name=me@lab",
       "postgresql://archive@db.site:5432/v?application_name=me@lab"},
      {"postgresql://db.site/v?", "postgresql://db.site/v?"},
      {"/srv/archive:s3cret@x.sqlite", "/srv/archive:s3cret@x.sqlite"},
      {"off", "off"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(archiveLocationShown(c.location), c.shown) << c.location;
}

// A server's address passes on to the server the parameters after its "?"
// that a site needs for TLS and the connection; any other is refused, with
// why, before anything is sent. Port 1 on this machine: nothing listens
// there, so a location whose parameters all pass is refused by the
// connection alone.
TEST(ArchiveLocation, OnlyTheParametersASiteNeedsArePassedOnToTheServer) {
  const std::string address = "postgresql://archive@127.0.0.1:1/site?";
  const std::string notPassedOn = " is not passed on to the server; only these are: sslmode, sslrootcert, sslcert, "
                                  "sslkey, sslcrl, sslcrldir, sslsni, ssl_min_protocol_version, "
                                  "ssl_max_protocol_version, channel_binding, connect_timeout, application_name, "
                                  "target_session_attrs, keepalives, keepalives_idle, keepalives_interval, "
                                  "keepalives_count, tcp_user_timeout";
  const std::string password = "a password in the location: it belongs in the PostgreSQL password file or the "
                               "environment";
  const struct {
    std::string parameters;
    ArchiveStatus status;
    std::string reason; // the whole reason, or for CannotOpen a part of the server's
  } cases[] = {
      {"sslmode=require&sslrootcert=/etc/ssl/site-ca.crt", ArchiveStatus::CannotOpen, "Connection refused"},
      {"connect_timeout=2&application_name=ventarium%20lab&target_session_attrs=read-write&keepalives=1"
       "&tcp_user_timeout=5000",
       ArchiveStatus::CannotOpen, "Connection refused"},
      // The server's own reading of a value it is given.
      {"sslmode=bogus", ArchiveStatus::CannotOpen, "invalid sslmode value"},
      {"options=-c%20search_path%3Dother", ArchiveStatus::BadLocation, "the parameter options" + notPassedOn},
      {"sslmode=require&passfile=/tmp/pw", ArchiveStatus::BadLocation, "the parameter passfile" + notPassedOn},
      {"service=site", ArchiveStatus::BadLocation, "the parameter service" + notPassedOn},
      {"host=elsewhere", ArchiveStatus::BadLocation, "the parameter host" + notPassedOn},
      {"SSLMODE=require", ArchiveStatus::BadLocation, "the parameter SSLMODE" + notPassedOn},
      {"password=s3cret", ArchiveStatus::BadLocation, password},
      {"sslmode=require&Pass%77ord=s3cret", ArchiveStatus::BadLocation, password},
      {"sslpassword=s3cret", ArchiveStatus::BadLocation, password},
      {"sslkey=pkcs11:token=site", ArchiveStatus::BadLocation,
       "the parameter sslkey names a key of an OpenSSL engine (ENGINE:KEY), whose code the connection would load: "
       "name the key's file"},
      {"sslmode=disable&sslmode=require", ArchiveStatus::BadLocation, "the parameter sslmode is given twice"},
      // libpq waits for the server without end at 0 or below.
      {"connect_timeout=0", ArchiveStatus::BadLocation,
       "the parameter connect_timeout must be a whole number of seconds above 0: any other makes the wait for the "
       "server endless"},
      {"connect_timeout=-5", ArchiveStatus::BadLocation,
       "the parameter connect_timeout must be a whole number of seconds above 0: any other makes the wait for the "
       "server endless"},
      {"connect_timeout=soon", ArchiveStatus::BadLocation,
       "the parameter connect_timeout must be a whole number of seconds above 0: any other makes the wait for the "
       "server endless"},
      {"sslrootcert=/etc/ssl/a;sslmode=disable", ArchiveStatus::BadLocation,
       "the value of the parameter sslrootcert holds a semicolon, which cannot be passed on to the server"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.parameters);
    const ArchiveResult r = openArchive(address + c.parameters, 300);
    EXPECT_EQ(r.status, c.status) << r.reason;
    if (c.status == ArchiveStatus::BadLocation) {
      EXPECT_EQ(r.reason, c.reason);
    } else {
      EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    }
  }
}

// The parameters reach the server: TLS or none as sslmode says, the server
// vouched for by the authority of sslrootcert or else refused, and a value
// passed on whole, blanks, quotes and all, never read as parameters of its
// own.
TEST(ArchiveServer, TheParametersPassedOnReachTheConnection) {
  const char *server = std::getenv("VENTARIUM_TEST_POSTGRES");
  const char *ca = std::getenv("VENTARIUM_TEST_POSTGRES_CA");
  const char *otherCa = std::getenv("VENTARIUM_TEST_POSTGRES_OTHER_CA");
  ASSERT_TRUE(server && ca && otherCa) << "run through tests/archive/with_postgres.sh, which starts the server";
  PostgresBackend backend(server);
  const std::string verified = std::string("sslmode=verify-full&sslrootcert=") + ca;
  const std::string name = "lab 'pc' \\ sslmode=disable";
  const struct {
    std::string parameters;
    ArchiveStatus status;
    bool tls;
    std::string applicationName; // as the server has it; empty: not asked
  } cases[] = {
      {"sslmode=disable", ArchiveStatus::Done, false, ""},
      {verified, ArchiveStatus::Done, true, ""},
      {std::string("sslmode=verify-full&sslrootcert=") + otherCa, ArchiveStatus::CannotOpen, false, ""},
      {verified + "&application_name=" + QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString(),
       ArchiveStatus::Done, true, name},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.parameters);
    ArchiveResult r = openArchive(backend.freshLocation() + "?" + c.parameters);
    EXPECT_EQ(r.status, c.status) << r.reason;
    if (!r.ok())
      continue;
    QSqlDatabase db = archive_sql::databaseOf(*r.archive);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT ssl, current_setting('application_name') FROM pg_stat_ssl WHERE pid = pg_backend_pid()"))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toBool(), c.tls);
    if (!c.applicationName.empty()) {
      EXPECT_EQ(q.value(1).toString().toStdString(), c.applicationName);
    }
  }
}

// A server that answers that it speaks no TLS, as one in the middle may: with
// sslmode=require nothing more goes to it, not even the user's name.
TEST(ArchiveServer, RequiredTlsSendsNothingInPlainText) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), size), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size), 0);
  // Reads the client's requests to encrypt, answering "N" to each, until it
  // sends anything else: its start-up message, in plain text.
  std::atomic<bool> plainText{false};
  std::thread fake([&] {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 5000) != 1)
      return;
    const int client = accept(listener, nullptr, nullptr);
    unsigned char request[8];
    for (;;) {
      size_t got = 0;
      pollfd readable{client, POLLIN, 0};
      while (got < sizeof request && poll(&readable, 1, 2000) == 1) {
        const ssize_t n = read(client, request + got, sizeof request - got);
        if (n <= 0)
          break;
        got += static_cast<size_t>(n);
      }
      if (got == 0)
        break;
      const uint32_t code =
          uint32_t(request[4]) << 24 | uint32_t(request[5]) << 16 | uint32_t(request[6]) << 8 | uint32_t(request[7]);
      constexpr uint32_t SSL_REQUEST = 80877103, GSS_REQUEST = 80877104;
      if (got < sizeof request || (code != SSL_REQUEST && code != GSS_REQUEST)) {
        plainText = true;
        break;
      }
      if (write(client, "N", 1) != 1)
        break;
    }
    close(client);
  });
  const ArchiveResult r = openArchive(
      "postgresql://archive@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/site?sslmode=require", 3000);
  fake.join();
  close(listener);
  EXPECT_EQ(r.status, ArchiveStatus::CannotOpen) << r.reason;
  EXPECT_FALSE(plainText);
}

// The run's archive makes the folder of a SQLite file it is to write, and
// none for a server's address in whatever case it is written, for what is no
// file at all, or for a reader.
TEST(ArchivePlace, OnlyASqliteFileHasItsFolderMade) {
  QTemporaryDir dir;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  struct Case {
    const char *location;
    ArchiveStatus status;
    const char *folder; // made for the file, or nullptr: none at all
    ArchiveMode mode = ArchiveMode::Write;
  } cases[] = {
      // Port 1 on this machine: nothing listens there.
      {"POSTGRESQL://archive@127.0.0.1:1/site", ArchiveStatus::CannotOpen, nullptr},
      {"Postgres://archive@127.0.0.1:1/site", ArchiveStatus::CannotOpen, nullptr},
      {"OFF", ArchiveStatus::Off, nullptr},
      {"first/start/archive.sqlite", ArchiveStatus::Done, "first/start"},
      {":memory:", ArchiveStatus::BadLocation, nullptr},
      {"file:first/archive.sqlite", ArchiveStatus::BadLocation, nullptr},
      {" File:first/start/archive.sqlite?mode=rwc", ArchiveStatus::BadLocation, nullptr},
      {"first/start/archive.sqlite", ArchiveStatus::NoArchive, nullptr, ArchiveMode::Read},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.location);
    archiveSettings = {};
    archiveSettings.database = c.location;
    archiveSettings.waitMs = 300;
    const ArchiveAccess access = runArchive(c.mode);
    closeRunArchive();
    EXPECT_EQ(access.status, c.status) << access.reason;
    if (c.folder) {
      EXPECT_TRUE(QDir(dir.filePath(c.folder)).exists());
      QDir(dir.filePath(QString(c.folder).section('/', 0, 0))).removeRecursively();
    } else {
      const QStringList made = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
      EXPECT_TRUE(made.isEmpty()) << made.join(", ").toStdString();
    }
  }
  archiveSettings = {};
  QDir::setCurrent(before);
}

// An archive that cannot take the download (a server that does not answer,
// a file another program holds locked past the wait): the user is told where
// and why, and the download stays shown and unsaved.
TEST(ArchiveFailure, TheDownloadStaysShownAndUnsavedAndTheUserIsToldWhy) {
  QTemporaryDir dir;
  const std::string lockedFile = dir.filePath("locked.sqlite").toStdString();
  {
    ArchiveResult made = openArchive(lockedFile);
    ASSERT_TRUE(made.ok()) << made.reason;
  }
  struct Case {
    const char *name;
    std::string location;
    bool holdLock;
    std::string shown; // the location as the box names it: the same, but for a password
  } cases[] = {
      // Port 1 on this machine: nothing listens there.
      {"unreachable server", "postgresql://archive@127.0.0.1:1/site", false, "postgresql://archive@127.0.0.1:1/site"},
      {"locked file", lockedFile, true, lockedFile},
      {"a password in the location", "postgresql://archive:s3cret@127.0.0.1:1/site", false,
       "postgresql://archive@127.0.0.1:1/site"},
  };
  const std::vector<ArchiveRecord> recs = minuteRecords(START, 50);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    FakeScreen screen;
    installedScreen = {&screen, &screen};
    archiveSettings = {};
    archiveSettings.database = c.location;
    archiveSettings.waitMs = 300;
    fillDataSet(0, recs, 50);
    dataFlags.file1Saved = false;
    const QString holder = "test-lock-holder";
    if (c.holdLock) {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", holder);
      db.setDatabaseName(QString::fromStdString(c.location));
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE")) << q.lastError().text().toStdString();
    }
    const ArchiveOutcome out = archiveDownload();
    if (c.holdLock) {
      {
        QSqlDatabase db = QSqlDatabase::database(holder, false);
        QSqlQuery(db).exec("ROLLBACK");
        db.close();
      }
      QSqlDatabase::removeDatabase(holder);
    }
    closeRunArchive();
    installedScreen = {};
    archiveSettings = {};

    EXPECT_EQ(out.end, ArchiveEnd::Failed);
    EXPECT_FALSE(out.reason.empty());
    EXPECT_EQ(dataSetRecords(0), recs);
    EXPECT_FALSE(dataFlags.file1Saved);
    EXPECT_EQ(screen.statusLine, "") << "no count of records that were not archived";
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "The download was not archived: " + c.shown + ": " + out.reason +
                                        ". It is still shown and can be saved.");
  }
  // Once the lock is gone the same download goes in.
  ArchiveResult opened = openArchive(lockedFile);
  ASSERT_TRUE(opened.ok()) << opened.reason;
  EXPECT_EQ(storeDownload(*opened.archive, downloadOf(recs), recs).added, 50);
}

} // namespace
