// SPDX-License-Identifier: GPL-3.0-or-later
// A record as the archive keeps it: each value as the logger sent it, a
// reading in the steps of its channel (tenths of a degree, whole ppm, tenths
// of a percent) or an error code, never the double a data set holds. A
// download stores every value a little above the reading and a file holds
// the reading itself: both are the same record here, and so is a download of
// the same records again.
#pragma once

#include <cstdint>

#include "data/record.h"

// Steps per unit of each channel: temperature, CO2, humidity.
inline constexpr int CHANNEL_STEPS[3] = {10, 1, 10};

struct StoredRecord {
  uint32_t deviceTime = 0;
  int64_t value[3] = {}; // the reading in steps, or where error is set the code
  bool error[3] = {};
  char unit = 'C'; // of the temperature: 'C' or 'F'
  bool operator==(const StoredRecord &) const = default;
};

StoredRecord storedRecord(const DataRecord &record);
// The record as a data set or a file holds it: the reading without any
// offset, an error as VALUE_ERROR_BASE + its code.
DataRecord dataRecord(const StoredRecord &record);
