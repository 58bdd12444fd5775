// SPDX-License-Identifier: GPL-3.0-or-later
// The Print command reports a failed print, and only that.
#include "data/printing.h"

#include "support/logic_fixture.h"

namespace {

class Printing : public LogicTest {};

TEST_F(Printing, OnlyAFailureIsReported) {
  const struct {
    PrintResult result;
    bool reported;
  } cases[] = {{PrintResult::Printed, false}, {PrintResult::Cancelled, false}, {PrintResult::Failed, true}};
  for (const auto &c : cases) {
    // The boxes are cleared so that each case sees only its own. The print counter is left running
    // and must reach 3, which shows that a cancelled or failed print was attempted too.
    fakeScreen.boxes.clear();
    fakeScreen.printResult = c.result;
    PrintGraph();
    if (c.reported) {
      // Asserted before boxes[0] is read, as the list may be empty.
      ASSERT_EQ(fakeScreen.boxes.size(), 1u);
      EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Message);
      EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
      EXPECT_EQ(fakeScreen.boxes[0].text, "Occur Error in Printing!");
    } else {
      EXPECT_TRUE(fakeScreen.boxes.empty());
    }
  }
  EXPECT_EQ(fakeScreen.prints, 3);
}

} // namespace
