// SPDX-License-Identifier: GPL-3.0-or-later
// The site report's rooms as the archive holds them: every logger's history
// that is not hidden (one building's, where one is named), each with its
// room, its records over the period under every identifier it had, and the
// report settings that hold for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "data/site_report.h"

struct SiteRoomsResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::vector<SiteRoomInput> rooms;
  bool ok() const { return status == ArchiveStatus::Done; }
};

// Each room's own occupied hours and profile where the archive gives them,
// else the site's; its size from the archive, else from local.ini's
// [Rooms]. A period that holds records of several recordings of a logger is
// judged by the newest of them, and the room's notes say so.
SiteRoomsResult readSiteRooms(Archive &archive, std::string_view building, const ReportPeriod &period,
                              const ReportSettings &site, const RoomSettings &sizes);

// A logger's names as the site report shows them: the newest, then the
// earlier ones it was joined to, "QX-2 / QX-1".
std::string siteLoggerNames(const SiteLogger &logger);
