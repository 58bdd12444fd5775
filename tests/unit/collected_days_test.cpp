// SPDX-License-Identifier: GPL-3.0-or-later
// The days a collection brought, from a logger's records before it and after
// it: a day is told once, when the records first reach past its occupied
// hours or bring more of them, and never while its hours go on.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/collected_days.h"
#include "support/device_time.h"
#include "support/ventilation_records.h"

namespace collected_days_test {

// A school day at one record a minute, 06:00 to 18:00 or to `until`, all at
// one CO2 level.
void schoolDay(Records &r, const char *date, double co2, const char *until = "18:00:00") {
  const uint32_t start = at(date, "06:00:00");
  // The end is exclusive: 06:00 to 16:00 makes 600 records, the last at 15:59, and a whole day
  // 720, the last at 17:59.
  append(r, start, static_cast<int>((at(date, until) - start) / 60), 60, co2);
}

Records monday() {
  Records r;
  schoolDay(r, "2024-03-04", 800);
  return r;
}

// Tuesday's level is 1800 against Monday's 800, so the two days get different verdicts and a
// mix-up of them shows.
Records mondayAndTuesday(const char *tuesdayUntil) {
  Records r = monday();
  schoolDay(r, "2024-03-05", 1800, tuesdayUntil);
  return r;
}

// One case: the logger's records before and after a collection, the occupied hours, and the days
// expected in order with their verdicts.
struct Collection {
  const char *name;
  Records before;
  Records after;
  OccupiedHours hours;
  std::vector<std::pair<std::string, DayVerdict>> days;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Collection; a failing case is then printed by its name.
void PrintTo(const Collection &c, std::ostream *os) { *os << c.name; }

class CollectedDays : public ::testing::TestWithParam<Collection> {};

TEST_P(CollectedDays, AreTheDaysTheNewRecordsEndedOrAdded) {
  const Collection &c = GetParam();
  ReportSettings settings;
  settings.hours = c.hours;
  // The rate lists are left empty, so the 60 seconds passed here stand for the records' rate.
  const std::vector<DayFigures> got = collectedDays({c.before, {}}, {c.after, {}}, 60, settings, 'C', kThresholds);
  std::vector<std::pair<std::string, DayVerdict>> days;
  for (const DayFigures &d : got)
    days.emplace_back(dayDateText(d.dayStart), d.verdict);
  EXPECT_EQ(days, c.days);
}

// Records stop at 09:59 and resume at 12:00, up to 17:59. The last record is the same as in
// monday(), so only the 120 filled minutes can make the day count as new.
Records withGap() {
  Records r;
  schoolDay(r, "2024-03-04", 800, "10:00:00");
  append(r, at("2024-03-04", "12:00:00"), 360, 60, 800);
  return r;
}

// Starts at 21:00 on the 4th; an end of 06:00 on the 5th makes 540 records, the last at 05:59.
Records nightShift(const char *until) {
  Records r;
  const uint32_t start = at("2024-03-04", "21:00:00");
  append(r, start, static_cast<int>((at("2024-03-05", until) - start) / 60), 60, 1700);
  return r;
}

// Empty braces for the hours take the defaults, whose end the cases at 15:59 and 15:58 pin to
// 16:00.
INSTANTIATE_TEST_SUITE_P(
    Collections, CollectedDays,
    ::testing::Values(
        Collection{"a first collection tells the days that ended, not the one still in its hours",
                   {},
                   mondayAndTuesday("12:00:00"),
                   {},
                   {{"2024-03-04", DayVerdict::Meets}}},
        Collection{"the next one tells the day it ended, not the one told before",
                   mondayAndTuesday("12:00:00"),
                   mondayAndTuesday("18:00:00"),
                   {},
                   {{"2024-03-05", DayVerdict::Fails}}},
        Collection{
            "the same records again tell nothing", mondayAndTuesday("18:00:00"), mondayAndTuesday("18:00:00"), {}, {}},
        Collection{"a last record at 15:59 stands for the hours' last minute",
                   {},
                   mondayAndTuesday("16:00:00"),
                   {},
                   {{"2024-03-04", DayVerdict::Meets}, {"2024-03-05", DayVerdict::Fails}}},
        Collection{"one at 15:58 leaves the day in its hours",
                   {},
                   mondayAndTuesday("15:59:00"),
                   {},
                   {{"2024-03-04", DayVerdict::Meets}}},
        Collection{"records that fill a day's gap tell the day again",
                   withGap(),
                   monday(),
                   {},
                   {{"2024-03-04", DayVerdict::Meets}}},
        Collection{"a weekend after Friday is no day",
                   {},
                   [] {
                     Records r;
                     schoolDay(r, "2024-03-08", 900);
                     // 2880 more records follow on from Friday's last at 17:59 and run to Sunday
                     // 17:59, so Saturday has a full day of records and still must not be told.
                     append(r, at("2024-03-08", "18:00:00"), 60 * 24 * 2, 60, 900);
                     return r;
                   }(),
                   {},
                   {{"2024-03-08", DayVerdict::Meets}}},
        Collection{"hours across midnight end on the next morning",
                   {},
                   nightShift("06:00:00"),
                   nights(),
                   {{"2024-03-04", DayVerdict::Fails}}},
        Collection{"and before that the night goes on", {}, nightShift("05:00:00"), nights(), {}}));

// The rate each record came with, where the archive keeps it: an hourly
// logger's 15:50 record covers the day to its end.
TEST(CollectedDaysRates, ALastRecordStandsForItsOwnSample) {
  Records r;
  // Nine hourly records, 07:50 to 15:50. At its own rate the last one covers up to 16:50, past the
  // end of the hours; at one minute it would reach only 15:51.
  append(r, at("2024-03-04", "07:50:00"), 9, 3600, 700);
  const std::vector<int32_t> hourly(r.size(), 3600);
  const std::vector<int32_t> minutely(r.size(), 60);
  ReportSettings settings;
  // The general rate passed here contradicts the records' own, and does so the other way round in
  // the minutely call below. Code that used the general rate would get both results wrong.
  const auto hourlyDays = collectedDays({}, {r, hourly}, 60, settings, 'C', kThresholds);
  ASSERT_EQ(hourlyDays.size(), 1u);
  EXPECT_EQ(dayDateText(hourlyDays[0].dayStart), "2024-03-04");
  EXPECT_TRUE(collectedDays({}, {r, minutely}, 3600, settings, 'C', kThresholds).empty());
}

} // namespace collected_days_test
