// SPDX-License-Identifier: GPL-3.0-or-later
// Commands as they go on the wire, the health check before each write, and the
// answers cut into lines as they arrive.
#include "link/command_link.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "core/answer_apply.h"
#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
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
    sendSessionCommand(letter);
    return fakePorts.commands();
  }
};

// The lines the link hands over, on their way to the answer parser.
std::vector<std::string> handedLines;
void recordAndParse(std::string_view line) {
  handedLines.emplace_back(line);
  parseAnswerLine(line);
}

// A clock that moves on by a second at every read, from 2010-12-31 23:59:59.
int clockReads = 0;
std::tm tickingClock() {
  std::tm t{};
  t.tm_year = 2010 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 59;
  if (clockReads++ > 0) {
    t = {};
    t.tm_year = 2011 - 1900;
    t.tm_mday = 1;
    t.tm_sec = clockReads - 2;
  }
  return t;
}

TEST_F(CommandLinkTest, ClockCommandReadsThePcClockOnceSoMidnightCannotPutTheLoggerADayAhead) {
  clockReads = 0;
  deviceClock.pcLocalTime = tickingClock;
  EXPECT_EQ(sent('C'), std::vector<std::string>{"C 347155199\r"}) << "2010-12-31 23:59:59, not 2011-01-01 23:59:59";
  EXPECT_EQ(clockReads, 1);
}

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
  sendSessionCommand('I'); // leaves the port's menu marks and COMPortOpened set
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
  handedLines.clear();
  commandLink.lineHandler = recordAndParse;
  sendSessionCommand('I');
  session.ackCmdChar = 'i';
  fakePorts.receive(3, "i QX-314 CO2LOG\r>\r");
  EXPECT_FALSE(fakePorts.quietArmed[3]) << "no part line waits";
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
  EXPECT_EQ(handedLines, (std::vector<std::string>{"i QX-314 CO2LOG", ">"}))
      << "the prompt after the identity was parsed too";
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_EQ(session.ackCmdChar, 0);
}

TEST_F(CommandLinkTest, AnswerSplitOverTwoChunksIsParsedWhenComplete) {
  sendSessionCommand('I');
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
  sendSessionCommand('I');
  session.ackCmdChar = 'i';
  fakePorts.receive(3, "i OLD");
  ASSERT_TRUE(fakePorts.quietArmed[3]);
  sendSessionCommand('I');
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_STREQ(logger.eIdDatalogger, "") << "nothing is parsed after the command";
  fakePorts.receive(3, "i QX-314 CO2LOG\r");
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
}

TEST_F(CommandLinkTest, LineWithoutCrIsParsedAfterOneSecond) {
  session.wState = SESSION_SETUP_SEND;
  sendSessionCommand('C');
  session.ackCmdChar = '>';
  fakePorts.receive(3, ">");
  EXPECT_EQ(session.sendCmdChar, 'C') << "not parsed before its time-out";
  ASSERT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_EQ(session.ackCmdChar, 0);
  EXPECT_FALSE(fakePorts.quietArmed[3]);
}

TEST_F(CommandLinkTest, WithoutALineHandlerLinesAreTakenAndDropped) {
  commandLink.lineHandler = nullptr;
  sendSessionCommand('I');
  session.ackCmdChar = 'i';
  fakePorts.receive(3, "i QX-314 CO2LOG\r> ");
  fakePorts.passQuietSecond(3);
  EXPECT_TRUE(commandLink.framer.empty());
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  EXPECT_STREQ(logger.eIdDatalogger, "");
  EXPECT_EQ(session.sendCmdChar, 'I');
}

// A record is never taken from a part line: what a quiet second cuts off
// would read as wrong values, and its rest as a line of no kind.
TEST_F(CommandLinkTest, RecordWithoutItsCrWaitsForIt) {
  session.wState = SESSION_DOWNLOAD;
  dataSets.eLength[0] = 300;
  sendSessionCommand('D');
  session.ackCmdChar = 'm';
  fakePorts.receive(3, "m 300 60 C 1388 03E8\rd 200 400 450");
  ASSERT_EQ(session.sendCmdChar, 'D');
  ASSERT_EQ(session.ackCmdChar, 'd');
  EXPECT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.receive(3, "\r");
  EXPECT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_FALSE(fakePorts.quietArmed[3]);

  fakePorts.receive(3, "d 235 4");
  ASSERT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(dataSets.loggedLength[0], 1) << "no record from a part line";
  EXPECT_FALSE(fakePorts.quietArmed[3]) << "its second is over: it waits for its CR alone";
  fakePorts.receive(3, "50 51");
  ASSERT_TRUE(fakePorts.quietArmed[3]) << "what comes after its second has a second of its own";
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(dataSets.loggedLength[0], 1) << "and is no more a record than before";
  fakePorts.receive(3, "2\rd 236 4");
  ASSERT_EQ(dataSets.loggedLength[0], 2);
  EXPECT_NEAR(dataSets.vTemPtr[0][1], 23.5, 1e-4);
  EXPECT_NEAR(dataSets.vTem2Ptr[0][1], 450, 1e-4);
  EXPECT_NEAR(dataSets.vRhPtr[0][1], 51.2, 1e-4);
  EXPECT_TRUE(fakePorts.quietArmed[3]) << "the line begun behind it has a second of its own";

  // A complete record without its CR waits too: more digits may follow.
  fakePorts.receive(3, "51 452\rd 201 401 451");
  ASSERT_EQ(dataSets.loggedLength[0], 3);
  fakePorts.passQuietSecond(3);
  EXPECT_EQ(dataSets.loggedLength[0], 3);
  fakePorts.receive(3, "\r");
  ASSERT_EQ(dataSets.loggedLength[0], 4);
  EXPECT_NEAR(dataSets.vRhPtr[0][3], 45.1, 1e-4);
}

// What names no kind goes at its second, as before, and leaves the next line whole.
TEST_F(CommandLinkTest, NoiseWithoutCrIsDroppedAfterOneSecond) {
  session.wState = SESSION_DOWNLOAD;
  dataSets.eLength[0] = 300;
  sendSessionCommand('D');
  session.ackCmdChar = 'd';
  fakePorts.receive(3, "#7%x");
  fakePorts.passQuietSecond(3);
  EXPECT_TRUE(commandLink.framer.empty());
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  fakePorts.receive(3, "d 201 401 451\r");
  ASSERT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_NEAR(dataSets.vTemPtr[0][0], 20.1, 1e-4);
}

// A line too long for the buffer goes nowhere, not even its last piece, and
// the line after its CR is read whole.
TEST_F(CommandLinkTest, OverlongLineIsThrownAwayUpToItsCr) {
  session.wState = SESSION_DOWNLOAD;
  dataSets.eLength[0] = 300;
  sendSessionCommand('D');
  session.ackCmdChar = 'd';
  handedLines.clear();
  commandLink.lineHandler = recordAndParse;
  // 1500 characters whose last piece looks like a record.
  const std::string overlong = std::string(1487, '#') + "d 999 999 999";
  fakePorts.receive(3, overlong.substr(0, 700));
  EXPECT_TRUE(fakePorts.quietArmed[3]);
  fakePorts.receive(3, overlong.substr(700));
  EXPECT_FALSE(fakePorts.quietArmed[3]) << "nothing of it waits";
  fakePorts.passQuietSecond(3);
  fakePorts.receive(3, "\rd 201 4");
  EXPECT_TRUE(fakePorts.quietArmed[3]) << "the line behind it has its own second";
  fakePorts.receive(3, "01 451\r");
  EXPECT_EQ(handedLines, (std::vector<std::string>{"d 201 401 451"}));
  ASSERT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_NEAR(dataSets.vTemPtr[0][0], 20.1, 1e-4);
}

// The port's clock for tests that play a real line: chunks come in as fast as
// 9600 baud carries their bytes, and the line-quiet deadline comes due a
// second after it was last started, as the adapter's timer would.
class LineClock {
public:
  LineClock(FakeSerialIo &fake, int port) : fake_(fake), port_(port) {}

  static constexpr double kByteMs = 1000.0 / 960; // 9600 8N1

  // The chunk's bytes cross the line, then arrive at once.
  void deliver(const std::string &chunk) {
    passUntil(nowMs_ + chunk.size() * kByteMs);
    track([&] { fake_.receive(port_, chunk); });
  }

  // Time passes: every deadline that comes due in it fires, at its moment.
  void passUntil(double ms) {
    while (fake_.quietArmed[port_] && deadlineMs_ <= ms) {
      nowMs_ = deadlineMs_;
      ++timeOuts;
      track([&] { fake_.passQuietSecond(port_); });
    }
    nowMs_ = ms;
  }

  double now() const { return nowMs_; }
  int timeOuts = 0;

private:
  template <typename F> void track(F step) {
    const int starts = fake_.quietStarts[port_];
    step();
    if (fake_.quietStarts[port_] != starts)
      deadlineMs_ = nowMs_ + 1000.0;
  }

  FakeSerialIo &fake_;
  int port_;
  double nowMs_ = 0.0;
  double deadlineMs_ = 0.0;
};

class StraddledReception : public CommandLinkTest {
protected:
  void startDownload(int records) {
    session.wState = SESSION_DOWNLOAD;
    dataSets.eLength[0] = 3 * records;
    sendSessionCommand('D');
    session.ackCmdChar = 'm';
  }
};

// A USB-serial adapter hands over its buffer when its latency timer runs out,
// so the chunks end a few bytes into a line, and now and then a chunk holds
// two line ends. Each line gets its own second: none is cut in two.
TEST_F(StraddledReception, EveryRecordOfAStraddledDownloadIsStoredWhole) {
  constexpr int kRecords = 300;
  startDownload(kRecords);
  std::string stream = "m 900 60 C 1388 03E8\r";
  for (int i = 0; i < kRecords; ++i)
    stream +=
        "d " + std::to_string(200 + i) + ' ' + std::to_string(400 + i) + ' ' + std::to_string(400 + i % 100) + '\r';

  LineClock clock(fakePorts, 3);
  size_t from = 0;
  int lineEnds = 0;
  for (size_t cr = stream.find('\r'); cr != std::string::npos; cr = stream.find('\r', cr + 1)) {
    if (++lineEnds % 7 == 0)
      continue; // this chunk runs on to the next line's cut
    const size_t to = std::min(cr + 1 + 3, stream.size());
    clock.deliver(stream.substr(from, to - from));
    from = to;
  }
  if (from < stream.size())
    clock.deliver(stream.substr(from));
  ASSERT_GT(clock.now(), 4000.0) << "the download spans several deadlines";

  EXPECT_EQ(clock.timeOuts, 0) << "no line waited a second for its end";
  ASSERT_EQ(dataSets.loggedLength[0], kRecords);
  for (int i = 0; i < kRecords; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NEAR(dataSets.vTemPtr[0][i], (200 + i) / 10.0, 1e-4);
    ASSERT_NEAR(dataSets.vTem2Ptr[0][i], 400 + i, 1e-4);
    ASSERT_NEAR(dataSets.vRhPtr[0][i], (400 + i % 100) / 10.0, 1e-4);
  }
  EXPECT_EQ(session.sendCmdChar, 0) << "the download is complete";
  EXPECT_FALSE(fakePorts.quietArmed[3]);
}

// A stall of a second and a half inside a record, as an adapter that hands
// over 4096 bytes at a time makes it: the record waits past its second and
// is stored whole, and the line behind it is timed afresh.
TEST_F(StraddledReception, RecordStalledPastItsSecondIsStoredWhole) {
  startDownload(10);
  LineClock clock(fakePorts, 3);
  clock.deliver("m 30 60 C 1388 03E8\rd 201 4");
  const double lineBegan = clock.now();
  clock.passUntil(lineBegan + 400);
  clock.deliver("01 45");
  clock.passUntil(lineBegan + 1500);
  EXPECT_EQ(clock.timeOuts, 1) << "its second came, once";
  EXPECT_EQ(dataSets.loggedLength[0], 0) << "and took nothing";
  EXPECT_FALSE(fakePorts.quietArmed[3]);
  clock.deliver("1\rd 202 402 452\rd 2");
  ASSERT_EQ(dataSets.loggedLength[0], 2);
  EXPECT_NEAR(dataSets.vTemPtr[0][0], 20.1, 1e-4);
  EXPECT_NEAR(dataSets.vTem2Ptr[0][0], 401, 1e-4);
  EXPECT_NEAR(dataSets.vRhPtr[0][0], 45.1, 1e-4);
  EXPECT_NEAR(dataSets.vRhPtr[0][1], 45.2, 1e-4);
  EXPECT_TRUE(fakePorts.quietArmed[3]);
  const double nextBegan = clock.now();
  clock.passUntil(nextBegan + 999);
  EXPECT_EQ(clock.timeOuts, 1) << "the new line's second is its own";
  clock.passUntil(nextBegan + 1000);
  EXPECT_EQ(clock.timeOuts, 2);
}

// More bytes of the same line do not buy it time: a logger that trickles an
// answer without its CR is heard a second after the line began.
TEST_F(StraddledReception, PartLineThatGrowsButNeverEndsTimesOutAtItsFirstDeadline) {
  sendSessionCommand('I');
  session.ackCmdChar = 'i';
  LineClock clock(fakePorts, 3);
  clock.deliver("i QX-");
  const double lineBegan = clock.now();
  clock.passUntil(lineBegan + 400);
  clock.deliver("314 CO2");
  clock.passUntil(lineBegan + 800);
  clock.deliver("LOG");
  clock.passUntil(lineBegan + 999);
  EXPECT_STREQ(logger.eIdDatalogger, "") << "not before its second is up";
  clock.passUntil(lineBegan + 1000);
  EXPECT_EQ(clock.timeOuts, 1);
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
  EXPECT_EQ(session.sendCmdChar, 0);
  EXPECT_FALSE(fakePorts.quietArmed[3]) << "nothing is left to time out";
}

} // namespace
