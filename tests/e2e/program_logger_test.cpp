// SPDX-License-Identifier: GPL-3.0-or-later
// The program window (offscreen) with the real serial port layer, talking to
// the logger emulator on a pseudo-terminal in real time.
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "archive/archive.h"
#include "base/device_clock.h"
#include "core/archive_place.h"
#include "core/session.h"
#include "core/state.h"
#include "data/datasets.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/serial_io.h"
#include "support/device_time.h"
#include "support/emulator_fixture.h"
#include "ui/program.h"

namespace {

class ProgramWithLogger : public EmulatorProgramTest {
protected:
  void startEmulator(QStringList options) {
    options << "--pace"
            << "fast"
            << "--data"
            << "ramp"
            << "--start"
            << "2024-03-05 14:30:00"
            << "--rate"
            << "60";
    EmulatorProgramTest::startEmulator(options);
  }

  // A button of the main window, found by its name as the user finds it by its place.
  QPushButton *button(const char *name) {
    auto *b = mainWindow().findChild<QPushButton *>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }

  void autoConnect() {
    AutoConnectCallBack();
    ASSERT_TRUE(waitIdle(15000));
  }

  void download(int ms = 20000) {
    QPushButton *downloadButton = button("MAIN_DOWNLOAD");
    ASSERT_NE(downloadButton, nullptr);
    QTest::mouseClick(downloadButton, Qt::LeftButton);
    ASSERT_EQ(sessionKind(session.wState), SessionKind::Connect) << "the Download button starts a session";
    ASSERT_TRUE(waitIdle(ms));
  }

  void connect() {
    QPushButton *connectButton = button("MAIN_CONNECT");
    ASSERT_NE(connectButton, nullptr);
    QTest::mouseClick(connectButton, Qt::LeftButton);
    ASSERT_TRUE(waitIdle(10000));
  }
};

TEST_F(ProgramWithLogger, StartUpSearchConnectsAndDownloadDeliversEveryRecord) {
  startEmulator({"--records", "100"});
  startProgramOnEmulator();
  autoConnect();
  EXPECT_EQ(message(), "Datalogger Connected.");
  EXPECT_EQ(messageColour(), 0x0000FF);
  EXPECT_EQ(ports.portNo, 3);

  download();
  EXPECT_EQ(message(), "Download OK!");
  ASSERT_EQ(dataSets.loggedLength[0], 100);
  const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
  for (int i : {0, 1, 57, 99}) {
    EXPECT_EQ(dataSets.rtcPtr[0][i], t0 + 60u * i) << i;
    EXPECT_NEAR(dataSets.vTemPtr[0][i], (200 + i) / 10.0, 1e-3) << i;
    EXPECT_NEAR(dataSets.vTem2Ptr[0][i], 400 + i, 1e-3) << i;
    EXPECT_NEAR(dataSets.vRhPtr[0][i], (400 + i % 100) / 10.0, 1e-3) << i;
  }
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
  EXPECT_TRUE(boxes.empty());
}

// What the program downloads is in the archive when the download ends: the
// records, and where and how they came.
TEST_F(ProgramWithLogger, ADownloadIsInTheArchiveWhenItEnds) {
  startEmulator({"--records", "100"});
  startProgramOnEmulator();
  // In place of the fixture's "off": an archive in the test's own folder,
  // in a folder that does not exist yet.
  const std::string location = programDir.filePath("site/archive.sqlite").toStdString();
  archiveSettings.database = location;
  autoConnect();
  const int64_t before = QDateTime::currentSecsSinceEpoch();
  download();
  const int64_t after = QDateTime::currentSecsSinceEpoch();
  EXPECT_EQ(message(), "Download OK!  Archived: 100 new, 0 already kept.");
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(session.outcome.archive.end, ArchiveEnd::Stored);
  closeRunArchive();

  ArchiveResult opened = openArchive(location);
  ASSERT_TRUE(opened.ok()) << opened.reason;
  const RangeResult kept = records(*opened.archive, "QX-314", 0, UINT32_MAX);
  ASSERT_TRUE(kept.ok()) << kept.reason;
  ASSERT_EQ(kept.records.size(), 100u);
  // As the emulator's ramp sent them, without the offset a data set adds.
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(kept.records[static_cast<size_t>(i)],
              (DataRecord{dataSets.rtcPtr[0][i], (200 + i) / 10.0, 400.0 + i, (400 + i % 100) / 10.0, 'C'}))
        << i;
  QSqlQuery q(QSqlDatabase::database(QString::fromStdString(opened.archive->connection())));
  ASSERT_TRUE(q.exec("SELECT port, outcome, announced, received, status_at_utc, logger_clock FROM downloads"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), link());
  EXPECT_EQ(q.value(1).toString(), "complete");
  EXPECT_EQ(q.value(2).toInt(), 100);
  EXPECT_EQ(q.value(3).toInt(), 100);
  // The download's status came while it ran, and the logger's clock had
  // reached its newest record.
  EXPECT_GE(q.value(4).toLongLong(), before);
  EXPECT_LE(q.value(4).toLongLong(), after);
  EXPECT_EQ(q.value(5).toLongLong(), qlonglong(dataSets.rtcPtr[0][99]));
  EXPECT_FALSE(q.next());
}

TEST_F(ProgramWithLogger, LoggerThatStopsShortFailsAndKeepsWhatArrived) {
  startEmulator({"--records", "100", "--stop-after", "99"});
  startProgramOnEmulator();
  autoConnect();
  download(15000);
  EXPECT_EQ(message(), "Download failed!");
  EXPECT_EQ(dataSets.loggedLength[0], 99);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
}

TEST_F(ProgramWithLogger, PtyClosedMidDownloadFailsAndTheProgramRecovers) {
  startEmulator({"--records", "100", "--close-after", "40", "--pace", "baud"});
  startProgramOnEmulator();
  autoConnect();
  // The lost port must not spin: most of the 8 s of silence is idle time.
  const std::clock_t cpuBefore = std::clock();
  download(15000);
  const double cpuSeconds = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuSeconds, 3.0);
  EXPECT_EQ(message(), "Download failed!");
  EXPECT_GE(dataSets.loggedLength[0], 1);
  EXPECT_LE(dataSets.loggedLength[0], 40);

  // The logger comes back on the same path: the next session re-opens the port.
  dataFlags.loggerDownloaded = 0;
  startEmulator({"--records", "10"});
  ASSERT_NO_FATAL_FAILURE(connect());
  EXPECT_EQ(message(), "Datalogger Connected.");
}

TEST_F(ProgramWithLogger, HealthCheckNoticesALoggerThatWentAway) {
  startEmulator({"--records", "10"});
  startProgramOnEmulator();
  autoConnect();
  ASSERT_EQ(message(), "Datalogger Connected.");
  EXPECT_TRUE(serialIo().healthy(3));
  stopEmulator();
  EXPECT_TRUE(QTest::qWaitFor([] { return !serialIo().healthy(3); }, 3000));
  // Back again, the next command re-opens the port and gets through.
  startEmulator({"--records", "10"});
  ASSERT_NO_FATAL_FAILURE(connect());
  EXPECT_EQ(message(), "Datalogger Connected.");
  EXPECT_TRUE(boxes.empty()) << "connected at the first attempt";
}

TEST_F(ProgramWithLogger, LoggerHoldingMoreThanTheDataSetKeepsWhatFitsAndFails) {
  startEmulator({"--records", "5340"});
  startProgramOnEmulator();
  autoConnect();
  download(30000);
  EXPECT_EQ(message(), "Download failed!");
  EXPECT_EQ(dataSets.loggedLength[0], DATASET_RECORDS);
  EXPECT_NEAR(dataSets.vTem2Ptr[0][DATASET_RECORDS - 1], 400 + DATASET_RECORDS - 1, 1e-3);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
}

TEST_F(ProgramWithLogger, GarbageAndOverlongLinesAreIgnored) {
  startEmulator({"--records", "100", "--garbage"});
  startProgramOnEmulator();
  autoConnect();
  EXPECT_EQ(message(), "Datalogger Connected.");
  download();
  EXPECT_EQ(message(), "Download OK!");
  EXPECT_EQ(dataSets.loggedLength[0], 100);
}

TEST_F(ProgramWithLogger, NoLoggerAtAll) {
  startProgramOnEmulator(); // nothing behind COM3
  autoConnect();
  EXPECT_EQ(message(), "Cannot connect Datalogger!  Check that the logger is on and its cable plugged in, choose its "
                       "port under Port and connect, and on Linux that your user is in the dialout group.");
  EXPECT_EQ(messageColour(), 0xFF0000);
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes.front().text, "Invalid port number!");
  EXPECT_EQ(boxes.back().text, "Cannot connect Datalogger!");
}

// The whole program as main() runs it: start-up, the automatic search, the
// event loop, and the close box with nothing downloaded. The program gets a
// screen of its own, wired by runVentarium alone: the fixture's screen is
// already wired, and wiring it again would run every callback twice.
class WholeProgram : public ProgramTest {
protected:
  WholeProgram() { startAutomatically = false; }

  void SetUp() override {
    ProgramTest::SetUp();
    programScreen.setResponder([this](const ui::BoxRequest &r) {
      boxes.push_back(r);
      return r.kind == ui::BoxRequest::Confirm ? confirmAnswer : true;
    });
  }

  ui::QtScreen programScreen;
};

TEST_F(WholeProgram, CloseBoxWithNothingDownloadedEndsWithStatusZero) {
  writeIni(defaultIni);
  bool closed = false;
  // Tied to the window, so a run that ends early leaves no close behind for a later test.
  QTimer::singleShot(1500, &programScreen.mainWindow(), [&] {
    // Closed in any case: with nothing downloaded that ends the run, so a
    // search still going fails the test instead of hanging it.
    EXPECT_EQ(session.wState, SESSION_IDLE) << "the automatic search is over";
    programScreen.mainWindow().close();
    closed = true;
  });
  EXPECT_EQ(ui::runVentarium(programScreen, fakePorts), 0); // no port is present
  EXPECT_TRUE(closed);
  EXPECT_TRUE(programScreen.endRequested());
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes.front().text, "Invalid port number!");
  EXPECT_EQ(boxes.back().text, "Cannot connect Datalogger!");
}

// The window is painted before the search opens a single port: probing the
// ports (and reading their descriptions) is not part of the wait for it.
TEST_F(WholeProgram, TheSearchOpensNoPortBeforeTheFirstPaint) {
  writeIni(defaultIni);
  int opensAtFirstPaint = -1;
  struct FirstPaint : QObject {
    std::function<void()> seen;
    bool eventFilter(QObject *, QEvent *event) override {
      if (event->type() == QEvent::Paint && seen) {
        seen();
        seen = nullptr;
      }
      return false;
    }
  } firstPaint;
  firstPaint.seen = [&] { opensAtFirstPaint = fakePorts.opens; };
  programScreen.mainWindow().installEventFilter(&firstPaint);
  QTimer::singleShot(1500, &programScreen.mainWindow(), [&] { programScreen.mainWindow().close(); });
  EXPECT_EQ(ui::runVentarium(programScreen, fakePorts), 0);
  programScreen.mainWindow().removeEventFilter(&firstPaint);
  EXPECT_EQ(opensAtFirstPaint, 0) << "painted at all, and before any port was opened";
  EXPECT_GE(fakePorts.opens, 16) << "the search tried every port after the paint";
}

// [COMPort] Search At Start: without it, or at 1, the start-up search runs
// and, finding no logger, ends with its box and then what to try in the
// status line; at 0 the program starts without a search and without its box.
struct SearchAtStartCase {
  const char *name;
  const char *item; // the line put into [COMPort], or none
  bool searches;
};

void PrintTo(const SearchAtStartCase &c, std::ostream *os) { *os << c.name; }

class SearchAtStart : public WholeProgram, public ::testing::WithParamInterface<SearchAtStartCase> {};

TEST_P(SearchAtStart, DecidesWhetherTheProgramLooksForTheLogger) {
  const SearchAtStartCase &c = GetParam();
  std::string ini = defaultIni;
  const std::string port = "COMPortNo = 3\r\n";
  ini.replace(ini.find(port), port.size(), port + c.item);
  writeIni(ini);
  QString line;
  QTimer::singleShot(1500, &programScreen.mainWindow(), [&] {
    line = programScreen.mainWindow().message->text();
    programScreen.mainWindow().close();
  });
  EXPECT_EQ(ui::runVentarium(programScreen, fakePorts), 0);
  bool searchBox = false;
  for (const ui::BoxRequest &box : boxes)
    searchBox = searchBox || box.text == "Cannot connect Datalogger!";
  EXPECT_EQ(searchBox, c.searches);
  EXPECT_EQ(fakePorts.opens >= 16, c.searches) << fakePorts.opens << " ports opened";
  EXPECT_EQ(line.startsWith("Cannot connect Datalogger!  Check that the logger is on"), c.searches)
      << line.toStdString();
  if (c.searches)
    EXPECT_TRUE(line.contains("dialout group")) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Items, SearchAtStart,
                         ::testing::Values(SearchAtStartCase{"None", "", true},
                                           SearchAtStartCase{"One", "Search At Start = 1\r\n", true},
                                           SearchAtStartCase{"Zero", "Search At Start = 0\r\n", false}),
                         [](const ::testing::TestParamInfo<SearchAtStartCase> &info) { return info.param.name; });

} // namespace
