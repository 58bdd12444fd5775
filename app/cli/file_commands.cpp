// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/file_commands.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

#include "app/cli/exit_status.h"
#include "app/cli/options.h"
#include "app/cli/terminal_text.h"
#include "base/bounded_copy.h"
#include "base/fill_text.h"
#include "core/file_commands.h"
#include "data/csv_export.h"
#include "data/datasets.h"
#include "data/state.h"
#include "data/statistics.h"
#include "platform/file_writer.h"

namespace cli {

// Writes data set 0 with the Save command itself: its dialog chooses the
// path, its question is answered by --force.
int saveDownload(CliScreen &screen, const std::string &path, bool force) {
  screen.takeBoxes();
  screen.setChosenFile(path);
  screen.setConfirmAnswer(force);
  const FileResult saved = SaveFileCallBack();
  screen.setConfirmAnswer(false);
  screen.takeBoxes();
  switch (saved.status) {
  case FileStatus::Done:
    return EXIT_OK;
  case FileStatus::NotReplaced:
    return report(EXIT_FILE, fillText(TEXT_FILE_EXISTS, path));
  case FileStatus::PathTooLong:
    return report(EXIT_FILE, fillText(TEXT_SAVE_PATH_TOO_LONG, path));
  case FileStatus::NotWritten:
    return report(EXIT_FILE, fillText(TEXT_SAVE_NOT_WRITTEN_BECAUSE, path, saved.reason));
  default:
    return report(EXIT_FILE, fillText(TEXT_SAVE_NOT_WRITTEN, path));
  }
}

// Refused before any work, which for a download can take minutes, by what
// the writer will meet there: it writes a device or a FIFO as it is (so no
// folder of it need be writable) and follows no link another user planted
// in a folder everybody may write. The name is the bytes given, which need
// not be UTF-8.
int checkTarget(const std::string &out, bool force) {
  namespace fs = std::filesystem;
  using platform::WriteTargetKind;
  std::error_code ec;
  const fs::path given = fs::absolute(fs::path(out), ec);
  const platform::WriteTarget target = platform::writeTargetOf(given.string());
  if (target.kind == WriteTargetKind::PlantedLink)
    return report(EXIT_FILE, fillText(TEXT_ABOUT, out, target.reason));
  const bool exists = target.kind == WriteTargetKind::Regular || target.kind == WriteTargetKind::Special ||
                      target.kind == WriteTargetKind::Folder;
  if (exists && !force)
    return report(EXIT_FILE, fillText(TEXT_FILE_EXISTS, out));
  if (target.kind == WriteTargetKind::Folder)
    return report(EXIT_FILE, fillText(TEXT_FILE_IS_FOLDER, out));
  if (target.kind == WriteTargetKind::Special)
    return EXIT_OK;
  // The temporary file goes beside the file the links lead to.
  const fs::path file = target.kind == WriteTargetKind::Unreachable ? given : fs::path(target.file);
  const fs::path folder = file.parent_path();
  if (!fs::is_directory(folder, ec))
    return report(EXIT_FILE, fillText(TEXT_NO_FOLDER, folder.string()));
  if (target.kind == WriteTargetKind::Unreachable)
    return report(EXIT_FILE, fillText(TEXT_ABOUT, out, target.reason));
  // The writer needs the folder, or else a file it may write in place.
  const QFileInfo qtFolder(QFile::decodeName(QByteArray::fromStdString(folder.string())));
  const QFileInfo qtFile(QFile::decodeName(QByteArray::fromStdString(file.string())));
  if (QFile::encodeName(qtFolder.filePath()).toStdString() == folder.string() && !qtFolder.isWritable() &&
      !(exists && qtFile.isWritable()))
    return report(EXIT_FILE, fillText(TEXT_FOLDER_NOT_WRITABLE, folder.string()));
  return EXIT_OK;
}

// Data set 0 as CSV in the format local.ini and the system locale give.
int writeCsv(int set, const std::string &path) {
  std::string reason;
  if (!exportCsvFile(set, path.c_str(), reason))
    return notWritten(path, reason);
  printLine(fillText(TEXT_RECORDS_WRITTEN, dataSets.loggedLength[set], path));
  return EXIT_OK;
}

int notWritten(const std::string &path, const std::string &reason) {
  return report(EXIT_FILE, reason.empty() ? fillText(TEXT_NOT_WRITTEN, path) : fillText(TEXT_ABOUT, path, reason));
}

int loadDataFile(CliScreen &screen, const std::string &path) {
  if (path.size() >= sizeof dataSets.fileName)
    return report(EXIT_READ, fillText(TEXT_PATH_TOO_LONG, path));
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::path(path), ec))
    return report(EXIT_READ, fillText(TEXT_READ_FOLDER, path));
  if (!std::filesystem::exists(std::filesystem::path(path), ec))
    return report(EXIT_READ, fillText(TEXT_NO_FILE, path));
  screen.takeBoxes();
  takeFileName(path);
  const FileResult loaded = load_file(0);
  screen.takeBoxes();
  if (!loaded.notice.empty())
    report(0, fillText(TEXT_WARNING_ABOUT, path, loaded.notice));
  switch (loaded.status) {
  case FileStatus::Done:
    return EXIT_OK;
  case FileStatus::CountDiffers:
    return report(EXIT_INCOMPLETE, fillText(TEXT_READ_INCOMPLETE, path, loaded.reason));
  case FileStatus::OrderNotChosen:
    return report(EXIT_READ, fillText(TEXT_DATES_ALIKE, path, loaded.reason));
  default:
    return report(EXIT_READ, loaded.reason.empty() ? fillText(TEXT_NOT_A_DATA_FILE, path)
                                                   : fillText(TEXT_ABOUT, path, loaded.reason));
  }
}

int runConvert(const Invocation &call, CliScreen &screen) {
  if (!call.has(kOptionCsv) || call.value(kOptionCsv).empty())
    return usage(findCommand(kCommandConvert), TEXT_CONVERT_NEEDS_CSV);
  const std::string out = call.value(kOptionCsv);
  if (const int status = checkTarget(out, call.has(kOptionForce)); status != EXIT_OK)
    return status;
  const int loaded = loadDataFile(screen, call.arguments[0]);
  if (loaded != EXIT_OK && loaded != EXIT_INCOMPLETE)
    return loaded;
  // What an incomplete file holds is converted all the same; its status says so.
  if (const int written = writeCsv(0, out); written != EXIT_OK)
    return written;
  return loaded;
}

int runStats(const Invocation &call, CliScreen &screen) {
  const int loaded = loadDataFile(screen, call.arguments[0]);
  if (loaded != EXIT_OK && loaded != EXIT_INCOMPLETE)
    return loaded;
  printLine(call.arguments[0]);
  printText(statisticsReport());
  return loaded;
}

} // namespace cli
