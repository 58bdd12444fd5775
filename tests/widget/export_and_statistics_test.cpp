// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export CSV and Chart > Statistics through the real window: the export
// dialog and the file it leads to, and the statistics window following the
// loaded data.
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTableWidget>

#include "data/state.h"
#include "support/program_fixture.h"
#include "ui/statistics_window.h"

namespace {

// Loads an example data file through the real menu actions, then checks the exported CSV bytes,
// the file names the save dialog returns and the cells of the statistics window. Loading and
// exporting both take their path from chosenFile, which therefore has to be set before the action
// is triggered. The last test keeps one statistics window open and checks that its table follows a
// second load, a clear and a reload.
const QString exampleFile = QString(FIXTURES_DIR) + "/data_file_example.txt";

class ExportAndStatistics : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Fixes the style the expected text relies on: semicolons between fields and quoted values
    // with a decimal comma.
    exportSettings.csvStyle = CSV_STYLE_SEMICOLON;
  }

  void trigger(const char *item) {
    auto *action = mainWindow().findChild<QAction *>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }

  void load(const char *item) {
    chosenFile = exampleFile;
    trigger(item);
    ASSERT_EQ(message(), "File Open OK.");
  }

  QString in(const char *name) const { return QDir(programDir.path()).absoluteFilePath(name); }
};

TEST_F(ExportAndStatistics, ExportThroughTheMenuWritesTheLoadedFile) {
  load("MENU_LOAD_FIRST");
  chosenFile = in("example.csv");
  trigger("MENU_EXPORT_CSV");

  // The load opened the first dialog, so the export's is at index 1.
  ASSERT_EQ(fileDialogs.size(), 2u);
  EXPECT_EQ(fileDialogs[1].kind, FileDialog::ExportCsv);
  EXPECT_EQ(fileDialogs[1].title, "Export CSV");
  EXPECT_EQ(message(), "CSV export completed. Written as example.csv in " + programDir.path() + ".");
  EXPECT_EQ(messageColour(), 0x0000FF);
  QFile file(chosenFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes start with the UTF-8 byte order mark. A reading with an error leaves its field empty
  // and puts the channel and code in the last column, as with CO2 E03 in the second record.
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                       "Date and time;Air Temp. (°C);CO2 (ppm);Humidity (%);Errors\r\n"
                                       "2024-03-05T14:30:00;\"21,4\";415;\"48,2\";\r\n"
                                       "2024-03-05T14:31:00;\"21,5\";;\"48,0\";CO2 E03\r\n"
                                       "2024-03-05T14:32:00;;1236;\"47,9\";Air Temp. E12\r\n"));
}

TEST_F(ExportAndStatistics, TheRealDialogOffersCsvFilesAndAddsTheExtension) {
  // With the fixture's chooser removed, chooseFile has to open the real dialog.
  qtScreen->setFileChooser(nullptr);
  // An extension already there is accepted in either case, while a different one is kept and gets
  // .csv added after it.
  const std::pair<QString, const char *> names[] = {
      {"run", "run.csv"}, {"run.CSV", "run.CSV"}, {"run.txt", "run.txt.csv"}};
  for (const auto &[typed, chosen] : names) {
    // Registered before chooseFile, whose return value depends on the dialog having been answered.
    answerWhenShown<QFileDialog>([typed](QFileDialog &d) {
      EXPECT_EQ(d.nameFilters(), QStringList{"CSV files (*.csv)"});
      EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
      EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite)); // the command asks
      d.selectFile(typed);
      d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
    });
    EXPECT_EQ(qtScreen->chooseFile(FileDialog::ExportCsv, "Export CSV", programDir.path().toStdString()),
              in(chosen).toStdString());
  }
}

TEST_F(ExportAndStatistics, TheWindowShowsTheLoadedDataSetsAndFollowsThem) {
  load("MENU_LOAD_FIRST");
  trigger("MENU_STATISTICS");
  auto *window = qtScreen->mainWindow().findChild<ui::StatisticsWindow *>("STATISTICS_WINDOW");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->windowTitle(), "Statistics");

  QTableWidget *table = window->table;
  auto row = [table](int r) {
    QStringList cells;
    // item() is null for a cell that was never filled, which is read here as an empty string.
    for (int c = 0; c < table->columnCount(); ++c)
      cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return cells;
  };
  ASSERT_EQ(table->columnCount(), 9);
  EXPECT_EQ(table->horizontalHeaderItem(6)->text(), "> 1000 ppm");
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(row(0), (QStringList{"1", "Air Temp. (C)", "2", "21.4", "21.45", "21.5", "", "", ""}));
  // Two valid readings, 415 and 1236, average 825.5; one of the two lies above 1000 ppm, hence
  // 50.0 %.
  EXPECT_EQ(row(1), (QStringList{"1", "CO2 (ppm)", "2", "415", "825.5", "1236", "50.0 %  0:01:00", "0.0 %  0:00:00",
                                 "0.0 %  0:00:00"}));
  EXPECT_EQ(row(2), (QStringList{"1", "Humidity (%)", "3", "47.9", "48.03", "48.2", "", "", ""}));

  // Open while the comparison file comes in and while both are cleared.
  load("MENU_LOAD_SECOND");
  // Three rows per data set, so row 4 is the comparison's CO2 row; the same file gives the same
  // mean.
  ASSERT_EQ(table->rowCount(), 6);
  EXPECT_EQ(row(4)[0], "2 (comparison)");
  EXPECT_EQ(row(4)[4], "825.5");
  mainWindow().clearButton->click();
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(row(0)[0], "No data loaded.");
  load("MENU_LOAD_FIRST");
  ASSERT_EQ(table->rowCount(), 3);
  // A span left over from the "No data loaded." row would cover the other cells of the first data
  // row.
  EXPECT_EQ(table->columnSpan(0, 0), 1);
  EXPECT_EQ(row(0)[1], "Air Temp. (C)");
}

} // namespace
