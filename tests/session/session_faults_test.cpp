// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions that end badly end cleanly: no late record after a failure, a
// quit that comes before the logger's first answer, a search that fails
// part-way, a window closed during a session, a NUL inside a line.
#include <string>
#include <string_view>

#include "core/answer_apply.h"
#include "core/session.h"
#include "core/startup.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "core/state.h"
#include "link/state.h"
#include "support/logger_lines.h"
#include "support/logic_fixture.h"

namespace {

// Each test starts with port 3 selected, so whatever fakePorts.receive(3, ...) delivers reaches
// the session under test.
class SessionFaults : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    selectFakePort(3);
  }

  // The limit makes a session that hangs fail the test instead of looping forever. 200 ticks leave
  // ample room for the 80 ticks of silence that end a download. The ASSERT leaves only this
  // helper, so the caller's own checks still run after a failure.
  void tickUntilIdle(int limit = 200) {
    for (int i = 0; i < limit && session.wState != SESSION_IDLE; ++i)
      tick();
    ASSERT_EQ(session.wState, SESSION_IDLE);
  }
};

TEST_F(SessionFaults, NoRecordEntersDataSetZeroAfterAFailedDownload) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "silence");
    startDownload(status100);
    fakePorts.receive(3, status100 + records(0, 10));
    if (quit) {
      QuitDownloadCallBack();
      fakePorts.receive(3, records(10, 1) + ">\r");
    }
    tickUntilIdle();
    ASSERT_EQ(fakeScreen.statusLine, "Download failed!");
    // Ten records after the silence, eleven after the quit, since records(10, 1) still came in.
    // The late lines carry on at index kept, so if they were stored the length would grow to 15 or
    // 16.
    const int kept = dataSets.loggedLength[0];
    fakePorts.receive(3, records(kept, 5));
    EXPECT_EQ(dataSets.loggedLength[0], kept) << "a late record is not stored behind the picture";
    // The failed download still counts as unsaved. Clearing the flag lets the second pass start
    // without the question about unsaved data.
    dataFlags.loggerDownloaded = 0;
  }
}

TEST_F(SessionFaults, AQuitBeforeTheLoggersFirstAnswerIsStillSent) {
  startDownload(status100);
  // The quit is requested while the status that answers "D" is still outstanding, so it has to
  // wait for a line from the logger before it can go out.
  QuitDownloadCallBack();
  fakePorts.receive(3, status100);
  EXPECT_EQ(fakePorts.ticksOf("Q\r").size(), 1u) << "the status answer is answered with a quit";
  // A quit empties the port's queue, so records come one by one here.
  fakePorts.receive(3, records(0, 1));
  fakePorts.receive(3, records(1, 1));
  // One for the status and one for each of the two records, 1 + 2 = 3. The records are stored all
  // the same, hence the length of 2 below.
  EXPECT_EQ(fakePorts.ticksOf("Q\r").size(), 3u) << "and so is every record that still comes";
  fakePorts.receive(3, ">\r");
  tickUntilIdle();
  EXPECT_EQ(fakeScreen.statusLine, "Download failed!");
  EXPECT_EQ(dataSets.loggedLength[0], 2);
}

TEST_F(SessionFaults, ASearchThatFailsPartWayEndsOnItsFirstPort) {
  fakePorts.present[5] = true;
  AutoConnectCallBack();
  ASSERT_EQ(session.prePortNo, 3);
  // Waiting for "I" on port 5 proves that the search has left port 3 before the answer arrives.
  // Without that step the failure would say nothing about the way back.
  tickUntilSent("I\r", 5);
  fakePorts.receive(5, identity); // COM5 answers "I" but never "M"
  tickUntilIdle();
  EXPECT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_EQ(fakeScreen.checkedPorts(), std::vector<int>{3});
  EXPECT_TRUE(fakePorts.isOpen[3]);
  EXPECT_FALSE(fakePorts.isOpen[5]);
}

TEST_F(SessionFaults, ClosingTheWindowDuringADownloadQuitsItAndThenEnds) {
  // The order of the answers matters. The first pass leaves its records unsaved, so the second
  // pass is asked before its download, and by then confirmAnswer is true.
  for (bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    fakeScreen.boxes.clear();
    fakeScreen.ended = false;
    fakeScreen.confirmAnswer = answer;
    startDownload(status100);
    fakeScreen.boxes.clear(); // the question before the download, the second time round
    fakePorts.receive(3, status100 + records(0, 10));
    // Closing only asks for a quit here: 'Q' waits in sendCmdChar and goes out when the next
    // record comes.
    pMonitorCallBack(PanelEvent::Close);
    EXPECT_FALSE(fakeScreen.ended) << "not before the session is over";
    EXPECT_EQ(session.sendCmdChar, 'Q');
    fakePorts.receive(3, records(10, 1));
    EXPECT_FALSE(fakePorts.ticksOf("Q\r").empty());
    fakePorts.receive(3, ">\r");
    tickUntilIdle();
    tick();
    // The closing question has replaced "Download failed!" on the status line, so the failure
    // itself is checked by its box.
    EXPECT_EQ(fakeScreen.statusLine, "WARNING: Data is not store !");
    ASSERT_EQ(fakeScreen.boxes.size(), 2u);
    EXPECT_EQ(fakeScreen.boxes[0].text, "Download failed!");
    EXPECT_EQ(fakeScreen.boxes[1].text, "The Data will be cleared! Are you Sure?");
    EXPECT_EQ(fakeScreen.ended, answer);
    // The request to close is used up whichever way the user answers. Were it to stay set, the
    // five ticks below would ask again.
    EXPECT_EQ(session.exitAfterSession, 0);
    tick(5);
    EXPECT_EQ(fakeScreen.boxes.size(), 2u) << "asked once";
  }
}

TEST_F(SessionFaults, ClosingTheWindowWithNoSessionEndsAtOnce) {
  pMonitorCallBack(PanelEvent::Close);
  EXPECT_TRUE(fakeScreen.ended);
}

TEST_F(SessionFaults, ANulInsideALineIsADelimiterLikeABlank) {
  // The state and the pending command are set by hand, because the parser is called directly here
  // without a session having sent "I".
  session.wState = SESSION_READ_STATUS;
  session.ackCmdChar = 'i';
  session.sendCmdChar = 'I';
  // The length is given because a view made from the bare literal would stop at the first NUL: 1 +
  // 1 + 6 + 1 + 6 = 15 characters.
  eiPaser(std::string_view("i\0QX-314\0CO2LOG", 15));
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
  EXPECT_STREQ(logger.eDeviceName, "CO2LOG");
  EXPECT_EQ(session.sendCmdChar, 0);

  // Through the port as well: the framer keeps the NULs of a line.
  session.ackCmdChar = 'm';
  session.sendCmdChar = 'M';
  // The NUL is added as a character of its own. Written inside the literal, "\0300" would be read
  // as the octal escape \030 followed by a 0.
  fakePorts.receive(3, std::string("m") + '\0' + "300 60 C 1388 03E8\r");
  EXPECT_EQ(logger.eLengthDatalogger, 300);
  EXPECT_EQ(logger.eStartTime, 0x138803E8u);
}

} // namespace
