// SPDX-License-Identifier: GPL-3.0-or-later
// The status pop-up's progress bar as the session drives it: over the records
// the logger announced during a download, and no bar for the other exchanges.
#include <string>

#include "core/logger_settings.h"
#include "core/session.h"
#include "core/state.h"
#include "link/serial_ports.h"
#include "support/logger_lines.h"
#include "support/logic_fixture.h"

namespace {

// Drives the session through connects, downloads and a setting on a fake port, handing it logger
// replies one by one, and checks what the status pop-up is told about progress. Two views of that
// are read: statusProgress for the present state, and progressShown for the whole series, which
// also catches a bar that came and went. A reply is received only once the session is ready for
// it, so the tests tick until the command has gone out or start from a running download.
class DownloadProgressTest : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    selectFakePort(3);
  }
};

TEST_F(DownloadProgressTest, ConnectShowsNoBar) {
  dataloggerInfoCallBack();
  EXPECT_EQ(fakeScreen.statusProgress.total, 0);
  tickUntilSent("I\r");
  fakePorts.receive(3, identity);
  tickUntilSent("M\r");
  fakePorts.receive(3, status100);
  tick(10);
  ASSERT_EQ(session.wState, SESSION_IDLE);
  // The whole series is checked, since a bar shown briefly in mid-connect would not be seen in the
  // final state.
  for (const FakeScreen::Progress &p : fakeScreen.progressShown)
    EXPECT_EQ(p.total, 0) << "a bar during a connect";
}

TEST_F(DownloadProgressTest, BarRunsFromNoneToTheAnnouncedCountAtTheMeasuredPace) {
  startDownload(status100);
  ASSERT_FALSE(fakeScreen.progressShown.empty());
  EXPECT_EQ(fakeScreen.statusProgress.done, 0);
  EXPECT_EQ(fakeScreen.statusProgress.total, 100) << "300 values announced: 100 records";
  EXPECT_GT(fakeScreen.statusProgress.secondsLeft, 0);
  // Dropping the series here leaves the loop at the end with only what the incoming records bring.
  fakeScreen.progressShown.clear();

  // 25 records in 3 s: the rest at that pace takes about 9 s, far longer than
  // the line's rate would say (about 2 s).
  fakePorts.receive(3, status100 + records(0, 25));
  // Thirty ticks make up the 3 s, 0.1 s each. The 75 records left at 25 per 3 s need 9 s, and the
  // checks allow one second either way.
  tick(30);
  EXPECT_EQ(fakeScreen.statusProgress.done, 25);
  EXPECT_GE(fakeScreen.statusProgress.secondsLeft, 8);
  EXPECT_LE(fakeScreen.statusProgress.secondsLeft, 10);

  // The arguments are first record and count: 25 done plus 50 gives 75, and the last 25 complete
  // the 100.
  fakePorts.receive(3, records(25, 50));
  tick();
  EXPECT_EQ(fakeScreen.statusProgress.done, 75);
  fakePorts.receive(3, records(75, 25));
  tick();
  ASSERT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Download OK!");

  int last = 0;
  for (const FakeScreen::Progress &p : fakeScreen.progressShown) {
    EXPECT_EQ(p.total, 100);
    EXPECT_GE(p.done, last) << "the bar never runs back";
    last = p.done;
  }
  EXPECT_EQ(fakeScreen.statusProgress.done, 100) << "the bar is full before the pop-up goes";
  EXPECT_EQ(fakeScreen.statusProgress.secondsLeft, 0);
}

TEST_F(DownloadProgressTest, LaterExchangesShowNoBarOfTheLastDownload) {
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 100));
  tick();
  ASSERT_EQ(session.wState, SESSION_IDLE);
  // Without a full bar left behind, the zero checks below would prove nothing.
  ASSERT_EQ(fakeScreen.statusProgress.total, 100);

  fakeScreen.confirmAnswer = true; // the download was not saved
  dataloggerInfoCallBack();
  EXPECT_EQ(fakeScreen.statusProgress.total, 0) << "connect";
  QuitDownloadCallBack();
  tick();

  // The connect has already cleared the total, so an old bar is put back by hand to show that the
  // search clears it as well.
  fakeScreen.statusProgress = {5, 100, 1};
  AutoConnectCallBack();
  EXPECT_EQ(fakeScreen.statusProgress.total, 0) << "automatic search";
  QuitDownloadCallBack();
  tick();

  fakeScreen.statusProgress = {5, 100, 1};
  LoggerSetting();
  setSampleRateCallBack(2);
  ASSERT_EQ(session.wState, SESSION_SETUP_SEND);
  EXPECT_EQ(fakeScreen.statusProgress.total, 0) << "a setting";
}

TEST_F(DownloadProgressTest, EmptyLoggerShowsNoBar) {
  cDownloadCallBack();
  tickUntilSent("I\r");
  fakePorts.receive(3, identity);
  tickUntilSent("M\r");
  // The first number is the count of values announced, here 0, so after the D command the repeated
  // status alone completes the download.
  fakePorts.receive(3, "m 0 60 C 1388 03E8\r");
  tickUntilSent("D\r");
  fakePorts.receive(3, "m 0 60 C 1388 03E8\r");
  tick();
  EXPECT_EQ(fakeScreen.statusLine, "Download OK!");
  for (const FakeScreen::Progress &p : fakeScreen.progressShown)
    EXPECT_EQ(p.total, 0);
}

} // namespace
