// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace emu {
namespace {

constexpr double outdoorCo2 = 420.0;
constexpr double co2PerPerson = 330.0;   // ppm above outdoor air at steady state
constexpr double airExchangeHours = 1.3; // time constant of the room's ventilation

// Share of the day's people in the room at a given hour of a working day:
// arriving before nine, half gone at lunch, leaving between five and half past six.
double presence(double hour) {
  if (hour < 7.75 || hour >= 18.5)
    return 0.0;
  if (hour < 9.0)
    return (hour - 7.75) / 1.25;
  if (hour < 12.0)
    return 1.0;
  if (hour < 13.0)
    return 0.35;
  if (hour < 17.0)
    return 1.0;
  return (18.5 - hour) / 1.5;
}

// Uniform in [-1, 1) from the engine's raw output: the standard fixes the
// engine's sequence but not its distributions, and the data should not change
// with the library.
double jitter(std::mt19937 &rng) { return static_cast<double>(rng()) / 2147483648.0 - 1.0; }

double approach(double value, double target, double seconds, double hours) {
  return value + (target - value) * (1.0 - std::exp(-seconds / (hours * 3600.0)));
}

std::vector<Sample> ramp(int records) {
  std::vector<Sample> samples(static_cast<size_t>(records));
  for (int i = 0; i < records; ++i)
    samples[i] = {200 + i, 400 + i, 400 + i % 100};
  return samples;
}

std::vector<Sample> indoorAir(const LoggerConfig &config) {
  std::vector<Sample> samples(static_cast<size_t>(config.records));
  std::mt19937 rng(4242u);
  double co2 = outdoorCo2 + 10.0;
  double temperature = 20.8;
  double humidity = 41.0;
  for (int i = 0; i < config.records; ++i) {
    const uint64_t t = config.startTime + static_cast<uint64_t>(i) * config.rate;
    const uint64_t day = t / 86400;
    const double hour = static_cast<double>(t % 86400) / 3600.0;
    // 2000-01-01 was a Saturday: days 0 and 1 of each week are the weekend.
    const bool workday = day % 7 >= 2;
    const int people = 4 + static_cast<int>((day * 2654435761u >> 7) % 3);
    const double occupants = workday ? people * presence(hour) : 0.0;

    const double step = i == 0 ? 0.0 : config.rate;
    co2 = approach(co2, outdoorCo2 + co2PerPerson * occupants, step, airExchangeHours);
    co2 = std::max(400.0, co2 + 4.0 * jitter(rng));
    const double warmth = 20.6 + 0.45 * occupants + 0.5 * std::sin((hour - 9.0) * std::numbers::pi / 12.0);
    temperature = std::clamp(approach(temperature, warmth, step, 2.0) + 0.05 * jitter(rng), 20.0, 24.0);
    const double damp = 40.0 + 1.6 * occupants + 4.0 * std::sin(static_cast<double>(t) / 86400.0 * 0.9);
    humidity = std::clamp(approach(humidity, damp, step, 1.5) + 0.2 * jitter(rng), 35.0, 55.0);

    const double shown = config.unit == 'F' || config.unit == 'f' ? temperature * 9.0 / 5.0 + 32.0 : temperature;
    samples[i] = {static_cast<int>(std::lround(shown * 10.0)), static_cast<int>(std::lround(co2)),
                  static_cast<int>(std::lround(humidity * 10.0))};
  }
  return samples;
}

bool occupiedAt(const RoomModel &room, uint64_t t) {
  // 2000-01-01 was a Saturday: days 0 and 1 of each week are the weekend.
  if ((t / 86400) % 7 < 2)
    return false;
  const int minute = static_cast<int>(t % 86400 / 60);
  return std::any_of(room.occupied.begin(), room.occupied.end(),
                     [minute](const OccupiedSpan &s) { return minute >= s.fromMinute && minute < s.toMinute; });
}

// The mass balance solved exactly minute by minute, within which the
// occupants and the air change rate stay as they are: the records hold no
// error of the integration, only the sensor's noise and the rounding.
std::vector<Sample> room(const LoggerConfig &config) {
  const RoomModel &room = config.room;
  std::vector<Sample> samples(static_cast<size_t>(config.records));
  std::mt19937 rng(room.seed);
  std::normal_distribution<double> noise(0.0, room.noise);
  // ppm per hour that one person adds: litres a second as m3 an hour, per m3.
  const double perPerson = room.generation * 3.6 / room.volume * 1e6;
  double co2 = room.outdoor;
  uint64_t now = config.startTime;
  for (int i = 0; i < config.records; ++i) {
    const uint64_t t = config.startTime + static_cast<uint64_t>(i) * config.rate;
    while (now < t) {
      const uint64_t next = std::min<uint64_t>(t, (now / 60 + 1) * 60);
      const double hours = static_cast<double>(next - now) / 3600.0;
      const double a = room.airChange[now % 86400 / 3600];
      const double g = occupiedAt(room, now) ? perPerson * room.people : 0.0;
      co2 = a > 0 ? room.outdoor + g / a + (co2 - room.outdoor - g / a) * std::exp(-a * hours) : co2 + g * hours;
      now = next;
    }
    const bool in = occupiedAt(room, t);
    const double temperature = 21.0 + (in ? 1.5 : 0.0) + 0.1 * noise(rng) / std::max(room.noise, 1.0);
    const double shown = config.unit == 'F' || config.unit == 'f' ? temperature * 9.0 / 5.0 + 32.0 : temperature;
    const double humidity = 42.0 + (in ? 6.0 : 0.0);
    samples[i] = {static_cast<int>(std::lround(shown * 10.0)),
                  static_cast<int>(std::max(0l, std::lround(co2 + noise(rng)))),
                  static_cast<int>(std::lround(humidity * 10.0))};
  }
  return samples;
}

} // namespace

std::vector<Sample> generateSamples(const LoggerConfig &config) {
  if (config.records <= 0)
    return {};
  switch (config.data) {
  case DataKind::Ramp:
    return ramp(config.records);
  case DataKind::Room:
    return room(config);
  default:
    return indoorAir(config);
  }
}

} // namespace emu
