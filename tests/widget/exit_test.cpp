// SPDX-License-Identifier: GPL-3.0-or-later
// Ending the program: the Exit command, its menu item, the main panel's close
// event and a real close of the main window all pass the unsaved-download check
// first.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "core/startup.h"
#include "data/state.h"
#include "seams/screen.h"
#include "support/data_set_fill.h"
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

// The exit question as the person meets it: the warning's Yes and No, and
// "Save..." beside them, which saves before the program ends. A save that
// writes nothing (the dialog cancelled) leaves the program running with the
// download still unsaved.
struct SaveAtExitCase {
  const char *name;
  const char *button;
  bool fileChosen; // what the save dialog answers
  bool quits;
  bool written;
};

void PrintTo(const SaveAtExitCase &c, std::ostream *os) { *os << c.name; }

class SaveAtExit : public ProgramTest, public ::testing::WithParamInterface<SaveAtExitCase> {};

TEST_P(SaveAtExit, TheQuestionOffersToSaveFirst) {
  const SaveAtExitCase &c = GetParam();
  qtScreen->setResponder({});
  const QString target = programDir.filePath("kept.txt");
  fillDataSet(0, plainRecords(3));
  dataFlags.loggerDownloaded = 1;
  dataFlags.file1Saved = 0;
  chosenFile = c.fileChosen ? target : QString();
  QStringList shown;
  QString title, text;
  answerWhenShown<QMessageBox>([&](QMessageBox &box) {
    title = box.windowTitle();
    text = box.text();
    QAbstractButton *answer = nullptr;
    for (QAbstractButton *button : box.buttons()) {
      shown << button->text().remove('&');
      if (button->text().remove('&') == c.button)
        answer = button;
    }
    // A box without the button is closed, so that the test fails, not hangs.
    if (answer)
      QMetaObject::invokeMethod(answer, "click", Qt::QueuedConnection);
    else
      QMetaObject::invokeMethod(&box, "reject", Qt::QueuedConnection);
  });
  ExitProgram();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"No", "Save...", "Yes"}));
  EXPECT_EQ(title, "Warning!");
  EXPECT_EQ(text, "The Data will be cleared! Are you Sure?");
  EXPECT_EQ(qtScreen->endRequested(), c.quits);
  EXPECT_EQ(QFile::exists(target), c.written);
  EXPECT_EQ(static_cast<bool>(dataFlags.loggerDownloaded), !c.written);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveAtExit,
                         ::testing::Values(SaveAtExitCase{"SaveThenExit", "Save...", true, true, true},
                                           SaveAtExitCase{"SaveCancelledStays", "Save...", false, false, false},
                                           SaveAtExitCase{"YesExitsUnsaved", "Yes", true, true, false},
                                           SaveAtExitCase{"NoStays", "No", true, false, false}),
                         [](const ::testing::TestParamInfo<SaveAtExitCase> &info) { return info.param.name; });

} // namespace
