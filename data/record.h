// SPDX-License-Identifier: GPL-3.0-or-later
// A record as everything that keeps or reads records sees it: a data set, a
// data file, the archive and the reports. Values are the three channels with
// the logger's error codes in place (VALUE_ERROR_BASE and above).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct DataRecord {
  uint32_t deviceTime = 0;
  double temperature = 0;
  double co2 = 0;
  double humidity = 0;
  char unit = 'C'; // of the temperature, as the logger or the file gave it
  bool operator==(const DataRecord &) const = default;
};

// Records held in arrays, read where they lie: a data set's, or a range of
// the archive, which may be longer than a data set.
struct RecordsView {
  const uint32_t *times = nullptr;
  const double *values[3] = {}; // temperature, CO2, humidity
  int count = 0;
  char unit = 'C';
};

// A record's sample rate, in seconds: its own, where `rates` (parallel to the
// records) tells it, else the one rate of them all. Records of an archive
// range each keep the rate of the download they came with.
inline int recordRate(std::span<const int32_t> rates, size_t record, int sampleRate) {
  return record < rates.size() ? rates[record] : sampleRate;
}
