// SPDX-License-Identifier: GPL-3.0-or-later
// Which local.ini a program uses. A program run from its build or from an
// unpacked folder keeps its settings beside the executable; an installed one
// cannot write there and keeps them in the user's configuration folder,
// started from the default that the package ships.
#pragma once

#include <QString>
#include <functional>

namespace platform {

struct SettingsLocation {
  QString folder;  // for program.prjDirName
  QString problem; // empty, or what the user must be told before start-up
};

struct SettingsPaths {
  QString programFolder;  // the executable's folder
  QString userFolder;     // the user's configuration folder of the program
  QString shippedDefault; // the default local.ini an installation ships
};

// Whether the program may write the file (an existing one) or create it (a
// missing one) at this path.
using WritablePath = std::function<bool(const QString &path)>;

// The decision itself: a writable local.ini beside the executable wins; else
// the user's copy, made once from the shipped default (or from the read-only
// local.ini beside the executable) and never replaced afterwards.
SettingsLocation chooseSettingsFolder(const SettingsPaths &paths, const WritablePath &writable);

// For the executables: this program's paths and the file system's own answer
// to writability. Needs a QCoreApplication with its application name set.
SettingsLocation settingsFolder();

// The archive's SQLite file when local.ini names none: beside the program
// when its settings are (a build or an unpacked folder, which keeps all of
// its files together), else in the user's data folder.
QString defaultArchiveFile(const SettingsLocation &settings);

} // namespace platform
