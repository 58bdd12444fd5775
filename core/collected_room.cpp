// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/collected_room.h"

#include "archive/archive_query.h"
#include "archive/logger_name.h"
#include "archive/rooms.h"
#include "base/fill_text.h"
#include "core/texts.h"
#include "data/collected_days.h"
#include "data/state.h"

namespace {

// Compares what the archive holds of a logger's days before and after a download is archived, and
// turns the failed days into a notice. heldBefore must run before the download is stored; its
// result carries the logger and the time window to collectedRoom, which reads that window again
// from the recording the download went into and hands both sides to collectedDays.
// failedRoomsNotice then picks the failed days by their verdicts. Archive failures travel back as
// a status and reason.
constexpr uint32_t kDaySeconds = 24 * 60 * 60;

// Every temperature in one unit, whatever the downloads came in: only the
// comfort shares read it, and both sides must agree.
constexpr char kUnit = 'C';

// Drops the ranges already read, so that a failure part-way does not leave a partial list that
// looks complete; the logger and window stay.
HeldBefore failedRead(HeldBefore held, ArchiveStatus status, const std::string &reason) {
  held.status = status;
  held.reason = reason;
  held.recordings.clear();
  return held;
}

// "4B North", "4B" on a site of one building.
std::string roomText(const Room &room) { return room.building.empty() ? room.room : room.room + " " + room.building; }

} // namespace

HeldBefore heldBefore(Archive &archive, std::string_view loggerId, uint32_t first, uint32_t last) {
  HeldBefore held;
  held.loggerId = std::string(loggerId);
  // Back to midnight, then one day more, stopping at 0 because the unsigned subtraction would
  // wrap: first = 200000 gives 172800, then 86400.
  held.from = first - first % kDaySeconds;
  held.from = held.from >= kDaySeconds ? held.from - kDaySeconds : 0;
  held.to = last;
  const RecordingsResult recordings = recordingsOf(archive, loggerId, held.from, held.to);
  if (!recordings.ok())
    return failedRead(std::move(held), recordings.status, recordings.reason);
  for (const RecordingSummary &r : recordings.recordings) {
    if (r.records == 0)
      continue;
    ArchiveRangeResult read = readArchiveRange(archive, loggerId, held.from, held.to, r.number, kUnit);
    if (!read.ok())
      return failedRead(std::move(held), read.status, read.reason);
    held.recordings.push_back(std::move(read.range));
  }
  return held;
}

CollectedRoomResult collectedRoom(Archive &archive, const HeldBefore &before, int recording) {
  CollectedRoomResult result;
  const RoomResult site = roomOf(archive, before.loggerId);
  if (!site.ok())
    return {site.status, site.reason, {}};
  const std::optional<Room> &room = site.logger ? site.logger->room : std::nullopt;
  result.room.room = room && !room->room.empty() ? roomText(*room) : loggerName(before.loggerId);
  const ReportSettings settings = room ? roomReportSettings(*room, reportSettings) : reportSettings;
  // The window and unit of heldBefore, so that the two sides differ only by what was archived in
  // between.
  const ArchiveRangeResult after = readArchiveRange(archive, before.loggerId, before.from, before.to, recording, kUnit);
  if (!after.ok())
    return {after.status, after.reason, std::move(result.room)};
  std::vector<VentilationRecord> then;
  std::vector<int32_t> thenRates;
  // Both stay empty when this recording was not among those held, as when the download began a new
  // one.
  for (const ArchiveRange &r : before.recordings)
    if (r.recording == recording) {
      then = r.records();
      thenRates = r.rates;
    }
  const std::vector<VentilationRecord> now = after.range.records();
  result.room.days = collectedDays({then, thenRates}, {now, after.range.rates}, after.range.sampleRate, settings, kUnit,
                                   co2Bands.threshold);
  return result;
}

std::optional<DesktopNotice> failedRoomsNotice(std::span<const CollectedRoom> rooms) {
  std::vector<const CollectedRoom *> failing;
  std::string body;
  for (const CollectedRoom &room : rooms) {
    std::string days;
    for (const DayFigures &day : room.days)
      if (day.verdict == DayVerdict::Fails)
        days += (days.empty() ? "" : TEXT_NOTICE_DAYS_SEPARATOR) +
                fillText(TEXT_NOTICE_DAY, weekdayName(day.weekday), dayDateText(day.dayStart));
    if (days.empty())
      continue;
    failing.push_back(&room);
    body += (body.empty() ? "" : "\n") + fillText(TEXT_NOTICE_ROOM_DAYS, room.room, days);
  }
  if (failing.empty())
    return std::nullopt;
  // The first text names a single failing room but only counts several; the body gives each room a
  // line with its failed days.
  return DesktopNotice{failing.size() == 1 ? fillText(TEXT_NOTICE_ROOM_FAILED, failing.front()->room)
                                           : fillText(TEXT_NOTICE_ROOMS_FAILED, failing.size()),
                       body};
}
