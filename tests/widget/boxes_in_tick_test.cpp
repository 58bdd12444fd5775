// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes that the 100 ms timer's tick raises: a message waits until the tick
// has returned, so its event loop never runs a tick inside the tick; a
// question, which the tick needs answered, holds every tick until the person
// answers it, and what was raised before it is seen first.
#include <QPushButton>
#include <QTest>

#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "support/program_fixture.h"

namespace {

class BoxesInATick : public ProgramTest {
protected:
  struct Seen {
    ui::BoxRequest box;
    bool duringTick = false;   // shown while a tick was still running
    unsigned ticksWhileUp = 0; // ticks that ran while the person read it
  };

  void SetUp() override {
    ProgramTest::SetUp();
    fakePorts.present[3] = true;
    ports.portNo = 3;
    openCMPort(3);
    // A person who reads each box for a third of a second.
    qtScreen->setResponder([this](const ui::BoxRequest &r) {
      const std::size_t at = seen.size();
      seen.push_back({r, qtScreen->inTick(), 0});
      const unsigned before = session.tick100msCnt;
      QTest::qWait(350);
      seen[at].ticksWhileUp = session.tick100msCnt - before;
      answered += 1;
      return r.kind == ui::BoxRequest::Confirm ? confirmAnswer : true;
    });
    mainWindow().timer->start();
  }

  std::vector<Seen> seen; // in the order the boxes appeared
  std::size_t answered = 0;
};

TEST_F(BoxesInATick, AMessageIsShownAfterTheTickAndTheTimerGoesOn) {
  QTest::mouseClick(mainWindow().connectButton, Qt::LeftButton);
  // Nothing answers: the connect fails on its twentieth tick.
  ASSERT_TRUE(QTest::qWaitFor([this] { return answered >= 1; }, 5000));
  EXPECT_EQ(seen[0].box.text, "Cannot connect Datalogger!");
  EXPECT_FALSE(seen[0].duringTick) << "the box waited inside the tick that raised it";
  EXPECT_GE(seen[0].ticksWhileUp, 2u) << "the timer stops for no message";
  EXPECT_TRUE(message().startsWith("Cannot connect Datalogger!  Check that"))
      << "the status line was written before the box, and what to try after it";
}

TEST_F(BoxesInATick, AQuestionHoldsTheTimerAndComesAfterTheMessageBeforeIt) {
  QTest::mouseClick(mainWindow().downloadButton, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return session.wState == SESSION_IDENTIFY && session.sendCmdTimer != 0; }, 3000));
  fakePorts.receive(3, "i QX-314 CO2LOG\r");
  ASSERT_TRUE(QTest::qWaitFor([] { return session.ackCmdChar == 'm'; }, 3000));
  fakePorts.receive(3, "m 300 60 C 1388 03E8\r");
  ASSERT_TRUE(QTest::qWaitFor([] { return session.wState == SESSION_DOWNLOAD; }, 3000));
  fakePorts.receive(3, "m 300 60 C 1388 03E8\rd 200 400 450\r");
  // Closing the window quits the download; the program then asks before it
  // drops the unsaved record, from inside the tick that ends the session.
  EXPECT_FALSE(mainWindow().close());
  fakePorts.receive(3, ">\r");
  confirmAnswer = false;
  ASSERT_TRUE(QTest::qWaitFor([this] { return answered >= 2; }, 15000));
  ASSERT_EQ(seen.size(), 2u);

  EXPECT_EQ(seen[0].box.text, "Download failed!");
  EXPECT_EQ(seen[1].box.kind, ui::BoxRequest::Confirm);
  EXPECT_EQ(seen[1].box.text, "The Data will be cleared! Are you Sure?");
  EXPECT_EQ(seen[0].ticksWhileUp, 0u) << "the message raised before the question is held with it";
  EXPECT_EQ(seen[1].ticksWhileUp, 0u) << "no tick runs while the tick waits for the answer";
  EXPECT_FALSE(qtScreen->endRequested()) << "the person said no";
  const unsigned after = session.tick100msCnt;
  QTest::qWait(250);
  EXPECT_GT(session.tick100msCnt, after) << "the timer goes on once the question is answered";
}

} // namespace
