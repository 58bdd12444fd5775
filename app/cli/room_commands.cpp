// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/room_commands.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/cli/exit_status.h"
#include "app/cli/options.h"
#include "app/cli/output_words.h"
#include "app/cli/terminal_text.h"
#include "app/cli/texts.h"
#include "archive/logger_name.h"
#include "archive/rooms.h"
#include "base/fill_text.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "data/file_words.h"
#include "data/ventilation.h"

namespace cli {

namespace {

// The archive of the run, opened in `mode`, or the status that says why not.
Archive *archiveFor(ArchiveMode mode, int &status) {
  const ArchiveAccess access = runArchive(mode);
  if (!access.ok()) {
    // The message is handed to report here, so a caller that gets null has nothing left to do but
    // return the status.
    status = report(EXIT_ARCHIVE, archiveUnavailableText(access));
    return nullptr;
  }
  // Status is set on both paths; what the caller had in it before does not matter.
  status = EXIT_OK;
  return access.archive;
}

// --logger, given and not empty: the identifier it names, or the usage error.
int loggerOf(const Command &c, const Invocation &call, std::string &identifier) {
  const std::string name = call.value(kOptionLogger);
  // An absent option and an empty value get the same answer, since neither names a logger.
  if (!call.has(kOptionLogger) || name.empty())
    return usage(&c, fillText(TEXT_RANGE_NEEDS_LOGGER, c.name));
  identifier = identifierOfName(name);
  return EXIT_OK;
}

// to_chars gives the shortest text that reads back as the same double, with a point whatever the
// locale: 180.0 becomes 180 and 62.5 stays 62.5. Such a text takes at most 24 characters, so 32
// suffice. It writes no terminating zero, hence the string made from two pointers.
std::string numberText(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// Room texts are free text from the command line. terminalField escapes a tab or line end in them,
// which would otherwise split a field of a listed line.
std::string orNone(const std::string &text) { return text.empty() ? std::string(kNoValue) : terminalField(text); }
std::string sizeField(const std::optional<double> &v) { return v ? numberText(*v) : std::string(kNoValue); }
// 0 is how a Room holds a number of occupants that is not set.
std::string occupantsField(int n) { return n > 0 ? std::to_string(n) : std::string(kNoValue); }

// A size in m3 or m2: a number above 0; empty clears it.
int readSize(const Command &c, const Invocation &call, std::string_view option, std::optional<double> &size) {
  // Absent leaves the size as it is, which differs from given but empty, which clears it.
  if (!call.has(option))
    return EXIT_OK;
  const std::string text = call.value(option);
  if (text.empty()) {
    size.reset();
    return EXIT_OK;
  }
  double v = 0;
  // from_chars stops at the first character it cannot use, so the comparison with the text's end
  // refuses "62,5" and "180m3". It also reads "inf" and "nan", which isfinite turns away.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || !(v > 0))
    return usage(&c, fillText(TEXT_BAD_ROOM_SIZE, option, text));
  size = v;
  return EXIT_OK;
}

// The options that change a room, applied to the one it has: EXIT_OK or the
// usage error; `changes` tells whether any was given.
int changedRoom(const Command &c, const Invocation &call, Room &room, bool &changes) {
  // Values go into room one by one, some before they are checked. After a usage error room may be
  // half changed and must not be stored.
  changes = false;
  // Each option is paired with the member it sets. These three are free text, so there is nothing
  // to check, and an empty value clears them.
  for (const auto &[option, text] : {std::pair{kOptionRoom, &room.room}, std::pair{kOptionBuilding, &room.building},
                                     std::pair{kOptionNote, &room.note}})
    if (call.has(option)) {
      *text = call.value(option);
      changes = true;
    }
  for (const auto &[option, size] : {std::pair{kOptionVolume, &room.volumeM3}, std::pair{kOptionArea, &room.areaM2}})
    if (call.has(option)) {
      if (const int status = readSize(c, call, option, *size); status != EXIT_OK)
        return status;
      changes = true;
    }
  if (call.has(kOptionOccupants)) {
    const std::string text = call.value(kOptionOccupants);
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Empty text skips the checks, as from_chars reports an error on it, and is stored as 0. A
    // typed 0, a negative number, "12.5" and a number too large for an int are refused.
    if (!text.empty() && (error != std::errc() || end != text.data() + text.size() || n <= 0))
      return usage(&c, fillText(TEXT_BAD_OCCUPANTS, text));
    room.occupants = text.empty() ? 0 : n;
    changes = true;
  }
  // Kept in local.ini's words, as they were given, once they read.
  if (call.has(kOptionDays)) {
    // Parsed to check the words alone; the result is dropped and the text is what the room keeps.
    // Hours and profile below go the same way.
    bool weekday[7];
    room.days = call.value(kOptionDays);
    if (!room.days.empty() && !parseWeekdays(room.days, weekday))
      return usage(&c, fillText(TEXT_BAD_DAYS, room.days));
    changes = true;
  }
  if (call.has(kOptionHours)) {
    OccupiedHours hours;
    room.hours = call.value(kOptionHours);
    if (!room.hours.empty() && !parseHours(room.hours, hours))
      return usage(&c, fillText(TEXT_BAD_HOURS, room.hours));
    changes = true;
  }
  if (call.has(kOptionProfile)) {
    ReportProfile profile;
    room.profile = call.value(kOptionProfile);
    if (!room.profile.empty() && !parseProfile(room.profile, profile))
      return usage(&c, fillText(TEXT_REPORT_BAD_PROFILE, INI_WORD_PROFILE[0], INI_WORD_PROFILE[1], INI_WORD_PROFILE[2],
                                INI_WORD_PROFILE[3], INI_WORD_PROFILE[4]));
    changes = true;
  }
  return EXIT_OK;
}

// What a change of the site that was not made says, and its status.
int refusal(const SiteChangeResult &r, std::string_view logger) {
  // Names r.refusedLogger where the archive tells which identifier stood in the way: in a join it
  // may be either of the two. BadRoom and None share the last return, which passes on the reason.
  switch (r.refused) {
  case SiteRefusal::UnknownLogger:
    return report(EXIT_NOT_IN_ARCHIVE, fillText(TEXT_NO_LOGGER_NAMED, loggerName(r.refusedLogger)));
  case SiteRefusal::SameHistory:
    return report(EXIT_USAGE, fillText(TEXT_ONE_HISTORY_ALREADY, loggerName(logger), loggerName(r.refusedLogger)));
  case SiteRefusal::JoinedElsewhere:
    return report(EXIT_USAGE, fillText(TEXT_JOINED_ELSEWHERE, loggerName(logger), loggerName(r.refusedLogger)));
  case SiteRefusal::BadRoom:
  case SiteRefusal::None:
    break;
  }
  return report(EXIT_ARCHIVE, fillText(TEXT_ARCHIVE_UNREADABLE, r.reason));
}

// A logger without a room prints as an empty Room, so its fields show the mark for no value and
// the output has the same number of lines.
void printRoom(const SiteLogger &l) {
  const Room room = l.room.value_or(Room{});
  printLine(fillText(kRoomLogger, terminalField(loggerName(l.identifier))));
  printLine(fillText(kRoomEarlier, earlierField(l.earlier)));
  printLine(fillText(kRoomRoom, orNone(room.room)));
  printLine(fillText(kRoomBuilding, orNone(room.building)));
  printLine(fillText(kRoomVolume, sizeField(room.volumeM3)));
  printLine(fillText(kRoomArea, sizeField(room.areaM2)));
  printLine(fillText(kRoomOccupants, occupantsField(room.occupants)));
  printLine(fillText(kRoomDays, orNone(room.days)));
  printLine(fillText(kRoomHours, orNone(room.hours)));
  printLine(fillText(kRoomProfile, orNone(room.profile)));
  printLine(fillText(kRoomNote, orNone(room.note)));
  printLine(fillText(kRoomHidden, l.hidden ? kYes : kNo));
}

// Hiding and unhiding differ in the command named by a usage error, the flag stored and the
// closing sentence. The name must be one findCommand knows, as its result is dereferenced
// unchecked.
int hideOrShow(std::string_view name, const Invocation &call, bool hidden) {
  const Command &c = *findCommand(name);
  std::string logger;
  if (const int status = loggerOf(c, call, logger); status != EXIT_OK)
    return status;
  int status = EXIT_OK;
  Archive *archive = archiveFor(ArchiveMode::Write, status);
  if (!archive)
    return status;
  const SiteChangeResult r = hideLogger(*archive, logger, hidden);
  if (!r.ok())
    return refusal(r, logger);
  printLine(fillText(hidden ? TEXT_HIDDEN : TEXT_SHOWN, terminalField(loggerName(logger))));
  return EXIT_OK;
}

} // namespace

// A logger with a room entry but no room name gives the same mark as one without an entry.
std::string roomField(const std::optional<Room> &room) { return room ? orNone(room->room) : std::string(kNoValue); }
std::string buildingField(const std::optional<Room> &room) {
  return room ? orNone(room->building) : std::string(kNoValue);
}
std::string earlierField(const std::vector<std::string> &earlier) {
  std::string names;
  // Each name is escaped on its own before it is joined. The separator goes in front of a name
  // once there is text before it, so none leads or trails.
  for (const std::string &e : earlier)
    names += (names.empty() ? "" : std::string(kNamesSeparator)) + terminalField(loggerName(e));
  return names.empty() ? std::string(kNoValue) : names;
}

// The options are applied twice: first to a blank Room, to check them and learn whether they
// change anything, then to the stored room, so that fields not named keep their values.
int runArchiveRoom(const Invocation &call, CliScreen &) {
  const Command &c = *findCommand(kCommandArchiveRoom);
  std::string logger;
  if (const int status = loggerOf(c, call, logger); status != EXIT_OK)
    return status;
  // The options are read before the archive is opened: a mistyped one
  // changes nothing.
  Room checked;
  bool changes = false;
  if (const int status = changedRoom(c, call, checked, changes); status != EXIT_OK)
    return status;
  int status = EXIT_OK;
  // Showing a room asks for reading alone, so it does not need the right to write.
  Archive *archive = archiveFor(changes ? ArchiveMode::Write : ArchiveMode::Read, status);
  if (!archive)
    return status;
  const RoomResult now = roomOf(*archive, logger);
  if (!now.ok())
    return report(EXIT_ARCHIVE, fillText(TEXT_ARCHIVE_UNREADABLE, now.reason));
  // The read worked and the archive has no such logger, which is a different status from a failed
  // read.
  if (!now.logger)
    return report(EXIT_NOT_IN_ARCHIVE, fillText(TEXT_NO_LOGGER_NAMED, loggerName(logger)));
  if (!changes) {
    printRoom(*now.logger);
    return EXIT_OK;
  }
  Room room = now.logger->room.value_or(Room{});
  // The status needs no second look: the checks depend on the options and not on the room, and the
  // same options passed above.
  changedRoom(c, call, room, changes);
  const SiteChangeResult r = setRoom(*archive, logger, room);
  if (!r.ok())
    return refusal(r, logger);
  // Names the logger by the identifier the archive returned, which can differ from the one typed
  // where that was an earlier one.
  printLine(fillText(TEXT_ROOM_SET, terminalField(loggerName(now.logger->identifier))));
  return EXIT_OK;
}

int runArchiveRooms(const Invocation &call, CliScreen &) {
  int status = EXIT_OK;
  Archive *archive = archiveFor(ArchiveMode::Read, status);
  if (!archive)
    return status;
  const SiteLoggersResult all = siteLoggers(*archive, call.value(kOptionBuilding),
                                            call.has(kOptionHidden) ? HiddenLoggers::Included : HiddenLoggers::LeftOut);
  if (!all.ok())
    return report(EXIT_ARCHIVE, fillText(TEXT_ARCHIVE_UNREADABLE, all.reason));
  for (const SiteLogger &l : all.loggers) {
    const Room room = l.room.value_or(Room{});
    // The eight values must keep the order and number of the format's fields. The temporary
    // strings behind c_str() live until the end of this statement, so the pointers hold for the
    // call.
    printFormatted(kRoomsLine, roomField(l.room).c_str(), buildingField(l.room).c_str(),
                   terminalField(loggerName(l.identifier)).c_str(), sizeField(room.volumeM3).c_str(),
                   sizeField(room.areaM2).c_str(), occupantsField(room.occupants).c_str(),
                   earlierField(l.earlier).c_str(), l.hidden ? std::string(kHiddenMark).c_str() : kNoValue.data());
  }
  return EXIT_OK;
}

int runArchiveJoin(const Invocation &call, CliScreen &) {
  const Command &c = *findCommand(kCommandArchiveJoin);
  const std::string later = call.value(kOptionLogger), earlier = call.value(kOptionEarlier);
  // Testing the values covers both an absent option and an empty one.
  if (later.empty() || earlier.empty())
    return usage(&c, TEXT_NEEDS_LOGGER_AND_EARLIER);
  int status = EXIT_OK;
  Archive *archive = archiveFor(ArchiveMode::Write, status);
  if (!archive)
    return status;
  const std::string laterId = identifierOfName(later), earlierId = identifierOfName(earlier);
  const SiteChangeResult r = joinLogger(*archive, laterId, earlierId);
  // The sentence for JoinedElsewhere is about the earlier identifier, the other refusals about the
  // later, so the name handed on depends on the refusal.
  if (!r.ok())
    return refusal(r, r.refused == SiteRefusal::JoinedElsewhere ? earlierId : laterId);
  printLine(fillText(TEXT_JOINED, terminalField(loggerName(earlierId)), terminalField(loggerName(laterId))));
  return EXIT_OK;
}

int runArchiveHide(const Invocation &call, CliScreen &) { return hideOrShow(kCommandArchiveHide, call, true); }
int runArchiveUnhide(const Invocation &call, CliScreen &) { return hideOrShow(kCommandArchiveUnhide, call, false); }

} // namespace cli
