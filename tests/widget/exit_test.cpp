// Ending the program: the Exit command, the main panel's close event and a real
// close of the main window all pass the unsaved-download check first.
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "core/startup.h"
#include "data/datasets.h"
#include "support/program_fixture.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"

namespace {

enum class How { ExitCommand, PanelCloseEvent, WindowClose };

struct ExitCase {
  How how;
  char downloaded;
  int answer; // 1 yes, 0 no, if asked
  bool asked;
  bool quits;
};

std::string caseName(const ExitCase &c) {
  const char *how[] = {"ExitCommand", "PanelCloseEvent", "WindowClose"};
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
    ASSERT_TRUE(popups.empty());
  }

  void ask(How how) {
    switch (how) {
    case How::ExitCommand:
      ExitProgram(MAIN_MENU_BAR, MENU_EXIT, nullptr, mainPanel);
      break;
    case How::PanelCloseEvent:
      EXPECT_EQ(pMonitorCallBack(mainPanel, EVENT_CLOSE), 0);
      break;
    case How::WindowClose:
      ui::panelWidget(mainPanel)->close();
      break;
    }
  }
};

TEST_P(Exit, EndsOnlyWhenNothingUnsavedOrTheUserAgrees) {
  const ExitCase &c = GetParam();
  loggerDownloaded = c.downloaded;
  file1Saved = c.downloaded ? 0 : 1;
  loggedLength[0] = 3;
  sendUserMessage("Download OK!", COLOUR_BLUE);
  confirmAnswer = c.answer;

  ask(c.how);

  if (c.asked) {
    expectUnsavedDownloadQuestion();
  } else {
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(message(), "Download OK!");
    EXPECT_EQ(messageColour(), 0x0000FF);
  }
  EXPECT_EQ(ui::userInterfaceQuitRequested(), c.quits);

  if (!c.quits) {
    // Abandoned: the window and the unsaved data stay.
    EXPECT_TRUE(ui::panelWidget(mainPanel)->isVisible());
    EXPECT_EQ(loggerDownloaded, 1);
    EXPECT_EQ(loggedLength[0], 3);
  }
}

std::vector<ExitCase> exitCases() {
  std::vector<ExitCase> cases;
  for (How how : {How::ExitCommand, How::PanelCloseEvent, How::WindowClose}) {
    cases.push_back({how, 1, 0, true, false});
    cases.push_back({how, 1, 1, true, true});
    cases.push_back({how, 0, 0, false, true}); // a "no" is never asked for
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, Exit, ::testing::ValuesIn(exitCases()),
                         [](const ::testing::TestParamInfo<ExitCase> &info) { return caseName(info.param); });

// Once abandoned, the same command asks again rather than remembering the no.
TEST_F(ProgramTest, ExitAbandonedOnceAsksAgainAndThenEnds) {
  popups.clear();
  loggerDownloaded = 1;
  confirmAnswer = 0;
  ui::panelWidget(mainPanel)->close();
  EXPECT_FALSE(ui::userInterfaceQuitRequested());
  confirmAnswer = 1;
  ui::panelWidget(mainPanel)->close();
  EXPECT_EQ(popups.size(), 2u);
  EXPECT_TRUE(ui::userInterfaceQuitRequested());
}

} // namespace
