// SPDX-License-Identifier: GPL-3.0-or-later
// How each session ends, as a value: every road a connect, a download or a
// setting can take, with the status line the user reads beside it.
#include <functional>
#include <string>

#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "core/logger_settings.h"
#include "support/logger_lines.h"
#include "support/logic_fixture.h"

namespace {

// One row of the table below. drive brings the session to the point where only ticks are left to
// do, and finish() supplies those. A received count of 0 is a real expectation, so -1 marks the
// rows without a download.
struct OutcomeCase {
  const char *name;
  // The word class declares the fixture ahead of its definition. The two need each other: the
  // fixture's base takes OutcomeCase as its parameter type.
  std::function<void(class SessionOutcomeTest &)> drive;
  SessionEnd end;
  const char *statusLine;
  int received = -1; // -1: not a download
  int announced = -1;
};

// The members are public because the lambdas in the table call them from outside the class. The
// using declarations make the inherited tick functions reachable in the same way.
class SessionOutcomeTest : public LogicTest, public ::testing::WithParamInterface<OutcomeCase> {
public:
  void SetUp() override {
    LogicTest::SetUp();
    selectFakePort(3);
  }
  // Ticks until the session is over; a session that never ends fails.
  void finish() {
    for (int i = 0; i < 200 && sessionRunning(); ++i)
      tick();
    ASSERT_FALSE(sessionRunning());
  }
  FakeSerialIo &port() { return fakePorts; }
  // The status given here is the logger's answer to "M". The one that answers "D" is delivered
  // afterwards by the case itself, and the two may differ.
  void download(const std::string &status) { startDownload(status); }
  using LogicTest::tick;
  using LogicTest::tickUntilSent;
};

// The first number counts values, three to a record, so 12 values announce four records.
const std::string status4 = "m 12 60 C 1388 03E8\r";
// Ten values: three records, and a fourth begun.
const std::string status10 = "m 10 60 C 1388 03E8\r";
const std::string statusEmpty = "m 0 60 C 1388 03E8\r";

// The lambdas capture nothing and read the status strings only when a test runs, so building the
// table depends on none of them.
const OutcomeCase cases[] = {
    {"Connected",
     [](SessionOutcomeTest &t) {
       dataloggerInfoCallBack();
       t.tickUntilSent("I\r");
       t.port().receive(3, identity);
       t.tickUntilSent("M\r");
       t.port().receive(3, status100);
     },
     SessionEnd::Connected, "Datalogger Connected."},
    {"NoLoggerAnswers", [](SessionOutcomeTest &) { dataloggerInfoCallBack(); }, SessionEnd::ConnectFailed,
     "Cannot connect Datalogger!"},
    {"SearchFindsNoLogger", [](SessionOutcomeTest &) { AutoConnectCallBack(); }, SessionEnd::ConnectFailed,
     "Cannot connect Datalogger!"},
    {"QuitWhileConnecting",
     [](SessionOutcomeTest &t) {
       cDownloadCallBack();
       t.tick(3);
       QuitDownloadCallBack();
     },
     SessionEnd::ConnectFailed, "Cannot connect Datalogger!"},
    {"EveryRecordCame",
     [](SessionOutcomeTest &t) {
       // The status comes twice: first for "M" inside download(), then again ahead of the records
       // as the answer to "D".
       t.download(status4);
       t.port().receive(3, status4 + records(0, 4));
     },
     SessionEnd::DownloadComplete, "Download OK!", 4, 4},
    // The third of a record is the record the logger had begun: it is sent,
    // and the download is whole with it, short without it.
    {"ValueCountOfThreeRecordsAndAThird",
     [](SessionOutcomeTest &t) {
       // 10 values are three whole records and one value over, which rounds up to four announced.
       t.download(status10);
       t.port().receive(3, status10 + records(0, 4));
     },
     SessionEnd::DownloadComplete, "Download OK!", 4, 4},
    {"ValueCountOfThreeRecordsAndAThirdWithoutTheFourth",
     [](SessionOutcomeTest &t) {
       t.download(status10);
       t.port().receive(3, status10 + records(0, 3));
     },
     SessionEnd::DownloadTimedOut, "Download failed!", 3, 4},
    {"ValueCountOfTwoThousandRecordsLessAThird",
     [](SessionOutcomeTest &t) {
       t.download(status10);
       // 5999 is one short of 3 x 2000 and rounds up to 2000. The answer to "M" announced only
       // four records, so the count must come from this later status.
       t.port().receive(3, "m 5999 60 C 1388 03E8\r" + records(0, 2000));
     },
     SessionEnd::DownloadComplete, "Download OK!", 2000, 2000},
    // "M" said four records; the status that answers "D" says five, as after
    // a sample taken in between.
    {"SampleTakenBetweenStatusAndDownload",
     [](SessionOutcomeTest &t) {
       // 12 values announce four records and 15 announce five. Ending at the earlier count would
       // lose the fifth.
       t.download(status4);
       t.port().receive(3, "m 15 60 C 1388 03E8\r" + records(0, 5));
     },
     SessionEnd::DownloadComplete, "Download OK!", 5, 5},
    {"PromptInPlaceOfTheStatusOfAConnect",
     [](SessionOutcomeTest &t) {
       dataloggerInfoCallBack();
       t.tickUntilSent("I\r");
       t.port().receive(3, identity);
       t.tickUntilSent("M\r");
       t.port().receive(3, ">\r");
     },
     SessionEnd::ConnectFailed, "Cannot connect Datalogger!"},
    {"PromptInPlaceOfTheStatusBeforeADownload",
     [](SessionOutcomeTest &t) {
       cDownloadCallBack();
       t.tickUntilSent("I\r");
       t.port().receive(3, identity);
       t.tickUntilSent("M\r");
       t.port().receive(3, ">\r");
     },
     SessionEnd::ConnectFailed, "Cannot connect Datalogger!"},
    {"PromptInPlaceOfTheStatusOfTheDownload",
     [](SessionOutcomeTest &t) {
       // Nothing was announced and nothing came, yet 0 of 0 is no success here: without the status
       // that answers "D" the download has to run out of time.
       t.download(statusEmpty);
       t.port().receive(3, ">\r");
     },
     SessionEnd::DownloadTimedOut, "Download failed!", 0, 0},
    {"ARecordLineCannotBeRead",
     [](SessionOutcomeTest &t) {
       t.download(status4);
       // The third of four lines holds no readable numbers, so records 0, 1 and 3 are stored. The
       // end is DownloadIncomplete and not DownloadTimedOut, although the count falls short in
       // both.
       t.port().receive(3, status4 + records(0, 2) + "d E-5 E-5 E-5\r" + records(3, 1));
     },
     SessionEnd::DownloadIncomplete, "Download failed!", 3, 4},
    {"LoggerFallsSilent",
     [](SessionOutcomeTest &t) {
       t.download(status100);
       t.port().receive(3, status100 + records(0, 99));
     },
     SessionEnd::DownloadTimedOut, "Download failed!", 99, 100},
    {"UserQuitsTheDownload",
     [](SessionOutcomeTest &t) {
       t.download(status100);
       // Ten records come before the quit and one after it. Both parts count, which gives 11 of
       // 100, and the prompt then closes the download.
       t.port().receive(3, status100 + records(0, 10));
       QuitDownloadCallBack();
       t.port().receive(3, records(10, 1) + ">\r");
     },
     SessionEnd::DownloadStopped, "Download failed!", 11, 100},
    // The quit comes once the last record is in, before the tick that ends
    // the download, or while the last record is on its way.
    {"QuitAfterTheLastRecord",
     [](SessionOutcomeTest &t) {
       t.download(status4);
       t.port().receive(3, status4 + records(0, 4));
       // All four records are in, but no tick has looked at them yet. The full count has to win
       // over the quit.
       QuitDownloadCallBack();
     },
     SessionEnd::DownloadComplete, "Download OK!", 4, 4},
    {"QuitJustBeforeTheLastRecord",
     [](SessionOutcomeTest &t) {
       t.download(status4);
       t.port().receive(3, status4 + records(0, 3));
       QuitDownloadCallBack();
       // No prompt follows: the fourth record alone completes the count while the quit is still
       // pending.
       t.port().receive(3, records(3, 1));
     },
     SessionEnd::DownloadComplete, "Download OK!", 4, 4},
    {"SettingAcknowledged",
     [](SessionOutcomeTest &t) {
       LoggerSetting();
       setSampleRateCallBack(2);
       t.tickUntilSent("S 2\r");
       // The logger acknowledges a new rate with a status line whose second number is that rate,
       // here 2.
       t.port().receive(3, "m 300 2 C 1388 03E8\r");
     },
     SessionEnd::SettingAcknowledged, "Setting OK!"},
    {"SettingUnanswered",
     [](SessionOutcomeTest &) {
       LoggerSetting();
       setIDCallBack("ROOM-12");
     },
     SessionEnd::SettingFailed, "Setting failed!"},
};

TEST_P(SessionOutcomeTest, EachEndIsRecordedBesideItsText) {
  const OutcomeCase &c = GetParam();
  EXPECT_EQ(session.outcome.end, SessionEnd::None);
  c.drive(*this);
  // A failed ASSERT inside finish() leaves only finish(), so the comparisons below still run and
  // show how far the session came.
  finish();
  EXPECT_EQ(session.outcome.end, c.end);
  EXPECT_EQ(fakeScreen.statusLine, c.statusLine);
  // Rows without a download keep -1 and skip the counts, which would mean nothing for a connect or
  // a setting.
  if (c.received >= 0) {
    EXPECT_EQ(session.outcome.received, c.received);
    EXPECT_EQ(session.outcome.announced, c.announced);
    EXPECT_EQ(dataSets.loggedLength[0], c.received) << "the records that came are kept";
  }
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Ends, SessionOutcomeTest, ::testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// This test stands on LogicTest itself, not on the parameterised fixture, and so has to select the
// port on its own.
TEST_F(LogicTest, ANewSessionForgetsTheLastOutcome) {
  selectFakePort(3);
  dataloggerInfoCallBack();
  // 30 ticks are enough, as an unanswered connect gives up on tick 20.
  for (int i = 0; i < 30 && sessionRunning(); ++i)
    tick();
  ASSERT_EQ(session.outcome.end, SessionEnd::ConnectFailed);
  cDownloadCallBack();
  // Read before any tick has run, so it is the start of the session that must clear the outcome,
  // not its first step.
  EXPECT_EQ(session.outcome.end, SessionEnd::None) << "a running session has no outcome yet";
}

} // namespace
