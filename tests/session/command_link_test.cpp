// Commands as they go on the wire, the health check before each write, and the
// answers cut into lines as they arrive.
#include "link/command_link.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "core/state.h"
#include "data/state.h"
#include "link/bounded_copy.h"
#include "link/device_clock.h"
#include "link/state.h"
#include "support/logic_fixture.h"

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

class CommandLinkTest : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    selectFakePort(3);
    loggerSetup.lpSampleRate = 2;
    copyText(loggerSetup.lpSetId, "QX-314");
    deviceClock.pcLocalTime = fixedClock;
    setPcTime(2010, 5, 20, 14, 30, 5);
  }

  // What one command put on the wire: every write since the last call.
  std::vector<std::string> sent(char letter) {
    fakePorts.writes.clear();
    sendCommand(letter);
    return fakePorts.commands();
  }
};

TEST_F(CommandLinkTest, EveryCommandGoesOutAsItsExactBytes) {
  struct Case {
    char letter;
    std::string bytes;
  };
  const Case cases[] = {
      {'I', "I\r"},   {'M', "M\r"},          {'D', "D\r"},           {'Q', "Q\r"},
      {'S', "S 2\r"}, {'J', "J QX-314 1\r"}, {'C', "C 327681005\r"}, // 2010-05-20 14:30:05
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.letter);
    session.sendCmdChar = 0;
    EXPECT_EQ(sent(c.letter), std::vector<std::string>{c.bytes});
    EXPECT_EQ(fakePorts.writes.back().port, 3);
    EXPECT_EQ(session.sendCmdChar, c.letter);
  }
  EXPECT_EQ(commandLink.rtcValue, 327681005);
}

TEST_F(CommandLinkTest, ClockCommandIsTheSameInEveryDateOrder) {
  for (unsigned char order : {DATE_FORMAT_MDY, DATE_FORMAT_DMY, DATE_FORMAT_YMD}) {
    SCOPED_TRACE(static_cast<int>(order));
    sLocal.dateFormat = order;
    commandLink.rtcValue = 0;
    EXPECT_EQ(sent('C'), std::vector<std::string>{"C 327681005\r"});
    EXPECT_EQ(commandLink.rtcValue, 327681005);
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
    session.sendCmdChar = 0;
    EXPECT_TRUE(sent('C').empty());
    EXPECT_EQ(session.sendCmdChar, 'C') << "the session still waits for it and times out";
    EXPECT_EQ(commandLink.rtcValue, 327681005) << "the last converted value stays";
  }
}

TEST_F(CommandLinkTest, WithoutPortCommandsAreDroppedButStillRecorded) {
  sendCommand('I'); // leaves the port's menu marks and COMPortOpened set
  const std::array<bool, 17> available = fakeScreen.portAvailable;
  const std::array<bool, 17> checked = fakeScreen.portChecked;
  const int opens = fakePorts.opens;
  ports.portNo = 0;
  for (char letter : {'I', 'M', 'D', 'Q', 'S', 'J', 'C'}) {
    SCOPED_TRACE(letter);
    session.sendCmdChar = 0;
    EXPECT_TRUE(sent(letter).empty());
    EXPECT_EQ(session.sendCmdChar, letter);
  }
  EXPECT_EQ(ports.COMPortOpened, 1);
  EXPECT_EQ(fakePorts.opens, opens);
  EXPECT_TRUE(fakePorts.healthy(3)) << "the port that was open is left alone";
  EXPECT_EQ(fakeScreen.portAvailable, available);
  EXPECT_EQ(fakeScreen.portChecked, checked);
}

TEST_F(CommandLinkTest, PortInErrorIsReopenedAndMarkedAndTheCommandStillGoesOut) {
  fakePorts.healOnOpen = true;
  ASSERT_EQ(sent('I'), std::vector<std::string>{"I\r"});
  EXPECT_EQ(ports.COMPortOpened, 1);
  EXPECT_TRUE(fakeScreen.portAvailable[3]);

  fakePorts.broken[3] = true;
  const int opens = fakePorts.opens;
  EXPECT_EQ(sent('M'), std::vector<std::string>{"M\r"}) << "written to the re-opened port";
  EXPECT_EQ(fakePorts.opens, opens + 1);
  EXPECT_EQ(ports.COMPortOpened, 0);
  EXPECT_FALSE(fakeScreen.portAvailable[3]);
  EXPECT_EQ(session.sendCmdChar, 'M');
  EXPECT_TRUE(fakeScreen.boxes.empty()) << "no message here";

  EXPECT_EQ(sent('D'), std::vector<std::string>{"D\r"});
  EXPECT_EQ(fakePorts.opens, opens + 1) << "a healthy port is not re-opened";
  EXPECT_EQ(ports.COMPortOpened, 1);
  EXPECT_TRUE(fakeScreen.portAvailable[3]);
}

TEST_F(CommandLinkTest, TwoAnswersInOneChunkAreBothParsedInOneCall) {
  sendCommand('I');
  session.ackCmdChar = 'i';
  fakePorts.receive(3, "i QX-314 CO2LOG\r>\r");
  EXPECT_FALSE(fakePorts.quietArmed[3]) << "no part line waits";
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
  EXPECT_EQ(commandLink.eCmd, '>') << "the prompt after the identity was parsed too";
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_EQ(session.ackCmdChar, 0);
}

TEST_F(CommandLinkTest, AnswerSplitOverTwoChunksIsParsedWhenComplete) {
  sendCommand('I');
  session.ackCmdChar = 'i';
  fakePorts.receive(3, "i QX-3");
  EXPECT_STREQ(logger.eIdDatalogger, "");
  EXPECT_EQ(session.sendCmdChar, 'I');
  EXPECT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.receive(3, "14 CO2LOG\r");
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_FALSE(fakePorts.quietArmed[3]) << "the completed line leaves nothing to time out";
}

// What is left of an answer belongs to the exchange before; glued to the next
// answer it would corrupt that one.
TEST_F(CommandLinkTest, ACommandForgetsThePartLineOfTheExchangeBefore) {
  sendCommand('I');
  session.ackCmdChar = 'i';
  fakePorts.receive(3, "i OLD");
  ASSERT_TRUE(fakePorts.quietArmed[3]);
  sendCommand('I');
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_STREQ(logger.eIdDatalogger, "") << "nothing is parsed after the command";
  fakePorts.receive(3, "i QX-314 CO2LOG\r");
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
}

TEST_F(CommandLinkTest, LineWithoutCrIsParsedAfterOneSecond) {
  session.wState = SESSION_SETUP_SEND;
  sendCommand('C');
  session.ackCmdChar = '>';
  fakePorts.receive(3, ">");
  EXPECT_EQ(session.sendCmdChar, 'C') << "not parsed before its time-out";
  ASSERT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_EQ(session.ackCmdChar, 0);
  EXPECT_FALSE(fakePorts.quietArmed[3]);
}

TEST_F(CommandLinkTest, RecordsWithoutCrAreEachParsedOnce) {
  // A record whose CR comes in time is not parsed a second time by the time-out.
  session.wState = SESSION_DOWNLOAD;
  dataSets.eLength[0] = 300;
  sendCommand('D');
  session.ackCmdChar = 'm';
  fakePorts.receive(3, "m 300 60 C 1388 03E8\rd 200 400 450");
  ASSERT_EQ(session.sendCmdChar, 'D');
  ASSERT_EQ(session.ackCmdChar, 'd');
  EXPECT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.receive(3, "\r");
  EXPECT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(dataSets.loggedLength[0], 1);
  fakePorts.receive(3, "d 201 401 451");
  ASSERT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(dataSets.loggedLength[0], 2) << "the part line is parsed after its time-out";
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  fakePorts.receive(3, "\r");
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(dataSets.loggedLength[0], 2) << "and its late CR adds nothing";
}

} // namespace
