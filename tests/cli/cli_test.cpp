// SPDX-License-Identifier: GPL-3.0-or-later
// ventarium-cli as a script runs it: a subprocess beside its own local.ini,
// talking to the logger emulator on a pseudo-terminal in real time.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <pty.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "core/archive_range.h"
#include "core/file_commands.h"
#include "data/csv_export.h"
#include "data/state.h"
#include "support/device_time.h"
#include "support/emulator_fixture.h"
#include "support/fifo_reader.h"
#include "support/file_contents.h"
#include "support/pty_ports.h"

namespace {

// The outcome of one run of the command: its exit status and both output streams, decoded with the
// local 8-bit encoding. The -1 stands only until run() fills it in, and no test expects it as a
// status.
struct CliRun {
  int status = -1;
  QString out;
  QString err;
};

class CliTest : public EmulatorProgramTest {
protected:
  void SetUp() override {
    EmulatorProgramTest::SetUp();
    // A copy of the command of its own, so that it reads the test's local.ini.
    ASSERT_TRUE(QFile::copy(VENTARIUM_CLI_PATH, cli()));
    // COM3 alone leads to the emulator's link. Since every other port is mapped to an absent path,
    // a search over the ports cannot reach a serial device of the machine that runs the tests.
    writePortNames({{3, link()}});
  }

  QString cli() const { return programDir.filePath("ventarium-cli"); }
  QString file(const char *name) const { return programDir.filePath(name); }

  // local.ini with these ports mapped and every other one to nothing.
  void writePortNames(const std::map<int, QString> &mapped) {
    // The text is built from defaultIni and not from what local.ini holds at the moment, so a
    // change made by useArchive() is not carried over. A test that needs both calls this first and
    // useArchive() second.
    std::string ini = defaultIni + "[COMPortNames]\r\n";
    // All sixteen ports get a line. With only 9 mapped, COM9 gets the given path and the other
    // fifteen get the path of "absent" in the test's folder.
    for (int port = 1; port <= 16; ++port) {
      const auto it = mapped.find(port);
      ini += "COM" + std::to_string(port) + " = " +
             (it != mapped.end() ? it->second : programDir.filePath("absent")).toStdString() + "\r\n";
    }
    writeIni(ini);
  }

  void startLogger(QStringList options) {
    // The caller's options come first and these fixed ones are added behind them. The expected
    // values in the tests build on them: record i is stamped 60 * i seconds after 2024-03-05
    // 14:30:00, so changing the start or the rate here breaks those checks. A test that needs
    // another pace calls startEmulator() directly.
    options << "--pace"
            << "fast"
            << "--start"
            << "2024-03-05 14:30:00"
            << "--rate"
            << "60";
    startEmulator(options);
  }

  // Runs the command to its end; while it runs, during is called every 100 ms.
  CliRun run(const QStringList &args, const std::function<void(QProcess &)> &during = {}) {
    QProcess process;
    if (!workingFolder.isEmpty())
      process.setWorkingDirectory(workingFolder);
    if (!environment.isEmpty())
      process.setProcessEnvironment(environment);
    if (runAs.isEmpty())
      process.start(cli(), args);
    else
      process.start(runAs.front(), runAs.mid(1) << cli() << args);
    EXPECT_TRUE(process.waitForStarted(5000));
    while (!process.waitForFinished(100))
      if (during)
        during(process);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
  }

  // local.ini's archive in place of the fixture's "off".
  void useArchive(const QString &location) {
    // Only the value of the Database line changes; the port names and the rest of the file stay.
    // The line must still say "off", so this works once for each freshly written local.ini. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    QFile ini(file("local.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    ASSERT_TRUE(text.contains("Database = off"));
    text.replace("Database = off", "Database = " + location.toLocal8Bit());
    // Truncate matters because the new text may be shorter than the old one, whose tail would
    // otherwise remain behind it.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
  }

  // The file loaded into data set 0 as File > Load File loads it.
  void loadWithTheProgram(const QString &path) {
    startProgram();
    // load_file() is given only the number of the data set, so the path travels through the shared
    // dataSets.fileName and has to be there before the call. The outcome is then read from
    // message() and dataSets.
    copyText(dataSets.fileName, path.toLocal8Bit().constData());
    load_file(0);
  }

  // Where the command starts, and the command that starts it as another
  // user, when they are not the test's own.
  QString workingFolder;
  QStringList runAs;
  // The command's environment, where it is not the test's own.
  QProcessEnvironment environment;

  // What runs a program as the user nobody, or nothing where there is no
  // such user or no setpriv (util-linux).
  static QStringList asNobody() {
    const passwd *nobody = ::getpwnam("nobody");
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (!nobody || setpriv.isEmpty())
      return {};
    return {setpriv, QString("--reuid=%1").arg(nobody->pw_uid), QString("--regid=%1").arg(nobody->pw_gid),
            "--clear-groups"};
  }

  // The commands run as nobody from here on, if they can. Nobody reaches the
  // command and local.ini, and takes local.ini for its own, as it would take
  // the file beside a program it unpacked.
  bool runAsNobody() {
    runAs = asNobody();
    if (runAs.isEmpty())
      return false;
    EXPECT_EQ(::chmod(programDir.path().toLocal8Bit().constData(), 0755), 0);
    EXPECT_EQ(::chmod(file("local.ini").toLocal8Bit().constData(), 0666), 0);
    return true;
  }

  // The lines of the download's progress on stderr, without anything else.
  static QStringList progressLines(const QString &err) {
    // The pattern is anchored at the start of the line, so an error line that begins with
    // "ventarium-cli: " is dropped even if it speaks of a download.
    return err.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^download: "));
  }
};

TEST_F(CliTest, DownloadWritesTheProgramsDataFileWithTheLoggersValues) {
  // Each entry of --errors names a record, a channel and an error code: 5:co2:3 gives record 5 the
  // CO2 error 3, and 17:rh:1 gives record 17 the humidity error 1. Both come back in the last two
  // checks.
  startLogger({"--records", "150", "--errors", "5:co2:3,17:rh:1"});
  const CliRun r = run({"download", "--port", link(), "--out", file("f.txt")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "150 records written to " + file("f.txt") + "\n");

  loadWithTheProgram(file("f.txt"));
  EXPECT_EQ(message(), "File Open OK.");
  ASSERT_EQ(dataSets.loggedLength[0], 150);
  EXPECT_STREQ(dataSets.eId[0], "QX-314");
  EXPECT_EQ(dataSets.eSampleRate[0], 60);
  const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
  // The indices are the two ends and the turn of the humidity ramp. Record 99 has 29.9 degrees,
  // 499 ppm and 49.9 %. In record 149 the humidity has started again, 400 + 49 giving 44.9 %,
  // while temperature and CO2 have gone on to 34.9 and 549. Its time is 149 minutes after the
  // start, 16:59:00.
  for (int i : {0, 1, 99, 149}) {
    EXPECT_EQ(dataSets.rtcPtr[0][i], t0 + 60u * i) << i;
    EXPECT_NEAR(dataSets.vTemPtr[0][i], (200 + i) / 10.0, 1e-3) << i;
    EXPECT_NEAR(dataSets.vTem2Ptr[0][i], 400 + i, 1e-3) << i;
    EXPECT_NEAR(dataSets.vRhPtr[0][i], (400 + i % 100) / 10.0, 1e-3) << i;
  }
  // An error has no array of its own: it sits in the channel's values as VALUE_ERROR_BASE plus its
  // code. vTem2Ptr is the CO2 channel.
  EXPECT_NEAR(dataSets.vTem2Ptr[0][5], VALUE_ERROR_BASE + 3, 1e-3);
  EXPECT_NEAR(dataSets.vRhPtr[0][17], VALUE_ERROR_BASE + 1, 1e-3);
}

// A count of values that is no multiple of three ends in a record begun,
// which the logger sends with the others: every one of them is downloaded,
// and the file holds them all as its header says.
TEST_F(CliTest, ACountOfValuesThatIsNoMultipleOfThreeLosesNoRecord) {
  startLogger({"--values", "5999"});
  // What info says is what the download then brings.
  const CliRun info = run({"info", "--port", link()});
  EXPECT_TRUE(info.out.contains("\nRecords:     2000 (5999 values)\n")) << info.out.toStdString();
  const CliRun r = run({"download", "--port", link(), "--out", file("f.txt"), "--no-archive"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "2000 records written to " + file("f.txt") + "\n");
  EXPECT_NE(contents(file("f.txt").toStdString()).find("\r\nTotal_Records= 6000\r\n"), std::string::npos);
  const CliRun convert = run({"convert", file("f.txt"), "--csv", file("f.csv")});
  EXPECT_EQ(convert.status, 0) << convert.err.toStdString();

  loadWithTheProgram(file("f.txt"));
  EXPECT_EQ(message(), "File Open OK.");
  ASSERT_EQ(dataSets.loggedLength[0], 2000);
  EXPECT_EQ(dataSets.rtcPtr[0][1999], deviceTime("2024-03-05", "14:30:00") + 60u * 1999);
  EXPECT_NEAR(dataSets.vTem2Ptr[0][1999], 400 + 1999, 1e-3);
}

// Python's csv module reads the CSV back: the rows as tab-separated cells.
static QStringList readCsvBack(const QString &path, char separator, char decimalMark) {
  // Reading with a foreign CSV parser keeps the check independent of the exporter's own idea of
  // the format. The heading counts as a row, so 40 records come back as 41 strings. Both marks are
  // passed as arguments and must match the format the command wrote.
  QProcess python;
  python.start(PYTHON3_EXECUTABLE,
               {CSV_READ_BACK_SCRIPT, path, QString(QChar(separator)), QString(QChar(decimalMark))});
  EXPECT_TRUE(python.waitForFinished(20000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST_F(CliTest, DownloadCsvConvertAndStatsAgreeWithTheDataFile) {
  // The separator comes from local.ini, whatever the machine's locale says.
  std::string ini = defaultIni + "[Export]\r\nCSV Format = Semicolon\r\n\r\n[COMPortNames]\r\n";
  // This local.ini maps COM3 alone, and the download names the port as COM3 instead of giving the
  // path, so the mapping itself is exercised too.
  ini += "COM3 = " + link().toStdString() + "\r\n";
  writeIni(ini);
  startLogger({"--records", "40", "--errors", "5:co2:3,17:rh:1"});
  const CliRun r = run({"download", "--port", "COM3", "--out", file("f.txt"), "--csv", file("f.csv")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // Only the end is compared, because the line for the data file comes before the one for the CSV.
  EXPECT_TRUE(r.out.endsWith("40 records written to " + file("f.csv") + "\n")) << r.out.toStdString();

  loadWithTheProgram(file("f.txt"));
  ASSERT_EQ(message(), "File Open OK.");
  const QStringList rows = readCsvBack(file("f.csv"), ';', ',');
  ASSERT_EQ(rows.size(), 41);
  EXPECT_TRUE(rows[0].startsWith("Date and time\tAir Temp."));
  // The channels in the order of the CSV columns: temperature, CO2, humidity. Channel n is
  // therefore in cell n + 1, behind the date.
  const double *values[3] = {dataSets.vTemPtr[0], dataSets.vTem2Ptr[0], dataSets.vRhPtr[0]};
  for (int i = 0; i < 40; ++i) {
    const QStringList cells = rows[i + 1].split('\t');
    ASSERT_EQ(cells.size(), 5) << i;
    char date[16], time[16];
    cRtc2Rtc(dataSets.rtcPtr[0][i], date, time);
    EXPECT_EQ(cells[0].toStdString(), std::string(date) + "T" + time) << i;
    for (int channel = 0; channel < 3; ++channel) {
      // A measured value may differ by 0.051, which admits rounding to one decimal (at most 0.05
      // off) and a little floating-point noise. An error value must leave its cell empty, so that
      // no reader takes the code for a measurement.
      const double v = values[channel][i];
      if (isErrorValue(v))
        EXPECT_TRUE(cells[channel + 1].isEmpty()) << i;
      else
        EXPECT_NEAR(cells[channel + 1].toDouble(), v, 0.051) << i << " " << channel;
    }
    // The fifth cell names the error whose value cell was left empty: "CO2 E03" in record 5,
    // "Humidity E01" in record 17, and nothing in the other records.
    EXPECT_EQ(cells[4], i == 5 ? "CO2 E03" : i == 17 ? "Humidity E01" : "") << i;
  }

  // The data file converted afterwards gives the very same CSV.
  const CliRun convert = run({"convert", file("f.txt"), "--csv", file("again.csv")});
  ASSERT_EQ(convert.status, 0) << convert.err.toStdString();
  // The comparison is byte for byte, so separators, line ends and rounding must agree as well.
  // Both paths have to give the same text for the same records, whether these come from the logger
  // or from the file.
  QFile first(file("f.csv")), second(file("again.csv"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), second.readAll());
  EXPECT_EQ(run({"convert", file("f.txt"), "--csv", file("again.csv")}).status, 6) << "exists, no --force";

  const CliRun stats = run({"stats", file("f.txt")});
  ASSERT_EQ(stats.status, 0) << stats.err.toStdString();
  // Each of these channels has one error among its 40 records, and an error does not count as a
  // value: 39 remain.
  EXPECT_TRUE(stats.out.contains(QRegularExpression("CO2 \\(ppm\\)\\s+39\\s"))) << stats.out.toStdString();
  EXPECT_TRUE(stats.out.contains(QRegularExpression("Humidity \\(%\\)\\s+39\\s"))) << stats.out.toStdString();
  EXPECT_EQ(run({"stats", file("missing.txt")}).status, 8);
}

// File names go to the system as the bytes given, UTF-8 or not: a Latin-1
// "ä" names that very file, to read and to write.
TEST_F(CliTest, FileNamesAreTheBytesGiven) {
  namespace fs = std::filesystem;
  const std::string dir = programDir.path().toStdString();
  // A hex escape in a C++ literal runs on as long as hex digits follow. These end correctly
  // because "s" and "r" are none; in a name with a letter from a to f after the escape, the
  // literal would have to be split.
  const std::string data = dir + "/m\xe4ssung.txt", csv = dir + "/m\xe4ssung.csv", fresh = dir + "/b\xfcro.txt";
  fs::copy_file(FIXTURES_DIR "/data_file_example.txt", data);
  // QProcess passes its arguments as text; a shell passes the bytes.
  auto runBytes = [&](const std::string &args, std::string &out) {
    // The single quotes keep the shell from splitting or expanding the names, which holds as long
    // as no path contains a single quote itself. Both streams go to files in the test's folder, so
    // they can be read back as raw bytes.
    const std::string command = "'" + cli().toStdString() + "' " + args + " >'" + dir + "/out' 2>'" + dir + "/err'";
    const int status = std::system(command.c_str());
    out = contents(dir + "/out");
    // std::system() returns a wait status and not the exit code. WEXITSTATUS may be applied only
    // if the shell ended normally; any other end becomes -1, which matches none of the expected
    // statuses.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(runBytes("convert '" + data + "' --csv '" + csv + "'", out), 0) << contents(dir + "/err");
  EXPECT_EQ(out, "3 records written to " + csv + "\n");
  const std::string rows = contents(csv);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 4) << "a heading and three records: " << rows;
  EXPECT_EQ(runBytes("stats '" + data + "'", out), 0) << contents(dir + "/err");
  // rfind() with position 0 can match only at the very start, so this asks whether the output
  // begins with the file's name, in the same bytes as given.
  EXPECT_EQ(out.rfind(data + "\n", 0), 0u) << out;

  startLogger({"--records", "5"});
  EXPECT_EQ(runBytes("download --port '" + link().toStdString() + "' --out '" + fresh + "'", out), 0)
      << contents(dir + "/err");
  EXPECT_EQ(out, "5 records written to " + fresh + "\n");
  EXPECT_EQ(contents(fresh).substr(0, 6), "   #23");
  // EF BF BD is U+FFFD in UTF-8, the character a decoder puts in place of bytes it cannot read. A
  // file name holding it would show that the command had passed the name through text on its way
  // to the system.
  for (const fs::directory_entry &e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("\xef\xbf\xbd"), std::string::npos)
        << "no file named with U+FFFD: " << e.path();
  // Qt's temporary folder cannot name them to remove them.
  for (const std::string &name : {data, csv, fresh})
    fs::remove(name);
}

TEST_F(CliTest, PortsSaysWhichPortsArePresent) {
  writePortNames({{3, link()}});
  startLogger({"--records", "5"});
  const CliRun r = run({"ports"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 16);
  // The lines come in the order of the port numbers, so COM3 is at index 2. The star marks the
  // port that local.ini selects. The link is escaped because a path may hold characters with a
  // meaning in a pattern, such as the dot.
  EXPECT_TRUE(
      lines[2].contains(QRegularExpression("^COM3\\*\\s+" + QRegularExpression::escape(link()) + "\\s+present")))
      << lines[2].toStdString();
  EXPECT_TRUE(lines[3].contains(QRegularExpression("^COM4\\s+\\S+\\s+absent"))) << lines[3].toStdString();
  // A pty has no adapter description: its line ends at its state.
  for (const QString &line : lines)
    EXPECT_FALSE(line.back().isSpace()) << '"' << line.toStdString() << '"';
}

// The state column is what a script reads of a port: each state in the
// command line's own words, which no translation of the Port menu changes.
TEST_F(CliTest, PortsNamesEveryStateInTheWordsScriptsRead) {
  Pty free, held;
  ASSERT_FALSE(free.path().empty() || held.path().empty()) << "no pseudo-terminal";
  const QtHolder holder(held.path());
  ASSERT_TRUE(holder.holds());
  QFile plain(file("plain.txt"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const struct {
    int port;
    QString path;
    const char *state;
  } cases[] = {
      {1, QString::fromStdString(free.path()), "present"},
      {2, file("absent"), "absent"},
      {3, plain.fileName(), "cannot be opened"},
      {4, QString::fromStdString(held.path()), "in use"},
  };
  std::map<int, QString> mapped;
  for (const auto &c : cases)
    mapped[c.port] = c.path;
  writePortNames(mapped);
  const CliRun r = run({"ports"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 16) << r.out.toStdString();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.state);
    // Without an adapter's description a line ends at its state.
    const QRegularExpression line(QString("^COM%1\\*?\\s+%2\\s+%3$")
                                      .arg(c.port)
                                      .arg(QRegularExpression::escape(c.path), QRegularExpression::escape(c.state)));
    EXPECT_TRUE(lines[c.port - 1].contains(line)) << lines[c.port - 1].toStdString();
  }
}

// The overview is the one page a script's author reads: every subcommand with
// each of its options, and the exit statuses in the order of their numbers.
TEST_F(CliTest, OverviewListsEveryOptionAndTheStatusesInOrder) {
  const CliRun overview = run({"--help"});
  ASSERT_EQ(overview.status, 0) << overview.err.toStdString();
  const QStringList lines = overview.out.split('\n');
  // A command, or a group's word and its subcommand ("archive list", "archive init-site").
  const QRegularExpression commandLine("^  ([a-z-]+(?: [a-z][a-z-]*)?)\\b");
  const QRegularExpression optionLine("^      (--[a-z-]+)\\b");
  std::map<QString, QStringList> listed; // per command, the options under it
  QString current;
  for (const QString &line : lines) {
    EXPECT_FALSE(!line.isEmpty() && line.back().isSpace()) << '"' << line.toStdString() << '"';
    if (const auto m = optionLine.match(line); m.hasMatch() && !current.isEmpty())
      listed[current] << m.captured(1);
    else if (const auto c = commandLine.match(line); c.hasMatch() && !line.startsWith("  --")) {
      current = c.captured(1);
      listed[current];
    }
  }
  // Each command's own help names the options the overview must list.
  const QRegularExpression ownOption("^  (--[a-z-]+)\\b");
  ASSERT_GE(listed.size(), 8u);
  for (const auto &[command, options] : listed) {
    SCOPED_TRACE(command.toStdString());
    const CliRun own = run(command.split(' ') << "--help");
    ASSERT_EQ(own.status, 0);
    QStringList expected;
    for (const QString &line : own.out.split('\n'))
      if (const auto m = ownOption.match(line); m.hasMatch() && m.captured(1) != "--help")
        expected << m.captured(1);
    EXPECT_EQ(options, expected);
  }
  EXPECT_TRUE(listed["download"].contains("--out"));

  const qsizetype from = lines.indexOf("Exit status:");
  ASSERT_GE(from, 0);
  std::vector<int> statuses;
  for (qsizetype i = from + 1; i < lines.size(); ++i)
    if (const auto m = QRegularExpression("^  (\\d+) ").match(lines[i]); m.hasMatch())
      statuses.push_back(m.captured(1).toInt());
  ASSERT_GE(statuses.size(), 10u);
  EXPECT_EQ(statuses.front(), 0);
  EXPECT_EQ(std::adjacent_find(statuses.begin(), statuses.end(), std::greater_equal<int>()), statuses.end())
      << "not in ascending order";
}

TEST_F(CliTest, ExistingFileIsReplacedOnlyWithForce) {
  startLogger({"--records", "20"});
  {
    // The inner scope closes the file, so its content is on disk before the command looks at it.
    QFile old(file("f.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
  }
  const CliRun refused = run({"download", "--port", link(), "--out", file("f.txt")});
  EXPECT_EQ(refused.status, 6);
  EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
  EXPECT_TRUE(commandsReceived().isEmpty()) << "refused before talking to the logger";
  QFile old(file("f.txt"));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "keep me");
  old.close();

  const CliRun forced = run({"download", "--port", link(), "--out", file("f.txt"), "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err.toStdString();
  // Loading the file shows that the new data replaced the old text completely: "keep me" left at
  // either end would not load as 20 records.
  loadWithTheProgram(file("f.txt"));
  EXPECT_EQ(message(), "File Open OK.");
  EXPECT_EQ(dataSets.loggedLength[0], 20);
}

// A device or a FIFO is written into as it is, by every command that writes
// a file: --force onto /dev/null must leave a device behind, not root's data
// in a regular file of mode 0666. Device nodes are made in the scratch
// folder, never the system's own, and only root can make them.
TEST_F(CliTest, EveryFileIsWrittenIntoADeviceOrAFifoAsItIs) {
  startLogger({"--records", "20"});
  const QString example = FIXTURES_DIR "/data_file_example.txt";
  const struct {
    const char *what;
    QStringList args; // OUT: the special file
    const char *starts;
  } commands[] = {
      {"download's data file", {"download", "--port", link(), "--out", "OUT", "--force"}, "   #"},
      {"download's CSV",
       {"download", "--port", link(), "--out", file("d.txt"), "--csv", "OUT", "--force"},
       "\xEF\xBB\xBF"},
      {"convert's CSV", {"convert", example, "--csv", "OUT", "--force"}, "\xEF\xBB\xBF"},
      {"report's PDF", {"report", example, "--pdf", "OUT", "--force"}, "%PDF"},
      {"report's table", {"report", example, "--pdf", file("r.pdf"), "--csv", "OUT", "--force"}, "\xEF\xBB\xBF"},
  };
  const bool root = ::geteuid() == 0;
  for (const auto &c : commands) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (fifo ? " into a FIFO" : " into a null device"));
      const std::string node = file("node").toStdString();
      std::filesystem::remove(node);
      std::optional<FifoReader> reader;
      if (fifo) {
        reader.emplace(node);
        ASSERT_TRUE(reader->ready()) << std::strerror(errno);
      } else if (!root) {
        continue; // only root makes a device node
      } else {
        ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
      }
      struct stat before {};
      ASSERT_EQ(::lstat(node.c_str(), &before), 0);
      QStringList args = c.args;
      args.replaceInStrings("OUT", QString::fromStdString(node));

      const CliRun r = run(args);
      const std::string read = reader ? reader->finish() : std::string();

      EXPECT_EQ(r.status, 0) << r.err.toStdString();
      struct stat after {};
      ASSERT_EQ(::lstat(node.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "the very node, never a file put in its place";
      EXPECT_EQ(after.st_mode, before.st_mode);
      if (fifo) {
        EXPECT_EQ(read.rfind(c.starts, 0), 0u) << read.substr(0, 40);
      }
    }
  }
  EXPECT_EQ(QDir(programDir.path()).entryList({"node*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
            QStringList{"node"})
      << "no temporary file left";
}

// --force onto the system's /dev/null is how a script archives a download
// without keeping a file. Run as a user who may not write /dev (root could
// replace it, which no test may risk), it is written into, not refused for
// its folder.
TEST_F(CliTest, TheNullDeviceIsWrittenWhereItsFolderMayNotBeWritten) {
  const QString example = file("example.txt");
  ASSERT_TRUE(QFile::copy(FIXTURES_DIR "/data_file_example.txt", example));
  if (::geteuid() == 0) {
    if (!runAsNobody())
      GTEST_SKIP() << "no user nobody, or no setpriv (util-linux), to run the command as";
    ASSERT_EQ(::chmod(example.toLocal8Bit().constData(), 0644), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  for (const QStringList &args : {QStringList{"convert", example, "--csv", "/dev/null", "--force"},
                                  QStringList{"report", example, "--pdf", "/dev/null", "--force"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
  }
  struct stat after {};
  ASSERT_EQ(::stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
}

// A link that nobody planted in a sticky folder everybody may write is not
// followed by root into a folder only root may write, whichever command
// writes, and the download is refused before it talks to the logger.
TEST_F(CliTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can write as one user beside a link of another";
  const QStringList nobody = asNobody();
  if (nobody.isEmpty())
    GTEST_SKIP() << "no user nobody, or no setpriv (util-linux), to plant the link";
  startLogger({"--records", "20"});
  const QString shared = file("shared"), secret = file("private/secret");
  ASSERT_TRUE(QDir().mkpath(file("private")));
  ASSERT_EQ(::chmod(file("private").toLocal8Bit().constData(), 0700), 0);
  {
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("root's own");
  }
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(shared.toLocal8Bit().constData(), 01777), 0);
  ASSERT_EQ(::chmod(programDir.path().toLocal8Bit().constData(), 0755), 0);
  const QString planted = shared + "/out";
  QProcess ln;
  ln.start(nobody.front(), nobody.mid(1) + QStringList{"ln", "-s", secret, planted});
  ASSERT_TRUE(ln.waitForFinished(5000));
  ASSERT_EQ(ln.exitCode(), 0) << ln.readAllStandardError().toStdString();

  const QString example = FIXTURES_DIR "/data_file_example.txt";
  for (const QStringList &args : {QStringList{"download", "--port", link(), "--out", planted, "--force"},
                                  QStringList{"convert", example, "--csv", planted, "--force"},
                                  QStringList{"report", example, "--pdf", planted, "--force"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 6);
    EXPECT_TRUE(r.err.contains("ventarium-cli: " + planted + ": ")) << r.err.toStdString();
  }
  EXPECT_TRUE(commandsReceived().isEmpty()) << "refused before talking to the logger";
  EXPECT_TRUE(contents(secret.toStdString()) == "root's own") << "the private file was written through the link";
  EXPECT_TRUE(QFileInfo(planted).isSymLink());
  EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"out"});
}

TEST_F(CliTest, ProgressIntoAPipeIsPlainLinesEndingAtTheFullCount) {
  // At the line's own pace, so that records arrive over several seconds.
  startEmulator({"--records", "150", "--pace", "baud"});
  const CliRun r = run({"download", "--port", link(), "--out", file("f.txt")});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains('\r'));
  EXPECT_FALSE(r.err.contains("\x1b"));
  const QStringList lines = progressLines(r.err);
  // The lower bound shows that progress was reported along the way and not only at the end; the
  // upper one leaves room for a line per tenth plus some extra.
  ASSERT_GE(lines.size(), 5) << r.err.toStdString();
  EXPECT_LE(lines.size(), 22) << "a line per tenth, not per record";
  const QRegularExpression shape(
      "^download: (\\d+)/150 records \\((\\d+)%\\), \\d+:\\d\\d elapsed(, \\d+:\\d\\d left)?$");
  // Starting at -1 lets the first line report 0 records. From then on the count must rise with
  // every line, so a line repeated without progress fails.
  int previous = -1;
  for (const QString &line : lines) {
    const auto m = shape.match(line);
    ASSERT_TRUE(m.hasMatch()) << line.toStdString();
    EXPECT_GT(m.captured(1).toInt(), previous) << line.toStdString();
    previous = m.captured(1).toInt();
  }
  // The pattern ends right after "elapsed": once all the records are there, no time left may be
  // shown.
  EXPECT_TRUE(
      QRegularExpression("^download: 150/150 records \\(100%\\), \\d+:\\d\\d elapsed$").match(lines.back()).hasMatch())
      << lines.back().toStdString();
}

TEST_F(CliTest, ShortDownloadFailsWithItsStatusAndWritesOnlyOnRequest) {
  startLogger({"--records", "100", "--close-after", "40"});
  const CliRun failed = run({"download", "--port", link(), "--out", file("f.txt")});
  EXPECT_EQ(failed.status, 5);
  EXPECT_TRUE(failed.err.endsWith("ventarium-cli: Download failed! 40 of 100 records received\n"))
      << failed.err.toStdString();
  EXPECT_FALSE(QFile::exists(file("f.txt")));
  EXPECT_TRUE(progressLines(failed.err).last().startsWith("download: 40/100 records"));

  startLogger({"--records", "100", "--stop-after", "30"});
  const CliRun partial = run({"download", "--port", link(), "--out", file("f.txt"), "--partial"});
  EXPECT_EQ(partial.status, 5);
  EXPECT_EQ(partial.out, "30 records written to " + file("f.txt") + " (incomplete)\n");
  EXPECT_FALSE(QFile::exists(file("f.csv")));

  startLogger({"--records", "100", "--stop-after", "30"});
  const CliRun both =
      run({"download", "--port", link(), "--out", file("f.txt"), "--csv", file("f.csv"), "--partial", "--force"});
  EXPECT_EQ(both.status, 5);
  EXPECT_EQ(both.out,
            "30 records written to " + file("f.txt") + " (incomplete)\n30 records written to " + file("f.csv") + "\n");
  EXPECT_EQ(readCsvBack(file("f.csv"), ',', '.').size(), 31);
  loadWithTheProgram(file("f.txt"));
  EXPECT_EQ(message(), "File Open Error! ") << "the file says it is short of records";
  EXPECT_EQ(dataSets.loggedLength[0], 30);
}

TEST_F(CliTest, EveryFailureHasItsOwnStatusAndOneLine) {
  struct Case {
    const char *what;
    QStringList emulator; // empty: no emulator
    QStringList args;     // "LINK" stands for the emulator's path
    // The status names the kind of failure: 2 for a wrong command line, 3 when no logger answers,
    // 4 when a port cannot be opened, 6 for the output file and 8 for the input file. A new row
    // should use the status of its kind.
    int status;
    const char *says;
  };
  const Case cases[] = {
      {"unknown command", {}, {"fetch"}, 2, "unknown command 'fetch'"},
      {"unknown option", {}, {"info", "--baud", "9600"}, 2, "unknown option --baud"},
      {"option without its value", {}, {"download", "--out"}, 2, "--out needs FILE"},
      {"download without a file", {}, {"download", "--port", "LINK"}, 2, "download needs --out FILE"},
      {"rate not a number", {}, {"set-rate", "1m"}, 2, "whole number of seconds"},
      {"rate zero", {}, {"set-rate", "0"}, 2, "whole number of seconds"},
      {"identifier too long", {}, {"set-id", "ABCDEFGHIJK"}, 2, "The identifier has 11 characters: it must be 1 to 10"},
      {"identifier with a blank", {}, {"set-id", "A B"}, 2, "The identifier holds a blank"},
      {"identifier empty", {}, {"set-id", ""}, 2, "The identifier is empty"},
      {"identifier not ASCII",
       {},
       {"set-id", QString::fromUtf8("R\xC3\x84UM")},
       2,
       "holds a character that is not printable ASCII"},
      {"port number out of range", {}, {"info", "--port", "COM17"}, 2, "COM17 is not one of COM1..COM16"},
      {"port name in lower case", {}, {"info", "--port", "com17"}, 2, "com17 is not one of COM1..COM16"},
      {"path that does not exist",
       {},
       {"info", "--port", "/nonexistent/tty"},
       4,
       "cannot open COM3 (/nonexistent/tty)"},
      {"no port opens at all", {}, {"info"}, 4, "no serial port can be opened"},
      {"nothing answers on the pty",
       {"--fault", "silent"},
       {"info", "--port", "LINK"},
       3,
       "Cannot connect Datalogger!"},
      {"no logger behind COM3", {"--fault", "silent"}, {"info", "--port", "COM3"}, 3, "No logger answered on COM3"},
      {"no logger found by the search",
       {"--fault", "silent"},
       {"info"},
       3,
       "No logger answered on any port; name the logger's port with --port COMn|PATH"},
      {"no folder for the file", {}, {"download", "--out", "/nonexistent/f.txt"}, 6, "no folder /nonexistent"},
      // A file that is no data file is never "0 records written" or "No data loaded.".
      {"stats of binary garbage",
       {},
       {"stats", FIXTURES_DIR "/matrix_binary_garbage.txt"},
       8,
       "matrix_binary_garbage.txt: this is not a data file: line 1 does not start with \"#\""},
      {"convert of binary garbage",
       {},
       {"convert", FIXTURES_DIR "/matrix_binary_garbage.txt", "--csv", "DIR/garbage.csv"},
       8,
       "this is not a data file"},
      {"stats of a header cut short",
       {},
       {"stats", FIXTURES_DIR "/data_file_header_cut_short.txt"},
       8,
       "data_file_header_cut_short.txt: it ends after 3 of the six header lines of a data file"},
      {"stats of a folder", {}, {"stats", FIXTURES_DIR}, 8, "fixtures is a folder, not a data file"},
      {"stats of no file", {}, {"stats", "DIR/missing.txt"}, 8, "no file "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the emulator of the one before. The row in which no port opens
    // depends on it: with a silent emulator still running, the same arguments end with 3 instead
    // of 4.
    stopEmulator();
    if (!c.emulator.isEmpty())
      startEmulator(c.emulator);
    QStringList args = c.args;
    // LINK and DIR are replaced wherever they occur within an argument, which is how
    // "DIR/missing.txt" becomes a path in the test's folder. No argument may hold these capitals
    // for another reason.
    args.replaceInStrings("LINK", link());
    args.replaceInStrings("DIR", programDir.path());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, c.status);
    // The form shared by all the failures: one line on stderr that begins with the command's name,
    // and nothing on stdout, where a script would take it for a result.
    EXPECT_TRUE(r.err.startsWith("ventarium-cli: ")) << r.err.toStdString();
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
  }
  // The refused conversion must not leave even an empty CSV behind.
  EXPECT_FALSE(QFile::exists(file("garbage.csv")));
}

// A file with records missing is converted and summarised all the same, with
// a line that says how many are missing and a status of its own.
TEST_F(CliTest, AnIncompleteFileIsConvertedAndSummarisedWithItsOwnStatus) {
  const QString truncated = FIXTURES_DIR "/matrix_truncated.txt";
  const char *missing = "matrix_truncated.txt: incomplete: 4 of the 10 records its header declares are missing";
  const CliRun convert = run({"convert", truncated, "--csv", file("t.csv")});
  // 9 differs from the 8 of an unreadable file: here the output exists and can be used, but it is
  // short. The header declares 10 records and 6 are present, hence 4 missing.
  EXPECT_EQ(convert.status, 9);
  EXPECT_EQ(convert.err.count('\n'), 1) << convert.err.toStdString();
  EXPECT_TRUE(convert.err.contains(missing)) << convert.err.toStdString();
  EXPECT_EQ(convert.out, "6 records written to " + file("t.csv") + "\n");
  EXPECT_EQ(readCsvBack(file("t.csv"), ',', '.').size(), 7) << "a heading and the six records";

  const CliRun stats = run({"stats", truncated});
  EXPECT_EQ(stats.status, 9);
  EXPECT_TRUE(stats.err.contains(missing)) << stats.err.toStdString();
  EXPECT_TRUE(stats.out.contains(QRegularExpression("CO2 \\(ppm\\)\\s+6\\s"))) << stats.out.toStdString();
}

// An import's summary is one sentence for a file and another for several,
// each count in its place; a file that cannot be read is named on a line of
// its own and sets the status, after the others are kept.
TEST_F(CliTest, ArchiveImportCountsNewDuplicateAndConflictingRecords) {
  useArchive(file("archive.sqlite"));
  const QString example = FIXTURES_DIR "/data_file_example.txt";
  // The example's three records, the first with another CO2 value.
  QFile original(example), changed(file("changed.txt"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly) && changed.open(QIODevice::WriteOnly));
  QByteArray text = original.readAll();
  ASSERT_EQ(text.count("   415 "), 1);
  changed.write(text.replace("   415 ", "   416 "));
  changed.close();
  const QString missing = file("missing.txt");
  const struct {
    const char *what;
    QStringList files;
    int status;
    QString out;
  } steps[] = {
      {"a file", {example}, 0, "1 file read: 3 records new, 0 duplicate, 0 in conflict.\n"},
      {"one record changed", {changed.fileName()}, 0, "1 file read: 0 records new, 2 duplicate, 1 in conflict.\n"},
      {"two files and one missing",
       {FIXTURES_DIR "/matrix_good.txt", example, missing},
       8,
       "2 files read: 5 records new, 3 duplicate, 0 in conflict.\n"},
  };
  for (const auto &s : steps) {
    SCOPED_TRACE(s.what);
    const CliRun r = run(QStringList{"archive", "import"} << s.files);
    EXPECT_EQ(r.status, s.status) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), s.out.toStdString());
    if (s.status == 0)
      EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    else
      EXPECT_TRUE(r.err.startsWith("ventarium-cli: " + missing + ": not read: ") && r.err.count('\n') == 1)
          << r.err.toStdString();
  }
}

// A file with records left out is imported with what it holds, named on
// stderr with what was left out, and gives the status of an incomplete file;
// one that cannot be read at all gives its own.
TEST_F(CliTest, ArchiveImportNamesTheFilesWithRecordsLeftOut) {
  useArchive(file("archive.sqlite"));
  const QString cut = FIXTURES_DIR "/matrix_truncated.txt";
  QFile good(FIXTURES_DIR "/matrix_good.txt"), nul(file("nul.txt"));
  ASSERT_TRUE(good.open(QIODevice::ReadOnly) && nul.open(QIODevice::WriteOnly));
  QByteArray text = good.readAll();
  const qsizetype third = text.indexOf("\n    3  ");
  ASSERT_GT(third, 0);
  text[third + 12] = '\0';
  nul.write(text);
  nul.close();
  const CliRun partly = run({"archive", "import", cut, nul.fileName()});
  EXPECT_EQ(partly.status, 9) << partly.err.toStdString();
  EXPECT_EQ(partly.out.toStdString(), "2 files read: 10 records new, 0 duplicate, 0 in conflict.\n");
  EXPECT_EQ(partly.err.toStdString(),
            "ventarium-cli: " + cut.toStdString() +
                ": incomplete: 4 of the 10 records its header declares are missing (line 13 is not a record line)\n"
                "ventarium-cli: " +
                nul.fileName().toStdString() +
                ": incomplete: line 9 is left out: it holds a NUL byte, which no data file holds; 1 of the 5 records "
                "its header declares are missing\n");
  const CliRun withMissing = run({"archive", "import", cut, file("missing.txt")});
  EXPECT_EQ(withMissing.status, 8) << withMissing.err.toStdString();
  EXPECT_EQ(withMissing.err.count('\n'), 2) << withMissing.err.toStdString();
}

// A file whose records lie at times already kept, with other readings, is a
// clock set back: the command line says so as the import box does.
TEST_F(CliTest, ArchiveImportSaysWhenALoggersClockWasSetBack) {
  useArchive(file("archive.sqlite"));
  const QString good = FIXTURES_DIR "/matrix_good.txt";
  QFile source(good), later(file("later.txt"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly) && later.open(QIODevice::WriteOnly));
  // The same times, every CO2 reading 100 ppm higher: "    500 " reads "    600 ".
  QByteArray text = source.readAll();
  for (int ppm = 500; ppm < 505; ++ppm)
    text.replace(QByteArray::number(ppm) + "   ", QByteArray::number(ppm + 100) + "   ");
  later.write(text);
  later.close();
  ASSERT_EQ(run({"archive", "import", good}).status, 0);
  const CliRun r = run({"archive", "import", later.fileName()});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.toStdString(),
            "1 file read: 5 records new, 0 duplicate, 0 in conflict.\n" + later.fileName().toStdString() +
                ": the logger's clock was set back: 5 records kept as a new recording (recording 2 of GOOD).\n");
}

// A file written where Date Format is not set (month-day-year) by the command
// line opens in the program set to year-month-day: its dates read in two
// orders alike, so it asks, and the answer reads them as they were written.
TEST_F(CliTest, AFileInAnOrderThatCannotBeToldIsAskedForNotRefused) {
  startLogger({"--records", "10"});
  std::string ini = defaultIni;
  const std::string ymd = "Date Format = Y-M-D\r\n";
  ASSERT_NE(ini.find(ymd), std::string::npos);
  ini.erase(ini.find(ymd), ymd.size());
  writeIni(ini);
  const CliRun r = run({"download", "--port", link(), "--out", file("f.txt"), "--no-archive"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  ASSERT_NE(contents(file("f.txt").toStdString()).find("    1  03-05-2024 14:30:00 "), std::string::npos);
  writeIni(defaultIni);

  loadWithTheProgram(file("f.txt"));
  const auto question = std::find_if(boxes.begin(), boxes.end(),
                                     [](const ui::BoxRequest &b) { return b.kind == ui::BoxRequest::Choice; });
  ASSERT_NE(question, boxes.end()) << message().toStdString();
  EXPECT_EQ(question->answers, (QStringList{"M-D-Y", "D-M-Y"}));
  EXPECT_EQ(message(), "File Open OK.") << "M-D-Y, the first answer, was chosen";
  ASSERT_EQ(dataSets.loggedLength[0], 10);
  EXPECT_EQ(dataSets.rtcPtr[0][9], deviceTime("2024-03-05", "14:39:00"));
}

// On the command line --date-order answers that question beforehand, for the
// commands that read data files; without it such a file is not read.
TEST_F(CliTest, DateOrderChoosesAmongOrdersThatReadAlike) {
  useArchive(file("archive.sqlite"));
  QFile alike(file("alike.txt"));
  ASSERT_TRUE(alike.open(QIODevice::WriteOnly));
  alike.write(
      "   #23\r\nDate: x\r\nID= ALIKE\r\nSample_Rate= 00:01:00\r\nTotal_Records= 6\r\nUnit: C\r\n"
      "    1  05-03-2024 14:30:00   21.4    415   48.2 \r\n    2  05-03-2024 14:31:00   21.5    416   48.3 \r\n");
  alike.close();
  const std::string path = alike.fileName().toStdString();

  const CliRun refused = run({"convert", alike.fileName(), "--csv", file("a.csv")});
  EXPECT_EQ(refused.status, 8);
  EXPECT_EQ(refused.err.toStdString(), "ventarium-cli: " + path +
                                           ": its dates read in M-D-Y and in D-M-Y order alike, not in the Y-M-D "
                                           "order of Date Format: set Date Format to the order the file was saved "
                                           "in, or name it with --date-order\n");
  const CliRun dayFirst = run({"convert", alike.fileName(), "--csv", file("a.csv"), "--date-order", "d-m-y"});
  EXPECT_EQ(dayFirst.status, 0) << dayFirst.err.toStdString();
  const QStringList rows = readCsvBack(file("a.csv"), ',', '.');
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[1].startsWith("2024-03-05T14:30:00\t")) << rows[1].toStdString();
  const CliRun stats = run({"stats", alike.fileName(), "--date-order=M-D-Y"});
  EXPECT_EQ(stats.status, 0) << stats.err.toStdString();

  const CliRun bad = run({"convert", alike.fileName(), "--csv", file("b.csv"), "--date-order", "YMD"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.err.contains("--date-order YMD is none of Y-M-D, D-M-Y and M-D-Y")) << bad.err.toStdString();

  const CliRun notImported = run({"archive", "import", alike.fileName()});
  EXPECT_EQ(notImported.status, 8);
  EXPECT_TRUE(notImported.err.endsWith(": not read: its dates read in M-D-Y and in D-M-Y order alike, not in the Y-M-D "
                                       "order of Date Format: set Date Format to the order the file was saved in, or "
                                       "name it with --date-order\n"))
      << notImported.err.toStdString();
  const CliRun imported = run({"archive", "import", "--date-order", "M-D-Y", alike.fileName()});
  EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
  const CliRun list = run({"archive", "list"});
  EXPECT_EQ(list.out.toStdString(), "ALIKE\t\t2\t2024-05-03 14:30:00\t2024-05-03 14:31:00\t-\t-\t-\n");
}

TEST_F(CliTest, SettingsReachTheLoggerAndLeaveLocalIniAlone) {
  startLogger({"--records", "10"});
  QFile ini(file("local.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  // The bytes are kept before any setting is sent, so that a rewrite of local.ini shows up even if
  // it changes no more than the layout.
  const QByteArray iniBefore = ini.readAll();
  ini.close();

  const CliRun rate = run({"set-rate", "45", "--port", link()});
  ASSERT_EQ(rate.status, 0) << rate.err.toStdString();
  EXPECT_EQ(rate.out, "Setting OK! Sample rate 45 s (00:00:45).\n");
  // The port is given here as --port=PATH and elsewhere in this test as two arguments; both
  // spellings have to work.
  const CliRun id = run({"set-id", "AB-12", "--port=" + link()});
  ASSERT_EQ(id.status, 0) << id.err.toStdString();
  ASSERT_EQ(run({"sync-time", "--port", link()}).status, 0);

  const CliRun info = run({"info", "--port", link()});
  ASSERT_EQ(info.status, 0) << info.err.toStdString();
  // The info is read by a new process, so the identifier and the rate it prints come from the
  // logger and not from the memory of the runs that set them.
  EXPECT_TRUE(info.out.contains("\nID:          AB-12\n")) << info.out.toStdString();
  EXPECT_TRUE(info.out.contains("\nSample rate: 45 s (00:00:45)\n")) << info.out.toStdString();
  // Each record carries three values, one per channel: 10 records make 30.
  EXPECT_TRUE(info.out.contains("\nRecords:     10 (30 values)\n")) << info.out.toStdString();
  EXPECT_TRUE(info.out.contains("\nStart time:  ")) << info.out.toStdString();
  EXPECT_TRUE(commandsReceived().contains("C ")) << commandsReceived().toStdString();

  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(ini.readAll(), iniBefore) << "the sample rate is not kept in local.ini";
}

// A logger that connects but takes no setting: the master side of a pty,
// answering the identity and the status and nothing else.
class DeafToSettings {
public:
  // If openpty() fails, path_ stays empty, which is how the test learns of it. Otherwise name
  // receives the path of the slave side, and that is what the command opens as its port.
  DeafToSettings() {
    char name[256] = "";
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
      path_ = name;
      // answer() reads until nothing is left. On a blocking descriptor the last read would wait
      // for more input and hold up the loop in run() that watches the command.
      fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
  }
  ~DeafToSettings() {
    if (master_ >= 0) {
      ::close(master_);
      ::close(slave_);
    }
  }
  QString path() const { return QString::fromLocal8Bit(path_.c_str()); }
  // Answers what has come; called while the command runs.
  void answer() {
    // Whatever has arrived is gathered first and split afterwards, since a read may end in the
    // middle of a command. If "I\rM" is there, "I" is answered now and "M" waits in received_
    // until its carriage return comes with a later call.
    char bytes[256];
    for (ssize_t n; (n = ::read(master_, bytes, sizeof bytes)) > 0;)
      received_.append(bytes, static_cast<std::size_t>(n));
    for (std::size_t end; (end = received_.find('\r')) != std::string::npos; received_.erase(0, end + 1)) {
      const std::string command = received_.substr(0, end);
      // The identity and the status get a fixed reply, and anything else gets the empty string,
      // which is not written. A setting therefore goes unanswered but is still recorded below.
      const char *reply = command == "I" ? "i QX-314 CO2LOG\r" : command == "M" ? "m 30 60 C 1A2B 3C4D\r" : "";
      if (*reply && ::write(master_, reply, std::strlen(reply)) < 0)
        ADD_FAILURE() << "the pty cannot be written";
      // One command per line lets a test look for a whole one: "S 30\n" is not found in "S 300\n".
      commands_ += command + "\n";
    }
  }
  const std::string &commands() const { return commands_; }

private:
  int master_ = -1;
  int slave_ = -1; // held open, so that the line stays up between the command's opens
  std::string path_;
  std::string received_;
  std::string commands_;
};

TEST_F(CliTest, SettingTheLoggerDoesNotTakeFailsWithItsStatus) {
  DeafToSettings logger;
  ASSERT_FALSE(logger.path().isEmpty());
  // The logger has no thread of its own. It answers only because run() calls the lambda between
  // its waits, so without it the command would get no reply even to the identity.
  const CliRun r = run({"set-rate", "30", "--port", logger.path()}, [&](QProcess &) { logger.answer(); });
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(r.err, "ventarium-cli: Setting failed!\n");
  EXPECT_NE(logger.commands().find("S 30\n"), std::string::npos) << logger.commands();
}

TEST_F(CliTest, WithoutAPortTheSearchFindsTheLoggerOnAnotherPort) {
  startLogger({"--records", "10"});
  writePortNames({{9, link()}}); // COM3, the port of local.ini, is absent
  const CliRun r = run({"info"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  // The first line names the port that was found, not the one in local.ini.
  EXPECT_TRUE(r.out.startsWith("Port:        COM9 (" + link() + ")\n")) << r.out.toStdString();

  const CliRun d = run({"download", "--out", file("f.txt")});
  ASSERT_EQ(d.status, 0) << d.err.toStdString();
  EXPECT_EQ(d.out, "10 records written to " + file("f.txt") + "\n");
}

TEST_F(CliTest, CtrlCQuitsTheDownloadAndExitsNonZero) {
  // At the slow pace 500 records take long enough for the signal to arrive during the transfer.
  // startLogger() would add the fast pace.
  startEmulator({"--records", "500", "--pace", "baud"});
  bool sent = false;
  const CliRun r = run({"download", "--port", link(), "--out", file("f.txt")}, [&](QProcess &p) {
    // The emulator's log shows when the download was requested. The flag limits the test to one
    // signal, as this function is called again every 100 ms until the command ends.
    if (!sent && commandsReceived().contains(" D")) {
      // The records have begun: the quit goes out while they arrive.
      QTest::qWait(1000);
      ::kill(static_cast<pid_t>(p.processId()), SIGINT);
      sent = true;
    }
  });
  ASSERT_TRUE(sent);
  // 130 is the shell's convention for an end by Ctrl-C, 128 plus the 2 of SIGINT. run() also
  // demands a normal exit, so the command must catch the signal and return this status itself;
  // dying of the signal would not do.
  EXPECT_EQ(r.status, 130);
  EXPECT_TRUE(r.err.contains("download quit: ")) << r.err.toStdString();
  EXPECT_TRUE(commandsReceived().contains("Q")) << "the logger was told to stop";
  EXPECT_FALSE(QFile::exists(file("f.txt")));
}

// Ctrl+C, a stop of the systemd unit, a logout or a shutdown (SIGTERM) and a
// closed terminal (SIGHUP) end a download or a collection alike: the logger
// is told to stop, what came is written (--partial) and archived, and the
// status names the signal as a shell names it.
TEST_F(CliTest, EndSignalsQuitTheSessionAndKeepWhatCame) {
  const struct {
    int signal;
    int status;
    bool collect;
  } cases[] = {{SIGINT, 130, false}, {SIGTERM, 143, false}, {SIGHUP, 129, false}, {SIGTERM, 143, true}};
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.collect ? ", collect" : ", download"));
    const QString archivePath = file(QString("archive-%1.sqlite").arg(n).toLocal8Bit().constData());
    const QString out = file(QString("f-%1.txt").arg(n++).toLocal8Bit().constData());
    writePortNames({{3, link()}});
    useArchive(archivePath);
    startEmulator({"--records", "500", "--pace", "baud"});
    const QStringList args =
        c.collect ? QStringList{"collect"} : QStringList{"download", "--port", link(), "--out", out, "--partial"};
    bool sent = false;
    const CliRun r = run(args, [&](QProcess &p) {
      if (!sent && commandsReceived().contains(" D")) {
        QTest::qWait(1000);
        ::kill(static_cast<pid_t>(p.processId()), c.signal);
        sent = true;
      }
    });
    stopEmulator();
    ASSERT_TRUE(sent);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    EXPECT_TRUE(commandsReceived().contains("Q")) << "the logger was told to stop";
    const QRegularExpression kept(c.collect ? "^QX-314\\s+COM3 \\(.*\\)\\s+(\\d+) records\\s+(\\d+) new\\s+0 already "
                                              "kept\nQX-314: no new day\n$"
                                            : "^(\\d+) records written to .* \\(incomplete\\)\nArchived: (\\d+) new, 0 "
                                              "already kept.\n$");
    const auto m = kept.match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString() << r.err.toStdString();
    const int came = m.captured(1).toInt();
    EXPECT_GT(came, 0);
    EXPECT_LT(came, 500);
    EXPECT_EQ(m.captured(2).toInt(), came);
    if (!c.collect) {
      loadWithTheProgram(out);
      EXPECT_EQ(dataSets.loggedLength[0], came);
    }
    ArchiveResult opened = openArchive(archivePath.toStdString());
    ASSERT_TRUE(opened.ok()) << opened.reason;
    EXPECT_EQ(records(*opened.archive, "QX-314", 0, UINT32_MAX).records.size(), static_cast<size_t>(came));
  }
}

// A download whose archive another writer holds: the data file is written
// before the archive's wait, and Ctrl+C ends that wait at once.
TEST_F(CliTest, TheFileIsWrittenBeforeTheArchiveWaitsAndCtrlCEndsTheWait) {
  startLogger({"--records", "20"});
  const std::string location = file("archive.sqlite").toStdString();
  useArchive(QString::fromStdString(location));
  ASSERT_TRUE(openArchive(location).ok());
  const QString holder = "test-holder";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", holder);
    db.setDatabaseName(QString::fromStdString(location));
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(QSqlQuery(db).exec("BEGIN IMMEDIATE"));
    QElapsedTimer sinceFile;
    const CliRun r = run({"download", "--port", link(), "--out", file("f.txt")}, [&](QProcess &p) {
      if (!sinceFile.isValid() && QFile::exists(file("f.txt"))) {
        sinceFile.start();
        // The command is waiting for the archive by now, or about to.
        QTest::qWait(300);
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
      }
    });
    ASSERT_TRUE(sinceFile.isValid()) << "no file was written";
    // The archive waits up to 10 s; the file came well before that, and the
    // end within a moment of Ctrl+C.
    EXPECT_LT(sinceFile.elapsed(), 3000);
    EXPECT_EQ(r.status, 130) << r.err.toStdString();
    EXPECT_EQ(r.out, "20 records written to " + file("f.txt") + "\n");
    EXPECT_TRUE(r.err.contains("the download was not archived: " + QString::fromStdString(location) +
                               ": the wait for another writer of the archive was ended, as asked"))
        << r.err.toStdString();
    QSqlQuery(db).exec("ROLLBACK");
    db.close();
  }
  QSqlDatabase::removeDatabase(holder);
  loadWithTheProgram(file("f.txt"));
  EXPECT_EQ(dataSets.loggedLength[0], 20);
}

// The archive commands read an archive the test fills beforehand: a logger
// with more records than a data set takes, and a second one.
class CliArchiveTest : public CliTest {
protected:
  void SetUp() override {
    CliTest::SetUp();
    location = file("archive.sqlite").toStdString();
    // The new local.ini points to the archive filled below and fixes the semicolon format, which
    // the CSV checks rely on. These tests need no emulator, as the commands read only the archive.
    writeIni(iniWithArchive(location) + "[Export]\r\nCSV Format = Semicolon\r\n\r\n");
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    store(*opened.archive, "QX-314", "CO2 Logger", t0, 6000, 60);
    store(*opened.archive, "AB-1", "Spare", t0 + 30, 3, 600);
  }

  static void store(Archive &archive, const char *id, const char *name, uint32_t start, int count, int rate) {
    // Record i lies rate * i seconds after start. As % binds before *, the temperature runs from
    // 20.0 to 24.9 and starts again every 50 records. Record 3 and every 17th after it hold a CO2
    // error in place of a value, so exports and statistics meet errors throughout.
    std::vector<ArchiveRecord> recs;
    for (int i = 0; i < count; ++i)
      recs.push_back({start + static_cast<uint32_t>(rate * i), 20 + i % 50 * 0.1 + 0.00001,
                      i % 17 == 3 ? VALUE_ERROR_BASE + 3 : 500.0 + i % 1500 + 0.00001, 40 + i % 30 * 0.5, 'C'});
    DownloadInfo info;
    info.loggerId = id;
    info.deviceName = name;
    info.whenUtc = 1760000000;
    // Equal counts describe a complete download, so an incomplete one plays no part in these
    // tests.
    info.announced = info.received = count;
    info.sampleRate = rate;
    info.startDeviceTime = start;
    const StoreResult stored = storeDownload(archive, info, recs);
    ASSERT_TRUE(stored.ok()) << stored.reason;
  }

  const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
  std::string location;
};

// The site's rooms from the command line: set a part at a time, shown, listed
// by building; a logger joined to its earlier identifier is one line with
// both names and all their records; a hidden one is left out until unhidden.
TEST_F(CliArchiveTest, RoomsJoinsAndHiddenLoggersFromTheCommandLine) {
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    // QX-314 was given the identifier QX-315 with Set ID; its clock ran on.
    store(*opened.archive, "QX-315", "CO2 Logger", t0 + 6000 * 60, 10, 60);
  }
  const struct {
    QStringList args;
    int status;
    const char *out; // stdout, or stderr where the command fails
  } steps[] = {
      {{"archive", "room", "--logger", "QX-314", "--room", "4B", "--building", "North", "--volume", "180",
        "--occupants", "28"},
       0,
       "The room of QX-314 is set.\n"},
      {{"archive", "room", "--logger", "QX-314", "--note", "by the door", "--hours", "08:00-15:30", "--days", "Mon-Fri",
        "--profile", "school-natural"},
       0,
       "The room of QX-314 is set.\n"},
      {{"archive", "room", "--logger", "AB-1", "--room", "Hall", "--building", "South", "--area", "62.5"},
       0,
       "The room of AB-1 is set.\n"},
      {{"archive", "join", "--logger", "QX-315", "--earlier", "QX-314"},
       0,
       "QX-314 is the earlier identifier of QX-315 now.\n"},
      {{"archive", "room", "--logger", "QX-314"},
       0,
       "Logger:      QX-315\nEarlier:     QX-314\nRoom:        4B\nBuilding:    North\nVolume:      180\n"
       "Area:        -\nOccupants:   28\nDays:        Mon-Fri\nHours:       08:00-15:30\n"
       "Profile:     school-natural\nNote:        by the door\nHidden:      no\n"},
      {{"archive", "rooms"}, 0, "4B\tNorth\tQX-315\t180\t-\t28\tQX-314\t-\nHall\tSouth\tAB-1\t-\t62.5\t-\t-\t-\n"},
      {{"archive", "rooms", "--building", "South"}, 0, "Hall\tSouth\tAB-1\t-\t62.5\t-\t-\t-\n"},
      {{"archive", "list"},
       0,
       "QX-315\tCO2 Logger\t6010\t2024-03-05 14:30:00\t2024-03-09 18:39:00\t4B\tNorth\tQX-314\n"
       "AB-1\tSpare\t3\t2024-03-05 14:30:30\t2024-03-05 14:50:30\tHall\tSouth\t-\n"},
      {{"archive", "hide", "--logger", "AB-1"}, 0, "AB-1 is hidden from the lists.\n"},
      {{"archive", "rooms"}, 0, "4B\tNorth\tQX-315\t180\t-\t28\tQX-314\t-\n"},
      {{"archive", "rooms", "--hidden", "--building", "South"}, 0, "Hall\tSouth\tAB-1\t-\t62.5\t-\t-\thidden\n"},
      {{"archive", "list"},
       0,
       "QX-315\tCO2 Logger\t6010\t2024-03-05 14:30:00\t2024-03-09 18:39:00\t4B\tNorth\tQX-314\n"},
      {{"archive", "list", "--hidden"},
       0,
       "QX-315\tCO2 Logger\t6010\t2024-03-05 14:30:00\t2024-03-09 18:39:00\t4B\tNorth\tQX-314\n"
       "AB-1\tSpare\t3\t2024-03-05 14:30:30\t2024-03-05 14:50:30\tHall\tSouth\t-\n"},
      {{"archive", "unhide", "--logger", "AB-1"}, 0, "AB-1 is listed again.\n"},
      {{"archive", "rooms", "--building", "South"}, 0, "Hall\tSouth\tAB-1\t-\t62.5\t-\t-\t-\n"},
      // Cleared by an empty value, the rest kept.
      {{"archive", "room", "--logger", "AB-1", "--area", ""}, 0, "The room of AB-1 is set.\n"},
      {{"archive", "rooms", "--building", "South"}, 0, "Hall\tSouth\tAB-1\t-\t-\t-\t-\t-\n"},
      // Refused, with nothing changed.
      {{"archive", "room", "--logger", "NOPE", "--room", "1"}, 11, "ventarium-cli: the archive knows no logger NOPE\n"},
      {{"archive", "room", "--logger", "AB-1", "--volume", "0"},
       2,
       "ventarium-cli: --volume needs a number above 0, not 0"},
      {{"archive", "room", "--logger", "AB-1", "--volume", "12x"},
       2,
       "ventarium-cli: --volume needs a number above 0, not 12x"},
      {{"archive", "room", "--logger", "AB-1", "--occupants", "2.5"},
       2,
       "ventarium-cli: --occupants needs a whole number above 0, not 2.5"},
      {{"archive", "room", "--logger", "AB-1", "--hours", "16:00-16:00"},
       2,
       "ventarium-cli: --hours needs hours as [Report] Hours writes them (08:00-16:00, all), not 16:00-16:00"},
      {{"archive", "room", "--logger", "AB-1", "--days", "Someday"},
       2,
       "ventarium-cli: --days needs days as [Report] Days writes them (Mon-Fri, Mon,Wed,Sat, all), not Someday"},
      {{"archive", "room", "--logger", "AB-1", "--profile", "strict"}, 2, "ventarium-cli: --profile needs one of"},
      {{"archive", "join", "--logger", "QX-315", "--earlier", "QX-314"},
       2,
       "ventarium-cli: QX-315 and QX-314 are one logger in the archive already\n"},
      {{"archive", "join", "--logger", "AB-1", "--earlier", "QX-314"},
       2,
       "ventarium-cli: QX-314 is joined to QX-315 already: an identifier is the earlier one of one logger only\n"},
      {{"archive", "join", "--logger", "AB-1"}, 2, "ventarium-cli: archive join needs --logger ID and --earlier ID"},
      {{"archive", "hide", "--logger", "NOPE"}, 11, "ventarium-cli: the archive knows no logger NOPE\n"},
      {{"archive", "rooms"}, 0, "4B\tNorth\tQX-315\t180\t-\t28\tQX-314\t-\nHall\tSouth\tAB-1\t-\t-\t-\t-\t-\n"},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.args.join(' ').toStdString());
    const CliRun r = run(step.args);
    EXPECT_EQ(r.status, step.status) << r.err.toStdString();
    if (step.status == 0)
      EXPECT_EQ(r.out.toStdString(), step.out) << r.err.toStdString();
    else
      EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(step.out))) << r.err.toStdString();
  }
  // The report of the earlier identifier's days is the joined logger's.
  const CliRun stats = run({"archive", "stats", "--logger", "QX-315"});
  EXPECT_EQ(stats.status, 0) << stats.err.toStdString();
  EXPECT_TRUE(stats.out.contains("Records: 6010")) << stats.out.toStdString();
}

TEST_F(CliArchiveTest, ListExportAndStatsReadTheArchive) {
  const CliRun list = run({"archive", "list"});
  ASSERT_EQ(list.status, 0) << list.err.toStdString();
  EXPECT_EQ(list.out.toStdString(), "AB-1\tSpare\t3\t2024-03-05 14:30:30\t2024-03-05 14:50:30\t-\t-\t-\n"
                                    "QX-314\tCO2 Logger\t6000\t2024-03-05 14:30:00\t2024-03-09 18:29:00\t-\t-\t-\n");

  // Longer than a data set: the export is not bounded by one.
  const CliRun all = run({"archive", "export", "--logger", "QX-314", "--csv", file("all.csv")});
  ASSERT_EQ(all.status, 0) << all.err.toStdString();
  EXPECT_EQ(all.out, "6000 records written to " + file("all.csv") + "\n");
  EXPECT_EQ(readCsvBack(file("all.csv"), ';', ',').size(), 6001);

  // A day from its first second to its last, as the program's own CSV of the
  // same records has it.
  const CliRun day = run(
      {"archive", "export", "--logger=QX-314", "--from", "2024-03-06", "--to", "2024-03-06", "--csv", file("day.csv")});
  ASSERT_EQ(day.status, 0) << day.err.toStdString();
  EXPECT_EQ(day.out, "1440 records written to " + file("day.csv") + "\n");
  startProgram();
  ArchiveResult opened = openArchive(location);
  ASSERT_TRUE(opened.ok()) << opened.reason;
  const uint32_t from = deviceTime("2024-03-06", "00:00:00");
  const ArchiveRangeResult range = readArchiveRange(*opened.archive, "QX-314", from, from + 86399);
  ASSERT_EQ(range.range.count(), 1440);
  EXPECT_EQ(contents(file("day.csv").toStdString()), csvText(range.range.csvRecords(), CsvFormat{';', ','}));

  const CliRun stats =
      run({"archive", "stats", "--logger", "QX-314", "--from", "2024-03-06T00:00", "--to", "2024-03-06T23:59:59"});
  ASSERT_EQ(stats.status, 0) << stats.err.toStdString();
  EXPECT_EQ(stats.out.toStdString(), rangeStatisticsText(range.range));
  EXPECT_TRUE(stats.out.startsWith("Logger QX-314  2024-03-06 00:00:00 to 2024-03-06 23:59:00  Records: 1440  "
                                   "Sample rate: 0:01:00\n"))
      << stats.out.toStdString();
}

TEST_F(CliArchiveTest, EachFailureHasItsStatusAndOneLine) {
  const struct {
    QStringList args;
    int status;
    const char *says;
  } cases[] = {
      {{"archive"}, 2, "archive needs a subcommand"},
      {{"archive", "drop"}, 2, "unknown command 'archive drop'"},
      {{"archive", "stats"}, 2, "needs --logger ID"},
      {{"archive", "stats", "--logger", "QX-314", "--from", "2024-02-30"}, 2, "--from 2024-02-30 is no date"},
      {{"archive", "stats", "--logger", "QX-314", "--from", "2024-03-07", "--to", "2024-03-06"},
       2,
       "--from lies after --to"},
      {{"archive", "export", "--logger", "QX-314"}, 2, "needs --csv FILE"},
      {{"archive", "stats", "--logger", "NOBODY"}, 11, "no records of a logger NOBODY in the archive"},
      {{"archive", "stats", "--logger", "QX-314", "--from", "2025-01-01"}, 11, "no records of QX-314 in the range"},
      {{"archive", "export", "--logger", "AB-1", "--to", "2024-03-01", "--csv", "none.csv"}, 11, "in the range"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
  }
  EXPECT_FALSE(QFile::exists(file("none.csv")));

  // No archive to read: turned off, or a file that is none.
  QFile notes(file("notes.sqlite"));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write(QByteArray("these are notes, not a database of any kind\n").repeated(40));
  notes.close();
  for (const std::string &database : {std::string("off"), notes.fileName().toStdString()}) {
    writeIni(iniWithArchive(database));
    const CliRun r = run({"archive", "list"});
    EXPECT_EQ(r.status, 10) << database;
    EXPECT_TRUE(r.err.contains("The archive ")) << r.err.toStdString();
  }
}

// A logger whose clock was set back has two recordings: a range of both is
// refused until one is named; each command reads either, in the unit asked,
// and says what it converted. Names are the escaped bytes, "\empty" for a
// logger that sent no identifier.
TEST_F(CliArchiveTest, RecordingsUnitsAndNamesReachEveryCommand) {
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    const auto store = [&](const char *id, uint32_t start, int count, char unit, double temperature) {
      std::vector<ArchiveRecord> recs;
      for (int i = 0; i < count; ++i)
        recs.push_back({start + 60u * static_cast<uint32_t>(i), temperature, 500.0 + i, 40, unit});
      DownloadInfo info;
      info.loggerId = id;
      info.sampleRate = 60;
      info.announced = info.received = count;
      info.startDeviceTime = start;
      const StoreResult stored = storeDownload(*opened.archive, info, recs);
      ASSERT_TRUE(stored.ok()) << stored.reason;
    };
    store("LAB\xff", t0, 60, 'F', 68.0);
    store("LAB\xff", t0 + 30 * 60, 40, 'C', 22.0); // the clock set back by half an hour
    store("", t0, 3, 'C', 21.0);
  }
  const QString lab = "LAB\\xff";
  const struct {
    QStringList args;
    int status;
    const char *out; // the start of stdout, or of stderr where the command fails
  } cases[] = {
      {{"archive", "list"}, 0, "AB-1\t"},
      {{"archive", "list", "--logger", lab},
       0,
       "1\t60\t2024-03-05 14:30:00\t2024-03-05 15:29:00\t0\n"
       "2\t40\t2024-03-05 15:00:00\t2024-03-05 15:39:00\t0\n"},
      {{"archive", "list", "--logger", "LAB\\xFE"},
       11,
       "ventarium-cli: no records of a logger LAB\\xfe in the archive"},
      {{"archive", "stats", "--logger", lab},
       2,
       "ventarium-cli: the range holds records of recordings 1, 2 of LAB\\xff (the logger's clock was set back): "
       "name one with --recording"},
      {{"archive", "stats", "--logger", lab, "--recording", "1"},
       0,
       "Logger LAB\\xff  recording 1  2024-03-05 14:30:00 to 2024-03-05 15:29:00  Records: 60  Sample rate: 0:01:00\n"
       "Recording 2 of LAB\\xff also holds records of these times: the logger's clock was set back.\n"},
      {{"archive", "stats", "--logger", lab, "--recording", "1", "--unit", "c"},
       0,
       "Logger LAB\\xff  recording 1  2024-03-05 14:30:00 to 2024-03-05 15:29:00  Records: 60  Sample rate: 0:01:00\n"
       "60 records logged in °F are shown in °C. Recording 2 of LAB\\xff also holds records of these times: the "
       "logger's clock was set back.\n"},
      {{"archive", "stats", "--logger", lab, "--from", "2024-03-05T15:30"}, 0, "Logger LAB\\xff  recording 2  "},
      {{"archive", "stats", "--logger", lab, "--recording", "3"},
       11,
       "ventarium-cli: LAB\\xff has no recording 3 in the archive"},
      {{"archive", "stats", "--logger", lab, "--recording", "0"}, 2, "ventarium-cli: --recording 0 is no recording's"},
      {{"archive", "stats", "--logger", lab, "--unit", "K"}, 2, "ventarium-cli: --unit K is neither C nor F"},
      {{"archive", "stats", "--logger", "\\empty"}, 0, "Logger \\empty  2024-03-05 14:30:00 to 2024-03-05 14:32:00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    EXPECT_TRUE((c.status == 0 ? r.out : r.err).startsWith(QString::fromUtf8(c.out)))
        << (c.status == 0 ? r.out : r.err).toStdString();
  }
  const CliRun list = run({"archive", "list"});
  EXPECT_TRUE(list.out.contains("\nLAB\\xff\t\t100\t2024-03-05 14:30:00\t2024-03-05 15:39:00\t-\t-\t-\n"))
      << list.out.toStdString();
  EXPECT_TRUE(list.out.contains("\n\\empty\t\t3\t")) << list.out.toStdString();
  const CliRun exported =
      run({"archive", "export", "--logger", lab, "--recording", "2", "--unit", "F", "--csv", file("lab2.csv")});
  EXPECT_EQ(exported.out.toStdString(),
            ("40 records written to " + file("lab2.csv") +
             "\n40 records logged in °C are shown in °F. Recording 1 of LAB\\xff also holds records of these times: "
             "the logger's clock was set back.\n")
                .toStdString());
  const QStringList rows = readCsvBack(file("lab2.csv"), ';', ',');
  ASSERT_EQ(rows.size(), 41);
  EXPECT_TRUE(rows[0].contains("(°F)")) << rows[0].toStdString();
  EXPECT_EQ(rows[1].toStdString(), "2024-03-05T15:00:00\t71.6\t500.0\t40.0\t");
}

// What the logger, a data file, the archive and local.ini say reaches the
// terminal with each control byte as \xNN: an identity answer, a data file's
// identifier or a device name kept in the archive clears no screen and sets
// no window's title, a tab or a line end in a field of archive list splits
// no field, and a failure on stderr stays one line.
TEST_F(CliArchiveTest, ControlBytesFromOutsideAreShownEscaped) {
  startLogger({"--id", "\x1b]0;T\x07", "--device", "\x1b[2J\x1b[H"});
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    store(*opened.archive, "CD-9", "a\tb\nc\x1b[2J\xc2\x9b", t0, 3, 60);
  }
  std::string data = contents(FIXTURES_DIR "/data_file_example.txt");
  data.replace(data.find("ID= QX-314"), 10, "ID= \x1b]2;T\x07");
  { std::ofstream(file("escapes.txt").toStdString(), std::ios::binary) << data; }
  const struct {
    QStringList args;
    const char *shown; // a part of stdout
  } cases[] = {
      {{"info", "--port", link()}, "\nID:          \\x1b]0;T\\x07\nDevice:      \\x1b[2J\\x1b[H\n"},
      {{"archive", "list"},
       "\nCD-9\ta\\x09b\\x0ac\\x1b[2J\\xc2\\x9b\t3\t2024-03-05 14:30:00\t2024-03-05 14:32:00\t-\t-\t-\n"},
      {{"stats", file("escapes.txt")}, " \\x1b]2;T\\x07 "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = run(c.args);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.shown))) << r.out.toStdString();
    for (const QChar control : {QChar(0x1b), QChar(0x07), QChar(0x9b)})
      EXPECT_FALSE((r.out + r.err).contains(control)) << r.out.toStdString();
  }
  const CliRun list = run({"archive", "list"});
  for (const QString &line : list.out.split('\n', Qt::SkipEmptyParts))
    EXPECT_EQ(line.count('\t'), 7) << line.toStdString();

  writeIni(iniWithArchive(file("\x1b]0;T\x07").toStdString() + "/archive.sqlite"));
  const CliRun r = run({"archive", "stats", "--logger", "QX-314"});
  EXPECT_EQ(r.status, 10) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("\\x1b]0;T\\x07/archive.sqlite")) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains(QChar(0x1b))) << r.err.toStdString();
  EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
}

// A command that reads the archive opens it to read: where there is none it
// says where it looked and makes nothing, neither the file nor its folder. A
// relative [Archive] Database lies beside local.ini wherever the command
// starts, as the collection timer starts it in the home folder.
TEST_F(CliTest, ReadCommandsMakeNoArchiveAndLookBesideLocalIni) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  workingFolder = elsewhere.path();
  writeIni(iniWithArchive("kept/archive.sqlite"));
  const QString archive = file("kept/archive.sqlite");
  const QStringList reads[] = {
      {"archive", "list"},
      {"archive", "stats", "--logger", "QX-314"},
      {"archive", "export", "--logger", "QX-314", "--csv", file("range.csv")},
      {"report", "--logger", "QX-314", "--from", "2024-03-05", "--to", "2024-03-05", "--pdf", file("range.pdf")},
  };
  for (const QStringList &args : reads) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 10);
    EXPECT_TRUE(r.err.contains(archive + " ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("no archive is kept there yet")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file("kept")));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(file("range.csv")));
  EXPECT_FALSE(QFileInfo::exists(file("range.pdf")));

  // A writer makes it there, and the readers then read it from there.
  const CliRun imported = run({"archive", "import", FIXTURES_DIR "/data_file_example.txt"});
  ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(archive));
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  const CliRun list = run({"archive", "list"});
  EXPECT_EQ(list.status, 0) << list.err.toStdString();
  EXPECT_TRUE(list.out.startsWith("QX-314\t")) << list.out.toStdString();
}

// An archive kept where nobody may change it, in a folder nobody may write,
// is read all the same. Root may write anywhere, so the commands then run as
// nobody.
TEST_F(CliArchiveTest, AReadOnlyArchiveInAReadOnlyFolderIsRead) {
  const QString shelf = file("shelf");
  ASSERT_TRUE(QDir().mkpath(shelf));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(location), shelf + "/archive.sqlite"));
  writeIni(iniWithArchive("shelf/archive.sqlite"));
  if (::geteuid() == 0 && !runAsNobody())
    GTEST_SKIP() << "no user nobody, or no setpriv (util-linux), to run the commands as";
  ASSERT_EQ(::chmod((shelf + "/archive.sqlite").toLocal8Bit().constData(), 0444), 0);
  ASSERT_EQ(::chmod(shelf.toLocal8Bit().constData(), 0555), 0);
  workingFolder = "/";

  const CliRun list = run({"archive", "list"});
  EXPECT_EQ(list.status, 0) << list.err.toStdString();
  EXPECT_EQ(list.out.toStdString(), "AB-1\tSpare\t3\t2024-03-05 14:30:30\t2024-03-05 14:50:30\t-\t-\t-\n"
                                    "QX-314\tCO2 Logger\t6000\t2024-03-05 14:30:00\t2024-03-09 18:29:00\t-\t-\t-\n");
  const CliRun stats = run({"archive", "stats", "--logger", "AB-1"});
  EXPECT_EQ(stats.status, 0) << stats.err.toStdString();
  EXPECT_TRUE(stats.out.startsWith("Logger AB-1  2024-03-05 14:30:30 to 2024-03-05 14:50:30  Records: 3  "))
      << stats.out.toStdString();
  EXPECT_EQ(QDir(shelf).entryList(QDir::Files | QDir::Hidden), QStringList{"archive.sqlite"});
  ::chmod(shelf.toLocal8Bit().constData(), 0755);
}

// Every logger on every port, one after another, into the archive: one line
// for each, and a status that tells all, some and none apart.
TEST_F(CliTest, CollectArchivesEveryLoggerOnEveryPort) {
  startLogger({"--records", "30"});
  QProcess second;
  const QString secondLink = file("logger2");
  second.start(LOGGER_EMULATOR_PATH, {"--link", secondLink, "--id", "KB-2", "--records", "20", "--pace", "fast",
                                      "--start", "2024-04-01 08:00:00", "--rate", "300"});
  ASSERT_TRUE(second.waitForStarted(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(secondLink); }, 5000));
  writePortNames({{3, link()}, {7, secondLink}});
  const QString archivePath = file("archive.sqlite");
  useArchive(archivePath);

  const QRegularExpression first("^QX-314\\s+COM3 \\(.*\\)\\s+30 records\\s+30 new\\s+0 already kept$");
  const QRegularExpression other("^KB-2\\s+COM7 \\(.*\\)\\s+20 records\\s+20 new\\s+0 already kept$");
  CliRun r = run({"collect"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
  EXPECT_TRUE(lines[0].contains(first)) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains(other)) << lines[1].toStdString();
  // Both days still in their occupied hours.
  EXPECT_EQ(lines.mid(2), QStringList({"QX-314: no new day", "KB-2: no new day"}));

  // Again: nothing new, everything already kept; a logger's room named.
  {
    ArchiveResult opened = openArchive(archivePath.toStdString());
    ASSERT_TRUE(opened.ok()) << opened.reason;
    ASSERT_TRUE(setRoom(*opened.archive, "QX-314", Room{"4B", "North"}).ok());
    ASSERT_TRUE(setRoom(*opened.archive, "KB-2", Room{"Lab"}).ok());
  }
  r = run({"collect"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QRegularExpression("QX-314 .* 30 records\\s+0 new\\s+30 already kept  room 4B, North\n")))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QRegularExpression("KB-2 .* already kept  room Lab\n"))) << r.out.toStdString();
  {
    ArchiveResult opened = openArchive(archivePath.toStdString());
    ASSERT_TRUE(opened.ok()) << opened.reason;
    EXPECT_EQ(records(*opened.archive, "QX-314", 0, UINT32_MAX).records.size(), 30u);
    EXPECT_EQ(records(*opened.archive, "KB-2", 0, UINT32_MAX).records.size(), 20u);
  }

  second.terminate();
  second.waitForFinished(3000);
  stopEmulator();
  r = run({"collect"});
  EXPECT_EQ(r.status, 3) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
}

// A logger whose clock was set back between two collections logs device
// times the archive has: its records are kept as a new recording, and the
// line says so, as `download` does.
TEST_F(CliTest, CollectAndDownloadSayWhenALoggersClockWasSetBack) {
  useArchive(file("archive.sqlite"));
  const QRegularExpression firstTime(
      "^QX-314\\s+COM3 \\(.*\\)\\s+30 records\\s+30 new\\s+0 already kept\nQX-314: no new day\n$");
  const QRegularExpression setBack(
      "^QX-314\\s+COM3 \\(.*\\)\\s+30 records\\s+30 new\\s+0 already kept  clock set back: "
      "new recording 2\nQX-314: no new day\n$");
  const QRegularExpression again(
      "^QX-314\\s+COM3 \\(.*\\)\\s+30 records\\s+0 new\\s+30 already kept\nQX-314: no new day\n$");
  const struct {
    const char *start;
    const QRegularExpression &line;
  } collections[] = {
      {"2024-03-05 14:30:00", firstTime}, {"2024-03-05 14:50:00", setBack}, {"2024-03-05 14:50:00", again}};
  for (const auto &c : collections) {
    SCOPED_TRACE(c.start);
    startEmulator({"--records", "30", "--pace", "fast", "--start", c.start, "--rate", "60"});
    const CliRun r = run({"collect"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(c.line)) << r.out.toStdString();
    stopEmulator();
  }
  startEmulator({"--records", "30", "--pace", "fast", "--start", "2024-03-05 14:40:00", "--rate", "60"});
  const CliRun r = run({"download", "--port", link(), "--out", file("d.txt")});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "30 records written to " + file("d.txt") +
                       "\nArchived: the logger's clock was set back: 30 records kept as a new recording (recording "
                       "3).\n");
}

// A session bus of the test's own, and on it, while it runs, the
// notification service that records what it is asked to show.
class SessionBus {
public:
  SessionBus() {
    daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000))
      address = QString::fromLocal8Bit(daemon.readLine()).trimmed();
  }
  ~SessionBus() {
    stopService();
    daemon.terminate();
    daemon.waitForFinished(3000);
  }
  bool startService(const QString &log) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address);
    service.setProcessEnvironment(env);
    service.start(FAKE_NOTIFICATIONS_PATH, {log});
    return service.waitForStarted(5000) && service.waitForReadyRead(5000) && service.readLine() == "READY\n";
  }
  void stopService() {
    service.terminate();
    service.waitForFinished(3000);
  }
  QString address;

private:
  QProcess daemon, service;
};

// After the loggers' lines, one line a room with the days its download ended
// or added and their verdicts, by the room's own hours where it has them; a
// day still in its hours waits for the run that ends it. --notify names the
// rooms whose new days failed on the desktop, sends nothing when none did,
// and a bus without the service is told on stderr, no failure of collect.
TEST_F(CliTest, CollectTellsEachRoomsNewDaysAndNotifiesOfThoseThatFailed) {
  SessionBus bus;
  if (bus.address.isEmpty())
    GTEST_SKIP() << "no dbus-daemon to start a session bus with";
  environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address);
  const QString secondLink = file("logger2");
  writePortNames({{3, link()}, {7, secondLink}});
  const QString archivePath = file("archive.sqlite");
  useArchive(archivePath);

  // Two rooms from Monday 06:00 at one record in five minutes, one aired too
  // little for its class (failing), the other well.
  QProcess second;
  const auto loggersUntil = [&](int records) {
    stopEmulator();
    second.terminate();
    second.waitForFinished(3000);
    const QStringList common{"--records", QString::number(records),
                             "--rate",    "300",
                             "--start",   "2024-03-04 06:00:00",
                             "--data",    "room",
                             "--pace",    "fast"};
    startEmulator(common + QStringList{"--air-change", "1.5"});
    second.start(LOGGER_EMULATOR_PATH, common + QStringList{"--link", secondLink, "--id", "KB-2", "--air-change", "6"});
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(secondLink); }, 5000));
  };
  const auto roomLines = [](const CliRun &r) {
    return r.out.split('\n', Qt::SkipEmptyParts).mid(2).join('\n').toStdString();
  };

  loggersUntil(72); // to Monday 11:55
  CliRun r = run({"collect"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(roomLines(r), "QX-314: no new day\nKB-2: no new day") << r.out.toStdString();
  // The second occupied on Tuesday mornings only, where the site's hours are
  // Monday to Friday 08:00 to 16:00; a line end in its name keeps to its line.
  for (const QStringList &room :
       {QStringList{"--logger", "QX-314", "--room", "4B", "--building", "North"},
        QStringList{"--logger", "KB-2", "--room", "5A\nLab", "--days", "Tue", "--hours", "06:00-11:00"}}) {
    const CliRun set = run(QStringList{"archive", "room"} + room);
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
  }

  const QString notices = file("notices.log");
  ASSERT_TRUE(bus.startService(notices));
  loggersUntil(360); // to Tuesday 11:55
  r = run({"collect", "--notify"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(roomLines(r), "4B North: Mon 2024-03-04 fails\n5A\\x0aLab: Tue 2024-03-05 meets") << r.out.toStdString();
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
  const std::string shown = "notify\nVentarium\nVentilation failed in 4B North\n4B North: failed on Mon 2024-03-04\n";
  EXPECT_EQ(contents(notices.toStdString()), shown);

  // Nothing new: no notification.
  r = run({"collect", "--notify"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(roomLines(r), "4B North: no new day\n5A\\x0aLab: no new day") << r.out.toStdString();
  EXPECT_EQ(contents(notices.toStdString()), shown);

  bus.stopService();
  loggersUntil(648); // to Wednesday 11:55
  r = run({"collect", "--notify"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(roomLines(r), "4B North: Tue 2024-03-05 fails\n5A\\x0aLab: no new day") << r.out.toStdString();
  EXPECT_TRUE(r.err.startsWith("ventarium-cli: the desktop notification was not shown: ")) << r.err.toStdString();
  EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
  EXPECT_EQ(contents(notices.toStdString()), shown);
  second.terminate();
  second.waitForFinished(3000);
}

// A location that carries a password is refused and named without it, on the
// stderr of every command that opens the archive, which is also what the
// collection timer's journal keeps.
TEST_F(CliTest, ALocationsPasswordIsNeverPrinted) {
  startLogger({"--records", "5"});
  useArchive("postgresql://archive:s3cret@127.0.0.1:1/site?sslmode=require&password=s3cret");
  // Followed by the rest of its sentence.
  const QRegularExpression shown(QRegularExpression::escape("postgresql://archive@127.0.0.1:1/site?sslmode=require") +
                                 "[: ]");
  const QStringList commands[] = {
      {"archive", "list"},
      {"archive", "stats", "--logger", "QX-314"},
      {"archive", "import", FIXTURES_DIR "/data_file_example.txt"},
      {"report", "--logger", "QX-314", "--from", "2024-03-05", "--to", "2024-03-05", "--pdf", file("r.pdf")},
      {"download", "--port", link(), "--out", file("f.txt")},
      {"collect"},
  };
  for (const QStringList &args : commands) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 10) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(shown)) << r.err.toStdString();
    EXPECT_FALSE((r.out + r.err).contains("s3cret")) << r.out.toStdString() << r.err.toStdString();
  }
}

TEST_F(CliTest, ADownloadWhoseArchiveFailsIsWrittenAndExitsTen) {
  startLogger({"--records", "20"});
  const QString notes = file("notes.sqlite");
  QFile f(notes);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("not an archive\n").repeated(100));
  f.close();
  useArchive(notes);
  CliRun r = run({"download", "--port", link(), "--out", file("f.txt")});
  // The data file was asked for and is complete, so it is written and reported as usual. The 10
  // tells a script that only the archiving failed.
  EXPECT_EQ(r.status, 10) << r.err.toStdString();
  EXPECT_EQ(r.out, "20 records written to " + file("f.txt") + "\n");
  EXPECT_TRUE(r.err.contains("the download was not archived: " + notes + ": ")) << r.err.toStdString();
  // --no-archive leaves the archive alone altogether.
  r = run({"download", "--port", link(), "--out", file("g.txt"), "--no-archive"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "20 records written to " + file("g.txt") + "\n");
}

} // namespace
