// The session controller driven tick by tick against the real parser, with a
// fake port that records what was written and on which tick.
#include <QCoreApplication>
#include <string>

#include "core/session.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "link/serial_ports.h"
#include "support/program_fixture.h"
#include "ui/control_ids.h"

namespace {

std::vector<unsigned> ticksOf(const FakeSerialPorts &ports, const std::string &command, int port = 0) {
  std::vector<unsigned> ticks;
  for (const Write &w : ports.writes)
    if (w.bytes == command && (port == 0 || w.port == port))
      ticks.push_back(w.tick);
  return ticks;
}

std::string records(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i)
    text += "d " + std::to_string(200 + i) + " " + std::to_string(400 + i) + " " + std::to_string(450 + i) + "\r";
  return text;
}

const std::string identity = "i QX-314 CO2LOG\r";
// 300 values (100 records) every 60 s from 2010-05-20 14:30:00.
const std::string status100 = "m 300 60 C 1388 03E8\r";

class SessionTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    selectFakePort(3);
  }

  void press(int control) {
    if (control == MAIN_CONNECT)
      dataloggerInfoCallBack(mainPanel, control, EVENT_COMMIT);
    else if (control == MAIN_DOWNLOAD)
      cDownloadCallBack(mainPanel, control, EVENT_COMMIT);
    else
      QuitDownloadCallBack(statusPanel, STATUS_QUIT, EVENT_COMMIT);
  }

  // Ticks until the controller writes the command; fails the test after limit.
  void tickUntilSent(const std::string &command, int limit = 30) {
    const std::size_t before = ticksOf(*ports, command).size();
    for (int i = 0; i < limit; ++i) {
      tick();
      if (ticksOf(*ports, command).size() > before)
        return;
    }
    FAIL() << "no " << command << " within " << limit << " ticks";
  }

  // Connects with the button and answers "I" and "M" at once.
  void connectAndDownload(const std::string &status = status100) {
    press(MAIN_DOWNLOAD);
    tickUntilSent("I\r");
    ports->receive(3, identity);
    tickUntilSent("M\r");
    ports->receive(3, status);
    tickUntilSent("D\r");
    ASSERT_EQ(wState, SESSION_DOWNLOAD);
  }

  bool popupShown(const QString &text) const {
    for (const Popup &p : popups)
      if (p.text == text && p.title == "Warning!")
        return true;
    return false;
  }
};

TEST_F(SessionTest, ConnectWithoutLoggerSendsIFourTimesAndFailsOnTick20) {
  press(MAIN_CONNECT);
  EXPECT_EQ(ui::topPopup(), statusPanel);
  EXPECT_EQ(ui::ctrlText(statusPanel, STATUS_TEXT), "Connecting ....");
  tick(19);
  EXPECT_EQ(wState, SESSION_IDENTIFY);
  tick();
  EXPECT_EQ(ticksOf(*ports, "I\r"), (std::vector<unsigned>{1, 6, 11, 16}));
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Cannot connect Datalogger!");
  EXPECT_EQ(messageColour(), 0xFF0000);
  EXPECT_TRUE(popupShown("Cannot connect Datalogger!"));
  EXPECT_EQ(ui::topPopup(), 0);
  tick(5);
  EXPECT_EQ(ports->writes.size(), 4u) << "nothing is sent once the session is over";
}

TEST_F(SessionTest, StatusTextCyclesEveryFourTicks) {
  press(MAIN_CONNECT);
  std::vector<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    tick();
    seen.push_back(ui::ctrlText(statusPanel, STATUS_TEXT).toStdString());
  }
  // genTimer starts at 80: ticks 4, 8 and 12 reach 84, 88 and 92, and the
  // text follows (genTimer / 4) mod 4.
  EXPECT_EQ(seen[0], "Connecting ....");
  EXPECT_EQ(seen[3], "Connecting ..");
  EXPECT_EQ(seen[7], "Connecting ...");
  EXPECT_EQ(seen[11], "Connecting ....");
  EXPECT_EQ(seen[2], "Connecting ....") << "unchanged between steps";
}

TEST_F(SessionTest, LoggerThatNeverAnswersStatusIsAskedAgainUntilTheConnectTimesOut) {
  press(MAIN_CONNECT);
  tick();
  ports->receive(3, identity);
  tick(19);
  EXPECT_EQ(ticksOf(*ports, "I\r"), (std::vector<unsigned>{1}));
  EXPECT_EQ(ticksOf(*ports, "M\r"), (std::vector<unsigned>{2, 7, 12, 17}));
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Cannot connect Datalogger!");
  EXPECT_STREQ(eIdDatalogger, "QX-314");
}

TEST_F(SessionTest, ConnectFillsDataSetZeroFromTheLogger) {
  press(MAIN_CONNECT);
  tick();
  ports->receive(3, identity);
  tick();
  ports->receive(3, status100);
  tick();
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Datalogger Connected.");
  EXPECT_EQ(messageColour(), 0x0000FF);
  EXPECT_EQ(loggerConnected, 1);
  EXPECT_EQ(file1Saved, 0);
  EXPECT_STREQ(eId[0], "QX-314");
  EXPECT_EQ(eLength[0], 300);
  EXPECT_EQ(eSampleRate[0], 60);
  EXPECT_EQ(rtcPtr[0][0], 327681000u);
  EXPECT_STREQ(fileName, "*.txt");
  EXPECT_EQ(ui::ctrlText(mainPanel, MAIN_FILE1_NAME), "*.txt");
  EXPECT_EQ(ui::topPopup(), 0);
  EXPECT_TRUE(popups.empty());
}

TEST_F(SessionTest, AutomaticSearchTriesEachAvailablePortAndMovesTheCheckMark) {
  ports->present[1] = true;
  ports->present[5] = true;
  AutoConnectCallBack(MAIN_MENU_BAR, MENU_AUTO_CONNECT, nullptr, mainPanel);
  EXPECT_EQ(message(), "COM Port Connected.");
  EXPECT_TRUE(ui::menuChecked(MENU_COM1 + 2));
  EXPECT_EQ(ticksOf(*ports, "I\r", 3), (std::vector<unsigned>{0}));
  tick(5);
  EXPECT_EQ(ticksOf(*ports, "I\r", 5), (std::vector<unsigned>{5}));
  tick(5);
  EXPECT_EQ(ticksOf(*ports, "I\r", 1), (std::vector<unsigned>{10}));
  EXPECT_EQ(portNo, 1);
  ports->receive(1, identity);
  tick();
  ports->receive(1, status100);
  tick();
  EXPECT_EQ(message(), "Datalogger Connected.");
  EXPECT_FALSE(ui::menuChecked(MENU_COM1 + 2));
  EXPECT_TRUE(ui::menuChecked(MENU_COM1));
  EXPECT_EQ(scanCOMPort, 1);
}

TEST_F(SessionTest, AutomaticSearchWithoutLoggerFailsBackAtTheFirstPort) {
  ports->present[5] = true;
  AutoConnectCallBack(MAIN_MENU_BAR, MENU_AUTO_CONNECT, nullptr, mainPanel);
  tick(11);
  EXPECT_EQ(ticksOf(*ports, "I\r", 3), (std::vector<unsigned>{0, 10}));
  EXPECT_EQ(ticksOf(*ports, "I\r", 5), (std::vector<unsigned>{5}));
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Cannot connect Datalogger!");
  EXPECT_EQ(portNo, 3);
  EXPECT_TRUE(ports->healthy(3)) << "the first port of the search is open again";
  EXPECT_TRUE(ui::menuChecked(MENU_COM1 + 2));
}

TEST_F(SessionTest, DownloadOfAllRecordsEndsOk) {
  connectAndDownload();
  ports->receive(3, status100 + records(0, 100));
  EXPECT_EQ(ui::ctrlText(statusPanel, STATUS_TEXT), "Points: 100\n");
  tick();
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Download OK!");
  EXPECT_EQ(loggedLength[0], 100);
  EXPECT_EQ(loggerDownloaded, 1);
  EXPECT_EQ(fileFirst, 1);
  EXPECT_EQ(file1Saved, 0);
  EXPECT_EQ(downloadCmd, 0);
  EXPECT_EQ(rtcPtr[0][0], 327681000u);
  EXPECT_EQ(rtcPtr[0][99], 327681000u + 99 * 60);
  EXPECT_NEAR(vTemPtr[0][99], 29.9, 1e-3);
  EXPECT_NEAR(vTem2Ptr[0][99], 499.0, 1e-3);
  EXPECT_NEAR(vRhPtr[0][99], 54.9, 1e-3);
  EXPECT_EQ(ticksOf(*ports, "D\r").size(), 1u) << "the download command is sent once";
  EXPECT_TRUE(popups.empty());
}

TEST_F(SessionTest, DownloadShortByOneRecordFailsAfterEightSecondsOfSilence) {
  connectAndDownload();
  ports->receive(3, status100 + records(0, 99));
  tick(79);
  EXPECT_EQ(wState, SESSION_DOWNLOAD);
  tick();
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Download failed!");
  EXPECT_TRUE(popupShown("Download failed!"));
  EXPECT_EQ(loggedLength[0], 99);
  EXPECT_EQ(loggerDownloaded, 1) << "the records received count as unsaved";
}

TEST_F(SessionTest, LoggerWithoutValuesEndsOkOnItsStatusAnswer) {
  const std::string empty = "m 0 60 C 1388 03E8\r";
  connectAndDownload(empty);
  ports->receive(3, empty);
  tick();
  EXPECT_EQ(message(), "Download OK!");
  EXPECT_EQ(loggedLength[0], 0);
}

TEST_F(SessionTest, QuitDuringDownloadKeepsTheRecordsAndFails) {
  connectAndDownload();
  ports->receive(3, status100 + records(0, 10));
  press(STATUS_QUIT);
  EXPECT_EQ(sendCmdChar, 'Q');
  ports->receive(3, records(10, 1));
  EXPECT_EQ(ticksOf(*ports, "Q\r").size(), 1u) << "each record while quitting is answered with Q";
  ports->receive(3, records(11, 1));
  EXPECT_EQ(ticksOf(*ports, "Q\r").size(), 2u);
  ports->receive(3, ">\r");
  tick();
  EXPECT_EQ(wState, SESSION_DOWNLOAD);
  tick();
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Download failed!");
  EXPECT_EQ(loggedLength[0], 12);
  EXPECT_EQ(loggerDownloaded, 1);
}

TEST_F(SessionTest, QuitDuringConnectFailsOnTheNextTick) {
  press(MAIN_CONNECT);
  tick(3);
  press(STATUS_QUIT);
  tick();
  EXPECT_EQ(wState, SESSION_IDLE);
  EXPECT_EQ(message(), "Cannot connect Datalogger!");
}

class SettingTest : public SessionTest {
protected:
  // What the settings panel leaves when one of its buttons is pressed.
  void startSetting(char letter) {
    wState = SESSION_SETUP_SEND;
    ui::installPopup(statusPanel);
    genTimer = 20;
    sendCmdChar = letter;
    sendCmdTimer = 0;
  }
};

TEST_F(SettingTest, SampleRateIsRepeatedUntilAcknowledged) {
  startSetting('S');
  tick(6);
  EXPECT_EQ(ticksOf(*ports, "S 2\r"), (std::vector<unsigned>{1, 6}));
  ports->receive(3, "m 300 2 C 1388 03E8\r");
  tick();
  EXPECT_EQ(wState, SESSION_SETUP);
  EXPECT_EQ(message(), "Setting OK!");
  EXPECT_EQ(messageColour(), 0x0000FF);
  EXPECT_EQ(ui::topPopup(), 0);
}

TEST_F(SettingTest, UnansweredSettingFailsOnTick80) {
  startSetting('J');
  tick(79);
  EXPECT_EQ(wState, SESSION_SETUP_SEND);
  tick();
  EXPECT_EQ(wState, SESSION_SETUP);
  EXPECT_EQ(message(), "Setting failed!");
  EXPECT_EQ(ticksOf(*ports, "J QX-314 1\r").size(), 16u);
}

TEST_F(SettingTest, ClockCommandIsAcknowledgedByAPrompt) {
  startSetting('C');
  tick();
  ASSERT_EQ(ports->commands().size(), 1u);
  EXPECT_EQ(ports->commands()[0].substr(0, 2), "C ");
  ports->receive(3, ">\r");
  tick();
  EXPECT_EQ(message(), "Setting OK!");
}

} // namespace
