// The logger settings panel: its fields kept consistent, each button's setting
// sent by the session controller, and the sample rate kept in local.ini.
#include "core/logger_settings.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "base/state.h"
#include "core/startup.h"
#include "core/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "support/logic_fixture.h"

namespace {

std::tm fixedNow() {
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
    deviceClock.pcLocalTime = fixedNow;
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
  SampleRateHMSCallBack(1, 30, 0);
  EXPECT_EQ(fakeScreen.setupSampleRate, 5400);
  SampleRateHMSCallBack(23, 59, 59);
  EXPECT_EQ(fakeScreen.setupSampleRate, 86399);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2) << "nothing is taken before Set rate";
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

TEST_F(LoggerSettings, SetIdSendsOneFieldOfAtMostElevenCharacters) {
  LoggerSetting();
  struct Case {
    const char *typed;
    const char *sent;
  };
  const Case cases[] = {{"ROOM-7", "J ROOM-7 1\r"},
                        {"OFFICE 2", "J OFFICE 1\r"},
                        {"ABCDEFGHIJKLMNOP", "J ABCDEFGHIJK 1\r"},
                        {"A\tB", "J A 1\r"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    setIDCallBack(c.typed);
    EXPECT_LE(std::strlen(loggerSetup.lpSetId), 11u);
    answer(c.sent, "i ROOM-7 CO2LOG\r");
    EXPECT_EQ(fakeScreen.statusLine, "Setting OK!");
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
  SampleRateHMSCallBack(1, 30, 0);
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
