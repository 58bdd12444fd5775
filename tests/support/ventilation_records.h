// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic runs of records for the ventilation figures and their report.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/ventilation.h"
#include "support/device_time.h"

// The band thresholds the figures are judged by, as the defaults are.
constexpr int kThresholds[3] = {1000, 1400, 2000};

using Records = std::vector<VentilationRecord>;

// count records every rate seconds from start, all at one CO2 value.
inline void append(Records &r, uint32_t start, int count, int rate, double co2) {
  for (int i = 0; i < count; ++i)
    r.push_back({start + static_cast<uint32_t>(i * rate), 21.5, co2, 45.0});
}

inline uint32_t at(const char *date, const char *time) { return deviceTime(date, time); }

// The CO2 of every record from `from` up to `to` (excluded) set to co2.
inline void setCo2(Records &r, uint32_t from, uint32_t to, double co2) {
  for (VentilationRecord &x : r)
    if (x.deviceTime >= from && x.deviceTime < to)
      x.co2 = co2;
}

// Every hour of every day occupied.
inline OccupiedHours everyHour() {
  OccupiedHours h;
  std::fill(h.weekday, h.weekday + 7, true);
  h.fromMinute = 0;
  h.toMinute = 1440;
  return h;
}

// Monday to Friday nights, 22:00 to 06:00 of the next morning.
inline OccupiedHours nights() {
  OccupiedHours h;
  h.fromMinute = 22 * 60;
  h.toMinute = 6 * 60;
  return h;
}
