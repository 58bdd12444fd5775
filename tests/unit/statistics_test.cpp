// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the data sets: valid records, minimum, mean and maximum
// per channel with logger error codes left out, the CO2 time and share above
// each band threshold, and the report a terminal prints.
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "core/archive_range.h"
#include "data/state.h"
#include "data/statistics.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace {

// The tests write made-up records into one of two data sets with fillDataSet, have
// channelStatistics or dataSetStatistics compute from them, and compare the figures as well as the
// texts made of them. The expected numbers stand in case tables that the parameterized fixtures
// run through. The data sets and co2Bands are state outside the test objects, so a test has to
// fill or set them before it asks for results. Indices 0 and 1 are the sets that the report prints
// as 1 and 2.
class Statistics : public LogicTest {};

struct ChannelCase {
  const char *name;
  std::vector<double> values;
  // When this is 0 the three numbers below are not compared, only the texts, which are then "-".
  int valid;
  double min, mean, max;
  const char *minText, *meanText, *maxText; // as the CO2 channel shows them
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages, not
// the raw bytes of the struct.
void PrintTo(const ChannelCase &c, std::ostream *os) { *os << c.name; }

// Statistics already brings the GoogleTest fixture base, so only WithParamInterface is added;
// TestWithParam would bring in that base a second time. The int of the tuple is the channel.
class ChannelValues : public Statistics, public ::testing::WithParamInterface<std::tuple<ChannelCase, int>> {};

// The values go into one channel; the other two hold values far away from
// them, so a statistic read from the wrong channel shows.
TEST_P(ChannelValues, ErrorCodesAreLeftOut) {
  const auto &[c, channel] = GetParam();
  std::vector<Record> records;
  for (double v : c.values) {
    // The order is temperature, CO2, humidity. With 612 for the temperature channel the record
    // becomes {612, 5, 99}.
    Record r{-40.0, 5.0, 99.0};
    (channel == CHANNEL_TEMPERATURE ? r.temperature : channel == CHANNEL_CO2 ? r.co2 : r.humidity) = v;
    records.push_back(r);
  }
  fillDataSet(1, records);

  const ChannelStatistics s = channelStatistics(1, channel);
  EXPECT_EQ(s.valid, c.valid);
  // Without a valid record there is no minimum, mean or maximum to compare, but the texts below
  // are still checked.
  if (c.valid > 0) {
    EXPECT_DOUBLE_EQ(s.min, c.min);
    // The mean comes from a sum and a division, so it gets a tolerance; minimum and maximum are
    // values taken from the records.
    EXPECT_NEAR(s.mean, c.mean, 1e-9);
    EXPECT_DOUBLE_EQ(s.max, c.max);
  }
  if (channel == CHANNEL_CO2) {
    EXPECT_EQ(statisticValueText(s, channel, s.min), c.minText);
    // The last argument asks for the mean's format, which has one more decimal than the channel's
    // values: "717.0" beside "415".
    EXPECT_EQ(statisticValueText(s, channel, s.mean, true), c.meanText);
    EXPECT_EQ(statisticValueText(s, channel, s.max), c.maxText);
  }
  EXPECT_EQ(channelStatistics(0, channel).valid, 0); // the other data set is empty
}

// Builds names such as "SingleRecord_CO2". GoogleTest needs them unique within the suite, so the
// channel has to be part of the name.
std::string channelCaseName(const ::testing::TestParamInfo<std::tuple<ChannelCase, int>> &info) {
  // Indexed by the channel constant, so the order here must follow the constants' values.
  static constexpr const char *channels[3] = {"Temperature", "CO2", "Humidity"};
  return std::string(std::get<0>(info.param).name) + "_" + channels[std::get<1>(info.param)];
}

// Combine runs each of the five value sets through each of the three channels, 15 tests in all. In
// ErrorsMixedIn the two errors drop out of the sum and of the count: (415 + 1236 + 500) / 3 = 717.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelValues,
    ::testing::Combine(
        ::testing::Values(
            ChannelCase{"ErrorsMixedIn", {415, err(3), 1236, err(12), 500}, 3, 415, 717, 1236, "415", "717.0", "1236"},
            ChannelCase{"AllErrors", {err(1), err(2), VALUE_ERROR_BASE}, 0, 0, 0, 0, "-", "-", "-"},
            ChannelCase{"SingleRecord", {612}, 1, 612, 612, 612, "612", "612.0", "612"},
            ChannelCase{"JustBelowTheErrorBase",
                        {VALUE_ERROR_BASE - 1, VALUE_ERROR_BASE},
                        1,
                        9999,
                        9999,
                        9999,
                        "9999",
                        "9999.0",
                        "9999"},
            ChannelCase{"NegativeValues", {-5.5, 3.5, -1}, 3, -5.5, -1, 3.5, "-6", "-1.0", "4"}),
        ::testing::Values(CHANNEL_TEMPERATURE, CHANNEL_CO2, CHANNEL_HUMIDITY)),
    channelCaseName);

// The means do not come out even, so the rounding shows: 64.4 / 3 = 21.4667 becomes "21.47" and
// 144.1 / 3 = 48.0333 becomes "48.03".
TEST_F(Statistics, TemperatureAndHumidityKeepOneDecimalAndTheMeanTwo) {
  fillDataSet(0, {{21.4, 415, 48.2}, {21.5, 420, 48.0}, {21.5, 430, 47.9}});
  const DataSetStatistics stats = dataSetStatistics(0);
  const ChannelStatistics &t = stats.channel[CHANNEL_TEMPERATURE];
  const ChannelStatistics &h = stats.channel[CHANNEL_HUMIDITY];
  EXPECT_EQ(statisticValueText(t, CHANNEL_TEMPERATURE, t.min), "21.4");
  EXPECT_EQ(statisticValueText(t, CHANNEL_TEMPERATURE, t.mean, true), "21.47");
  EXPECT_EQ(statisticValueText(h, CHANNEL_HUMIDITY, h.mean, true), "48.03");
  EXPECT_EQ(statisticValueText(h, CHANNEL_HUMIDITY, h.max), "48.2");
}

struct ThresholdCase {
  const char *name;
  int threshold[3];
  std::vector<double> co2;
  // Seconds from one record to the next; each record above a threshold adds this much to its time.
  int rate;
  int above[3];
  int64_t seconds[3];
  const char *share[3];
};

void PrintTo(const ThresholdCase &c, std::ostream *os) { *os << c.name; }

class Thresholds : public Statistics, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(Thresholds, OnlyValidRecordsStrictlyAboveCount) {
  const ThresholdCase &c = GetParam();
  // Has to come before dataSetStatistics, which takes its thresholds from co2Bands.
  std::copy(c.threshold, c.threshold + 3, co2Bands.threshold);
  std::vector<Record> records;
  for (double v : c.co2)
    records.push_back({20.0, v, 40.0});
  // 'C' and T0 are passed only to reach the rate, which comes after them in the parameter list.
  fillDataSet(0, records, 'C', T0, c.rate);

  const DataSetStatistics stats = dataSetStatistics(0);
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(c.threshold[t]);
    EXPECT_EQ(stats.above[t].threshold, c.threshold[t]);
    EXPECT_EQ(stats.above[t].records, c.above[t]);
    EXPECT_EQ(stats.above[t].seconds, c.seconds[t]);
    // The share is of the valid CO2 records, not of all: Boundaries has eight records, one of them
    // an error, so 5 / 7 gives "71.4 %". With no valid record the text is "-".
    EXPECT_EQ(shareText(stats.above[t], stats.channel[CHANNEL_CO2].valid), c.share[t]);
  }
}

// The seconds are the count times the rate: in ThresholdsFromLocalIni three of the four values
// exceed 600, which at 10 s a record makes 30 s and 75.0 %.
INSTANTIATE_TEST_SUITE_P(
    Cases, Thresholds,
    ::testing::Values(
        // Exactly at a threshold is not above it; the error is no record at all.
        ThresholdCase{"Boundaries",
                      {1000, 1400, 2000},
                      {999, 1000, 1001, 1400, 1401, 2000, 2001, err(3)},
                      60,
                      {5, 3, 1},
                      {300, 180, 60},
                      {"71.4 %", "42.9 %", "14.3 %"}},
        // A value counts as the table shows it, in whole ppm: a download's
        // 1000 (stored with the logger's offset) is not above 1000, as the
        // same record saved and loaded is not.
        ThresholdCase{"AsShownInWholePpm",
                      {1000, 1400, 2000},
                      {999.00001, 1000.00001, 1000.49, 1000.51, 1400.00001, 1400.4, 2000.00001, 2000.7},
                      60,
                      {5, 2, 1},
                      {300, 120, 60},
                      {"62.5 %", "25.0 %", "12.5 %"}},
        ThresholdCase{"ThresholdsFromLocalIni",
                      {500, 600, 700},
                      {550, 650, 750, 800},
                      10,
                      {4, 3, 2},
                      {40, 30, 20},
                      {"100.0 %", "75.0 %", "50.0 %"}},
        // A day of records an hour apart: the hours run on past 24.
        ThresholdCase{"HoursPastADay",
                      {1000, 1400, 2000},
                      std::vector<double>(30, 1500),
                      3600,
                      {30, 30, 0},
                      {108000, 108000, 0},
                      {"100.0 %", "100.0 %", "0.0 %"}},
        ThresholdCase{"NoValidCo2", {1000, 1400, 2000}, {err(1), err(2)}, 60, {0, 0, 0}, {0, 0, 0}, {"-", "-", "-"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A range of two downloads, one record a minute and then one every 5 s: each
// record above a threshold stands for its own rate, as in either part alone,
// in the archive window's figures of such a range too.
TEST_F(Statistics, EachRecordAboveStandsForItsOwnRate) {
  std::vector<uint32_t> times;
  std::vector<double> values[3];
  std::vector<int32_t> rates;
  const auto add = [&](int count, double co2, int rate) {
    for (int i = 0; i < count; ++i) {
      times.push_back(times.empty() ? T0 : times.back() + static_cast<uint32_t>(rates.back()));
      values[CHANNEL_TEMPERATURE].push_back(20.0);
      values[CHANNEL_CO2].push_back(co2);
      values[CHANNEL_HUMIDITY].push_back(40.0);
      rates.push_back(rate);
    }
  };
  add(30, 1500, 60);
  add(10, 800, 60);
  add(40, 2100, 5);
  add(5, err(3), 5);
  const int n = static_cast<int>(times.size()), split = 40;
  const auto from = [&](int first) {
    return std::vector<const double *>{values[0].data() + first, values[1].data() + first, values[2].data() + first};
  };
  const DataSetStatistics both = recordStatistics(from(0).data(), n, rates, 5);
  const DataSetStatistics minutes = recordStatistics(from(0).data(), split, 60);
  const DataSetStatistics seconds = recordStatistics(from(split).data(), n - split, 5);
  const int64_t want[3] = {30 * 60 + 40 * 5, 30 * 60 + 40 * 5, 40 * 5};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(co2Bands.threshold[t]);
    EXPECT_EQ(both.above[t].seconds, want[t]);
    EXPECT_EQ(both.above[t].seconds, minutes.above[t].seconds + seconds.above[t].seconds);
  }

  ArchiveRange range;
  range.times = times;
  for (int c = 0; c < 3; ++c)
    range.values[c] = values[c];
  range.rates = rates;
  range.sampleRate = 5; // the rate most of its records were taken at
  EXPECT_EQ(rangeStatistics(range).above[0].seconds, want[0]);
  // Where the archive tells no rate of its own, every record is at the range's.
  range.rates.clear();
  EXPECT_EQ(rangeStatistics(range).above[0].seconds, 70 * 5);
}

TEST_F(Statistics, Durations) {
  // Hours are neither padded nor wrapped into days, while minutes and seconds have two digits:
  // 90061 = 25 * 3600 + 60 + 1 gives "25:01:01".
  const std::pair<int64_t, const char *> cases[] = {
      {0, "0:00:00"}, {59, "0:00:59"}, {3600, "1:00:00"}, {90061, "25:01:01"}, {5333LL * 86400, "127992:00:00"}};
  for (const auto &[seconds, text] : cases)
    EXPECT_EQ(durationText(seconds), text) << seconds;
}

TEST_F(Statistics, ReportNamesEveryLoadedDataSetAndItsNumbers) {
  EXPECT_EQ(statisticsReport(), "No data loaded.\n");

  // The second record has errors for temperature and CO2 but a good humidity, so the rows below
  // count 2, 2 and 3 valid values although the set has 3 records.
  fillDataSet(1, {{21.4, 415, 48.2}, {err(12), err(3), 48.0}, {21.5, 1236, 47.9}}, 'F');
  std::string report = statisticsReport();
  EXPECT_EQ(report.find("Data set 1"), std::string::npos) << report;
  EXPECT_NE(report.find("Data set 2 (comparison)  ID: -  Records: 3  Sample rate: 0:01:00\n"), std::string::npos)
      << report;
  // The 'F' changes the label here; the stored 21.4 and 21.5 are printed as they are.
  EXPECT_NE(report.find("  Air Temp. (F)          2       21.4      21.45       21.5\n"), std::string::npos) << report;
  EXPECT_NE(report.find("  CO2 (ppm)              2        415      825.5       1236\n"), std::string::npos) << report;
  EXPECT_NE(report.find("  Humidity (%)           3       47.9      48.03       48.2\n"), std::string::npos) << report;
  // Only 1236 is above 1000: one record of a minute, and half of the two valid CO2 values.
  EXPECT_NE(report.find("          1000 ppm       1    0:01:00     50.0 %\n"), std::string::npos) << report;
  EXPECT_NE(report.find("          2000 ppm       0    0:00:00      0.0 %\n"), std::string::npos) << report;

  // A set holding nothing but errors is still loaded: it gets its heading and record count, with
  // "-" in place of figures.
  fillDataSet(0, {{err(1), err(1), err(1)}});
  report = statisticsReport();
  const auto first = report.find("Data set 1  ID: -  Records: 1");
  ASSERT_NE(first, std::string::npos) << report;
  EXPECT_LT(first, report.find("Data set 2 (comparison)"));
  EXPECT_NE(report.find("  CO2 (ppm)              0          -          -          -\n"), std::string::npos) << report;
}

// The report of one data set line by line: its heading, the channel table
// under its headings, and the CO2 table under its own.
TEST_F(Statistics, ReportOfOneDataSetLineByLine) {
  fillDataSet(0, {{21.4, 415, 48.2}, {err(12), err(3), 48.0}, {21.5, 1236, 47.9}});
  std::strcpy(dataSets.eId[0], "QX-314");
  EXPECT_EQ(statisticsReport(), "Data set 1  ID: QX-314  Records: 3  Sample rate: 0:01:00\n"
                                "  Channel            Valid        Min       Mean        Max\n"
                                "  Air Temp. (C)          2       21.4      21.45       21.5\n"
                                "  CO2 (ppm)              2        415      825.5       1236\n"
                                "  Humidity (%)           3       47.9      48.03       48.2\n"
                                "  CO2 above        Records       Time      Share\n"
                                "          1000 ppm       1    0:01:00     50.0 %\n"
                                "          1400 ppm       0    0:00:00      0.0 %\n"
                                "          2000 ppm       0    0:00:00      0.0 %\n");
}

} // namespace
