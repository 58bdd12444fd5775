// SPDX-License-Identifier: GPL-3.0-or-later
// The text data file: the writer's exact bytes, the reader's rules and bounds,
// and what survives a save and a load.
#include "data/data_file.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/device_clock.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "link/state.h"

namespace {

// Tests the text data file in both directions: buildDataFileText turns data set 0 into bytes, and
// readDataFile turns bytes into the descriptor and records of either set. Single fields are
// checked first, then whole files: damaged, oversized, foreign or in another date order. The round
// trips write set 0 and usually read into set 1, so both can be compared. Everything runs on the
// global data sets, which the fixture clears before each test. This function stands in for the
// PC's clock, so that the saved Date line is the same on every day.
std::tm fixedDay() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  // std::tm counts months from 0, so 2 is March.
  t.tm_mon = 2;
  t.tm_mday = 6;
  t.tm_hour = 9;
  return t;
}

// Turns a date written as year-month-day into device time whatever order is configured: it
// switches the global order for the one call and puts the previous one back, so tests may call it
// while another order is set.
uint32_t deviceTime(const char *ymd, const char *hms) {
  const unsigned char kept = sLocal.dateFormat;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  char date[16], time[16];
  // The conversion gets writable copies. 16 bytes are enough for the ten characters of a date and
  // the eight of a time, with their terminators.
  std::strcpy(date, ymd);
  std::strcpy(time, hms);
  uint32_t rtc = 0;
  EXPECT_EQ(rtc2CRtc(date, time, &rtc), 0);
  sLocal.dateFormat = kept;
  return rtc;
}

// The example of a complete file: three records, a CO2 error 3 and a
// temperature error 12, saved on 2024-03-06 in year-month-day order.
const char *const exampleFile = "   #23\r\n"
                                "Date: 2024-03-06\r\n"
                                "ID= QX-314\r\n"
                                "Sample_Rate= 00:01:00\r\n"
                                "Total_Records= 9\r\n"
                                "Unit: C\r\n"
                                "    1  2024-03-05 14:30:00   21.4    415   48.2 \r\n"
                                "    2  2024-03-05 14:31:00   21.5  E03   48.0 \r\n"
                                "    3  2024-03-05 14:32:00  E12   1236   47.9 \r\n";

class DataFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The reset goes first, so that it cannot undo the settings made after it.
    resetProgramState();
    sLocal.dateFormat = DATE_FORMAT_YMD;
    deviceClock.pcLocalTime = fixedDay;
    clearFile_InfoData(0);
    clearFile_InfoData(1);
  }

  // Data set 0 as a download leaves it: every value carries the logger's offset.
  void downloaded(const char *id, int rate, std::initializer_list<std::array<double, 3>> records) {
    std::strcpy(dataSets.eId[0], id);
    dataSets.eSampleRate[0] = rate;
    // eLength counts values and not records, three to a record: three records give the 9 of the
    // Total_Records line. loggedLength, set at the end, counts records.
    dataSets.eLength[0] = 3 * static_cast<int>(records.size());
    const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
    int i = 0;
    for (const auto &r : records) {
      dataSets.rtcPtr[0][i] = t0 + static_cast<uint32_t>(i * rate);
      // The small offset must not show in the file: 21.40001 is written as 21.4, and 10003.00001
      // is still error code 3.
      dataSets.vTemPtr[0][i] = r[0] + 0.00001;
      dataSets.vTem2Ptr[0][i] = r[1] + 0.00001;
      dataSets.vRhPtr[0][i] = r[2] + 0.00001;
      ++i;
    }
    dataSets.loggedLength[0] = i;
  }

  static ReadResult read(const std::string &bytes, unsigned char set) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return readDataFile(buffer, set, sLocal.dateFormat);
  }
};

TEST_F(DataFile, ExampleIsWrittenByteForByte) {
  downloaded("QX-314", 60, {{21.4, 415, 48.2}, {21.5, 10003, 48.0}, {10012, 1236, 47.9}});
  const std::string text = buildDataFileText();
  EXPECT_EQ(text, exampleFile);
  // downloaded does not set the device type; building the text stores it in the set's descriptor.
  EXPECT_EQ(dataSets.currDeviceId[0], DEVICE_TYPE_CODE);
  const std::size_t firstRecord = text.find("    1  ");
  ASSERT_NE(firstRecord, std::string::npos);
  EXPECT_EQ(text.find("\r\n", firstRecord) - firstRecord, 48u) << "the record line is 48 characters";
}

TEST_F(DataFile, ValueFields) {
  struct Case {
    double value;
    char oneDecimal;
    const char *field;
  };
  const Case cases[] = {
      {21.44, 1, "  21.4 "},
      {-5.0, 1, "  -5.0 "},
      {415.4, 0, "   415 "},
      {10003.00001, 0, " E03 "},
      {10000.0, 0, " E00 "},
      {10000.0, 1, " E00 "},
      {10000.5, 1, " E00 "},
      {10123.0, 1, " E123 "},
      {9999.4, 0, "  9999 "},
      {-1234.5, 1, " -1234.5 "},
      {-999999998.96, 1, " -999999999.0 "},
      // Values that no record line could carry back are errors of the largest code.
      {1e300 + 10000, 0, " E999999999 "},
      {-1e300, 1, " E999999999 "},
      {-999999999.96, 1, " E999999999 "},
      {HUGE_VAL, 1, " E999999999 "},
      {-HUGE_VAL, 0, " E999999999 "},
      {std::nan(""), 1, " E999999999 "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    std::string out;
    BuildFileValStr(out, c.value, c.oneDecimal);
    EXPECT_EQ(out, c.field);
  }
}

TEST_F(DataFile, ValueWords) {
  struct Case {
    const char *token;
    double value;
  };
  const double unreadable = VALUE_ERROR_BASE + LARGEST_ERROR_CODE;
  const Case cases[] = {{"21.4", 21.4},
                        {"E03", 10003},
                        {"E", 10000},
                        {"E00", 10000},
                        {"-3.5", -3.5},
                        {"415", 415},
                        {"1e3", 1000},
                        {".5", 0.5},
                        {"+7", 7},
                        {"-0.0", -0.0},
                        {"5.", 5},
                        {"-999999999.9", -999999999.9},
                        // A decimal comma, as the file of a decimal-comma desktop holds it.
                        {"21,4", 21.4},
                        {"-0,5", -0.5},
                        // No value the logger sends: an error, never a reading.
                        {"12abc", unreadable},
                        {"abc", unreadable},
                        {"nan", unreadable},
                        {"inf", unreadable},
                        {"-inf", unreadable},
                        {"0x10", unreadable},
                        {"E1.5", unreadable},
                        {"E-5", unreadable},
                        {"-1e999", unreadable},
                        {"1e999", unreadable},
                        {"1e300", unreadable},
                        {"-1e9", unreadable},
                        {"-", unreadable},
                        {"1,2,3", unreadable},
                        {"1e", unreadable},
                        // Error codes are bounded to what an answer field holds.
                        {"E999999999", VALUE_ERROR_BASE + 999999999},
                        {"E0000000000003", 10003},
                        {"E99999999999999999", unreadable},
                        {"E1000000000", unreadable}};
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(GetFileVal(c.token), c.value) << c.token;
}

// Decimals as the program writes them are read without the general
// converter; they must come out as the converter reads them, to the last bit,
// on both sides of the 15 digits up to which that shortcut is exact.
TEST_F(DataFile, PlainDecimalsReadToTheBitAsTheConverterReadsThem) {
  // Picked by hand around the limit: 123456789.123456 has exactly 15 digits, 1.0000000000000002
  // has 17, and 00000000000000017.5 is long only through its leading zeros.
  std::vector<std::string> texts = {"0.1",
                                    "0.3",
                                    "-0.0",
                                    "21.4",
                                    "999999999.9",
                                    "1.0000000000000002",
                                    "0.000000000000001",
                                    "123456789.123456",
                                    "-5.55",
                                    "00000000000000017.5",
                                    "7.000000000000001",
                                    "0.00000000000001",
                                    "12345.6789012345"};
  // A fixed seed gives the same 20000 texts on every run, and unsigned arithmetic wraps without
  // undefined behaviour. Each text gets one to nine digits before the point and up to seven after
  // it, so up to 16 in all, one more than the shortcut's limit.
  unsigned state = 12345u;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    // At most nine whole digits: larger numbers are no reading.
    const int whole = static_cast<int>(state >> 8) % 9, decimals = static_cast<int>(state >> 4) % 8;
    std::string text = (state & 1u) != 0 ? "-" : "";
    for (int d = 0; d < whole + 1 + decimals; ++d) {
      state = state * 1103515245u + 12345u;
      // The point is set just before the first decimal digit, so a text without decimals has no
      // point at all.
      if (d == whole + 1)
        text += '.';
      text += static_cast<char>('0' + (state >> 16) % 10);
    }
    texts.push_back(text);
  }
  for (const std::string &text : texts) {
    double expected = 0;
    // from_chars rounds correctly and ignores the locale, which makes it fit to be the reference.
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc()) << text;
    const double read = GetFileVal(text.c_str());
    // Compared as bytes, because == would accept 0.0 for -0.0 and a tolerance would hide an error
    // in the last bit.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << " read as " << read;
  }
}

TEST_F(DataFile, ExampleReadsBackIntoTheSameDescriptorAndRecords) {
  clearFile_InfoData(1);
  EXPECT_EQ(read(exampleFile, 1).outcome, ReadOutcome::CountMatches);
  EXPECT_EQ(dataSets.currDeviceId[1], 23);
  EXPECT_STREQ(dataSets.eId[1], "QX-314");
  EXPECT_EQ(dataSets.eSampleRate[1], 60);
  EXPECT_EQ(dataSets.eLength[1], 9);
  EXPECT_EQ(dataSets.eUnit[1], 'C');
  ASSERT_EQ(dataSets.loggedLength[1], 3);
  const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
  const double expected[3][3] = {{21.4, 415, 48.2}, {21.5, 10003, 48.0}, {10012, 1236, 47.9}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dataSets.rtcPtr[1][i], t0 + 60u * i);
    EXPECT_DOUBLE_EQ(dataSets.vTemPtr[1][i], expected[i][0]);
    EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][i], expected[i][1]);
    EXPECT_DOUBLE_EQ(dataSets.vRhPtr[1][i], expected[i][2]);
  }
  // The ranges folded over what was read take only valid values.
  foldDataSetRanges(1);
  // The temperature's third value is the error 10012 and CO2's second is 10003. Had either been
  // folded in, the maxima would be these instead of 21.5 and 1236.
  EXPECT_DOUBLE_EQ(ranges.lpMinVal[1][0], 21.4);
  EXPECT_DOUBLE_EQ(ranges.lpMaxVal[1][0], 21.5);
  EXPECT_DOUBLE_EQ(ranges.lpMaxVal[1][1], 1236);
  EXPECT_EQ(dataSets.loggedLength[0], 0) << "the other data set is untouched";
}

TEST_F(DataFile, SavedAndLoadedValuesAreRoundedAsWritten) {
  downloaded("ROOM-7", 7322, {{21.46, 415.6, 48.25}, {10000.0, 10000.0, 10000.0}, {-0.04, 0.4, 100.0}});
  ASSERT_EQ(read(buildDataFileText(), 1).outcome, ReadOutcome::CountMatches);
  EXPECT_EQ(dataSets.eSampleRate[1], 7322) << "02:02:02";
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[1][0], 21.5);
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][0], 416);
  // downloaded stored 48.25001, just past the tie, so 48.3 does not depend on how exact ties are
  // rounded.
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[1][0], 48.3);
  // Error code 0 (10000.00001) is E00 and comes back as exactly 10000, which
  // is still error code 0: written as E00 the next time.
  for (double *values : {dataSets.vTemPtr[1], dataSets.vTem2Ptr[1], dataSets.vRhPtr[1]})
    EXPECT_DOUBLE_EQ(values[1], 10000.0);
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[1][2], -0.0);

  // Save what was loaded (copy set 1 into set 0) and read it once more.
  for (int i = 0; i < 3; ++i) {
    // The writer takes its records from set 0, so the loaded ones are copied there. Rate and
    // length need no copy, since set 0 still has them from downloaded.
    dataSets.rtcPtr[0][i] = dataSets.rtcPtr[1][i];
    dataSets.vTemPtr[0][i] = dataSets.vTemPtr[1][i];
    dataSets.vTem2Ptr[0][i] = dataSets.vTem2Ptr[1][i];
    dataSets.vRhPtr[0][i] = dataSets.vRhPtr[1][i];
  }
  const std::string again = buildDataFileText();
  // The second record is 7322 seconds after 14:30:00, at 16:32:02, hence the :02 in front of the
  // three errors.
  EXPECT_NE(again.find(":02  E00  E00  E00 \r\n"), std::string::npos) << again;
  ASSERT_EQ(read(again, 1).outcome, ReadOutcome::CountMatches);
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][1], 10000.0);
}

// Declares 9 values, so three records. A body with fewer therefore ends in CountDiffers, and the
// difference is the number missing.
const std::string kHeader =
    "   #23\r\nDate: 2024-03-06\r\nID= A\r\nSample_Rate= 00:00:10\r\nTotal_Records= 9\r\nUnit: F\r\n";

TEST_F(DataFile, ReadingStopsAtFiveWordsOrTheEndAndSkipsBlankLines) {
  const std::string r1 = "    1  2024-03-05 14:30:00   21.4    415   48.2 \r\n";
  const std::string r2 = "    2  2024-03-05 14:30:10   21.5    416   48.3 \r\n";
  struct Case {
    const char *what;
    std::string body;
    int records;
  };
  // A whole record line has six words: number, date, time and three values. The line with five
  // ends the reading, so the good line behind it is not taken either, whereas blank lines are
  // passed over and reading goes on.
  const Case cases[] = {
      {"five words end the records", r1 + "    2  2024-03-05 14:30:10   21.5    416\r\n" + r2, 1},
      {"an empty line is skipped", r1 + "\r\n" + r2, 2},
      {"a line of blanks is skipped", r1 + "   \t \r\n\r\n" + r2, 2},
      {"a line without a record number ends them", r1 + "x  2024-03-05 14:30:10 1 2 3\r\n" + r2, 1},
      {"the end of the file, without a last line end", r1 + r2.substr(0, r2.size() - 2), 2},
      {"LF only", "    1  2024-03-05 14:30:00   21.4    415   48.2 \n", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult r = read(kHeader + c.body, 0);
    EXPECT_EQ(r.outcome, ReadOutcome::CountDiffers);
    EXPECT_EQ(r.missing, 3 - c.records);
    // rfind with position 0 is a test for a prefix; whatever the message adds after it is left
    // open.
    EXPECT_EQ(r.problem.rfind(std::to_string(3 - c.records) + " of the 3 records its header declares are missing", 0),
              0u)
        << r.problem;
    EXPECT_EQ(dataSets.loggedLength[0], c.records);
    EXPECT_EQ(dataSets.eUnit[0], 'F');
    EXPECT_DOUBLE_EQ(dataSets.vTemPtr[0][0], 21.4);
    if (c.records == 2) {
      EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][1], 48.3);
    }
  }
  // Blank lines after the last record change nothing.
  EXPECT_EQ(read(kHeader + r1 + r2 + "    3  2024-03-05 14:30:20   21.6    417   48.4 \r\n\r\n  \r\n", 0).outcome,
            ReadOutcome::CountMatches);
}

// A NUL byte is in no data file: a line that holds one beside its words was
// written over, and is left out and named, never read as far as the NUL; the
// records after it are read. A line of NULs alone is as blank as it looks.
TEST_F(DataFile, ALineWithANulByteIsLeftOutAndNamed) {
  const std::string r1 = "    1  2024-03-05 14:30:00   21.4    415   48.2 \r\n";
  const std::string r2 = "    2  2024-03-05 14:30:10   21.5    416   48.3 \r\n";
  const std::string r3 = "    3  2024-03-05 14:30:20   21.6    417   48.4 \r\n";
  const std::string nul(1, '\0');
  const auto with = [&nul](std::string line, std::size_t at) { return line.insert(at, nul); };
  const std::string oneLeftOut = "line %1 is left out: it holds a NUL byte, which no data file holds; 1 of the 3 "
                                 "records its header declares are missing";
  const auto leftOut = [&oneLeftOut](int line) {
    std::string text = oneLeftOut;
    return text.replace(text.find("%1"), 2, std::to_string(line));
  };
  const struct {
    const char *what;
    std::string body;
    int records;
    double lastHumidity;
    std::string problem;
  } cases[] = {
      {"before the record number", r1 + nul + r2 + r3, 2, 48.4, leftOut(8)},
      {"inside the date", r1 + with(r2, 11) + r3, 2, 48.4, leftOut(8)},
      {"inside the last value, past the six words", r1 + r2 + with(r3, 45), 2, 48.3, leftOut(9)},
      {"two lines", with(r1, 0) + with(r2, 30) + r3, 1, 48.4,
       "2 lines are left out: they hold NUL bytes, which no data file holds (the first is line 7); 2 of the 3 records "
       "its header declares are missing"},
      {"a line of NULs between the records", r1 + std::string(40, '\0') + "\r\n" + r2 + r3, 3, 48.4, ""},
      {"a tail of NULs, as a crash leaves", r1 + r2 + std::string(300, '\0'), 2, 48.3,
       "1 of the 3 records its header declares are missing"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult r = read(kHeader + c.body, 0);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.outcome, c.problem.empty() ? ReadOutcome::CountMatches : ReadOutcome::CountDiffers);
    ASSERT_EQ(dataSets.loggedLength[0], c.records);
    EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][c.records - 1], c.lastHumidity);
  }
}

// A count of values that is no multiple of three ends in a record the logger
// had begun, which is one of the records: the reader counts it so, and the
// writer's header declares three values to each record it announces.
TEST_F(DataFile, ACountThatIsNoMultipleOfThreeIncludesTheRecordBegun) {
  const auto fileOf = [](int declared, int records) {
    std::string file =
        "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:01\r\nTotal_Records= " + std::to_string(declared) +
        "\r\nUnit: C\r\n";
    for (int i = 0; i < records; ++i) {
      char line[80];
      std::snprintf(line, sizeof line, "%5d  2024-03-05 %02d:%02d:%02d   21.4    415   48.2 \r\n", i + 1, i / 3600,
                    i / 60 % 60, i % 60);
      file += line;
    }
    return file;
  };
  const struct {
    int declared, records, missing;
    const char *problem;
  } cases[] = {
      {10, 4, 0, ""},
      {11, 4, 0, ""},
      {12, 4, 0, ""},
      {10, 3, 1, "1 of the 4 records its header declares are missing"},
      {10, 5, 0, "5 records where its header declares 10 values, three to a record"},
      {5999, 2000, 0, ""},
      {5999, 1999, 1, "1 of the 2000 records its header declares are missing"},
      {1, 1, 0, ""},
      {-4, 0, 0, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.declared) + " values, " + std::to_string(c.records) + " records");
    const ParsedDataFile parsed = parseDataFile(fileOf(c.declared, c.records), DATE_FORMAT_YMD);
    ASSERT_EQ(parsed.records.size(), static_cast<std::size_t>(c.records));
    EXPECT_EQ(dataFileProblem(parsed, c.records), c.problem);
    EXPECT_EQ(missingRecords(parsed, c.records), c.missing);
  }

  // Saved, a data set declares three values to each record announced, and
  // reads back as whole as it was.
  const struct {
    int eLength, records, written;
    ReadOutcome back;
  } saves[] = {
      {10, 4, 12, ReadOutcome::CountMatches},
      {5999, 2000, 6000, ReadOutcome::CountMatches},
      {10, 3, 12, ReadOutcome::CountDiffers},
      {9, 3, 9, ReadOutcome::CountMatches},
      {0, 0, 0, ReadOutcome::CountMatches},
      {-7, 0, 0, ReadOutcome::CountMatches},
      {INT32_MAX, 1, INT32_MAX, ReadOutcome::CountDiffers},
  };
  for (const auto &c : saves) {
    SCOPED_TRACE(std::to_string(c.eLength) + " values, " + std::to_string(c.records) + " records");
    clearFile_InfoData(0);
    std::strcpy(dataSets.eId[0], "A");
    dataSets.eSampleRate[0] = 1;
    dataSets.eLength[0] = c.eLength;
    const uint32_t t0 = deviceTime("2024-03-05", "00:00:00");
    for (int i = 0; i < c.records; ++i) {
      dataSets.rtcPtr[0][i] = t0 + static_cast<uint32_t>(i);
      dataSets.vTemPtr[0][i] = 21.4;
      dataSets.vTem2Ptr[0][i] = 415;
      dataSets.vRhPtr[0][i] = 48.2;
    }
    dataSets.loggedLength[0] = c.records;
    const std::string text = buildDataFileText();
    EXPECT_NE(text.find("\r\nTotal_Records= " + std::to_string(c.written) + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(read(text, 1).outcome, c.back);
    EXPECT_EQ(dataSets.loggedLength[1], c.records);
    EXPECT_EQ(announcedRecords(dataSets.eLength[1]), announcedRecords(c.eLength));
  }
}

// Read into a value, a file is not bounded by a data set, says which lines
// it left out and where its records ended, and changes no data set; a data
// set takes the first of its records when it is stored.
TEST_F(DataFile, ParsesIntoAValueWithEveryRecordAndTheLinesLeftOut) {
  std::string file = "   #23\r\nDate: x\r\nID= BIG-1\r\nSample_Rate= 00:00:01\r\nTotal_Records= 18003\r\nUnit: F\r\n";
  const uint32_t t0 = deviceTime("2024-03-05", "00:00:00");
  for (int i = 0; i < 6000; ++i) {
    char line[80];
    std::snprintf(line, sizeof line, "%5d  2024-03-05 %02d:%02d:%02d   21.4    %d   48.2 \r\n", i + 1, i / 3600,
                  i / 60 % 60, i % 60, 400 + i);
    file += line;
    if (i == 99)
      file += "  100  2024-03-05 25:99:00   21.4    400   48.2 \r\n"; // no time of day
  }
  file += "the end\r\n1  2024-03-06 00:00:00 1 2 3\r\n"; // nothing after the first line that is no record is read

  const ParsedDataFile parsed = parseDataFile(file, DATE_FORMAT_YMD);
  ASSERT_FALSE(parsed.refused) << parsed.refusal;
  EXPECT_STREQ(parsed.header.id, "BIG-1");
  EXPECT_EQ(parsed.header.sampleRate, 1);
  EXPECT_EQ(parsed.header.length, 18003);
  ASSERT_EQ(parsed.records.size(), 6000u) << "a data set's bound is no bound of the file";
  EXPECT_EQ(parsed.records[5999], (DataRecord{t0 + 5999, 21.4, 6399, 48.2, 'F'}));
  ASSERT_EQ(parsed.leftOut.size(), 1u);
  EXPECT_EQ(parsed.leftOut[0].line, 7 + 100);
  EXPECT_EQ(parsed.leftOut[0].time, "25:99:00");
  EXPECT_EQ(parsed.stoppedAtLine, 7 + 6001);
  EXPECT_EQ(dataSets.loggedLength[0], 0);
  EXPECT_EQ(dataSets.loggedLength[1], 0);

  EXPECT_EQ(missingRecords(parsed, 6000), 1);
  EXPECT_EQ(dataFileProblem(parsed, 6000),
            "1 records left out, whose date and time do not read in Y-M-D order (the first on line 107: \"2024-03-05\" "
            "\"25:99:00\"); 1 of the 6001 records its header declares are missing (line 6008 is not a record line)");
  const ReadResult stored = storeDataFile(parsed, 1);
  EXPECT_EQ(stored.outcome, ReadOutcome::CountDiffers);
  EXPECT_NE(stored.problem.find("more records than a data set holds: the first 5333 were read"), std::string::npos)
      << stored.problem;
  EXPECT_EQ(stored.missing, 6001 - DATASET_RECORDS);
  ASSERT_EQ(dataSets.loggedLength[1], DATASET_RECORDS);
  EXPECT_EQ(dataSets.rtcPtr[1][DATASET_RECORDS - 1], t0 + DATASET_RECORDS - 1);
  EXPECT_EQ(dataSets.eUnit[1], 'F');
}

// The writer reads nothing but what it is given: not the data sets, not
// today's date.
TEST_F(DataFile, TheWriterTakesEverythingAsItsArguments) {
  const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
  const uint32_t times[] = {t0, t0 + 60, t0 + 120};
  const double temperature[] = {21.4, 21.5, VALUE_ERROR_BASE + 12};
  const double co2[] = {415, VALUE_ERROR_BASE + 3, 1236};
  const double humidity[] = {48.2, 48.0, 47.9};
  RecordsView records;
  records.times = times;
  records.values[CHANNEL_TEMPERATURE] = temperature;
  records.values[CHANNEL_CO2] = co2;
  records.values[CHANNEL_HUMIDITY] = humidity;
  records.count = 3;
  DataFileHeader header;
  std::strcpy(header.id, "QX-314");
  header.sampleRate = 60;
  header.length = 9;
  downloaded("OTHER", 10, {{1, 2, 3}}); // what data set 0 holds plays no part
  deviceClock.pcLocalTime = [] { return std::tm{}; };
  EXPECT_EQ(buildDataFileText(header, records, "2024-03-06"), exampleFile);
}

TEST_F(DataFile, EveryScanIsBounded) {
  const std::string longId(300, 'X');
  const std::string longWord(300, '7');
  std::string file =
      "   #23\r\nDate: 2024-03-06\r\nID= " + longId + "\r\nSample_Rate= 00:00:10\r\nTotal_Records= 12\r\nUnit: C\r\n";
  // A line over 78 characters is cut there; its values still read.
  file += "    1  2024-03-05 14:30:00   21.4    415   48.2 " + std::string(200, ' ') + "99.9 99.9\r\n";
  // A value word longer than its buffer is no value the file holds; so is one
  // that the line's cut ends.
  file += "    2  2024-03-05 14:30:10 1 2 " + longWord.substr(0, 25) + "\r\n";
  // 43 characters and 31 blanks put the last word at position 74, so the cut after 78 leaves 48.2
  // of 48.25. The remainder looks like a valid reading, and for that reason a word that touches
  // the cut counts as unreadable.
  file += "    3  2024-03-05 14:30:20   21.4    415   " + std::string(31, ' ') + "48.25\r\n";
  // Words longer than their buffers are cut: the date is no date then.
  file += "    4  " + longWord + " 14:30:10 " + longWord.substr(0, 60) + "\r\n";
  const ReadResult r = read(file, 0);
  EXPECT_EQ(r.outcome, ReadOutcome::CountDiffers) << "the fourth line lost its value words to the cut";
  // The 300 characters of the ID are cut to the 11 that are kept.
  EXPECT_EQ(std::strlen(dataSets.eId[0]), 11u);
  ASSERT_EQ(dataSets.loggedLength[0], 3);
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][0], 48.2);
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[0][1], 2);
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][1], VALUE_ERROR_BASE + LARGEST_ERROR_CODE);
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[0][2], 415);
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][2], VALUE_ERROR_BASE + LARGEST_ERROR_CODE) << "48.25 cut to 48.2";
}

TEST_F(DataFile, MoreRecordLinesThanADataSetHoldsKeepWhatFitsAndFailTheCount) {
  // The first count agrees with the lines in the file, the second with the records that fit.
  // Neither may turn the load into a match, because lines were dropped in both cases.
  for (int declared : {3 * 6000, 3 * DATASET_RECORDS}) {
    SCOPED_TRACE(declared);
    std::string file =
        "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:01\r\nTotal_Records= " + std::to_string(declared) +
        "\r\nUnit: C\r\n";
    for (int i = 1; i <= 6000; ++i)
      file += std::to_string(i) + "  2024-03-05 14:30:00   21.4    415   48.2 \r\n";
    const ReadResult r = read(file, 1);
    EXPECT_EQ(r.outcome, ReadOutcome::CountDiffers);
    EXPECT_NE(r.problem.find("more records than a data set holds"), std::string::npos) << r.problem;
    EXPECT_EQ(dataSets.loggedLength[1], DATASET_RECORDS);
    // The last slot is filled, so reading stopped exactly at the capacity and not before it.
    EXPECT_DOUBLE_EQ(dataSets.vRhPtr[1][DATASET_RECORDS - 1], 48.2);
  }
}

// A file whose header is not a data file's is refused: nothing in it is
// taken, and the data set keeps what it held.
TEST_F(DataFile, AFileThatIsNoDataFileIsRefusedAndChangesNothing) {
  const std::string record = "1  2024-03-05 14:30:00 21.4 415 48.2 \r\n";
  struct Case {
    const char *what;
    std::string file;
    const char *problem;
  };
  const Case cases[] = {
      {"no file at all", "", "the file is empty"},
      {"fewer than six lines", "   #23\r\nDate: x\r\nID= B-1\r\n", "it ends after 3 of the six header lines"},
      {"binary garbage",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\r\n\xff\xfe\n\n\n\n\n",
                   19) +
           record,
       "this is not a data file: line 1 does not start with \"#\""},
      {"another text", "Name;Value\r\nA;1\r\nB;2\r\nC;3\r\nD;4\r\nE;5\r\n" + record, "this is not a data file: line 1"},
      {"a label missing", "   #23\r\nDate: x\r\nID= A\r\nRate= 00:00:10\r\nTotal_Records= 3\r\nUnit: C\r\n" + record,
       "this is not a data file: line 4 does not start with \"Sample_Rate=\""},
      {"a sample rate that is no time", "   #23\r\nDate: x\r\nID=\r\nSample_Rate= 1:2\r\nTotal_Records= 3\r\nUnit:\r\n",
       "its sample rate \"Sample_Rate= 1:2\" is not hours:minutes:seconds"},
      {"a sample rate beyond an int",
       "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 99999999999:99:99\r\nTotal_Records= 3\r\nUnit: C\r\n" + record,
       "its sample rate"},
      {"hours beyond an int in seconds",
       "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 596524:00:00\r\nTotal_Records= 3\r\nUnit: C\r\n" + record,
       "its sample rate"},
      {"a count that is no number",
       "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:10\r\nTotal_Records= many\r\nUnit:\r\n",
       "its record count \"Total_Records= many\" is not a whole number"},
      {"a count beyond an int",
       "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:10\r\nTotal_Records= 99999999999\r\nUnit: C\r\n" + record,
       "its record count"},
      {"no date that reads",
       "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:10\r\nTotal_Records= 3\r\nUnit: C\r\n"
       "1  2024-13-45 14:30:00 21.4 415 48.2 \r\n",
       "no date and time of its records can be read, the first being \"2024-13-45\" \"14:30:00\" on line 7"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(read(exampleFile, 0).outcome, ReadOutcome::CountMatches);
    const ReadResult r = read(c.file, 0);
    EXPECT_EQ(r.outcome, ReadOutcome::Refused);
    EXPECT_EQ(r.problem.rfind(c.problem, 0), 0u) << r.problem;
    EXPECT_EQ(dataSets.loggedLength[0], 3) << "the data set is as it was";
    EXPECT_STREQ(dataSets.eId[0], "QX-314");
    EXPECT_EQ(dataSets.eSampleRate[0], 60);
  }
}

TEST_F(DataFile, HeaderFieldsAreTakenFromTheirWords) {
  struct Case {
    const char *what;
    std::string file;
    int rate, length;
    char unit;
    const char *id;
  };
  // Only the first word after a label counts, so ONE TWO gives ONE, and an empty unit falls back
  // to C. Hours may exceed 24: 25:00:01 is 90001 seconds. 596523:14:07 is 2147482800 + 847 =
  // 2147483647, the last rate that fits an int.
  const Case cases[] = {
      {"empty fields", "   #\r\nDate:\r\nID=\r\nSample_Rate= 00:00:00\r\nTotal_Records= 0\r\nUnit:\r\n", 0, 0, 'C', ""},
      {"several words",
       "#23\r\nDate: x\r\nID= ONE TWO\r\nSample_Rate= 25:00:01 x\r\nTotal_Records= 0\r\nUnit:   F x\r\n", 90001, 0, 'F',
       "ONE"},
      {"the largest rate", "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 596523:14:07\r\nTotal_Records= 0\r\nUnit: C\r\n",
       2147483647, 0, 'C', "A"},
      {"a negative rate as the writer writes it",
       "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:-5\r\nTotal_Records= 0\r\nUnit: C\r\n", -5, 0, 'C', "A"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Old values are planted first, so an empty or zero field has to overwrite them and cannot
    // pass by being skipped.
    std::strcpy(dataSets.eId[0], "OLD");
    dataSets.eSampleRate[0] = 99;
    EXPECT_EQ(read(c.file, 0).outcome, ReadOutcome::CountMatches) << "no records, none declared";
    EXPECT_EQ(dataSets.loggedLength[0], 0);
    EXPECT_EQ(dataSets.eSampleRate[0], c.rate);
    EXPECT_EQ(dataSets.eLength[0], c.length);
    EXPECT_EQ(dataSets.eUnit[0], c.unit);
    EXPECT_STREQ(dataSets.eId[0], c.id);
  }
  // The writer's text of a rate is the reader's.
  for (int rate : {0, 59, 3600, 90061, -5, -3725, 2147483647}) {
    dataSets.eSampleRate[0] = rate;
    // With both counts at zero the file declares no records and holds none, so only the rate makes
    // the round trip. It must return with its sign: -5 and -3725 are among the rates.
    dataSets.loggedLength[0] = dataSets.eLength[0] = 0;
    ASSERT_EQ(read(buildDataFileText(), 1).outcome, ReadOutcome::CountMatches) << rate;
    EXPECT_EQ(dataSets.eSampleRate[1], rate);
  }
}

// The file does not say its date order. The configured one is used wherever
// it reads as many records as any other order; where it reads fewer, the
// order that reads the most, or of those alike the one that advances by the
// sample rate, and the user is told; where two read alike, the one chosen
// among them, and without a choice the load is refused, naming the two.
TEST_F(DataFile, DatesAreReadInTheConfiguredOrderWhereItFitsElseInTheOneThatFitsOrTheOneChosen) {
  const std::string header = "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 12:00:00\r\nTotal_Records= 9\r\nUnit: C\r\n";
  // 2024-03-05 12:00, 2024-03-06 00:00 and 12:00, three ways.
  const std::string ymd = "1  2024-03-05 12:00:00 1 2 3\r\n2  2024-03-06 00:00:00 1 2 3\r\n"
                          "3  2024-03-06 12:00:00 1 2 3\r\n";
  const std::string dmy = "1  05-03-2024 12:00:00 1 2 3\r\n2  06-03-2024 00:00:00 1 2 3\r\n"
                          "3  06-03-2024 12:00:00 1 2 3\r\n";
  const std::string mdy = "1  03-05-2024 12:00:00 1 2 3\r\n2  03-06-2024 00:00:00 1 2 3\r\n"
                          "3  03-06-2024 12:00:00 1 2 3\r\n";
  // Three records on one day, which reads as May 3 and as March 5 alike.
  const std::string alike =
      "1  05-03-2024 12:00:00 1 2 3\r\n2  05-03-2024 00:00:00 1 2 3\r\n3  05-03-2024 12:00:00 1 2 3\r\n";
  const std::vector<const char *> march5 = {"2024-03-05 12:00:00", "2024-03-06 00:00:00", "2024-03-06 12:00:00"};
  const std::vector<const char *> may3 = {"2024-05-03 12:00:00", "2024-06-03 00:00:00", "2024-06-03 12:00:00"};
  struct Case {
    const char *what;
    unsigned char configured;
    int chosen; // the answer where two orders read alike; -1 for none
    std::string records;
    std::vector<const char *> times; // Y-M-D; none for a refusal
    const char *said;                // the notice, or the problem of a refusal
  };
  const Case cases[] = {
      {"Y-M-D as configured", DATE_FORMAT_YMD, -1, ymd, march5, ""},
      {"D-M-Y as configured", DATE_FORMAT_DMY, -1, dmy, march5, ""},
      {"Y-M-D read with D-M-Y configured", DATE_FORMAT_DMY, -1, ymd, march5,
       "its dates are in Y-M-D order, not in the D-M-Y order of Date Format, and were read as Y-M-D"},
      {"Y-M-D read with M-D-Y configured", DATE_FORMAT_MDY, -1, ymd, march5,
       "its dates are in Y-M-D order, not in the M-D-Y order of Date Format, and were read as Y-M-D"},
      // 05-03 and 06-03 read as May 3 and June 3 as well, a month apart: the
      // configured order reads them all, and wins.
      {"D-M-Y that reads in M-D-Y, configured", DATE_FORMAT_MDY, -1, dmy, may3, ""},
      {"M-D-Y that reads in D-M-Y, configured", DATE_FORMAT_DMY, -1, mdy, may3, ""},
      // Neither reads in Y-M-D: of the two that read them all, the one that
      // advances by the sample rate.
      {"D-M-Y with Y-M-D configured, only it advancing by the rate", DATE_FORMAT_YMD, -1, dmy, march5,
       "its dates are in D-M-Y order, not in the Y-M-D order of Date Format, and were read as D-M-Y"},
      {"M-D-Y with Y-M-D configured, only it advancing by the rate", DATE_FORMAT_YMD, -1, mdy, march5,
       "its dates are in M-D-Y order, not in the Y-M-D order of Date Format, and were read as M-D-Y"},
      {"D-M-Y and M-D-Y alike with Y-M-D configured",
       DATE_FORMAT_YMD,
       -1,
       alike,
       {},
       "its dates read in M-D-Y and in D-M-Y order alike, not in the Y-M-D order of Date Format"},
      {"alike, D-M-Y chosen",
       DATE_FORMAT_YMD,
       DATE_FORMAT_DMY,
       alike,
       {"2024-03-05 12:00:00", "2024-03-05 00:00:00", "2024-03-05 12:00:00"},
       ""},
      {"alike, M-D-Y chosen",
       DATE_FORMAT_YMD,
       DATE_FORMAT_MDY,
       alike,
       {"2024-05-03 12:00:00", "2024-05-03 00:00:00", "2024-05-03 12:00:00"},
       ""},
      {"alike, an order chosen that is not among them",
       DATE_FORMAT_YMD,
       DATE_FORMAT_YMD,
       alike,
       {},
       "its dates read in M-D-Y and in D-M-Y order alike"},
      {"a choice where the configured order fits",
       DATE_FORMAT_DMY,
       DATE_FORMAT_MDY,
       alike,
       {"2024-03-05 12:00:00", "2024-03-05 00:00:00", "2024-03-05 12:00:00"},
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const ParsedDataFile file = parseDataFile(header + c.records, {c.configured, c.chosen});
    if (c.times.empty()) {
      EXPECT_TRUE(file.refused);
      EXPECT_EQ(file.refusal.rfind(c.said, 0), 0u) << file.refusal;
      EXPECT_EQ(file.alike, (std::vector<unsigned char>{DATE_FORMAT_MDY, DATE_FORMAT_DMY}));
      continue;
    }
    ASSERT_FALSE(file.refused) << file.refusal;
    EXPECT_TRUE(file.alike.empty());
    EXPECT_EQ(file.notice, c.said);
    ASSERT_EQ(file.records.size(), c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      const std::string ymdText = c.times[i];
      EXPECT_EQ(file.records[i].deviceTime, deviceTime(ymdText.substr(0, 10).c_str(), ymdText.substr(11).c_str())) << i;
    }
  }
}

// A data set in month-day-year whose times leave a gap (a record the logger
// sent could not be read, and took its interval) reads back as it was saved,
// though its dates, read day first, happen to advance by the sample rate.
TEST_F(DataFile, SavedAndLoadedInTheConfiguredOrderKeepsItsTimesWhereAnotherOrderHappensToFitBetter) {
  sLocal.dateFormat = DATE_FORMAT_MDY;
  const int rate = 31 * 86400;
  downloaded("QX-314", rate, {{21.4, 415, 48.2}, {21.5, 416, 48.0}});
  // March 2 and, an interval missing between, May 3: "03-02-2024" and
  // "05-03-2024", which read day first are February 3 and March 5, 31 days apart.
  dataSets.rtcPtr[0][0] = deviceTime("2024-03-02", "08:00:00");
  dataSets.rtcPtr[0][1] = deviceTime("2024-05-03", "08:00:00");
  const std::string file = buildDataFileText();
  ASSERT_NE(file.find(" 03-02-2024 08:00:00 "), std::string::npos) << file;
  const ReadResult r = read(file, 1);
  EXPECT_EQ(r.outcome, ReadOutcome::CountMatches) << r.problem;
  EXPECT_EQ(r.notice, "");
  EXPECT_EQ(dataSets.rtcPtr[1][0], dataSets.rtcPtr[0][0]);
  EXPECT_EQ(dataSets.rtcPtr[1][1], dataSets.rtcPtr[0][1]);
}

TEST_F(DataFile, RecordsWhoseTimesDoNotReadAreLeftOutAndCounted) {
  // The shared header is cut before its count and completed with 12, which declares four records,
  // one of them with an impossible hour.
  const std::string file = kHeader.substr(0, kHeader.find("Total")) + "Total_Records= 12\r\nUnit: C\r\n" +
                           "1  2024-03-05 14:30:00 1 2 3\r\n2  2024-03-05 14:30:10 4 5 6\r\n"
                           "3  2024-03-05 25:00:00 7 8 9\r\n4  2024-03-05 14:30:30 10 11 12\r\n";
  const ReadResult r = read(file, 0);
  EXPECT_EQ(r.outcome, ReadOutcome::CountDiffers);
  EXPECT_EQ(r.problem, "1 records left out, whose date and time do not read in Y-M-D order (the first on line 9: "
                       "\"2024-03-05\" \"25:00:00\"); 1 of the 4 records its header declares are missing");
  EXPECT_EQ(r.missing, 1);
  ASSERT_EQ(dataSets.loggedLength[0], 3);
  // The kept records close up, so the fourth line's record is stored at index 2 and no gap marks
  // the one left out.
  EXPECT_EQ(dataSets.rtcPtr[0][2], deviceTime("2024-03-05", "14:30:30"));
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[0][2], 10);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(dataSets.rtcPtr[0][i], 0u) << "no time is stored that was not read";
}

// What the user reads of a file, word for word: each problem, each refusal
// and the notice, and two problems of one file in one text.
TEST_F(DataFile, EveryProblemIsSaidInFull) {
  const std::string head = "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:10\r\n";
  const std::string one = "1  2024-03-05 14:30:00 1 2 3\r\n";
  const std::string two = one + "2  2024-03-05 14:30:10 4 5 6\r\n";
  struct Case {
    const char *what;
    std::string file;
    unsigned char order;
    int kept; // records a data set took; -1 for all of them
    const char *problem;
    const char *notice;
  };
  const Case cases[] = {
      {"empty", "", DATE_FORMAT_YMD, -1, "the file is empty", ""},
      {"two header lines", "   #23\r\nDate: x\r\n", DATE_FORMAT_YMD, -1,
       "it ends after 2 of the six header lines of a data file", ""},
      {"a wrong label", "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:10\r\nRecords= 3\r\nUnit: C\r\n",
       DATE_FORMAT_YMD, -1,
       "this is not a data file: line 5 does not start with \"Total_Records=\" as line 5 of a data file does", ""},
      {"a rate that is no time", "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= soon\r\n", DATE_FORMAT_YMD, -1,
       "its sample rate \"Sample_Rate= soon\" is not hours:minutes:seconds up to 596523:14:07", ""},
      {"a count that is no number", head + "Total_Records= 3.5\r\nUnit: C\r\n", DATE_FORMAT_YMD, -1,
       "its record count \"Total_Records= 3.5\" is not a whole number up to 2147483647", ""},
      {"no time reads", head + "Total_Records= 3\r\nUnit: C\r\n1  2024-03-05 31:00:00 1 2 3\r\n", DATE_FORMAT_YMD, -1,
       "no date and time of its records can be read, the first being \"2024-03-05\" \"31:00:00\" on line 7", ""},
      {"two orders alike", head + "Total_Records= 3\r\nUnit: C\r\n1  05-03-2024 14:30:00 1 2 3\r\n", DATE_FORMAT_YMD,
       -1,
       "its dates read in M-D-Y and in D-M-Y order alike, not in the Y-M-D order of Date Format: set Date Format to "
       "the order the file was saved in",
       ""},
      {"another order", head + "Total_Records= 6\r\nUnit: C\r\n" + two, DATE_FORMAT_DMY, -1, "",
       "its dates are in Y-M-D order, not in the D-M-Y order of Date Format, and were read as Y-M-D"},
      {"records missing at the end", head + "Total_Records= 9\r\nUnit: C\r\n" + two, DATE_FORMAT_YMD, -1,
       "1 of the 3 records its header declares are missing", ""},
      {"a line that is no record line", head + "Total_Records= 9\r\nUnit: C\r\n" + one + "the end\r\n", DATE_FORMAT_YMD,
       -1, "2 of the 3 records its header declares are missing (line 8 is not a record line)", ""},
      {"more records than declared", head + "Total_Records= 3\r\nUnit: C\r\n" + two, DATE_FORMAT_YMD, -1,
       "2 records where its header declares 3 values, three to a record", ""},
      {"more than the data set took", head + "Total_Records= 9\r\nUnit: C\r\n" + two, DATE_FORMAT_YMD, 1,
       "more records than a data set holds: the first 1 were read; 2 of the 3 records its header declares are "
       "missing",
       ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const ParsedDataFile file = parseDataFile(c.file, c.order);
    const int kept = c.kept < 0 ? static_cast<int>(file.records.size()) : c.kept;
    EXPECT_EQ(dataFileProblem(file, kept), c.problem);
    EXPECT_EQ(file.notice, c.notice);
  }
}

TEST_F(DataFile, SavedInYearMonthDayAndLoadedInDayMonthYearKeepsItsTimes) {
  downloaded("QX-314", 60, {{21.4, 415, 48.2}, {21.5, 416, 48.0}});
  const std::string file = buildDataFileText();
  sLocal.dateFormat = DATE_FORMAT_DMY;
  const ReadResult r = read(file, 1);
  // 2024-03-05 does not read as day-month-year, so the reader has to fall back to the order that
  // fits and say so in the notice.
  ASSERT_EQ(r.outcome, ReadOutcome::CountMatches);
  EXPECT_FALSE(r.notice.empty());
  EXPECT_EQ(dataSets.rtcPtr[1][0], deviceTime("2024-03-05", "14:30:00"));
  EXPECT_EQ(dataSets.rtcPtr[1][1], deviceTime("2024-03-05", "14:31:00"));
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][1], 416);
}

TEST_F(DataFile, EmptyDataSetIsTheHeaderAlone) {
  std::strcpy(dataSets.eId[0], "");
  const std::string text = buildDataFileText();
  EXPECT_EQ(text, "   #23\r\nDate: 2024-03-06\r\nID= \r\nSample_Rate= 00:00:00\r\nTotal_Records= 0\r\nUnit: C\r\n");
  // None declared and none found is a match, so the header alone counts as a complete file.
  EXPECT_EQ(read(text, 0).outcome, ReadOutcome::CountMatches);
  EXPECT_STREQ(dataSets.eId[0], "");
}

// Every record line the writer writes is read back whole by its own reader,
// whatever the values: what no line can carry is written as an error.
TEST_F(DataFile, EveryLineWrittenReadsBackWhole) {
  downloaded("QX-314", 60,
             {{-1e300, 1e300, HUGE_VAL},
              {-HUGE_VAL, std::nan(""), -999999999.96},
              {21.4, 415, 48.2},
              {1e300 + VALUE_ERROR_BASE, VALUE_ERROR_BASE + 5e15, -999999998.9}});
  const std::string text = buildDataFileText();
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, 78u) << text.substr(at, end - at);
  ASSERT_EQ(read(text, 1).outcome, ReadOutcome::CountMatches) << text;
  ASSERT_EQ(dataSets.loggedLength[1], 4);
  const double unreadable = VALUE_ERROR_BASE + LARGEST_ERROR_CODE;
  const double expected[4][3] = {{unreadable, unreadable, unreadable},
                                 {unreadable, unreadable, unreadable},
                                 {21.4, 415, 48.2},
                                 {unreadable, unreadable, -999999998.9}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(dataSets.vTemPtr[1][i], expected[i][0]);
    EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][i], expected[i][1]);
    EXPECT_DOUBLE_EQ(dataSets.vRhPtr[1][i], expected[i][2]);
  }
}

// The desktop's locale reaches the C library (Qt passes LANG on): under a
// decimal-comma locale the file is the same bytes and reads the same values.
TEST_F(DataFile, TheLocaleChangesNeitherTheBytesNorTheValues) {
  downloaded("QX-314", 60, {{21.4, 415, 48.2}, {21.5, 10003, 48.0}, {10012, 1236, 47.9}});
  ASSERT_EQ(buildDataFileText(), exampleFile);
  // glibc looks in LOCPATH for locales, so it must be set before setlocale is called.
  ASSERT_EQ(setenv("LOCPATH", LOCALES_DIR, 1), 0);
  const char *german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  ASSERT_NE(german, nullptr) << "no de_DE.UTF-8 in " LOCALES_DIR;
  char probe[16];
  // Proves that the decimal comma is really in force; without it the comparison below would pass
  // without testing anything.
  std::snprintf(probe, sizeof probe, "%.1f", 20.8);
  EXPECT_STREQ(probe, "20,8") << "the locale has a decimal comma";

  // Writing and reading both run under the German locale and their results are kept. The C locale
  // is back before they are checked, so a failed ASSERT cannot leave the comma behind for later
  // tests.
  const std::string text = buildDataFileText();
  const ReadResult r = read(exampleFile, 1);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, exampleFile);
  ASSERT_EQ(r.outcome, ReadOutcome::CountMatches);
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[1][0], 21.4);
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[1][2], 47.9);
}

} // namespace
