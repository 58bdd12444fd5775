// SPDX-License-Identifier: GPL-3.0-or-later
// The two data sets: their storage, what they hold and the flags that say so.
// This is the one place that changes them (dataStorage, dataSets, dataFlags):
// everyone else reads them and calls the transitions below.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_file.h"
#include "data/record.h"
#include "data/state.h"

// Points the arrays of both data sets into their storage (data set 0 first).
void allocateDataSets();

// Empties data set `set`; an index that names no data set does nothing.
void clearFile_InfoData(unsigned char set);

// The logger's descriptor as a connection or a download's status tells it.
struct DataSetDescriptor {
  const char *id = "";
  int32_t sampleRate = 0;
  int32_t length = 0; // values announced, three to a record
  char unit = 'C';
  uint32_t startTime = 0; // device time of the first record
};

// A session with the logger begins: data set 0 is no connection's any more
// until one completes; `download` says whether it goes on to "D".
void sessionStarted(bool download);
// A logger answered its identity and status: data set 0 is emptied and takes
// its descriptor, unsaved from now on.
void connectCompleted(const DataSetDescriptor &logger);
// The status a logger sends in front of its records: it, not the one before
// "D", tells what they are.
void downloadStatusArrived(const DataSetDescriptor &status);
// One record of the running download, `position` intervals after the first
// record's time (a record that could not be read still took its interval).
// False when data set 0 is full: the record is not stored.
bool appendDownloadRecord(double temperature, double co2, double humidity, uint32_t position, uint32_t sampleRate);
// A record before the first one stored could not be read: the first stored
// one is an interval later.
void delayFirstDownloadRecord(uint32_t sampleRate);
// The download ended, whatever its end: what came is shown and unsaved.
void downloadCompleted();
// The download is kept elsewhere (the archive has it): nothing unsaved
// stands in the way of the next one.
void downloadKept();
// Data set 0 was written to its file: a download in it is saved. True when
// it held one.
bool dataSetSaved();
// The path the user chose becomes the name of the data set to come; one that
// does not fit is cut (callers refuse such paths first).
void takeFileName(std::string_view path);
// A file or a range is about to be read into the set: it counts as shown
// from now on, whether it reads or not.
void dataSetChosen(int set);
// Empties the set and fills it with the header's descriptor and the records,
// as many as a data set holds. Returns how many it took.
int storeDataSet(int set, const DataFileHeader &header, std::span<const DataRecord> records);
// A file or a range was stored in the set: it is shown, and data set 0 is
// saved and no logger's any more.
void dataSetLoaded(int set);
// Both data sets emptied, and every flag as at start-up.
void dataSetsCleared();
// The set's CO2 values laid over the humidity axis, a * ppm + b, into its
// mapped array (vCO2Ptr); error values stay codes.
void mapDataSetCo2(int set, double a, double b);

// The records of a data set, in its order, each with its unit.
std::vector<DataRecord> dataSetRecords(int set);
// The same read where they lie, for as long as the set is not changed.
RecordsView dataSetView(int set);
// The set's descriptor as its data file's header writes it.
DataFileHeader dataSetHeader(int set);
// Data set 0 as its file holds it, dated today: what Save writes.
std::string buildDataFileText();

// The four-line description of a data set, as shown in its description box.
std::string describeDataSet(int set);

// Shows the file name and the description of a data set.
void setFile_description(unsigned char set);

// A logger's identifier as a part of a file name: the characters that a file
// name cannot hold on one of the usual systems (a '/' or a '\\' among them,
// which would lead out of the folder) become '_'; a name of dots alone, or
// none, gives none.
std::string fileNameWord(std::string_view identifier);

// The file name a Save, an export or a printed PDF suggests for the data set:
// the logger's identifier and the device date and time of its first record,
// "QX-314_2026-12-01_0800" and then the extension (".txt"), so that the files
// of one logger sort by the time they start. Characters that a file name
// cannot hold on one of the usual systems become '_'; a data set without an
// identifier is called "data", one without records has no date.
std::string suggestedFileName(int set, std::string_view extension);

// The last part of a path, after its last '/' or '\\'.
std::string_view fileNameOf(std::string_view path);

// The folder of a path: what comes before its last '/' or '\\' ("/" for a
// file at the root), empty for a bare name.
std::string folderOf(std::string_view path);

// What the main window's title names: "unsaved download" while data set 0
// holds logger records that are not saved (a download running or done),
// otherwise the file name of data set 0
// (nameFirst, as its name control shows it), or of the comparison set when it
// is the only one; empty with neither.
std::string windowTitleName(std::string_view nameFirst, std::string_view nameSecond);
