// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr const char *fileName = "local.ini";

// access() underneath: a read-only mount counts as not writable even for root.
bool fileSystemWritable(const QString &path) {
  const QFileInfo file(path);
  if (file.exists())
    return file.isWritable();
  // A missing file can be created only if its folder is writable. A folder that does not exist
  // counts as not writable, so it has to be made before this is asked.
  return QFileInfo(file.absolutePath()).isWritable();
}

} // namespace

SettingsLocation chooseSettingsFolder(const SettingsPaths &paths, const WritablePath &writable) {
  const QString beside = QDir(paths.programFolder).filePath(fileName);
  // A read-only file here does not end the search: it can still serve below as the source of the
  // user's copy.
  if (QFileInfo(beside).isFile() && writable(beside))
    return {paths.programFolder, {}};

  // QDir takes an empty path as the current directory, so without a user folder the file name is
  // left empty too and the checks below can tell.
  const QString userFile = paths.userFolder.isEmpty() ? QString() : QDir(paths.userFolder).filePath(fileName);
  // The user's copy is theirs from the first start on: never replaced.
  if (!userFile.isEmpty() && QFileInfo::exists(userFile))
    return {paths.userFolder, {}};

  QString source;
  // The shipped default comes first; the file beside the executable is taken only when there is no
  // shipped one.
  for (const QString &candidate : {paths.shippedDefault, beside})
    if (!candidate.isEmpty() && QFileInfo(candidate).isFile()) {
      source = candidate;
      break;
    }
  if (source.isEmpty())
    return {paths.userFolder.isEmpty() ? paths.programFolder : paths.userFolder,
            QString("The default settings file %1 is missing, so the program starts with its built-in settings. "
                    "Reinstall the program, or put a local.ini into %2.")
                .arg(QDir::toNativeSeparators(paths.shippedDefault),
                     QDir::toNativeSeparators(paths.userFolder.isEmpty() ? paths.programFolder : paths.userFolder))};

  QString why;
  // The order matters: mkpath creates the folder before writable is asked about a file that does
  // not exist yet. The first obstacle met becomes the reason shown to the user.
  if (userFile.isEmpty())
    why = "the system names no configuration folder for this user";
  else if (!QDir().mkpath(paths.userFolder) || !writable(userFile))
    why = QString("the folder %1 cannot be written").arg(QDir::toNativeSeparators(paths.userFolder));
  else {
    QFile from(source);
    // QFile::copy refuses to overwrite, so a file that has appeared since the check above is kept
    // and the call ends in the error branch.
    if (from.copy(userFile)) {
      // The copy keeps the default's mode, which may be read-only; the user's
      // own settings must take the program's changes at exit.
      QFile::setPermissions(userFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther);
      return {paths.userFolder, {}};
    }
    why = from.errorString();
  }
  // Reading the default still gives the right settings; only changes are lost.
  return {QFileInfo(source).absolutePath(),
          QString("Your settings file %1 cannot be created (%2). The settings are read from %3, and changes made "
                  "in this session are not saved.")
              .arg(QDir::toNativeSeparators(userFile), why, QDir::toNativeSeparators(source))};
}

SettingsLocation settingsFolder() {
  const QString program = QCoreApplication::applicationDirPath();
  // The default is found relative to the executable: a program in /usr/bin gives
  // /usr/share/ventarium/local.ini once cleanPath has removed the "..".
  return chooseSettingsFolder({program, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                               QDir::cleanPath(program + "/../share/ventarium/local.ini")},
                              fileSystemWritable);
}

QString defaultArchiveFile(const SettingsLocation &settings) {
  const QString program = QCoreApplication::applicationDirPath();
  // Canonical paths make a folder reached through a link equal to its target. A settings folder
  // that does not exist yields an empty path, which does not match the program's, so the archive
  // then goes to the user's data folder.
  const bool beside = QFileInfo(settings.folder).canonicalFilePath() == QFileInfo(program).canonicalFilePath();
  const QString folder = beside ? program : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(folder).filePath("archive.sqlite");
}

} // namespace platform
