// The two data sets: storage, descriptors and the flags that say what they hold.
//
// Data set 0 is the working set (logger connection, download, first loaded file,
// the only one ever saved); data set 1 is a second file loaded for comparison.
// Everything here is plain shared state, allocated once at start-up and never
// freed; every filler must stop at DATASET_RECORDS.
#pragma once

#include <cstdint>
#include <string>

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

// Storage, per data set: one block carved into times and the three value arrays
// (temperature, CO2, humidity end to end), the CO2 values mapped onto the
// humidity axis, and the constant record numbers.
extern double *ldPtr[2];
extern uint32_t *rtcPtr[2];
extern double *vTemPtr[2];
extern double *vTem2Ptr[2];
extern double *vRhPtr[2];
extern double *vCO2Ptr[2];
extern double arr_CO2value[2 * DATASET_VALUES];
extern int32_t xArrIdx[2][DATASET_VALUES];

// Descriptor, per data set.
extern int currDeviceId[2];
extern char eId[2][12];
extern int eSampleRate[2];
extern int eLength[2];
extern char eUnit[2];
extern int loggedLength[2];

// The logger's own descriptor, filled from its identity and status answers and
// copied into data set 0 when a connection completes.
extern char eIdDatalogger[12];
extern char eDeviceName[12];
extern int32_t eLengthDatalogger;
extern int32_t eSampleRateDatalogger;
extern char eUnitDatalogger;
extern uint32_t eStartTime;

// Data-state flags, one byte each, 0 or 1.
extern char fileFirst;
extern char fileSecond;
extern char file1Saved;
extern char loggerConnected;
extern char loggerDownloaded;
extern char downloadCmd;

// Shared scratch buffers.
extern char fileName[PATH_SIZE];
extern char rtcDate[12];
extern char rtcTime[12];

// The file controls of the data sets: name and description of set 0, then of set 1.
extern const int arrFileCtrlID[4];

// Allocates both blocks (data set 0 first) and points the arrays into them.
// Safe to call again: the blocks are allocated only once. Returns false when
// memory could not be had.
bool allocateDataSets();

// Empties data set `set`; an index of 2 or more does nothing.
void clearFile_InfoData(unsigned char set);

// The four-line description of a data set, as shown in its description box.
std::string describeDataSet(int set);

// Rewrites the file-name control and the description box of a data set.
void setFile_description(unsigned char set);

// Whether a stored value is a logger error code rather than a measurement.
inline bool isErrorValue(double v) { return v >= VALUE_ERROR_BASE; }
