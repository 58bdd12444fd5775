// SPDX-License-Identifier: GPL-3.0-or-later
// Where the logger's clock stood at the last connect, as the settings panel
// tells it. The logger has no command that reads its clock; its status
// answer does tell it within a sample: the clock has passed the newest
// record it announces and not yet reached the next one.
#pragma once

#include <cstdint>
#include <string>

#include "data/data_quality.h"

// What the last status answer told, and when it came by the PC's clock.
struct StatusClock {
  int64_t pcUtc = 0;        // seconds since 1970-01-01 00:00 UTC; 0 before any answer
  int utcOffsetSeconds = 0; // the PC's local time minus UTC then
  uint32_t startTime = 0;   // device time of the first record
  int records = 0;          // the records announced
  int sampleRate = 0;       // seconds
};

// "Logger clock: about ... (± N min), PC: ...", or why it is not known.
std::string loggerClockText(const StatusClock &status);

// The drift per month of the downloads' clock readings, or that there are
// not enough of them.
std::string clockDriftText(const ClockFigures &figures);
