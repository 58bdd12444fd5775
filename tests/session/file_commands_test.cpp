// SPDX-License-Identifier: GPL-3.0-or-later
// Save and Load through the File menu: dialogs, the Replace question, what
// the flags and the window show afterwards, and a write that fails.
#include "core/file_commands.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/bounded_copy.h"
#include "base/state.h"
#include "data/data_file.h"
#include "data/datasets.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/device_time.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/logic_fixture.h"

namespace {

// Runs SaveFileCallBack and LoadFileCallBack, and in the last test ExportCsvCallBack too, against
// a fake screen. A test sets the user's answers in fakeScreen (chosenFile, confirmAnswer,
// choiceAnswer), calls the command, and then checks the dialogs and boxes recorded there together
// with the global state the command works on: dataSets, dataFlags, sLocal and ranges. Most of them
// start from downloaded(), whose unsaved data set 0 a command must either save, replace after a
// yes, or leave alone. Boxes add up over calls, so they are cleared where a later call is checked
// by itself.
class FileCommands : public LogicTest {
protected:
  std::string path(const char *name) const { return programDir.filePath(name).toStdString(); }

  // Data set 0 as a completed download leaves it.
  void downloaded(int records = 3) {
    // Fills the records first and then names the set. loggerDownloaded 1 with file1Saved 0 marks
    // the data as unsaved; loggerConnected 1 lets the load tests see whether a load cuts data set
    // 0 off from its logger.
    fillDataSet(0, plainRecords(records));
    copyText(dataSets.eId[0], "QX-314");
    copyText(dataSets.fileName, "*.txt");
    setFile_description(0);
    dataFlags.loggerDownloaded = 1;
    dataFlags.loggerConnected = 1;
    dataFlags.file1Saved = 0;
  }

  // The title must match in full, the text only at its start, so callers can leave out the
  // system's reason at the end. It searches all boxes recorded so far and says nothing about their
  // number or order.
  bool boxShown(const std::string &title, const std::string &start) const {
    for (const Box &b : fakeScreen.boxes)
      if (b.title == title && b.text.rfind(start, 0) == 0)
        return true;
    return false;
  }
};

TEST_F(FileCommands, SaveWritesDataSetZeroAndMarksItSaved) {
  downloaded();
  sLocal.savePath[0] = '\0';
  copyText(sLocal.savePath, "/data/out");
  fakeScreen.chosenFile = path("office.txt");
  // Charts may have been drawn before the save, so the check below compares with this count and
  // does not expect a fixed number.
  const int charts = fakeScreen.chartsShown;
  SaveFileCallBack();

  ASSERT_EQ(fakeScreen.dialogs.size(), 1u);
  EXPECT_EQ(fakeScreen.dialogs[0].kind, FileDialog::Save);
  EXPECT_EQ(fakeScreen.dialogs[0].title, "Save File");
  // The suggested name is made of the set's ID and the date and time of its first record,
  // 2010-05-20 14:30.
  EXPECT_EQ(fakeScreen.dialogs[0].folder, "/data/out/QX-314_2010-05-20_1430.txt");
  EXPECT_TRUE(fakeScreen.boxes.empty()) << "a new file asks nothing";
  EXPECT_EQ(contents(path("office.txt")), buildDataFileText());
  EXPECT_EQ(fakeScreen.statusLine,
            "Save file completed. Saved as office.txt in " + programDir.path().toStdString() + ".");
  // The next save, and the next open, start where this file went.
  EXPECT_EQ(sLocal.savePath, programDir.path().toStdString());
  // Saving moves the folder for opening as well; the comparison-set test relies on this when it
  // checks where its Open dialog starts.
  EXPECT_EQ(sLocal.retrievePath, programDir.path().toStdString());
  EXPECT_EQ(fakeScreen.statusLineColour, 0x0000FF);
  // Both flags have to turn: 1 and 0 before the save become 0 and 1, so the download no longer
  // counts as unsaved.
  EXPECT_EQ(dataFlags.loggerDownloaded, 0);
  EXPECT_EQ(dataFlags.file1Saved, 1);
  EXPECT_EQ(fakeScreen.dataSetFile[0], path("office.txt")) << "the name shows the new file";
  EXPECT_GT(fakeScreen.chartsShown, charts);
  EXPECT_EQ(fakeScreen.table.set, 0);
}

TEST_F(FileCommands, CancelledDialogsDoNothing) {
  downloaded();
  fakeScreen.chosenFile.clear();
  SaveFileCallBack();
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
  EXPECT_NE(fakeScreen.statusLine, "Save file completed.");
  // With no unsaved download left, the load has nothing to ask about, and boxes must still be
  // empty at the end.
  dataFlags.loggerDownloaded = 0;
  LoadFileCallBack(1);
  // A cancelled dialog leaves the flag at 0. Once a file is chosen it becomes 1 even if that file
  // cannot be opened, as AFileThatCannotBeOpenedChangesNoData shows.
  EXPECT_EQ(dataFlags.fileSecond, 0);
  EXPECT_EQ(fakeScreen.dialogs.back().kind, FileDialog::Open);
  EXPECT_EQ(fakeScreen.dialogs.back().title, "Open File");
  EXPECT_TRUE(fakeScreen.boxes.empty());
}

TEST_F(FileCommands, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
  downloaded();
  const std::string existing = path("old.txt");
  std::ofstream(existing) << "keep me";
  fakeScreen.chosenFile = existing;
  // The no has to come first: the yes overwrites "keep me", which the check after a no needs to
  // find.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    fakeScreen.boxes.clear();
    fakeScreen.confirmAnswer = yes;
    SaveFileCallBack();
    ASSERT_EQ(fakeScreen.boxes.size(), 1u);
    EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Confirm);
    EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
    EXPECT_EQ(fakeScreen.boxes[0].text, "File  " + existing + "  existed. Replace it?");
    // Compares two truths: the old text is there exactly when the answer was no. After a yes any
    // other content passes here.
    EXPECT_EQ(contents(existing) == "keep me", !yes);
    EXPECT_EQ(dataFlags.loggerDownloaded, yes ? 0 : 1);
  }
}

TEST_F(FileCommands, AFailedSaveKeepsTheOldFileAndTheDataUnsaved) {
  // 200 records are more than the limit of 1000 below lets through, so the save fails while
  // writing and not when opening.
  downloaded(200);
  const std::string existing = path("old.txt");
  std::ofstream(existing) << "keep me";
  fakeScreen.chosenFile = existing;
  fakeScreen.confirmAnswer = true;
  {
    // Holds for this one save and ends with the block, before the checks and the second save.
    const FileSizeLimit full(1000);
    SaveFileCallBack();
  }
  EXPECT_EQ(contents(existing), "keep me");
  EXPECT_EQ(dataFlags.loggerDownloaded, 1) << "leaving still asks";
  EXPECT_EQ(dataFlags.file1Saved, 0);
  EXPECT_STREQ(sLocal.savePath, "") << "no folder kept for a file not written";
  EXPECT_EQ(fakeScreen.statusLine, "Save file failed!");
  EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
  EXPECT_TRUE(boxShown("File Open Error! ", existing + "\n\nThe file could not be written: ")) << "with the reason";
  // A write that went through a temporary file and did not remove it would make this 3.
  EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left: local.ini, old.txt";

  // A folder that is not there fails as plainly.
  fakeScreen.boxes.clear();
  fakeScreen.chosenFile = path("missing/new.txt");
  SaveFileCallBack();
  EXPECT_EQ(fakeScreen.statusLine, "Save file failed!");
  EXPECT_TRUE(boxShown("File Open Error! ", path("missing/new.txt")));
}

TEST_F(FileCommands, LoadIntoTheComparisonSetLeavesDataSetZeroAndShowsBoth) {
  downloaded();
  fakeScreen.chosenFile = path("office.txt");
  SaveFileCallBack();
  ASSERT_EQ(fakeScreen.statusLine,
            "Save file completed. Saved as office.txt in " + programDir.path().toStdString() + ".");

  LoadFileCallBack(1);
  // chosenFile still names the file just saved, so the load reads back the three records of data
  // set 0. The folder offered is the one the save left in retrievePath.
  EXPECT_EQ(fakeScreen.dialogs.back().folder, programDir.path().toStdString()) << "where the save went";
  EXPECT_EQ(dataFlags.fileSecond, 1);
  EXPECT_EQ(fakeScreen.statusLine, "File Open OK.");
  EXPECT_EQ(fakeScreen.statusLineColour, 0x0000FF);
  EXPECT_EQ(dataSets.loggedLength[1], 3);
  EXPECT_EQ(dataSets.loggedLength[0], 3);
  // A load into data set 0 clears this flag; one into set 1 must not.
  EXPECT_EQ(dataFlags.loggerConnected, 1) << "data set 0 keeps its logger";
  EXPECT_EQ(fakeScreen.dataSetFile[1], path("office.txt"));
  EXPECT_EQ(fakeScreen.table.set, 1);
  // Counts sets, not series: the break stops at the first series of each set, so 2 means that both
  // have at least one on the chart.
  int drawnSets = 0;
  for (int set = 0; set < 2; ++set)
    for (const ChartSeries &s : fakeScreen.chart.series)
      if (s.set == set) {
        ++drawnSets;
        break;
      }
  EXPECT_EQ(drawnSets, 2);
}

TEST_F(FileCommands, LoadIntoDataSetZeroAsksFirstWhenADownloadIsUnsaved) {
  downloaded();
  // Total_Records counts values, three to a record: 6 declares 2 records, but one line follows.
  // The load therefore ends as "1 of the 2 records" missing.
  std::ofstream(path("f.txt"), std::ios::binary) << "   #23\r\nDate: x\r\nID= F\r\nSample_Rate= 00:00:10\r\n"
                                                    "Total_Records= 6\r\nUnit: C\r\n"
                                                    "1  2010-05-20 14:30:00 21.0 500 40.0 \r\n";
  fakeScreen.chosenFile = path("f.txt");
  fakeScreen.confirmAnswer = false;
  LoadFileCallBack(0);
  // The question about the unsaved download comes before the Open dialog, so a no ends the command
  // without any file being chosen.
  expectUnsavedDownloadQuestion();
  EXPECT_TRUE(fakeScreen.dialogs.empty()) << "no dialog after a no";
  EXPECT_EQ(dataSets.loggedLength[0], 3);

  fakeScreen.boxes.clear();
  fakeScreen.confirmAnswer = true;
  LoadFileCallBack(0);
  EXPECT_EQ(dataFlags.fileFirst, 1);
  // The load took the place of the download, so nothing is left to guard, although the file was
  // short. The flags follow the data now in the set, not the error in the status line.
  EXPECT_EQ(dataFlags.loggerDownloaded, 0);
  EXPECT_EQ(dataFlags.loggerConnected, 0);
  EXPECT_EQ(dataFlags.file1Saved, 1);
  EXPECT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_STREQ(dataSets.eId[0], "F");
  // One record of two declared: the records read stay, shown, and the count
  // check says so.
  EXPECT_EQ(fakeScreen.statusLine, "File Open Error! ");
  EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
  // The box says what happened: the file is loaded, only short.
  EXPECT_TRUE(boxShown("Incomplete File Loaded",
                       path("f.txt") + "\n\n1 of the 2 records its header declares are missing."));
  EXPECT_EQ(fakeScreen.table.set, 0);
}

TEST_F(FileCommands, LoadFoldsTheRangesOfTheLoadedSetOverItsValidValuesAlone) {
  downloaded();
  // Taken before the load, to show below that a load into set 1 leaves the ranges of set 0 alone.
  const RangeState before = ranges;
  // What an earlier comparison file left must not survive the load.
  fillDataSet(1, {{-40.0, 9000.0, 0.5}, {60.0, 100.0, 99.5}});
  // 9 values make 3 records, so the count agrees and the load ends OK. E03 and E12 stand where a
  // number would be and must not enter the ranges.
  std::ofstream(path("f.txt"), std::ios::binary) << "   #23\r\nDate: x\r\nID= F\r\nSample_Rate= 00:00:10\r\n"
                                                    "Total_Records= 9\r\nUnit: C\r\n"
                                                    "1  2010-05-20 14:30:00 21.0 500 40.0 \r\n"
                                                    "2  2010-05-20 14:30:10 22.5 E03 38.5 \r\n"
                                                    "3  2010-05-20 14:30:20 E12 650 41.0 \r\n";
  fakeScreen.chosenFile = path("f.txt");
  LoadFileCallBack(1);
  ASSERT_EQ(fakeScreen.statusLine, "File Open OK.");

  // An invalid value drops out by itself, not with its whole record. Column 0 folds 21.0 and 22.5,
  // column 1 folds 500 and 650, column 2 folds 40.0, 38.5 and 41.0. Record 2 still gives the 22.5
  // and the 38.5, record 3 the 650 and the 41.0.
  const double min[3] = {21.0, 500, 38.5}, max[3] = {22.5, 650, 41.0};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_DOUBLE_EQ(ranges.lpMinVal[1][c], min[c]);
    EXPECT_DOUBLE_EQ(ranges.lpMaxVal[1][c], max[c]);
    EXPECT_EQ(ranges.lpMinVal[0][c], before.lpMinVal[0][c]) << "data set 0 keeps its ranges";
    EXPECT_EQ(ranges.lpMaxVal[0][c], before.lpMaxVal[0][c]);
  }
}

// A file that is no data file does not pass for a load: data set 0, its
// guard and what shows it stay as they were.
TEST_F(FileCommands, AFileThatIsNoDataFileIsReportedAndChangesNoData) {
  struct Case {
    const char *name;
    std::string bytes;
    const char *why;
  };
  const Case cases[] = {
      {"empty.txt", "", "The file is empty."},
      {"notes.txt", "Shopping list\r\nmilk\r\n", "This is not a data file: line 1"},
      {"cut.txt", "   #23\r\nDate: x\r\n", "It ends after 2 of the six header lines of a data file."},
      {"garbage.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\n\n\n\n\n", 21),
       "This is not a data file: line 1 does not start with \"#\""},
  };
  // Called once, outside the loop: every case must leave the download whole, or the next one
  // starts from the wrong state.
  downloaded();
  sLocal.dateFormat = DATE_FORMAT_YMD;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path(c.name), std::ios::binary) << c.bytes;
    fakeScreen.boxes.clear();
    fakeScreen.chosenFile = path(c.name);
    fakeScreen.confirmAnswer = true; // the download may be dropped
    // Taken anew in each round, since a refused file must not add a single redraw.
    const int charts = fakeScreen.chartsShown;
    const FileResult result = LoadFileCallBack(0);
    EXPECT_EQ(result.status, FileStatus::NotADataFile);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(fakeScreen.statusLine, "File Open Error! ");
    EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
    EXPECT_TRUE(boxShown("File Open Error! ", path(c.name) + "\n\n" + c.why)) << fakeScreen.boxes.back().text;
    EXPECT_EQ(dataSets.loggedLength[0], 3);
    EXPECT_STREQ(dataSets.eId[0], "QX-314");
    EXPECT_EQ(dataFlags.loggerDownloaded, 1) << "the download is still there, so still guarded";
    EXPECT_EQ(dataFlags.file1Saved, 0);
    EXPECT_EQ(fakeScreen.chartsShown, charts) << "nothing to redraw";
  }
}

// Dates that read in two orders alike, and not in Date Format's: the user is
// asked which, and the file loads in the order chosen; without a choice
// nothing changes.
TEST_F(FileCommands, DatesThatReadInTwoOrdersAlikeAreAskedFor) {
  // 05-03-2024 is a real date both ways, 5 March or May 3, and with the year last it cannot be
  // Y-M-D. Neither the dates nor the setting below can settle the order.
  std::ofstream(path("alike.txt"), std::ios::binary) << "   #23\r\nDate: x\r\nID= F\r\nSample_Rate= 00:00:10\r\n"
                                                        "Total_Records= 6\r\nUnit: C\r\n"
                                                        "1  05-03-2024 14:30:00 21.0 500 40.0 \r\n"
                                                        "2  05-03-2024 14:30:10 21.1 501 40.1 \r\n";
  // answer is the position in the list of choices, M-D-Y at 0 and D-M-Y at 1. So 05-03-2024
  // becomes 2024-05-03 for answer 0 and 2024-03-05 for answer 1. The last case, -1, picks neither.
  const struct {
    const char *what;
    int answer;
    FileStatus status;
    const char *firstTime; // Y-M-D; none where nothing loaded
  } cases[] = {
      {"D-M-Y chosen", 1, FileStatus::Done, "2024-03-05"},
      {"M-D-Y chosen", 0, FileStatus::Done, "2024-05-03"},
      {"none chosen", -1, FileStatus::OrderNotChosen, nullptr},
  };
  sLocal.dateFormat = DATE_FORMAT_YMD;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Needed in every round: a load that succeeds replaces data set 0 and clears the unsaved flag.
    downloaded();
    fakeScreen.boxes.clear();
    fakeScreen.chosenFile = path("alike.txt");
    fakeScreen.confirmAnswer = true; // the download may be dropped
    fakeScreen.choiceAnswer = c.answer;
    const int charts = fakeScreen.chartsShown;
    const FileResult result = LoadFileCallBack(0);
    EXPECT_EQ(result.status, c.status) << result.reason;
    // Searched for by kind, because the question about the unsaved download may stand before it in
    // boxes.
    const auto question = std::find_if(fakeScreen.boxes.begin(), fakeScreen.boxes.end(),
                                       [](const Box &b) { return b.kind == Box::Choice; });
    ASSERT_NE(question, fakeScreen.boxes.end());
    EXPECT_EQ(question->title, "Date order");
    EXPECT_EQ(question->text, path("alike.txt") + "\n\nIts dates read in M-D-Y and in D-M-Y order alike, not in the "
                                                  "Y-M-D order of Date Format. Which order was the file saved in?");
    EXPECT_EQ(question->answers, (std::vector<std::string>{"M-D-Y", "D-M-Y"}));
    EXPECT_EQ(fakeScreen.boxes.back().kind, Box::Choice) << "the order chosen is no news: no box follows";
    if (!c.firstTime) {
      EXPECT_EQ(result.reason.rfind("its dates read in M-D-Y and in D-M-Y order alike", 0), 0u) << result.reason;
      EXPECT_STREQ(dataSets.eId[0], "QX-314") << "data set 0 is as it was";
      EXPECT_EQ(dataSets.loggedLength[0], 3);
      EXPECT_EQ(dataFlags.loggerDownloaded, 1);
      EXPECT_EQ(fakeScreen.chartsShown, charts);
      continue;
    }
    EXPECT_EQ(fakeScreen.statusLine, "File Open OK.");
    ASSERT_EQ(dataSets.loggedLength[0], 2);
    EXPECT_EQ(dataSets.rtcPtr[0][0], deviceTime(c.firstTime, "14:30:00"));
    EXPECT_EQ(dataSets.rtcPtr[0][1], deviceTime(c.firstTime, "14:30:10"));
  }
}

TEST_F(FileCommands, AFileInAnotherDateOrderLoadsWithItsTimesAndSaysSo) {
  // Set to an order the file does not use, so the load has to go by the dates themselves.
  sLocal.dateFormat = DATE_FORMAT_DMY;
  std::ofstream(path("ymd.txt"), std::ios::binary) << "   #23\r\nDate: x\r\nID= F\r\nSample_Rate= 00:00:10\r\n"
                                                      "Total_Records= 6\r\nUnit: C\r\n"
                                                      "1  2010-05-20 14:30:00 21.0 500 40.0 \r\n"
                                                      "2  2010-05-20 14:30:10 21.1 501 40.1 \r\n";
  fakeScreen.chosenFile = path("ymd.txt");
  const FileResult result = LoadFileCallBack(0);
  EXPECT_EQ(result.status, FileStatus::Done);
  // The load succeeded, so the text comes in notice while status stays Done. The box shows the
  // same text after the path, with a capital letter.
  EXPECT_EQ(result.notice, "its dates are in Y-M-D order, not in the D-M-Y order of Date Format, and were read as Y-M-D");
  EXPECT_EQ(fakeScreen.statusLine, "File Open OK.");
  EXPECT_TRUE(boxShown("Warning!", path("ymd.txt") + "\n\nIts dates are in Y-M-D order"));
  ASSERT_EQ(dataSets.loggedLength[0], 2);
  // T0 is the time of the first line, 2010-05-20 14:30:00; the second line is ten seconds later. A
  // wrong date order would shift both.
  EXPECT_EQ(dataSets.rtcPtr[0][0], T0);
  EXPECT_EQ(dataSets.rtcPtr[0][1], T0 + 10);
}

// The chosen name is the bytes the user gave, UTF-8 or not (a Latin-1 "ä").
TEST_F(FileCommands, ANameThatIsNoUtf8NamesThatVeryFile) {
  downloaded();
  // Joined as a std::string and not through path(), because the way through QString would replace
  // the byte that is no UTF-8, and the test would then use another file.
  const std::string name = programDir.path().toStdString() + "/b\xfcro.txt"; // the bytes as they are
  std::ofstream(name, std::ios::binary) << "keep me";
  fakeScreen.chosenFile = name;
  fakeScreen.confirmAnswer = true;
  ASSERT_EQ(SaveFileCallBack().status, FileStatus::Done);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u) << "the file is there, so the question is asked";
  EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Confirm);
  EXPECT_EQ(contents(name), buildDataFileText());
  // Counted with std::filesystem, which takes names as raw bytes. Had the save gone to a changed
  // name, there would be three entries.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(programDir.path().toStdString()),
                          std::filesystem::directory_iterator()),
            2)
      << "local.ini and that file";

  fakeScreen.chosenFile = name;
  const FileResult loaded = LoadFileCallBack(1);
  EXPECT_EQ(loaded.status, FileStatus::Done) << loaded.reason;
  EXPECT_EQ(dataSets.loggedLength[1], 3);
  std::filesystem::remove(name); // Qt's temporary folder cannot name it to remove it
}

TEST_F(FileCommands, AFileThatCannotBeOpenedChangesNoData) {
  fakeScreen.chosenFile = path("nowhere.txt");
  LoadFileCallBack(1);
  EXPECT_TRUE(boxShown("File Open Error! ", path("nowhere.txt") + "\n\nThe file could not be read: No such file"))
      << fakeScreen.boxes.back().text;
  // No records come in, but the flag below is set all the same, so fileSecond alone does not prove
  // that set 1 holds data.
  EXPECT_EQ(dataSets.loggedLength[1], 0);
  EXPECT_EQ(dataFlags.fileSecond, 1) << "the flag is set before the file is opened";
}

TEST_F(FileCommands, APathTooLongForTheDataSetNameIsRefusedNotCut) {
  downloaded();
  // A name of 300 characters. If it were cut to fit, the save would go to a file the user did not
  // name, and the count of files below would be 2.
  fakeScreen.chosenFile = path(std::string(300, 'x').c_str());
  SaveFileCallBack();
  EXPECT_TRUE(boxShown("File Open Error! ", fakeScreen.chosenFile));
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
  EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files).size(), 1) << "only local.ini";
}

// What each command returns, beside what it shows: the command line decides
// on these values alone.
TEST_F(FileCommands, EachCommandReturnsWhatBecameOfIt) {
  struct Case {
    const char *name;
    std::function<FileResult()> run;
    FileStatus status;
    bool reasonGiven;
  };
  // 3 values make one record, and one line follows, so this file is complete. shortFile differs in
  // declaring 6, which is two records.
  const std::string valid = "   #23\r\nDate: x\r\nID= F\r\nSample_Rate= 00:00:10\r\nTotal_Records= 3\r\nUnit: C\r\n"
                            "1  2010-05-20 14:30:00 21.0 500 40.0 \r\n";
  const std::string shortFile = "   #23\r\nDate: x\r\nID= F\r\nSample_Rate= 00:00:10\r\nTotal_Records= 6\r\n"
                                "Unit: C\r\n1  2010-05-20 14:30:00 21.0 500 40.0 \r\n";
  std::ofstream(path("valid.txt"), std::ios::binary) << valid;
  std::ofstream(path("short.txt"), std::ios::binary) << shortFile;
  std::ofstream(path("old.txt"), std::ios::binary) << "old";
  // A null name gives an empty path, which is how the fake dialog cancels. confirmAnswer is set on
  // each call, so the refusal in one case does not carry over to the next.
  auto choose = [this](const char *name, bool replace = true) {
    fakeScreen.chosenFile = name ? path(name) : std::string();
    fakeScreen.confirmAnswer = replace;
  };
  // The cases share one state and run in this order. The exports that write come before any load
  // into set 1, so they are not asked which set to use. old.txt must survive the refused save,
  // because a later case loads it as a file that is no data file. "export nothing" empties both
  // sets and has to stay last.
  const Case cases[] = {
      {"save cancelled", [&] { choose(nullptr); return SaveFileCallBack(); }, FileStatus::Cancelled, false},
      {"save kept the old file", [&] { choose("old.txt", false); return SaveFileCallBack(); }, FileStatus::NotReplaced, false},
      {"save path too long",
       [&] { fakeScreen.chosenFile = path(std::string(300, 'x').c_str()); return SaveFileCallBack(); },
       FileStatus::PathTooLong, false},
      {"save disk full",
       [&] {
         // The limit lives until the lambda returns, so it covers the whole save and is gone
         // before the next case.
         choose("big.txt");
         const FileSizeLimit full(100);
         return SaveFileCallBack();
       },
       FileStatus::NotWritten, true},
      {"save done", [&] { choose("new.txt"); return SaveFileCallBack(); }, FileStatus::Done, false},
      {"export done", [&] { choose("new.csv"); return ExportCsvCallBack(); }, FileStatus::Done, false},
      {"export disk full",
       [&] {
         choose("big.csv");
         const FileSizeLimit full(100);
         return ExportCsvCallBack();
       },
       FileStatus::NotWritten, true},
      {"load missing file", [&] { choose("nowhere.txt"); return LoadFileCallBack(1); }, FileStatus::CannotOpen, true},
      {"load short file", [&] { choose("short.txt"); return LoadFileCallBack(1); }, FileStatus::CountDiffers, true},
      {"load no data file", [&] { choose("old.txt"); return LoadFileCallBack(1); }, FileStatus::NotADataFile, true},
      {"load done", [&] { choose("valid.txt"); return LoadFileCallBack(1); }, FileStatus::Done, false},
      {"export nothing",
       [&] {
         dataSets.loggedLength[0] = dataSets.loggedLength[1] = 0;
         return ExportCsvCallBack();
       },
       FileStatus::NothingToExport, false},
  };
  // The lambdas run in the loop below, so filling the set after the table is built is early
  // enough. 200 records are far more than the limit of 100 in the two disk full cases.
  downloaded(200);
  for (const Case &c : cases) {
    const FileResult result = c.run();
    EXPECT_EQ(result.status, c.status) << c.name;
    // ok() is true for Done alone. A short file returns CountDiffers and so is not ok, even though
    // its records were loaded.
    EXPECT_EQ(result.ok(), c.status == FileStatus::Done) << c.name;
    EXPECT_EQ(!result.reason.empty(), c.reasonGiven) << c.name << ": " << result.reason;
  }
}

} // namespace
