// Commands as they go on the wire, the health check before each write, and the
// answers cut into lines as they arrive.
#include "link/command_link.h"

#include <QTest>
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "core/session.h"
#include "data/datasets.h"
#include "link/answer_parser.h"
#include "link/bounded_copy.h"
#include "link/device_clock.h"
#include "link/logger_settings.h"
#include "link/serial_ports.h"
#include "support/program_fixture.h"
#include "ui/control_ids.h"

namespace {

std::tm fixedNow{};
std::tm fixedClock() { return fixedNow; }

void setPcTime(int year, int month, int day, int hour, int minute, int second) {
  fixedNow = {};
  fixedNow.tm_year = year - 1900;
  fixedNow.tm_mon = month - 1;
  fixedNow.tm_mday = day;
  fixedNow.tm_hour = hour;
  fixedNow.tm_min = minute;
  fixedNow.tm_sec = second;
}

class CommandLinkTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    selectFakePort(3);
    lpSampleRate = 2;
    copyText(lpSetId, "QX-314");
    savedClock = pcLocalTime;
    pcLocalTime = fixedClock;
    setPcTime(2010, 5, 20, 14, 30, 5);
  }
  void TearDown() override {
    pcLocalTime = savedClock;
    ProgramTest::TearDown();
  }

  // What one command put on the wire: every write since the last call.
  std::vector<std::string> sent(char letter) {
    ports->writes.clear();
    sendCommand(letter);
    return ports->commands();
  }

  PcClock savedClock = nullptr;
};

TEST_F(CommandLinkTest, EveryCommandGoesOutAsItsExactBytes) {
  struct Case {
    char letter;
    std::string bytes;
  };
  const Case cases[] = {
      {'I', "I\r"},
      {'M', "M\r"},
      {'D', "D\r"},
      {'Q', "Q\r"},
      {'S', "S 2\r"},
      {'J', "J QX-314 1\r"},
      {'C', "C 327681005\r"}, // 2010-05-20 14:30:05
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.letter);
    sendCmdChar = 0;
    EXPECT_EQ(sent(c.letter), std::vector<std::string>{c.bytes});
    EXPECT_EQ(ports->writes.back().port, 3);
    EXPECT_EQ(sendCmdChar, c.letter);
  }
  EXPECT_EQ(rtcValue, 327681005);
}

TEST_F(CommandLinkTest, ClockCommandIsTheSameInEveryDateOrder) {
  for (unsigned char order : {DATE_FORMAT_MDY, DATE_FORMAT_DMY, DATE_FORMAT_YMD}) {
    SCOPED_TRACE(static_cast<int>(order));
    sLocal.dateFormat = order;
    rtcValue = 0;
    EXPECT_EQ(sent('C'), std::vector<std::string>{"C 327681005\r"});
    EXPECT_EQ(rtcValue, 327681005);
  }
}

TEST_F(CommandLinkTest, ClockCommandPastTwoToThe31SecondsIsSentSigned) {
  setPcTime(2068, 1, 19, 3, 14, 8);
  EXPECT_EQ(sent('C'), std::vector<std::string>{"C -2147483648\r"});
}

TEST_F(CommandLinkTest, ClockCommandOutsideTheLoggersCenturyIsNotSent) {
  ASSERT_EQ(sent('C'), std::vector<std::string>{"C 327681005\r"});
  for (int year : {1999, 2100}) {
    SCOPED_TRACE(year);
    setPcTime(year, 1, 1, 0, 0, 0);
    sendCmdChar = 0;
    EXPECT_TRUE(sent('C').empty());
    EXPECT_EQ(sendCmdChar, 'C') << "the session still waits for it and times out";
    EXPECT_EQ(rtcValue, 327681005) << "the last converted value stays";
  }
}

TEST_F(CommandLinkTest, WithoutPortCommandsAreDroppedButStillRecorded) {
  sendCommand('I'); // leaves the port's menu marks and COMPortOpened set
  std::array<bool, 17> dimmed{}, available{};
  for (int port = 1; port <= 16; ++port) {
    dimmed[port] = ui::menuDimmed(MENU_COM1 + port - 1);
    available[port] = ui::menuAvailable(MENU_COM1 + port - 1);
  }
  const int opens = ports->opens;
  portNo = 0;
  for (char letter : {'I', 'M', 'D', 'Q', 'S', 'J', 'C'}) {
    SCOPED_TRACE(letter);
    sendCmdChar = 0;
    EXPECT_TRUE(sent(letter).empty());
    EXPECT_EQ(sendCmdChar, letter);
  }
  EXPECT_EQ(COMPortOpened, 1);
  EXPECT_EQ(ports->opens, opens);
  EXPECT_TRUE(ports->healthy(3)) << "the port that was open is left alone";
  for (int port = 1; port <= 16; ++port) {
    EXPECT_EQ(ui::menuDimmed(MENU_COM1 + port - 1), dimmed[port]) << "COM" << port;
    EXPECT_EQ(ui::menuAvailable(MENU_COM1 + port - 1), available[port]) << "COM" << port;
  }
}

TEST_F(CommandLinkTest, PortInErrorIsReopenedAndMarkedAndTheCommandStillGoesOut) {
  const int item = MENU_COM1 + 2;
  ports->healOnOpen = true;
  ASSERT_EQ(sent('I'), std::vector<std::string>{"I\r"});
  EXPECT_EQ(COMPortOpened, 1);
  EXPECT_FALSE(ui::menuDimmed(item));
  EXPECT_TRUE(ui::menuAvailable(item));

  ports->broken[3] = true;
  const int opens = ports->opens;
  EXPECT_EQ(sent('M'), std::vector<std::string>{"M\r"}) << "written to the re-opened port";
  EXPECT_EQ(ports->opens, opens + 1);
  EXPECT_EQ(COMPortOpened, 0);
  EXPECT_TRUE(ui::menuDimmed(item));
  EXPECT_FALSE(ui::menuAvailable(item));
  EXPECT_EQ(sendCmdChar, 'M');
  EXPECT_TRUE(popups.empty()) << "no message here";

  EXPECT_EQ(sent('D'), std::vector<std::string>{"D\r"});
  EXPECT_EQ(ports->opens, opens + 1) << "a healthy port is not re-opened";
  EXPECT_EQ(COMPortOpened, 1);
  EXPECT_FALSE(ui::menuDimmed(item));
  EXPECT_TRUE(ui::menuAvailable(item));
}

TEST_F(CommandLinkTest, TwoAnswersInOneChunkAreBothParsedInOneCall) {
  sendCommand('I');
  ackCmdChar = 'i';
  ports->receive(3, "i QX-314 CO2LOG\r>\r");
  EXPECT_STREQ(eIdDatalogger, "QX-314");
  EXPECT_STREQ(eDeviceName, "CO2LOG");
  EXPECT_EQ(eCmd, '>') << "the prompt after the identity was parsed too";
  EXPECT_EQ(sendCmdChar, 0);
  EXPECT_EQ(ackCmdChar, 0);
}

TEST_F(CommandLinkTest, AnswerSplitOverTwoChunksIsParsedWhenComplete) {
  sendCommand('I');
  ackCmdChar = 'i';
  ports->receive(3, "i QX-3");
  EXPECT_STREQ(eIdDatalogger, "");
  EXPECT_EQ(sendCmdChar, 'I');
  ports->receive(3, "14 CO2LOG\r");
  EXPECT_STREQ(eIdDatalogger, "QX-314");
  EXPECT_STREQ(eDeviceName, "CO2LOG");
  EXPECT_EQ(sendCmdChar, 0);
}

TEST_F(CommandLinkTest, LineWithoutCrIsParsedAfterOneSecond) {
  wState = SESSION_SETUP_SEND;
  sendCommand('C');
  ackCmdChar = '>';
  ports->receive(3, ">");
  EXPECT_EQ(sendCmdChar, 'C') << "not parsed before its time-out";
  QTest::qWait(1200);
  EXPECT_EQ(sendCmdChar, 0);
  EXPECT_EQ(ackCmdChar, 0);
}

TEST_F(CommandLinkTest, RecordsWithoutCrAreEachParsedOnce) {
  // A record whose CR comes in time is not parsed a second time by the time-out.
  wState = SESSION_DOWNLOAD;
  eLength[0] = 300;
  sendCommand('D');
  ackCmdChar = 'm';
  ports->receive(3, "m 300 60 C 1388 03E8\rd 200 400 450");
  ASSERT_EQ(sendCmdChar, 'D');
  ASSERT_EQ(ackCmdChar, 'd');
  ports->receive(3, "\r");
  EXPECT_EQ(loggedLength[0], 1);
  ports->receive(3, "d 201 401 451");
  QTest::qWait(1200);
  EXPECT_EQ(loggedLength[0], 2) << "the part line is parsed after its time-out";
  ports->receive(3, "\r");
  QTest::qWait(1200);
  EXPECT_EQ(loggedLength[0], 2) << "and its late CR adds nothing";
}

} // namespace
