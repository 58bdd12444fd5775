// SPDX-License-Identifier: GPL-3.0-or-later
// The session controller driven tick by tick against the real parser, with a
// fake port that records what was written and on which tick.
#include <QFile>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "core/archive_place.h"
#include "core/file_commands.h"
#include "core/logger_settings.h"
#include "core/session.h"
#include "core/state.h"
#include "core/unsaved_download.h"
#include "data/datasets.h"
#include "display/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/screen.h"
#include "support/logger_lines.h"
#include "support/logic_fixture.h"

namespace {

class SessionTest : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    selectFakePort(3);
  }

  // Text, title and kind must all match, so a question box with the same words does not count as a
  // warning. Boxes pile up during a test; one that looks for a fresh warning has to clear them
  // first.
  bool warningShown(const std::string &text) const {
    for (const Box &b : fakeScreen.boxes)
      if (b.kind == Box::Message && b.text == text && b.title == "Warning!")
        return true;
    return false;
  }
};

// "I" goes out on tick 1 and then every five ticks: 1, 6, 11, 16. A fifth would be due on tick 21,
// but the connect gives up on tick 20.
TEST_F(SessionTest, ConnectWithoutLoggerSendsIFourTimesAndFailsOnTick20) {
  dataloggerInfoCallBack();
  EXPECT_EQ(fakeScreen.popupDepth, 1);
  EXPECT_EQ(fakeScreen.statusPopupText, "Connecting ....");
  // One tick short of the limit, so the next single tick pins the exact moment of failure.
  tick(19);
  EXPECT_EQ(session.wState, SESSION_IDENTIFY);
  tick();
  EXPECT_EQ(fakePorts.ticksOf("I\r"), (std::vector<unsigned>{1, 6, 11, 16}));
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
  EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
  EXPECT_TRUE(warningShown("Cannot connect Datalogger!"));
  EXPECT_EQ(fakeScreen.popupDepth, 0);
  tick(5);
  // The same four writes as before the five extra ticks. A timer left running would have repeated
  // "I" by now.
  EXPECT_EQ(fakePorts.writes.size(), 4u) << "nothing is sent once the session is over";
}

TEST_F(SessionTest, StatusTextCyclesEveryFourTicks) {
  dataloggerInfoCallBack();
  std::vector<std::string> seen;
  // seen[i] holds the text after tick i + 1, so ticks 4, 8 and 12 are found at 3, 7 and 11.
  for (int i = 0; i < 12; ++i) {
    tick();
    seen.push_back(fakeScreen.statusPopupText);
  }
  // genTimer starts at 80: ticks 4, 8 and 12 reach 84, 88 and 92, and the
  // text follows (genTimer / 4) mod 4.
  EXPECT_EQ(seen[0], "Connecting ....");
  // 84 / 4 is 21, and 21 mod 4 is 1, which gives two dots. 88 gives 2 and three dots, 92 gives 3
  // and four dots.
  EXPECT_EQ(seen[3], "Connecting ..");
  EXPECT_EQ(seen[7], "Connecting ...");
  EXPECT_EQ(seen[11], "Connecting ....");
  EXPECT_EQ(seen[2], "Connecting ....") << "unchanged between steps";
}

TEST_F(SessionTest, LoggerThatNeverAnswersStatusIsAskedAgainUntilTheConnectTimesOut) {
  dataloggerInfoCallBack();
  tick();
  fakePorts.receive(3, identity);
  // With the tick above this makes 20, the same limit as for a logger that never answers at all.
  // The answer to "I" does not start the time again.
  tick(19);
  EXPECT_EQ(fakePorts.ticksOf("I\r"), (std::vector<unsigned>{1}));
  EXPECT_EQ(fakePorts.ticksOf("M\r"), (std::vector<unsigned>{2, 7, 12, 17}));
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
  // What the logger said about itself stays in logger, even though the connect failed.
  EXPECT_STREQ(logger.eIdDatalogger, "QX-314");
}

// Each answer is taken up by the tick after it: tick 1 sends "I", tick 2 sends "M", tick 3 ends
// the session.
TEST_F(SessionTest, ConnectFillsDataSetZeroFromTheLogger) {
  dataloggerInfoCallBack();
  tick();
  fakePorts.receive(3, identity);
  tick();
  fakePorts.receive(3, status100);
  tick();
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Datalogger Connected.");
  EXPECT_EQ(fakeScreen.statusLineColour, 0x0000FF);
  EXPECT_EQ(dataFlags.loggerConnected, 1);
  EXPECT_EQ(dataFlags.file1Saved, 0);
  EXPECT_STREQ(dataSets.eId[0], "QX-314");
  // This is the number of values as the logger reports it, not of records: 300 values make 100
  // records.
  EXPECT_EQ(dataSets.eLength[0], 300);
  EXPECT_EQ(dataSets.eSampleRate[0], 60);
  // The start time comes as two hexadecimal words, the high one first: 0x1388 x 65536 + 0x03E8 =
  // 327680000 + 1000.
  EXPECT_EQ(dataSets.rtcPtr[0][0], 327681000u);
  EXPECT_STREQ(dataSets.fileName, "*.txt");
  EXPECT_EQ(fakeScreen.dataSetFile[0], "*.txt");
  EXPECT_EQ(fakeScreen.popupDepth, 0);
  EXPECT_TRUE(fakeScreen.boxes.empty());
}

// The search starts at the selected port 3, goes on to 5 and only then comes to 1. Each port has
// five ticks to answer before the next is tried.
TEST_F(SessionTest, AutomaticSearchTriesEachAvailablePortAndMovesTheCheckMark) {
  fakePorts.present[1] = true;
  fakePorts.present[5] = true;
  AutoConnectCallBack();
  EXPECT_EQ(fakeScreen.statusLine, "COM Port Connected.");
  EXPECT_TRUE(fakeScreen.portChecked[3]);
  // Tick 0 means that the callback itself sends the first "I". A plain connect leaves that to its
  // first tick.
  EXPECT_EQ(fakePorts.ticksOf("I\r", 3), (std::vector<unsigned>{0}));
  tick(5);
  EXPECT_EQ(fakePorts.ticksOf("I\r", 5), (std::vector<unsigned>{5}));
  tick(5);
  EXPECT_EQ(fakePorts.ticksOf("I\r", 1), (std::vector<unsigned>{10}));
  EXPECT_EQ(ports.portNo, 1);
  fakePorts.receive(1, identity);
  tick();
  fakePorts.receive(1, status100);
  tick();
  EXPECT_EQ(fakeScreen.statusLine, "Datalogger Connected.");
  // The old mark must go as well as the new one appear, or the menu would show two ports chosen.
  EXPECT_FALSE(fakeScreen.portChecked[3]);
  EXPECT_TRUE(fakeScreen.portChecked[1]);
  EXPECT_EQ(session.scanCOMPort, 1);
}

TEST_F(SessionTest, AutomaticSearchWithoutLoggerFailsBackAtTheFirstPort) {
  fakePorts.present[5] = true;
  AutoConnectCallBack();
  // Port 3 is asked at 0, port 5 at 5, and port 3 once more at 10 when the search has come round.
  // Tick 11 ends it.
  tick(11);
  EXPECT_EQ(fakePorts.ticksOf("I\r", 3), (std::vector<unsigned>{0, 10}));
  EXPECT_EQ(fakePorts.ticksOf("I\r", 5), (std::vector<unsigned>{5}));
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_TRUE(fakePorts.healthy(3)) << "the first port of the search is open again";
  EXPECT_TRUE(fakeScreen.portChecked[3]);
}

// A connect that finds no logger ends with its text, and then what to try:
// other ports after one chosen port, the cable and the port list after a
// search. Whoever quit, or connected, is told nothing more.
TEST_F(SessionTest, AConnectThatFindsNoLoggerSaysWhatToTry) {
  // The starters are plain function pointers, so one loop can run all three callbacks. A null hint
  // means that no advice may appear.
  const struct {
    const char *what;
    void (*start)();
    bool quit;
    bool answers;
    const char *hint;
  } cases[] = {
      {"connect on the chosen port", dataloggerInfoCallBack, false, false, "try Port > Auto Connect"},
      {"download on the chosen port", cDownloadCallBack, false, false, "try Port > Auto Connect"},
      {"search over every port", AutoConnectCallBack, false, false, "choose its port under Port"},
      {"connect quit", dataloggerInfoCallBack, true, false, nullptr},
      {"connect answered", dataloggerInfoCallBack, false, true, nullptr},
  };
  // The answered connect stands last and leaves data set 0 empty, so no pass meets the question
  // about an unsaved download.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    fakeScreen.boxes.clear();
    c.start();
    if (c.quit)
      QuitDownloadCallBack();
    if (c.answers) {
      tick();
      fakePorts.receive(3, identity);
      tick();
      fakePorts.receive(3, status100);
    }
    // 25 ticks outlast both the 20 of a connect and the 11 of a search over this single port.
    tick(25);
    ASSERT_EQ(session.wState, SESSION_IDLE);
    if (!c.hint) {
      // Only the boxes are cleared between passes, so an empty hint here also shows that the
      // advice of an earlier pass is gone.
      EXPECT_EQ(fakeScreen.hint, "");
      continue;
    }
    EXPECT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
    EXPECT_TRUE(warningShown("Cannot connect Datalogger!"));
    // A distinctive piece of the advice is looked for instead of the whole text, which leaves the
    // wording around it free to change.
    EXPECT_NE(fakeScreen.hint.find(c.hint), std::string::npos) << fakeScreen.hint;
    EXPECT_NE(fakeScreen.hint.find("dialout group"), std::string::npos) << fakeScreen.hint;
  }
}

TEST_F(SessionTest, DownloadOfAllRecordsEndsOk) {
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 100));
  // The count is on the popup before any tick has run: it follows the arriving records, not the
  // timer.
  EXPECT_EQ(fakeScreen.statusPopupText, "Points: 100\n");
  tick();
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Download OK!");
  EXPECT_EQ(dataSets.loggedLength[0], 100);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
  EXPECT_EQ(dataFlags.fileFirst, 1);
  EXPECT_EQ(dataFlags.file1Saved, 0);
  EXPECT_EQ(dataFlags.downloadCmd, 0);
  EXPECT_EQ(dataSets.rtcPtr[0][0], 327681000u);
  // Records carry no time of their own in this check; record i lies i sample intervals after the
  // start, here 99 x 60 = 5940 seconds.
  EXPECT_EQ(dataSets.rtcPtr[0][99], 327681000u + 99 * 60);
  // The made-up readings rise with the index: 20.0 + 0.1 i degrees, 400 + i ppm and 45.0 + 0.1 i
  // percent. Record 99 thus has 29.9, 499 and 54.9.
  EXPECT_NEAR(dataSets.vTemPtr[0][99], 29.9, 1e-3);
  EXPECT_NEAR(dataSets.vTem2Ptr[0][99], 499.0, 1e-3);
  EXPECT_NEAR(dataSets.vRhPtr[0][99], 54.9, 1e-3);
  // "I" and "M" are repeated when no answer comes, but "D" must not be.
  EXPECT_EQ(fakePorts.ticksOf("D\r").size(), 1u) << "the download command is sent once";
  EXPECT_TRUE(fakeScreen.boxes.empty());
}

// The chart fills while the records arrive; when the download ends its
// ranges span every record, not only those that came after the last fill.
TEST_F(SessionTest, TheRangesAfterADownloadSpanEveryRecordThoughTheChartFilledOnTheWay) {
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 50));
  const int shown = fakeScreen.chartsShown;
  // A tick is a tenth of a second. Twenty give the chart time to fill and stay well below the 80
  // ticks of silence that would end the download.
  tick(20); // two live fills at most: the records stop for two seconds
  ASSERT_GT(fakeScreen.chartsShown, shown) << "the chart filled on the way";
  EXPECT_NEAR(ranges.tmpMinVal[0], 20.0, 1e-3) << "the chart on the way follows what came";
  fakePorts.receive(3, records(50, 50));
  tick();
  ASSERT_EQ(session.outcome.end, SessionEnd::DownloadComplete);
  // Had the ranges been taken from the second half alone, the lowest values would be those of
  // record 50: 25.0, 450 and 50.0. The last index is the channel: 0 temperature, 1 CO2, 2
  // humidity.
  EXPECT_NEAR(ranges.lpMinVal[0][0], 20.0, 1e-3);
  EXPECT_NEAR(ranges.lpMaxVal[0][0], 29.9, 1e-3);
  EXPECT_NEAR(ranges.lpMinVal[0][1], 400.0, 1e-3);
  EXPECT_NEAR(ranges.lpMaxVal[0][1], 499.0, 1e-3);
  EXPECT_NEAR(ranges.lpMinVal[0][2], 45.0, 1e-3);
  EXPECT_NEAR(ranges.lpMaxVal[0][2], 54.9, 1e-3);
  EXPECT_NEAR(ranges.tmpMinVal[2], 45.0, 1e-3);
}

// The CO2 line fills with the others: each record's ppm laid over the
// humidity axis as the end of the download lays it.
TEST_F(SessionTest, TheCo2LineIsDrawnOnTheHumidityAxisWhileTheDownloadFillsTheChart) {
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 50));
  tick(20);
  ASSERT_EQ(session.wState, SESSION_DOWNLOAD);
  const ChartSeries *co2 = nullptr;
  // The series is found by its channel and not by its place in the list. If it is missing the
  // pointer stays null, and the ASSERT below stops the test before it is used.
  for (const ChartSeries &s : fakeScreen.chart.series)
    if (s.channel == CHANNEL_CO2)
      co2 = &s;
  ASSERT_NE(co2, nullptr);
  ASSERT_EQ(co2->y.size(), 50u);
  // The mapping is a straight line, y = coefA x ppm + coefB, so the first and the last point are
  // enough to pin it.
  for (size_t i : {size_t{0}, size_t{49}})
    EXPECT_NEAR(co2->y[i], ranges.coefA * dataSets.vTem2Ptr[0][i] + ranges.coefB, 1e-9) << i;
  // The readings rise all the way, so record 0 (400 ppm) is the lowest and record 49 (449 ppm) the
  // highest of what has come. They must meet the two ends of the humidity axis.
  EXPECT_NEAR(co2->y[0], ranges.tmpMinVal[2], 1e-9) << "the lowest CO2 at the humidity axis's foot";
  EXPECT_NEAR(co2->y[49], ranges.tmpMaxVal[2], 1e-9);
}

// Without an archive a download's records are kept once saved: until then
// Set Rate has them to warn of.
TEST_F(SessionTest, AnUnarchivedDownloadIsKeptOnceSaved) {
  EXPECT_EQ(loggerRecordsNotKept(), 0) << "no logger connected yet";
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 100));
  tick();
  ASSERT_EQ(session.outcome.end, SessionEnd::DownloadComplete);
  EXPECT_EQ(loggerRecordsNotKept(), 100);
  // The fake screen hands this path to the save command as the file the user chose.
  fakeScreen.chosenFile = programDir.filePath("kept.txt").toStdString();
  ASSERT_TRUE(SaveFileCallBack().ok());
  EXPECT_EQ(loggerRecordsNotKept(), 0);
}

// Whatever its end, a download's records go into the archive, each kept
// once; the status line says how many were new.
TEST_F(SessionTest, EveryDownloadIsArchivedAndTheStatusLineSaysHowManyWereNew) {
  const std::string location = programDir.filePath("archive.sqlite").toStdString();
  // Naming a database file switches archiving on for this test.
  archiveSettings.database = location;
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 40));
  // Exactly the 80 ticks of silence after which a download is given up. The 40 records that came
  // are archived even so.
  tick(80); // the logger fell silent
  ASSERT_EQ(session.outcome.end, SessionEnd::DownloadTimedOut);
  EXPECT_EQ(session.outcome.archive.end, ArchiveEnd::Stored);
  EXPECT_EQ(fakeScreen.statusLine, "Download failed!  Archived: 40 new, 0 already kept.");
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_RED) << "the download itself failed";
  // What Set Rate warns of: the records of the recording not archived yet.
  EXPECT_EQ(loggerRecordsNotKept(), 60);

  startDownload(status100);
  // The same recording again, this time whole. Records 0 to 39 are recognised as already kept, and
  // 100 - 40 = 60 are added.
  fakePorts.receive(3, status100 + records(0, 100));
  tick();
  ASSERT_EQ(session.outcome.end, SessionEnd::DownloadComplete);
  const ArchiveOutcome &a = session.outcome.archive;
  EXPECT_EQ(a.end, ArchiveEnd::Stored);
  EXPECT_EQ(a.added, 60);
  EXPECT_EQ(a.alreadyKept, 40);
  EXPECT_EQ(a.conflicting, 0);
  EXPECT_EQ(fakeScreen.statusLine, "Download OK!  Archived: 60 new, 40 already kept.");
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_BLUE);
  EXPECT_FALSE(dataFlags.file1Saved) << "the archive is no saved file";
  EXPECT_EQ(loggerRecordsNotKept(), 0);

  // The session's own archive is closed first, so what follows reads what was really stored in the
  // file.
  closeRunArchive();
  ArchiveResult opened = openArchive(location);
  ASSERT_TRUE(opened.ok()) << opened.reason;
  // This records() is the archive's query, not the helper that makes logger lines. 0 to UINT32_MAX
  // covers every possible time stamp.
  const RangeResult kept = records(*opened.archive, "QX-314", 0, UINT32_MAX);
  ASSERT_EQ(kept.records.size(), 100u);
  // As the logger sent them: the readings, without the offset a data set adds.
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(kept.records[static_cast<size_t>(i)],
              (DataRecord{dataSets.rtcPtr[0][i], (200 + i) / 10.0, 400.0 + i, (450 + i) / 10.0, 'C'}))
        << i;
}

TEST_F(SessionTest, AFailingArchiveKeepsTheDownloadShownAndUnsavedAndSaysWhere) {
  const QString location = programDir.filePath("notes.sqlite");
  QFile notes(location);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  // The file exists and can be read but is no database, so the archive fails on its content and
  // not on a missing path.
  notes.write(QByteArray("these are notes, not an archive\n").repeated(200));
  // Closing writes out the buffer. The archive would otherwise find an empty or shorter file.
  notes.close();
  archiveSettings.database = location.toStdString();
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 100));
  tick();
  EXPECT_EQ(fakeScreen.statusLine, "Download OK!");
  EXPECT_EQ(session.outcome.archive.end, ArchiveEnd::Failed);
  EXPECT_EQ(dataSets.loggedLength[0], 100);
  EXPECT_FALSE(dataFlags.file1Saved);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Archive");
  const std::string &text = fakeScreen.boxes[0].text;
  // rfind with position 0 tests for a beginning: it can match only at the start of the text. The
  // reason and the closing sentence are checked separately below.
  EXPECT_EQ(text.rfind("The download was not archived: " + location.toStdString() + ": ", 0), 0u) << text;
  EXPECT_NE(text.find(session.outcome.archive.reason), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(". It is still shown and can be saved.")) << text;
  // Still guarded as unsaved.
  fakeScreen.boxes.clear();
  // With "no" as the answer the new download must not go ahead, so the question is the thing to
  // check.
  fakeScreen.confirmAnswer = false;
  cDownloadCallBack();
  expectUnsavedDownloadQuestion();
}

TEST_F(SessionTest, DownloadShortByOneRecordFailsAfterEightSecondsOfSilence) {
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 99));
  // 79 ticks without a line are still within the limit, and the 80th ends the wait. At ten ticks a
  // second that is eight seconds.
  tick(79);
  EXPECT_EQ(session.wState, SESSION_DOWNLOAD);
  tick();
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Download failed!");
  EXPECT_TRUE(warningShown("Download failed!"));
  EXPECT_EQ(dataSets.loggedLength[0], 99);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1) << "the records received count as unsaved";
}

TEST_F(SessionTest, LoggerWithoutValuesEndsOkOnItsStatusAnswer) {
  // Zero values announce zero records, so the status that answers "D" already completes the
  // download. There is no wait for silence.
  const std::string empty = "m 0 60 C 1388 03E8\r";
  startDownload(empty);
  fakePorts.receive(3, empty);
  tick();
  EXPECT_EQ(fakeScreen.statusLine, "Download OK!");
  EXPECT_EQ(dataSets.loggedLength[0], 0);
}

// A full logger dropped its oldest record between "M" and "D", and says so in
// the status that answers "D": the records start where that status says.
TEST_F(SessionTest, TheStatusAnsweringDownloadDescribesTheRecords) {
  startDownload(status100);
  EXPECT_NE(fakeScreen.dataSetDescription[0].find("StartTime: 2010-05-20 14:30:00"), std::string::npos);
  // 0x0424 is 1060 and 0x03E8 is 1000: the start moves on by 60 seconds, one sample interval. The
  // unit changes too, which shows that the whole line is taken over.
  fakePorts.receive(3, "m 300 60 F 1388 0424\r");
  EXPECT_NE(fakeScreen.dataSetDescription[0].find("StartTime: 2010-05-20 14:31:00"), std::string::npos)
      << fakeScreen.dataSetDescription[0];
  fakePorts.receive(3, records(0, 100));
  tick();
  EXPECT_EQ(fakeScreen.statusLine, "Download OK!");
  EXPECT_EQ(dataSets.rtcPtr[0][0], 327681060u);
  EXPECT_EQ(dataSets.rtcPtr[0][99], 327681060u + 99 * 60);
  EXPECT_EQ(dataSets.eUnit[0], 'F');
  // The end follows from the new start: 14:31 plus 99 intervals of one minute is 16:10. The old
  // start would give 16:09.
  EXPECT_NE(fakeScreen.dataSetDescription[0].find("EndTime:   2010-05-20 16:10:00"), std::string::npos)
      << fakeScreen.dataSetDescription[0];
}

// "Yes" to the question lets the command clear the download, but only a
// connect that gets as far as emptying data set 0 does: one that fails
// leaves the download on screen, and still guarded.
TEST_F(SessionTest, AFailedConnectLeavesTheUnsavedDownloadGuarded) {
  struct Starter {
    const char *name;
    void (*start)();
  };
  const Starter starters[] = {
      {"Connect", dataloggerInfoCallBack}, {"Download", cDownloadCallBack}, {"Search", AutoConnectCallBack}};
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 100));
  tick();
  ASSERT_EQ(fakeScreen.statusLine, "Download OK!");
  // "Yes" lets each starter go ahead. With "no" no session would run, and the loop would prove
  // nothing about a failed connect.
  fakeScreen.confirmAnswer = true;
  for (const Starter &s : starters) {
    SCOPED_TRACE(s.name);
    fakeScreen.boxes.clear();
    s.start();
    ASSERT_FALSE(fakeScreen.boxes.empty());
    EXPECT_EQ(fakeScreen.boxes[0].text, "The Data will be cleared! Are you Sure?");
    // One bound serves all three starters, though a search ends sooner than a connect on the
    // chosen port.
    for (int i = 0; i < 200 && sessionRunning(); ++i)
      tick();
    ASSERT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
    EXPECT_EQ(dataSets.loggedLength[0], 100) << "the download is still shown";
    EXPECT_EQ(dataFlags.loggerDownloaded, 1) << "and still unsaved";
    EXPECT_EQ(dataFlags.file1Saved, 0);
    fakeScreen.boxes.clear();
    // Now the answer is "no", so that a false result means the question was asked and turned down.
    fakeScreen.confirmAnswer = false;
    EXPECT_FALSE(unsavedDownloadCheck()) << "leaving asks again";
    EXPECT_EQ(fakeScreen.boxes.size(), 1u);
    // The next starter, and the successful connect after the loop, again need "yes" to get past
    // the question.
    fakeScreen.confirmAnswer = true;
  }

  // A connect that succeeds empties data set 0: nothing is left to guard.
  dataloggerInfoCallBack();
  tickUntilSent("I\r");
  fakePorts.receive(3, identity);
  tickUntilSent("M\r");
  // This status is what lets the connect succeed, and with that the old records and their unsaved
  // mark go.
  fakePorts.receive(3, status100);
  tick();
  ASSERT_EQ(fakeScreen.statusLine, "Datalogger Connected.");
  EXPECT_EQ(dataSets.loggedLength[0], 0);
  EXPECT_EQ(dataFlags.loggerDownloaded, 0);
}

TEST_F(SessionTest, QuitDuringDownloadKeepsTheRecordsAndFails) {
  startDownload(status100);
  fakePorts.receive(3, status100 + records(0, 10));
  QuitDownloadCallBack();
  // The quit only waits at this point. It is written when the next record comes, so the count of
  // "Q" grows with the records.
  EXPECT_EQ(session.sendCmdChar, 'Q');
  fakePorts.receive(3, records(10, 1));
  EXPECT_EQ(fakePorts.ticksOf("Q\r").size(), 1u) << "each record while quitting is answered with Q";
  fakePorts.receive(3, records(11, 1));
  EXPECT_EQ(fakePorts.ticksOf("Q\r").size(), 2u);
  fakePorts.receive(3, ">\r");
  tick();
  // The prompt does not end the session at once: the first tick after it still finds the download
  // running, the second ends it.
  EXPECT_EQ(session.wState, SESSION_DOWNLOAD);
  tick();
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Download failed!");
  // Ten records before the quit and two that came while quitting.
  EXPECT_EQ(dataSets.loggedLength[0], 12);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
}

// The quit is asked for after tick 3 and takes effect on tick 4, without waiting for the limit of
// 20.
TEST_F(SessionTest, QuitDuringConnectFailsOnTheNextTick) {
  dataloggerInfoCallBack();
  tick(3);
  QuitDownloadCallBack();
  tick();
  EXPECT_EQ(session.wState, SESSION_IDLE);
  EXPECT_EQ(fakeScreen.statusLine, "Cannot connect Datalogger!");
}

// Puts the session straight into the state that sends a setting, so these tests need neither the
// panel nor a connect before them.
class SettingTest : public SessionTest {
protected:
  // What the settings panel leaves when one of its buttons is pressed.
  void startSetting(char letter) {
    session.wState = SESSION_SETUP_SEND;
    sessionScreen().showStatusPopup();
    session.genTimer = 20;
    session.sendCmdChar = letter;
    // With this timer at zero the command goes out on the very first tick, and the tick numbers
    // expected below count from there.
    session.sendCmdTimer = 0;
  }
};

// A setting is repeated every five ticks, as "I" and "M" are, until a status line answers it.
TEST_F(SettingTest, SampleRateIsRepeatedUntilAcknowledged) {
  startSetting('S');
  tick(6);
  EXPECT_EQ(fakePorts.ticksOf("S 2\r"), (std::vector<unsigned>{1, 6}));
  fakePorts.receive(3, "m 300 2 C 1388 03E8\r");
  tick();
  // A setting ends in SESSION_SETUP and not in SESSION_IDLE, whether it was acknowledged or not,
  // so another one can follow.
  EXPECT_EQ(session.wState, SESSION_SETUP);
  EXPECT_EQ(fakeScreen.statusLine, "Setting OK!");
  EXPECT_EQ(fakeScreen.statusLineColour, 0x0000FF);
  EXPECT_EQ(fakeScreen.popupDepth, 0);
}

TEST_F(SettingTest, UnansweredSettingFailsOnTick80) {
  startSetting('J');
  // As with the connect, the tick before the limit is checked first, so a limit that moves by one
  // tick in either direction is noticed.
  tick(79);
  EXPECT_EQ(session.wState, SESSION_SETUP_SEND);
  tick();
  EXPECT_EQ(session.wState, SESSION_SETUP);
  EXPECT_EQ(fakeScreen.statusLine, "Setting failed!");
  // Sent on ticks 1, 6, 11 and so on up to 76: 80 / 5 = 16 times.
  EXPECT_EQ(fakePorts.ticksOf("J QX-314 1\r").size(), 16u);
}

TEST_F(SettingTest, ClockCommandIsAcknowledgedByAPrompt) {
  startSetting('C');
  tick();
  ASSERT_EQ(fakePorts.commands().size(), 1u);
  EXPECT_EQ(fakePorts.commands()[0].substr(0, 2), "C ");
  // The clock command is answered by a bare prompt instead of a status line, and that has to count
  // as success here. In a connect the same prompt in place of the status means failure.
  fakePorts.receive(3, ">\r");
  tick();
  EXPECT_EQ(fakeScreen.statusLine, "Setting OK!");
}

} // namespace
