// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/datasets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "base/device_clock.h"
#include "seams/screen.h"

// The block holds 24000 doubles: the first 8000 carry the 16000 32-bit times,
// the rest is split into thirds for temperature, CO2 and humidity.
static_assert(DATASET_BLOCK_BYTES == 24000 * sizeof(double));
static_assert(8000 * sizeof(double) == DATASET_VALUES * sizeof(uint32_t));

void allocateDataSets() {
  DataSetState &d = dataSets;
  for (int s = 0; s < 2; ++s) {
    d.ldPtr[s] = dataStorage.block[s];
    d.rtcPtr[s] = reinterpret_cast<uint32_t *>(d.ldPtr[s]);
    d.vTemPtr[s] = d.ldPtr[s] + 8000;
    d.vTem2Ptr[s] = d.ldPtr[s] + 13333;
    d.vRhPtr[s] = d.ldPtr[s] + 18666;
    d.vCO2Ptr[s] = dataStorage.arr_CO2value + s * DATASET_VALUES;
  }
  d.xArrIdx = dataStorage.xArrIdx;
}

void clearFile_InfoData(unsigned char set) {
  if (set >= 2)
    return;
  DataSetState &d = dataSets;
  d.currDeviceId[set] = DEVICE_TYPE_CODE;
  d.eId[set][0] = '\0';
  d.eSampleRate[set] = 0;
  d.eLength[set] = 0;
  d.eUnit[set] = 'C';
  d.loggedLength[set] = 0;
  // The three value arrays lie end to end, so 16000 slots from the start of
  // the temperatures clear all of them. One array at a time: through the four
  // pointers the compiler could not tell the arrays apart.
  std::fill_n(d.rtcPtr[set], DATASET_VALUES, 0u);
  std::fill_n(d.vTemPtr[set], DATASET_VALUES, EMPTY_VALUE);
  std::fill_n(d.vCO2Ptr[set], DATASET_VALUES, EMPTY_VALUE);
  std::iota(d.xArrIdx[set], d.xArrIdx[set] + DATASET_VALUES, 1);
}

std::string describeDataSet(int set) {
  const DataSetState &d = dataSets;
  char date[12], time[12];
  char line[96];
  std::string text;

  // Records, as the Statistics window and the logger's status count them, not
  // the declared values, three to a record.
  std::snprintf(line, sizeof line, "ID: %-18sRecords: %i\n", d.eId[set], d.eLength[set] / 3);
  text += line;

  uint32_t start = d.eLength[set] == 0 ? 0 : d.rtcPtr[set][0];
  cRtc2Rtc(start, date, time);
  std::snprintf(line, sizeof line, "StartTime: %s %s\n", date, time);
  text += line;

  // The end comes from the declared length, so a running or failed download
  // shows where it was expected to end. The arithmetic wraps like the device
  // counter does.
  uint32_t end = start + static_cast<uint32_t>(static_cast<int64_t>(d.eLength[set] / 3 - 1) * d.eSampleRate[set]);
  cRtc2Rtc(end, date, time);
  std::snprintf(line, sizeof line, "EndTime:   %s %s\n", date, time);
  text += line;

  cRtc2Rtc(static_cast<uint32_t>(d.eSampleRate[set]), date, time);
  std::snprintf(line, sizeof line, "SampleRate:           %s", time);
  text += line;
  return text;
}

void setFile_description(unsigned char set) {
  if (set >= 2)
    return;
  windowScreen().setDataSetText(set, dataSets.fileName, describeDataSet(set));
}

std::string suggestedFileName(int set, std::string_view extension) {
  if (set < 0 || set > 1)
    return std::string(extension);
  std::string name = dataSets.eId[set];
  if (name.empty())
    name = "data";
  for (char &c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || u == ' ' || std::strchr("<>:\"/\\|?*", c))
      c = '_';
  }
  // A name of dots alone would be this folder or the one above.
  if (name.find_first_not_of('.') == std::string::npos)
    name = "data";
  if (dataSets.loggedLength[set] > 0) {
    int year, month, day, hour, minute, second;
    cRtc2BRtc(dataSets.rtcPtr[set][0], &year, &month, &day, &hour, &minute, &second);
    char stamp[32];
    // Year first whatever order the dates are shown in: the names sort by time.
    std::snprintf(stamp, sizeof stamp, "_%04d-%02d-%02d_%02d%02d", year, month, day, hour, minute);
    name += stamp;
  }
  name += extension;
  return name;
}

std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string folderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos)
    return {};
  return std::string(path.substr(0, slash == 0 ? 1 : slash));
}

std::string windowTitleName(std::string_view nameFirst, std::string_view nameSecond) {
  const bool firstShown = dataFlags.fileFirst || dataFlags.loggerConnected;
  if (firstShown && (dataFlags.loggerDownloaded || !dataFlags.file1Saved)) {
    // A connection alone brings no records: nothing is there to be saved yet.
    if (dataFlags.loggerDownloaded || dataSets.loggedLength[0] > 0)
      return "unsaved download";
  } else if (firstShown && !fileNameOf(nameFirst).empty())
    return std::string(fileNameOf(nameFirst));
  if (dataFlags.fileSecond && !fileNameOf(nameSecond).empty())
    return std::string(fileNameOf(nameSecond));
  return {};
}
