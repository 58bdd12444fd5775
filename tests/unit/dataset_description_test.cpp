// SPDX-License-Identifier: GPL-3.0-or-later
// The four-line description of a data set, as its description box shows it.
#include "data/datasets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/device_clock.h"
#include "core/startup.h"

namespace {

// Checks the text made from a data set's descriptor: the four-line description, the file name
// suggested for a save and the window title. The tests work on the program's global state
// (dataSets, sLocal and dataFlags), so the fixture resets it before each one. A test then fills a
// descriptor through describe(), with start times made by deviceTime(), sets the date order and
// compares whole strings, so spacing and line breaks count too.
class DataSetDescription : public ::testing::Test {
protected:
  void SetUp() override {
    resetProgramState();
    // The storage outlives the reset: empty it of whatever an earlier test left.
    clearFile_InfoData(0);
    // Both sets are emptied because tests write to either one, and some expect a set they have not
    // filled to be empty.
    clearFile_InfoData(1);
  }

  // Turns a year-month-day date and a time into device clock seconds. The date order is a global
  // setting, so it is switched to YMD for the conversion and then put back; a caller may therefore
  // choose its display order before or after this call. A failed conversion is reported but does
  // not stop the test.
  static uint32_t deviceTime(const char *ymd, const char *hms) {
    const unsigned char kept = sLocal.dateFormat;
    sLocal.dateFormat = DATE_FORMAT_YMD;
    char date[16], time[16];
    std::strcpy(date, ymd);
    std::strcpy(time, hms);
    uint32_t rtc = 0;
    EXPECT_EQ(rtc2CRtc(date, time, &rtc), 0) << ymd << " " << hms;
    sLocal.dateFormat = kept;
    return rtc;
  }

  // Fills just the descriptor fields the description needs, with the start in the first time slot
  // only. The identifier is copied without a length check, so it must fit eId. loggedLength is
  // left alone; a test that depends on it sets it itself.
  static void describe(int set, const char *id, int length, uint32_t start, int rate) {
    std::strcpy(dataSets.eId[set], id);
    dataSets.eLength[set] = length;
    dataSets.rtcPtr[set][0] = start;
    dataSets.eSampleRate[set] = rate;
  }
};

// One descriptor and the exact text expected for it. The length counts values, three to a record,
// and the end is the start plus one interval fewer than there are records: length 9 at rate 60
// gives 3 records and an end 2 * 60 = 120 seconds later, 14:32:00. A rate of 90061 is one day plus
// 01:01:01; the end moves by all of it, while the rate line drops the day.
struct DescriptionCase {
  const char *what;
  const char *id;
  int length;
  int rate;
  unsigned char order;
  const char *text;
};

// All start at 2024-03-05 14:30:00 in the first slot.
const DescriptionCase cases[] = {
    {"three records a minute apart", "QX-314", 9, 60, DATE_FORMAT_YMD,
     "ID: QX-314            Records: 3\n"
     "StartTime: 2024-03-05 14:30:00\n"
     "EndTime:   2024-03-05 14:32:00\n"
     "SampleRate:           00:01:00"},
    {"day-month-year order", "QX-314", 9, 60, DATE_FORMAT_DMY,
     "ID: QX-314            Records: 3\n"
     "StartTime: 05-03-2024 14:30:00\n"
     "EndTime:   05-03-2024 14:32:00\n"
     "SampleRate:           00:01:00"},
    {"month-day-year order", "QX-314", 9, 60, DATE_FORMAT_MDY,
     "ID: QX-314            Records: 3\n"
     "StartTime: 03-05-2024 14:30:00\n"
     "EndTime:   03-05-2024 14:32:00\n"
     "SampleRate:           00:01:00"},
    {"length not a multiple of three counts the record begun", "QX-314", 11, 60, DATE_FORMAT_YMD,
     "ID: QX-314            Records: 4\n"
     "StartTime: 2024-03-05 14:30:00\n"
     "EndTime:   2024-03-05 14:33:00\n"
     "SampleRate:           00:01:00"},
    {"one record ends where it starts", "QX-314", 3, 600, DATE_FORMAT_YMD,
     "ID: QX-314            Records: 1\n"
     "StartTime: 2024-03-05 14:30:00\n"
     "EndTime:   2024-03-05 14:30:00\n"
     "SampleRate:           00:10:00"},
    {"rate of a day or more shows the rest below a day", "QX-314", 6, 90061, DATE_FORMAT_YMD,
     "ID: QX-314            Records: 2\n"
     "StartTime: 2024-03-05 14:30:00\n"
     "EndTime:   2024-03-06 15:31:01\n"
     "SampleRate:           01:01:01"},
    {"longest identifier still leaves a gap", "ABCDEFGHIJK", 9, 60, DATE_FORMAT_YMD,
     "ID: ABCDEFGHIJK       Records: 3\n"
     "StartTime: 2024-03-05 14:30:00\n"
     "EndTime:   2024-03-05 14:32:00\n"
     "SampleRate:           00:01:00"},
    {"empty set with rate 0 is all at device time 0", "", 0, 0, DATE_FORMAT_YMD,
     "ID:                   Records: 0\n"
     "StartTime: 2000-01-01 00:00:00\n"
     "EndTime:   2000-01-01 00:00:00\n"
     "SampleRate:           00:00:00"},
    {"a full set spans 5332 intervals", "QX-314", 15999, 1, DATE_FORMAT_YMD,
     "ID: QX-314            Records: 5333\n"
     "StartTime: 2024-03-05 14:30:00\n"
     "EndTime:   2024-03-05 15:58:52\n"
     "SampleRate:           00:00:01"},
};

TEST_F(DataSetDescription, TextOfTheDescriptor) {
  const uint32_t start = deviceTime("2024-03-05", "14:30:00");
  for (const DescriptionCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs on both sets, so a result that depended on the set's index would show up.
    for (int set = 0; set < 2; ++set) {
      sLocal.dateFormat = c.order;
      describe(set, c.id, c.length, start, c.rate);
      EXPECT_EQ(describeDataSet(set), c.text) << "data set " << set;
    }
  }
}

// Fills both sets before reading either, so a mix-up of the two descriptors would change the text.
TEST_F(DataSetDescription, EachSetFromItsOwnDescriptor) {
  sLocal.dateFormat = DATE_FORMAT_YMD;
  describe(0, "FIRST", 9, deviceTime("2024-03-05", "14:30:00"), 60);
  describe(1, "SECOND", 6, deviceTime("2023-12-31", "23:59:00"), 30);
  EXPECT_EQ(describeDataSet(1), "ID: SECOND            Records: 2\n"
                                "StartTime: 2023-12-31 23:59:00\n"
                                "EndTime:   2023-12-31 23:59:30\n"
                                "SampleRate:           00:00:30");
  // The identifier is padded to 18 columns after "ID: ", so 32 characters end just after the
  // one-digit record count.
  EXPECT_EQ(describeDataSet(0).substr(0, 32), "ID: FIRST             Records: 3");
}

// Once every record it declares is there, a data set ends at its last
// record's own time: later than the count at the rate says where records are
// missing between them. One still filling shows where it is expected to end.
TEST_F(DataSetDescription, EndIsTheLastRecordsTimeOnceEveryRecordIsThere) {
  sLocal.dateFormat = DATE_FORMAT_YMD;
  const uint32_t start = deviceTime("2024-03-05", "14:30:00");
  const struct {
    const char *what;
    int declared;
    std::vector<uint32_t> offsets; // of the records held, from the first
    const char *end;
  } cases[] = {
      {"a day missing between two runs", 4, {0, 60, 86520, 86580}, "2024-03-06 14:33:00"},
      {"records at the rate", 3, {0, 60, 120}, "2024-03-05 14:32:00"},
      {"more records than declared", 2, {0, 60, 3600}, "2024-03-05 15:30:00"},
      {"a download under way, a day missing", 4, {0, 86400}, "2024-03-05 14:33:00"},
      {"connected, nothing downloaded", 4, {}, "2024-03-05 14:33:00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    clearFile_InfoData(1);
    describe(1, "QX-314", 3 * c.declared, start, 60);
    for (size_t i = 0; i < c.offsets.size(); ++i)
      dataSets.rtcPtr[1][i] = start + c.offsets[i];
    dataSets.loggedLength[1] = static_cast<int>(c.offsets.size());
    const std::string text = describeDataSet(1);
    EXPECT_NE(text.find(std::string("\nEndTime:   ") + c.end + "\n"), std::string::npos) << text;
  }
}

// Once no more records come, a set short of its declared records tells the
// records it holds and the last one's time; while a download runs, the
// declared count and its expected end stay. Through the transitions a
// download and a load take.
TEST_F(DataSetDescription, ASetCutShortTellsTheRecordsThatCame) {
  sLocal.dateFormat = DATE_FORMAT_YMD;
  const uint32_t start = deviceTime("2024-03-05", "14:30:00");
  const struct Case {
    const char *what;
    int received;
    bool ended;
    const char *records;
    const char *end;
  } cases[] = {
      {"a download under way", 255, false, "720", "2024-03-06 02:29:00"},
      {"a download that ended early", 255, true, "255", "2024-03-05 18:44:00"},
      {"a download that ended before any record", 0, true, "0", "2024-03-05 14:30:00"},
      {"a download that ended whole", 720, true, "720", "2024-03-06 02:29:00"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    sessionStarted(true);
    connectCompleted({"QX-314", 60, 3 * 720, 'C', start});
    for (int i = 0; i < c.received; ++i)
      ASSERT_TRUE(appendDownloadRecord(21.0, 500.0, 40.0, static_cast<uint32_t>(i), 60));
    if (c.ended)
      downloadCompleted();
    const std::string text = describeDataSet(0);
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string("ID: QX-314            Records: ") + c.records) << text;
    EXPECT_NE(text.find(std::string("\nEndTime:   ") + c.end + "\n"), std::string::npos) << text;
  }

  // A file whose header declares ten records but holds four.
  DataFileHeader header;
  std::strcpy(header.id, "CUT");
  header.sampleRate = 60;
  header.length = 30;
  std::vector<DataRecord> records;
  for (uint32_t i = 0; i < 4; ++i)
    records.push_back({start + 60 * i, 20.0, 500.0, 40.0, 'C'});
  ASSERT_EQ(storeDataSet(1, header, records), 4);
  const std::string text = describeDataSet(1);
  EXPECT_EQ(text.substr(0, 32), "ID: CUT               Records: 4") << text;
  EXPECT_NE(text.find("\nEndTime:   2024-03-05 14:33:00\n"), std::string::npos) << text;
  // A save writes the header's count all the same: the file stays as short as
  // the download was.
  EXPECT_EQ(dataSetHeader(1).length, 30);
}

// With no values and a rate, the end lies one interval before device time 0,
// which wraps round to the far end of the device clock.
TEST_F(DataSetDescription, EmptySetWithARateEndsAtTheWrappedTime) {
  sLocal.dateFormat = DATE_FORMAT_YMD;
  // A real start is stored, yet the expected StartTime is device time 0: a set without records
  // does not show its stored start.
  describe(0, "QX-314", 0, deviceTime("2024-03-05", "14:30:00"), 60);
  char date[12], time[12];
  // Zero records make the interval count -1, so the end is 0 - 60 in unsigned arithmetic. The
  // expected text comes from the clock conversion itself rather than from a fixed date.
  cRtc2Rtc(0u - 60u, date, time);
  const std::string wrapped = std::string(date) + " " + time;
  // If the wrapped time converted to the same text as time 0, the comparison below could not tell
  // the two apart, so the test stops here.
  ASSERT_NE(wrapped, "2000-01-01 00:00:00");
  EXPECT_EQ(describeDataSet(0), "ID: QX-314            Records: 0\n"
                                "StartTime: 2000-01-01 00:00:00\n"
                                "EndTime:   " +
                                    wrapped +
                                    "\n"
                                    "SampleRate:           00:01:00");
}

// The name a save suggests: identifier and first record, whatever order the
// dates are shown in.
TEST_F(DataSetDescription, SuggestedNameIsTheIdentifierAndTheFirstRecordsTime) {
  const struct {
    const char *id;
    int records;
    unsigned char order;
    const char *name;
  } cases[] = {
      {"QX-314", 5, DATE_FORMAT_DMY, "QX-314_2026-12-01_0805.txt"},
      {"QX-314", 5, DATE_FORMAT_MDY, "QX-314_2026-12-01_0805.txt"},
      {"a/b\\c:d*e", 1, DATE_FORMAT_YMD, "a_b_c_d_e_2026-12-01_0805.txt"},
      {"R\"1|2<3>?", 1, DATE_FORMAT_YMD, "R_1_2_3___2026-12-01_0805.txt"},
      {"LAB 7", 1, DATE_FORMAT_YMD, "LAB_7_2026-12-01_0805.txt"},
      {"..", 1, DATE_FORMAT_YMD, "data_2026-12-01_0805.txt"},
      {"../../x", 1, DATE_FORMAT_YMD, ".._.._x_2026-12-01_0805.txt"},
      {"", 1, DATE_FORMAT_YMD, "data_2026-12-01_0805.txt"},
      {"QX-314", 0, DATE_FORMAT_YMD, "QX-314.txt"}, // connected, nothing downloaded yet
  };
  const uint32_t first = deviceTime("2026-12-01", "08:05:59");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    sLocal.dateFormat = c.order;
    describe(1, c.id, 3 * c.records, first, 60);
    dataSets.loggedLength[1] = c.records;
    EXPECT_EQ(suggestedFileName(1, ".txt"), c.name);
  }
  EXPECT_EQ(suggestedFileName(0, ".csv"), "data.csv") << "an empty set";
}

// The first file takes precedence over the comparison file, and a path is cut to its last part
// after either kind of slash. Flags a row leaves out keep the defaults of DataFlags.
TEST_F(DataSetDescription, TitleNamesTheSavedFileOrTheUnsavedDownload) {
  const struct {
    const char *what;
    DataFlags flags;
    const char *first, *second, *title;
  } cases[] = {
      {"nothing shown", {}, "", "", ""},
      {"connected, nothing downloaded", {.file1Saved = false, .loggerConnected = true}, "*.txt", "", ""},
      {"downloaded",
       {.fileFirst = true, .file1Saved = false, .loggerConnected = true, .loggerDownloaded = true},
       "*.txt",
       "/data/b.txt",
       "unsaved download"},
      {"saved", {.fileFirst = true, .file1Saved = true, .loggerConnected = true}, "/data/QX.txt", "", "QX.txt"},
      {"loaded", {.fileFirst = true}, "C:\\lab\\a.txt", "/data/b.txt", "a.txt"},
      {"only the comparison file", {.fileSecond = true}, "", "/data/b.txt", "b.txt"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning the whole structure keeps flags of the previous row from leaking into this one.
    dataFlags = c.flags;
    EXPECT_EQ(windowTitleName(c.first, c.second), c.title);
  }
  // A download under way.
  dataFlags = {.file1Saved = false, .loggerConnected = true, .downloadCmd = true};
  // With values logged and the download command active, the title already says unsaved, though
  // loggerDownloaded is not set here.
  dataSets.loggedLength[0] = 4;
  EXPECT_EQ(windowTitleName("*.txt", ""), "unsaved download");
}

} // namespace
