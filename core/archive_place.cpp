// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive_place.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <memory>

#include "archive/archive_location.h"
#include "core/state.h"

namespace {
// Never closed by a destructor at exit: by then Qt may have unloaded the
// database drivers. The programs close it while Qt runs; else the system does.
Archive *opened = nullptr;
std::string openedLocation;
} // namespace

std::string archiveLocation() {
  return archiveSettings.database.empty() ? archiveSettings.defaultLocation : archiveSettings.database;
}

void setArchiveDatabase(const std::string &database) { archiveSettings.database = database; }
void setArchiveDefaultLocation(const std::string &location) { archiveSettings.defaultLocation = location; }
void skipArchive(bool skip) { archiveSettings.skip = skip; }

ArchiveAccess runArchive() {
  const std::string location = archiveLocation();
  const ArchiveLocationKind kind = archiveLocationKind(location);
  if (archiveSettings.skip || kind == ArchiveLocationKind::Empty || kind == ArchiveLocationKind::Off) {
    return {nullptr, ArchiveStatus::Off, {}};
  }
  if (opened && openedLocation == location)
    return {opened, ArchiveStatus::Done, {}};
  closeRunArchive();
  // A SQLite file's folder may not exist yet on a first start; the driver
  // makes the file but not its folders.
  if (kind == ArchiveLocationKind::SqliteFile) {
    const QString folder = QFileInfo(QString::fromStdString(location)).absolutePath();
    QDir().mkpath(folder);
  }
  ArchiveResult result = openArchive(location, archiveSettings.waitMs);
  if (!result.ok())
    return {nullptr, result.status, result.reason};
  opened = result.archive.release();
  openedLocation = location;
  return {opened, ArchiveStatus::Done, {}};
}

void closeRunArchive() {
  delete opened;
  opened = nullptr;
  openedLocation.clear();
}
