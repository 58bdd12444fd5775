#include "data/datasets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "link/device_clock.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"
#include "core/startup.h"

double *ldPtr[2] = {nullptr, nullptr};
uint32_t *rtcPtr[2] = {nullptr, nullptr};
double *vTemPtr[2] = {nullptr, nullptr};
double *vTem2Ptr[2] = {nullptr, nullptr};
double *vRhPtr[2] = {nullptr, nullptr};
double *vCO2Ptr[2] = {nullptr, nullptr};
double arr_CO2value[2 * DATASET_VALUES];
int32_t xArrIdx[2][DATASET_VALUES];

int currDeviceId[2] = {DEVICE_TYPE_CODE, DEVICE_TYPE_CODE};
char eId[2][12];
int eSampleRate[2];
int eLength[2];
char eUnit[2] = {'C', 'C'};
int loggedLength[2];

char eIdDatalogger[12];
char eDeviceName[12];
int32_t eLengthDatalogger;
int32_t eSampleRateDatalogger;
char eUnitDatalogger;
uint32_t eStartTime;

char fileFirst = 0;
char fileSecond = 0;
char file1Saved = 1;
char loggerConnected = 0;
char loggerDownloaded = 0;
char downloadCmd = 0;

char fileName[PATH_SIZE];
char rtcDate[12];
char rtcTime[12];

const int arrFileCtrlID[4] = {MAIN_FILE1_NAME, MAIN_FILE1_INFO, MAIN_FILE2_NAME, MAIN_FILE2_INFO};

// The block holds 24000 doubles: the first 8000 carry the 16000 32-bit times,
// the rest is split into thirds for temperature, CO2 and humidity.
static_assert(DATASET_BLOCK_BYTES == 24000 * sizeof(double));
static_assert(8000 * sizeof(double) == DATASET_VALUES * sizeof(uint32_t));

bool allocateDataSets() {
  for (int s = 0; s < 2; ++s) {
    if (!ldPtr[s]) {
      ldPtr[s] = static_cast<double *>(std::malloc(DATASET_BLOCK_BYTES));
      if (!ldPtr[s])
        return false;
    }
    rtcPtr[s] = reinterpret_cast<uint32_t *>(ldPtr[s]);
    vTemPtr[s] = ldPtr[s] + 8000;
    vTem2Ptr[s] = ldPtr[s] + 13333;
    vRhPtr[s] = ldPtr[s] + 18666;
    vCO2Ptr[s] = arr_CO2value + s * DATASET_VALUES;
  }
  return true;
}

void clearFile_InfoData(unsigned char set) {
  if (set >= 2)
    return;
  currDeviceId[set] = DEVICE_TYPE_CODE;
  eId[set][0] = '\0';
  eSampleRate[set] = 0;
  eLength[set] = 0;
  eUnit[set] = 'C';
  loggedLength[set] = 0;
  // The three value arrays lie end to end, so one pass of 16000 slots from the
  // start of the temperatures clears all of them.
  for (int i = 0; i < DATASET_VALUES; ++i) {
    rtcPtr[set][i] = 0;
    vTemPtr[set][i] = EMPTY_VALUE;
    vCO2Ptr[set][i] = EMPTY_VALUE;
    xArrIdx[set][i] = i + 1;
  }
}

std::string describeDataSet(int set) {
  char date[12], time[12];
  char line[96];
  std::string text;

  std::snprintf(line, sizeof line, "ID: %-18sRecords: %i\n", eId[set], eLength[set]);
  text += line;

  uint32_t start = eLength[set] == 0 ? 0 : rtcPtr[set][0];
  cRtc2Rtc(start, date, time);
  std::snprintf(line, sizeof line, "StartTime: %s %s\n", date, time);
  text += line;

  // The end comes from the declared length, so a running or failed download
  // shows where it was expected to end. The arithmetic wraps like the device
  // counter does.
  uint32_t end = start + static_cast<uint32_t>(static_cast<int64_t>(eLength[set] / 3 - 1) * eSampleRate[set]);
  cRtc2Rtc(end, date, time);
  std::snprintf(line, sizeof line, "EndTime:   %s %s\n", date, time);
  text += line;

  cRtc2Rtc(static_cast<uint32_t>(eSampleRate[set]), date, time);
  std::snprintf(line, sizeof line, "SampleRate:           %s", time);
  text += line;
  return text;
}

void setFile_description(unsigned char set) {
  if (set >= 2)
    return;
  ui::setCtrlText(mainPanel, arrFileCtrlID[set * 2], QString::fromLocal8Bit(fileName));
  ui::setCtrlText(mainPanel, arrFileCtrlID[set * 2 + 1], QString::fromLatin1(describeDataSet(set).c_str()));
}
