// SPDX-License-Identifier: GPL-3.0-or-later
// A time range of one logger's archived records: read whole for a chart, its
// statistics and its CSV, or loaded into a data set as a file would be.
// Device times are the logger's wall clock, both ends of a range included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "core/archive_place.h"
#include "core/file_commands.h"
#include "data/csv_export.h"
#include "data/statistics.h"

// The records of a range as the data sets hold theirs, one array per field.
struct ArchiveRange {
  std::string loggerId;
  uint32_t from = 0;
  uint32_t to = 0;
  std::vector<uint32_t> times;
  std::vector<double> values[3]; // temperature, CO2, humidity, error codes in place
  char unit = 'C';               // of the first record: a data set has one
  int sampleRate = 0;            // in force over the range (sampleRateOf)
  // Parallel to times: each record's own sample rate, that of the download
  // it came with; empty where it is not known (every record at sampleRate).
  std::vector<int32_t> rates;
  int count() const { return static_cast<int>(times.size()); }
  RecordsView csvRecords() const;
};

struct ArchiveRangeResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  ArchiveRange range;
  bool ok() const { return status == ArchiveStatus::Done; }
};

ArchiveRangeResult readArchiveRange(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to);

// The Statistics window's figures of a range, and as text: a heading line
// (logger, span, records, sample rate) above the table the command line
// prints for a data set.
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
  bool ok() const { return status == ArchiveLoadStatus::Done; }
};

// Loads a range into data set `set` (0, the first, or 1, the comparison set)
// as File > Load does with a file: the data set's identifier, rate, records,
// ranges and description, then the chart and the table. A range of more than
// DATASET_RECORDS records is refused with its count, so that the user narrows
// it. The first form reads this run's archive.
ArchiveLoadResult loadArchiveRange(int set, std::string_view loggerId, uint32_t from, uint32_t to);
ArchiveLoadResult loadArchiveRange(Archive &archive, int set, std::string_view loggerId, uint32_t from, uint32_t to);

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
