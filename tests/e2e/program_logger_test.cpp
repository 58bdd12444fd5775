// The program window (offscreen) with the real serial port layer, talking to
// the logger emulator on a pseudo-terminal in real time.
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <ctime>
#include <fstream>

#include "core/session.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "link/device_clock.h"
#include "link/serial_ports.h"
#include "support/program_fixture.h"
#include "ui/serial_port.h"
#include "ui/control_ids.h"

namespace {

uint32_t deviceTime(const char *date, const char *time) {
  char d[16], t[16];
  std::strncpy(d, date, sizeof d);
  std::strncpy(t, time, sizeof t);
  const unsigned char saved = sLocal.dateFormat;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  uint32_t rtc = 0;
  EXPECT_EQ(rtc2CRtc(d, t, &rtc), 0);
  sLocal.dateFormat = saved;
  return rtc;
}

class ProgramWithLogger : public ProgramTest {
protected:
  ProgramWithLogger() {
    startAutomatically = false;
    useFakePorts = false;
  }

  void TearDown() override {
    stopEmulator();
    ProgramTest::TearDown();
  }

  QString link() const { return programDir.filePath("logger"); }

  void startEmulator(QStringList options) {
    stopEmulator();
    emulator = std::make_unique<QProcess>();
    emulator->setProcessChannelMode(QProcess::MergedChannels);
    options << "--link" << link() << "--log" << programDir.filePath("commands.log") << "--pace" << "fast"
            << "--data" << "ramp" << "--start" << "2024-03-05 14:30:00" << "--rate" << "60";
    emulator->start(LOGGER_EMULATOR_PATH, options);
    ASSERT_TRUE(emulator->waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator->canReadLine() || QFile::exists(link()); }, 5000));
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

  // local.ini maps COM3 to the emulator and every other port to nothing, so
  // the probe finds exactly one port whatever this machine has.
  void startProgramOnEmulator() {
    std::string ini = defaultIni + "[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port)
      ini += "COM" + std::to_string(port) + " = " +
             (port == 3 ? link().toStdString() : programDir.filePath("absent").toStdString()) + "\r\n";
    writeIni(ini);
    startProgram();
    ui::controlAs<QTimer>(mainPanel, MAIN_TIMER)->start();
  }

  bool waitIdle(int ms) {
    return QTest::qWaitFor([] { return wState == SESSION_IDLE; }, ms);
  }

  void autoConnect() {
    AutoConnectCallBack(MAIN_MENU_BAR, MENU_AUTO_CONNECT, nullptr, mainPanel);
    ASSERT_TRUE(waitIdle(15000));
  }

  void download(int ms = 20000) {
    QTest::mouseClick(ui::controlAs<QWidget>(mainPanel, MAIN_DOWNLOAD), Qt::LeftButton);
    ASSERT_EQ(wState & 0xF00, 0x200) << "the Download button starts a session";
    ASSERT_TRUE(waitIdle(ms));
  }

  std::unique_ptr<QProcess> emulator;
};

TEST_F(ProgramWithLogger, StartUpSearchConnectsAndDownloadDeliversEveryRecord) {
  startEmulator({"--records", "100"});
  startProgramOnEmulator();
  autoConnect();
  EXPECT_EQ(message(), "Datalogger Connected.");
  EXPECT_EQ(messageColour(), 0x0000FF);
  EXPECT_EQ(portNo, 3);

  download();
  EXPECT_EQ(message(), "Download OK!");
  ASSERT_EQ(loggedLength[0], 100);
  const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
  for (int i : {0, 1, 57, 99}) {
    EXPECT_EQ(rtcPtr[0][i], t0 + 60u * i) << i;
    EXPECT_NEAR(vTemPtr[0][i], (200 + i) / 10.0, 1e-3) << i;
    EXPECT_NEAR(vTem2Ptr[0][i], 400 + i, 1e-3) << i;
    EXPECT_NEAR(vRhPtr[0][i], (400 + i % 100) / 10.0, 1e-3) << i;
  }
  EXPECT_EQ(loggerDownloaded, 1);
  EXPECT_TRUE(popups.empty());
}

TEST_F(ProgramWithLogger, LoggerThatStopsShortFailsAndKeepsWhatArrived) {
  startEmulator({"--records", "100", "--stop-after", "99"});
  startProgramOnEmulator();
  autoConnect();
  download(15000);
  EXPECT_EQ(message(), "Download failed!");
  EXPECT_EQ(loggedLength[0], 99);
  EXPECT_EQ(loggerDownloaded, 1);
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
  EXPECT_GE(loggedLength[0], 1);
  EXPECT_LE(loggedLength[0], 40);

  // The logger comes back on the same path: the next session re-opens the port.
  loggerDownloaded = 0;
  startEmulator({"--records", "10"});
  QTest::mouseClick(ui::controlAs<QWidget>(mainPanel, MAIN_CONNECT), Qt::LeftButton);
  ASSERT_TRUE(waitIdle(10000));
  EXPECT_EQ(message(), "Datalogger Connected.");
}

TEST_F(ProgramWithLogger, HealthCheckNoticesALoggerThatWentAway) {
  startEmulator({"--records", "10"});
  startProgramOnEmulator();
  autoConnect();
  ASSERT_EQ(message(), "Datalogger Connected.");
  EXPECT_TRUE(ui::serialPorts().healthy(3));
  stopEmulator();
  EXPECT_TRUE(QTest::qWaitFor([] { return !ui::serialPorts().healthy(3); }, 3000));
  // Back again, the next command re-opens the port and gets through.
  startEmulator({"--records", "10"});
  QTest::mouseClick(ui::controlAs<QWidget>(mainPanel, MAIN_CONNECT), Qt::LeftButton);
  ASSERT_TRUE(waitIdle(10000));
  EXPECT_EQ(message(), "Datalogger Connected.");
  EXPECT_TRUE(popups.empty()) << "connected at the first attempt";
}

TEST_F(ProgramWithLogger, LoggerHoldingMoreThanTheDataSetKeepsWhatFitsAndFails) {
  startEmulator({"--records", "5340"});
  startProgramOnEmulator();
  autoConnect();
  download(30000);
  EXPECT_EQ(message(), "Download failed!");
  EXPECT_EQ(loggedLength[0], DATASET_RECORDS);
  EXPECT_NEAR(vTem2Ptr[0][DATASET_RECORDS - 1], 400 + DATASET_RECORDS - 1, 1e-3);
  EXPECT_EQ(loggerDownloaded, 1);
}

TEST_F(ProgramWithLogger, GarbageAndOverlongLinesAreIgnored) {
  startEmulator({"--records", "100", "--garbage"});
  startProgramOnEmulator();
  autoConnect();
  EXPECT_EQ(message(), "Datalogger Connected.");
  download();
  EXPECT_EQ(message(), "Download OK!");
  EXPECT_EQ(loggedLength[0], 100);
}

TEST_F(ProgramWithLogger, NoLoggerAtAll) {
  startProgramOnEmulator(); // nothing behind COM3
  autoConnect();
  EXPECT_EQ(message(), "Cannot connect Datalogger!");
  EXPECT_EQ(messageColour(), 0xFF0000);
  ASSERT_GE(popups.size(), 2u);
  EXPECT_EQ(popups.front().text, "Invalid port number!");
  EXPECT_EQ(popups.back().text, "Cannot connect Datalogger!");
}

// The whole program as main() runs it: start-up, the automatic search, the
// event loop, and the close box with nothing downloaded.
class WholeProgram : public ProgramTest {
protected:
  WholeProgram() { startAutomatically = false; }
};

TEST_F(WholeProgram, CloseBoxWithNothingDownloadedEndsWithStatusZero) {
  writeIni(defaultIni);
  bool closed = false;
  QTimer::singleShot(1500, [&] {
    ASSERT_EQ(wState, SESSION_IDLE) << "the automatic search is over";
    ui::panelWidget(mainPanel)->close();
    closed = true;
  });
  char name[] = "ventarium";
  char *argv[] = {name, nullptr};
  EXPECT_EQ(runVentarium(1, argv), 0);
  EXPECT_TRUE(closed);
  ASSERT_GE(popups.size(), 2u);
  EXPECT_EQ(popups.front().text, "Invalid port number!");
  EXPECT_EQ(popups.back().text, "Cannot connect Datalogger!");
}

} // namespace
