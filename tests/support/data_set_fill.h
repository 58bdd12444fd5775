// SPDX-License-Identifier: GPL-3.0-or-later
// Puts records into a data set the way a loaded file does: values, times,
// descriptor, minima and maxima, and the flag that the set holds data.
#pragma once

#include <cstdint>
#include <vector>

#include "data/state.h"
#include "display/ranges.h"

// 2010-05-20 14:30:00 as a device time.
constexpr uint32_t T0 = 327681000;

// The stored value of a logger error code.
inline double err(int code) { return VALUE_ERROR_BASE + code; }

struct Record {
  double temperature = 20.0;
  double co2 = 500.0; // ppm
  double humidity = 40.0;
};

// Records whose values differ per record: temperature 20.0 + i/10, CO2 500 + i,
// humidity 40 + i/10.
inline std::vector<Record> plainRecords(int n) {
  std::vector<Record> records;
  for (int i = 0; i < n; ++i)
    records.push_back({20.0 + i / 10.0, 500.0 + i, 40.0 + i / 10.0});
  return records;
}

inline void fillDataSet(int set, const std::vector<Record> &records, char unit = 'C', uint32_t t0 = T0, int rate = 60) {
  DataSetState &d = dataSets;
  d.loggedLength[set] = static_cast<int>(records.size());
  d.eLength[set] = 3 * d.loggedLength[set];
  d.eSampleRate[set] = rate;
  d.eUnit[set] = unit;
  for (std::size_t i = 0; i < records.size(); ++i) {
    d.rtcPtr[set][i] = t0 + static_cast<uint32_t>(i * rate);
    d.vTemPtr[set][i] = records[i].temperature;
    d.vTem2Ptr[set][i] = records[i].co2;
    d.vRhPtr[set][i] = records[i].humidity;
  }
  foldDataSetRanges(static_cast<unsigned char>(set));
  (set == 0 ? dataFlags.fileFirst : dataFlags.fileSecond) = 1;
}

// What every change of the data is followed by before the chart is redrawn.
inline void deriveRanges() {
  allMinMax_process();
  CO2Value2Rh_yAxis();
}
