// SPDX-License-Identifier: GPL-3.0-or-later
// The two data sets and the flags that say what they hold, one owner each,
// with their first values as at start-up. Reset is assigning {}; the storage
// the data sets point into stays where it is.
//
// Data set 0 is the working set (logger connection, download, first loaded file,
// the only one ever saved); data set 1 is a second file loaded for comparison.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/series_style.h"

constexpr int DATASET_VALUES = 16000;
constexpr int DATASET_RECORDS = 5333;
constexpr double VALUE_ERROR_BASE = 10000.0;
constexpr double EMPTY_VALUE = 0.0000001;
constexpr int DEVICE_TYPE_CODE = 23;
constexpr int DATASET_BLOCK_BYTES = 192000;

constexpr int CHANNEL_TEMPERATURE = 0;
constexpr int CHANNEL_CO2 = 1;
constexpr int CHANNEL_HUMIDITY = 2;

constexpr int PATH_SIZE = 260;

// The memory of both data sets, set aside once for the whole run: per set one
// block carved into times and the three value arrays, the CO2 values mapped
// onto the humidity axis, and the constant record numbers.
struct DataStorage {
  double block[DATASET_COUNT][DATASET_BLOCK_BYTES / sizeof(double)];
  double arr_CO2value[DATASET_COUNT * DATASET_VALUES];
  int32_t xArrIdx[DATASET_COUNT][DATASET_VALUES];
};
// Writer: data/datasets.cpp
inline DataStorage dataStorage;

struct DataSetState {
  // Into dataStorage, per data set; set by allocateDataSets.
  double *ldPtr[DATASET_COUNT] = {};
  uint32_t *rtcPtr[DATASET_COUNT] = {};
  double *vTemPtr[DATASET_COUNT] = {};
  double *vTem2Ptr[DATASET_COUNT] = {};
  double *vRhPtr[DATASET_COUNT] = {};
  double *vCO2Ptr[DATASET_COUNT] = {};
  int32_t (*xArrIdx)[DATASET_VALUES] = nullptr;

  // Descriptor, per data set.
  int currDeviceId[DATASET_COUNT] = {DEVICE_TYPE_CODE, DEVICE_TYPE_CODE};
  char eId[DATASET_COUNT][12] = {};
  int eSampleRate[DATASET_COUNT] = {};
  int eLength[DATASET_COUNT] = {};
  char eUnit[DATASET_COUNT] = {'C', 'C'};
  int loggedLength[DATASET_COUNT] = {};
  // No more records will come: the download ended or the file was read. Until
  // then the records still expected count; after it only those that came.
  bool recordsFinal[DATASET_COUNT] = {};

  // Shared scratch buffers.
  char fileName[PATH_SIZE] = "";
  char rtcDate[12] = "";
  char rtcTime[12] = "";
};
// Writer: data/datasets.cpp
inline DataSetState dataSets;

// Data-state flags: what the data sets hold and whether it was saved.
struct DataFlags {
  bool fileFirst = false;
  bool fileSecond = false;
  bool file1Saved = true;
  bool loggerConnected = false;
  bool loggerDownloaded = false;
  bool downloadCmd = false;
};
// Writer: data/datasets.cpp
inline DataFlags dataFlags;

// The records in a count of values, three to a record: the one rule of the
// download's completion, of the data file's header and of its reader. The
// logger counts the values it has written, so a count that is no multiple of
// three ends in a record it has begun, and that record is sent all the same
// (5999 values are 2000 records): it is one of the records, never left behind.
inline int announcedRecords(int valueCount) {
  return valueCount > 0 ? static_cast<int>((static_cast<long long>(valueCount) + 2) / 3) : 0;
}
// The count of values a data file's header declares for the records a count
// announces: three to a record, so that a reader that takes the header's
// count as exactly three values a record finds the file whole as well. A
// count too large for that stays as it is, which announces as many.
inline int announcedValues(int valueCount) {
  const long long values = 3LL * announcedRecords(valueCount);
  return values <= INT32_MAX ? static_cast<int>(values) : valueCount;
}

// Whether a stored value is a logger error code rather than a measurement: the
// one rule of the chart, the ranges, the table, the data file, the statistics
// and the CSV. The base itself is code 0: a download stores it just above the
// base, but a file's E00 reads back as the base exactly.
inline bool isErrorValue(double v) { return v >= VALUE_ERROR_BASE; }

// Whether a unit letter, as a logger or a file gives it, means degrees
// Fahrenheit; any other letter is Celsius.
constexpr bool isFahrenheit(char unit) { return unit == 'F' || unit == 'f'; }

// The chart's CO2 comfort bands and the statistics' CO2 shares, with the
// thresholds local.ini gives.
struct Co2BandState {
  int threshold[CO2_BAND_COUNT - 1] = {co2BandDefaultThreshold[0], co2BandDefaultThreshold[1],
                                       co2BandDefaultThreshold[2]};
  bool shown = true;
};
// Writer: display/chart_commands.cpp
inline Co2BandState co2Bands;

// The separator and decimal mark of the CSV export.
constexpr int CSV_STYLE_LOCALE = 0;    // by the system locale's decimal mark
constexpr int CSV_STYLE_COMMA = 1;     // "," between cells, "." in numbers
constexpr int CSV_STYLE_SEMICOLON = 2; // ";" between cells, "," in numbers
struct ExportState {
  int csvStyle = CSV_STYLE_LOCALE;
};
// Writer: core/settings_file.cpp
inline ExportState exportSettings;

// The hours a room is in use, which the ventilation report judges, by the
// logger's own clock: the weekdays (Sunday first) and one span of each such
// day, from fromMinute included to toMinute excluded. 0 to 1440 is all hours;
// an end before the start runs into the next morning (a night shift, 22:00
// to 06:00), and belongs to the day it starts.
struct OccupiedHours {
  bool weekday[7] = {false, true, true, true, true, true, false};
  int fromMinute = 8 * 60;
  int toMinute = 16 * 60;
  bool operator==(const OccupiedHours &) const = default;
};

// What a day of the report must meet: the occupied hours' CO2 mean below
// meanBelow, and never above peakAbove for longer than peakMinutes in a row.
// A day whose records cover less than minCoverage percent of its occupied
// hours is incomplete: a gap is never good air.
struct VentilationCriteria {
  int meanBelow = 1500;
  int peakAbove = co2BandDefaultThreshold[2];
  int peakMinutes = 20;
  int minCoverage = 90;
  bool operator==(const VentilationCriteria &) const = default;
};

// What the report judges a day by. The school profiles and custom give a
// verdict by VentilationCriteria, each with levels of its own; categories
// and guide values give shares of the occupied time instead.
enum class ReportProfile { SchoolNatural, SchoolMechanical, Categories, GuideValues, Custom };
constexpr int REPORT_PROFILE_COUNT = 5;

// A school profile's levels; the coverage minimum is the criteria's, shared.
struct SchoolLevels {
  int meanBelow = 1500;
  int peakAbove = 2000;
  int peakMinutes = 20;
  bool operator==(const SchoolLevels &) const = default;
};

// Categories of CO2 above outdoor: I up to above[0] ppm over the outdoor
// level, II up to above[1], III up to above[2], IV beyond; a day is in the
// best category its occupied time keeps to for at least percent of it.
struct CategoryLevels {
  int above[3] = {550, 800, 1350};
  int percent = 95;
  bool operator==(const CategoryLevels &) const = default;
};

// Guide values: below low, low to high, above high, in ppm.
struct GuideLevels {
  int low = 1000;
  int high = 2000;
  bool operator==(const GuideLevels &) const = default;
};

// The comfort bands, both ends included: the temperature's in its own unit
// ('C' or 'F'), the relative humidity's in percent.
struct ComfortBands {
  double temperatureLow = 20;
  double temperatureHigh = 26;
  char temperatureUnit = 'C';
  double humidityLow = 30;
  double humidityHigh = 60;
  bool operator==(const ComfortBands &) const = default;
};

// The report's settings, from local.ini [Report]. outdoorCo2 is the level
// of the outdoor air in ppm, which the room's CO2 falls towards and which the
// levels above outdoor are counted from. criteria holds the custom profile's
// levels, which are those of a local.ini from before the profiles: without a
// profile named, the report is custom and judges as it always did.
// What a report handed over names of a logger's place besides its figures,
// for a logger whose room the archive does not keep.
struct HandoverNote {
  std::string loggerId;
  std::string room;
  std::string building;
  std::string comment;
  bool operator==(const HandoverNote &) const = default;
};

struct ReportSettings {
  OccupiedHours hours;
  VentilationCriteria criteria;
  int outdoorCo2 = 420;
  ReportProfile profile = ReportProfile::Custom;
  SchoolLevels schoolNatural;
  SchoolLevels schoolMechanical{1000, 1500, 20};
  CategoryLevels categories;
  GuideLevels guide;
  ComfortBands comfort;
  std::string author;              // who hands the reports over, on every one
  std::vector<HandoverNote> notes; // per logger
  bool operator==(const ReportSettings &) const = default;
};
// Writer: core/settings_file.cpp
inline ReportSettings reportSettings;

// A room as the air change rate per person needs it; unknown where either is
// 0.
struct RoomSize {
  double volume = 0; // m3
  int occupants = 0;
  bool known() const { return volume > 0 && occupants > 0; }
  bool operator==(const RoomSize &) const = default;
};
// The rooms the loggers stand in, from local.ini [Rooms]: the logger's
// identifier and its room.
struct RoomSettings {
  std::vector<std::pair<std::string, RoomSize>> rooms;
};
// Writer: core/settings_file.cpp
inline RoomSettings roomSettings;
