// SPDX-License-Identifier: GPL-3.0-or-later
// The decays of CO2 of a year at one record a minute, found and fitted,
// beside a bare loop over the same values in the same run: one pass that
// sums what a log-linear fit of the whole year would need (the logarithm of
// each record's excess over the outdoor level, its time, their products),
// the least work any fit of every record must do.
//
//   build/bench/air_change_bench
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/air_change.h"
#include "data_generator.h"
#include "timing.h"

int main() {
  // The emulator's room, with the ventilation switched down after the hours:
  // a lunch break's decay and an evening's on every working day.
  emu::LoggerConfig config;
  config.data = emu::DataKind::Room;
  config.records = 366 * 1440;
  config.rate = 60;
  config.startTime = 24u * 365 * 86400 + 6u * 86400; // 2024-01-01, a Monday
  for (int h = 0; h < 24; ++h)
    config.room.airChange[h] = h >= 8 && h < 16 ? 4 : 1;
  const std::vector<emu::Sample> samples = emu::generateSamples(config);
  std::vector<DataRecord> year;
  year.reserve(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    year.push_back({config.startTime + 60u * static_cast<uint32_t>(i), samples[i].temperature / 10.0,
                    static_cast<double>(samples[i].co2), samples[i].humidity / 10.0, 'C'});

  std::vector<Decay> decays;
  const Timing ours = timeRounds(
      [&] {
        decays = findDecays(year, {}, 60, OccupiedHours{}, DecayOptions{}, RoomSize{180, 25});
      },
      11);
  double sink = 0;
  const Timing bare = timeRounds(
      [&] {
        double st = 0, sy = 0, sty = 0, stt = 0;
        for (const DataRecord &r : year) {
          const double excess = r.co2 - 420;
          if (excess <= 0)
            continue;
          const double t = r.deviceTime - config.startTime, y = std::log(excess);
          st += t;
          sy += y;
          sty += t * y;
          stt += t * t;
        }
        sink += st + sy + sty + stt;
      },
      11);
  int given = 0;
  for (const Decay &d : decays)
    given += d.estimable();
  std::printf("decays of a year (%zu records): %zu found, %d with a rate; median %.2f ms, worst %.2f ms "
              "(goal 100 ms); bare loop over the same values %.2f ms, ratio %.1f%s\n",
              year.size(), decays.size(), given, ours.median, ours.worst, bare.median, ours.median / bare.median,
              sink == 0 ? " (no values?)" : "");
  return ours.worst < 100 ? 0 : 1;
}
