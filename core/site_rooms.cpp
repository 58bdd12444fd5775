// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/site_rooms.h"

#include "archive/logger_name.h"
#include "archive/rooms.h"
#include "base/fill_text.h"
#include "core/archive_range.h"
#include "core/logger_room.h"
#include "core/texts.h"

std::string siteLoggerNames(const SiteLogger &logger) {
  std::string names = loggerName(logger.identifier);
  // Walks `earlier` from its back, so the last entry follows the current name: identifier C with
  // earlier {A, B} gives "C / B / A", each put through loggerName.
  for (auto it = logger.earlier.rbegin(); it != logger.earlier.rend(); ++it)
    names += " / " + loggerName(*it);
  return names;
}

// Works logger by logger and stops at the first failed archive read, handing on that read's status
// and reason. Rooms finished before it stay in the result, so check ok() before using them.
SiteRoomsResult readSiteRooms(Archive &archive, std::string_view building, const ReportPeriod &period,
                              const ReportSettings &site, const RoomSettings &sizes) {
  SiteRoomsResult result;
  const SiteLoggersResult loggers = siteLoggers(archive, building);
  if (!loggers.ok()) {
    result.status = loggers.status;
    result.reason = loggers.reason;
    return result;
  }
  for (const SiteLogger &logger : loggers.loggers) {
    SiteRoomInput in;
    in.logger = siteLoggerNames(logger);
    // A room entry with an empty name counts as unnamed here, though its building and its settings
    // are still used below.
    in.room = logger.room && !logger.room->room.empty() ? logger.room->room : loggerName(logger.identifier);
    if (logger.room)
      in.building = logger.room->building;
    in.settings = logger.room ? roomReportSettings(*logger.room, site) : site;
    in.size = decayRoom(LoggerRoom{logger.room, logger.earlier}, sizes, logger.identifier);

    const RangeRecordingResult which = recordingOfRange(archive, logger.identifier, period.from, period.to);
    if (!which.ok()) {
      result.status = which.status;
      result.reason = which.reason;
      return result;
    }
    int recording = which.recording;
    // Holding {1, 3} gives the note "1, 3" and reads recording 3; an empty list keeps the
    // recording chosen by recordingOfRange.
    if (!which.holding.empty()) {
      // A set-back clock logged these device times twice; the newest run is
      // the one still logging.
      recording = which.holding.back();
      std::string numbers;
      for (const int n : which.holding)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
      in.notes.push_back(fillText(TEXT_SITE_ROOM_RECORDINGS, numbers, recording));
    }
    const ArchiveRangeResult read = readArchiveRange(archive, logger.identifier, period.from, period.to, recording);
    if (!read.ok()) {
      result.status = read.status;
      result.reason = read.reason;
      return result;
    }
    const ArchiveRange &range = read.range;
    // Must come before the sample rate, which is worked out from these records.
    in.records = range.records();
    in.rates = range.rates;
    in.sampleRate = sampleRateOfRecords(in.records); // as a report of the one logger takes it
    in.unit = range.unit;
    in.clock = range.clock;
    // There is no test for an empty range: a logger read successfully without records still gets
    // its entry.
    result.rooms.push_back(std::move(in));
  }
  return result;
}
