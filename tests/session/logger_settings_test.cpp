// SPDX-License-Identifier: GPL-3.0-or-later
// The logger settings panel: its fields kept consistent, each button's setting
// sent by the session controller, and the sample rate kept in local.ini.
#include "core/logger_settings.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/state.h"
#include "core/logger_clock.h"
#include "core/session.h"
#include "core/startup.h"
#include "core/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "support/logic_fixture.h"

namespace {

std::tm fixedPcTime() {
  std::tm t{};
  t.tm_year = 2010 - 1900;
  t.tm_mon = 4;
  t.tm_mday = 20;
  t.tm_hour = 14;
  t.tm_min = 30;
  t.tm_sec = 5;
  return t;
}

class LoggerSettings : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    selectFakePort(3);
    deviceClock.pcLocalTime = fixedPcTime;
  }

  std::string ini() const {
    std::ifstream in(iniPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Ticks until the logger would have had the command, then answers it.
  void answer(const std::string &command, const std::string &reply) {
    for (int i = 0; i < 10 && fakePorts.ticksOf(command).empty(); ++i)
      tick();
    ASSERT_FALSE(fakePorts.ticksOf(command).empty()) << command;
    fakePorts.receive(3, reply);
    tick();
  }

  // A connect to ROOM-7, whose status announces 100 records at 3725 s.
  void connectRoom7() {
    dataloggerInfoCallBack();
    answer("I\r", "i ROOM-7 CO2LOG\r");
    answer("M\r", "m 300 3725 C 1388 03E8\r");
  }
};

TEST_F(LoggerSettings, OpeningShowsTheSampleRateInSecondsAndAsAClock) {
  LoggerSetting();
  EXPECT_TRUE(fakeScreen.setupPanelShown);
  EXPECT_EQ(session.wState, SESSION_SETUP);
  EXPECT_EQ(fakeScreen.setupSampleRate, 2);
  EXPECT_EQ(fakeScreen.setupClock[0], 0);
  EXPECT_EQ(fakeScreen.setupClock[1], 0);
  EXPECT_EQ(fakeScreen.setupClock[2], 2);
}

// A logger that answered shows its own identifier and sample rate; without
// one the panel shows the rate of local.ini and keeps the typed identifier.
TEST_F(LoggerSettings, OpeningAfterAConnectShowsTheLoggersOwnSettings) {
  LoggerSetting();
  EXPECT_EQ(fakeScreen.setupId, "(not set)");
  EXPECT_EQ(fakeScreen.setupSampleRate, 2);
  cLogExitCallBack();

  connectRoom7();
  ASSERT_EQ(session.outcome.end, SessionEnd::Connected);
  LoggerSetting();
  EXPECT_EQ(fakeScreen.setupId, "ROOM-7");
  EXPECT_EQ(fakeScreen.setupSampleRate, 3725);
  EXPECT_EQ(fakeScreen.setupClock[0], 1);
  EXPECT_EQ(fakeScreen.setupClock[1], 2);
  EXPECT_EQ(fakeScreen.setupClock[2], 5);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2) << "local.ini's rate changes only by Set Rate";
}

TEST_F(LoggerSettings, TheFieldsFollowEachOtherWithoutCallingBack) {
  LoggerSetting();
  struct Case {
    int seconds;
    int h, m, s;
  };
  const Case fromSeconds[] = {{3725, 1, 2, 5}, {5400, 1, 30, 0}, {90000, 1, 0, 0}, {86399, 23, 59, 59}};
  for (const Case &c : fromSeconds) {
    SCOPED_TRACE(c.seconds);
    fakeScreen.setupSampleRate = c.seconds; // what the user typed
    SampleRatecRtcCallBack(c.seconds);
    EXPECT_EQ(fakeScreen.setupClock[0], c.h);
    EXPECT_EQ(fakeScreen.setupClock[1], c.m);
    EXPECT_EQ(fakeScreen.setupClock[2], c.s);
    EXPECT_EQ(fakeScreen.setupSampleRate, c.seconds) << "90000 stays 90000";
  }
  fakeScreen.setupSampleRate = 2;
  SampleRateHMSCallBack(1, 30, 0, fakeScreen.setupSampleRate);
  EXPECT_EQ(fakeScreen.setupSampleRate, 5400);
  SampleRateHMSCallBack(23, 59, 59, fakeScreen.setupSampleRate);
  EXPECT_EQ(fakeScreen.setupSampleRate, 86399);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2) << "nothing is taken before Set rate";
}

// How long the memory lasts at the rate shown, in its two largest units,
// follows either field; a rate of the largest seconds does not overflow.
TEST_F(LoggerSettings, ThePanelTellsHowLongTheMemoryLastsAtTheRateShown) {
  LoggerSetting();
  EXPECT_EQ(fakeScreen.setupMemory, "At 2 s the 5333 records last 2 hours 57 minutes.") << "as it opens";
  const struct {
    int seconds;
    const char *text;
  } cases[] = {
      {120, "At 120 s the 5333 records last 7 days 9 hours."},
      {1, "At 1 s the 5333 records last 88 minutes 53 seconds."},
      {2147483647, "At 2147483647 s the 5333 records last 132552433 days 21 hours."},
      {30, "At 30 s the 5333 records last 44 hours 26 minutes."}, // under two days
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.seconds);
    SampleRatecRtcCallBack(c.seconds);
    EXPECT_EQ(fakeScreen.setupMemory, c.text);
  }
  fakeScreen.setupSampleRate = 2;
  SampleRateHMSCallBack(0, 1, 0, fakeScreen.setupSampleRate);
  EXPECT_EQ(fakeScreen.setupMemory, "At 60 s the 5333 records last 3 days 16 hours.");
}

// The logger's clock lies between its newest record and the next sample: the
// line tells the middle, to the minute, give or take half a sample (a minute
// at least), beside the PC's local time of the answer.
TEST(LoggerClockLine, EstimatesTheClockFromTheNewestRecordAndTheRate) {
  constexpr int64_t epoch = 946684800;               // device time 0, in UTC
  constexpr int64_t pcAt = epoch + 327767467 - 3600; // 2010-05-21 14:31:07 at UTC+1
  const struct {
    const char *what;
    StatusClock status;
    const char *text;
  } cases[] = {
      {"720 at 120 s",
       {pcAt, 3600, 327681000, 720, 120},
       "Logger clock: about 2010-05-21 14:29 (\u00b1 1 min), PC: 2010-05-21 14:31:07"},
      {"hourly: half an hour either way",
       {pcAt, 3600, 327681000, 24, 3600},
       "Logger clock: about 2010-05-21 14:00 (\u00b1 30 min), PC: 2010-05-21 14:31:07"},
      {"one record",
       {pcAt, 0, 327681000, 1, 7200},
       "Logger clock: about 2010-05-20 15:30 (\u00b1 60 min), PC: 2010-05-21 13:31:07"},
      {"no records",
       {epoch + 327681005, 0, 327681000, 0, 120},
       "Logger clock: not known, the logger holds no records to tell it by, PC: 2010-05-20 14:30:05"},
      {"past the device's time",
       {pcAt, 3600, 4294967000u, 720, 120},
       "Logger clock: not known, the logger holds no records to tell it by, PC: 2010-05-21 14:31:07"},
      {"no answer yet", {0, 0, 327681000, 720, 120}, "Logger clock: not known before a logger has answered."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(loggerClockText(c.status), c.text);
  }
}

// The drift of the archive's clock readings, signed; a refusal of any kind is
// too few downloads.
TEST(LoggerClockLine, TellsTheDriftOrThatThereAreTooFewDownloads) {
  constexpr int64_t epoch = 946684800, at = 100000000, month = 30 * 86400;
  // At a rate of 2 s the clock is read to within a second: 10 s gained in 30 days.
  const std::vector<ClockReading> gaining = {{epoch + at, 0, uint32_t(at - 1), 2, 1},
                                             {epoch + at + month, 0, uint32_t(at + month + 10 - 1), 2, 1}};
  EXPECT_EQ(clockDriftText(clockDrift(gaining)), "Clock drift: +10 s per month (give or take 2 s), over 2 downloads.");
  const std::vector<ClockReading> losing = {gaining[0], {epoch + at + month, 0, uint32_t(at + month - 26), 2, 1}};
  EXPECT_EQ(clockDriftText(clockDrift(losing)), "Clock drift: -25 s per month (give or take 2 s), over 2 downloads.");
  const std::vector<ClockReading> none, one(gaining.begin(), gaining.begin() + 1),
      close = {gaining[0], {epoch + at + 600, 0, uint32_t(at + 600 - 1), 2, 1}};
  for (const auto *readings : {&none, &one, &close})
    EXPECT_EQ(clockDriftText(clockDrift(*readings)), "Clock drift: not enough downloads yet.");
}

// After a connect the panel tells the clock by the status answer the logger
// gave; before one, that it is not known.
TEST_F(LoggerSettings, ThePanelTellsTheLoggersClockAtTheLastConnect) {
  LoggerSetting();
  EXPECT_EQ(fakeScreen.setupLoggerClock, "Logger clock: not known before a logger has answered.");
  cLogExitCallBack();

  connectRoom7();
  ASSERT_EQ(session.outcome.end, SessionEnd::Connected);
  LoggerSetting();
  // 100 records at 3725 s from 2010-05-20 14:30: the newest at 20:56:
  // half a sample on is 21:27, give or take 31 minutes 2 seconds.
  EXPECT_EQ(fakeScreen.setupLoggerClock.rfind("Logger clock: about 2010-05-24 21:27 (\u00b1 32 min), PC: ", 0), 0)
      << fakeScreen.setupLoggerClock;
  EXPECT_NE(fakeScreen.setupLoggerClock.find("\nClock drift: not known, the archive is off or cannot be read."),
            std::string::npos)
      << fakeScreen.setupLoggerClock;
}

// The clock fields show the part of the rate below a day; editing them keeps
// the whole days of the seconds field.
TEST_F(LoggerSettings, EditingTheClockOfARateOfDaysKeepsTheDays) {
  LoggerSetting();
  const struct {
    int shown;
    int h, m, s; // after the edit
    int rate;
  } cases[] = {
      {90000, 1, 0, 1, 90001},              // 1 d 1 h, the seconds changed to 1
      {172800, 0, 0, 5, 172805},            // 2 d
      {86400, 0, 0, 0, 86400},              // 1 d and nothing below it
      {5400, 1, 30, 5, 5405},               // less than a day: no days to keep
      {2147483647, 23, 59, 59, 2147483647}, // the last day cannot take it all
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown);
    fakeScreen.setupSampleRate = c.shown;
    SampleRateHMSCallBack(c.h, c.m, c.s, c.shown);
    EXPECT_EQ(fakeScreen.setupSampleRate, c.rate);
  }
}

TEST_F(LoggerSettings, SetRateSendsTheSecondsFieldAndReportsOk) {
  LoggerSetting();
  setSampleRateCallBack(5400);
  EXPECT_EQ(session.wState, SESSION_SETUP_SEND);
  EXPECT_EQ(fakeScreen.popups, (std::vector<std::string>{"setup", "status"}))
      << "the status pop-up lies over the panel";
  EXPECT_EQ(fakeScreen.statusPopupText, "Setting...");
  EXPECT_EQ(loggerSetup.lpSampleRate, 5400);
  answer("S 5400\r", "m 300 5400 C 1388 03E8\r");
  EXPECT_EQ(session.wState, SESSION_SETUP);
  EXPECT_EQ(fakeScreen.statusLine, "Setting OK!");
  EXPECT_EQ(fakeScreen.popups, std::vector<std::string>{"setup"});
}

TEST_F(LoggerSettings, SetIdSendsOnlyWhatTheLoggerGivesBack) {
  LoggerSetting();
  for (const char *id : {"ROOM-7", "ABCDEFGHIJ", "!~"}) {
    SCOPED_TRACE(id);
    setIDCallBack(id);
    EXPECT_STREQ(loggerSetup.lpSetId, id);
    answer(std::string("J ") + id + " 1\r", std::string("i ") + id + " CO2LOG\r");
    EXPECT_EQ(fakeScreen.statusLine, "Setting OK!");
  }

  // Told and not sent: no pop-up, nothing on the port, the last identifier kept.
  const std::string rule = ": it must be 1 to 10 printable ASCII characters without blanks.";
  const struct {
    const char *typed;
    std::string told;
  } refused[] = {
      {"", "The identifier is empty" + rule},
      {"ABCDEFGHIJK", "The identifier has 11 characters" + rule},
      {"OFFICE 2", "The identifier holds a blank" + rule},
      {"A\tB", "The identifier holds a blank" + rule},
      {"R\xC3\x84UM", "The identifier holds a character that is not printable ASCII" + rule}, // RÄUM in UTF-8
      {"A\x7F", "The identifier holds a character that is not printable ASCII" + rule},
  };
  for (const auto &c : refused) {
    SCOPED_TRACE(c.told);
    fakeScreen.boxes.clear();
    const std::size_t writes = fakePorts.writes.size();
    setIDCallBack(c.typed);
    ASSERT_EQ(fakeScreen.boxes.size(), 1u);
    EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
    EXPECT_EQ(fakeScreen.boxes[0].text, c.told);
    EXPECT_EQ(fakeScreen.statusLine, "Warning! " + c.told);
    EXPECT_EQ(session.wState, SESSION_SETUP);
    EXPECT_EQ(fakeScreen.popups, std::vector<std::string>{"setup"});
    tick(RESEND_TICKS * 20);
    EXPECT_EQ(fakePorts.writes.size(), writes);
    EXPECT_STREQ(loggerSetup.lpSetId, "!~");
  }
}

TEST_F(LoggerSettings, SyncTimeSendsThePcClockAndAPromptAcknowledgesIt) {
  LoggerSetting();
  synPCTimeCallBack();
  answer("C 327681005\r", ">\r");
  EXPECT_EQ(fakeScreen.statusLine, "Setting OK!");
}

TEST_F(LoggerSettings, CloseBoxAndExitEndTheSettingsState) {
  for (void (*close)() : {pSetLoggerCallBack, cLogExitCallBack}) {
    LoggerSetting();
    close();
    EXPECT_FALSE(fakeScreen.setupPanelShown);
    EXPECT_TRUE(fakeScreen.popups.empty());
    EXPECT_EQ(session.wState, SESSION_IDLE);
  }
}

TEST_F(LoggerSettings, TheSampleRateReachesLocalIniOnlyAfterSetRate) {
  const std::string before = ini();
  LoggerSetting();
  SampleRateHMSCallBack(1, 30, 0, 2);
  cLogExitCallBack();
  end_saveInformation();
  EXPECT_EQ(ini(), before) << "the fields alone change nothing";

  LoggerSetting();
  setSampleRateCallBack(5400);
  answer("S 5400\r", "m 300 5400 C 1388 03E8\r");
  cLogExitCallBack();
  end_saveInformation();
  EXPECT_NE(ini().find("SampleRate = 5400\r\n"), std::string::npos) << ini();
}

} // namespace
