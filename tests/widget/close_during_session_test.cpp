// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window while the status pop-up is up: the close is the
// pop-up's Quit first, and the program ends once the session has.
#include <QPushButton>
#include <QTest>

#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "support/program_fixture.h"
#include "ui/dialogs.h"

namespace {

// Runs one download over a fake serial port up to its first stored record, closes the main window
// there and checks how the ending unfolds. Ticks are driven by hand, and the replies before the
// close go in only after tickUntil has brought the session to the expected state. close() is
// refused at first; the end request is expected once the session is idle again.
class CloseDuringSession : public ProgramTest {
protected:
  // The limit keeps a state that is never reached from looping forever; the checks after the call
  // then show the failure.
  void tickUntil(bool (*done)(), int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i)
      timeTickCallBack();
  }
};

TEST_F(CloseDuringSession, TheWindowsCloseBoxQuitsTheDownloadThenAsksAndEnds) {
  fakePorts.present[3] = true;
  ports.portNo = 3;
  openCMPort(3);
  QTest::mouseClick(mainWindow().downloadButton, Qt::LeftButton);
  ASSERT_TRUE(qtScreen->statusPopup().isVisible());
  tickUntil([] { return session.wState == SESSION_IDENTIFY && session.sendCmdTimer != 0; });
  fakePorts.receive(3, "i QX-314 CO2LOG\r");
  tickUntil([] { return session.ackCmdChar == 'm' && session.wState == SESSION_READ_STATUS; });
  fakePorts.receive(3, "m 300 60 C 1388 03E8\r");
  tickUntil([] { return session.wState == SESSION_DOWNLOAD; });
  fakePorts.receive(3, "m 300 60 C 1388 03E8\rd 200 400 450\r");
  ASSERT_EQ(dataSets.loggedLength[0], 1);

  EXPECT_FALSE(mainWindow().close()) << "the window stays while the session ends";
  EXPECT_FALSE(qtScreen->endRequested());
  EXPECT_EQ(session.sendCmdChar, 'Q');
  // Arrives after the close and is still stored, which makes the final length 2.
  fakePorts.receive(3, "d 201 401 451\r");
  EXPECT_FALSE(fakePorts.ticksOf("Q\r").empty()) << "the record is answered with a quit";
  fakePorts.receive(3, ">\r");
  tickUntil([] { return session.wState == SESSION_IDLE; });
  timeTickCallBack();

  EXPECT_FALSE(qtScreen->statusPopup().isVisible());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Download failed!");
  EXPECT_EQ(boxes[1].text, "The Data will be cleared! Are you Sure?");
  EXPECT_TRUE(qtScreen->endRequested());
  EXPECT_EQ(dataSets.loggedLength[0], 2);
}

} // namespace
