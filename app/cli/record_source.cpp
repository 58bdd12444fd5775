// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/record_source.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/cli/archive_commands.h"
#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/options.h"
#include "app/cli/terminal_text.h"
#include "archive/logger_name.h"
#include "base/device_clock.h"
#include "base/fill_text.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "data/datasets.h"
#include "data/state.h"

namespace cli {

namespace {

// "YYYY-MM-DD", or with a time of day ("YYYY-MM-DD HH:MM[:SS]" or with a T);
// a date alone is the day's start, or for the end of a range its last second.
bool parseMoment(const std::string &text, bool end, uint32_t &rtc) {
  // Without a space or T the search gives npos and the whole text is the date. "2024-03-05" then
  // becomes 00:00:00 as a start and 23:59:59 as an end.
  std::string date = text.substr(0, text.find_first_of(" T"));
  std::string time =
      date.size() < text.size() ? text.substr(date.size() + 1) : std::string(end ? "23:59:59" : "00:00:00");
  // Seconds left out are zero for an end too: "2024-03-05 14:30" ends at 14:30:00.
  if (time.size() == 5)
    time += ":00";
  // Checks only lengths and dashes; the digits are left to the conversion below, where any result
  // but 0 is a refusal. The fixed lengths also make both texts fit their 16-byte buffers.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8)
    return false;
  char d[16], t[16];
  std::snprintf(d, sizeof d, "%s", date.c_str());
  std::snprintf(t, sizeof t, "%s", time.c_str());
  return rtc2CRtcInOrder(DATE_FORMAT_YMD, d, t, &rtc) == 0;
}

// A data file read as File > Open reads it.
int fromFile(CliScreen &screen, const std::string &path, RecordSource &source) {
  const int loaded = loadDataFile(screen, path);
  // An incomplete file still fills the source, and its status is returned at the end so that the
  // caller can pass it on.
  if (loaded != EXIT_OK && loaded != EXIT_INCOMPLETE)
    return loaded;
  source.records = dataSetRecords(0);
  source.sampleRate = dataSets.eSampleRate[0];
  // strnlen stops at the end of the array, so an identifier that fills it without a null character
  // is not read past.
  source.origin.loggerId.assign(dataSets.eId[0], strnlen(dataSets.eId[0], sizeof dataSets.eId[0]));
  source.loggerId = source.origin.loggerId;
  source.origin.unit = isFahrenheit(dataSets.eUnit[0]) ? 'F' : 'C';
  // The file's name without its folder: the report goes to others.
  source.origin.source = fillText(TEXT_REPORT_FROM_FILE, std::filesystem::path(path).filename().string());
  return loaded;
}

// The options are checked before the archive is opened, so a bad date is a usage error even where
// there is no archive. The source is filled only once records are found; on a failure it stays as
// it was.
int fromArchive(const Command *self, const Invocation &call, RecordSource &source) {
  const std::string id = identifierOfName(call.value(kOptionLogger));
  uint32_t from = 0, to = 0;
  if (!parseMoment(call.value(kOptionFrom), false, from))
    return usage(self, TEXT_REPORT_BAD_FROM);
  if (!parseMoment(call.value(kOptionTo), true, to))
    return usage(self, TEXT_REPORT_BAD_TO);
  // Equal moments pass. The same date for both ends covers that whole day, since the end without a
  // time is its last second.
  if (to < from)
    return usage(self, TEXT_REPORT_TO_BEFORE_FROM);
  // These defaults stand for options that were not given; recordingAndUnit may replace them.
  int recording = NEWEST_RECORDING;
  bool named = false;
  char unit = UNIT_OF_LATEST_DOWNLOAD;
  if (const int status = recordingAndUnit(*self, call, recording, named, unit); status != EXIT_OK)
    return status;
  // Read only: a report makes no archive where there is none.
  const ArchiveAccess access = runArchive(ArchiveMode::Read);
  if (!access.ok())
    return report(EXIT_ARCHIVE, access.status == ArchiveStatus::Off
                                    ? std::string(TEXT_REPORT_NO_ARCHIVE)
                                    : fillText(TEXT_REPORT_ARCHIVE_UNREADABLE, shownArchiveLocation(), access.reason));
  // A recording the user named is kept; otherwise rangeRecording settles which one the range is
  // read from, or returns a status that ends the command.
  if (!named)
    if (const int status = rangeRecording(*self, *access.archive, id, from, to, recording); status != EXIT_OK)
      return status;
  ArchiveRangeResult read = readArchiveRange(*access.archive, id, from, to, recording, unit);
  if (!read.ok())
    return report(EXIT_ARCHIVE, fillText(TEXT_REPORT_ARCHIVE_UNREADABLE, shownArchiveLocation(), read.reason));
  const ArchiveRange &range = read.range;
  // A readable archive with nothing in the range has a status of its own, so a script can tell it
  // from an archive that failed.
  if (range.count() == 0)
    return report(EXIT_NOT_IN_ARCHIVE,
                  fillText(TEXT_REPORT_NONE_IN_RANGE, loggerName(id), deviceTimeText(from), deviceTimeText(to)));
  source.records = range.records();
  source.rates = range.rates;
  // Worked out from the records, so they must be assigned first; a file brings its own rate
  // instead.
  source.sampleRate = sampleRateOfRecords(source.records);
  source.period = ReportPeriod{from, to};
  source.clock = range.clock;
  source.origin.loggerId = loggerName(id);
  // The identifier serves for lookups, while origin carries the name from loggerName for people to
  // read.
  source.loggerId = id;
  source.room = loggerRoom(*access.archive, id);
  report::nameRoom(source.origin, source.room);
  source.origin.unit = range.unit;
  source.origin.source = rangeSourceText(range, from, to);
  return EXIT_OK;
}

} // namespace

int checkRecordSource(const Command &self, const Invocation &call, const char *needsSource) {
  const bool archive = call.has(kOptionLogger);
  // Equal means both or neither: a logger together with a file, or no source at all. Past this
  // line exactly one of them is given.
  if (archive == !call.arguments.empty())
    return usage(&self, archive ? TEXT_REPORT_FILE_AND_LOGGER : needsSource);
  if (archive && (!call.has(kOptionFrom) || !call.has(kOptionTo)))
    return usage(&self, TEXT_REPORT_LOGGER_NEEDS_RANGE);
  if (!archive && (call.has(kOptionFrom) || call.has(kOptionTo)))
    return usage(&self, TEXT_REPORT_RANGE_NEEDS_LOGGER);
  if (!archive && (call.has(kOptionRecording) || call.has(kOptionUnit)))
    return usage(&self, TEXT_REPORT_RECORDING_NEEDS_LOGGER);
  // Only a file can get here with arguments, so this refuses a second file.
  if (call.arguments.size() > 1)
    return usage(&self, fillText(TEXT_UNEXPECTED_ARGUMENT, call.arguments[1]));
  return EXIT_OK;
}

// arguments[0] exists only because checkRecordSource has passed; calling this without it could
// read past an empty list.
int readRecordSource(const Command &self, const Invocation &call, CliScreen &screen, RecordSource &source) {
  return call.has(kOptionLogger) ? fromArchive(&self, call, source) : fromFile(screen, call.arguments[0], source);
}

} // namespace cli
