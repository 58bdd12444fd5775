#include "display/ranges.h"

#include "data/datasets.h"

double lpMaxVal[2][3];
double lpMinVal[2][3];
double tmpMinVal[3];
double tmpMaxVal[3];
double coefA;
double coefB;

static void deriveMapping() {
  coefA = (tmpMaxVal[2] - tmpMinVal[2]) / (tmpMaxVal[1] - tmpMinVal[1]);
  coefB = tmpMaxVal[2] - coefA * tmpMaxVal[1];
}

void fileMinMax_Init(unsigned char set) {
  if (set >= 2)
    return;
  for (int c = 0; c < 3; ++c) {
    lpMaxVal[set][c] = -10000.0;
    lpMinVal[set][c] = 10000.0;
  }
}

void GetLogMaxMinVal(double temperature, double co2, double humidity, unsigned char set) {
  if (set >= 2)
    return;
  const double v[3] = {temperature, co2, humidity};
  for (int c = 0; c < 3; ++c) {
    if (v[c] >= VALUE_ERROR_BASE)
      continue;
    if (v[c] > lpMaxVal[set][c])
      lpMaxVal[set][c] = v[c];
    if (v[c] < lpMinVal[set][c])
      lpMinVal[set][c] = v[c];
  }
}

void allMinMax_Init() {
  tmpMinVal[0] = tmpMinVal[1] = tmpMinVal[2] = 0.0;
  tmpMaxVal[0] = 50.0;
  tmpMaxVal[1] = 9999.0;
  tmpMaxVal[2] = 100.0;
  deriveMapping();
}

void allMinMax_process() {
  const int count = (fileFirst ? 1 : 0) + (fileSecond ? 1 : 0);
  if (count == 0) {
    fileMinMax_Init(0);
    fileMinMax_Init(1);
    allMinMax_Init();
    return;
  }
  const int base = fileFirst ? 0 : 1;
  for (int c = 0; c < 3; ++c) {
    tmpMinVal[c] = lpMinVal[base][c];
    tmpMaxVal[c] = lpMaxVal[base][c];
    if (count == 2) {
      if (lpMinVal[1][c] < VALUE_ERROR_BASE && lpMinVal[1][c] < lpMinVal[0][c])
        tmpMinVal[c] = lpMinVal[1][c];
      if (lpMaxVal[1][c] < VALUE_ERROR_BASE && lpMaxVal[1][c] > lpMaxVal[0][c])
        tmpMaxVal[c] = lpMaxVal[1][c];
    }
    if (!(tmpMinVal[c] < VALUE_ERROR_BASE)) {
      tmpMinVal[c] = 0.0;
      tmpMaxVal[c] = 1.0;
    }
    if (tmpMinVal[c] == tmpMaxVal[c])
      tmpMaxVal[c] += 1.0;
  }
  deriveMapping();
}

void CO2Value2Rh_yAxis() {
  for (int set = 0; set < 2; ++set) {
    if (!(set == 0 ? fileFirst : fileSecond) || !vTem2Ptr[set])
      continue;
    const int n = loggedLength[set] < DATASET_RECORDS ? loggedLength[set] : DATASET_RECORDS;
    for (int i = 0; i < n; ++i) {
      const double raw = vTem2Ptr[set][i];
      vCO2Ptr[set][i] = raw < VALUE_ERROR_BASE ? coefA * raw + coefB : raw;
    }
  }
}
