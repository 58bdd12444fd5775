// SPDX-License-Identifier: GPL-3.0-or-later
// The report's profiles and comfort on small made-up Mondays (08:00 to 16:00
// at one record a minute): each profile's levels and where a value falls at
// them, the categories above the outdoor setting and the share that decides
// a day's category, the guide values' shares, and the comfort bands in the
// records' unit.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/ventilation.h"
#include "support/ventilation_records.h"

namespace {

constexpr double kProfileError = VALUE_ERROR_BASE + 2; // E02

// minutes of records with one CO2, temperature and humidity.
struct Stretch {
  int minutes;
  double co2;
  double temperature = 21.5;
  double humidity = 45.0;
};

Records monday(const std::vector<Stretch> &stretches) {
  Records r;
  uint32_t t = at("2024-03-04", "08:00:00");
  for (const Stretch &s : stretches)
    for (int i = 0; i < s.minutes; ++i, t += 60)
      r.push_back({t, s.temperature, s.co2, s.humidity});
  return r;
}

ReportSettings withProfile(ReportProfile profile, int outdoor = 420) {
  ReportSettings s;
  s.profile = profile;
  s.outdoorCo2 = outdoor;
  return s;
}

constexpr double kNone = -1; // no share: no time to have one of

struct ProfileCase {
  const char *name;
  std::vector<Stretch> day;
  ReportSettings settings;
  DayVerdict verdict;
  int category;            // 0: none
  double categoryShare[4]; // percent of the time with CO2
  double guideShare[3];    // percent
};

class ProfileDays : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileDays, SharesCategoryAndVerdict) {
  const ProfileCase &c = GetParam();
  const VentilationReport report =
      ventilationReport(monday(c.day), {}, 60, c.settings, 'C', kThresholds,
                        ReportPeriod{at("2024-03-04", "00:00:00"), at("2024-03-04", "23:59:59")});
  ASSERT_EQ(report.days.size(), 1u);
  const DayFigures &f = report.days[0];
  EXPECT_EQ(f.verdict, c.verdict);
  EXPECT_EQ(f.profile.category, c.category);
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(shareOf(f.profile.categorySeconds[k], f.profile.co2Seconds) * 100, c.categoryShare[k], 0.01)
        << "category " << k + 1;
  for (int g = 0; g < 3; ++g)
    EXPECT_NEAR(shareOf(f.profile.guideSeconds[g], f.profile.co2Seconds) * 100, c.guideShare[g], 0.01) << "guide " << g;
  EXPECT_EQ(report.daysInCategory[c.category], 1);
}

const ReportSettings kNatural = withProfile(ReportProfile::SchoolNatural);
const ReportSettings kMechanical = withProfile(ReportProfile::SchoolMechanical);
const ReportSettings kCategories = withProfile(ReportProfile::Categories);
const ReportSettings kGuide = withProfile(ReportProfile::GuideValues);

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileDays,
    ::testing::Values(
        // A mean of 1100 ppm meets the natural schools' 1500 and fails the
        // mechanical ones' 1000; 21 minutes at 1600 ppm fail only the latter's peak.
        ProfileCase{
            "MeanBetweenTheSchoolLevels", {{480, 1100}}, kNatural, DayVerdict::Meets, 2, {0, 100, 0, 0}, {0, 100, 0}},
        ProfileCase{"MeanAboveTheMechanicalLevel",
                    {{480, 1100}},
                    kMechanical,
                    DayVerdict::Fails,
                    2,
                    {0, 100, 0, 0},
                    {0, 100, 0}},
        ProfileCase{"PeakLongerThanTheMechanicalAllows",
                    {{200, 800}, {21, 1600}, {259, 800}},
                    kMechanical,
                    DayVerdict::Fails,
                    1,
                    {95.625, 0, 4.375, 0},
                    {95.625, 4.375, 0}},
        ProfileCase{"PeakWithinTheNaturalAllowance",
                    {{200, 800}, {21, 1600}, {259, 800}},
                    kNatural,
                    DayVerdict::Meets,
                    1,
                    {95.625, 0, 4.375, 0},
                    {95.625, 4.375, 0}},
        // 456 of 480 minutes is 95 % exactly, which keeps to category I; one
        // minute less does not. 550 ppm above outdoor is still I, 551 is II.
        ProfileCase{"NinetyFivePercentExactlyKeepsTheCategory",
                    {{456, 900}, {24, 1000}},
                    kCategories,
                    DayVerdict::Meets,
                    1,
                    {95, 5, 0, 0},
                    {95, 5, 0}},
        ProfileCase{"JustBelowNinetyFivePercentDropsOne",
                    {{455, 900}, {25, 1000}},
                    kCategories,
                    DayVerdict::Meets,
                    2,
                    {455 / 4.8, 25 / 4.8, 0, 0},
                    {455 / 4.8, 25 / 4.8, 0}},
        ProfileCase{
            "AtTheUpperEndOfCategoryOne", {{480, 970}}, kCategories, DayVerdict::Meets, 1, {100, 0, 0, 0}, {100, 0, 0}},
        ProfileCase{"OnePpmAboveIt", {{480, 971}}, kCategories, DayVerdict::Meets, 2, {0, 100, 0, 0}, {100, 0, 0}},
        // The same room against cleaner outdoor air is a category worse.
        ProfileCase{"CountedFromTheOutdoorSetting",
                    {{480, 970}},
                    withProfile(ReportProfile::Categories, 400),
                    DayVerdict::Meets,
                    2,
                    {0, 100, 0, 0},
                    {100, 0, 0}},
        ProfileCase{
            "BeyondCategoryThree", {{480, 1771}}, kCategories, DayVerdict::Fails, 4, {0, 0, 0, 100}, {0, 100, 0}},
        // Half the hours recorded: shares of the time there is, no category.
        ProfileCase{"IncompleteDayHasNoCategory",
                    {{240, 900}},
                    kCategories,
                    DayVerdict::Incomplete,
                    0,
                    {100, 0, 0, 0},
                    {100, 0, 0}},
        // 1000 and 2000 are the middle band's own; 999 below, 2001 above.
        ProfileCase{"GuideValuesEnds",
                    {{120, 999}, {60, 1000}, {60, 2000}, {120, 1500}, {120, 2001}},
                    kGuide,
                    DayVerdict::Fails,
                    4,
                    {0, 37.5, 25, 37.5},
                    {25, 50, 25}},
        // Error values are no time of any share.
        ProfileCase{"ErrorValuesLeftOut",
                    {{240, 999}, {240, kProfileError}},
                    kGuide,
                    DayVerdict::Incomplete,
                    0,
                    {0, 100, 0, 0},
                    {100, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// A local.ini from before the profiles is custom with the criteria it has,
// and gives the days exactly as the report did without profiles.
TEST(ReportProfiles, WithoutAProfileTheDaysAreAsBefore) {
  ReportSettings settings;
  settings.criteria.meanBelow = 900;
  settings.criteria.peakMinutes = 5;
  const Records r = monday({{100, 800}, {10, 2100}, {370, 880}});
  const VentilationReport before = ventilationReport(r, 60, settings.hours, settings.criteria, kThresholds);
  const VentilationReport now = ventilationReport(r, {}, 60, settings, 'C', kThresholds);
  ASSERT_EQ(now.days.size(), before.days.size());
  EXPECT_EQ(now.criteria, before.criteria);
  EXPECT_EQ(now.days[0].verdict, DayVerdict::Fails);
  EXPECT_EQ(now.days[0].verdict, before.days[0].verdict);
  EXPECT_EQ(now.days[0].channel[CHANNEL_CO2].mean, before.days[0].channel[CHANNEL_CO2].mean);
  EXPECT_EQ(now.days[0].longestAbovePeak, before.days[0].longestAbovePeak);
  // A school profile takes its own levels, whatever the custom ones are.
  settings.profile = ReportProfile::SchoolNatural;
  EXPECT_EQ(criteriaOf(settings).meanBelow, 1500);
  EXPECT_EQ(criteriaOf(settings).peakMinutes, 20);
  EXPECT_EQ(ventilationReport(r, {}, 60, settings, 'C', kThresholds).days[0].verdict, DayVerdict::Meets);
}

// The temperature band is judged in the records' unit: 20 to 26 °C is 68 to
// 78.8 °F, both ends in; the humidity band likewise, both ends in.
TEST(ReportComfort, SharesInsideTheBandsInTheRecordsUnit) {
  const struct {
    const char *name;
    char recordsUnit;
    char bandUnit;
    double low, high;
    std::vector<Stretch> day;
    double temperatureShare, humidityShare;
    double min, max;
  } cases[] = {
      {"Celsius band, Celsius records",
       'C',
       'C',
       20,
       26,
       {{120, 800, 19.9, 29.9}, {120, 800, 20.0, 30.0}, {120, 800, 26.0, 60.0}, {120, 800, 26.1, 60.1}},
       50,
       50,
       19.9,
       26.1},
      {"Celsius band, Fahrenheit records",
       'F',
       'C',
       20,
       26,
       {{60, 800, 67.9, 45}, {120, 800, 68.0, 45}, {180, 800, 78.8, 45}, {120, 800, 78.9, 45}},
       62.5,
       100,
       67.9,
       78.9},
      {"Fahrenheit band, Celsius records",
       'C',
       'F',
       68,
       78.8,
       {{240, 800, 20.0, 45}, {120, 800, 26.0, 45}, {120, 800, 26.1, 45}},
       75,
       100,
       20.0,
       26.1},
      {"Error values are no time",
       'C',
       'C',
       20,
       26,
       {{240, 800, 22, kProfileError}, {240, 800, kProfileError, 45}},
       100,
       100,
       22,
       22},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ReportSettings settings;
    settings.comfort.temperatureUnit = c.bandUnit;
    settings.comfort.temperatureLow = c.low;
    settings.comfort.temperatureHigh = c.high;
    const VentilationReport report = ventilationReport(monday(c.day), {}, 60, settings, c.recordsUnit, kThresholds);
    ASSERT_EQ(report.days.size(), 1u);
    const ProfileDay &p = report.days[0].profile;
    EXPECT_NEAR(shareOf(p.temperatureInBand, p.temperatureSeconds) * 100, c.temperatureShare, 0.01);
    EXPECT_NEAR(shareOf(p.humidityInBand, p.humiditySeconds) * 100, c.humidityShare, 0.01);
    EXPECT_DOUBLE_EQ(report.days[0].channel[CHANNEL_TEMPERATURE].min, c.min);
    EXPECT_DOUBLE_EQ(report.days[0].channel[CHANNEL_TEMPERATURE].max, c.max);
  }
  // A day without a valid temperature has no share, not 0 %.
  const VentilationReport none =
      ventilationReport(monday({{480, 800, kProfileError, 45}}), {}, 60, ReportSettings{}, 'C', kThresholds);
  EXPECT_EQ(shareOf(none.days[0].profile.temperatureInBand, none.days[0].profile.temperatureSeconds), kNone);
}

// The CSV's columns of the profile and the comfort come after today's, a
// day's category or shares in them, and no verdict where the profile gives none.
TEST(ReportProfiles, CsvColumns) {
  const Records r = monday({{456, 900}, {24, 1000}});
  const struct {
    ReportProfile profile;
    char unit;
    const char *heading;
    const char *row;
  } cases[] = {
      {ReportProfile::Custom, 'C', ",Verdict,Air Temp. 20.0 to 26.0 \u00b0C (%),Humidity 30.0 to 60.0 % (%)\r\n",
       ",meets,100.0,100.0\r\n"},
      {ReportProfile::Categories, 'C',
       ",Verdict,Category I above 420 ppm outdoor (%),Category II above 420 ppm outdoor (%),"
       "Category III above 420 ppm outdoor (%),Category IV above 420 ppm outdoor (%),"
       "Category met for 95 % of the time,Air Temp. 20.0 to 26.0 \u00b0C (%),Humidity 30.0 to 60.0 % (%)\r\n",
       ",,95.0,5.0,0.0,0.0,I,100.0,100.0\r\n"},
      {ReportProfile::GuideValues, 'F',
       ",Verdict,Below 1000 ppm (%),1000 to 2000 ppm (%),Above 2000 ppm (%),"
       "Air Temp. 68.0 to 78.8 \u00b0F (%),Humidity 30.0 to 60.0 % (%)\r\n",
       ",,95.0,5.0,0.0,0.0,100.0\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(profileWord(c.profile));
    const VentilationReport report = ventilationReport(r, {}, 60, withProfile(c.profile), c.unit, kThresholds);
    const std::string text = ventilationCsvText(report, CsvFormat{',', '.'}, c.unit);
    const std::string heading = text.substr(0, text.find("\r\n") + 2);
    EXPECT_NE(heading.find(",Error values" + std::string(c.heading)), std::string::npos) << heading;
    EXPECT_NE(text.find(c.row), std::string::npos) << text;
  }
}

TEST(ReportProfiles, WordsReadInAnyCaseAndNothingElse) {
  for (int i = 0; i < REPORT_PROFILE_COUNT; ++i) {
    const auto profile = static_cast<ReportProfile>(i);
    ReportProfile read = ReportProfile::Custom;
    std::string word = profileWord(profile);
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    EXPECT_TRUE(parseProfile(" " + word, read)) << word;
    EXPECT_EQ(read, profile);
  }
  ReportProfile kept = ReportProfile::Categories;
  for (const char *bad : {"", "school", "school-natural-x", "guide values"}) {
    EXPECT_FALSE(parseProfile(bad, kept)) << bad;
    EXPECT_EQ(kept, ReportProfile::Categories);
  }
}

} // namespace
