// SPDX-License-Identifier: GPL-3.0-or-later
// What a site knows of its loggers beyond their records: the room each one
// stands in, the earlier identifier of a logger whose identifier was changed
// (Set ID), and which loggers its lists leave out.
//
// A logger joined to the one it became is one history with it: its records,
// its room and its mark belong to the newest name (the history's head), and
// every list shows that history once, with all its names. A hidden logger
// is left out of lists and kept whole; showing it again brings it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "data/state.h"

// A room as a site describes it. Its size is its volume in m3, which the air
// change rate per person needs, or its floor area in m2, or both (the one
// is not worked out from the other: rooms differ in height). The occupied
// hours and the criteria profile are given only where they differ from the
// site's, in the words of local.ini's [Report] (Days "Mon-Fri", Hours
// "08:00-16:00", Profile "school-natural"); empty where the site's hold.
struct Room {
  std::string room;     // as the site names it: "4B"
  std::string building; // empty where the site has one building
  std::optional<double> volumeM3;
  std::optional<double> areaM2;
  int occupants = 0; // usually; 0 where not known
  std::string days, hours, profile;
  std::string note;
  // As the per-person rates of the decays need it: unknown without a volume.
  RoomSize size() const { return {volumeM3.value_or(0), occupants}; }
  bool operator==(const Room &) const = default;
};

// The site's report settings as they hold for the room: its own days, hours
// and profile where it names them (each in local.ini's words; one that does
// not read is left to the site's).
ReportSettings roomReportSettings(const Room &room, const ReportSettings &site);

// A logger of the site: one history, shown under its newest name.
struct SiteLogger {
  std::string identifier;           // its bytes (archive/logger_name.h is how it is shown)
  std::vector<std::string> earlier; // the identifiers joined to it, earliest first
  std::optional<Room> room;         // none set yet
  bool hidden = false;
};

struct RoomResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::optional<SiteLogger> logger; // none where the archive does not know the logger
  bool ok() const { return status == ArchiveStatus::Done; }
};

// The history a logger belongs to (by any of its names), with its room.
RoomResult roomOf(Archive &archive, std::string_view loggerId);

struct SiteLoggersResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  // By building, then room, then name; those without a room after them,
  // by name.
  std::vector<SiteLogger> loggers;
  bool ok() const { return status == ArchiveStatus::Done; }
};

// Every history of the archive, each once with its room: only those of
// `building` where one is named, and hidden ones only when asked for.
enum class HiddenLoggers { LeftOut, Included };
SiteLoggersResult siteLoggers(Archive &archive, std::string_view building = {},
                              HiddenLoggers hidden = HiddenLoggers::LeftOut);

// Why a change of the site was refused, where it was: nothing was written.
enum class SiteRefusal {
  None,
  UnknownLogger,   // the archive knows no logger of that name
  SameHistory,     // join: the two names are one history already
  JoinedElsewhere, // join: the earlier logger is joined to another already
  BadRoom,         // setRoom: a size or number of occupants not above 0
};

struct SiteChangeResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  SiteRefusal refused = SiteRefusal::None;
  std::string refusedLogger; // the identifier the refusal names
  bool ok() const { return status == ArchiveStatus::Done && refused == SiteRefusal::None; }
};

// Sets the room of a logger's history, replacing the one it had.
SiteChangeResult setRoom(Archive &archive, std::string_view loggerId, const Room &room);

// Joins `earlierId` to the history of `loggerId`, which it was before its
// identifier was changed: ranges, reports and lists of `loggerId` take in
// its records from then on. Its room goes with it where the history has none.
SiteChangeResult joinLogger(Archive &archive, std::string_view loggerId, std::string_view earlierId);

// Leaves a logger's history out of lists, or brings it back.
SiteChangeResult hideLogger(Archive &archive, std::string_view loggerId, bool hidden = true);
