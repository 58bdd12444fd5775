// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/stored_record.h"

#include <cmath>

#include "data/data_file.h"
#include "data/state.h"

StoredRecord storedRecord(const DataRecord &record) {
  StoredRecord s;
  s.deviceTime = record.deviceTime;
  s.unit = isFahrenheit(record.unit) ? 'F' : 'C';
  const double values[3] = {record.temperature, record.co2, record.humidity};
  for (int channel = 0; channel < 3; ++channel) {
    const double v = values[channel];
    // A number no logger sends is the largest code, as a file writes it.
    if (!std::isfinite(v) || isErrorValue(v) || v <= LOWEST_READING) {
      // The code as the table and the file name it: the whole part above
      // the base, never more than a file can write back.
      const double code = isErrorValue(v) && std::isfinite(v) ? std::trunc(v - VALUE_ERROR_BASE) : LARGEST_ERROR_CODE;
      s.error[channel] = true;
      s.value[channel] = static_cast<int64_t>(code < LARGEST_ERROR_CODE ? code : LARGEST_ERROR_CODE);
    } else {
      // The nearest step: the offset a download adds, or a decimal's binary
      // neighbour, is no part of the reading.
      s.value[channel] = std::llround(v * CHANNEL_STEPS[channel]);
    }
  }
  return s;
}

DataRecord dataRecord(const StoredRecord &s) {
  double values[3];
  for (int channel = 0; channel < 3; ++channel)
    values[channel] = s.error[channel] ? VALUE_ERROR_BASE + static_cast<double>(s.value[channel])
                                       : static_cast<double>(s.value[channel]) / CHANNEL_STEPS[channel];
  return {s.deviceTime, values[0], values[1], values[2], s.unit};
}
