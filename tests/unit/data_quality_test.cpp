// SPDX-License-Identifier: GPL-3.0-or-later
// The data quality over small made-up weeks: the occupied hours without
// records, the empty room's CO2 against the outdoor level, and the logger's
// clock against the PC's from the downloads' readings.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/data_quality.h"
#include "support/device_time.h"
#include "support/ventilation_records.h"

namespace data_quality_test {

constexpr int kRate = 300;
constexpr int kOutdoor = 420;
constexpr double kError = VALUE_ERROR_BASE + 3;

// A week from Monday 2024-03-04 00:00 at one record each five minutes: 900 ppm
// in the default occupied hours (Mon-Fri 08:00-16:00), and between them a
// decay from 900 ppm to the stretch's baseline with a time constant of an
// hour. The stretches are numbered from the Monday morning's (0) to the
// weekend's (5).
Records week(const std::function<int(int)> &baselineOf) {
  Records r;
  const uint32_t start = at("2024-03-04", "00:00:00");
  int stretch = 0;
  uint32_t lastOccupied = start;
  bool wasOccupied = false;
  for (uint32_t t = start; t < start + 7 * 86400; t += kRate) {
    const int day = static_cast<int>((t - start) / 86400), second = static_cast<int>((t - start) % 86400);
    const bool occupied = day < 5 && second >= 8 * 3600 && second < 16 * 3600;
    if (wasOccupied && !occupied)
      ++stretch;
    wasOccupied = occupied;
    if (occupied) {
      lastOccupied = t;
      r.push_back({t, 21.5, 900, 45.0});
      continue;
    }
    const double b = baselineOf(stretch);
    const double hours = stretch == 0 ? 10.0 : (t - lastOccupied) / 3600.0;
    r.push_back({t, 21.5, std::round(b + (900 - b) * std::exp(-hours)), 45.0});
  }
  return r;
}

Records cleanWeek() {
  static const int b[6] = {425, 418, 430, 422, 427, 419};
  return week([](int s) { return b[s]; });
}

Records without(Records r, uint32_t from, uint32_t to) {
  std::erase_if(r, [&](const DataRecord &x) { return x.deviceTime >= from && x.deviceTime < to; });
  return r;
}

TEST(DataQuality, OccupiedHoursWithoutRecordsAreListedAndSummed) {
  const uint32_t wed10 = at("2024-03-06", "10:00:00"), wed1130 = at("2024-03-06", "11:30:00");
  struct Case {
    const char *name;
    Records records;
    std::optional<ReportPeriod> period;
    std::vector<TimeSpan> gaps;
    int64_t occupied;
  };
  const Case cases[] = {
      {"a clean week", cleanWeek(), {}, {}, 5 * 8 * 3600},
      {"an hour and a half without records",
       without(cleanWeek(), wed10, wed1130),
       {},
       {{wed10, wed1130}},
       5 * 8 * 3600},
      // The sample that went missing leaves its five minutes; an error value
      // is a record, and covers its time.
      {"one record missing, one an error",
       [&] {
         Records r = without(cleanWeek(), wed10, wed10 + kRate);
         r[200].co2 = kError;
         return r;
       }(),
       {},
       {{wed10, wed10 + kRate}},
       5 * 8 * 3600},
      // Days asked before the records began: the Friday's hours are a gap whole.
      {"a day asked before the first record",
       cleanWeek(),
       ReportPeriod{at("2024-03-01", "00:00:00"), at("2024-03-10", "23:59:59")},
       {{at("2024-03-01", "08:00:00"), at("2024-03-01", "16:00:00")}},
       6 * 8 * 3600},
      // All hours: the stretches run into one another across midnight.
      {"all hours, a gap across midnight",
       without(cleanWeek(), at("2024-03-05", "23:00:00"), at("2024-03-06", "01:00:00")),
       {},
       {{at("2024-03-05", "23:00:00"), at("2024-03-06", "01:00:00")}},
       7 * 86400},
      // The same with the days asked: the day before the first is not, and
      // its hours, which run on into the first, are not looked at.
      {"all hours of days asked, a gap across midnight",
       without(cleanWeek(), at("2024-03-05", "23:00:00"), at("2024-03-06", "01:00:00")),
       ReportPeriod{at("2024-03-05", "00:00:00"), at("2024-03-06", "23:59:59")},
       {{at("2024-03-05", "23:00:00"), at("2024-03-06", "01:00:00")}},
       2 * 86400},
  };
  for (const Case &c : cases) {
    const OccupiedHours hours = std::string(c.name).starts_with("all hours") ? everyHour() : OccupiedHours{};
    const GapFigures g = occupiedGaps(c.records, {}, kRate, hours, c.period);
    EXPECT_EQ(g.spans, c.gaps) << c.name;
    int64_t sum = 0;
    for (const TimeSpan &s : c.gaps)
      sum += s.seconds();
    EXPECT_EQ(g.seconds, sum) << c.name;
    EXPECT_EQ(g.occupiedSeconds, c.occupied) << c.name;
  }
}

TEST(DataQuality, TheEmptyRoomsBaselineIsJudgedAgainstTheOutdoorLevel) {
  struct Case {
    const char *name;
    Records records;
    OccupiedHours hours;
    BaselineFault fault;
    int lowest;               // give or take the decay's last ppm
    std::optional<int> drift; // ppm over the period, give or take 5
    bool belowOutdoor;
    bool drifting;
  };
  const Case cases[] = {
      {"a clean week", cleanWeek(), {}, BaselineFault::None, 418, 0, false, false},
      {"a sensor reading 60 ppm low", week([](int) { return 360; }), {}, BaselineFault::None, 360, 0, true, false},
      // 40 ppm below is within the sensor's tolerance.
      {"40 ppm low", week([](int) { return 380; }), {}, BaselineFault::None, 380, 0, false, false},
      {"a baseline rising 20 ppm a night",
       week([](int s) { return 420 + 20 * s; }),
       {},
       BaselineFault::None,
       420,
       100,
       false,
       true},
      {"a baseline falling 8 ppm a night",
       week([](int s) { return 440 - 8 * s; }),
       {},
       BaselineFault::None,
       400,
       -40,
       false,
       false},
      {"all hours occupied", cleanWeek(), everyHour(), BaselineFault::NoUnoccupiedHours, 0, {}, false, false},
      // Records of the occupied hours alone, as a logger started at 08:00
      // and downloaded at 16:00 leaves them, and an empty room's records of
      // errors.
      {"records of the occupied hours alone",
       [] {
         Records r;
         append(r, at("2024-03-04", "08:00:00"), 96, kRate, 900);
         return r;
       }(),
       {},
       BaselineFault::TooFewRecords,
       0,
       {},
       false,
       false},
      {"every night's CO2 an error",
       [] {
         Records r = cleanWeek();
         for (DataRecord &x : r)
           if (x.co2 != 900)
             x.co2 = kError;
         return r;
       }(),
       {},
       BaselineFault::TooFewRecords,
       0,
       {},
       false,
       false},
  };
  for (const Case &c : cases) {
    const BaselineFigures b = co2Baselines(c.records, {}, kRate, c.hours, kOutdoor);
    EXPECT_EQ(b.fault, c.fault) << c.name;
    EXPECT_EQ(b.belowOutdoor, c.belowOutdoor) << c.name;
    EXPECT_EQ(b.drifting, c.drifting) << c.name;
    EXPECT_EQ(b.calibrate(), c.belowOutdoor || c.drifting) << c.name;
    if (c.fault != BaselineFault::None) {
      EXPECT_TRUE(b.stretches.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(b.stretches.size(), 6u) << c.name;
    EXPECT_NEAR(b.lowest, c.lowest, 2) << c.name;
    ASSERT_TRUE(b.drift.has_value()) << c.name;
    EXPECT_NEAR(*b.drift, *c.drift, 5) << c.name;
    EXPECT_TRUE(b.stretches.back().weekend) << c.name;
    EXPECT_FALSE(b.stretches[1].weekend) << c.name;
  }
}

// Records that end three hours into a night hold the room's decay, not the
// air it comes down to: that evening gives no baseline. Ten hours into it, it does.
TEST(DataQuality, AnEveningTheRecordsEndInIsNoBaseline) {
  const auto until = [](const char *time) {
    Records r = cleanWeek();
    std::erase_if(r, [&](const DataRecord &x) { return x.deviceTime >= at("2024-03-06", time); });
    return co2Baselines(r, {}, kRate, {}, kOutdoor).stretches;
  };
  const std::vector<Baseline> evening = until("19:00:00");
  ASSERT_EQ(evening.size(), 3u);
  EXPECT_EQ(evening.back().span, (TimeSpan{at("2024-03-05", "16:00:00"), at("2024-03-06", "08:00:00")}));
  ASSERT_EQ(until("23:00:00").size(), 3u) << "seven hours are not yet eight";
  Records late = cleanWeek();
  std::erase_if(late, [](const DataRecord &x) { return x.deviceTime >= at("2024-03-07", "02:00:00"); });
  const std::vector<Baseline> past = co2Baselines(late, {}, kRate, {}, kOutdoor).stretches;
  ASSERT_EQ(past.size(), 4u);
  EXPECT_EQ(past.back().span, (TimeSpan{at("2024-03-06", "16:00:00"), at("2024-03-07", "02:00:00")}));
}

// Two nights give a baseline each but no drift: two points make any line.
TEST(DataQuality, TwoNightsTellNoDrift) {
  Records r = cleanWeek();
  std::erase_if(r, [](const DataRecord &x) { return x.deviceTime >= at("2024-03-06", "16:00:00"); });
  std::erase_if(r, [](const DataRecord &x) { return x.deviceTime < at("2024-03-04", "08:00:00"); });
  const BaselineFigures b = co2Baselines(r, {}, kRate, {}, kOutdoor);
  EXPECT_EQ(b.stretches.size(), 2u);
  EXPECT_FALSE(b.drift.has_value());
  EXPECT_FALSE(b.drifting);
}

constexpr int64_t kUtcOf2024 = 1704067200;     // 2024-01-01 00:00 UTC
constexpr int64_t kDeviceEpochUtc = 946684800; // 2000-01-01 00:00

// A download every `every` days from 2024-01-01 10:00 UTC, by a PC an hour
// ahead of UTC (two in summer from `summerFrom` on), of a logger set to the
// PC's local time that gains `gain` seconds a day; its clock as its newest
// record tells it, on the grid of its samples from its start.
std::vector<ClockReading> downloads(int count, double every, double gain, int rate, int summerFrom = 1000,
                                    int recordingAfterSet = -1, double setBy = 0) {
  std::vector<ClockReading> out;
  const int64_t start = kUtcOf2024 + 36000 - kDeviceEpochUtc + 3600 - 7 * 86400; // the logger's first record
  for (int i = 0; i < count; ++i) {
    const int64_t utc = kUtcOf2024 + 36000 + static_cast<int64_t>(i * every * 86400);
    const double days = (utc - kUtcOf2024) / 86400.0;
    double clock = static_cast<double>(utc - kDeviceEpochUtc + 3600) + gain * days;
    if (recordingAfterSet >= 0 && i >= recordingAfterSet)
      clock += setBy;
    const int64_t newest = start + static_cast<int64_t>(std::floor((clock - start) / rate)) * rate;
    out.push_back({utc, i >= summerFrom ? 7200 : 3600, static_cast<uint32_t>(newest), rate, 1});
  }
  return out;
}

TEST(DataQuality, TheLoggersClockDriftsAgainstThePcsClock) {
  struct Case {
    const char *name;
    std::vector<ClockReading> readings;
    DriftFault fault;
    double drift; // seconds per 30 days, within the figure's own give or take
    bool clockSet;
    int used;
  };
  const Case cases[] = {
      {"a clock that gains a second a day", downloads(9, 7, 1.0, 10), DriftFault::None, 30, false, 9},
      {"one that loses five, at one-minute samples", downloads(9, 7, -5.0, 60), DriftFault::None, -150, false, 9},
      {"a clock that keeps time, at ten-second samples", downloads(5, 10, 0.0, 10), DriftFault::None, 0, false, 5},
      // The PC's move to summer time is no step of the logger's clock.
      {"summer time between downloads", downloads(9, 7, 1.0, 10, 4), DriftFault::None, 30, false, 9},
      // Set 5 minutes back at the sixth download: the drift counts from then.
      {"the clock set between downloads",
       [] {
         std::vector<ClockReading> r = downloads(12, 7, 1.0, 10, 1000, 5, -300);
         return r;
       }(),
       DriftFault::None, 30, true, 7},
      {"a new recording",
       [] {
         std::vector<ClockReading> r = downloads(12, 7, 1.0, 10);
         for (size_t i = 8; i < r.size(); ++i)
           r[i].recording = 2;
         return r;
       }(),
       DriftFault::None, 30, true, 4},
      {"no download told its clock", {}, DriftFault::NoReadings, 0, false, 0},
      {"one download", downloads(1, 7, 1.0, 60), DriftFault::OneReading, 0, false, 1},
      // A minute's samples a day apart: give or take 30 minutes a month.
      {"two downloads a day apart", downloads(2, 1, 1.0, 60), DriftFault::TooClose, 0, false, 2},
  };
  for (const Case &c : cases) {
    const ClockFigures f = clockDrift(c.readings);
    EXPECT_EQ(f.fault, c.fault) << c.name;
    EXPECT_EQ(f.clockSet, c.clockSet) << c.name;
    EXPECT_EQ(f.readingsUsed, c.used) << c.name;
    EXPECT_EQ(f.offsets.size(), c.readings.size()) << c.name;
    if (c.fault != DriftFault::None)
      continue;
    EXPECT_LE(f.driftUncertainty, DRIFT_MAX_UNCERTAINTY) << c.name;
    EXPECT_NEAR(f.driftPerMonth, c.drift, f.driftUncertainty) << c.name;
    // Against the PC's local time: the clock was set to it, so it starts
    // within a sample of it, summer time or not.
    EXPECT_NEAR(f.offsets.front().offset, 0, c.readings.front().resolution) << c.name;
  }
}

// The sentences are made from the figures: a reader gets what each found.
TEST(DataQuality, TheLinesSayWhatWasFound) {
  const auto lines = [](const DataQuality &q) {
    std::string all;
    for (const std::string &l : dataQualityLines(q, 2))
      all += l + "\n";
    return all;
  };
  const uint32_t wed10 = at("2024-03-06", "10:00:00");
  Records gappy = cleanWeek();
  for (int h = 0; h < 3; ++h)
    gappy = without(gappy, wed10 + h * 7200, wed10 + h * 7200 + 1800);
  const std::vector<ClockReading> gains = downloads(9, 7, 1.0, 10);
  const unsigned char order = sLocal.dateFormat;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  const std::string found = lines(dataQuality(gappy, {}, kRate, {}, kOutdoor, gains));
  EXPECT_NE(found.find("Occupied hours without records: 1:30:00 of 40:00:00, in 3 gaps.\n"), std::string::npos)
      << found;
  EXPECT_NE(found.find("Gap from 2024-03-06 10:00 to 2024-03-06 10:30 (0:30:00).\n"), std::string::npos) << found;
  EXPECT_NE(found.find("1 more gaps.\n"), std::string::npos) << found;
  EXPECT_NE(found.find("The baseline gives no sign that the CO2 sensor needs calibration.\n"), std::string::npos)
      << found;
  EXPECT_NE(found.find("7 earlier downloads told the logger's clock.\n"), std::string::npos) << found;
  // Half of a ten-second sample at each download, over eight weeks.
  EXPECT_NE(found.find(" s per 30 days (give or take 7.1 s), over 9 downloads since 2024-01-01 11:00.\n"),
            std::string::npos)
      << found;

  const std::string low = lines(dataQuality(week([](int) { return 350; }), {}, kRate, {}, kOutdoor, {}));
  EXPECT_NE(low.find("The CO2 sensor may need calibration: its lowest baseline is 70 ppm below the outdoor level.\n"),
            std::string::npos)
      << low;
  EXPECT_NE(low.find("The logger's clock: not known"), std::string::npos) << low;
  EXPECT_NE(low.find("Occupied hours without records: none in 40:00:00 of occupied hours.\n"), std::string::npos)
      << low;
  sLocal.dateFormat = order;
}

// The CSV rows give every figure, in the export's format.
TEST(DataQuality, TheCsvRowsGiveEachFigure) {
  const uint32_t wed10 = at("2024-03-06", "10:00:00");
  const DataQuality q =
      dataQuality(without(cleanWeek(), wed10, wed10 + 1800), {}, kRate, {}, kOutdoor, downloads(9, 7, 1.0, 60));
  const std::string csv = dataQualityCsvText(q, CsvFormat{';', ','});
  EXPECT_EQ(csv.rfind("\r\nData quality;From;To;Value\r\n", 0), 0u) << csv;
  EXPECT_NE(csv.find("Gap without records;2024-03-06T10:00:00;2024-03-06T10:30:00;0:30:00\r\n"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("Outdoor CO2 (ppm);;;420\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("CO2 sensor calibration;;;no sign\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("Clock drift (s per 30 days);;;"), std::string::npos) << csv;
  EXPECT_EQ(csv.find('.'), std::string::npos) << "decimal commas only: " << csv;
}

} // namespace data_quality_test
