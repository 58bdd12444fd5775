// SPDX-License-Identifier: GPL-3.0-or-later
// The room of a logger whose records are read from the archive: the
// archive's, which a site keeps for every PC that collects into it, and the
// logger's earlier identifiers, which a report names beside it. local.ini's
// [Rooms] stays for data files, and for a logger the archive has no size of.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "data/state.h"

struct LoggerRoom {
  std::optional<Room> room;         // none set, or none in the archive
  std::vector<std::string> earlier; // identifiers joined to the logger, earliest first
};

// What the archive knows of the logger's room; none where it cannot be read:
// a report or a list goes on without it.
LoggerRoom loggerRoom(Archive &archive, std::string_view loggerId);

// The room the per-person rates of the decays take: the archive's where it
// gives a volume and occupants, else local.ini's for the logger.
RoomSize decayRoom(const LoggerRoom &room, const RoomSettings &local, std::string_view loggerId);
