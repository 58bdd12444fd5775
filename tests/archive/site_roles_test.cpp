// SPDX-License-Identifier: GPL-3.0-or-later
// A site's PostgreSQL archive against the server with_postgres.sh starts,
// with TLS on: the owner makes it with `ventarium-cli archive init-site`, the
// collecting role stores and reads but changes no table, the reading role
// only reads, an archive of an earlier schema waits for its owner, and
// three collecting PCs at once lose and double nothing.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "core/archive_download.h"
#include "core/archive_place.h"
#include "core/state.h"
#include "data/datasets.h"
#include "data/state.h"
#include "support/logic_fixture.h"

namespace {

constexpr const char *COLLECTOR = "ventarium_collector";
constexpr const char *READER = "ventarium_reader";
constexpr uint32_t START = 820000000; // 2025-12-26

struct CliRun {
  int status = -1;
  QString out;
  QString err;
};

// What a statement came to, run as one role.
struct Outcome {
  bool ok = false;
  QString code; // the server's, where it failed
  QString error;
};

// Data set 1 as a download of a logger leaves it: one record a minute from
// minute `from` to before `to`, every reading of its own.
void fillDownload(const char *logger, int from, int to) {
  allocateDataSets();
  clearFile_InfoData(0);
  for (int i = from; i < to; ++i) {
    const int k = i - from;
    dataSets.rtcPtr[0][k] = START + 60u * static_cast<uint32_t>(i);
    dataSets.vTemPtr[0][k] = (185 + i % 70) / 10.0;
    dataSets.vTem2Ptr[0][k] = 400 + i % 900;
    dataSets.vRhPtr[0][k] = (352 + i % 40 * 5) / 10.0;
  }
  dataSets.loggedLength[0] = to - from;
  dataSets.eLength[0] = 3 * (to - from);
  dataSets.eSampleRate[0] = 60;
  std::snprintf(dataSets.eId[0], sizeof dataSets.eId[0], "%s", logger);
}

// One statement on a connection of its own to the test's server as the
// role, in plain text.
Outcome runAs(const QString &role, const QString &db, const QString &sql, QStringList *rows = nullptr) {
  static int count = 0;
  const QUrl server(std::getenv("VENTARIUM_TEST_POSTGRES"));
  const QString name = QString("site-helper-%1").arg(count++);
  Outcome o;
  {
    QSqlDatabase c = QSqlDatabase::addDatabase("QPSQL", name);
    c.setHostName(server.host());
    c.setPort(server.port());
    c.setUserName(role);
    c.setDatabaseName(db);
    if (c.open()) {
      QSqlQuery q(c);
      o.ok = q.exec(sql);
      o.code = q.lastError().nativeErrorCode();
      o.error = q.lastError().text();
      while (rows && q.next())
        rows->push_back(q.value(0).toString());
    } else {
      o.error = c.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return o;
}

// A database of its own on the test's server, made by its owner.
QString freshDatabase(const char *prefix) {
  static int count = 0;
  const QString name = QString("%1_%2").arg(prefix).arg(count++);
  const Outcome made = runAs("archive", "postgres", "CREATE DATABASE " + name);
  EXPECT_TRUE(made.ok) << made.error.toStdString();
  return name;
}

class SiteRoles : public ::testing::Test {
protected:
  void SetUp() override {
    const char *address = std::getenv("VENTARIUM_TEST_POSTGRES");
    const char *ca = std::getenv("VENTARIUM_TEST_POSTGRES_CA");
    const char *otherCa = std::getenv("VENTARIUM_TEST_POSTGRES_OTHER_CA");
    ASSERT_TRUE(address && ca && otherCa) << "run through tests/archive/with_postgres.sh, which starts the server";
    server = QUrl(address);
    this->ca = ca;
    this->otherCa = otherCa;
    database = freshDatabase("site");
    ASSERT_TRUE(QFile::copy(VENTARIUM_CLI_PATH, folder.filePath("ventarium-cli")));
  }
  void TearDown() override {
    for (const QString &name : QSqlDatabase::connectionNames())
      QSqlDatabase::removeDatabase(name);
  }

  // The site's address for a role, checked by TLS as a site's PCs reach it.
  QString location(const QString &role, const QString &authority = {}) const {
    QUrl url = server;
    url.setUserName(role);
    url.setPath("/" + database);
    url.setQuery("sslmode=verify-full&sslrootcert=" + (authority.isEmpty() ? ca : authority));
    return url.toString();
  }

  // ventarium-cli as that role: local.ini names the archive with it.
  QProcess *start(const QString &role, const QStringList &args, const QString &authority = {}) {
    return startWith("Database = " + location(role, authority) + "\n", args);
  }
  // ventarium-cli with this [Archive] section in its local.ini.
  QProcess *startWith(const QString &archiveSection, const QStringList &args) {
    QFile ini(folder.filePath("local.ini"));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(("[General]\nDate Format = Y-M-D\n[COMPort]\nCOMPortNo = 3\n[DataLoggerSET]\nSampleRate = 2\n"
               "[Archive]\n" +
               archiveSection)
                  .toUtf8());
    ini.close();
    auto *process = new QProcess;
    process->setWorkingDirectory(folder.path());
    process->start(folder.filePath("ventarium-cli"), args);
    EXPECT_TRUE(process->waitForStarted(5000));
    return process;
  }
  static CliRun finish(QProcess *process) {
    EXPECT_TRUE(process->waitForFinished(60000));
    const CliRun r{process->exitCode(), QString::fromUtf8(process->readAllStandardOutput()),
                   QString::fromUtf8(process->readAllStandardError())};
    delete process;
    return r;
  }
  CliRun cli(const QString &role, const QStringList &args, const QString &authority = {}) {
    return finish(start(role, args, authority));
  }

  QString value(const QString &sql) {
    QStringList rows;
    EXPECT_TRUE(runAs("archive", database, sql, &rows).ok) << sql.toStdString();
    return rows.value(0);
  }

  // A data file of the records fillDownload makes.
  QString dataFile(const char *logger, int from, int to) {
    fillDownload(logger, from, to);
    const QString path = folder.filePath(QString("%1-%2-%3.txt").arg(logger).arg(from).arg(to));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(buildDataFileText()));
    return path;
  }

  void initSite() {
    const CliRun r = cli("archive", {"archive", "init-site"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
  }

  QUrl server;
  QString ca, otherCa, database;
  QTemporaryDir folder;
};

TEST_F(SiteRoles, InitSiteMakesTheRolesWhereMissingWithNoPasswordAndGrantsAgain) {
  const QString custom = database + "_pc";
  const struct {
    QStringList args;
    int status;
    QString out; // a part of stdout, or of stderr for a failure
  } cases[] = {
      {{"archive", "init-site", "--collector", custom},
       0,
       "the collecting role " + custom + " (made now, with no password) and the reading role ventarium_reader"},
      {{"archive", "init-site", "--collector", custom},
       0,
       "the collecting role " + custom + " (already there) and the reading role ventarium_reader (already there)"},
      {{"archive", "init-site", "--reader", "Readers"}, 2, "the role name Readers is not"},
      {{"archive", "init-site", "--reader", "pg_readers"}, 2, "the role name pg_readers is not"},
      {{"archive", "init-site", "--collector", "x;drop"}, 2, "the role name x;drop is not"},
      {{"archive", "init-site", "--collector", "same", "--reader", "same"},
       2,
       "the collecting and the reading role must be two roles"},
      {{"archive", "init-site", "--database", "site.sqlite"}, 2, "a SQLite file has no roles"},
      // Whom no grant would hold back.
      {{"archive", "init-site", "--collector", "archive"}, 10, "the role archive is a superuser"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = cli("archive", c.args);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    EXPECT_TRUE((c.status == 0 ? r.out : r.err).contains(c.out)) << r.out.toStdString() << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(folder.filePath("site.sqlite")));
  // The owner of the tables, who is not the one running this.
  const QString owner = database + "_owner";
  ASSERT_TRUE(runAs("archive", database, "CREATE ROLE " + owner).ok);
  ASSERT_TRUE(runAs("archive", database, "ALTER TABLE records OWNER TO " + owner).ok);
  const CliRun tablesOwner = cli("archive", {"archive", "init-site", "--collector", owner});
  EXPECT_EQ(tablesOwner.status, 10);
  EXPECT_TRUE(tablesOwner.err.contains("the role " + owner + " is a superuser or may act as the archive's owner"))
      << tablesOwner.err.toStdString();
  EXPECT_EQ(value("SELECT count(*) FROM pg_roles WHERE rolname IN ('readers', 'pg_readers', 'same', 'x;drop')"), "0");
  EXPECT_EQ(value("SELECT rolcanlogin AND NOT rolsuper AND rolpassword IS NULL FROM pg_authid WHERE rolname = '" +
                  custom + "'"),
            "true");
  EXPECT_EQ(value("SELECT version FROM archive_schema"), QString::number(ARCHIVE_SCHEMA_VERSION));
}

TEST_F(SiteRoles, EachRoleMayDoWhatItShouldAndNothingMore) {
  initSite();
  const CliRun stored = cli(COLLECTOR, {"archive", "import", dataFile("A0001", 0, 30)});
  ASSERT_EQ(stored.status, 0) << stored.err.toStdString();
  EXPECT_EQ(stored.out, "1 file read: 30 records new, 0 duplicate, 0 in conflict.\n");
  // A table its owner makes later in the schema, as an upgrade would.
  ASSERT_TRUE(runAs("archive", database, "CREATE TABLE later (x INTEGER)").ok);

  const struct {
    const char *role;
    const char *sql;
    bool allowed;
  } cases[] = {
      {COLLECTOR, "SELECT count(*) FROM records", true},
      {COLLECTOR, "UPDATE loggers SET last_seen_utc = last_seen_utc + 1", true},
      {COLLECTOR, "INSERT INTO later VALUES (1)", true},
      {COLLECTOR, "DROP TABLE records", false},
      {COLLECTOR, "ALTER TABLE records ADD COLUMN x INTEGER", false},
      {COLLECTOR, "CREATE INDEX records_again ON records (device_time)", false},
      {COLLECTOR, "TRUNCATE record_conflicts", false},
      {COLLECTOR, "DELETE FROM records", false},
      {COLLECTOR, "UPDATE records SET co2_ppm = 400", false},
      {COLLECTOR, "UPDATE loggers SET identifier = 'B0002'", false},
      // The site's bookkeeping, from the archive window of any PC.
      {COLLECTOR, "INSERT INTO rooms (logger_id, room, building, note) SELECT id, '4B', '', '' FROM loggers", true},
      {COLLECTOR, "UPDATE rooms SET building = 'North'", true},
      {COLLECTOR, "UPDATE loggers SET hidden = 0", true},
      {COLLECTOR, "DELETE FROM rooms", false},
      {READER, "UPDATE rooms SET building = 'South'", false},
      {COLLECTOR, "UPDATE archive_schema SET version = 3", false},
      {COLLECTOR, "INSERT INTO archive_schema VALUES (3)", false},
      {COLLECTOR, "CREATE TABLE mine (x INTEGER)", false},
      {READER, "SELECT count(*) FROM records", true},
      {READER, "SELECT count(*) FROM later", true},
      {READER, "INSERT INTO later VALUES (1)", false},
      {READER, "INSERT INTO recordings (logger_id, number) SELECT logger_id, 9 FROM recordings", false},
      {READER, "UPDATE loggers SET last_seen_utc = 0", false},
      {READER, "DELETE FROM downloads", false},
      {READER, "DROP TABLE records", false},
      // The dashboards' views, which a dashboard tool reads as the reading role.
      {READER, "SELECT count(*) FROM dashboard_records", true},
      {READER, "SELECT count(*) FROM dashboard_days", true},
      {READER, "DROP VIEW dashboard_days", false},
      {COLLECTOR, "DROP VIEW dashboard_records", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.role) + ": " + c.sql);
    const Outcome o = runAs(c.role, database, c.sql);
    EXPECT_EQ(o.ok, c.allowed) << o.error.toStdString();
    if (!c.allowed) {
      // Refused for want of the right, not for anything else.
      EXPECT_EQ(o.code, "42501") << o.error.toStdString();
    }
  }
  EXPECT_EQ(value("SELECT count(*) FROM records"), "30");
  EXPECT_EQ(value("SELECT version FROM archive_schema"), QString::number(ARCHIVE_SCHEMA_VERSION));

  // The program's own commands, each role as a site's PCs use it.
  const CliRun listed = cli(READER, {"archive", "list"});
  EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
  EXPECT_TRUE(listed.out.startsWith("A0001\t")) << listed.out.toStdString();
  const CliRun exported = cli(READER, {"archive", "export", "--logger", "A0001", "--csv", folder.filePath("a.csv")});
  EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
  const CliRun refused = cli(READER, {"archive", "import", dataFile("A0001", 30, 40)});
  EXPECT_EQ(refused.status, 10);
  EXPECT_TRUE(refused.err.contains("permission denied")) << refused.err.toStdString();
  EXPECT_EQ(value("SELECT count(*) FROM records"), "30");
}

TEST_F(SiteRoles, TlsWithAnotherAuthorityIsRefusedAndNothingIsStored) {
  initSite();
  const CliRun r = cli(COLLECTOR, {"archive", "import", dataFile("A0001", 0, 10)}, otherCa);
  EXPECT_EQ(r.status, 10);
  EXPECT_TRUE(r.err.contains("certificate verify failed")) << r.err.toStdString();
  EXPECT_EQ(value("SELECT count(*) FROM records"), "0");
  // The collector's way in is TLS, and it is checked.
  const CliRun ok = cli(COLLECTOR, {"archive", "import", dataFile("A0001", 0, 10)});
  EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
  EXPECT_EQ(ok.err, "");
  EXPECT_EQ(value("SELECT count(*) FROM records"), "10");
}

// An archive of the first schema on a site whose collecting role may add to
// its tables: the role cannot upgrade it and is told who can; the owner's
// upgrade can, and the role stores again once the owner has granted it the
// new tables.
TEST_F(SiteRoles, AnEarlierSchemaWaitsForItsOwnersUpgrade) {
  // The roles exist on the server already: made for another database.
  {
    const QString own = database;
    database += "_other";
    ASSERT_TRUE(runAs("archive", "postgres", "CREATE DATABASE " + database).ok);
    initSite();
    database = own;
  }
  const QString needsOwner = "this archive needs an upgrade by its owner: ventarium-cli archive upgrade";
  // A database with no archive yet: the collecting role cannot make one.
  const CliRun empty = cli(COLLECTOR, {"archive", "import", dataFile("A0001", 0, 10)});
  EXPECT_EQ(empty.status, 10);
  EXPECT_TRUE(empty.err.contains("the database's owner makes it with ventarium-cli archive init-site"))
      << empty.err.toStdString();

  QFile fixture(FIXTURES_DIR "/archive_of_schema_1.sql");
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  QString sql = QString::fromUtf8(fixture.readAll());
  sql.replace("$KEY", "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
  sql.replace("$REAL", "DOUBLE PRECISION");
  sql.remove(QRegularExpression("^--[^\n]*\n", QRegularExpression::MultilineOption));
  for (const QString &statement : sql.split(";\n", Qt::SkipEmptyParts)) {
    if (!statement.trimmed().isEmpty()) {
      ASSERT_TRUE(runAs("archive", database, statement).ok) << statement.toStdString();
    }
  }
  ASSERT_TRUE(runAs("archive", database,
                    QString("GRANT SELECT, INSERT, UPDATE ON ALL TABLES IN SCHEMA public TO %1").arg(COLLECTOR))
                  .ok);
  const QString before = value("SELECT count(*) || ' ' || sum(device_time) FROM records");

  const CliRun refused = cli(COLLECTOR, {"archive", "import", dataFile("A0001", 0, 10)});
  EXPECT_EQ(refused.status, 10);
  EXPECT_TRUE(refused.err.contains(needsOwner)) << refused.err.toStdString();
  const CliRun notTheOwner = cli(COLLECTOR, {"archive", "upgrade"});
  EXPECT_EQ(notTheOwner.status, 10);
  EXPECT_TRUE(notTheOwner.err.contains(needsOwner)) << notTheOwner.err.toStdString();
  EXPECT_EQ(value("SELECT version FROM archive_schema"), "1");
  EXPECT_EQ(value("SELECT count(*) || ' ' || sum(device_time) FROM records"), before);

  const CliRun upgraded = cli("archive", {"archive", "upgrade"});
  EXPECT_EQ(upgraded.status, 0) << upgraded.err.toStdString();
  EXPECT_TRUE(
      upgraded.out.endsWith(QString(": the archive was upgraded to schema version %1.\n").arg(ARCHIVE_SCHEMA_VERSION)))
      << upgraded.out.toStdString();
  const CliRun again = cli("archive", {"archive", "upgrade"});
  EXPECT_TRUE(again.out.endsWith(
      QString(": the archive is of schema version %1 already: nothing to upgrade.\n").arg(ARCHIVE_SCHEMA_VERSION)))
      << again.out.toStdString();
  initSite();
  const CliRun stored = cli(COLLECTOR, {"archive", "import", dataFile("A0001", 0, 10)});
  EXPECT_EQ(stored.status, 0) << stored.err.toStdString();
  EXPECT_EQ(stored.out, "1 file read: 10 records new, 0 duplicate, 0 in conflict.\n");
}

// Three PCs of a site import at once, as the collecting role over TLS, the
// same files in three orders: each overlaps its neighbours of the same
// logger, and the loggers take turns differently on each PC.
TEST_F(SiteRoles, ThreeCollectingPcsAtOnceLoseAndDoubleNothing) {
  struct Logger {
    const char *id;
    int records;
  } const loggers[] = {{"A0001", 3000}, {"B0002", 1500}, {"C0003", 800}};
  std::vector<QStringList> windows; // of each logger, 600 records each 100 after the one before
  int seenByEach = 0;
  for (const Logger &l : loggers) {
    windows.emplace_back();
    for (int from = 0; from < l.records - 500; from += 100) {
      const int to = std::min(from + 600, l.records);
      windows.back() << dataFile(l.id, from, to);
      seenByEach += to - from;
    }
  }
  QStringList forward, interleaved;
  for (const QStringList &w : windows)
    forward << w;
  for (qsizetype i = 0; i < windows.front().size(); ++i)
    for (const QStringList &w : windows)
      if (i < w.size())
        interleaved << w[i];
  QStringList backward(forward.rbegin(), forward.rend());
  initSite();

  QProcess *running[3];
  int i = 0;
  for (const QStringList &files : {forward, backward, interleaved})
    running[i++] = start(COLLECTOR, QStringList{"archive", "import"} + files);
  const QRegularExpression summary(
      QString("^%1 files read: (\\d+) records new, (\\d+) duplicate, (\\d+) in conflict\\.\n$").arg(forward.size()));
  int added = 0;
  for (QProcess *process : running) {
    const CliRun r = finish(process);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QRegularExpressionMatch m = summary.match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    EXPECT_EQ(m.captured(3), "0");
    EXPECT_EQ(m.captured(1).toInt() + m.captured(2).toInt(), seenByEach);
    added += m.captured(1).toInt();
  }
  EXPECT_EQ(added, 3000 + 1500 + 800);
  EXPECT_EQ(value("SELECT string_agg(l.identifier || ':' || n, ' ' ORDER BY l.identifier) FROM loggers l JOIN"
                  " (SELECT g.logger_id, count(*) AS n FROM records r JOIN recordings g ON g.id = r.recording_id"
                  " GROUP BY g.logger_id) c ON c.logger_id = l.id"),
            "A0001:3000 B0002:1500 C0003:800");
  EXPECT_EQ(value("SELECT count(*) FROM recordings"), "3");
  EXPECT_EQ(value("SELECT count(*) FROM downloads"), QString::number(3 * forward.size()));
  EXPECT_EQ(value("SELECT count(*) FROM record_conflicts"), "0");
  // Every record at its own time, as its files held it.
  EXPECT_EQ(value("SELECT count(*) FROM records WHERE co2_ppm <> 400 + (device_time - 820000000) / 60 % 900"), "0");
}

// The server again at an address of this machine that is no loopback one,
// standing for a server on another host: checked by TLS, it is used without
// a word; unchecked, with a warning on stderr; in plain text, only where
// local.ini allows it.
TEST_F(SiteRoles, AServerOnAnotherHostIsUsedCheckedOrWarnedOfOrRefusedInPlainText) {
  const char *elsewhere = std::getenv("VENTARIUM_TEST_POSTGRES_ELSEWHERE");
  if (!elsewhere)
    GTEST_SKIP() << "this machine has no address but its loopback one";
  initSite();
  QUrl url(elsewhere);
  url.setUserName(COLLECTOR);
  url.setPath("/" + database);
  const QString warning = "ventarium-cli: Warning: the archive's server is on another host and sslmode=%1 does not "
                          "check who it is: sslmode=verify-full with sslrootcert names who vouches for it.\n";
  const struct {
    QString query;
    QString allow; // local.ini's [Archive] Allow Plain line
    int status;
    QString err; // all of stderr
  } cases[] = {
      {"sslmode=verify-full&sslrootcert=" + ca, "", 0, ""},
      {"sslmode=verify-ca&sslrootcert=" + ca, "", 0, ""},
      {"sslmode=require", "", 0, warning.arg("require")},
      {"", "", 0, warning.arg("prefer")},
      {"sslmode=disable", "", 10,
       "ventarium-cli: the archive is not available: " + url.toString() +
           "?sslmode=disable: sslmode=disable sends the records and the user's name to another host in plain text; "
           "[Archive] Allow Plain = 1 in local.ini allows it\n"},
      {"sslmode=disable", "Allow Plain = 1\n", 0, warning.arg("disable")},
  };
  int stored = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE((c.query + " " + c.allow).toStdString());
    QUrl at = url;
    at.setQuery(c.query);
    const CliRun r = finish(startWith("Database = " + at.toString() + "\n" + c.allow,
                                      {"archive", "import", dataFile("A0001", stored, stored + 10)}));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.toStdString(), c.err.toStdString());
    if (r.status == 0)
      stored += 10;
    EXPECT_EQ(value("SELECT count(*) FROM records"), QString::number(stored));
  }
}

// The program's status line after a download archived on such a server:
// the warning stays beside what was archived.
class SiteStatusLine : public LogicTest {};

TEST_F(SiteStatusLine, ADownloadArchivedOnAnUncheckedServerIsWarnedOfBesideWhatWasKept) {
  const char *elsewhere = std::getenv("VENTARIUM_TEST_POSTGRES_ELSEWHERE");
  if (!elsewhere)
    GTEST_SKIP() << "this machine has no address but its loopback one";
  QUrl url(elsewhere);
  url.setPath("/" + freshDatabase("status"));
  const std::string checked =
      std::string("sslmode=verify-full&sslrootcert=") + std::getenv("VENTARIUM_TEST_POSTGRES_CA");
  const struct {
    std::string query;
    std::string line;
    int colour;
  } cases[] = {
      {"sslmode=require",
       "Download OK!  Archived: 10 new, 0 already kept.  Warning: the archive's server is on "
       "another host and sslmode=require does not check who it is: sslmode=verify-full with "
       "sslrootcert names who vouches for it.",
       COLOUR_RED},
      {"",
       "Download OK!  Archived: 0 new, 10 already kept.  Warning: the archive's server is on another host and "
       "sslmode=prefer does not check who it is: sslmode=verify-full with sslrootcert names who vouches for it.",
       COLOUR_RED},
      {checked, "Download OK!  Archived: 0 new, 10 already kept.", COLOUR_BLUE},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.query);
    url.setQuery(QString::fromStdString(c.query));
    closeRunArchive();
    writeIni(defaultIni + "[Archive]\r\nDatabase = " + url.toString().toStdString() + "\r\n");
    startProgram();
    fillDownload("A0001", 0, 10);
    session.outcome.end = SessionEnd::DownloadComplete;
    EXPECT_EQ(archiveEndedDownload().end, ArchiveEnd::Stored);
    EXPECT_EQ(fakeScreen.statusLine, c.line);
    EXPECT_EQ(fakeScreen.statusLineColour, c.colour);
  }
}

} // namespace
