// SPDX-License-Identifier: GPL-3.0-or-later
// The air change rates of a report's days: the decays of the occupied hours
// and those after them summed up apart, each day's median or why it has none,
// the days they count on; the fitted curve a chart draws of a decay, its
// label, and the report's CSV columns of them.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/air_change_days.h"
#include "data/ventilation.h"
#include "support/ventilation_records.h"

namespace {

// A decay as findDecays gives it, with only what the summing up reads.
Decay decayAt(uint32_t start, bool afterHours, double rate, DecayFault fault = DecayFault::None) {
  Decay d;
  d.start = start;
  d.end = start + 3600;
  d.afterHours = afterHours;
  d.rate = rate;
  d.fault = fault;
  return d;
}

Decay withPerson(Decay d, double litres) {
  d.litresPerSecondPerPerson = litres;
  return d;
}

Decay withOutdoor(Decay d, double fitted, bool disagrees) {
  d.outdoorFitted = true;
  d.fittedOutdoor = fitted;
  d.outdoorDisagrees = disagrees;
  return d;
}

// The decays of a room that empties at a known moment: CO2 from the mass
// balance, C = outdoor + (c0 - outdoor) e^(-rate t), whole ppm, a record a
// minute, before it the occupied level and after it the occupants back.
Records emptyingRoom(uint32_t leave, double rate, double c0 = 1400, double outdoor = 420) {
  Records r;
  append(r, leave - 3600, 60, 60, c0);
  for (int minute = 0; minute <= 180; ++minute)
    r.push_back(
        {leave + 60u * minute, 21.5, std::round(outdoor + (c0 - outdoor) * std::exp(-rate * minute / 60.0)), 45.0});
  append(r, leave + 181 * 60, 60, 60, c0);
  return r;
}

} // namespace

// Two days, decays of both kinds on each, one on a day the report does not
// hold: each day's median of those with a rate, of its own kind only; where
// none has a rate, the first one's reason; where there is none, no decay.
TEST(AirChangeDays, EachDaySumsUpItsDecaysOfEachKindApart) {
  const uint32_t monday = at("2024-03-04", "00:00:00"), tuesday = at("2024-03-05", "00:00:00");
  const std::vector<Decay> decays = {
      withPerson(decayAt(at("2024-03-04", "10:00:00"), false, 4.0), 8.0),
      withPerson(decayAt(at("2024-03-04", "12:00:00"), false, 2.0), 4.0),
      withPerson(withOutdoor(decayAt(at("2024-03-04", "16:05:00"), true, 1.0), 520, true), 2.0),
      decayAt(at("2024-03-05", "12:00:00"), false, 9.0, DecayFault::PoorFit),
      decayAt(at("2024-03-05", "14:00:00"), false, 0, DecayFault::TooFast),
      decayAt(at("2024-03-09", "12:00:00"), true, 7.0), // a Saturday, no day of the report
  };
  const uint32_t days[] = {monday, tuesday};
  const AirChangeSummary s = airChangeOfDays(decays, days, OccupiedHours{}, 420);
  ASSERT_TRUE(s.looked);
  ASSERT_EQ(s.days.size(), 2u);

  const struct {
    const char *what;
    const RateFigure &f;
    int decays, estimable;
    double median; // -1: none given
    double perPerson;
    DecayFault reason;
    double fittedOutdoor; // 0: none that differs
  } cases[] = {
      {"Monday's hours: the median of two is their mean", s.days[0].occupied, 2, 2, 3.0, 6.0, DecayFault::None, 0},
      {"Monday after hours, with its outdoor level", s.days[0].afterHours, 1, 1, 1.0, 2.0, DecayFault::None, 520},
      {"Tuesday's hours: none with a rate, the first one's reason", s.days[1].occupied, 2, 0, -1, -1,
       DecayFault::PoorFit, 0},
      {"Tuesday after hours: no decay", s.days[1].afterHours, 0, 0, -1, -1, DecayFault::None, 0},
      {"the period's hours, never mixed with after hours", s.occupied, 4, 2, 3.0, 6.0, DecayFault::None, 0},
      {"the period after hours, not the Saturday's", s.afterHours, 1, 1, 1.0, 2.0, DecayFault::None, 520},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.f.decays, c.decays);
    EXPECT_EQ(c.f.estimable, c.estimable);
    EXPECT_EQ(c.f.given(), c.median >= 0);
    if (c.median >= 0) {
      EXPECT_DOUBLE_EQ(c.f.medianRate, c.median);
    }
    EXPECT_EQ(c.f.litresPerSecondPerPerson.has_value(), c.perPerson >= 0);
    if (c.perPerson >= 0 && c.f.litresPerSecondPerPerson) {
      EXPECT_DOUBLE_EQ(*c.f.litresPerSecondPerPerson, c.perPerson);
    }
    EXPECT_EQ(c.f.reason, c.reason);
    EXPECT_EQ(c.f.outdoorDisagrees, c.fittedOutdoor > 0);
    EXPECT_DOUBLE_EQ(c.f.fittedOutdoor, c.fittedOutdoor);
  }

  // An outdoor level fitted close to the set one is no disagreement, and a
  // refused decay's rate is never one of the median's.
  const std::vector<Decay> agreeing = {withOutdoor(decayAt(at("2024-03-04", "10:00:00"), false, 3.0), 440, false),
                                       decayAt(at("2024-03-04", "11:00:00"), false, 30.0, DecayFault::TooFast)};
  const RateFigure f = airChangeOfDays(agreeing, days, OccupiedHours{}, 420).days[0].occupied;
  EXPECT_FALSE(f.outdoorDisagrees);
  EXPECT_DOUBLE_EQ(f.medianRate, 3.0);
  EXPECT_FALSE(f.litresPerSecondPerPerson) << "no room, no litres per person";
}

// Hours across midnight belong to the day they start: a decay at 02:00 in
// them counts on the evening before; one after them on its own date.
TEST(AirChangeDays, ADecayInANightShiftCountsOnTheDayTheShiftStarts) {
  OccupiedHours night;
  night.fromMinute = 22 * 60;
  night.toMinute = 6 * 60;
  const uint32_t days[] = {at("2024-03-04", "00:00:00"), at("2024-03-05", "00:00:00")};
  const std::vector<Decay> decays = {decayAt(at("2024-03-05", "02:00:00"), false, 2.0),
                                     decayAt(at("2024-03-05", "07:00:00"), true, 1.0)};
  const AirChangeSummary s = airChangeOfDays(decays, days, night, 420);
  EXPECT_EQ(s.days[0].occupied.decays, 1);
  EXPECT_EQ(s.days[1].occupied.decays, 0);
  EXPECT_EQ(s.days[0].afterHours.decays, 0);
  EXPECT_EQ(s.days[1].afterHours.decays, 1);
}

// The curve a chart draws runs through the records of a clean decay from its
// start to its end, and is labelled with its rate; one refused is labelled
// with why, and has no curve.
TEST(AirChangeDays, TheCurveOfADecayFollowsItsRecordsAndItsLabelSaysTheRate) {
  const struct {
    const char *leave;
    double rate;
    const char *label;
  } cases[] = {{"10:00:00", 2.0, "2.0 /h"}, {"16:30:00", 1.5, "1.5 /h after hours"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    const Records r = emptyingRoom(at("2024-03-04", c.leave), c.rate);
    const std::vector<Decay> decays = findDecays(r, {}, 60, OccupiedHours{}, DecayOptions{});
    ASSERT_EQ(decays.size(), 1u);
    const Decay &d = decays[0];
    ASSERT_TRUE(d.estimable()) << decayFaultText(d.fault);
    EXPECT_EQ(decayLabel(d), c.label);
    const std::vector<double> curve = decayCurve(d, r, 420);
    ASSERT_EQ(curve.size(), static_cast<size_t>(d.last - d.first + 1));
    for (size_t k = 0; k < curve.size(); ++k)
      ASSERT_NEAR(curve[k], r[static_cast<size_t>(d.first) + k].co2, 1.5) << "record " << d.first + int(k);
    EXPECT_GT(curve.front(), curve.back());
  }

  // The same decay cut by an error value on its third record.
  Records cut = emptyingRoom(at("2024-03-04", "10:00:00"), 2.0);
  cut[63].co2 = VALUE_ERROR_BASE + 3;
  int refused = 0;
  for (const Decay &d : findDecays(cut, {}, 60, OccupiedHours{}, DecayOptions{}))
    if (!d.estimable()) {
      ++refused;
      EXPECT_TRUE(decayCurve(d, cut, 420).empty());
      EXPECT_EQ(decayLabel(d), "not estimable: an error value cuts it short");
    }
  EXPECT_EQ(refused, 1);
}

// The report's CSV carries each day's figures of both kinds: a rate and how
// many gave one, or the reason in the CSV's words, or no decay.
TEST(AirChangeDays, TheReportsCsvHasEachDaysRatesOrWhyNone) {
  // A quick decay at one record every 5 minutes is refused as too fast, in
  // the hours; a slow one after them gives its rate.
  Records r;
  const uint32_t start = at("2024-03-04", "08:00:00");
  append(r, start, 24, 300, 1400); // to 10:00
  for (int i = 0; i < 24; ++i)     // 10:00 to 12:00, 6 air changes an hour
    r.push_back({start + 7200u + 300u * i, 21.5, std::round(420 + 980 * std::exp(-6.0 * i / 12.0)), 45.0});
  append(r, start + 14400, 60, 300, 1400); // back at 12:00 until 17:00
  for (int i = 0; i < 48; ++i)             // from 17:00, 1 an hour
    r.push_back({start + 32400u + 300u * i, 21.5, std::round(420 + 980 * std::exp(-1.0 * i / 12.0)), 45.0});
  VentilationReport report = ventilationReport(r, 300, OccupiedHours{}, VentilationCriteria{}, kThresholds);
  report.airChange = reportAirChange(report, r, {}, 300, 420, RoomSize{180, 25});
  const std::string csv = ventilationCsvText(report, CsvFormat{}, 'C');
  EXPECT_NE(csv.find(",Decays in hours,Decays with a rate in hours,\"Air changes in hours, median (1/h)\","),
            std::string::npos)
      << csv;
  // In the hours one refused as too fast; after them one at a rate of 1, 2
  // litres a second for each of 25 in 180 m3.
  EXPECT_NE(csv.find(",1,0,,,,too fast,1,1,1.0"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",2.0,,\r\n"), std::string::npos) << csv;
}
