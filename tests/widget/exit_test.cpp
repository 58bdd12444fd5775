// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program: the Exit command, its menu item, the main panel's close
// event and a real close of the main window all pass the unsaved-download check
// first.
#include <QAction>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "core/startup.h"
#include "data/state.h"
#include "seams/screen.h"
#include "support/program_fixture.h"

namespace {

enum class How { ExitCommand, ExitMenuItem, PanelCloseEvent, WindowClose };

struct ExitCase {
  How how;
  char downloaded;
  bool answer; // yes or no, if asked
  bool asked;
  bool quits;
};

std::string caseName(const ExitCase &c) {
  const char *how[] = {"ExitCommand", "ExitMenuItem", "PanelCloseEvent", "WindowClose"};
  return std::string(how[static_cast<int>(c.how)]) + (c.downloaded ? "_Downloaded" : "_Saved") +
         (c.answer ? "_Yes" : "_No");
}

void PrintTo(const ExitCase &c, std::ostream *os) { *os << caseName(c); }

class Exit : public ProgramTest, public ::testing::WithParamInterface<ExitCase> {
protected:
  Exit() { startAutomatically = false; }

  void SetUp() override {
    ProgramTest::SetUp();
    writeIni("[General]\nDate Format = Y-M-D\n[COMPort]\nCOMPortNo = 4\n[DataLoggerSET]\nSampleRate = 2\n");
    startProgram();
    ASSERT_TRUE(boxes.empty());
  }

  void ask(How how) {
    switch (how) {
    case How::ExitCommand:
      ExitProgram();
      break;
    case How::ExitMenuItem: {
      // Through the item the user picks, so the wiring is part of the case.
      auto *item = mainWindow().findChild<QAction *>("MENU_EXIT");
      ASSERT_NE(item, nullptr);
      item->trigger();
      break;
    }
    case How::PanelCloseEvent:
      pMonitorCallBack(PanelEvent::Close);
      break;
    case How::WindowClose:
      mainWindow().close();
      break;
    }
  }
};

TEST_P(Exit, EndsOnlyWhenNothingUnsavedOrTheUserAgrees) {
  const ExitCase &c = GetParam();
  dataFlags.loggerDownloaded = c.downloaded;
  dataFlags.file1Saved = c.downloaded ? 0 : 1;
  dataSets.loggedLength[0] = 3;
  sendUserMessage("Download OK!", COLOUR_BLUE);
  confirmAnswer = c.answer;

  ask(c.how);

  if (c.asked) {
    expectUnsavedDownloadQuestion();
  } else {
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(message(), "Download OK!");
    EXPECT_EQ(messageColour(), 0x0000FF);
  }
  EXPECT_EQ(qtScreen->endRequested(), c.quits);

  if (!c.quits) {
    // Abandoned: the window and the unsaved data stay.
    EXPECT_TRUE(mainWindow().isVisible());
    EXPECT_EQ(dataFlags.loggerDownloaded, 1);
    EXPECT_EQ(dataSets.loggedLength[0], 3);
  }
}

std::vector<ExitCase> exitCases() {
  std::vector<ExitCase> cases;
  for (How how : {How::ExitCommand, How::ExitMenuItem, How::PanelCloseEvent, How::WindowClose}) {
    cases.push_back({how, 1, false, true, false});
    cases.push_back({how, 1, true, true, true});
    cases.push_back({how, 0, false, false, true}); // a "no" is never asked for
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, Exit, ::testing::ValuesIn(exitCases()),
                         [](const ::testing::TestParamInfo<ExitCase> &info) { return caseName(info.param); });

// Once abandoned, the same command asks again rather than remembering the no.
TEST_F(ProgramTest, ExitAbandonedOnceAsksAgainAndThenEnds) {
  boxes.clear();
  dataFlags.loggerDownloaded = 1;
  confirmAnswer = false;
  mainWindow().close();
  EXPECT_FALSE(qtScreen->endRequested());
  confirmAnswer = true;
  mainWindow().close();
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(qtScreen->endRequested());
}

} // namespace
