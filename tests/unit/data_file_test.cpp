// The text data file: the writer's exact bytes, the reader's rules and bounds,
// and what survives a save and a load.
#include "data/data_file.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "base/device_clock.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "link/state.h"

namespace {

std::tm fixedDay() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 6;
  t.tm_hour = 9;
  return t;
}

uint32_t deviceTime(const char *ymd, const char *hms) {
  const unsigned char kept = sLocal.dateFormat;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  char date[16], time[16];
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
    dataSets.eLength[0] = 3 * static_cast<int>(records.size());
    const uint32_t t0 = deviceTime("2024-03-05", "14:30:00");
    int i = 0;
    for (const auto &r : records) {
      dataSets.rtcPtr[0][i] = t0 + static_cast<uint32_t>(i * rate);
      dataSets.vTemPtr[0][i] = r[0] + 0.00001;
      dataSets.vTem2Ptr[0][i] = r[1] + 0.00001;
      dataSets.vRhPtr[0][i] = r[2] + 0.00001;
      ++i;
    }
    dataSets.loggedLength[0] = i;
  }

  static ReadOutcome read(const std::string &bytes, unsigned char set) {
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    return readDataFile(buffer, set);
  }
};

TEST_F(DataFile, ExampleIsWrittenByteForByte) {
  downloaded("QX-314", 60, {{21.4, 415, 48.2}, {21.5, 10003, 48.0}, {10012, 1236, 47.9}});
  const std::string text = buildDataFileText();
  EXPECT_EQ(text, exampleFile);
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
      {21.44, 1, "  21.4 "},       {-5.0, 1, "  -5.0 "},        {415.4, 0, "   415 "}, {10003.00001, 0, " E03 "},
      {10000.0, 0, " E00 "},       {10000.0, 1, " E00 "},       {10000.5, 1, " E00 "}, {10123.0, 1, " E123 "},
      {9999.4, 0, "  9999 "},
      {-1234.5, 1, " -1234.5 "}, {1e300 + 10000, 0, nullptr}, {-1e300, 1, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    std::string out;
    BuildFileValStr(out, c.value, c.oneDecimal);
    if (c.field) {
      EXPECT_EQ(out, c.field);
    } else {
      ASSERT_GE(out.size(), 3u);
      EXPECT_EQ(out.front(), ' ');
      EXPECT_EQ(out.back(), ' ');
    }
  }
}

TEST_F(DataFile, ValueWords) {
  struct Case {
    const char *token;
    double value;
  };
  const Case cases[] = {{"21.4", 21.4}, {"E03", 10003}, {"E", 10000}, {"E00", 10000},   {"-3.5", -3.5},
                        {"415", 415},   {"12abc", 12},  {"abc", 0},   {"nan", 0},       {"inf", 0},
                        {"1e3", 1000},  {"0x10", 0},    {".5", 0.5},  {"E1.5", 10001.5}};
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(GetFileVal(c.token), c.value) << c.token;
}

TEST_F(DataFile, ExampleReadsBackIntoTheSameDescriptorAndRecords) {
  clearFile_InfoData(1);
  EXPECT_EQ(read(exampleFile, 1), ReadOutcome::CountMatches);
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
  EXPECT_DOUBLE_EQ(ranges.lpMinVal[1][0], 21.4);
  EXPECT_DOUBLE_EQ(ranges.lpMaxVal[1][0], 21.5);
  EXPECT_DOUBLE_EQ(ranges.lpMaxVal[1][1], 1236);
  EXPECT_EQ(dataSets.loggedLength[0], 0) << "the other data set is untouched";
}

TEST_F(DataFile, SavedAndLoadedValuesAreRoundedAsWritten) {
  downloaded("ROOM-7", 7322, {{21.46, 415.6, 48.25}, {10000.0, 10000.0, 10000.0}, {-0.04, 0.4, 100.0}});
  ASSERT_EQ(read(buildDataFileText(), 1), ReadOutcome::CountMatches);
  EXPECT_EQ(dataSets.eSampleRate[1], 7322) << "02:02:02";
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[1][0], 21.5);
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][0], 416);
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[1][0], 48.3);
  // Error code 0 (10000.00001) is E00 and comes back as exactly 10000, which
  // is still error code 0: written as E00 the next time.
  for (double *values : {dataSets.vTemPtr[1], dataSets.vTem2Ptr[1], dataSets.vRhPtr[1]})
    EXPECT_DOUBLE_EQ(values[1], 10000.0);
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[1][2], -0.0);

  // Save what was loaded (copy set 1 into set 0) and read it once more.
  for (int i = 0; i < 3; ++i) {
    dataSets.rtcPtr[0][i] = dataSets.rtcPtr[1][i];
    dataSets.vTemPtr[0][i] = dataSets.vTemPtr[1][i];
    dataSets.vTem2Ptr[0][i] = dataSets.vTem2Ptr[1][i];
    dataSets.vRhPtr[0][i] = dataSets.vRhPtr[1][i];
  }
  const std::string again = buildDataFileText();
  EXPECT_NE(again.find(":02  E00  E00  E00 \r\n"), std::string::npos) << again;
  ASSERT_EQ(read(again, 1), ReadOutcome::CountMatches);
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][1], 10000.0);
}

TEST_F(DataFile, ReadingStopsAtFiveWordsAnEmptyLineOrTheEnd) {
  const std::string header =
      "   #23\r\nDate: 2024-03-06\r\nID= A\r\nSample_Rate= 00:00:10\r\nTotal_Records= 9\r\nUnit: F\r\n";
  const std::string r1 = "    1  2024-03-05 14:30:00   21.4    415   48.2 \r\n";
  const std::string r2 = "    2  2024-03-05 14:30:10   21.5    416   48.3 \r\n";
  struct Case {
    const char *what;
    std::string body;
    int records;
  };
  const Case cases[] = {
      {"five words end the records", r1 + "    2  2024-03-05 14:30:10   21.5    416\r\n" + r2, 1},
      {"an empty line ends them", r1 + "\r\n" + r2, 1},
      {"a line of blanks ends them", r1 + "   \r\n" + r2, 1},
      {"a line without a record number ends them", r1 + "x  2024-03-05 14:30:10 1 2 3\r\n" + r2, 1},
      {"the end of the file, without a last line end", r1 + r2.substr(0, r2.size() - 2), 2},
      {"LF only", "    1  2024-03-05 14:30:00   21.4    415   48.2 \n", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(header + c.body, 0), ReadOutcome::CountDiffers);
    EXPECT_EQ(dataSets.loggedLength[0], c.records);
    EXPECT_EQ(dataSets.eUnit[0], 'F');
    EXPECT_DOUBLE_EQ(dataSets.vTemPtr[0][0], 21.4);
  }
}

TEST_F(DataFile, EveryScanIsBounded) {
  const std::string longId(300, 'X');
  const std::string longWord(300, '7');
  std::string file =
      "   #23\r\nDate: 2024-03-06\r\nID= " + longId + "\r\nSample_Rate= 00:00:10\r\nTotal_Records= 6\r\nUnit: C\r\n";
  // A line over 78 characters is cut there; its values still read.
  file += "    1  2024-03-05 14:30:00   21.4    415   48.2 " + std::string(200, ' ') + "99.9 99.9\r\n";
  // Words longer than their buffers are cut: the date is no date then.
  file += "    2  " + longWord + " 14:30:10 " + longWord.substr(0, 60) + "\r\n";
  EXPECT_EQ(read(file, 0), ReadOutcome::CountDiffers) << "the second line lost its value words to the cut";
  EXPECT_EQ(std::strlen(dataSets.eId[0]), 11u);
  ASSERT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][0], 48.2);

  std::string wide = "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:10\r\nTotal_Records= 3\r\nUnit: C\r\n";
  wide += "    1  " + longWord.substr(0, 12) + " " + longWord.substr(0, 12) + " 1 2 " + longWord.substr(0, 25) + "\r\n";
  ASSERT_EQ(read(wide, 0), ReadOutcome::CountMatches);
  EXPECT_EQ(dataSets.rtcPtr[0][0], 0u) << "a cut date is rejected: the slot keeps 0";
  EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][0], 7777777777777777777.0) << "a value word keeps its first 19 characters";
}

TEST_F(DataFile, MoreRecordLinesThanADataSetHoldsKeepWhatFitsAndFailTheCount) {
  for (int declared : {3 * 6000, 3 * DATASET_RECORDS}) {
    SCOPED_TRACE(declared);
    std::string file =
        "   #23\r\nDate: x\r\nID= A\r\nSample_Rate= 00:00:01\r\nTotal_Records= " + std::to_string(declared) +
        "\r\nUnit: C\r\n";
    for (int i = 1; i <= 6000; ++i)
      file += std::to_string(i) + "  2024-03-05 14:30:00   21.4    415   48.2 \r\n";
    EXPECT_EQ(read(file, 1), ReadOutcome::CountDiffers);
    EXPECT_EQ(dataSets.loggedLength[1], DATASET_RECORDS);
    EXPECT_DOUBLE_EQ(dataSets.vRhPtr[1][DATASET_RECORDS - 1], 48.2);
  }
}

TEST_F(DataFile, HeaderFieldsThatCannotBeReadKeepTheirResetValues) {
  struct Case {
    const char *what;
    std::string file;
    int rate, length;
    char unit;
    const char *id;
  };
  const Case cases[] = {
      {"no file at all", "", 0, 0, 'C', ""},
      {"fewer than six lines", "   #23\r\nDate: x\r\nID= B-1\r\n", 0, 0, 'C', "B-1"},
      {"unreadable fields", "   #23\r\nDate: x\r\nID=\r\nSample_Rate= 1:2\r\nTotal_Records= many\r\nUnit:\r\n", 0, 0,
       'C', ""},
      {"several words",
       "#23\r\nDate: x\r\nID= ONE TWO\r\nSample_Rate= 25:00:01 x\r\nTotal_Records= 0\r\nUnit:   F x\r\n", 90001, 0, 'F',
       "ONE"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::strcpy(dataSets.eId[0], "OLD");
    dataSets.eSampleRate[0] = 99;
    EXPECT_EQ(read(c.file, 0), ReadOutcome::CountMatches) << "no records, none declared";
    EXPECT_EQ(dataSets.loggedLength[0], 0);
    EXPECT_EQ(dataSets.eSampleRate[0], c.rate);
    EXPECT_EQ(dataSets.eLength[0], c.length);
    EXPECT_EQ(dataSets.eUnit[0], c.unit);
    EXPECT_STREQ(dataSets.eId[0], c.id);
  }
}

TEST_F(DataFile, SavedInYearMonthDayAndLoadedInDayMonthYearLosesOnlyTheTimes) {
  downloaded("QX-314", 60, {{21.4, 415, 48.2}, {21.5, 416, 48.0}});
  const std::string file = buildDataFileText();
  sLocal.dateFormat = DATE_FORMAT_DMY;
  ASSERT_EQ(read(file, 1), ReadOutcome::CountMatches);
  EXPECT_EQ(dataSets.rtcPtr[1][0], 0u);
  EXPECT_EQ(dataSets.rtcPtr[1][1], 0u);
  EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[1][1], 416);
}

TEST_F(DataFile, EmptyDataSetIsTheHeaderAlone) {
  std::strcpy(dataSets.eId[0], "");
  const std::string text = buildDataFileText();
  EXPECT_EQ(text, "   #23\r\nDate: 2024-03-06\r\nID= \r\nSample_Rate= 00:00:00\r\nTotal_Records= 0\r\nUnit: C\r\n");
  EXPECT_EQ(read(text, 0), ReadOutcome::CountMatches);
  EXPECT_STREQ(dataSets.eId[0], "");
}

} // namespace
