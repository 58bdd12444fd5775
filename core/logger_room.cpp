// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/logger_room.h"

#include "data/air_change.h"

// Copies a logger's room and earlier identifiers out of the archive, leaving them empty when the
// lookup fails, and prefers the archive's known size over the local settings.
LoggerRoom loggerRoom(Archive &archive, std::string_view loggerId) {
  LoggerRoom out;
  const RoomResult r = roomOf(archive, loggerId);
  if (r.ok() && r.logger) {
    out.room = r.logger->room;
    out.earlier = r.logger->earlier;
  }
  return out;
}

RoomSize decayRoom(const LoggerRoom &room, const RoomSettings &local, std::string_view loggerId) {
  if (room.room && room.room->size().known())
    return room.room->size();
  return roomOfLogger(local, loggerId);
}
