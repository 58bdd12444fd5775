// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the archive back, on both of its databases: the loggers and their
// spans, counts and sample rates of a range, a range loaded into a data set,
// its statistics, and its CSV, which must be the data set's own to the byte.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_query.h"
#include "archive/fresh_location.h"
#include "base/device_clock.h"
#include "core/archive_range.h"
#include "data/csv_export.h"
#include "data/datasets.h"
#include "data/state.h"
#include "data/statistics.h"
#include "support/file_contents.h"
#include "support/logic_fixture.h"

namespace {

// Stores made-up downloads in a fresh archive and checks what comes back through the range calls:
// logger lists, counts, sample rates, loads into a data set, CSV and statistics. recordsFrom makes
// the records, downloadOf describes them as a download, and the fixture's store writes both, so a
// test can compare results with the very vectors it stored. Loading a range also changes the
// shared dataSets, dataFlags and fakeScreen, so a test sets or clears the parts it is about to
// judge before the call that matters. The parsing of range ends, last, needs no database.
constexpr const char *LOGGER = "R0001";
// Device time counts seconds from the start of 2000: 9490 whole days of 86400 s make 819936000,
// and the 64000 s left over are 17:46:40.
const uint32_t START = 820000000; // 2025-12-25 17:46:40

// One record every `rate` seconds as the logger read them (tenths, whole
// ppm), every value different; error codes in each channel, code 0 among
// them.
std::vector<ArchiveRecord> recordsFrom(uint32_t start, int count, uint32_t rate = 60, char unit = 'C') {
  std::vector<ArchiveRecord> out;
  for (int i = 0; i < count; ++i) {
    const uint32_t t = start + rate * static_cast<uint32_t>(i);
    // Temperature runs from 18.5 to 25.4 over 70 records, CO2 climbs 7 a record from 400 and wraps
    // before 2300, humidity runs from 35.2 to 54.7 over 40 records. Record 1 is 18.6, 407 and
    // 35.7.
    out.push_back({t, (185 + i % 70) / 10.0, 400.0 + (i * 7 % 1900), (352 + i % 40 * 5) / 10.0, unit});
  }
  // The codes sit in three neighbouring records, temperature in 5, CO2 in 6 and humidity in 7, and
  // again every 97 records. The bound keeps i + 2 inside the vector, so a list of fewer than 8
  // records gets no codes.
  for (int i = 5; i + 2 < count; i += 97) {
    out[static_cast<size_t>(i)].temperature = VALUE_ERROR_BASE + 2;
    out[static_cast<size_t>(i + 1)].co2 = VALUE_ERROR_BASE;
    out[static_cast<size_t>(i + 2)].humidity = VALUE_ERROR_BASE + 5;
  }
  return out;
}

DownloadInfo downloadOf(const std::vector<ArchiveRecord> &recs, int rate, const char *logger = LOGGER,
                        int64_t when = 1760000000) {
  DownloadInfo info;
  info.loggerId = logger;
  info.deviceName = std::string("Logger of ") + logger;
  info.whenUtc = when;
  info.pcName = "lab-pc";
  info.port = "/dev/ttyUSB0";
  // Equal counts describe a download that came through whole.
  info.announced = info.received = static_cast<int>(recs.size());
  info.sampleRate = rate;
  // front() of an empty vector is undefined, so a download without records takes 0 as its start.
  info.startDeviceTime = recs.empty() ? 0 : recs.front().deviceTime;
  return info;
}

// The base supplies the archive; the helpers here write a download into it and read a data set
// back as archive records, so that the two can be compared with ==.
class ArchiveRangeTest : public FreshArchiveTest {
protected:
  void store(const std::vector<ArchiveRecord> &recs, int rate, const char *logger = LOGGER, int64_t when = 1760000000) {
    const StoreResult stored = storeDownload(*archive, downloadOf(recs, rate, logger, when), recs);
    // A failed ASSERT returns from store only, not from the test that called it, so the test runs
    // on with the records missing. Read the first failure before the ones that follow it.
    ASSERT_TRUE(stored.ok()) << stored.reason;
  }
  std::vector<ArchiveRecord> dataSet(int set) const { return dataSetRecords(set); }
};

TEST_P(ArchiveRangeTest, LoggersCountsAndRatesComeFromTheStoredDownloads) {
  // One logger set from a minute to five minutes between two downloads, one
  // more logger, and one that a failed download left without records.
  const std::vector<ArchiveRecord> minutes = recordsFrom(START, 100, 60);
  // The last minute record is at START + 99 * 60, so the five-minute ones follow 60 s after it and
  // the two spans do not overlap.
  const uint32_t later = START + 100 * 60;
  const std::vector<ArchiveRecord> fives = recordsFrom(later, 50, 300);
  store(minutes, 60, LOGGER, 1760000000);
  store(fives, 300, LOGGER, 1760090000);
  store(recordsFrom(START + 7, 3, 2), 2, "B0002", 1750000000);
  store({}, 60, "C0003", 1770000000);

  const LoggersResult all = loggers(*archive);
  ASSERT_TRUE(all.ok()) << all.reason;
  ASSERT_EQ(all.loggers.size(), 3u);
  // The expected order is by identifier, not by time seen: C0003 comes before R0001 although its
  // download is the later one.
  EXPECT_EQ(all.loggers[0].identifier, "B0002");
  EXPECT_EQ(all.loggers[0].records, 3);
  EXPECT_EQ(all.loggers[0].firstDeviceTime, START + 7);
  EXPECT_EQ(all.loggers[0].lastDeviceTime, START + 11);
  EXPECT_EQ(all.loggers[2].identifier, "R0001");
  EXPECT_EQ(all.loggers[2].deviceName, "Logger of R0001");
  EXPECT_EQ(all.loggers[2].records, 150);
  EXPECT_EQ(all.loggers[2].firstDeviceTime, START);
  EXPECT_EQ(all.loggers[2].lastDeviceTime, later + 49 * 300);
  // First and last seen are the whenUtc of the logger's two downloads, unlike the device times
  // above, which come from its records.
  EXPECT_EQ(all.loggers[2].firstSeenUtc, 1760000000);
  EXPECT_EQ(all.loggers[2].lastSeenUtc, 1760090000);
  EXPECT_EQ(all.loggers[1].identifier, "C0003");
  EXPECT_EQ(all.loggers[1].records, 0);

  // A range takes in both its ends. The rate is the one most of its records were logged at; a
  // range that falls between two records still gets the rate of the download spanning it, and only
  // one that no download reaches gets 0.
  struct Case {
    const char *logger;
    uint32_t from, to;
    int64_t count;
    int rate;
  } cases[] = {
      {LOGGER, 0, UINT32_MAX, 150, 60},                     // 100 at 60 s, 50 at 300 s: the minutes logged most
      {LOGGER, START + 60, START + 120, 2, 60},             // both ends belong to the range
      {LOGGER, START + 61, START + 119, 0, 60},             // between two records
      {LOGGER, START + 99 * 60, later + 300 * 10, 12, 300}, // one minute record, eleven at five minutes
      {LOGGER, later + 300 * 60, UINT32_MAX, 0, 0},         // past the last record: no download reaches it
      {"B0002", START, START + 9, 2, 2},
      {"NONE", 0, UINT32_MAX, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.logger) + " " + std::to_string(c.from) + ".." + std::to_string(c.to));
    const CountResult counted = recordCount(*archive, c.logger, c.from, c.to);
    ASSERT_TRUE(counted.ok()) << counted.reason;
    EXPECT_EQ(counted.count, c.count);
    // The count and the records come from separate calls, which must agree about the ends of the
    // range.
    EXPECT_EQ(static_cast<int64_t>(records(*archive, c.logger, c.from, c.to).records.size()), c.count);
    const RateResult rate = sampleRateOf(*archive, c.logger, c.from, c.to);
    ASSERT_TRUE(rate.ok()) << rate.reason;
    EXPECT_EQ(rate.sampleRate, c.rate);
  }
}

TEST_P(ArchiveRangeTest, ARangeLoadsIntoADataSetAndExportsAsThatDataSetDoes) {
  const std::vector<ArchiveRecord> recs = recordsFrom(START, 400, 60, 'F');
  store(recs, 60);
  const uint32_t from = recs[10].deviceTime, to = recs[309].deviceTime;
  // The archive range includes its end, recs[309], while an iterator range leaves its end out,
  // hence 310: 309 - 10 + 1 = 300 records.
  const std::vector<ArchiveRecord> part(recs.begin() + 10, recs.begin() + 310);

  const ArchiveLoadResult loaded = loadArchiveRange(*archive, 1, LOGGER, from, to);
  ASSERT_TRUE(loaded.ok()) << loaded.reason;
  EXPECT_EQ(loaded.records, 300);
  EXPECT_EQ(dataSet(1), part);
  EXPECT_STREQ(dataSets.eId[1], LOGGER);
  EXPECT_EQ(dataSets.eSampleRate[1], 60);
  // The length counts values, three to a record: 300 * 3 = 900.
  EXPECT_EQ(dataSets.eLength[1], 900);
  EXPECT_EQ(dataSets.eUnit[1], 'F');
  EXPECT_TRUE(dataFlags.fileSecond);
  EXPECT_EQ(fakeScreen.statusLine, "Archive range loaded.");
  EXPECT_NE(fakeScreen.dataSetDescription[1].find("Records: 300"), std::string::npos);
  EXPECT_GT(fakeScreen.chartsShown, 0);
  EXPECT_TRUE(dataSetRecords(0).empty()) << "the other data set is left as it was";

  const ArchiveRangeResult read = readArchiveRange(*archive, LOGGER, from, to);
  ASSERT_TRUE(read.ok()) << read.reason;
  // One csvText takes the range's records, the other the number of a data set; both must give the
  // same text with a decimal point and with a decimal comma.
  for (const CsvFormat format : {CsvFormat{',', '.'}, CsvFormat{';', ','}})
    EXPECT_EQ(csvText(read.range.csvRecords(), format), csvText(1, format));

  // Through the files both commands write.
  const std::string fromSet = programDir.filePath("set.csv").toStdString();
  const std::string fromRange = programDir.filePath("range.csv").toStdString();
  ASSERT_TRUE(exportCsvFile(1, fromSet.c_str()));
  // exportCsvFile is handed its path, but the range export takes none: the file comes from the
  // fake screen's answer, which has to be set before the call.
  fakeScreen.chosenFile = fromRange;
  ASSERT_TRUE(exportArchiveRangeCsv(read.range).ok());
  EXPECT_EQ(contents(fromRange), contents(fromSet));
  EXPECT_EQ(fakeScreen.statusLine, "CSV export completed.");

  const DataSetStatistics ofRange = rangeStatistics(read.range), ofSet = dataSetStatistics(1);
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_EQ(ofRange.channel[channel].valid, ofSet.channel[channel].valid);
    EXPECT_DOUBLE_EQ(ofRange.channel[channel].mean, ofSet.channel[channel].mean);
    EXPECT_EQ(ofRange.channel[channel].max, ofSet.channel[channel].max);
  }
  for (int t = 0; t < 3; ++t)
    EXPECT_EQ(ofRange.above[t].seconds, ofSet.above[t].seconds);
  // Error codes start at records 5, 102, 199, 296 and 393, each with its CO2 code one record
  // later. Those at 103, 200 and 297 lie within 10..309, so 300 - 3 = 297 values are valid.
  EXPECT_EQ(ofRange.channel[CHANNEL_CO2].valid, 297);
}

// A range of records logged in both units is shown in one, the latest
// download's or the one chosen, for every figure, the CSV, a data set loaded
// from it and the report; each says so. Error codes stay codes.
TEST_P(ArchiveRangeTest, TemperaturesOfBothUnitsAreShownInOne) {
  std::vector<ArchiveRecord> fahrenheit, celsius;
  for (uint32_t i = 0; i < 60; ++i) {
    fahrenheit.push_back({START + 60 * i, 68.0, 800, 40.0, 'F'});
    celsius.push_back({START + 3600 + 60 * i, 22.0, 900, 40.0, 'C'});
  }
  // A code must pass through the conversion unchanged and is not counted as converted, so going to
  // °C converts 59 of the 60 records, while going to °F converts all 60 Celsius ones.
  fahrenheit[10].temperature = VALUE_ERROR_BASE + 3;
  store(fahrenheit, 60, LOGGER, 1760000000);
  store(celsius, 60, LOGGER, 1760090000);
  // The unit asked for may be lower case; the unit shown is upper case. The figures are the first
  // and last record in that unit: 68 °F is 20 °C, and 22 °C is 71.6 °F.
  const struct {
    char asked, shown;
    int converted;
    double first, last;
    const char *note;
  } cases[] = {
      {UNIT_OF_LATEST_DOWNLOAD, 'C', 59, 20.0, 22.0, "59 records logged in °F are shown in °C."},
      {'c', 'C', 59, 20.0, 22.0, "59 records logged in °F are shown in °C."},
      {'F', 'F', 60, 68.0, 71.6, "60 records logged in °C are shown in °F."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.note);
    const ArchiveRangeResult read = readArchiveRange(*archive, LOGGER, 0, UINT32_MAX, NEWEST_RECORDING, c.asked);
    ASSERT_TRUE(read.ok()) << read.reason;
    const ArchiveRange &range = read.range;
    EXPECT_EQ(range.unit, c.shown);
    EXPECT_EQ(range.converted, c.converted);
    const std::vector<double> &t = range.values[CHANNEL_TEMPERATURE];
    ASSERT_EQ(t.size(), 120u);
    EXPECT_DOUBLE_EQ(t.front(), c.first);
    EXPECT_EQ(t[10], VALUE_ERROR_BASE + 3);
    EXPECT_DOUBLE_EQ(t.back(), c.last);
    // The code is left out of the mean, which leaves 119 values: in °C (59 * 20 + 60 * 22) / 119,
    // about 21.008.
    EXPECT_NEAR(rangeStatistics(range).channel[CHANNEL_TEMPERATURE].mean, (59 * c.first + 60 * c.last) / 119, 1e-9);
    EXPECT_EQ(rangeNotesText(range), c.note);
    EXPECT_NE(rangeStatisticsText(range).find(std::string("\n") + c.note + "\n"), std::string::npos)
        << rangeStatisticsText(range);
    EXPECT_NE(csvText(range.csvRecords(), CsvFormat{}).find(c.shown == 'C' ? "(°C)" : "(°F)"), std::string::npos);
    const std::string source = rangeSourceText(range, 0, START + 7200);
    // The unit note is the last part of the source text, so it is cut out from the final semicolon
    // on. Its wording lacks the "are" of the note checked above.
    EXPECT_EQ(source.substr(source.rfind(';')),
              std::string("; ") + std::to_string(c.converted) +
                  (c.shown == 'C' ? " records logged in °F shown in °C" : " records logged in °C shown in °F"));
    for (const DataRecord &r : range.records())
      EXPECT_EQ(r.unit, c.shown);
  }

  // No unit is asked for here, so the Celsius of the later download decides, and the first record,
  // logged as 68.0 °F, is loaded as 20.0.
  const ArchiveLoadResult loaded = loadArchiveRange(*archive, 0, LOGGER, 0, UINT32_MAX);
  ASSERT_TRUE(loaded.ok()) << loaded.reason;
  EXPECT_EQ(dataSets.eUnit[0], 'C');
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[0][0], 20.0);
  EXPECT_EQ(fakeScreen.statusLine, "Archive range loaded. 59 records logged in °F are shown in °C.");
  EXPECT_EQ(loaded.notes, "59 records logged in °F are shown in °C.");
}

// Each record keeps the sample rate of the download it came with, however
// many rates a range holds.
TEST_P(ArchiveRangeTest, EachRecordCarriesTheRateOfItsDownload) {
  const uint32_t tuesday = START + 86400;
  store(recordsFrom(START, 60, 60), 60);
  store(recordsFrom(tuesday, 120, 5), 5, LOGGER, 1760090000);
  std::vector<int32_t> both(60, 60);
  both.insert(both.end(), 120, 5);
  // The middle range begins on the last minute record, at START + 59 * 60, and ends on the second
  // one of tuesday, hence 60, 5, 5.
  const struct {
    uint32_t from, to;
    std::vector<int32_t> rates;
  } cases[] = {
      {0, UINT32_MAX, both},
      {START + 59 * 60, tuesday + 5, {60, 5, 5}},
      {tuesday, UINT32_MAX, std::vector<int32_t>(120, 5)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(records(*archive, LOGGER, c.from, c.to).rates, c.rates);
    const ArchiveRangeResult read = readArchiveRange(*archive, LOGGER, c.from, c.to);
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.range.rates, c.rates);
    // Rates and times run in step, one entry of each per record.
    EXPECT_EQ(read.range.rates.size(), read.range.times.size());
  }
}

// Two downloads a day apart, loaded as one range: the data set's description
// ends at its last record, not where as many records at the rate would end.
TEST_P(ArchiveRangeTest, ARangeWithAGapEndsAtItsLastRecord) {
  const std::vector<ArchiveRecord> before = recordsFrom(START, 720, 60);
  // The second half starts a day later than the clock would have run on. 1440 records at 60 s
  // would end at START + 86340; the true last record is at START + 172740.
  const std::vector<ArchiveRecord> after = recordsFrom(before.back().deviceTime + 60 + 86400, 720, 60);
  store(before, 60);
  store(after, 60, LOGGER, 1760100000);
  const ArchiveLoadResult loaded = loadArchiveRange(*archive, 0, LOGGER, 0, UINT32_MAX);
  ASSERT_TRUE(loaded.ok()) << loaded.reason;
  ASSERT_EQ(loaded.records, 1440);
  char date[16], time[16];
  cRtc2Rtc(after.back().deviceTime, date, time);
  const std::string end = std::string("EndTime:   ") + date + " " + time + "\n";
  EXPECT_NE(fakeScreen.dataSetDescription[0].find(end), std::string::npos) << fakeScreen.dataSetDescription[0];
}

TEST_P(ArchiveRangeTest, ARangeLongerThanADataSetIsRefusedWithItsCount) {
  // One record more than a data set holds: 5334 against 5333.
  store(recordsFrom(START, DATASET_RECORDS + 1, 60), 60);
  const std::vector<ArchiveRecord> before = recordsFrom(START, 3, 60);
  // Puts three known records into the data set first, so that a refusal which had already begun to
  // overwrite them would show.
  ASSERT_TRUE(loadArchiveRange(*archive, 0, LOGGER, START, before.back().deviceTime).ok());
  fakeScreen.boxes.clear();

  const ArchiveLoadResult refused = loadArchiveRange(*archive, 0, LOGGER, 0, UINT32_MAX);
  EXPECT_EQ(refused.status, ArchiveLoadStatus::TooLong);
  EXPECT_EQ(refused.records, DATASET_RECORDS + 1);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].text, "The range holds 5334 records; a data set takes at most 5333. Narrow the range.");
  EXPECT_EQ(dataSet(0), before) << "a refused range changes nothing";

  // The whole capacity is one record fewer.
  const ArchiveLoadResult full = loadArchiveRange(*archive, 0, LOGGER, START + 60, UINT32_MAX);
  ASSERT_TRUE(full.ok()) << full.reason;
  EXPECT_EQ(dataSets.loggedLength[0], DATASET_RECORDS);

  const ArchiveLoadResult empty = loadArchiveRange(*archive, 0, "NONE", 0, UINT32_MAX);
  EXPECT_EQ(empty.status, ArchiveLoadStatus::Empty);
  // An empty range leaves the data set as the load before it did.
  EXPECT_EQ(dataSets.loggedLength[0], DATASET_RECORDS);
}

TEST_P(ArchiveRangeTest, AnUnsavedDownloadIsKeptWhenTheUserSaysSo) {
  store(recordsFrom(START, 10, 60), 60);
  ASSERT_TRUE(loadArchiveRange(*archive, 0, LOGGER, START, START + 120).ok());
  // These two flags make the three records just loaded count as a download not yet saved, which is
  // what brings up the question; the fake then answers no.
  dataFlags.loggerDownloaded = true;
  dataFlags.file1Saved = false;
  fakeScreen.boxes.clear();
  fakeScreen.confirmAnswer = false;
  const ArchiveLoadResult kept = loadArchiveRange(*archive, 0, LOGGER, 0, UINT32_MAX);
  EXPECT_EQ(kept.status, ArchiveLoadStatus::Cancelled);
  expectUnsavedDownloadQuestion();
  EXPECT_EQ(dataSets.loggedLength[0], 3);
  EXPECT_TRUE(dataFlags.loggerDownloaded);
}

// Runs the suite once per database. The parameter becomes part of the test's name, so a new value
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, ArchiveRangeTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

TEST(RangeEnds, AreReadAsTheUserWritesThem) {
  // With end set, a bare date means its last second, 86399 for the first day; a date with a time
  // means that same second either way. Seconds left out count as 0, so 17:46 is 40 s before START.
  // 2024-02-29 is day 8825, and 8825 * 86400 = 762480000.
  struct Case {
    const char *text;
    bool end;
    bool ok;
    uint32_t rtc;
  } cases[] = {
      {"2000-01-01", false, true, 0},
      {"2000-01-01", true, true, 86399},
      {"2025-12-25T17:46:40", false, true, START},
      {"2025-12-25 17:46:40", true, true, START},
      {"2025-12-25T17:46", true, true, START - 40},
      {"2024-02-29", false, true, 762480000},
      {"2023-02-29", false, false, 0},
      {"2024-04-31", false, false, 0},
      {"2024-13-01", false, false, 0},
      {"1999-12-31", false, false, 0},
      {"2024-5-31", false, false, 0},
      {"2024-05-31T24:00", false, false, 0},
      {"2024-05-31T12", false, false, 0},
      {"2024-05-31T12:00:", false, false, 0},
      {"2024-05-31x", false, false, 0},
      {"", false, false, 0},
  };
  for (const Case &c : cases) {
    // Starts from a value no case expects, so the case expecting 0 fails if the parser accepts the
    // text but never writes its result.
    uint32_t rtc = 12345;
    EXPECT_EQ(parseRangeEnd(c.text, c.end, rtc), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(rtc, c.rtc) << c.text;
    }
  }
}

} // namespace
