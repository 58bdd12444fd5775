// SPDX-License-Identifier: GPL-3.0-or-later
// The day-by-day ventilation figures over synthetic records: the runs above a
// level and where they end, the mean criterion's bound, error values, gaps,
// sample rates far apart and two in one range, records at the edges of the
// occupied hours, hours across midnight, days asked without records,
// weekends, and days split by the logger's own calendar around a clock change.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/ventilation.h"
#include "support/device_time.h"
#include "support/ventilation_records.h"

namespace {

constexpr double kError = VALUE_ERROR_BASE + 2; // E02
// A Monday's occupied hours at one record a minute, 800 ppm but for `above`
// minutes at 2100 ppm from 10:00.
Records mondayWithPeak(int above) {
  Records r;
  append(r, at("2024-03-04", "08:00:00"), 120, 60, 800);
  append(r, at("2024-03-04", "10:00:00"), above, 60, 2100);
  append(r, at("2024-03-04", "10:00:00") + above * 60, 360 - above, 60, 800);
  return r;
}

struct Day {
  const char *date;
  int records;
  double coverage;
  int64_t longestPeak; // seconds above 2000 ppm in a row
  int64_t above2000;   // seconds above 2000 ppm in all
  int errors;
  DayVerdict verdict;
};

struct Case {
  const char *name;
  std::function<Records()> records;
  int rate;
  OccupiedHours hours;
  std::vector<Day> days;
  double share;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

std::string dateOf(uint32_t dayStart) {
  int y, m, d, hh, mm, ss;
  cRtc2BRtc(dayStart, &y, &m, &d, &hh, &mm, &ss);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

class VentilationDays : public ::testing::TestWithParam<Case> {};

TEST_P(VentilationDays, FiguresAndVerdicts) {
  const Case &c = GetParam();
  const Records records = c.records();
  const VentilationReport report = ventilationReport(records, c.rate, c.hours, VentilationCriteria{}, kThresholds);
  ASSERT_EQ(report.days.size(), c.days.size());
  for (size_t i = 0; i < c.days.size(); ++i) {
    const Day &want = c.days[i];
    const DayFigures &got = report.days[i];
    SCOPED_TRACE(want.date);
    EXPECT_EQ(dateOf(got.dayStart), want.date);
    EXPECT_EQ(got.records, want.records);
    EXPECT_NEAR(got.coverage, want.coverage, 1e-9);
    EXPECT_EQ(got.longestAbovePeak, want.longestPeak);
    EXPECT_EQ(got.longestAbove[2], want.longestPeak);
    EXPECT_EQ(got.secondsAbove[2], want.above2000);
    EXPECT_EQ(got.channel[0].errors + got.channel[1].errors + got.channel[2].errors, want.errors);
    EXPECT_EQ(verdictText(got.verdict), std::string(verdictText(want.verdict)));
  }
  EXPECT_NEAR(report.shareMeeting, c.share, 1e-9);
}

const OccupiedHours kWorkdays{};
constexpr auto Meets = DayVerdict::Meets;
constexpr auto Fails = DayVerdict::Fails;
constexpr auto Incomplete = DayVerdict::Incomplete;
constexpr auto NoData = DayVerdict::NoData;

INSTANTIATE_TEST_SUITE_P(
    Cases, VentilationDays,
    ::testing::
        Values(Case{"TwentyMinutesAbovePeakPass",
                    [] { return mondayWithPeak(20); },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 480, 1.0, 1200, 1200, 0, Meets}},
                    1.0},
               Case{"TwentyOneMinutesFail",
                    [] { return mondayWithPeak(21); },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 480, 1.0, 1260, 1260, 0, Fails}},
                    0.0},
               // Half the hours at 1400, half at 1600: the mean is the bound itself.
               Case{"MeanOfExactlyTheBoundFails",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "08:00:00"), 240, 60, 1400);
                      append(r, at("2024-03-04", "12:00:00"), 240, 60, 1600);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 480, 1.0, 0, 0, 0, Fails}},
                    0.0},
               // Rounded as shown: 1499.6 is 1500 on the screen, and 1500 fails.
               Case{"MeanComparedAsShown",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "08:00:00"), 480, 60, 1499.6);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 480, 1.0, 0, 0, 0, Fails}},
                    0.0},
               // An error value neither ends the run nor counts as above, in the
               // run as in the time above: 10 + 1 + 10 minutes in a row are 20
               // minutes above; an error in another channel is counted too.
               Case{"AnErrorInsideARunBridgesItButAddsNoTime",
                    [] {
                      Records r = mondayWithPeak(21);
                      r[125].co2 = kError;
                      r[300].temperature = kError;
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 480, 479.0 / 480, 1200, 1200, 2, Meets}},
                    1.0},
               // 10 + 1 + 11: were the run ended at the error, neither part would fail.
               Case{"ARunBridgedByAnErrorStillFails",
                    [] {
                      Records r = mondayWithPeak(22);
                      r[125].co2 = kError;
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 480, 479.0 / 480, 1260, 1260, 1, Fails}},
                    0.0},
               // A missing record ends it, unlike an error value: the logger took
               // nothing then, and the day's coverage tells it.
               Case{"AGapEndsARun",
                    [] {
                      Records r = mondayWithPeak(31);
                      r.erase(r.begin() + 135);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 479, 479.0 / 480, 900, 1800, 0, Meets}},
                    1.0},
               Case{"FiveSecondRate",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "08:00:00"), 1440, 5, 700);
                      append(r, at("2024-03-04", "10:00:00"), 240, 5, 2001);
                      append(r, at("2024-03-04", "10:20:00"), 4080, 5, 700);
                      return r;
                    },
                    5,
                    kWorkdays,
                    {{"2024-03-04", 5760, 1.0, 1200, 1200, 0, Meets}},
                    1.0},
               // A logger that takes a record at ten to every hour, all of them
               // there: the 07:50 record stands for 08:00 to 08:50, the 15:50 one
               // for the ten minutes up to 16:00, above 2000 ppm as it is.
               Case{"HourlyAtTenToTheHourCoversTheHours",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "00:50:00"), 24, 3600, 900);
                      r[15].co2 = 2100;
                      return r;
                    },
                    3600,
                    kWorkdays,
                    {{"2024-03-04", 9, 1.0, 600, 600, 0, Meets}},
                    1.0},
               // Records half a minute past the minute: the one at 07:59:30 counts
               // its last half minute, the run from 15:39:30 ends at 16:00.
               Case{"TimeAboveAndRunsAreCutAtTheEndOfTheHours",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "07:30:30"), 540, 60, 800);
                      setCo2(r, at("2024-03-04", "15:39:30"), UINT32_MAX, 2100);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 481, 1.0, 1230, 1230, 0, Fails}},
                    0.0},
               // With all hours, a run that ends in Monday's last record is
               // Monday's; Tuesday's air stayed at 800 ppm.
               Case{"ARunCountsOnlyOnTheDaysOfItsRecords",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "00:00:30"), 2 * 1440, 60, 800);
                      setCo2(r, at("2024-03-04", "23:35:30"), at("2024-03-05", "00:00:00"), 2500);
                      return r;
                    },
                    60,
                    everyHour(),
                    {{"2024-03-04", 1440, 86370.0 / 86400, 1500, 1500, 0, Fails},
                     {"2024-03-05", 1440, 1.0, 0, 0, 0, Meets}},
                    0.5},
               // One record of 0.2 % of the hours: its mean is no verdict on the day.
               Case{"AnIncompleteDayIsNotJudgedByItsMean",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "10:00:00"), 1, 60, 1800);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 1, 60.0 / 28800, 0, 0, 0, Incomplete}},
                    0.0},
               // A run already too long among the records fails the day, however
               // little of it the records cover.
               Case{"AnIncompleteDayFailsByARunAlreadyTooLong",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "08:00:00"), 60, 60, 800);
                      append(r, at("2024-03-04", "09:00:00"), 21, 60, 2100);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 81, 81.0 / 480, 1260, 1260, 0, Fails}},
                    0.0},
               // Night shifts, 22:00 to 06:00, each counted on the day it starts:
               // the run from 23:50 to 00:15 is Monday night's, and the day between
               // the nights counts nowhere.
               Case{"HoursAcrossMidnightCountOnTheDayTheyStart",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "21:00:00"), 33 * 60, 60, 700);
                      setCo2(r, at("2024-03-04", "23:50:00"), at("2024-03-05", "00:15:00"), 2200);
                      setCo2(r, at("2024-03-05", "06:00:00"), at("2024-03-05", "22:00:00"), 3000);
                      return r;
                    },
                    60,
                    nights(),
                    {{"2024-03-04", 480, 1.0, 1500, 1500, 0, Fails}, {"2024-03-05", 480, 1.0, 0, 0, 0, Meets}},
                    0.5},
               // One record an hour stands for the whole hour above.
               Case{"HourlyRate",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "08:00:00"), 8, 3600, 900);
                      r[3].co2 = 2100;
                      return r;
                    },
                    3600,
                    kWorkdays,
                    {{"2024-03-04", 8, 1.0, 3600, 3600, 0, Fails}},
                    0.0},
               // Friday to Monday at all hours of the day: Saturday and Sunday are
               // no working days, whatever their air.
               Case{"WeekendExcluded",
                    [] {
                      Records r;
                      append(r, at("2024-03-08", "00:00:00"), 4 * 1440, 60, 600);
                      setCo2(r, at("2024-03-11", "09:00:00"), at("2024-03-11", "10:00:00"), 2500);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-08", 480, 1.0, 0, 0, 0, Meets}, {"2024-03-11", 480, 1.0, 3600, 3600, 0, Fails}},
                    0.5},
               // The logger stopped at noon: good air in the morning is no verdict
               // for the day, and a day it missed altogether is no good day either.
               Case{"HalfTheHoursMissingIsIncomplete",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "08:00:00"), 240, 60, 600);
                      append(r, at("2024-03-06", "08:00:00"), 480, 60, 600);
                      return r;
                    },
                    60,
                    kWorkdays,
                    {{"2024-03-04", 240, 0.5, 0, 0, 0, Incomplete},
                     {"2024-03-05", 0, 0.0, 0, 0, 0, NoData},
                     {"2024-03-06", 480, 1.0, 0, 0, 0, Meets}},
                    1.0 / 3},
               // 23:50 to 00:15 above: 25 minutes in a row, on both days.
               Case{"RunAcrossMidnightCountsOnBothDays",
                    [] {
                      Records r;
                      append(r, at("2024-03-04", "00:00:00"), 2 * 1440, 60, 600);
                      setCo2(r, at("2024-03-04", "23:50:00"), at("2024-03-05", "00:15:00"), 2200);
                      return r;
                    },
                    60,
                    everyHour(),
                    {{"2024-03-04", 1440, 1.0, 1500, 600, 0, Fails}, {"2024-03-05", 1440, 1.0, 1500, 900, 0, Fails}},
                    0.0},
               // A logger set from the PC's summer time: its clock jumps 02:00 to
               // 03:00 on the last Sunday of March, a 23-hour day of records, and
               // back 03:00 to 02:00 in October, 25 hours; their neighbours keep 24.
               Case{"ClockForwardGivesA23HourDay",
                    [] {
                      Records r;
                      append(r, at("2024-03-30", "00:00:00"), 144 + 12, 600, 600);
                      append(r, at("2024-03-31", "03:00:00"), 21 * 6 + 144, 600, 600);
                      return r;
                    },
                    600,
                    everyHour(),
                    {{"2024-03-30", 144, 1.0, 0, 0, 0, Meets},
                     {"2024-03-31", 138, 23.0 / 24, 0, 0, 0, Meets},
                     {"2024-04-01", 144, 1.0, 0, 0, 0, Meets}},
                    1.0},
               Case{
                   "ClockBackGivesA25HourDay",
                   [] {
                     Records r;
                     append(r, at("2024-10-26", "00:00:00"), 144 + 18, 600, 600);
                     append(r, at("2024-10-27", "02:00:00"), 22 * 6 + 144, 600, 600);
                     return r;
                   },
                   600,
                   everyHour(),
                   {{"2024-10-26", 144, 1.0, 0, 0, 0, Meets},
                    {"2024-10-27", 150, 1.0, 0, 0, 0, Meets},
                    {"2024-10-28", 144, 1.0, 0, 0, 0, Meets}},
                   1.0}),
    [](const auto &info) { return std::string(info.param.name); });

// The rest of a day's figures, on one day: the mean and maximum in whole ppm,
// the lower thresholds' times, temperature and humidity without their errors,
// and records outside the occupied hours left out.
TEST(VentilationFigures, ChannelsAndThresholds) {
  Records r;
  append(r, at("2024-03-04", "07:00:00"), 60, 60, 5000); // before the occupied hours
  append(r, at("2024-03-04", "08:00:00"), 240, 60, 1200.4);
  append(r, at("2024-03-04", "12:00:00"), 240, 60, 1450);
  r[61].temperature = 18.0;
  r[62].temperature = kError;
  r[63].humidity = 70.0;
  const VentilationReport report = ventilationReport(r, 60, OccupiedHours{}, VentilationCriteria{}, kThresholds);
  ASSERT_EQ(report.days.size(), 1u);
  const DayFigures &d = report.days[0];
  EXPECT_DOUBLE_EQ(d.channel[CHANNEL_CO2].mean, 1325);
  EXPECT_DOUBLE_EQ(d.channel[CHANNEL_CO2].min, 1200);
  EXPECT_DOUBLE_EQ(d.channel[CHANNEL_CO2].max, 1450);
  EXPECT_EQ(d.secondsAbove[0], 480 * 60);
  EXPECT_EQ(d.longestAbove[0], 480 * 60);
  EXPECT_EQ(d.secondsAbove[1], 240 * 60);
  EXPECT_EQ(d.longestAbove[1], 240 * 60);
  EXPECT_EQ(d.channel[CHANNEL_TEMPERATURE].valid, 479);
  EXPECT_EQ(d.channel[CHANNEL_TEMPERATURE].errors, 1);
  EXPECT_DOUBLE_EQ(d.channel[CHANNEL_TEMPERATURE].min, 18.0);
  EXPECT_NEAR(d.channel[CHANNEL_TEMPERATURE].mean, (478 * 21.5 + 18.0) / 479, 1e-9);
  EXPECT_DOUBLE_EQ(d.channel[CHANNEL_HUMIDITY].max, 70.0);
  EXPECT_EQ(d.verdict, DayVerdict::Meets);
  EXPECT_EQ(report.first, at("2024-03-04", "07:00:00"));
  EXPECT_EQ(report.records, 540);
}

// A range of two downloads: Monday at one record a minute with half an hour
// above 2000 ppm, Tuesday at one every 5 s. Each day's figures are those of
// its own download alone.
TEST(VentilationFigures, EachRecordCountsAtTheRateOfItsDownload) {
  Records monday, tuesday;
  append(monday, at("2024-03-04", "08:00:00"), 120, 60, 800);
  append(monday, at("2024-03-04", "10:00:00"), 30, 60, 2100);
  append(monday, at("2024-03-04", "10:30:00"), 330, 60, 800);
  append(tuesday, at("2024-03-05", "08:00:00"), 8 * 720, 5, 700);
  Records both = monday;
  both.insert(both.end(), tuesday.begin(), tuesday.end());
  std::vector<int32_t> rates(monday.size(), 60);
  rates.insert(rates.end(), tuesday.size(), 5);

  const VentilationReport report =
      ventilationReport(both, rates, sampleRateOfRecords(both), kWorkdays, VentilationCriteria{}, kThresholds);
  ASSERT_EQ(report.days.size(), 2u);
  EXPECT_EQ(report.days[0].secondsAbove[2], 1800);
  EXPECT_EQ(report.days[0].longestAbovePeak, 1800);
  EXPECT_EQ(report.days[0].verdict, Fails);
  EXPECT_EQ(report.fastestRate, 5);
  EXPECT_EQ(report.slowestRate, 60);
  const struct {
    const Records &records;
    int rate;
  } alone[] = {{monday, 60}, {tuesday, 5}};
  for (size_t d = 0; d < 2; ++d) {
    SCOPED_TRACE(d);
    const VentilationReport own =
        ventilationReport(alone[d].records, alone[d].rate, kWorkdays, VentilationCriteria{}, kThresholds);
    ASSERT_EQ(own.days.size(), 1u);
    const DayFigures &want = own.days[0], &got = report.days[d];
    EXPECT_EQ(got.dayStart, want.dayStart);
    EXPECT_EQ(got.records, want.records);
    EXPECT_DOUBLE_EQ(got.coverage, want.coverage);
    EXPECT_DOUBLE_EQ(got.channel[CHANNEL_CO2].mean, want.channel[CHANNEL_CO2].mean);
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(got.secondsAbove[t], want.secondsAbove[t]);
      EXPECT_EQ(got.longestAbove[t], want.longestAbove[t]);
    }
    EXPECT_EQ(got.verdict, want.verdict);
  }
}

// A new download at noon at another rate: the morning's minutes and the
// afternoon's 5-second records make one run across the change, and the mean
// weighs each record by the time it stands for.
TEST(VentilationFigures, ARateChangedWithinADay) {
  Records r;
  append(r, at("2024-03-04", "08:00:00"), 230, 60, 600);
  append(r, at("2024-03-04", "11:50:00"), 10, 60, 2100);
  append(r, at("2024-03-04", "12:00:00"), 180, 5, 2100);
  append(r, at("2024-03-04", "12:15:00"), 2700, 5, 1000);
  std::vector<int32_t> rates(240, 60);
  rates.insert(rates.end(), 2880, 5);
  const VentilationReport report = ventilationReport(r, rates, 5, kWorkdays, VentilationCriteria{}, kThresholds);
  ASSERT_EQ(report.days.size(), 1u);
  const DayFigures &d = report.days[0];
  EXPECT_DOUBLE_EQ(d.coverage, 1.0);
  EXPECT_EQ(d.longestAbovePeak, 25 * 60);
  EXPECT_EQ(d.secondsAbove[2], 25 * 60);
  EXPECT_NEAR(d.channel[CHANNEL_CO2].mean, (230 * 60 * 600.0 + 25 * 60 * 2100.0 + 225 * 60 * 1000.0) / 28800, 1e-9);
  EXPECT_EQ(d.verdict, Fails);
}

// Asked for 4 to 18 March, eleven working days, of which the records hold
// nine: the other two are listed all the same, with no data.
TEST(VentilationFigures, EveryDayAskedIsListed) {
  const ReportPeriod period{at("2024-03-04", "00:00:00"), at("2024-03-18", "23:59:59")};
  Records r;
  for (const char *date : {"2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08", "2024-03-11",
                           "2024-03-13", "2024-03-14", "2024-03-15"})
    append(r, at(date, "08:00:00"), 480, 60, 700);
  const VentilationReport report = ventilationReport(r, 60, kWorkdays, VentilationCriteria{}, kThresholds, period);
  ASSERT_EQ(report.days.size(), 11u);
  EXPECT_TRUE(report.asked);
  EXPECT_EQ(report.daysMeeting, 9);
  EXPECT_EQ(report.daysNoData, 2);
  EXPECT_EQ(report.daysIncomplete, 0);
  for (const DayFigures &d : report.days) {
    const bool without = dateOf(d.dayStart) == "2024-03-12" || dateOf(d.dayStart) == "2024-03-18";
    EXPECT_EQ(d.verdict, without ? NoData : Meets) << dateOf(d.dayStart);
    EXPECT_EQ(d.records, without ? 0 : 480) << dateOf(d.dayStart);
  }
  // A range without a record still lists its days.
  const VentilationReport none = ventilationReport({}, 60, kWorkdays, VentilationCriteria{}, kThresholds, period);
  EXPECT_EQ(none.days.size(), 11u);
  EXPECT_EQ(none.daysNoData, 11);
}

TEST(VentilationFigures, NoRecordsNoDays) {
  const VentilationReport report = ventilationReport({}, 60, OccupiedHours{}, VentilationCriteria{}, kThresholds);
  EXPECT_TRUE(report.days.empty());
  EXPECT_EQ(report.shareMeeting, 0.0);
}

// An archive range tells no sample rate: its records' usual step stands in,
// whatever gaps and doubled records lie between.
TEST(VentilationFigures, SampleRateFromTheRecords) {
  Records r;
  append(r, at("2024-03-04", "08:00:00"), 30, 300, 600);
  append(r, at("2024-03-05", "08:00:00"), 30, 300, 600);
  r.push_back(r.back());
  r.push_back({r.back().deviceTime + 7, 20, 600, 40});
  EXPECT_EQ(sampleRateOfRecords(r), 300);
  EXPECT_EQ(sampleRateOfRecords(Records(r.begin(), r.begin() + 1)), 0);
}

// Days and hours as local.ini writes them and reads them back.
TEST(OccupiedHoursText, ReadAndWritten) {
  const struct {
    const char *text;
    bool ok;
    const char *written; // after reading it
  } cases[] = {
      {"Mon-Fri", true, "Mon-Fri"},     {"mon, wed ,SAT", true, "Mon,Wed,Sat"},
      {"Fri-Mon", true, "Mon,Fri-Sun"}, {"all", true, "all"},
      {"Mon-Sun", true, "all"},         {"Mon,Tue", true, "Mon,Tue"},
      {"", false, "Mon-Fri"},           {"Moonday", false, "Mon-Fri"},
      {"Mon-", false, "Mon-Fri"},
  };
  for (const auto &c : cases) {
    OccupiedHours h;
    EXPECT_EQ(parseWeekdays(c.text, h.weekday), c.ok) << c.text;
    EXPECT_EQ(weekdaysText(h.weekday), c.written) << c.text;
  }
  const struct {
    const char *text;
    bool ok;
    int from, to;
    const char *written;
  } hours[] = {{"07:30-17:15", true, 450, 1035, "07:30-17:15"},
               {"all", true, 0, 1440, "all"},
               {"00:00-24:00", true, 0, 1440, "all"},
               {"00:00-00:00", true, 0, 1440, "all"},
               {"16:00-08:00", true, 960, 480, "16:00-08:00"},
               {"22:00-06:00", true, 1320, 360, "22:00-06:00"},
               {"22:00-00:00", true, 1320, 1440, "22:00-24:00"},
               {"24:00-06:00", true, 0, 360, "00:00-06:00"},
               {"7:05-16:00", true, 425, 960, "07:05-16:00"},
               {"08:00-08:00", false, 480, 960, "08:00-16:00"},
               {"08:00-24:30", false, 480, 960, "08:00-16:00"},
               {"08:00", false, 480, 960, "08:00-16:00"}};
  for (const auto &c : hours) {
    OccupiedHours h;
    EXPECT_EQ(parseHours(c.text, h), c.ok) << c.text;
    EXPECT_EQ(h.fromMinute, c.from) << c.text;
    EXPECT_EQ(h.toMinute, c.to) << c.text;
    EXPECT_EQ(hoursText(h), c.written) << c.text;
  }
  EXPECT_EQ(occupiedHoursText(OccupiedHours{}), "Mon-Fri, 08:00-16:00");
  EXPECT_EQ(occupiedHoursText(everyHour()), "every day, all hours");
}

// The occupied hours as the report says them: the days and the hours each
// said in words where they are all of them.
TEST(OccupiedHoursText, SaysAllDaysAndAllHoursInWords) {
  OccupiedHours some = everyHour();
  some.fromMinute = 9 * 60 + 30;
  some.toMinute = 12 * 60;
  OccupiedHours weekend = everyHour();
  std::fill(weekend.weekday + 1, weekend.weekday + 6, false);
  OccupiedHours three = OccupiedHours{};
  three.weekday[2] = three.weekday[4] = false;
  EXPECT_EQ(occupiedHoursText(some), "every day, 09:30-12:00");
  EXPECT_EQ(occupiedHoursText(weekend), "Sat,Sun, all hours");
  EXPECT_EQ(occupiedHoursText(three), "Mon,Wed,Fri, 08:00-16:00");
}

// Every heading of the day table, in either unit of the temperature.
TEST(VentilationCsv, Headings) {
  const std::string rest = "CO2 max (ppm),Above 1000 ppm,Longest above 1000 ppm,Above 1400 ppm,"
                           "Longest above 1400 ppm,Above 2000 ppm,Longest above 2000 ppm,"
                           "Criterion: longest above 2000 ppm,";
  for (const char unit : {'C', 'F'}) {
    const std::string degrees = unit == 'F' ? "(\u00b0F)" : "(\u00b0C)";
    const std::string band = unit == 'F' ? "68.0 to 78.8 \u00b0F" : "20.0 to 26.0 \u00b0C";
    const VentilationReport report = ventilationReport(mondayWithPeak(21), {}, 60, ReportSettings{}, unit, kThresholds);
    const std::string text = ventilationCsvText(report, CsvFormat{',', '.'}, unit);
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\xEF\xBB\xBF"
              "Date,Weekday,Records,Coverage (%),CO2 mean (ppm)," +
                  rest + "Air Temp. min " + degrees + ",Air Temp. mean " + degrees + ",Air Temp. max " + degrees +
                  ",Humidity min (%),Humidity mean (%),Humidity max (%),Error values,Verdict,Air Temp. " + band +
                  " (%),Humidity 30.0 to 60.0 % (%)");
  }
}

// The day table in the export's format: the separator between cells, the
// decimal mark in numbers, empty cells for a day without CO2.
TEST(VentilationCsv, ExportFormat) {
  Records r = mondayWithPeak(21);
  r[0].temperature = kError;
  append(r, at("2024-03-05", "20:00:00"), 1, 60, 600); // Tuesday: no record in its hours
  const VentilationReport report = ventilationReport(r, 60, OccupiedHours{}, VentilationCriteria{}, kThresholds);
  const std::string text = ventilationCsvText(report, CsvFormat{';', ','}, 'C');
  ASSERT_EQ(text.rfind("\xEF\xBB\xBF"
                       "Date;Weekday;Records;Coverage (%);CO2 mean (ppm);CO2 max (ppm);Above 1000 ppm;",
                       0),
            0u)
      << text;
  // A number with a decimal comma is quoted, as the export quotes it.
  EXPECT_NE(
      text.find("\r\n2024-03-04;Mon;480;\"100,0\";857;2100;0:21:00;0:21:00;0:21:00;0:21:00;0:21:00;0:21:00;"
                "0:21:00;\"21,5\";\"21,50\";\"21,5\";\"45,0\";\"45,00\";\"45,0\";1;fails;\"100,0\";\"100,0\"\r\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n2024-03-05;Tue;0;\"0,0\";;;0:00:00;"), std::string::npos) << text;
  EXPECT_NE(text.find(";;;;;;0;no data;;\r\n"), std::string::npos) << text;
}

} // namespace
