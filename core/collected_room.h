// SPDX-License-Identifier: GPL-3.0-or-later
// What a collection tells of each logger's room: the days its download ended
// or added, judged as the report judges them, from what the archive held of
// those days before the download was archived and what it holds after; and
// the desktop notice of the rooms whose new days failed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive.h"
#include "core/archive_range.h"
#include "data/ventilation.h"
#include "seams/desktop_notice.h"

// The archive's records of the days a download reaches into, before the
// download is archived: every recording with records there, since the
// download may go on in any of them, or begin one of its own.
struct HeldBefore {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::string loggerId; // the identifier's bytes
  uint32_t from = 0;    // the day before the download's first record, for hours across midnight
  uint32_t to = 0;      // the download's last record
  std::vector<ArchiveRange> recordings;
  bool ok() const { return status == ArchiveStatus::Done; }
};
HeldBefore heldBefore(Archive &archive, std::string_view loggerId, uint32_t first, uint32_t last);

struct CollectedRoom {
  std::string room;             // as people and scripts read it: "4B North", or the logger's name without a room
  std::vector<DayFigures> days; // the days the download ended or added, oldest first
};
struct CollectedRoomResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  CollectedRoom room;
  bool ok() const { return status == ArchiveStatus::Done; }
};
// After the download went into `recording`: its days, judged by the room's
// occupied hours and profile where it has its own, else the site's report
// settings, and the CO2 bands.
CollectedRoomResult collectedRoom(Archive &archive, const HeldBefore &before, int recording);

// The rooms whose new days failed, with those days; none when no day failed.
std::optional<DesktopNotice> failedRoomsNotice(std::span<const CollectedRoom> rooms);
