// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_location.h"

#include "base/ascii_case.h"

ArchiveLocationKind archiveLocationKind(std::string_view location) {
  if (location.empty())
    return ArchiveLocationKind::Empty;
  if (equalsNoCase(location, "off"))
    return ArchiveLocationKind::Off;
  if (startsWithNoCase(location, "postgresql://") || startsWithNoCase(location, "postgres://"))
    return ArchiveLocationKind::Postgres;
  return ArchiveLocationKind::SqliteFile;
}
