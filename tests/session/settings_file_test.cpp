// SPDX-License-Identifier: GPL-3.0-or-later
// local.ini through a whole run: read at start-up, read again at exit and
// written back only where the port or the sample rate changed.
#include "core/settings_file.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/bounded_copy.h"
#include "base/state.h"
#include "core/archive_place.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/air_change.h"
#include "data/datasets.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF as it is, since the tests compare line ends too. A file that cannot be
// opened gives an empty string, the same as an empty file, so a test that cares whether the file
// exists has to ask the file system.
std::string slurp(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The three sections the program reads, with the bodies a case gives.
std::string iniText(const std::string &general, const std::string &comPort, const std::string &logger) {
  // Each non-empty body has to end in its own newline, because the next section header is joined
  // straight on. The text has bare LF line ends while the program writes CR LF, so a rewrite
  // changes the bytes even where all values are equal.
  return "[General]\n" + general + "[COMPort]\n" + comPort + "[DataLoggerSET]\n" + logger;
}

// Port 4 and rate 10 are the values to pass to exitWith() when a test wants an exit with nothing
// changed.
const std::string kComplete = iniText("Date Format = Y-M-D\n", "COMPortNo = 4\n", "SampleRate = 10\n");

// This piece is 80 characters long, the same length at which the long path in
// StartUpReadsTheSettings is split.
constexpr const char *kRetrieve1 =
    R"(\\fileserver\measurements\ventilation\building-07\floor-2\room-214\logger-QX-314)";
// The backslash that joins the two pieces is the first character here, because pieces are put
// together with nothing between them.
constexpr const char *kRetrieve2 = R"(\exports\2010)";

// tests/fixtures/local_hand_edited.ini as the program writes it back.
std::string handEditedRewritten(int port, int rate) {
  // Apart from the two numbers the text is fixed: comments, the other program's section and the
  // spelling of "date format" stay, sections come out in alphabetical order, and each ends with
  // one empty line. The explicit std::string makes the first operand a string, so that every +
  // after it joins text.
  return std::string("; Edited by hand: LF line ends, sections and items in no order.\r\n"
                     "\r\n"
                     "[COMPort]\r\n"
                     "; the port the logger was last found on\r\n"
                     "COMPortNo = ") +
         std::to_string(port) +
         "\r\n"
         "; end of the file\r\n"
         "\r\n"
         "; What the program writes into the logger.\r\n"
         "[DataLoggerSET]\r\n"
         "; seconds between two records\r\n"
         "SampleRate = " +
         std::to_string(rate) +
         "\r\n"
         "\r\n"
         "[General]\r\n"
         "date format = d-m-y\r\n"
         "Default Unit = F\r\n"
         "File Retrieve Path Line0001 = " +
         kRetrieve1 +
         "\r\n"
         "File Retrieve Path Line0002 = " +
         kRetrieve2 +
         "\r\n"
         "File Save Path = C:\\Users\\lab\\CO2 data\\new\\tab\r\n"
         "\r\n"
         "[Ventilation]\r\n"
         "; a section of another program\r\n"
         "Fan = on\r\n"
         "\r\n";
}

std::string handEdited() { return slurp(fs::path(FIXTURES_DIR) / "local_hand_edited.ini"); }

// A case runs as start(), checks, exitWith(), checks, with restart() before the next case of a
// table. The state of the program is global, so without restart() one case would see the values of
// the one before.
class SettingsFileTest : public LogicTest {
protected:
  void SetUp() override {
    // Set before the base class runs its SetUp(), so that the program does not start until the
    // test has put its local.ini in place and calls start() itself.
    startAutomatically = false;
    LogicTest::SetUp();
  }

  // Another run of the program from the same folder, for the next case of a table.
  void restart() {
    // The reset comes first and the program folder is filled in again after it, so that the next
    // start looks in this test's folder. The local.ini on disk is not touched: a
    // start(std::nullopt) after a restart() reads what the previous run left there.
    resetProgramState();
    copyText(program.prjDirName, programDir.path().toLocal8Bit().constData());
    fakeScreen.boxes.clear();
  }

  // With std::nullopt nothing is written, and the start meets whatever is at the path: no file, a
  // folder, a symlink or the file of an earlier run.
  void start(const std::optional<std::string> &text) {
    if (text)
      writeIni(*text);
    startProgram();
  }

  // The program ends with the port the user settled on and the sample rate
  // it then holds.
  void exitWith(int port, int rate) {
    // Messages from start-up are dropped here, so messages() afterwards holds just those of the
    // exit.
    fakeScreen.boxes.clear();
    ports.portNo = port;
    ports.configuredPortNo = port;
    loggerSetup.lpSampleRate = rate;
    end_saveInformation();
  }

  // The texts of the boxes shown, each checked to be a message titled with
  // the file's full path.
  std::vector<std::string> messages() const {
    // The checks are EXPECTs because an ASSERT cannot be used in a function that returns a value.
    // A box of the wrong kind is reported and its text is still returned.
    std::vector<std::string> texts;
    for (const Box &box : fakeScreen.boxes) {
      EXPECT_EQ(box.kind, Box::Message) << box.text;
      EXPECT_EQ(box.title, iniPath()) << box.text;
      texts.push_back(box.text);
    }
    return texts;
  }

  std::string fileBytes() const { return slurp(iniPath()); }

  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    // The order of a directory listing is unspecified. The callers expect a single entry, so no
    // sorting is needed; comparing with more names would need it.
    for (const auto &entry : fs::directory_iterator(programDir.path().toStdString()))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

using Texts = std::vector<std::string>;
// The texts are compared whole, including the blank before the exclamation mark.
const std::string k601 = "ERROR 601: Error reading ini file !";
const std::string k603 = "ERROR 603: Error reading ini sections !";
const std::string k602General = "ERROR 602: Error reading [General] items !";
const std::string k602ComPort = "ERROR 602: Error reading [COMPort] items !";
const std::string k602Logger = "ERROR 602: Error reading [DataLoggerSET] items !";
const std::string k604 = "ERROR 604: Error writing ini file !";

TEST_F(SettingsFileTest, StartUpReadsTheSettings) {
  // 97 characters: 3 for the drive, 90 letters and 4 for the end. Cut at 80, the table gives the
  // program a piece of 80 and one of 17, which have to come back as one path.
  const std::string longSave = "E:\\" + std::string(90, 's') + "\\end";
  // 303 characters, meant to exceed sLocal.retrievePath. The expected value is its first sizeof -
  // 1 characters, which leaves room for the terminating zero.
  const std::string tooLong = "F:\\" + std::string(300, 'p');
  // Below each name and text stand the values expected after start-up. Port 3, rate 2,
  // month-day-year and empty paths are the built-in ones, so a row that expects them shows a value
  // that was missing or refused. Port 16 is the highest accepted: 17 and 0 both give 3.
  const struct {
    const char *what;
    std::string text;
    int port;
    int rate;
    unsigned char dateFormat;
    std::string savePath;
    std::string retrievePath;
  } cases[] = {
      {"every key, values literal",
       iniText("File Save Path = C:\\new\\tab \"q\"\nFile Retrieve Path = D:\\in\nDate Format = Y-M-D\n"
               "Default Unit = C\n",
               "COMPortNo = 7\n", "SampleRate = 60\n"),
       7, 60, DATE_FORMAT_YMD, "C:\\new\\tab \"q\"", "D:\\in"},
      {"names without case or blanks",
       "[ general ]\n  DATE FORMAT  =  d-m-y \n[comport]\ncomportno=12\n[DATALOGGERSET]\nsamplerate = 5\n", 12, 5,
       DATE_FORMAT_DMY, "", ""},
      {"y-m-d in lower case", iniText("Date Format = y-m-d\n", "COMPortNo = 4\n", "SampleRate = 2\n"), 4, 2,
       DATE_FORMAT_YMD, "", ""},
      {"YMD is no known order", iniText("Date Format = YMD\n", "COMPortNo = 4\n", "SampleRate = 2\n"), 4, 2,
       DATE_FORMAT_MDY, "", ""},
      {"no Date Format", iniText("Default Unit = C\n", "COMPortNo = 4\n", "SampleRate = 2\n"), 4, 2, DATE_FORMAT_MDY,
       "", ""},
      {"port 0 becomes 3", iniText("Date Format = Y-M-D\n", "COMPortNo = 0\n", "SampleRate = 2\n"), 3, 2,
       DATE_FORMAT_YMD, "", ""},
      {"port 17 becomes 3", iniText("Date Format = Y-M-D\n", "COMPortNo = 17\n", "SampleRate = 2\n"), 3, 2,
       DATE_FORMAT_YMD, "", ""},
      {"port 16 stays", iniText("Date Format = Y-M-D\n", "COMPortNo = 16\n", "SampleRate = 2\n"), 16, 2,
       DATE_FORMAT_YMD, "", ""},
      {"numbers with a sign or zeros", iniText("Date Format = Y-M-D\n", "COMPortNo = +05\n", "SampleRate = 0060\n"), 5,
       60, DATE_FORMAT_YMD, "", ""},
      {"no number keeps the built-in values",
       iniText("Date Format = Y-M-D\n", "COMPortNo = five\n", "SampleRate = 99999999999\n"), 3, 2, DATE_FORMAT_YMD, "",
       ""},
      {"missing keys keep the built-in values", iniText("Date Format = Y-M-D\n", "Baud = 9600\n", "Rate =\nx = 1\n"), 3,
       2, DATE_FORMAT_YMD, "", ""},
      {"a long path in pieces",
       iniText("File Save Path Line0001 = " + longSave.substr(0, 80) +
                   "\nFile Save Path Line0002 = " + longSave.substr(80) + "\n",
               "COMPortNo = 4\n", "SampleRate = 2\n"),
       4, 2, DATE_FORMAT_MDY, longSave, ""},
      {"a path too long for its buffer is cut",
       iniText("File Retrieve Path = " + tooLong + "\n", "COMPortNo = 4\n", "SampleRate = 2\n"), 4, 2, DATE_FORMAT_MDY,
       "", tooLong.substr(0, sizeof sLocal.retrievePath - 1)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Needed between rows: the long path row has no Date Format and expects month-day-year, but
    // would otherwise inherit year-month-day from the row before it.
    restart();
    start(c.text);
    // Even refused values, such as port 17 or a rate of 99999999999, are replaced without a
    // message.
    EXPECT_EQ(messages(), Texts{});
    EXPECT_EQ(ports.portNo, c.port);
    EXPECT_EQ(loggerSetup.lpSampleRate, c.rate);
    EXPECT_EQ(sLocal.dateFormat, c.dateFormat);
    EXPECT_EQ(sLocal.savePath, c.savePath);
    EXPECT_EQ(sLocal.retrievePath, c.retrievePath);
  }
}

// The file is read again at exit, so its faults are told again; a section
// that could not be read is not written.
TEST_F(SettingsFileTest, FaultsAreToldAtStartUpAndAgainAtExit) {
  // Faults are judged per section. In "empty sections" [General] has just a comment and SampleRate
  // has no value, so both are reported, while [COMPort] is still read as 7 and saved as 9. The
  // rate of 60 does not reach the file, because its section counted as unreadable.
  const struct {
    const char *what;
    std::optional<std::string> text; // none: no file
    Texts told;
    int port;                             // after start-up
    std::optional<std::string> rewritten; // what the exit writes; none: the file stays as it was
  } cases[] = {
      {"no file", std::nullopt, {k601}, 3, std::nullopt},
      {"no sections", "; only a comment\nCOMPortNo = 5\n", {k603}, 3, std::nullopt},
      {"only [General]", "[General]\nDate Format = D-M-Y\n", {k602ComPort, k602Logger}, 3, std::nullopt},
      {"empty sections",
       "[General]\n; nothing\n\n[COMPort]\nCOMPortNo = 7\n[DataLoggerSET]\nSampleRate =\n",
       {k602General, k602Logger},
       7,
       "[COMPort]\r\nCOMPortNo = 9\r\n\r\n[DataLoggerSET]\r\n\r\n[General]\r\n; nothing\r\n\r\n"},
      {"everything there",
       kComplete,
       {},
       4,
       "[COMPort]\r\nCOMPortNo = 9\r\n\r\n[DataLoggerSET]\r\nSampleRate = 60\r\n\r\n"
       "[General]\r\nDate Format = Y-M-D\r\n\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // start() writes nothing for the row without a file, so a local.ini from before has to go
    // first. Removing a file that does not exist is no error.
    fs::remove(iniPath());
    start(c.text);
    EXPECT_EQ(messages(), c.told);
    EXPECT_EQ(ports.portNo, c.port);

    // Both numbers differ from those of every row, so a save shows up wherever a section can be
    // written.
    exitWith(9, 60);
    EXPECT_EQ(messages(), c.told);
    if (!c.text)
      EXPECT_FALSE(fs::exists(iniPath())); // never created
    else
      EXPECT_EQ(fileBytes(), c.rewritten.value_or(*c.text));
  }
}

TEST_F(SettingsFileTest, UnreadableFileIsToldAndLeftAlone) {
  fs::create_directory(iniPath()); // reading a folder fails, whoever we are
  // No text is given, because the folder just made stands where the file would be written.
  start(std::nullopt);
  EXPECT_EQ(messages(), Texts{k601});
  exitWith(9, 60);
  EXPECT_EQ(messages(), Texts{k601});
  EXPECT_TRUE(fs::is_directory(iniPath()));
}

// A file past the size limit is not taken in part: the built-in settings, a
// message saying so, and no rewrite over it at exit.
TEST_F(SettingsFileTest, FileOverTheSizeLimitGivesTheBuiltInSettings) {
  const std::string items = iniText("Date Format = Y-M-D\n", "COMPortNo = 5\n", "SampleRate = 60\n");
  // 101 bytes of comment, so the padding adds size and no settings.
  const std::string padding = "; " + std::string(98, '-') + "\n";
  std::string text = items;
  // Stops at the first size above the limit, at most 101 bytes past it. The settings stand at the
  // front and are valid, so port 3 below instead of 5 shows that nothing was taken from them.
  while (text.size() <= IniFile::kMaxFileSize)
    text += padding;
  start(text);
  EXPECT_EQ(messages(), Texts{"ERROR 605: Ini file larger than 2 MB, the built-in settings are used !"});
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_MDY);

  exitWith(9, 60);
  EXPECT_EQ(messages(), Texts{"ERROR 605: Ini file larger than 2 MB, the settings are not saved !"});
  EXPECT_TRUE(fileBytes() == text) << "rewritten"; // not printed: two megabytes

  // At the limit it is a settings file like any other.
  restart();
  // Fills up to exactly kMaxFileSize. The items end in a newline, so the semicolons form one long
  // comment line and port 5 is read.
  start(items + std::string(IniFile::kMaxFileSize - items.size(), ';'));
  EXPECT_EQ(messages(), Texts{});
  EXPECT_EQ(ports.portNo, 5);
}

TEST_F(SettingsFileTest, ExitRewritesOnlyWhatDiffersFromTheFile) {
  // The exit compares the number in the file with the one in use. Port 0 is a number and differs
  // from the 3 that replaced it, so 3 is written. "7 ; USB adapter" is no number, so the text
  // stays while the built-in 3 is in use and is replaced once 5 is chosen.
  const struct {
    const char *what;
    std::string text;
    int port, rate;                       // at exit
    std::optional<std::string> rewritten; // none: the bytes stay as they were
  } cases[] = {
      {"nothing changed", handEdited(), 4, 10, std::nullopt},
      {"port changed", handEdited(), 6, 10, handEditedRewritten(6, 10)},
      {"sample rate changed", handEdited(), 4, 30, handEditedRewritten(4, 30)},
      {"both changed", handEdited(), 6, 30, handEditedRewritten(6, 30)},
      {"numbers compared, not their spelling",
       iniText("Date Format = Y-M-D\n", "COMPortNo = 004\n", "SampleRate = +10\n"), 4, 10, std::nullopt},
      {"port 0 of the file: the port in use is written",
       iniText("Date Format = Y-M-D\n", "COMPortNo = 0\n", "SampleRate = 10\n"), 3, 10,
       "[COMPort]\r\nCOMPortNo = 3\r\n\r\n[DataLoggerSET]\r\nSampleRate = 10\r\n\r\n"
       "[General]\r\nDate Format = Y-M-D\r\n\r\n"},
      // The built-in values stood in for them: the next start reads the same.
      {"no number in the file: the user's text stays",
       iniText("Date Format = Y-M-D\n", "COMPortNo = 7 ; USB adapter\n", "SampleRate = ten\n"), 3, 2, std::nullopt},
      {"a number too large for the rate stays",
       iniText("Date Format = Y-M-D\n", "COMPortNo = 4\n", "SampleRate = 99999999999\n"), 4, 2, std::nullopt},
      {"no number in the file, another value chosen: it is written",
       iniText("Date Format = Y-M-D\n", "COMPortNo = 7 ; USB adapter\n", "SampleRate = ten\n"), 5, 30,
       "[COMPort]\r\nCOMPortNo = 5\r\n\r\n[DataLoggerSET]\r\nSampleRate = 30\r\n\r\n"
       "[General]\r\nDate Format = Y-M-D\r\n\r\n"},
      {"a missing key is added", iniText("Date Format = Y-M-D\n", "Baud = 9600\n", "SampleRate = 10\n"), 3, 10,
       "[COMPort]\r\nBaud = 9600\r\nCOMPortNo = 3\r\n\r\n[DataLoggerSET]\r\nSampleRate = 10\r\n\r\n"
       "[General]\r\nDate Format = Y-M-D\r\n\r\n"},
      {"names keep their spelling",
       "[comport]\r\ncomportno = 4\r\n[General]\r\nx = 1\r\n[dataloggerset]\r\nSAMPLERATE = 10\r\n", 5, 10,
       "[comport]\r\ncomportno = 5\r\n\r\n[dataloggerset]\r\nSAMPLERATE = 10\r\n\r\n[General]\r\nx = 1\r\n\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    start(c.text);
    exitWith(c.port, c.rate);
    EXPECT_EQ(messages(), Texts{});
    EXPECT_EQ(fileBytes(), c.rewritten.value_or(c.text));
    // Any extra file that a rewrite left next to local.ini would show up here.
    EXPECT_EQ(folderEntries(), Texts{"local.ini"});
  }
}

// The folders the file dialogs chose are where the next run's dialogs start;
// a run that chose none leaves the file's folders as they were written.
TEST_F(SettingsFileTest, FoldersChosenInARunAreKeptForTheNext) {
  restart();
  start(kComplete);
  // The copies stand in for the folder choices a user makes in the file dialogs.
  copyText(sLocal.savePath, "/home/lab/co2 data");
  copyText(sLocal.retrievePath, "/home/lab/co2 data");
  copyText(sLocal.exportPath, "/home/lab/sheets");
  exitWith(4, 10);
  EXPECT_EQ(messages(), Texts{});

  restart();
  // Reads the file that the previous exit wrote, so the paths below have made the full way to disk
  // and back.
  start(std::nullopt);
  EXPECT_STREQ(sLocal.savePath, "/home/lab/co2 data");
  EXPECT_STREQ(sLocal.retrievePath, "/home/lab/co2 data");
  EXPECT_STREQ(sLocal.exportPath, "/home/lab/sheets");
  const std::string kept = fileBytes();
  exitWith(4, 10);
  EXPECT_EQ(fileBytes(), kept) << "nothing chosen: nothing rewritten";

  // The joined pieces of a long folder read back whole and stay so.
  restart();
  start(handEdited());
  // Copied into a string, because restart() resets the buffer it comes from.
  const std::string retrieve = sLocal.retrievePath;
  exitWith(4, 10);
  EXPECT_EQ(fileBytes(), handEdited());
  restart();
  start(std::nullopt);
  EXPECT_EQ(sLocal.retrievePath, retrieve);
}

// The probe and the search stand in for an absent port for the run only:
// local.ini keeps the configured port unless the user chose another one or a
// logger answered on another one.
TEST_F(SettingsFileTest, PortSearchLeavesTheConfiguredPortInLocalIni) {
  // What happens between start-up and exit. Nothing means that the search runs to its end without
  // an answer; the last two values add a user's step after such a failed search.
  enum class Then { Nothing, SearchAnswered, UserChoosesCom2, ConnectAnswered };
  const struct {
    const char *what;
    Then then;
    std::optional<int> written; // none: the file stays as it was
  } cases[] = {
      {"no logger answers the search", Then::Nothing, std::nullopt},
      {"a logger answers the search on COM1", Then::SearchAnswered, 1},
      {"then the user chooses COM2", Then::UserChoosesCom2, 2},
      {"then the Connect button is answered on COM1", Then::ConnectAnswered, 1},
  };
  const std::string text = iniText("Date Format = Y-M-D\n", "COMPortNo = 7\n", "SampleRate = 2\n");
  // Plays the logger on COM1. The second answer is held back until the program has sent its M
  // request, so each answer follows its question. Call it when the program is waiting for the
  // first one.
  auto answerConnect = [this] {
    fakePorts.receive(1, "i ROOM-7 CO2LOG\r");
    tickUntilSent("M\r", 1);
    fakePorts.receive(1, "m 300 60 C 1388 03E8\r");
    tick();
    EXPECT_EQ(session.outcome.end, SessionEnd::Connected);
  };
  // The limit of 200 ticks turns a session that does not end into a failed check after the call,
  // instead of a test that hangs.
  auto runOut = [this] {
    for (int i = 0; i < 200 && sessionRunning(); ++i)
      tick();
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    fakePorts.present = {};
    // COM1 and COM2 exist and the configured COM7 does not, which forces the program to fall back
    // on another port.
    fakePorts.present[1] = fakePorts.present[2] = true;
    start(text);
    AutoConnectCallBack(); // as the program's start runs it: COM1 stands in for COM7
    // An ASSERT, since the rest of the case talks to COM1 and would make no sense on another port.
    ASSERT_EQ(ports.portNo, 1);
    if (c.then == Then::SearchAnswered) {
      answerConnect();
    } else {
      runOut();
      EXPECT_EQ(session.outcome.end, SessionEnd::ConnectFailed);
      EXPECT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
    }
    if (c.then == Then::UserChoosesCom2)
      COMPortSelectCallBack(2);
    if (c.then == Then::ConnectAnswered) {
      dataloggerInfoCallBack();
      // Waits for the new connection attempt to ask on COM1 before answerConnect() replies.
      tickUntilSent("I\r", 1);
      answerConnect();
    }
    fakeScreen.boxes.clear();
    // Called directly and not through exitWith(), which would overwrite both port numbers and with
    // them the very state this test is about.
    end_saveInformation();
    EXPECT_EQ(messages(), Texts{});
    IniFile file;
    ASSERT_EQ(file.readFile(iniPath()), IniFile::ReadResult::Read);
    // Where a port is saved, its parsed value is enough. Where none is, the bytes have to be the
    // same, which also rules out a rewrite with equal values.
    if (c.written)
      EXPECT_EQ(file.intValue("COMPort", "COMPortNo"), *c.written);
    else
      EXPECT_EQ(fileBytes(), text);
  }
}

// Only the key sets the date order; without it the order in use stays.
TEST_F(SettingsFileTest, DateOrderComesOnlyFromTheKey) {
  const struct {
    const char *general;
    unsigned char expected;
  } cases[] = {{"Default Unit = C\n", DATE_FORMAT_DMY}, {"Date Format = YMD\n", DATE_FORMAT_MDY}};
  for (const auto &c : cases) {
    writeIni(iniText(c.general, "COMPortNo = 4\n", "SampleRate = 2\n"));
    // Starting from day-month-year tells the two results apart: a missing key leaves it alone,
    // while the unknown word "YMD" sets month-day-year.
    sLocal.dateFormat = DATE_FORMAT_DMY;
    load_iniFile(LOAD_SETTINGS);
    EXPECT_EQ(sLocal.dateFormat, c.expected) << c.general;
  }
}

// The order chosen in Settings > Date Format is kept in local.ini at the
// exit, and only where the file reads as another order: the user's own
// spelling of the order in use stays as written.
TEST_F(SettingsFileTest, DateFormatChosenInTheProgramIsKeptAtExit) {
  const std::string rest = "[COMPort]\r\nCOMPortNo = 4\r\n\r\n[DataLoggerSET]\r\nSampleRate = 10\r\n\r\n";
  const struct {
    const char *what;
    const char *general;
    int chosen; // -1: none
    std::optional<std::string> rewritten;
  } cases[] = {
      {"nothing chosen", "Date Format = Y-M-D\n", -1, std::nullopt},
      {"another order chosen", "Date Format = Y-M-D\n", DATE_FORMAT_DMY,
       rest + "[General]\r\nDate Format = D-M-Y\r\n\r\n"},
      {"the order of the file, spelt its own way", "date format = y-m-d\n", DATE_FORMAT_YMD, std::nullopt},
      {"none in the file, the built-in one chosen", "Default Unit = C\n", DATE_FORMAT_MDY, std::nullopt},
      {"none in the file, another chosen", "Default Unit = C\n", DATE_FORMAT_YMD,
       rest + "[General]\r\nDate Format = Y-M-D\r\nDefault Unit = C\r\n\r\n"},
      {"a word that is no order reads as month first", "Date Format = YMD\n", DATE_FORMAT_MDY, std::nullopt},
      {"month first chosen over a word that is no order", "Date Format = YMD\n", DATE_FORMAT_DMY,
       rest + "[General]\r\nDate Format = D-M-Y\r\n\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = iniText(c.general, "COMPortNo = 4\n", "SampleRate = 10\n");
    restart();
    start(text);
    if (c.chosen >= 0)
      DateFormatCallBack(static_cast<unsigned char>(c.chosen));
    exitWith(4, 10);
    EXPECT_EQ(messages(), Texts{});
    EXPECT_EQ(fileBytes(), c.rewritten.value_or(text));
    start(std::nullopt);
    EXPECT_EQ(sLocal.dateFormat, c.chosen >= 0 ? c.chosen : DATE_FORMAT_YMD) << "the next start reads it";
  }
}

// The order chosen in the program is the one every date is shown in from
// then on: the data sets' descriptions at once; no other value is an order.
TEST_F(SettingsFileTest, DateFormatChosenInTheProgramRedrawsTheDates) {
  restart();
  start(kComplete);
  fillDataSet(0, plainRecords(3));
  setFile_description(0);
  ASSERT_NE(fakeScreen.dataSetDescription[0].find("StartTime: 2010-05-20 14:30:00"), std::string::npos)
      << fakeScreen.dataSetDescription[0];
  const int charts = fakeScreen.chartsShown;
  DateFormatCallBack(DATE_FORMAT_DMY);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_DMY);
  EXPECT_NE(fakeScreen.dataSetDescription[0].find("StartTime: 20-05-2010 14:30:00"), std::string::npos)
      << fakeScreen.dataSetDescription[0];
  EXPECT_GT(fakeScreen.chartsShown, charts) << "the time axis labels its dates anew";
  DateFormatCallBack(3);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_DMY);
}

// The export format's words match in any letter case, but only whole.
TEST_F(SettingsFileTest, ExportFormatIsAWholeWordInAnyCase) {
  const struct {
    const char *format;
    int expected;
  } cases[] = {{"comma", CSV_STYLE_COMMA},
               {"SEMICOLON", CSV_STYLE_SEMICOLON},
               {"Commas", CSV_STYLE_LOCALE},
               {"Semi", CSV_STYLE_LOCALE},
               {"Locale", CSV_STYLE_LOCALE}};
  for (const auto &c : cases) {
    writeIni(kComplete + "[Export]\nCSV Format = " + c.format + "\n");
    // Starts from a value other than the locale style, so the rows with "Commas" and "Semi" show
    // that an unknown word sets the locale style and does not just leave the old one.
    exportSettings.csvStyle = CSV_STYLE_SEMICOLON;
    load_iniFile(LOAD_SETTINGS);
    EXPECT_EQ(exportSettings.csvStyle, c.expected) << c.format;
  }
}

// [Archive] Database names a SQLite file from local.ini's own folder, or from
// the home folder for "~/", whatever folder the program was started in; the
// program, a shell and the collection timer then use one archive. What is no
// relative path stays as written, to be opened or refused as it stands.
TEST_F(SettingsFileTest, ArchivePathIsTakenFromTheFolderOfLocalIni) {
  const std::string folder = programDir.path().toStdString();
  const std::string parent = fs::path(folder).parent_path().string();
  const std::optional<std::string> home =
      std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
  ::setenv("HOME", "/home/lab", 1);
  const fs::path started = fs::current_path();
  fs::current_path("/");
  const struct {
    std::string database;
    std::string location;
  } cases[] = {
      {"archive.sqlite", folder + "/archive.sqlite"},
      {"data/site archive.sqlite", folder + "/data/site archive.sqlite"},
      {"./data/../archive.sqlite", folder + "/archive.sqlite"},
      {"../shared/archive.sqlite", parent + "/shared/archive.sqlite"},
      {"~/archive/site.sqlite", "/home/lab/archive/site.sqlite"},
      {"/srv/ventarium/archive.sqlite", "/srv/ventarium/archive.sqlite"},
      {"off", "off"},
      {"postgresql://archive@db.example:5432/site", "postgresql://archive@db.example:5432/site"},
      {":memory:", ":memory:"},
      {"file:archive.sqlite", "file:archive.sqlite"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.database);
    restart();
    start(kComplete + "[Archive]\nDatabase = " + c.database + "\n");
    EXPECT_EQ(messages(), Texts{});
    EXPECT_EQ(archiveLocation(), c.location);
  }
  fs::current_path(started);
  if (home)
    ::setenv("HOME", home->c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST_F(SettingsFileTest, HandEditedFileIsReadAsWritten) {
  start(handEdited());
  EXPECT_EQ(messages(), Texts{});
  EXPECT_EQ(ports.portNo, 4);
  EXPECT_EQ(loggerSetup.lpSampleRate, 10);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_DMY);
  EXPECT_EQ(sLocal.savePath, std::string("C:\\Users\\lab\\CO2 data\\new\\tab"));
  // The two numbered lines come back as one path, joined without a separator.
  EXPECT_EQ(sLocal.retrievePath, std::string(kRetrieve1) + kRetrieve2);
}

TEST_F(SettingsFileTest, RewriteFollowsASymlinkToItsTarget) {
  const fs::path folder = programDir.path().toStdString();
  fs::create_directory(folder / "real");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program reads it.
  std::ofstream(folder / "real" / "settings.ini", std::ios::binary) << kComplete;
  // The target is relative and is resolved from the folder that holds the link.
  fs::create_symlink(fs::path("real") / "settings.ini", iniPath());

  start(std::nullopt);
  exitWith(6, 10);
  EXPECT_EQ(messages(), Texts{});
  // Putting a new file in place of local.ini would turn the link into a plain file and leave the
  // target with the old port.
  EXPECT_TRUE(fs::is_symlink(iniPath()));
  EXPECT_EQ(fs::read_symlink(iniPath()), fs::path("real") / "settings.ini");
  IniFile written;
  ASSERT_EQ(written.readFile((folder / "real" / "settings.ini").string()), IniFile::ReadResult::Read);
  EXPECT_EQ(written.intValue("COMPort", "COMPortNo"), 6);
}

TEST_F(SettingsFileTest, RewriteKeepsThePermissions) {
  start(kComplete);
  // Set after start-up, so that the exit is what has to keep them.
  fs::permissions(iniPath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  exitWith(6, 10);
  EXPECT_EQ(messages(), Texts{});
  // Proves that a rewrite took place; without one the permissions would be unchanged anyway.
  EXPECT_NE(fileBytes(), kComplete);
  EXPECT_EQ(fs::status(iniPath()).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A file size limit makes every write fail, for root too, with no harm done to
// anything outside this process.
TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileWhole) {
  start(kComplete);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit tiny = before;
  // Just the soft limit is lowered, so the old value can be restored without special rights. Eight
  // bytes are fewer than any complete settings file here needs.
  tiny.rlim_cur = 8;
  // By default this signal ends the process. When it is ignored, the write returns an error that
  // the program can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  exitWith(6, 30);
  // Restored before the checks, whose own output may go to a file and would hit the limit. The
  // limit goes first and the signal handler second, so that no write meets the small limit with
  // the default handler in place.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(messages(), Texts{k604});
  EXPECT_EQ(fileBytes(), kComplete);
  EXPECT_EQ(folderEntries(), Texts{"local.ini"});
}

// Root may write anywhere, so the exit runs in a child that gives up root.
TEST_F(SettingsFileTest, ReadOnlyFolderWritesInPlaceOrTellsTheFailure) {
  const passwd *nobody = getpwnam("nobody");
  // Without root the test runs as the current user and does not need the account.
  if (geteuid() == 0 && !nobody)
    GTEST_SKIP() << "no unprivileged user to run as";
  const struct {
    const char *what;
    fs::perms fileMode;
    bool written;
  } cases[] = {
      {"file may be written",
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
           fs::perms::others_read | fs::perms::others_write,
       true},
      {"file may not be written", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
  };
  const fs::path folder = programDir.path().toStdString();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    start(kComplete);
    fs::permissions(iniPath(), c.fileMode);
    // Done after start-up, which had to write local.ini. Without write permission on the folder no
    // new file can be made in it, so saving depends on the mode of the file itself. Read and
    // execute stay for others, because the child reaches the file as another user.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The child gets a copy of the running program's state, and its changes to that state do not
    // come back. The parent learns the result from the exit status and from the file.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The user id is given up last, since changing the groups needs root.
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
        _exit(3);
      exitWith(6, 30);
      // 0: nothing told, 1: the write failure, 2: anything else
      if (fakeScreen.boxes.empty())
        _exit(0);
      // _exit() leaves without running destructors or exit handlers, so the child does not clean
      // up what the parent still uses.
      _exit(fakeScreen.boxes.size() == 1 && fakeScreen.boxes[0].text == k604 ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Given back before the checks that may leave the test, so that the next case can write its
    // file and the folder can be removed.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not give up root";
    ASSERT_NE(WEXITSTATUS(status), 2) << "the child could not read " << iniPath();
    EXPECT_EQ(WEXITSTATUS(status), c.written ? 0 : 1);
    IniFile file;
    ASSERT_EQ(file.readFile(iniPath()), IniFile::ReadResult::Read);
    EXPECT_EQ(file.intValue("COMPort", "COMPortNo"), c.written ? 6 : 4);
    EXPECT_EQ(file.intValue("DataLoggerSET", "SampleRate"), c.written ? 30 : 10);
    EXPECT_EQ(folderEntries(), Texts{"local.ini"});
  }
}

} // namespace

// The loggers' rooms: read as the user wrote them, one that does not read
// left out, and never written, not even when the program changed them.
TEST_F(SettingsFileTest, RoomsAreReadAndNeverWritten) {
  const std::string text = kComplete + "[Rooms]\nQX-314 = 180, 25\nLAB = 60,4\nHALL = big\n";
  start(text);
  ASSERT_EQ(roomSettings.rooms.size(), 2u);
  EXPECT_EQ(roomOfLogger(roomSettings, "QX-314"), (RoomSize{180, 25}));
  EXPECT_EQ(roomOfLogger(roomSettings, "LAB"), (RoomSize{60, 4}));
  roomSettings.rooms.pop_back();
  exitWith(4, 10);
  EXPECT_EQ(fileBytes(), text);
  restart();
  start(kComplete);
  EXPECT_TRUE(roomSettings.rooms.empty());
}

// What the report names of a logger's room and who made it: read back per
// logger, written only once it differs, and an emptied field leaves the file.
TEST_F(SettingsFileTest, ReportHandoverIsKeptPerLoggerAndWrittenOnlyWhenChanged) {
  const std::string text = kComplete + "[Report Handover]\nAuthor = A. Teacher\nQX-314 Room = 12\n"
                                       "QX-314 Comment = after the new window\nLAB 2 Building = North\n";
  start(text);
  EXPECT_EQ(reportSettings.author, "A. Teacher");
  EXPECT_EQ(handoverNote("QX-314"), (HandoverNote{"QX-314", "12", "", "after the new window"}));
  EXPECT_EQ(handoverNote("LAB 2"), (HandoverNote{"LAB 2", "", "North", ""}));
  EXPECT_EQ(handoverNote("OTHER"), (HandoverNote{"OTHER", "", "", ""}));
  exitWith(4, 10);
  EXPECT_EQ(fileBytes(), text);

  restart();
  start(text);
  setHandover("B. Head", HandoverNote{"QX-314", "12", "South", ""});
  setHandover("B. Head", HandoverNote{"NEW", "Hall", "", ""});
  exitWith(4, 10);
  const std::string rewritten = fileBytes();
  for (const char *kept : {"Author = B. Head\r\n", "QX-314 Room = 12\r\n", "QX-314 Building = South\r\n",
                           "LAB 2 Building = North\r\n", "NEW Room = Hall\r\n"})
    EXPECT_NE(rewritten.find(kept), std::string::npos) << kept << "\n" << rewritten;
  EXPECT_EQ(rewritten.find("QX-314 Comment"), std::string::npos) << rewritten;
  EXPECT_EQ(rewritten.find("NEW Building"), std::string::npos) << rewritten;

  restart();
  start(rewritten);
  EXPECT_EQ(handoverNote("QX-314"), (HandoverNote{"QX-314", "12", "South", ""}));
  EXPECT_EQ(handoverNote("NEW").room, "Hall");
  restart();
  start(kComplete);
  exitWith(4, 10);
  EXPECT_EQ(fileBytes(), kComplete);
}

// The report's occupied hours and criteria: read as the user wrote them, and
// at exit written only where they differ from the file, or from the built-in
// ones when the file has none.
TEST_F(SettingsFileTest, ReportSettingsAreWrittenOnlyWhenTheyDiffer) {
  // "ten" is no number, so the peak minutes keep their built-in value. The first exit has to leave
  // this text alone, with its lower-case days and its trailing remark.
  const std::string userReport = kComplete + "[Report]\nDays = mon-fri ; school\nHours = 7:30-15:00\n"
                                             "CO2 Mean Below = 1200\nCO2 Peak Minutes = ten\n";
  start(userReport);
  // Minutes since midnight: 7 * 60 + 30 = 450, and 15:00 is 900.
  EXPECT_EQ(reportSettings.hours.fromMinute, 450);
  EXPECT_EQ(reportSettings.hours.toMinute, 900);
  // Index 0 is Sunday and 5 is Friday, so "mon-fri" sets 1 to 5.
  EXPECT_FALSE(reportSettings.hours.weekday[0]);
  EXPECT_TRUE(reportSettings.hours.weekday[5]);
  EXPECT_EQ(reportSettings.criteria.meanBelow, 1200);
  EXPECT_EQ(reportSettings.criteria.peakMinutes, VentilationCriteria{}.peakMinutes);
  exitWith(4, 10);
  EXPECT_EQ(fileBytes(), userReport);

  restart();
  start(userReport);
  // Adds Saturday, which makes the days Mon-Sat. The whole value is written anew, so the user's
  // lower case and remark on that line are gone, while the unchanged hours stay.
  reportSettings.hours.weekday[6] = true;
  reportSettings.criteria.peakMinutes = 30;
  exitWith(4, 10);
  const std::string rewritten = fileBytes();
  EXPECT_NE(rewritten.find("Days = Mon-Sat\r\n"), std::string::npos) << rewritten;
  EXPECT_NE(rewritten.find("Hours = 7:30-15:00\r\n"), std::string::npos) << rewritten;
  EXPECT_NE(rewritten.find("CO2 Peak Minutes = 30\r\n"), std::string::npos) << rewritten;
  // A criterion that is absent from the file and still has its built-in value is not added.
  EXPECT_EQ(rewritten.find("Coverage Percent"), std::string::npos) << rewritten;

  restart();
  start(kComplete);
  exitWith(4, 10);
  EXPECT_EQ(fileBytes(), kComplete);
  restart();
  start(kComplete);
  parseHours("all", reportSettings.hours);
  exitWith(4, 10);
  // Hours follows the section header directly: the days were not changed from the built-in ones,
  // so no Days line is written.
  EXPECT_NE(fileBytes().find("[Report]\r\nHours = all\r\n"), std::string::npos) << fileBytes();
  restart();
  start(fileBytes());
  // 24 * 60: "all" reaches to the end of the day, and is read back in the form in which it was
  // written.
  EXPECT_EQ(reportSettings.hours.toMinute, 1440);
}

// The outdoor level is a setting of its own: read where it can be an outdoor
// air's, kept where not, and written only once it differs.
TEST_F(SettingsFileTest, OutdoorCo2IsReadWhereItCanBeAndWrittenWhenChanged) {
  const struct {
    const char *item;
    int read;
    bool fileKept; // a level out of range is written over at exit, as every criterion's is
  } cases[] = {{"OutdoorCO2 = 450\n", 450, true},
               {"OutdoorCO2 = 0\n", 420, false},
               {"OutdoorCO2 = 5000\n", 420, false},
               {"OutdoorCO2 = lots\n", 420, true},
               {"", 420, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    const std::string text = kComplete + "[Report]\n" + c.item;
    start(text);
    EXPECT_EQ(reportSettings.outdoorCo2, c.read);
    exitWith(4, 10);
    if (c.fileKept) {
      EXPECT_EQ(fileBytes(), text);
    }
    restart();
  }
  start(kComplete);
  reportSettings.outdoorCo2 = 400;
  exitWith(4, 10);
  EXPECT_NE(fileBytes().find("[Report]\r\nOutdoorCO2 = 400\r\n"), std::string::npos) << fileBytes();
  restart();
  start(fileBytes());
  EXPECT_EQ(reportSettings.outdoorCo2, 400);
}

// The profile and its levels: read in any case, a level that cannot be one
// or levels out of order leaving the built-in ones, written back as the user
// wrote them until changed, and a change written in the file's words.
TEST_F(SettingsFileTest, ProfileAndItsLevelsRoundTrip) {
  const std::string userReport = kComplete + "[Report]\nProfile = Categories\n"
                                             "School Mechanical Mean Below = 950\nSchool Natural Peak Minutes = -3\n"
                                             "Category I Above = 900\nCategory Percent = 90\n"
                                             "Guide Low = 800\nTemperature Band = 68-78.8 f\nHumidity Band = 25-55\n";
  start(userReport);
  const ReportSettings &r = reportSettings;
  EXPECT_EQ(r.profile, ReportProfile::Categories);
  EXPECT_EQ(r.schoolMechanical.meanBelow, 950);
  EXPECT_EQ(r.schoolNatural.peakMinutes, 20);
  // 900 above 800 would put category I above II: all three stay.
  EXPECT_EQ(r.categories.above[0], 550);
  EXPECT_EQ(r.categories.above[1], 800);
  EXPECT_EQ(r.categories.percent, 90);
  EXPECT_EQ(r.guide.low, 800);
  EXPECT_EQ(r.comfort.temperatureUnit, 'F');
  EXPECT_DOUBLE_EQ(r.comfort.temperatureHigh, 78.8);
  EXPECT_DOUBLE_EQ(r.comfort.humidityLow, 25);
  exitWith(4, 10);
  const std::string unchanged = fileBytes();
  EXPECT_NE(unchanged.find("Profile = Categories\r\n"), std::string::npos) << unchanged;
  EXPECT_NE(unchanged.find("Temperature Band = 68-78.8 f\r\n"), std::string::npos) << unchanged;

  restart();
  start(kComplete);
  EXPECT_EQ(reportSettings.profile, ReportProfile::Custom);
  reportSettings.profile = ReportProfile::SchoolMechanical;
  reportSettings.schoolMechanical.peakAbove = 1400;
  reportSettings.comfort.temperatureLow = 19.5;
  reportSettings.guide.high = 1800;
  exitWith(4, 10);
  const std::string written = fileBytes();
  for (const char *line : {"Profile = school-mechanical\r\n", "School Mechanical Peak Above = 1400\r\n",
                           "Temperature Band = 19.5-26 C\r\n", "Guide High = 1800\r\n"})
    EXPECT_NE(written.find(line), std::string::npos) << line << written;
  for (const char *untouched : {"Humidity Band", "Category", "School Natural"})
    EXPECT_EQ(written.find(untouched), std::string::npos) << untouched << written;
  restart();
  start(written);
  EXPECT_EQ(reportSettings.profile, ReportProfile::SchoolMechanical);
  EXPECT_EQ(reportSettings.schoolMechanical.peakAbove, 1400);
  EXPECT_DOUBLE_EQ(reportSettings.comfort.temperatureLow, 19.5);
  EXPECT_EQ(reportSettings.guide.high, 1800);
}
