// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/file_writer.h"
#include "platform/texts.h"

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
  if (QFileInfo(beside).isFile() && writable(beside))
    return {paths.programFolder, {}};

  const QString userFile = paths.userFolder.isEmpty() ? QString() : QDir(paths.userFolder).filePath(fileName);
  // The user's copy is theirs from the first start on: never replaced.
  if (!userFile.isEmpty() && QFileInfo::exists(userFile))
    return {paths.userFolder, {}};

  QString source;
  for (const QString &candidate : {paths.shippedDefault, beside})
    if (!candidate.isEmpty() && QFileInfo(candidate).isFile()) {
      source = candidate;
      break;
    }
  if (source.isEmpty()) {
    const QString folder = paths.userFolder.isEmpty() ? paths.programFolder : paths.userFolder;
    // A build leaves its CMakeCache.txt one folder above the program: there
    // a build, not a reinstall, brings the default back.
    const QString build = QFileInfo(paths.programFolder + "/..").absoluteFilePath();
    if (QFileInfo::exists(QDir(build).filePath("CMakeCache.txt")))
      return {folder, QString(TEXT_NO_DEFAULT_SETTINGS_IN_BUILD)
                          .arg(QDir::toNativeSeparators(beside), QDir::toNativeSeparators(QDir::cleanPath(build)))};
    return {folder, QString(TEXT_NO_DEFAULT_SETTINGS)
                        .arg(QDir::toNativeSeparators(paths.shippedDefault), QDir::toNativeSeparators(folder))};
  }

  QString why;
  if (userFile.isEmpty())
    why = TEXT_NO_CONFIGURATION_FOLDER;
  else if (!QDir().mkpath(paths.userFolder) || !writable(userFile))
    why = QString(TEXT_FOLDER_NOT_WRITABLE).arg(QDir::toNativeSeparators(paths.userFolder));
  else {
    // Made as every other file of the program, with the user's umask: a copy
    // would take the default's mode (often read-only, always readable by
    // all), and the user's own settings must take the program's changes at
    // exit and be as private as the user keeps new files.
    QFile from(source);
    std::string reason;
    if (!from.open(QIODevice::ReadOnly))
      why = from.errorString();
    else {
      const QByteArray text = from.readAll();
      if (from.error() != QFileDevice::NoError)
        why = from.errorString();
      else if (platform::writeWholeFile(QFile::encodeName(userFile).toStdString(),
                                        std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                        reason))
        return {paths.userFolder, {}};
      else
        why = QString::fromLocal8Bit(reason.c_str());
    }
  }
  // Reading the default still gives the right settings; only changes are lost.
  return {QFileInfo(source).absolutePath(),
          QString(TEXT_SETTINGS_NOT_CREATED)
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
