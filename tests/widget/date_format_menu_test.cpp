// SPDX-License-Identifier: GPL-3.0-or-later
// Settings > Date Format in the real window: its three orders, the mark on
// the one in use, every date shown redrawn in the order chosen, and the order
// kept in local.ini at the exit.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <fstream>
#include <sstream>
#include <string>

#include "base/state.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"

namespace {

// Drives the date format menu through its actions and reads the result back from the menu's marks,
// the table, the file information pane and local.ini. The helpers read the live widgets or the
// file afresh at each call, so a test can compare before and after a choice. A second test presses
// the real buttons of a message box and checks the index that chooseAnswer returns.
class DateFormatMenu : public ProgramTest {
protected:
  QAction *item(const char *name) { return mainWindow().findChild<QAction *>(name); }
  // The marks as the menu shows them when it opens.
  std::vector<bool> marks() {
    // Emitting the signal stands in for opening the menu, so the marks are brought up to date
    // before they are read.
    emit mainWindow().dateFormatMenu->aboutToShow();
    return {item("MENU_DATE_FORMAT_YMD")->isChecked(), item("MENU_DATE_FORMAT_DMY")->isChecked(),
            item("MENU_DATE_FORMAT_MDY")->isChecked()};
  }
  QString tableDate(int row) {
    const QAbstractItemModel &model = *mainWindow().table->model();
    return model.data(model.index(row, 1)).toString();
  }
  std::string iniText() {
    // Binary mode keeps the \r\n line ends that the test searches for.
    std::ifstream in(programDir.filePath("local.ini").toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(DateFormatMenu, TheOrderChosenIsShownEverywhereAndKept) {
  ASSERT_NE(item("MENU_DATE_FORMAT_YMD"), nullptr);
  // The ampersand marks the keyboard shortcut in the label and isn't part of the wording.
  EXPECT_EQ(item("MENU_DATE_FORMAT_YMD")->text().remove('&'), "Year-month-day (Y-M-D)");
  EXPECT_EQ(item("MENU_DATE_FORMAT_DMY")->text().remove('&'), "Day-month-year (D-M-Y)");
  EXPECT_EQ(item("MENU_DATE_FORMAT_MDY")->text().remove('&'), "Month-day-year (M-D-Y)");
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false})) << "local.ini says Y-M-D";

  // Data and description are drawn once here, in Y-M-D. No redraw is called after the menu choices
  // below, so the changed dates must come from the actions themselves.
  fillDataSet(0, plainRecords(3));
  dataFlags.fileFirst = true;
  setFile_description(0);
  update_table(0);
  const QPlainTextEdit *info = mainWindow().findChild<QPlainTextEdit *>("MAIN_FILE1_INFO");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->toPlainText().contains("StartTime: 2010-05-20 14:30:00")) << info->toPlainText().toStdString();
  ASSERT_EQ(tableDate(0), "2010-05-20");

  item("MENU_DATE_FORMAT_DMY")->trigger();
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_DMY);
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(info->toPlainText().contains("StartTime: 20-05-2010 14:30:00")) << info->toPlainText().toStdString();
  EXPECT_EQ(tableDate(0), "20-05-2010");

  item("MENU_DATE_FORMAT_MDY")->trigger();
  EXPECT_EQ(tableDate(2), "05-20-2010");
  // Called directly to write local.ini while the window is still open; the \r\n on both sides
  // makes the match a whole line.
  end_saveInformation();
  EXPECT_NE(iniText().find("\r\nDate Format = M-D-Y\r\n"), std::string::npos) << iniText();
}

// The question of several answers as the user meets it: a button for each
// answer, and Cancel for none.
TEST_F(DateFormatMenu, AQuestionOfSeveralAnswersIsAButtonEach) {
  qtScreen->setResponder({});
  const std::vector<std::string> answers = {"M-D-Y", "D-M-Y"};
  const struct {
    const char *button;
    // The expected number is the position in answers, so D-M-Y gives 1 although it is tried first;
    // Cancel gives -1.
    int chosen;
  } cases[] = {{"D-M-Y", 1}, {"M-D-Y", 0}, {"Cancel", -1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    QStringList shown;
    // Set up before chooseAnswer, which doesn't return until the box is answered.
    answerWhenShown<QMessageBox>([&c, &shown](QMessageBox &box) {
      for (QAbstractButton *button : box.buttons()) {
        shown << button->text().remove('&');
        if (button->text().remove('&') == c.button) {
          // Queued, so the click comes after the loop has listed every button and not while the
          // box is still being walked.
          QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        }
      }
    });
    EXPECT_EQ(qtScreen->chooseAnswer("Date order", "Which order?", answers), c.chosen);
    // Sorted so that the order of the buttons in the box doesn't matter.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Cancel", "D-M-Y", "M-D-Y"}));
  }
}

} // namespace
