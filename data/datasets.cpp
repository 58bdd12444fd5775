// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/datasets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "data/file_words.h"
#include "data/texts.h"
#include "seams/screen.h"

// The block holds 24000 doubles: the first 8000 carry the 16000 32-bit times,
// the rest is split into thirds for temperature, CO2 and humidity.
static_assert(DATASET_BLOCK_BYTES == 24000 * sizeof(double));
static_assert(8000 * sizeof(double) == DATASET_VALUES * sizeof(uint32_t));

void allocateDataSets() {
  DataSetState &d = dataSets;
  for (int s = 0; s < DATASET_COUNT; ++s) {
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
  if (!validSet(set))
    return;
  DataSetState &d = dataSets;
  d.currDeviceId[set] = DEVICE_TYPE_CODE;
  d.eId[set][0] = '\0';
  d.eSampleRate[set] = 0;
  d.eLength[set] = 0;
  d.eUnit[set] = 'C';
  d.loggedLength[set] = 0;
  d.recordsFinal[set] = false;
  // The three value arrays lie end to end, so 16000 slots from the start of
  // the temperatures clear all of them. One array at a time: through the four
  // pointers the compiler could not tell the arrays apart.
  std::fill_n(d.rtcPtr[set], DATASET_VALUES, 0u);
  std::fill_n(d.vTemPtr[set], DATASET_VALUES, EMPTY_VALUE);
  std::fill_n(d.vCO2Ptr[set], DATASET_VALUES, EMPTY_VALUE);
  std::iota(d.xArrIdx[set], d.xArrIdx[set] + DATASET_VALUES, 1);
}

void sessionStarted(bool download) {
  dataFlags.loggerConnected = false;
  dataFlags.downloadCmd = download;
}

void connectCompleted(const DataSetDescriptor &logger) {
  dataFlags.loggerDownloaded = false;
  dataFlags.file1Saved = false;
  dataFlags.loggerConnected = true;
  clearFile_InfoData(0);
  DataSetState &d = dataSets;
  copyText(d.eId[0], logger.id);
  d.eSampleRate[0] = logger.sampleRate;
  d.eLength[0] = logger.length;
  d.eUnit[0] = logger.unit;
  d.rtcPtr[0][0] = logger.startTime;
  copyText(d.fileName, "*.txt");
}

void downloadStatusArrived(const DataSetDescriptor &status) {
  DataSetState &d = dataSets;
  d.eLength[0] = status.length;
  d.eSampleRate[0] = status.sampleRate;
  d.eUnit[0] = status.unit;
  d.rtcPtr[0][0] = status.startTime;
}

bool appendDownloadRecord(double temperature, double co2, double humidity, uint32_t position, uint32_t sampleRate) {
  DataSetState &d = dataSets;
  const int n = d.loggedLength[0];
  if (n < 0 || n >= DATASET_RECORDS || !d.vTemPtr[0])
    return false;
  d.vTemPtr[0][n] = temperature;
  d.vTem2Ptr[0][n] = co2;
  d.vRhPtr[0][n] = humidity;
  // Device time is an unsigned counter: the spacing wraps with it.
  d.rtcPtr[0][n] = d.rtcPtr[0][0] + position * sampleRate;
  d.loggedLength[0] = n + 1;
  return true;
}

void delayFirstDownloadRecord(uint32_t sampleRate) {
  if (dataSets.loggedLength[0] == 0 && dataSets.rtcPtr[0])
    dataSets.rtcPtr[0][0] += sampleRate;
}

void downloadCompleted() {
  dataSets.recordsFinal[0] = true;
  dataFlags.loggerDownloaded = true;
  dataFlags.downloadCmd = false;
  dataFlags.file1Saved = false;
  dataFlags.fileFirst = true;
}

void downloadKept() { dataFlags.loggerDownloaded = false; }

bool dataSetSaved() {
  if (!dataFlags.loggerDownloaded)
    return false;
  dataFlags.file1Saved = true;
  dataFlags.loggerDownloaded = false;
  return true;
}

void takeFileName(std::string_view path) { copyText(dataSets.fileName, std::string(path).c_str()); }

void dataSetChosen(int set) {
  if (validSet(set))
    (set == 0 ? dataFlags.fileFirst : dataFlags.fileSecond) = true;
}

int storeDataSet(int set, const DataFileHeader &header, std::span<const DataRecord> records) {
  if (!validSet(set))
    return 0;
  DataSetState &d = dataSets;
  clearFile_InfoData(static_cast<unsigned char>(set));
  d.currDeviceId[set] = header.deviceId;
  copyText(d.eId[set], header.id);
  d.eSampleRate[set] = header.sampleRate;
  d.eLength[set] = header.length;
  d.eUnit[set] = header.unit;
  const int n = static_cast<int>(std::min(records.size(), static_cast<std::size_t>(DATASET_RECORDS)));
  for (int i = 0; i < n; ++i) {
    const DataRecord &r = records[static_cast<std::size_t>(i)];
    d.rtcPtr[set][i] = r.deviceTime;
    d.vTemPtr[set][i] = r.temperature;
    d.vTem2Ptr[set][i] = r.co2;
    d.vRhPtr[set][i] = r.humidity;
  }
  d.loggedLength[set] = n;
  d.recordsFinal[set] = true;
  return n;
}

void dataSetLoaded(int set) {
  dataSetChosen(set);
  if (set != 0)
    return;
  dataFlags.file1Saved = true;
  dataFlags.loggerConnected = false;
  dataFlags.loggerDownloaded = false;
  dataFlags.downloadCmd = false;
}

void dataSetsCleared() {
  dataFlags = {};
  for (int set = 0; set < DATASET_COUNT; ++set)
    clearFile_InfoData(static_cast<unsigned char>(set));
}

void mapDataSetCo2(int set, double a, double b) {
  if (!validSet(set) || !dataSets.vTem2Ptr[set])
    return;
  const int n = dataSets.loggedLength[set] < DATASET_RECORDS ? dataSets.loggedLength[set] : DATASET_RECORDS;
  for (int i = 0; i < n; ++i) {
    const double raw = dataSets.vTem2Ptr[set][i];
    dataSets.vCO2Ptr[set][i] = isErrorValue(raw) ? raw : a * raw + b;
  }
}

namespace {
int heldRecords(int set) {
  if (!validSet(set) || !dataSets.vTemPtr[set] || !dataSets.rtcPtr[set])
    return 0;
  return std::clamp(dataSets.loggedLength[set], 0, DATASET_RECORDS);
}
} // namespace

std::vector<DataRecord> dataSetRecords(int set) {
  std::vector<DataRecord> out;
  const int n = heldRecords(set);
  out.reserve(static_cast<size_t>(n));
  const DataSetState &d = dataSets;
  for (int i = 0; i < n; ++i)
    out.push_back({d.rtcPtr[set][i], d.vTemPtr[set][i], d.vTem2Ptr[set][i], d.vRhPtr[set][i], d.eUnit[set]});
  return out;
}

RecordsView dataSetView(int set) {
  RecordsView view;
  view.count = heldRecords(set);
  if (!validSet(set))
    return view;
  view.unit = dataSets.eUnit[set];
  if (view.count > 0) {
    view.times = dataSets.rtcPtr[set];
    view.values[CHANNEL_TEMPERATURE] = dataSets.vTemPtr[set];
    view.values[CHANNEL_CO2] = dataSets.vTem2Ptr[set];
    view.values[CHANNEL_HUMIDITY] = dataSets.vRhPtr[set];
  }
  return view;
}

DataFileHeader dataSetHeader(int set) {
  DataFileHeader h;
  if (!validSet(set))
    return h;
  const DataSetState &d = dataSets;
  h.deviceId = d.currDeviceId[set];
  copyText(h.id, d.eId[set]);
  h.sampleRate = d.eSampleRate[set];
  // The records announced, three values each, whatever count announced them.
  h.length = announcedValues(d.eLength[set]);
  h.unit = d.eUnit[set];
  return h;
}

std::string buildDataFileText() {
  // The file always names the device type, whatever a loaded file said.
  dataSets.currDeviceId[0] = DEVICE_TYPE_CODE;
  return buildDataFileText(dataSetHeader(0), dataSetView(0), dateStr());
}

std::string describeDataSet(int set) {
  const DataSetState &d = dataSets;
  char date[12], time[12];
  char line[96];
  std::string text;

  // The lines keep their columns: the dates under each other, and the times,
  // the sample rate and the records in one column further on.
  //
  // Records, as the Statistics window and the logger's status count them, not
  // the declared values, three to a record.
  // Once no more will come, a set short of its declared records tells those
  // it holds: the declared count and its end would promise records that
  // never arrived.
  const int declared = announcedRecords(d.eLength[set]);
  const bool cutShort = d.recordsFinal[set] && d.loggedLength[set] < declared;
  const int records = cutShort ? d.loggedLength[set] : declared;
  std::snprintf(line, sizeof line, "%s %-18s%s %i\n", TEXT_DESCRIPTION_ID, d.eId[set], TEXT_DESCRIPTION_RECORDS,
                records);
  text += line;

  uint32_t start = d.eLength[set] == 0 ? 0 : d.rtcPtr[set][0];
  cRtc2Rtc(start, date, time);
  std::snprintf(line, sizeof line, "%-10s %s %s\n", TEXT_DESCRIPTION_START, date, time);
  text += line;

  // While records may still come the end comes from the declared length, so
  // a running download shows where it is expected to end. The arithmetic wraps like the device
  // counter does. Once every declared record is there, the last one's own
  // time is the end: records with gaps between them (a range of the archive)
  // end later than their count at the sample rate would.
  uint32_t end = start + static_cast<uint32_t>(static_cast<int64_t>(records - 1) * d.eSampleRate[set]);
  if (cutShort)
    end = records > 0 ? d.rtcPtr[set][records - 1] : start;
  else if (records > 0 && d.loggedLength[set] >= records)
    end = d.rtcPtr[set][d.loggedLength[set] - 1];
  cRtc2Rtc(end, date, time);
  std::snprintf(line, sizeof line, "%-10s %s %s\n", TEXT_DESCRIPTION_END, date, time);
  text += line;

  cRtc2Rtc(static_cast<uint32_t>(d.eSampleRate[set]), date, time);
  std::snprintf(line, sizeof line, "%-21s %s", TEXT_DESCRIPTION_SAMPLE_RATE, time);
  text += line;
  return text;
}

void setFile_description(unsigned char set) {
  if (!validSet(set))
    return;
  windowScreen().setDataSetText(set, dataSets.fileName, describeDataSet(set));
}

std::string fileNameWord(std::string_view identifier) {
  std::string name(identifier);
  for (char &c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || u == ' ' || std::strchr("<>:\"/\\|?*", c))
      c = '_';
  }
  // A name of dots alone would be this folder or the one above.
  if (name.find_first_not_of('.') == std::string::npos)
    name.clear();
  return name;
}

std::string suggestedFileName(int set, std::string_view extension) {
  if (!validSet(set))
    return std::string(extension);
  std::string name = fileNameWord(dataSets.eId[set]);
  if (name.empty())
    name = FILE_NAME_WITHOUT_ID;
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
      return TEXT_UNSAVED_DOWNLOAD;
  } else if (firstShown && !fileNameOf(nameFirst).empty())
    return std::string(fileNameOf(nameFirst));
  if (dataFlags.fileSecond && !fileNameOf(nameSecond).empty())
    return std::string(fileNameOf(nameSecond));
  return {};
}
