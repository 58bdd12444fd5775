// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_location.h"

#include <QDir>
#include <QString>

#include "base/ascii_case.h"

namespace {

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

ArchiveLocationKind archiveLocationKind(std::string_view location) {
  if (location.empty())
    return ArchiveLocationKind::Empty;
  if (equalsNoCase(location, "off"))
    return ArchiveLocationKind::Off;
  if (startsWithNoCase(location, "postgresql://") || startsWithNoCase(location, "postgres://"))
    return ArchiveLocationKind::Postgres;
  // An archive in memory is gone with the run that archived into it, and a
  // file: URI would be made a folder "file:" beside the program.
  if (equalsNoCase(location, ":memory:") || startsWithNoCase(location, "file:"))
    return ArchiveLocationKind::NoPlace;
  return ArchiveLocationKind::SqliteFile;
}

ArchiveLocationRead readArchiveLocation(std::string_view location) {
  const QString where = qtext(location).trimmed();
  return {archiveLocationKind(where.toCaseFolded().toStdString()), where.toStdString()};
}

std::string archiveLocationFrom(std::string_view location, std::string_view folder, std::string_view home) {
  const ArchiveLocationRead read = readArchiveLocation(location);
  if (read.kind != ArchiveLocationKind::SqliteFile)
    return std::string(location);
  const QString path = qtext(read.where);
  if (path.startsWith("~/"))
    return QDir::cleanPath(qtext(home) + path.mid(1)).toStdString();
  if (QDir::isAbsolutePath(path))
    return std::string(location);
  return QDir::cleanPath(QDir(qtext(folder)).absoluteFilePath(path)).toStdString();
}
