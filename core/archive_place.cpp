// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive_place.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <memory>

#include "archive/archive_location.h"
#include "core/state.h"
#include "seams/screen.h"

std::string archiveLocation() {
  return archiveSettings.database.empty() ? archiveSettings.defaultLocation : archiveSettings.database;
}

std::string shownArchiveLocation() { return archiveLocationShown(archiveLocation()); }

void setArchiveDatabase(const std::string &database) { archiveSettings.database = database; }
void setArchiveDefaultLocation(const std::string &location) { archiveSettings.defaultLocation = location; }
void skipArchive(bool skip) { archiveSettings.skip = skip; }
void allowPlainArchiveServer(bool allowed) { archiveSettings.allowPlain = allowed; }
void tellArchiveWarningsTo(std::function<void(const std::string &)> told) {
  archiveSettings.warningTold = std::move(told);
}
void endArchiveWaitsWhen(std::function<bool()> asked) { archiveSettings.endAsked = std::move(asked); }
void archiveDownloadsWhenAsked(bool asked) { archiveSettings.whenAsked = asked; }

ArchiveAccess runArchive(ArchiveMode mode) {
  const std::string location = archiveLocation();
  const ArchiveLocationRead read = readArchiveLocation(location);
  if (archiveSettings.skip || location.empty() || read.kind == ArchiveLocationKind::Off)
    return {nullptr, ArchiveStatus::Off, {}};
  // An archive open to write serves a reader as well, not the other way round.
  if (openArchiveOfRun.archive && openArchiveOfRun.location == location &&
      (!openArchiveOfRun.readOnly || mode == ArchiveMode::Read))
    return {openArchiveOfRun.archive, ArchiveStatus::Done, {}};
  closeRunArchive();
  // A SQLite file's folder may not exist yet on a first start; the driver
  // makes the file but not its folders.
  if (read.kind == ArchiveLocationKind::SqliteFile && mode == ArchiveMode::Write)
    QDir().mkpath(QFileInfo(QString::fromStdString(read.where)).absolutePath());
  // Before the connection is tried: whoever is in the middle hears the
  // user's name whether or not the server answers.
  if (const std::string warning = archiveServerWarning(location, archiveSettings.allowPlain); !warning.empty()) {
    sendUserMessage(warning, COLOUR_RED);
    if (archiveSettings.warningTold)
      archiveSettings.warningTold(warning);
  }
  ArchiveResult result =
      openArchive(location, archiveSettings.waitMs, mode, archiveSettings.endAsked, archiveSettings.allowPlain);
  if (!result.ok())
    return {nullptr, result.status, result.reason};
  openArchiveOfRun.archive = result.archive.release();
  openArchiveOfRun.location = location;
  openArchiveOfRun.readOnly = mode == ArchiveMode::Read;
  return {openArchiveOfRun.archive, ArchiveStatus::Done, {}};
}

ArchiveAccess runArchiveToView() {
  const ArchiveAccess read = runArchive(ArchiveMode::Read);
  return read.status == ArchiveStatus::OlderSchema ? runArchive(ArchiveMode::Write) : read;
}

void closeRunArchive() {
  delete openArchiveOfRun.archive;
  openArchiveOfRun.archive = nullptr;
  openArchiveOfRun.location.clear();
  openArchiveOfRun.readOnly = false;
}
