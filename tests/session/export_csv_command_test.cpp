// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export CSV: which data set it writes, the dialog, the Replace
// question, and what the status line and the boxes say.
#include <QFile>
#include <fstream>
#include <sstream>

#include "base/bounded_copy.h"
#include "base/state.h"
#include "core/file_commands.h"
#include "data/csv_export.h"
#include "support/data_set_fill.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/logic_fixture.h"

namespace {

// Runs ExportCsvCallBack against a fake screen and checks the file it writes, the flags and what
// the user sees. Each test puts the user's answers into fakeScreen first (chosenFile,
// choiceAnswer, confirmAnswer), fills data set 0, 1 or neither, and then calls the command. The
// files go into programDir and are compared with csvText of the data set still in memory. Dialogs
// and boxes pile up in fakeScreen over the calls of a test, so a test with several calls either
// clears them or counts on the sum.
class ExportCsvCommand : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    // Goes with the {',', '.'} passed to csvText in the tests; the two must change together.
    exportSettings.csvStyle = CSV_STYLE_COMMA;
    // Nothing is written here: it shows up in the folder the dialog is offered, while the file
    // goes to chosenFile.
    copyText(sLocal.savePath, "/data/out");
  }
  std::string path(const char *name) const { return programDir.filePath(name).toStdString(); }
};

TEST_F(ExportCsvCommand, WritesDataSetZeroAndLeavesAnUnsavedDownloadUnsaved) {
  fillDataSet(0, plainRecords(3));
  // Together the two flags mean a download not yet saved. A CSV export does not count as saving,
  // so both must come out unchanged.
  dataFlags.loggerDownloaded = 1;
  dataFlags.file1Saved = 0;
  fakeScreen.chosenFile = path("office.csv");
  ExportCsvCallBack();

  // An ASSERT, since the lines below index dialogs[0].
  ASSERT_EQ(fakeScreen.dialogs.size(), 1u);
  EXPECT_EQ(fakeScreen.dialogs[0].kind, FileDialog::ExportCsv);
  EXPECT_EQ(fakeScreen.dialogs[0].title, "Export CSV");
  // Named after the data set's first record, in the save folder while no
  // export has chosen one of its own.
  EXPECT_EQ(fakeScreen.dialogs[0].folder, "/data/out/data_2010-05-20_1430.csv");
  EXPECT_EQ(contents(fakeScreen.chosenFile), csvText(0, {',', '.'}));
  EXPECT_EQ(fakeScreen.statusLine,
            "CSV export completed. Written as office.csv in " + programDir.path().toStdString() + ".");
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_BLUE);
  EXPECT_TRUE(fakeScreen.boxes.empty());
  EXPECT_EQ(dataFlags.file1Saved, 0);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
}

// With records in both data sets the user chooses which one; the status line
// names it, and no answer writes nothing and opens no dialog.
TEST_F(ExportCsvCommand, WithTwoDataSetsAsksWhichAndSaysWhichWasWritten) {
  // answer is the position of the button, from 0, while the texts count from 1: answer 1 is "Data
  // Set 2" and must give csvText(1). -1 stands for no answer.
  const struct {
    int answer;
    const char *status; // before " as both.csv in FOLDER."
  } cases[] = {
      {0, "CSV export completed. Data set 1 written"}, {1, "CSV export completed. Data set 2 written"}, {-1, nullptr}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    // Different lengths, 3 and 5 records, make the two CSV texts differ, so writing the wrong set
    // is noticed.
    fillDataSet(0, plainRecords(3));
    fillDataSet(1, plainRecords(5));
    // The file of the round before would bring up the Replace question as a second box, and would
    // make the -1 round find a file it did not write.
    QFile::remove(QString::fromStdString(path("both.csv")));
    fakeScreen.boxes.clear();
    fakeScreen.dialogs.clear();
    fakeScreen.statusLine.clear();
    fakeScreen.chosenFile = path("both.csv");
    fakeScreen.choiceAnswer = c.answer;
    const FileResult result = ExportCsvCallBack();
    ASSERT_EQ(fakeScreen.boxes.size(), 1u);
    EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Choice);
    EXPECT_EQ(fakeScreen.boxes[0].title, "Export CSV");
    EXPECT_EQ(fakeScreen.boxes[0].text, "Two data sets are loaded. Which one is to be written to the CSV file?");
    EXPECT_EQ(fakeScreen.boxes[0].answers, (std::vector<std::string>{"Data Set 1", "Data Set 2"}));
    // Has to leave the round here: the std::string built from c.status below must not get a null
    // pointer.
    if (!c.status) {
      EXPECT_EQ(result.status, FileStatus::Cancelled);
      EXPECT_TRUE(fakeScreen.dialogs.empty());
      EXPECT_FALSE(QFile::exists(QString::fromStdString(path("both.csv"))));
      continue;
    }
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(contents(path("both.csv")), csvText(c.answer, {',', '.'}));
    EXPECT_EQ(fakeScreen.statusLine,
              std::string(c.status) + " as both.csv in " + programDir.path().toStdString() + ".");
  }
}

TEST_F(ExportCsvCommand, OnlyAComparisonFileLoadedExportsThat) {
  fillDataSet(1, plainRecords(4));
  fakeScreen.chosenFile = path("comparison.csv");
  ExportCsvCallBack();
  EXPECT_EQ(contents(fakeScreen.chosenFile), csvText(1, {',', '.'}));
  EXPECT_EQ(fakeScreen.dialogs[0].folder, "/data/out/data_2010-05-20_1430.csv") << "the set exported names the file";
  EXPECT_EQ(fakeScreen.statusLine,
            "CSV export completed. Written as comparison.csv in " + programDir.path().toStdString() + ".");
}

TEST_F(ExportCsvCommand, TheNextExportStartsInTheFolderOfTheLastOneAndSavesKeepTheirOwn) {
  fillDataSet(0, plainRecords(3));
  // The ID takes the place of "data" at the front of the suggested name, as the second dialog
  // shows.
  copyText(dataSets.eId[0], "QX-314");
  fakeScreen.chosenFile = path("first.csv");
  ExportCsvCallBack();
  fakeScreen.chosenFile = path("second.csv");
  ExportCsvCallBack();
  ASSERT_EQ(fakeScreen.dialogs.size(), 2u);
  EXPECT_EQ(fakeScreen.dialogs[1].folder, path("QX-314_2010-05-20_1430.csv"));
  EXPECT_STREQ(sLocal.exportPath, programDir.path().toStdString().c_str());
  EXPECT_STREQ(sLocal.savePath, "/data/out");

  // A failed or cancelled export keeps the folder it had.
  fakeScreen.chosenFile = "/no such folder/third.csv";
  // Neither this failure nor the cancel after it may touch exportPath, so one check after both is
  // enough.
  ExportCsvCallBack();
  fakeScreen.chosenFile.clear();
  ExportCsvCallBack();
  EXPECT_STREQ(sLocal.exportPath, programDir.path().toStdString().c_str());
}

TEST_F(ExportCsvCommand, NothingToExportSaysSoWithoutADialog) {
  // A usable name is ready, so a command that went on regardless would leave a file for the last
  // check to find.
  fakeScreen.chosenFile = path("empty.csv");
  ExportCsvCallBack();
  EXPECT_TRUE(fakeScreen.dialogs.empty());
  EXPECT_EQ(fakeScreen.statusLine, "No data to export.");
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_RED);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(fakeScreen.chosenFile)));
}

TEST_F(ExportCsvCommand, CancelOrARefusedReplaceWritesNothing) {
  fillDataSet(0, plainRecords(3));
  const std::string statusBefore = fakeScreen.statusLine;
  ExportCsvCallBack(); // cancelled: no file chosen
  EXPECT_EQ(fakeScreen.statusLine, statusBefore);

  fakeScreen.chosenFile = path("old.csv");
  // The unnamed stream is closed at the end of the statement, so "old" is on disk before the
  // command looks.
  std::ofstream(fakeScreen.chosenFile) << "old";
  fakeScreen.confirmAnswer = false;
  ExportCsvCallBack();
  // One box in all: the cancelled call above added none.
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Confirm);
  EXPECT_EQ(fakeScreen.boxes[0].text, "File  " + fakeScreen.chosenFile + "  existed. Replace it?");
  EXPECT_EQ(contents(fakeScreen.chosenFile), "old");

  fakeScreen.confirmAnswer = true;
  ExportCsvCallBack();
  EXPECT_EQ(contents(fakeScreen.chosenFile), csvText(0, {',', '.'}));
}

TEST_F(ExportCsvCommand, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  // 3000 records cannot fit in the limit of 1000 set below, so the write has to fail.
  fillDataSet(0, plainRecords(3000));
  fakeScreen.chosenFile = path("full.csv");
  std::ofstream(fakeScreen.chosenFile) << "old";
  {
    // The block ends the limit as soon as the export returns.
    const FileSizeLimit full(1000);
    ExportCsvCallBack();
  }
  EXPECT_EQ(contents(fakeScreen.chosenFile), "old");
  EXPECT_EQ(fakeScreen.statusLine, "CSV export failed!");
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_RED);
  ASSERT_EQ(fakeScreen.boxes.size(), 2u); // the Replace question, then the failure
  EXPECT_EQ(fakeScreen.boxes[1].title, "CSV Export Error!");
  // rfind from position 0 tests for a prefix; the reason that follows is left open.
  EXPECT_EQ(fakeScreen.boxes[1].text.rfind(fakeScreen.chosenFile + "\n\nThe file could not be written: ", 0), 0u)
      << fakeScreen.boxes[1].text;
}

} // namespace
