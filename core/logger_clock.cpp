// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/logger_clock.h"

#include <cmath>
#include <cstdio>

#include "base/device_clock.h"
#include "base/fill_text.h"
#include "core/texts.h"

namespace {

// The device counts local seconds from 2000-01-01 00:00.
constexpr int64_t DEVICE_EPOCH_UTC = 946684800;

std::string dateTimeOf(uint32_t deviceTime, bool withSeconds) {
  int year, month, day, hour, minute, second;
  cRtc2BRtc(deviceTime, &year, &month, &day, &hour, &minute, &second);
  char text[32];
  if (withSeconds)
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
  return text;
}

} // namespace

std::string loggerClockText(const StatusClock &s) {
  if (s.pcUtc <= 0)
    return TEXT_LOGGER_CLOCK_NO_CONNECT;
  const int64_t pcLocal = s.pcUtc - DEVICE_EPOCH_UTC + s.utcOffsetSeconds;
  if (pcLocal < 0 || pcLocal > UINT32_MAX)
    return TEXT_LOGGER_CLOCK_NO_CONNECT;
  const std::string pc = dateTimeOf(static_cast<uint32_t>(pcLocal), true);
  if (s.records <= 0 || s.sampleRate <= 0)
    return fillText(TEXT_LOGGER_CLOCK_NO_RECORDS, pc);
  // Between the newest record and the next sample: the middle of it, to the
  // nearest minute, give or take half a sample (a minute at least, as the
  // line shows no seconds).
  const int64_t middle = int64_t(s.startTime) + int64_t(s.records - 1) * s.sampleRate + s.sampleRate / 2 + 30;
  if (middle > UINT32_MAX)
    return fillText(TEXT_LOGGER_CLOCK_NO_RECORDS, pc);
  const int64_t halfMinutes = std::max<int64_t>(1, (int64_t(s.sampleRate) + 119) / 120);
  return fillText(TEXT_LOGGER_CLOCK, dateTimeOf(static_cast<uint32_t>(middle - middle % 60), false), halfMinutes, pc);
}

std::string clockDriftText(const ClockFigures &f) {
  if (f.fault != DriftFault::None)
    return TEXT_CLOCK_DRIFT_TOO_FEW;
  char drift[32], giveOrTake[32];
  std::snprintf(drift, sizeof drift, "%+.0f", f.driftPerMonth);
  std::snprintf(giveOrTake, sizeof giveOrTake, "%.0f", f.driftUncertainty);
  return fillText(TEXT_CLOCK_DRIFT, drift, giveOrTake, f.readingsUsed);
}
