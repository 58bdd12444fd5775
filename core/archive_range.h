// SPDX-License-Identifier: GPL-3.0-or-later
// A time range of one recording of a logger's archived records: read whole
// for a chart, its statistics and its CSV, or loaded into a data set as a
// file would be. Device times are the logger's wall clock, both ends of a
// range included. Its temperatures are in one unit, whatever unit each
// record came in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "core/archive_place.h"
#include "core/file_commands.h"
#include "data/csv_export.h"
#include "data/data_quality.h"
#include "data/statistics.h"

// The unit a range's temperatures are shown in: that of the latest download
// among its records, or the one the user chose ('C' or 'F').
constexpr char UNIT_OF_LATEST_DOWNLOAD = 0;

// The records of a range as the data sets hold theirs, one array per field.
struct ArchiveRange {
  std::string loggerId; // the identifier's bytes
  uint32_t from = 0;
  uint32_t to = 0;
  int recording = 0;  // the number of the recording read; 0 when the logger has none
  int recordings = 0; // the logger has
  // Other recordings with records between the range's first and last:
  // records logged at the same device times after the clock was set back.
  std::vector<int> alsoHere;
  std::vector<uint32_t> times;
  std::vector<double> values[3]; // temperature, CO2, humidity, error codes in place
  char unit = 'C';               // of every temperature
  int converted = 0;             // records whose temperature came in the other unit
  int sampleRate = 0;            // in force over the range (sampleRateOf)
  // Parallel to times: each record's own sample rate, that of the download
  // it came with; empty where it is not known (every record at sampleRate).
  std::vector<int32_t> rates;
  // What the recording's downloads told of the logger's clock, those that
  // told it, whenever they were: a clock's drift is the recording's, not
  // the range's.
  std::vector<ClockReading> clock;
  int count() const { return static_cast<int>(times.size()); }
  RecordsView csvRecords() const;
  // Each record whole, in the range's unit.
  std::vector<DataRecord> records() const;
};

struct ArchiveRangeResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  ArchiveRange range;
  bool ok() const { return status == ArchiveStatus::Done; }
};

// `unit` is UNIT_OF_LATEST_DOWNLOAD, 'C' or 'F'.
ArchiveRangeResult readArchiveRange(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to,
                                    int recording = NEWEST_RECORDING, char unit = UNIT_OF_LATEST_DOWNLOAD);

struct RangeRecordingResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  int recording = NEWEST_RECORDING;
  std::vector<int> holding; // the recordings with records in the range, when more than one
  bool ok() const { return status == ArchiveStatus::Done; }
};
// The recording a range reads where none is named: the one with records
// there, or the newest when none has. Where several have, there is no such
// one (holding names them): the range must name its recording.
RangeRecordingResult recordingOfRange(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to);

// What a range tells besides its records, as sentences: the temperatures
// shown in another unit than they came in, and the other recordings of the
// same times. Empty when there is nothing to tell.
std::string rangeNotesText(const ArchiveRange &range);

// What a report of the range, asked from `from` to `to`, says it was made
// from: the archive, the recording where the logger has more than one, and
// the records converted to the range's unit.
std::string rangeSourceText(const ArchiveRange &range, uint32_t from, uint32_t to);

// The Statistics window's figures of a range, and as text: a heading line
// (logger, recording where it has more than one, span, records, sample rate)
// and the range's notes above the table the command line prints for a data
// set.
DataSetStatistics rangeStatistics(const ArchiveRange &range);
std::string rangeStatisticsText(const ArchiveRange &range);

// What the user is told when there is no archive to read: off in local.ini,
// or the database's own reason.
std::string archiveUnavailableText(const ArchiveAccess &access);
// The refusal of a range longer than a data set.
std::string rangeTooLongText(int64_t records);

enum class ArchiveLoadStatus {
  Done,
  Unavailable, // the archive is off or cannot be opened
  Empty,       // no record in the range (or no such logger)
  TooLong,     // more records than a data set takes: nothing changed
  Cancelled,   // the user kept an unsaved download
  Failed,      // a statement failed: nothing changed
};
struct ArchiveLoadResult {
  ArchiveLoadStatus status = ArchiveLoadStatus::Done;
  std::string reason;
  int64_t records = 0; // in the range, also when it was refused
  std::string notes;   // what the range tells besides its records (rangeNotesText)
  bool ok() const { return status == ArchiveLoadStatus::Done; }
};

// Loads a range of a recording into data set `set` (0, the first, or 1, the
// comparison set) as File > Load does with a file: the data set's
// identifier, rate, records in the range's unit, ranges and description,
// then the chart and the table. A range of more than DATASET_RECORDS records
// is refused with its count, so that the user narrows it. The first form
// reads this run's archive.
ArchiveLoadResult loadArchiveRange(int set, std::string_view loggerId, uint32_t from, uint32_t to,
                                   int recording = NEWEST_RECORDING, char unit = UNIT_OF_LATEST_DOWNLOAD);
ArchiveLoadResult loadArchiveRange(Archive &archive, int set, std::string_view loggerId, uint32_t from, uint32_t to,
                                   int recording = NEWEST_RECORDING, char unit = UNIT_OF_LATEST_DOWNLOAD);

// The archive window's Export CSV: the file dialog, the question before a file
// is replaced, then the range as File > Export CSV... writes a data set.
FileResult exportArchiveRangeCsv(const ArchiveRange &range);

// A device time from a date and time of the calendar; false for a date before
// 2000 or past the device's count, or fields out of their ranges.
bool deviceTimeOf(int year, int month, int day, int hour, int minute, int second, uint32_t &rtc);
// A range's end as a user writes it: YYYY-MM-DD, with THH:MM or THH:MM:SS (a
// blank for the T as well). A date alone is its first second as a start and
// its last as an end.
bool parseRangeEnd(std::string_view text, bool end, uint32_t &rtc);
