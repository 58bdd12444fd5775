// SPDX-License-Identifier: GPL-3.0-or-later
// What the archive holds, asked the way its window and the command line ask:
// the loggers with their spans, their recordings, how many records a range
// holds, and at which sample rate they were logged. Each is one statement on
// the records' key (recording, device time), so a year of records is
// counted, not read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "data/data_quality.h"

struct LoggerSummary {
  std::string identifier; // its bytes; loggerName (archive/logger_name.h) is how it is shown
  std::string deviceName;
  int64_t records = 0;          // in all its recordings
  uint32_t firstDeviceTime = 0; // of its oldest and newest record; 0 without records
  uint32_t lastDeviceTime = 0;
  int64_t firstSeenUtc = 0; // of its first and last download, seconds since 1970 UTC
  int64_t lastSeenUtc = 0;
  int recordings = 0;
  // The identifiers joined to it, earliest first: one history under its
  // newest name, whose records, spans and recordings hold theirs too.
  std::vector<std::string> earlier;
  std::optional<Room> room;
  bool hidden = false;
};

struct LoggersResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::vector<LoggerSummary> loggers; // by name
  bool ok() const { return status == ArchiveStatus::Done; }
};

// Every logger the archive knows, each history once; hidden ones only when
// asked for.
LoggersResult loggers(Archive &archive, HiddenLoggers hidden = HiddenLoggers::LeftOut);

struct RecordingSummary {
  int number = 0;               // 1 for the first; every later one began when the logger's clock was set back
  int64_t records = 0;          // in the range asked
  uint32_t firstDeviceTime = 0; // of its first and last record there; 0 without records
  uint32_t lastDeviceTime = 0;
  int64_t keptBeside = 0; // records there that differed from its own: kept beside them
};

struct RecordingsResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::vector<RecordingSummary> recordings; // by number; none for a logger the archive does not know
  bool ok() const { return status == ArchiveStatus::Done; }
};

// A logger's recordings, each with its records from `from` to `to`.
RecordingsResult recordingsOf(Archive &archive, std::string_view loggerId, uint32_t from = 0, uint32_t to = UINT32_MAX);

struct CountResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  int64_t count = 0;
  bool ok() const { return status == ArchiveStatus::Done; }
};

// The records of a logger's recording from `from` to `to`, both device times
// included.
CountResult recordCount(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to,
                        int recording = NEWEST_RECORDING);

// How many recordings a logger has.
CountResult recordingCount(Archive &archive, std::string_view loggerId);

struct RateResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  int sampleRate = 0; // seconds; 0 when no download of the recording reaches into the range
  bool ok() const { return status == ArchiveStatus::Done; }
};

// The sample rate in force over a range of a recording: that of the download
// whose records cover most of it. A logger set to another rate half-way has
// two; the one that logged most of the range speaks for it, as a data set
// has one rate.
RateResult sampleRateOf(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to,
                        int recording = NEWEST_RECORDING);

struct ClockReadingsResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::vector<ClockReading> readings; // by the PC's time; none for a recording the logger does not have
  bool ok() const { return status == ArchiveStatus::Done; }
};

// What each download of a logger's recording told of its clock, of those
// that told it: a download, not a file imported, and one the archive kept
// since it keeps that.
ClockReadingsResult clockReadings(Archive &archive, std::string_view loggerId, int recording = NEWEST_RECORDING);
