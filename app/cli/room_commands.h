// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's site: the room of each logger (`archive room`, `archive
// rooms`), a logger joined to its earlier identifier (`archive join`), and
// loggers left out of the lists (`archive hide`, `archive unhide`).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"
#include "archive/rooms.h"

namespace cli {

int runArchiveRoom(const Invocation &call, CliScreen &screen);
int runArchiveRooms(const Invocation &call, CliScreen &screen);
int runArchiveJoin(const Invocation &call, CliScreen &screen);
int runArchiveHide(const Invocation &call, CliScreen &screen);
int runArchiveUnhide(const Invocation &call, CliScreen &screen);

// How a list names a logger's room, building and earlier identifiers: "-"
// for none.
std::string roomField(const std::optional<Room> &room);
std::string buildingField(const std::optional<Room> &room);
std::string earlierField(const std::vector<std::string> &earlier);

} // namespace cli
