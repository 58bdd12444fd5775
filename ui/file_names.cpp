// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_names.h"

#include <QByteArray>
#include <QFile>

namespace ui {

// Converts names with Qt's own file name encoding; the size is passed along, so the view needs no
// terminator.
QString qtFileName(std::string_view systemName) {
  return QFile::decodeName(QByteArray(systemName.data(), static_cast<qsizetype>(systemName.size())));
}

std::string systemFileName(const QString &name) { return QFile::encodeName(name).toStdString(); }

} // namespace ui
