// SPDX-License-Identifier: GPL-3.0-or-later
// The site report's figures and ranking on a made-up week of small rooms
// (Monday 2024-03-04 to Sunday, 08:00 to 16:00 at one record a minute): each
// room's days judged by its own hours and profile, its means and time above
// the profile's levels weighed by time, its decays, comfort and gaps, and
// the rooms ranked worst first.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/site_report.h"
#include "support/ventilation_records.h"

namespace {

const char *const kWeek[5] = {"2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08"};

// The occupied hours of the given weekdays (0 Monday) at one CO2 each.
void workday(Records &r, int day, double co2, double temperature = 21.5, int fromMinute = 8 * 60,
             int toMinute = 16 * 60) {
  for (int m = fromMinute; m < toMinute; ++m)
    r.push_back({at(kWeek[day], "00:00:00") + static_cast<uint32_t>(m * 60), temperature, co2, 45.0});
}

SiteRoomInput room(const char *name, const std::vector<double> &dayCo2, double temperature = 21.5) {
  SiteRoomInput in;
  in.room = name;
  in.logger = std::string("L-") + name;
  in.sampleRate = 60;
  for (size_t d = 0; d < dayCo2.size(); ++d)
    if (dayCo2[d] > 0)
      workday(in.records, static_cast<int>(d), dayCo2[d], temperature);
  return in;
}

ReportPeriod week() { return {at("2024-03-04", "00:00:00"), at("2024-03-10", "23:59:59")}; }

struct Expected {
  const char *room;
  int meets, fails, incomplete, noData;
  double failingShare; // -1: no day with records
  double mean;         // -1: none
  double aboveHigh;    // share of the CO2 time above the profile's upper level
  const char *marks;   // the heat map's row, Monday to Sunday, "_" a day outside the hours
};

std::string marksOf(const SiteRoomRow &row) {
  std::string s;
  for (const auto &v : row.verdicts)
    s += v ? verdictMark(v) : "_";
  return s;
}

TEST(SiteReport, FiguresAndRankingOfTheRooms) {
  std::vector<SiteRoomInput> rooms;
  rooms.push_back(room("A", {800, 800, 800, 800, 800}));
  rooms.push_back(room("B", {1600, 1600, 1600, 1600, 1600}));
  rooms.push_back(room("C", {1600, 1600, 2100, 800, 800}));
  rooms.push_back(room("D", {800, 800})); // Wednesday on without records
  rooms.push_back(room("E", {}));         // nothing at all
  rooms.push_back(room("F", {900, 900, 900, 900, 900}, 28.0));
  // Its own profile: 1200 ppm meets the site's natural schools, fails mechanical.
  rooms.push_back(room("G", {1200, 1200, 1200, 1200, 1200}));
  rooms.back().settings.profile = ReportProfile::SchoolMechanical;
  // Its own hours, 10 to 12, which its records cover whole.
  SiteRoomInput h = room("H", {});
  for (int d = 0; d < 5; ++d)
    workday(h.records, d, 700, 21.5, 10 * 60, 12 * 60);
  h.settings.hours.fromMinute = 10 * 60;
  h.settings.hours.toMinute = 12 * 60;
  rooms.push_back(h);
  // The same records under the site's hours are incomplete days.
  SiteRoomInput i = h;
  i.room = "I";
  i.settings = ReportSettings{};
  rooms.push_back(i);

  const SiteReport site = siteReport(rooms, week());
  ASSERT_EQ(site.days.size(), 7u);

  const Expected expected[] = {
      {"B", 0, 5, 0, 0, 1.0, 1600, 0, "xxxxx__"},
      {"G", 0, 5, 0, 0, 1.0, 1200, 0, "xxxxx__"}, // above 1500 never, its mean above 1000
      {"C", 2, 3, 0, 0, 0.6, 1380, 0.2, "xxx++__"},
      {"F", 5, 0, 0, 0, 0.0, 900, 0, "+++++__"},
      {"A", 5, 0, 0, 0, 0.0, 800, 0, "+++++__"},
      {"D", 2, 0, 0, 3, 0.0, 800, 0, "++...__"},
      {"H", 5, 0, 0, 0, 0.0, 700, 0, "+++++__"},
      {"I", 0, 0, 5, 0, 0.0, 700, 0, "?????__"},
      {"E", 0, 0, 0, 5, -1, -1, -1, ".....__"},
  };
  ASSERT_EQ(site.rooms.size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    const Expected &e = expected[k];
    const SiteRoomRow &r = site.rooms[k];
    SCOPED_TRACE(e.room);
    EXPECT_EQ(r.room, e.room);
    EXPECT_EQ(r.rank, static_cast<int>(k) + 1);
    EXPECT_EQ(r.daysMeeting, e.meets);
    EXPECT_EQ(r.daysFailing, e.fails);
    EXPECT_EQ(r.daysIncomplete, e.incomplete);
    EXPECT_EQ(r.daysNoData, e.noData);
    EXPECT_DOUBLE_EQ(r.failingShare, e.failingShare);
    EXPECT_EQ(r.meanCo2.has_value(), e.mean >= 0);
    if (r.meanCo2) {
      EXPECT_NEAR(*r.meanCo2, e.mean, 0.01);
    }
    EXPECT_NEAR(shareOf(r.secondsAbove[1], r.co2Seconds), e.aboveHigh, 1e-9);
    EXPECT_EQ(marksOf(r), e.marks);
  }
  // The profile's levels: the natural schools' mean bound and peak, the
  // mechanical ones' of room G.
  EXPECT_EQ(site.rooms[2].levels[0], 1500);
  EXPECT_EQ(site.rooms[2].levels[1], 2000);
  EXPECT_NEAR(shareOf(site.rooms[2].secondsAbove[0], site.rooms[2].co2Seconds), 0.6, 1e-9);
  EXPECT_EQ(site.rooms[1].levels[0], 1000);
  EXPECT_EQ(site.rooms[1].levels[1], 1500);
  // Comfort: room F at 28 degrees is never in the band, A always.
  EXPECT_DOUBLE_EQ(site.rooms[3].comfortTemperature, 0.0);
  EXPECT_DOUBLE_EQ(site.rooms[4].comfortTemperature, 1.0);
  EXPECT_DOUBLE_EQ(site.rooms[4].comfortHumidity, 1.0);
  // Gaps: D lacks three of its five days' hours, A none.
  EXPECT_NEAR(site.rooms[5].gapShare, 0.6, 1e-9);
  EXPECT_NEAR(site.rooms[4].gapShare, 0.0, 1e-9);
}

TEST(SiteReport, AirChangeRatesOfTheOccupiedHoursAndAfterThemApart) {
  // The hours at 1600 ppm; the room empties after Monday's at 2 air changes
  // an hour and after Tuesday's at 1, and over Wednesday's lunch at 3: the
  // evenings' median is their middle, the lunch's its own, never one median
  // of the three.
  SiteRoomInput in = room("A", {1600, 1600, 1600});
  const auto decay = [&](uint32_t start, int minutes, double rate) {
    for (int m = 0; m <= minutes; ++m) {
      const uint32_t t = start + static_cast<uint32_t>(m * 60);
      const double co2 = std::round(420 + 1180 * std::exp(-rate * m / 60.0));
      const auto at =
          std::find_if(in.records.begin(), in.records.end(), [t](const DataRecord &r) { return r.deviceTime == t; });
      if (at != in.records.end())
        at->co2 = co2;
      else
        in.records.push_back({t, 21.5, co2, 45.0});
    }
  };
  decay(at(kWeek[0], "16:00:00"), 150, 2.0);
  decay(at(kWeek[1], "16:00:00"), 150, 1.0);
  decay(at(kWeek[2], "12:00:00"), 44, 3.0);
  std::sort(in.records.begin(), in.records.end(),
            [](const DataRecord &a, const DataRecord &b) { return a.deviceTime < b.deviceTime; });
  in.size = {180, 25};
  const SiteReport site = siteReport(std::span(&in, 1), week());
  const SiteRoomRow &r = site.rooms[0];
  EXPECT_EQ(r.afterHoursRate.decays, 2);
  EXPECT_EQ(r.afterHoursRate.estimable, 2);
  EXPECT_NEAR(r.afterHoursRate.medianRate, 1.5, 0.05);
  EXPECT_EQ(r.occupiedRate.decays, 1);
  ASSERT_TRUE(r.occupiedRate.given());
  EXPECT_NEAR(r.occupiedRate.medianRate, 3.0, 0.1);
  ASSERT_TRUE(r.occupiedRate.litresPerSecondPerPerson);
  EXPECT_NEAR(*r.occupiedRate.litresPerSecondPerPerson, 3.0 * 180 / 3.6 / 25, 0.2);
}

TEST(SiteReport, CsvHasOneRowPerRoomInRankOrder) {
  std::vector<SiteRoomInput> rooms = {room("A", {800, 800, 800, 800, 800}), room("C", {1600, 1600, 1600, 800, 800})};
  rooms[1].building = "North, old";
  const std::string csv = siteCsvText(siteReport(rooms, week()), CsvFormat{});
  const std::string header = "\xEF\xBB\xBFRank,Building,Room,Logger,Profile,Occupied days,Days meeting,Days failing,"
                             "Days incomplete,Days without data,Failing days (%),Occupied CO2 mean (ppm),"
                             "Level 1 (ppm),Time above level 1 (%),Level 2 (ppm),Time above level 2 (%),"
                             "Occupied median air change rate (1/h),Occupied decays,Occupied decays with a rate,"
                             "Occupied median L/s per person,After hours median air change rate (1/h),"
                             "After hours decays,After hours decays with a rate,"
                             "Air Temp. in band (%),Humidity in band (%),Occupied hours without records (%),"
                             "CO2 sensor calibration,Clock drift (s per 30 days)\r\n";
  EXPECT_EQ(csv.substr(0, header.size()), header);
  EXPECT_EQ(
      csv.substr(header.size()),
      "1,\"North, old\",C,L-C,custom,5,2,3,0,0,60.0,1280,1500,60.0,2000,0.0,,0,0,,,0,0,100.0,100.0,0.0,no sign,\r\n"
      "2,,A,L-A,custom,5,5,0,0,0,0.0,800,1500,0.0,2000,0.0,,0,0,,,0,0,100.0,100.0,0.0,no sign,\r\n");
}

} // namespace
