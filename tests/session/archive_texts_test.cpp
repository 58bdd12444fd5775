// SPDX-License-Identifier: GPL-3.0-or-later
// What the user reads of the archive: the summaries of a download and of an
// import, and the boxes of a range that holds nothing, in every variant the
// counts and the causes make.
#include <fstream>
#include <string>
#include <vector>

#include "core/archive_download.h"
#include "core/archive_import.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "core/state.h"
#include "support/logic_fixture.h"

namespace {

// These tests pin the exact wording of what the user reads about the archive. Some fill an outcome
// or summary by hand and compare the text built from it; others run the import, load or export
// itself and read what reached the fake screen. Boxes pile up there in order, so a later step in a
// test either counts on from the earlier ones or clears them first. Tests that store or load
// records must choose the database before the first archive call.
class ArchiveTexts : public LogicTest {
protected:
  std::string path(const char *name) const { return programDir.filePath(name).toStdString(); }
  // Puts the database among the test's own files in programDir.
  void useArchive() { setArchiveDatabase(path("archive.sqlite")); }
};

TEST_F(ArchiveTexts, ADownloadsSummarySaysTheConflictsOnlyWhenThereAreSome) {
  // One outcome is changed step by step, so each expected text also depends on the fields set
  // above it.
  ArchiveOutcome o;
  o.added = 700;
  o.alreadyKept = 8;
  EXPECT_EQ(archivedText(o), "Archived: 700 new, 8 already kept.");
  o.conflicting = 2;
  EXPECT_EQ(archivedText(o), "Archived: 700 new, 8 already kept, 2 in conflict (kept beside).");
  // The logger's clock was set back: its records are a recording of their own,
  // and only a file that holds a time twice has others to count.
  o.clockSetBack = true;
  // The recording number shows up only in the set-back wording, where "700 new" becomes "700
  // records kept as a new recording (recording 2)"; the other two counts follow unchanged.
  o.recording = 2;
  EXPECT_EQ(archivedText(o), "Archived: the logger's clock was set back: 700 records kept as a new recording "
                             "(recording 2), 8 already kept, 2 in conflict (kept beside).");
  // With both counts at zero their parts vanish entirely, leaving no "0 already kept" behind.
  o.alreadyKept = o.conflicting = 0;
  o.added = 20;
  EXPECT_EQ(archivedText(o), "Archived: the logger's clock was set back: 20 records kept as a new recording "
                             "(recording 2).");

  // The database's reason ends the sentence it is put in, whatever it ended in.
  o.location = "/srv/ventarium/archive.sqlite";
  // The full stop, blank and line break at the end are trimmed before the sentence gets its own
  // stop; otherwise the text would read "error. \n." in the middle of the box.
  o.reason = "disk I/O error. \n";
  EXPECT_EQ(notArchivedText(o), "The download was not archived: /srv/ventarium/archive.sqlite: disk I/O error. It is "
                                "still shown and can be saved.");
}

TEST_F(ArchiveTexts, AnImportsSummaryInEachOfItsEnds) {
  struct Case {
    const char *name;
    ImportSummary summary;
    // Compared as a whole vector, so a missing, extra or reordered line fails the case.
    std::vector<std::string> lines;
  };
  // A failure midway keeps the counts reached so far: the reason comes first, then the 700 new and
  // 12 duplicate records of the one file read, then the file that was not read.
  ImportSummary failed;
  failed.archive = ArchiveEnd::Failed;
  failed.location = "postgresql://db.site/ventarium";
  failed.reason = "the server closed the connection";
  failed.filesRead = 1;
  failed.added = 700;
  failed.alreadyKept = 12;
  failed.unreadable = {{"/data/b.txt", "it is no data file"}};
  ImportSummary none;
  none.archive = ArchiveEnd::Stored;
  none.unreadable = {{"/data/a.txt", "No such file or directory"}, {"/data/c.txt", "it names no logger"}};
  ImportSummary several;
  several.archive = ArchiveEnd::Stored;
  several.filesRead = 3;
  several.added = 5;
  several.alreadyKept = 1;
  several.conflicting = 2;
  // Copied after several is filled, so its first line must be identical; the 20 and 4 records of
  // the new recordings are reported on their own lines and do not alter the 5 new.
  ImportSummary setBack = several;
  // Each entry holds file, logger, recording number and record count. A byte that is not printable
  // text is spelled out as \xff, and an empty identifier as \empty, so the user can still tell
  // which logger is meant.
  setBack.newRecordings = {{"/data/lab.txt", "LAB\xff", 2, 20}, {"/data/none.txt", "", 3, 4}};
  ImportSummary partly;
  partly.archive = ArchiveEnd::Stored;
  partly.filesRead = 2;
  partly.added = 9;
  partly.leftOut = {{"/data/cut.txt", "4 of the 10 records its header declares are missing"},
                    {"/data/nul.txt", "line 8 is left out: it holds a NUL byte, which no data file holds"}};
  partly.unreadable = {{"/data/a.txt", "No such file or directory"}};
  ImportSummary off;
  off.archive = ArchiveEnd::Off;
  // Two files are set as read, yet the expected text is the single "off" line: that state
  // suppresses the counts.
  off.filesRead = 2;
  const Case cases[] = {
      {"the archive is off",
       off,
       {"The archive is off ([Archive] Database = off in local.ini): nothing was imported."}},
      {"the archive failed after one file",
       failed,
       {"Nothing more was imported: postgresql://db.site/ventarium: the server closed the connection",
        "1 file read: 700 records new, 12 duplicate, 0 in conflict.", "Not read: /data/b.txt: it is no data file."}},
      {"no file could be read",
       none,
       {"0 files read: 0 records new, 0 duplicate, 0 in conflict.", "Not read: /data/a.txt: No such file or directory.",
        "Not read: /data/c.txt: it names no logger."}},
      {"several files", several, {"3 files read: 5 records new, 1 duplicate, 2 in conflict."}},
      {"files of clocks set back",
       setBack,
       {"3 files read: 5 records new, 1 duplicate, 2 in conflict.",
        "/data/lab.txt: the logger's clock was set back: 20 records kept as a new recording (recording 2 of "
        "LAB\\xff).",
        "/data/none.txt: the logger's clock was set back: 4 records kept as a new recording (recording 3 of "
        "\\empty)."}},
      {"files read with records left out, and one not read",
       partly,
       {"2 files read: 9 records new, 0 duplicate, 0 in conflict.",
        "Records left out: /data/cut.txt: 4 of the 10 records its header declares are missing.",
        "Records left out: /data/nul.txt: line 8 is left out: it holds a NUL byte, which no data file holds.",
        "Not read: /data/a.txt: No such file or directory."}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(importSummaryLines(c.summary), c.lines) << c.name;
}

// A file whose ID line is empty is of a logger without an identifier: it is
// imported as that logger's, beside the named one; a file cut short is named
// with what it left out.
TEST_F(ArchiveTexts, AnImportedFileThatNamesNoLoggerIsImportedAndOneThatLeftRecordsOutIsNamed) {
  useArchive();
  // Total_Records= 3 goes with a single record line of three values, so neither file built from
  // this body is reported as short.
  const std::string body = "Sample_Rate= 00:00:10\r\nTotal_Records= 3\r\nUnit: C\r\n"
                           "1  2010-05-20 14:30:00 21.0 500 40.0 \r\n";
  const std::string named = path("named.txt"), nameless = path("nameless.txt");
  const std::string cut = std::string(FIXTURES_DIR) + "/matrix_truncated.txt";
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // import reads it; binary mode keeps the \r\n endings as written.
  std::ofstream(named, std::ios::binary) << "   #23\r\nDate: x\r\nID= F\r\n" << body;
  std::ofstream(nameless, std::ios::binary) << "   #23\r\nDate: x\r\nID= \r\n" << body;

  // Three files in one call give one box with summed counts: one record each from the named and
  // nameless files and six of the ten from the cut one make 8.
  ImportIntoArchiveCallBack({named, nameless, cut});

  // Stops the test here if no box came up, since the next lines index into the list.
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Import into archive");
  EXPECT_EQ(fakeScreen.boxes[0].text,
            "3 files read: 8 records new, 0 duplicate, 0 in conflict.\nRecords left out: " + cut +
                ": 4 of the 10 records its header declares are missing (line 13 is not a "
                "record line).");

  // The same logger's record at the same time, of other air: its clock was set back.
  const std::string later = path("later.txt");
  // Logger F at 14:30:00 again, but with 19.0, 700 and 55.0 instead of 21.0, 500 and 40.0. This
  // counts as new in recording 2, not as a conflict, and it depends on the import above having
  // stored the first recording.
  std::ofstream(later, std::ios::binary) << "   #23\r\nDate: x\r\nID= F\r\nSample_Rate= 00:00:10\r\n"
                                            "Total_Records= 3\r\nUnit: C\r\n1  2010-05-20 14:30:00 19.0 700 55.0 \r\n";
  ImportIntoArchiveCallBack({later});
  ASSERT_EQ(fakeScreen.boxes.size(), 2u);
  EXPECT_EQ(fakeScreen.boxes[1].text, "1 file read: 1 records new, 0 duplicate, 0 in conflict.\n" + later +
                                          ": the logger's clock was set back: 1 records kept as a new recording "
                                          "(recording 2 of F).");
}

TEST_F(ArchiveTexts, NoArchiveToReadSaysWhy) {
  setArchiveDatabase("off");
  EXPECT_EQ(archiveUnavailableText(runArchive()), "The archive is off (local.ini: [Archive] Database = off).");
  setArchiveDatabase("/srv/archive.sqlite");
  // The result passed in carries only a status and a reason, so the path in the text comes from
  // the database setting made just above.
  EXPECT_EQ(archiveUnavailableText({nullptr, ArchiveStatus::Failed, "unable to open database file"}),
            "The archive /srv/archive.sqlite cannot be used: unable to open database file.");
  // An empty reason is replaced by words, so the sentence never breaks off after the colon.
  EXPECT_EQ(archiveUnavailableText({nullptr, ArchiveStatus::Failed, ""}),
            "The archive /srv/archive.sqlite cannot be used: no reason given.");
}

TEST_F(ArchiveTexts, ARangeThatHoldsNothingIsNeitherLoadedNorExported) {
  useArchive();
  // The bounds span every 32-bit value, so the range is empty because the archive has nothing of
  // NONE, not because the limits are too narrow.
  const ArchiveLoadResult empty = loadArchiveRange(0, "NONE", 0, UINT32_MAX);
  EXPECT_EQ(empty.status, ArchiveLoadStatus::Empty);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Archive");
  EXPECT_EQ(fakeScreen.boxes[0].text, "The range holds no records of NONE.");

  // Drops the box of the load, so that the export's own box is the only one counted below.
  fakeScreen.boxes.clear();
  EXPECT_EQ(exportArchiveRangeCsv(ArchiveRange{}).status, FileStatus::NothingToExport);
  // The export gives up before any dialog opens: the user is not asked for a file that would hold
  // nothing.
  EXPECT_TRUE(fakeScreen.dialogs.empty());
  EXPECT_EQ(fakeScreen.statusLine, "No data to export.");
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
  EXPECT_EQ(fakeScreen.boxes[0].text, "The range holds no records to export.");
}

} // namespace
