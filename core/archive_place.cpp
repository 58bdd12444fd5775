// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive_place.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <memory>

#include "archive/archive_location.h"
#include "core/state.h"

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
  if (openArchiveOfRun.archive && openArchiveOfRun.location == location)
    return {openArchiveOfRun.archive, ArchiveStatus::Done, {}};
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
  openArchiveOfRun.archive = result.archive.release();
  openArchiveOfRun.location = location;
  return {openArchiveOfRun.archive, ArchiveStatus::Done, {}};
}

void closeRunArchive() {
  delete openArchiveOfRun.archive;
  openArchiveOfRun.archive = nullptr;
  openArchiveOfRun.location.clear();
}
