// SPDX-License-Identifier: GPL-3.0-or-later
// Air change rates from CO2 decays: synthetic rooms from the mass balance,
// with the sensor's noise from a fixed seed and whole ppm as the logger
// records them, found and fitted again; and the decays that must give no
// number: too fast for the sample rate, cut by an error value or a gap, too
// few records, a rise inside.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/air_change.h"
#include "support/device_time.h"
#include "support/ventilation_records.h"

namespace {

// A room from the mass balance dC/dt = A (outdoor - C) + g: occupied (g such
// that the level would settle steadyExcess above outdoor) for occupiedHours,
// empty for emptyHours, then occupied again for an hour. The occupants leave
// at a moment that falls anywhere between two samples.
struct Room {
  double rate = 1; // air changes per hour
  int sampleSeconds = 60;
  double noise = 10; // ppm, one standard deviation
  double outdoor = 420;
  double steadyExcess = 1200;
  double occupiedHours = 2;
  double emptyHours = 0; // 0: five time constants, 12 h at most
};

Records roomRecords(const Room &room, std::mt19937 &rng, uint32_t start) {
  std::normal_distribution<double> noise(0, room.noise);
  std::uniform_real_distribution<double> phase(0, room.sampleSeconds);
  const double a = room.rate / 3600; // per second
  const double leave = room.occupiedHours * 3600 + phase(rng);
  const double back = leave + 3600 * (room.emptyHours > 0 ? room.emptyHours : std::min(12.0, 5 / room.rate));
  const double steady = room.outdoor + room.steadyExcess;
  const double atLeave = steady + (room.outdoor - steady) * std::exp(-a * leave);
  const double atBack = room.outdoor + (atLeave - room.outdoor) * std::exp(-a * (back - leave));
  Records r;
  for (double t = 0; t < back + 3600; t += room.sampleSeconds) {
    const double c = t < leave  ? steady + (room.outdoor - steady) * std::exp(-a * t)
                     : t < back ? room.outdoor + (atLeave - room.outdoor) * std::exp(-a * (t - leave))
                                : steady + (atBack - steady) * std::exp(-a * (t - back));
    r.push_back({start + static_cast<uint32_t>(t), 21.5, std::round(c + noise(rng)), 45.0});
  }
  return r;
}

DecayOptions optionsFor(const Room &room) {
  DecayOptions o;
  o.outdoorCo2 = static_cast<int>(room.outdoor);
  o.noiseAllowance = std::max(10, static_cast<int>(5 * room.noise));
  return o;
}

std::vector<Decay> decaysOf(const Records &r, const Room &room, const RoomSize &size = {}) {
  return findDecays(r, {}, room.sampleSeconds, OccupiedHours{}, optionsFor(room), size);
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const size_t i = static_cast<size_t>(at);
  return i + 1 < v.size() ? v[i] + (at - static_cast<double>(i)) * (v[i + 1] - v[i]) : v.back();
}

const uint32_t kMonday = deviceTime("2024-03-04", "06:00:00");

struct Cell {
  double rate;
  int sampleSeconds;
  double noise;
  double median; // bounds of the relative error of the rate
  double p95;
};

TEST(AirChange, RecoversTheRateOfSyntheticRoomsWithinTheAcceptanceBounds) {
  std::vector<Cell> cells;
  for (const double rate : {0.5, 1.0, 2.0, 3.0})
    for (const int seconds : {60, 120, 300})
      for (const double noise : {10.0, 30.0}) {
        const bool hard = noise == 30 && seconds == 300;
        cells.push_back({rate, seconds, noise, hard ? 0.05 : 0.03, hard ? 0.15 : 0.10});
      }
  constexpr int kRooms = 200;
  for (const Cell &cell : cells) {
    SCOPED_TRACE(testing::Message() << "A " << cell.rate << "/h, every " << cell.sampleSeconds << " s, noise "
                                    << cell.noise << " ppm");
    std::mt19937 rng(20270103);
    const Room room{cell.rate, cell.sampleSeconds, cell.noise};
    std::vector<double> errors;
    int withoutRate = 0;
    for (int i = 0; i < kRooms; ++i) {
      const std::vector<Decay> decays = decaysOf(roomRecords(room, rng, kMonday), room);
      int given = 0;
      for (const Decay &d : decays)
        if (d.estimable()) {
          errors.push_back(std::fabs(d.rate - cell.rate) / cell.rate);
          ++given;
        }
      withoutRate += given == 0;
    }
    // A refusal is no wrong number, but a method that refuses clean decays
    // tells nobody anything.
    EXPECT_LE(withoutRate, kRooms / 20);
    ASSERT_FALSE(errors.empty());
    EXPECT_LE(percentile(errors, 0.5), cell.median);
    EXPECT_LE(percentile(errors, 0.95), cell.p95);
  }
}

TEST(AirChange, ADecayTooFastForTheSampleRateGivesNoNumber) {
  std::mt19937 rng(7);
  for (const double noise : {10.0, 30.0}) {
    const Room room{6, 300, noise};
    int refusedTooFast = 0;
    for (int i = 0; i < 200; ++i)
      for (const Decay &d : decaysOf(roomRecords(room, rng, kMonday), room)) {
        EXPECT_FALSE(d.estimable()) << d.rate;
        refusedTooFast += d.fault == DecayFault::TooFast;
      }
    // Found, and refused for what it is, rather than missed.
    EXPECT_GT(refusedTooFast, 0);
  }
  // The same room at one record a minute is told, where it starts high
  // enough to fall for half an hour.
  const Room fine{6, 60, 10, 420, 2500};
  int told = 0;
  for (int i = 0; i < 20; ++i)
    for (const Decay &d : decaysOf(roomRecords(fine, rng, kMonday), fine))
      told += d.estimable() && std::fabs(d.rate - 6) < 0.6;
  EXPECT_GE(told, 19);
}

// One noiseless room, cut inside its decay by an error value or a gap of
// `gapMinutes` after `cutMinutes` of falling: each side that lasts half an
// hour is fitted on its own, a shorter one is refused for the cut, and no
// decay reaches across it.
struct Cut {
  const char *name;
  int cutMinutes;
  bool errorValue; // else a gap
  std::vector<DecayFault> faults;
};

TEST(AirChange, AnErrorValueOrAGapSplitsOrRefusesADecayAndIsNeverFittedAcross) {
  const Room room{0.5, 60, 0, 420, 1200, 3, 8};
  const std::vector<Cut> cuts = {
      {"error value late: both sides long", 120, true, {DecayFault::None, DecayFault::None}},
      {"gap late: both sides long", 120, false, {DecayFault::None, DecayFault::None}},
      {"error value early: the short side refused", 10, true, {DecayFault::ErrorValue, DecayFault::None}},
      {"gap early: the short side refused", 10, false, {DecayFault::Gap, DecayFault::None}},
  };
  for (const Cut &cut : cuts) {
    SCOPED_TRACE(cut.name);
    std::mt19937 rng(1);
    Records r = roomRecords(room, rng, kMonday);
    const size_t peak = static_cast<size_t>(
        std::max_element(r.begin(), r.end(), [](auto &a, auto &b) { return a.co2 < b.co2; }) - r.begin());
    const size_t at = peak + static_cast<size_t>(cut.cutMinutes);
    const uint32_t cutTime = r[at].deviceTime;
    if (cut.errorValue)
      r[at].co2 = VALUE_ERROR_BASE + 3;
    else
      r.erase(r.begin() + static_cast<long>(at), r.begin() + static_cast<long>(at) + 15);
    const std::vector<Decay> decays = decaysOf(r, room);
    std::vector<DecayFault> faults;
    for (const Decay &d : decays) {
      faults.push_back(d.fault);
      EXPECT_TRUE(d.end < cutTime || d.start >= cutTime) << d.start << ".." << d.end << " across " << cutTime;
      if (d.estimable()) {
        EXPECT_NEAR(d.rate, 0.5, 0.005);
      }
    }
    EXPECT_EQ(faults, cut.faults);
  }
}

TEST(AirChange, RefusesTooFewRecordsAndALoneRiseInsideTheFall) {
  // Ten-minute records: half an hour of fall holds too few of them.
  {
    const Room room{2, 600, 0, 420, 1200, 3, 0.75};
    std::mt19937 rng(3);
    const std::vector<Decay> decays = decaysOf(roomRecords(room, rng, kMonday), room);
    ASSERT_EQ(decays.size(), 1u);
    EXPECT_EQ(decays[0].fault, DecayFault::TooFewPoints);
    EXPECT_LT(decays[0].points, DECAY_MIN_POINTS);
  }
  // A door opened, someone breathing at the sensor for a minute: one record
  // far above the fall, which the noise cannot make.
  {
    const Room room{1, 60, 0};
    std::mt19937 rng(3);
    Records r = roomRecords(room, rng, kMonday);
    const auto peak = std::max_element(r.begin(), r.end(), [](auto &a, auto &b) { return a.co2 < b.co2; });
    (peak + 40)->co2 += 3 * optionsFor(room).noiseAllowance;
    const std::vector<Decay> decays = decaysOf(r, room);
    ASSERT_EQ(decays.size(), 1u);
    EXPECT_EQ(decays[0].fault, DecayFault::Rise);
    // Within the noise it is only noise.
    (peak + 40)->co2 -= 2 * optionsFor(room).noiseAllowance;
    const std::vector<Decay> again = decaysOf(r, room);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].estimable());
  }
}

TEST(AirChange, SaysWhatTheDecayMeasuresAndTheRatePerPerson) {
  // The default hours are Mon-Fri 08:00-16:00; the occupants of this room
  // leave at 09:00 on a break, and again at 17:00 after the hours.
  const Room room{1.5, 60, 0, 420, 1200, 1, 2};
  std::mt19937 rng(5);
  for (const auto &[time, afterHours] : {std::pair{"08:00:00", false}, std::pair{"16:00:00", true}}) {
    SCOPED_TRACE(time);
    const std::vector<Decay> decays =
        decaysOf(roomRecords(room, rng, deviceTime("2024-03-04", time)), room, RoomSize{180, 25});
    ASSERT_EQ(decays.size(), 1u);
    EXPECT_EQ(decays[0].afterHours, afterHours);
    ASSERT_TRUE(decays[0].litresPerSecondPerPerson);
    EXPECT_NEAR(*decays[0].litresPerSecondPerPerson, decays[0].rate * 180 / 3.6 / 25, 1e-9);
    EXPECT_NEAR(decays[0].rate, 1.5, 0.01);
    EXPECT_NEAR(decays[0].r2, 1, 1e-3);
  }
  // Without the room's size there is no rate per person.
  const std::vector<Decay> unknown = decaysOf(roomRecords(room, rng, kMonday), room, RoomSize{180, 0});
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_FALSE(unknown[0].litresPerSecondPerPerson);
}

TEST(AirChange, FitsTheOutdoorLevelOfALongDecayAndSaysWhereItDisagrees) {
  // The room falls towards 500 ppm; the setting says 420 (true outdoor,
  // then one too low). Only a decay of three time constants tells it.
  struct Level {
    double outdoor;
    bool disagrees;
  };
  for (const Level level : {Level{420, false}, Level{500, true}}) {
    SCOPED_TRACE(level.outdoor);
    Room room{2, 60, 5, level.outdoor, 1500, 3, 4};
    std::mt19937 rng(11);
    Records r = roomRecords(room, rng, kMonday);
    room.outdoor = 420;
    const std::vector<Decay> decays = decaysOf(r, room);
    ASSERT_EQ(decays.size(), 1u);
    ASSERT_TRUE(decays[0].outdoorFitted);
    EXPECT_NEAR(decays[0].fittedOutdoor, level.outdoor, 10);
    EXPECT_NEAR(decays[0].fittedRate, 2, 0.1);
    EXPECT_EQ(decays[0].outdoorDisagrees, level.disagrees);
  }
  // A short one is fitted with the set level alone.
  const Room slow{0.5, 60, 5, 420, 1200, 3, 1};
  std::mt19937 rng(11);
  const std::vector<Decay> decays = decaysOf(roomRecords(slow, rng, kMonday), slow);
  ASSERT_EQ(decays.size(), 1u);
  EXPECT_FALSE(decays[0].outdoorFitted);
}

TEST(AirChange, FindsNoDecayWhereCo2NeverStartsHighEnough) {
  // 150 ppm above outdoor falls nicely, but tells too little against the
  // sensor's own error.
  const Room low{1, 60, 5, 420, 150, 3, 3};
  std::mt19937 rng(13);
  EXPECT_TRUE(decaysOf(roomRecords(low, rng, kMonday), low).empty());
}

} // namespace

namespace {

TEST(AirChange, ARoomReadsAsVolumeAndOccupantsOrNotAtAll) {
  const struct {
    const char *text;
    std::optional<RoomSize> room;
  } cases[] = {
      {"180, 25", RoomSize{180, 25}}, {" 62.5 ,3 ", RoomSize{62.5, 3}}, {"180", std::nullopt},
      {"180; 25", std::nullopt},      {"180,5 , 25", std::nullopt}, // a decimal comma would read as another room
      {"0, 25", std::nullopt},        {"180, 0", std::nullopt},         {"-180, 25", std::nullopt},
      {"180, 2.5", std::nullopt},     {"180 m3, 25", std::nullopt},     {", 25", std::nullopt},
  };
  for (const auto &c : cases)
    EXPECT_EQ(parseRoomSize(c.text), c.room) << c.text;
  const RoomSettings rooms{{{"QX-314", RoomSize{180, 25}}, {"LAB", RoomSize{60, 4}}}};
  EXPECT_EQ(roomOfLogger(rooms, "qx-314"), (RoomSize{180, 25}));
  EXPECT_FALSE(roomOfLogger(rooms, "QX-31").known());
}

} // namespace
