// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ranges.h"

#include "data/datasets.h"
#include "data/state.h"

// Folds valid readings into per-set minima and maxima, merges those of the shown sets into chart
// ranges, and derives the line that places CO2 on the humidity axis. A set is reset before
// folding, and chart ranges are computed before CO2 is mapped, since mapping uses the stored
// coefficients. The default ranges, 0 to 9999 and 0 to 100, give a slope of about 0.01 and offset
// 0.
static void deriveMapping() {
  ranges.coefA = (ranges.tmpMaxVal[2] - ranges.tmpMinVal[2]) / (ranges.tmpMaxVal[1] - ranges.tmpMinVal[1]);
  ranges.coefB = ranges.tmpMaxVal[2] - ranges.coefA * ranges.tmpMaxVal[1];
}

void fileMinMax_Init(unsigned char set) {
  if (!validSet(set))
    return;
  for (int c = 0; c < 3; ++c) {
    // The limits start crossed so that the first valid value replaces both; a minimum still at
    // 10000 marks a channel without valid values.
    ranges.lpMaxVal[set][c] = -10000.0;
    ranges.lpMinVal[set][c] = 10000.0;
  }
}

void GetLogMaxMinVal(double temperature, double co2, double humidity, unsigned char set) {
  if (!validSet(set))
    return;
  const double v[3] = {temperature, co2, humidity};
  for (int c = 0; c < 3; ++c) {
    if (isErrorValue(v[c]))
      continue;
    if (v[c] > ranges.lpMaxVal[set][c])
      ranges.lpMaxVal[set][c] = v[c];
    if (v[c] < ranges.lpMinVal[set][c])
      ranges.lpMinVal[set][c] = v[c];
  }
}

void foldDataSetRanges(unsigned char set) {
  if (!validSet(set))
    return;
  fileMinMax_Init(set);
  const int n = dataSets.loggedLength[set] < DATASET_RECORDS ? dataSets.loggedLength[set] : DATASET_RECORDS;
  for (int i = 0; i < n; ++i)
    GetLogMaxMinVal(dataSets.vTemPtr[set][i], dataSets.vTem2Ptr[set][i], dataSets.vRhPtr[set][i], set);
}

void allMinMax_Init() {
  ranges.tmpMinVal[0] = ranges.tmpMinVal[1] = ranges.tmpMinVal[2] = 0.0;
  ranges.tmpMaxVal[0] = 50.0;
  ranges.tmpMaxVal[1] = 9999.0;
  ranges.tmpMaxVal[2] = 100.0;
  deriveMapping();
}

void allMinMax_process() { allMinMax_process(dataFlags.fileFirst, dataFlags.fileSecond); }

void allMinMax_process(bool firstShown, bool secondShown) {
  const int count = (firstShown ? 1 : 0) + (secondShown ? 1 : 0);
  if (count == 0) {
    // With nothing shown, both sets lose their own limits too and need folding again.
    fileMinMax_Init(0);
    fileMinMax_Init(1);
    allMinMax_Init();
    return;
  }
  const int base = firstShown ? 0 : 1;
  for (int c = 0; c < 3; ++c) {
    ranges.tmpMinVal[c] = ranges.lpMinVal[base][c];
    ranges.tmpMaxVal[c] = ranges.lpMaxVal[base][c];
    if (count == 2) {
      // A second set without valid values still has minimum 10000 and cannot win.
      if (ranges.lpMinVal[1][c] < VALUE_ERROR_BASE && ranges.lpMinVal[1][c] < ranges.lpMinVal[0][c])
        ranges.tmpMinVal[c] = ranges.lpMinVal[1][c];
      if (ranges.lpMaxVal[1][c] < VALUE_ERROR_BASE && ranges.lpMaxVal[1][c] > ranges.lpMaxVal[0][c])
        ranges.tmpMaxVal[c] = ranges.lpMaxVal[1][c];
    }
    if (!(ranges.tmpMinVal[c] < VALUE_ERROR_BASE)) {
      ranges.tmpMinVal[c] = 0.0;
      ranges.tmpMaxVal[c] = 1.0;
    }
    // A flat channel is widened, 400 to 400 becoming 400 to 401, so deriveMapping does not divide
    // by a zero CO2 span.
    if (ranges.tmpMinVal[c] == ranges.tmpMaxVal[c])
      ranges.tmpMaxVal[c] += 1.0;
  }
  deriveMapping();
}

void CO2Value2Rh_yAxis() { CO2Value2Rh_yAxis(dataFlags.fileFirst, dataFlags.fileSecond); }

void CO2Value2Rh_yAxis(bool firstShown, bool secondShown) {
  if (firstShown)
    mapDataSetCo2(0, ranges.coefA, ranges.coefB);
  if (secondShown)
    mapDataSetCo2(1, ranges.coefA, ranges.coefB);
}
