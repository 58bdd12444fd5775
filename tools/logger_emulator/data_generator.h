// SPDX-License-Identifier: GPL-3.0-or-later
// Record values the emulated logger has stored: a predictable ramp for tests,
// a day of indoor air in an office for looking at the chart by eye, or a
// room by its mass balance with known air change rates.
#pragma once

#include <vector>

#include "logger_model.h"

namespace emu {

// One sample per configured record, for the configured start time, rate and
// unit. Both kinds are deterministic: the same configuration gives the same data.
std::vector<Sample> generateSamples(const LoggerConfig &config);

} // namespace emu
