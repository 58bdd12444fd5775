// SPDX-License-Identifier: GPL-3.0-or-later
// The faults the program meets in the field, one row each, through the real
// main window (offscreen). The line faults run the real serial adapter against
// the logger emulator on a pseudo-terminal in real time; the file faults go
// through the File menu and local.ini. Every row states what the user reads,
// what data set 0 keeps, and that the program is still good for the next
// command afterwards.
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/device_clock.h"
#include "core/state.h"
#include "data/data_file.h"
#include "data/record_table.h"
#include "data/state.h"
#include "display/chart_plan.h"
#include "link/state.h"
#include "support/device_time.h"
#include "support/file_size_limit.h"
#include "support/program_fixture.h"

namespace {

constexpr int kBlue = 0x0000FF;
constexpr int kRed = 0xFF0000;

// ---------------------------------------------------------------------------
// The line

struct LineFault {
  const char *name;
  QStringList options;         // the emulator's fault and pace
  const char *status;          // the status line once the download is over
  int kept;                    // records in data set 0 afterwards
  std::vector<int> spots = {}; // records checked besides the first and the last kept
  int dropped = 0;             // the logger's oldest records it no longer holds
};

void PrintTo(const LineFault &f, std::ostream *os) { *os << f.name; }

class LineFaults : public ProgramTest, public ::testing::WithParamInterface<LineFault> {
protected:
  LineFaults() {
    startAutomatically = false;
    useFakePorts = false;
  }

  void TearDown() override {
    stopEmulator();
    ProgramTest::TearDown();
  }

  QString link() const { return programDir.filePath("logger"); }

  void startEmulator(QStringList options) {
    emulator = std::make_unique<QProcess>();
    emulator->setProcessChannelMode(QProcess::MergedChannels);
    options << "--link" << link() << "--data"
            << "ramp"
            << "--start"
            << "2024-03-05 14:30:00"
            << "--rate"
            << "60";
    emulator->start(LOGGER_EMULATOR_PATH, options);
    ASSERT_TRUE(emulator->waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(link()); }, 5000));
  }

  void stopEmulator() {
    if (!emulator)
      return;
    emulator->terminate();
    if (!emulator->waitForFinished(3000))
      emulator->kill();
    emulator.reset();
  }

  // COM3 is the emulator's link and no other port exists, whatever this
  // machine has.
  void startProgramOnEmulator() {
    std::string ini = defaultIni + "[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port)
      ini += "COM" + std::to_string(port) + " = " + (port == 3 ? link() : programDir.filePath("absent")).toStdString() +
             "\r\n";
    writeIni(ini);
    startProgram();
    mainWindow().timer->start();
  }

  void click(const char *name) {
    auto *b = mainWindow().findChild<QPushButton *>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  bool waitIdle(int ms) {
    const bool idle = QTest::qWaitFor([] { return session.wState == SESSION_IDLE; }, ms);
    // The boxes that the last tick raised are shown once it has returned.
    QCoreApplication::processEvents();
    return idle;
  }

  // Record i as the emulator's ramp makes sample n.
  void expectRampRecord(int i, int n) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dataSets.rtcPtr[0][i], deviceTime("2024-03-05", "14:30:00") + 60u * static_cast<uint32_t>(n));
    EXPECT_NEAR(dataSets.vTemPtr[0][i], (200 + n) / 10.0, 1e-3);
    EXPECT_NEAR(dataSets.vTem2Ptr[0][i], 400 + n, 1e-3);
    EXPECT_NEAR(dataSets.vRhPtr[0][i], (400 + n % 100) / 10.0, 1e-3);
  }

  std::unique_ptr<QProcess> emulator;
};

TEST_P(LineFaults, TellsTheUserKeepsWhatCameAndConnectsAgain) {
  const LineFault &f = GetParam();
  const QStringList fast = {"--pace", "fast"};
  ASSERT_NO_FATAL_FAILURE(startEmulator(f.options.contains("--pace") ? f.options : f.options + fast));
  ASSERT_NO_FATAL_FAILURE(startProgramOnEmulator());

  QElapsedTimer wall;
  wall.start();
  const std::clock_t cpuBefore = std::clock();
  ASSERT_NO_FATAL_FAILURE(click("MAIN_DOWNLOAD"));
  ASSERT_TRUE(waitIdle(30000)) << "the session ends by itself";
  const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  const double wallSeconds = wall.nsecsElapsed() / 1e9;

  const bool ok = std::strcmp(f.status, "Download OK!") == 0;
  // A connect that failed goes on to say what to try.
  const bool noConnect = std::strcmp(f.status, "Cannot connect Datalogger!") == 0;
  EXPECT_EQ(message().toStdString(),
            f.status + std::string(noConnect ? "  Check that the logger is on and its cable plugged in, try Port > "
                                               "Auto Connect or another port under Port, and on Linux that your "
                                               "user is in the dialout group."
                                             : ""));
  EXPECT_EQ(messageColour(), ok ? kBlue : kRed);
  if (ok) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, ui::BoxRequest::Message);
    EXPECT_EQ(boxes[0].title.toStdString(), "Warning!");
    EXPECT_EQ(boxes[0].text.toStdString(), f.status);
  }
  EXPECT_TRUE(qtScreen->popups().empty()) << "the status pop-up is gone";

  EXPECT_EQ(dataSets.loggedLength[0], f.kept);
  if (f.kept > 0) {
    EXPECT_EQ(dataFlags.loggerDownloaded, 1) << "what came counts as unsaved";
    std::vector<int> spots = f.spots;
    spots.push_back(0);
    spots.push_back(f.kept - 1);
    for (int i : spots)
      expectRampRecord(i, i + f.dropped);
  }
  // A port that spins (a pty that floods errors, a loop waiting for bytes)
  // burns the whole wall time; waiting on the line costs next to nothing.
  EXPECT_LT(cpuSeconds, 0.5 * wallSeconds) << cpuSeconds << " s of CPU in " << wallSeconds << " s";

  // The logger is back, healthy, on the same path.
  stopEmulator();
  ASSERT_NO_FATAL_FAILURE(startEmulator(QStringList{"--records", "10"} + fast));
  boxes.clear();
  ASSERT_NO_FATAL_FAILURE(click("MAIN_CONNECT"));
  ASSERT_TRUE(waitIdle(10000));
  EXPECT_EQ(message().toStdString(), "Datalogger Connected.");
  EXPECT_EQ(messageColour(), kBlue);
  EXPECT_EQ(dataSets.eLength[0], 30) << "the new logger's values";
  for (const ui::BoxRequest &b : boxes)
    EXPECT_EQ(b.kind, ui::BoxRequest::Confirm) << "only the unsaved-download question: " << b.text.toStdString();
}

// --pace fast unless a row sets the pace; the ramp starts at 2024-03-05 14:30:00, a record a minute.
const LineFault lineFaults[] = {
    {"SilentLogger", {"--fault", "silent"}, "Cannot connect Datalogger!", 0},
    {"IdentityButNoStatus", {"--fault", "no-status"}, "Cannot connect Datalogger!", 0},
    {"PromptInPlaceOfTheStatus", {"--records", "100", "--prompt-for", "M"}, "Cannot connect Datalogger!", 0},
    // A sample taken between "M" and "D": the logger sends one record more
    // than "M" said; a full one drops its oldest for it.
    {"SampleTakenBetweenStatusAndDownload",
     {"--records", "100", "--samples-before-download", "1"},
     "Download OK!",
     101,
     {99}},
    {"FullLoggerDropsItsOldestBeforeTheDownload",
     {"--records", "100", "--samples-before-download", "1", "--full"},
     "Download OK!",
     100,
     {50},
     1},
    {"StopsAfterFortyOfAHundred", {"--records", "100", "--stop-after", "40"}, "Download failed!", 40},
    {"GarbageBeforeEveryAnswer", {"--records", "100", "--garbage"}, "Download OK!", 100, {50}},
    {"LineOf1500CharactersMidDownload",
     {"--records", "60", "--overlong-after", "20"},
     "Download OK!",
     60,
     {19, 20, 21}},
    {"ThreeSecondStall", {"--records", "60", "--pause-after", "30", "--pause", "3"}, "Download OK!", 60, {29, 30}},
    // An adapter that hands over large blocks stalls a line part-way: the
    // record waits for its CR and comes whole.
    {"StallOfASecondAndAHalfInsideARecord",
     {"--records", "60", "--pause-after", "30", "--pause", "1.5", "--pause-inside"},
     "Download OK!",
     60,
     {29, 30, 31}},
    {"DoubledBlankInsideARecord", {"--records", "60", "--double-blank", "30"}, "Download OK!", 60, {29, 30, 31}},
    {"NineSecondStall", {"--records", "60", "--pause-after", "30", "--pause", "9"}, "Download failed!", 30, {29}},
    {"PtyClosedMidDownload", {"--records", "100", "--close-after", "40"}, "Download failed!", 40, {39}},
    // 299 values: the hundredth record is still being written, and is sent.
    {"ValueCountNotAMultipleOfThree", {"--values", "299"}, "Download OK!", 100, {98}},
    // 16200 values announced: the records that fit stay, the rest is dropped.
    {"MoreThanTheDataSetHolds", {"--records", "5400"}, "Download failed!", DATASET_RECORDS, {2666}},
    {"WritesEndingInsideTheNextLine",
     {"--records", "100", "--straddle", "3", "--pace", "baud"},
     "Download OK!",
     100,
     {1, 2, 50, 98}},
};

INSTANTIATE_TEST_SUITE_P(Matrix, LineFaults, ::testing::ValuesIn(lineFaults),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The files

std::string fixture(const char *name) { return std::string(FIXTURES_DIR) + "/" + name; }

std::string fileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A complete local.ini whose first setting is a folder of a megabyte.
std::string megabyteLineIni() {
  return "[General]\r\nFile Save Path = /" + std::string(1 << 20, 'x') +
         "\r\nDate Format = Y-M-D\r\n\r\n[COMPort]\r\nCOMPortNo = 5\r\n\r\n[DataLoggerSET]\r\nSampleRate = 7\r\n\r\n";
}

enum class Step {
  StartUp,                // the fault is in local.ini: starting is the step
  Load,                   // File > Load File... of the fixture
  SaveIntoFullDisk,       // File > Save Downloaded Data... over an old file, the disk full
  SaveIntoReadOnlyFolder, // File > Save Downloaded Data... into a folder the user may not write
};

struct Box {
  const char *title; // "$INI": the path of local.ini; "$FILE": the chosen file's path
  const char *text;  // the same placeholders; the box's text starts with it
};

struct FileFault {
  const char *name;
  Step step;
  const char *file = nullptr;                // Load: the fixture; StartUp: local.ini's fixture
  std::string (*ini)() = nullptr;            // local.ini's text, when no fixture gives it
  int set = 0;                               // Load: the data set loaded, and the one kept counts
  const char *status = nullptr;              // the status line afterwards; nullptr: none is written
  int colour = kRed;                         // of the status line
  std::vector<Box> boxes = {};               // every box the step shows, in order
  int kept = 0;                              // records in the data set afterwards
  std::function<void()> alsoHolds = nullptr; // what else the row shows
};

void PrintTo(const FileFault &f, std::ostream *os) { *os << f.name; }

// What the person saw of one save, sent from the child that made it.
struct Seen {
  QString status;
  int colour = 0;
  std::vector<ui::BoxRequest> boxes;
};

class FileFaults : public ProgramTest, public ::testing::WithParamInterface<FileFault> {
protected:
  FileFaults() { startAutomatically = false; }

  void SetUp() override {
    ProgramTest::SetUp();
    const FileFault &f = GetParam();
    if (f.step == Step::StartUp && f.file)
      writeIni(fileText(fixture(f.file)));
    else if (f.ini)
      writeIni(f.ini());
    else
      writeIni(defaultIni);
    startProgram();
  }

  void trigger(const char *name) {
    auto *action = mainWindow().findChild<QAction *>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }

  // File > Load File... with the person choosing path.
  void loadFirst(const std::string &path) {
    chosenFile = QString::fromStdString(path);
    trigger("MENU_LOAD_FIRST");
  }

  enum class ChildSave { Done, StillRoot, Failed };

  // The save runs in a child that has given up root (root may write
  // anywhere); the child reports what it showed.
  ChildSave saveAsNobody(const std::string &path, Seen &seen) {
    const passwd *nobody = getpwnam("nobody");
    if (geteuid() == 0 && !nobody)
      return ChildSave::StillRoot;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
      return ChildSave::Failed;
    const pid_t child = fork();
    if (child == 0) {
      close(pipeFds[0]);
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
        _exit(3);
      chosenFile = QString::fromStdString(path);
      if (auto *save = mainWindow().findChild<QAction *>("MENU_SAVE"))
        save->trigger();
      QByteArray bytes;
      QDataStream out(&bytes, QIODevice::WriteOnly);
      out << message() << messageColour() << static_cast<int>(boxes.size());
      for (const ui::BoxRequest &b : boxes)
        out << static_cast<int>(b.kind) << b.title << b.text;
      for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = write(pipeFds[1], bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
        if (n <= 0)
          _exit(4);
        at += n;
      }
      _exit(0);
    }
    close(pipeFds[1]);
    if (child < 0) {
      close(pipeFds[0]);
      return ChildSave::Failed;
    }
    QByteArray bytes;
    char chunk[4096];
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
      bytes.append(chunk, n);
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
      return ChildSave::Failed;
    if (WEXITSTATUS(status) != 0)
      return WEXITSTATUS(status) == 3 ? ChildSave::StillRoot : ChildSave::Failed;
    QDataStream in(bytes);
    int count = 0;
    in >> seen.status >> seen.colour >> count;
    for (int i = 0; i < count; ++i) {
      int kind = 0;
      ui::BoxRequest b{ui::BoxRequest::Message, {}, {}};
      in >> kind >> b.title >> b.text;
      b.kind = static_cast<ui::BoxRequest::Kind>(kind);
      seen.boxes.push_back(b);
    }
    return in.status() == QDataStream::Ok ? ChildSave::Done : ChildSave::Failed;
  }

  QString placeholders(const char *text, const std::string &file) const {
    QString s = QString::fromUtf8(text);
    s.replace("$INI", programDir.filePath("local.ini"));
    s.replace("$FILE", QString::fromStdString(file));
    return s;
  }
};

TEST_P(FileFaults, TellsTheUserAndStaysUsable) {
  const FileFault &f = GetParam();
  std::string chosen;
  Seen seen;
  switch (f.step) {
  case Step::StartUp:
    break;
  case Step::Load:
    chosen = fixture(f.file);
    chosenFile = QString::fromStdString(chosen);
    trigger(f.set == 0 ? "MENU_LOAD_FIRST" : "MENU_LOAD_SECOND");
    break;
  case Step::SaveIntoFullDisk: {
    loadFirst(fixture("matrix_good.txt"));
    ASSERT_EQ(message().toStdString(), "File Open OK.");
    boxes.clear();
    chosen = programDir.filePath("old.txt").toStdString();
    std::ofstream(chosen, std::ios::binary) << "keep me";
    chosenFile = QString::fromStdString(chosen);
    {
      const FileSizeLimit full(64);
      trigger("MENU_SAVE");
    }
    EXPECT_EQ(fileText(chosen), "keep me") << "the old file stays whole";
    EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left behind";
    break;
  }
  case Step::SaveIntoReadOnlyFolder: {
    loadFirst(fixture("matrix_good.txt"));
    ASSERT_EQ(message().toStdString(), "File Open OK.");
    boxes.clear();
    // Outside the program's folder, which only its owner may enter.
    QTemporaryDir folder(QDir::tempPath() + "/matrix-read-only-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::ExeOther);
    chosen = folder.filePath("office.txt").toStdString();
    const ChildSave saved = saveAsNobody(chosen, seen);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved == ChildSave::StillRoot)
      GTEST_SKIP() << "cannot give up root, and root writes into a read-only folder";
    ASSERT_EQ(saved, ChildSave::Done) << "the child that saved did not report";
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "nothing is left in the folder";
    break;
  }
  }
  if (f.step != Step::SaveIntoReadOnlyFolder)
    seen = {message(), messageColour(), boxes};

  if (f.status) {
    EXPECT_EQ(seen.status.toStdString(), f.status);
    EXPECT_EQ(seen.colour, f.colour);
  } else {
    EXPECT_EQ(seen.status.toStdString(), "") << "nothing on the status line";
  }
  ASSERT_EQ(seen.boxes.size(), f.boxes.size());
  for (std::size_t i = 0; i < f.boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen.boxes[i].title.toStdString(), placeholders(f.boxes[i].title, chosen).toStdString());
    EXPECT_TRUE(seen.boxes[i].text.startsWith(placeholders(f.boxes[i].text, chosen)))
        << seen.boxes[i].text.toStdString();
  }
  EXPECT_EQ(dataSets.loggedLength[f.set], f.kept);
  if (f.alsoHolds)
    f.alsoHolds();

  // Still usable: a good file loads, is drawn to its own ranges, and saves.
  boxes.clear();
  loadFirst(fixture("matrix_good.txt"));
  EXPECT_EQ(message().toStdString(), "File Open OK.");
  // The file's dates are year-month-day; with the built-in month-day-year
  // order the user is told which order they were read in.
  if (sLocal.dateFormat == DATE_FORMAT_YMD) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("Its dates are in Y-M-D order")) << boxes[0].text.toStdString();
  }
  ASSERT_EQ(dataSets.loggedLength[0], 5);
  EXPECT_EQ(dataSets.rtcPtr[0][0], 762964200u) << "2024-03-05 14:30:00, read in the order that fits";
  EXPECT_NEAR(dataSets.vTem2Ptr[0][4], 504, 1e-9);
  const AxisRange temperature = qtScreen->chartRange(ChartAxis::Temperature);
  EXPECT_TRUE(std::isfinite(temperature.min) && std::isfinite(temperature.max));
  EXPECT_LE(temperature.min, 20.0);
  EXPECT_GE(temperature.max, 20.4);
  EXPECT_LT(temperature.max - temperature.min, 100.0) << "the axis fits the new data";
  chosenFile = programDir.filePath("after.txt");
  trigger("MENU_SAVE");
  EXPECT_EQ(message(), "Save file completed. Saved as after.txt in " + programDir.path() + ".");
  EXPECT_EQ(fileText(chosenFile.toStdString()).substr(0, 6), "   #23");
}

void holdsTheHugeValues() {
  const DataSetState &d = dataSets;
  // No reading the logger sends: each is an error of the largest code, drawn
  // and listed as one, and saved as one.
  const double unreadable = VALUE_ERROR_BASE + LARGEST_ERROR_CODE;
  EXPECT_EQ(d.vTemPtr[0][0], unreadable);
  EXPECT_EQ(d.vTem2Ptr[0][1], unreadable);
  EXPECT_EQ(d.vRhPtr[0][2], unreadable);
  char text[24];
  recordCellText(0, 0, 3, text, sizeof text);
  EXPECT_TRUE(recordCellIsError(0, 0, 3));
  EXPECT_STREQ(text, "E999999999  ");
  recordCellText(0, 1, 5, text, sizeof text);
  EXPECT_TRUE(recordCellIsError(0, 1, 5));
  recordCellText(0, 2, 3, text, sizeof text);
  EXPECT_EQ(std::string(text), "21.6  ");
}

// Read month first, as Date Format says and the file was saved: March 2
// and May 3, one record's interval missing between them.
void keepsTheMonthFirstTimes() {
  EXPECT_EQ(dataSets.rtcPtr[0][0], deviceTime("2024-03-02", "08:00:00"));
  EXPECT_EQ(dataSets.rtcPtr[0][1], deviceTime("2024-05-03", "08:00:00"));
}

// Read in M-D-Y, the order the person chose (the first the box offers).
void readsInTheOrderChosen() {
  EXPECT_EQ(dataSets.rtcPtr[0][0], deviceTime("2024-03-05", "14:30:00"));
  EXPECT_EQ(dataSets.rtcPtr[0][2], deviceTime("2024-03-05", "14:32:00"));
}

std::string monthFirstIni() {
  return "[General]\r\nDate Format = M-D-Y\r\n\r\n[COMPort]\r\nCOMPortNo = 3\r\n\r\n[DataLoggerSET]\r\n"
         "SampleRate = 2\r\n\r\n[Archive]\r\nDatabase = off\r\n\r\n";
}

void keepsTheBuiltInSettings() {
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_MDY);
  EXPECT_STREQ(sLocal.savePath, "");
}

void readsPastTheMegabyteLine() {
  EXPECT_LT(std::strlen(sLocal.savePath), sizeof sLocal.savePath);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_YMD);
  EXPECT_EQ(ports.portNo, 5);
  EXPECT_EQ(loggerSetup.lpSampleRate, 7);
}

const FileFault fileFaults[] = {
    {.name = "SaveIntoAFullDisk",
     .step = Step::SaveIntoFullDisk,
     .status = "Save file failed!",
     .boxes = {{"Warning!", "File  $FILE  existed. Replace it?"},
               {"File Open Error! ", "$FILE\n\nThe file could not be written: "}},
     .kept = 5},
    {.name = "SaveIntoAReadOnlyFolder",
     .step = Step::SaveIntoReadOnlyFolder,
     .status = "Save file failed!",
     .boxes = {{"File Open Error! ", "$FILE\n\nThe file could not be written: "}},
     .kept = 5},
    // No data file: refused with the reason, nothing loaded.
    {.name = "LoadBinaryGarbageAsSecondFile",
     .step = Step::Load,
     .file = "matrix_binary_garbage.txt",
     .set = 1,
     .status = "File Open Error! ",
     .boxes = {{"File Open Error! ", "$FILE\n\nThis is not a data file: line 1 does not start with \"#\""}}},
    {.name = "LoadTruncatedFile",
     .step = Step::Load,
     .file = "matrix_truncated.txt",
     .status = "File Open Error! ",
     .boxes = {{"Incomplete File Loaded", "$FILE\n\n4 of the 10 records its header declares are missing"}},
     .kept = 6},
    // A line written over with a NUL byte is left out, and the records after it are read.
    {.name = "LoadALineWithANulByte",
     .step = Step::Load,
     .file = "matrix_nul_line.txt",
     .status = "File Open Error! ",
     .boxes = {{"Incomplete File Loaded",
                "$FILE\n\nLine 9 is left out: it holds a NUL byte, which no data file holds; 1 of "
                "the 5 records its header declares are missing."}},
     .kept = 4},
    // Dates that read in M-D-Y and in D-M-Y alike, under Y-M-D: the person is
    // asked, and the file loads in the order chosen.
    {.name = "LoadDatesThatReadInTwoOrdersAlike",
     .step = Step::Load,
     .file = "matrix_dates_alike.txt",
     .status = "File Open OK.",
     .colour = kBlue,
     .boxes = {{"Date order", "$FILE\n\nIts dates read in M-D-Y and in D-M-Y order alike, not in the Y-M-D order of "
                              "Date Format. Which order was the file saved in?"}},
     .kept = 3,
     .alsoHolds = readsInTheOrderChosen},
    // Saved month first with a gap, its dates read day first happen to
    // advance by its sample rate: read month first all the same.
    {.name = "LoadMonthFirstWithAGapThatDayFirstWouldClose",
     .step = Step::Load,
     .file = "matrix_month_first_with_a_gap.txt",
     .ini = monthFirstIni,
     .status = "File Open Error! ",
     .boxes = {{"Incomplete File Loaded", "$FILE\n\n1 of the 3 records its header declares are missing."}},
     .kept = 2,
     .alsoHolds = keepsTheMonthFirstTimes},
    {.name = "LoadValuesOf1e300",
     .step = Step::Load,
     .file = "matrix_huge_values.txt",
     .status = "File Open OK.",
     .colour = kBlue,
     .kept = 3,
     .alsoHolds = holdsTheHugeValues},
    {.name = "IniOfBinaryGarbage",
     .step = Step::StartUp,
     .file = "matrix_binary_garbage.ini",
     .boxes = {{"$INI", "ERROR 603: Error reading ini sections !"}},
     .alsoHolds = keepsTheBuiltInSettings},
    {.name = "IniWithAMegabyteLine",
     .step = Step::StartUp,
     .ini = megabyteLineIni,
     .alsoHolds = readsPastTheMegabyteLine},
    {.name = "IniMissingEverySection",
     .step = Step::StartUp,
     .file = "matrix_sections_missing.ini",
     .boxes = {{"$INI", "ERROR 602: Error reading [General] items !"},
               {"$INI", "ERROR 602: Error reading [COMPort] items !"},
               {"$INI", "ERROR 602: Error reading [DataLoggerSET] items !"}},
     .alsoHolds = keepsTheBuiltInSettings},
};

INSTANTIATE_TEST_SUITE_P(Matrix, FileFaults, ::testing::ValuesIn(fileFaults),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
