// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_commands.h"

#include <QFile>
#include <QString>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/bounded_copy.h"
#include "base/fill_text.h"
#include "base/ini_words.h"
#include "base/state.h"
#include "core/logger_settings.h"
#include "core/settings_file.h"
#include "core/texts.h"
#include "core/unsaved_download.h"
#include "data/csv_export.h"
#include "data/data_file.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "display/redraw.h"
#include "seams/file_writer.h"
#include "seams/screen.h"

namespace {

// File names are the bytes the user gave: Qt would take them as UTF-8 text and
// name another file where a byte is not.
bool fileExists(const std::string &path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(path), ec);
}

// The chosen path becomes the data set's name; one that does not fit its
// buffer is refused rather than cut, which would name another file.
bool takePath(const std::string &path) {
  if (path.size() >= sizeof dataSets.fileName) {
    sendUserMessage(TEXT_FILE_OPEN_ERROR, COLOUR_RED);
    sessionScreen().message(TEXT_FILE_OPEN_ERROR, fillText(TEXT_PATH_TOO_LONG, path));
    return false;
  }
  takeFileName(path);
  return true;
}

// Where a save dialog starts: the suggested name in the folder last used for
// the kind of file; a bare name without one, which the dialog puts in the
// current folder.
std::string suggestedPath(const char *folder, const std::string &name) {
  std::string start = folder;
  if (!start.empty() && start.back() != '/' && start.back() != '\\')
    start += '/';
  return start + name;
}

// The status line after a file was written names it, and the folder it lies in
// where the path names one.
void reportWritten(const char *inFolder, const char *alone, const std::string &path) {
  const std::string folder = folderOf(path);
  sendUserMessage(folder.empty() ? fillText(alone, fileNameOf(path)) : fillText(inFolder, fileNameOf(path), folder),
                  COLOUR_BLUE);
}

} // namespace

// Whether the file is there, not whether it can be read: an unreadable file
// is not replaced without the question either.
bool mayWriteFile(const std::string &path) {
  return !fileExists(path) || sessionScreen().confirm(TEXT_WARNING, fillText(TEXT_REPLACE_FILE, path));
}

FileResult SaveFileCallBack() {
  const std::string path = sessionScreen().chooseFile(FileDialog::Save, TEXT_SAVE_FILE,
                                                      suggestedPath(sLocal.savePath, suggestedFileName(0, ".txt")));
  if (path.empty())
    return {FileStatus::Cancelled, {}};
  if (!takePath(path))
    return {FileStatus::PathTooLong, {}};
  if (!mayWriteFile(path))
    return {FileStatus::NotReplaced, {}};

  std::string reason;
  if (!writeWholeFile(path, buildDataFileText(), reason)) {
    // The old file is left whole and the data stay unsaved, so leaving the
    // program still asks.
    sendUserMessage(TEXT_SAVE_FAILED, COLOUR_RED);
    sessionScreen().message(TEXT_FILE_OPEN_ERROR, fillText(TEXT_FILE_NOT_WRITTEN, path, reason));
    return {FileStatus::NotWritten, reason};
  }
  if (dataSetSaved()) {
    loggerRecordsKept(dataSets.loggedLength[0]);
    setFile_description(0);
  }
  // Saved files are opened again: the open dialog starts where they went.
  rememberFolder(FolderSetting::Save, path);
  rememberFolder(FolderSetting::Retrieve, path);
  reportWritten(TEXT_SAVED_IN_FOLDER, TEXT_SAVED, path);
  dataSetsChanged(0);
  return {};
}

FileResult ExportCsvCallBack() {
  int set = dataSets.loggedLength[0] > 0 ? 0 : dataSets.loggedLength[1] > 0 ? 1 : -1;
  const bool both = set == 0 && dataSets.loggedLength[1] > 0;
  if (both) {
    set =
        sessionScreen().chooseAnswer(TEXT_EXPORT_CSV, TEXT_WHICH_SET_TO_EXPORT, {TEXT_EXPORT_SET_1, TEXT_EXPORT_SET_2});
    if (set != 0 && set != 1)
      return {FileStatus::Cancelled, {}};
  }
  if (set < 0) {
    // Asked before the dialog, so that nobody picks a file for nothing.
    sendUserMessage(TEXT_NO_DATA_TO_EXPORT, COLOUR_RED);
    sessionScreen().message(TEXT_WARNING, TEXT_NO_RECORDS_TO_EXPORT);
    return {FileStatus::NothingToExport, {}};
  }
  const char *folder = sLocal.exportPath[0] ? sLocal.exportPath : sLocal.savePath;
  const std::string path = sessionScreen().chooseFile(FileDialog::ExportCsv, TEXT_EXPORT_CSV,
                                                      suggestedPath(folder, suggestedFileName(set, ".csv")));
  if (path.empty())
    return {FileStatus::Cancelled, {}};
  if (!mayWriteFile(path))
    return {FileStatus::NotReplaced, {}};

  std::string reason;
  if (!exportCsvFile(set, path.c_str(), reason)) {
    sendUserMessage(TEXT_EXPORT_FAILED, COLOUR_RED);
    sessionScreen().message(TEXT_EXPORT_ERROR, fillText(TEXT_FILE_NOT_WRITTEN, path, reason));
    return {FileStatus::NotWritten, reason};
  }
  // An export is no save: an unsaved download stays unsaved.
  rememberFolder(FolderSetting::Export, path);
  if (both) {
    const std::string folder = folderOf(path);
    sendUserMessage(folder.empty() ? fillText(TEXT_SET_EXPORTED_AS, set + 1, fileNameOf(path))
                                   : fillText(TEXT_SET_EXPORTED_IN_FOLDER, set + 1, fileNameOf(path), folder),
                    COLOUR_BLUE);
  } else {
    reportWritten(TEXT_EXPORTED_IN_FOLDER, TEXT_EXPORTED_AS, path);
  }
  return {};
}

FileResult LoadFileCallBack(int set) {
  // Asked for both commands, although the comparison file leaves data set 0
  // as it is.
  if (!unsavedDownloadCheck())
    return {FileStatus::Cancelled, {}};
  const std::string path = sessionScreen().chooseFile(FileDialog::Open, TEXT_OPEN_FILE, sLocal.retrievePath);
  if (path.empty())
    return {FileStatus::Cancelled, {}};
  rememberFolder(FolderSetting::Retrieve, path);
  if (!takePath(path))
    return {FileStatus::PathTooLong, {}};
  const unsigned char target = set == 0 ? 0 : 1;
  dataSetChosen(target);
  return load_file(target);
}

ParsedDataFile parseDataFileAsking(std::string_view bytes, const std::string &path) {
  ParsedDataFile parsed = parseDataFile(bytes, sLocal.dateFormat);
  if (!parsed.refused || parsed.alike.size() < 2)
    return parsed;
  // The configured order is never among them, so they are the other two.
  std::vector<std::string> answers;
  for (const unsigned char order : parsed.alike)
    answers.push_back(dateOrderWord(order));
  const int answer = sessionScreen().chooseAnswer(TEXT_DATE_ORDER_TITLE,
                                                  fillText(TEXT_WHICH_DATE_ORDER, path, answers[0], answers[1],
                                                           dateOrderWord(sLocal.dateFormat), INI_ITEM_DATE_FORMAT),
                                                  answers);
  if (answer < 0 || answer >= static_cast<int>(parsed.alike.size()))
    return parsed;
  return parseDataFile(bytes, {sLocal.dateFormat, parsed.alike[static_cast<std::size_t>(answer)]});
}

FileResult load_file(unsigned char set) {
  if (!validSet(set))
    return {FileStatus::CannotOpen, TEXT_NO_SUCH_DATA_SET, {}};
  const std::string path = dataSets.fileName;
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(std::filesystem::path(path), ec);
  std::FILE *stream = folder ? nullptr : std::fopen(path.c_str(), "rb");
  std::string reason = folder ? TEXT_IS_A_FOLDER : stream ? "" : std::strerror(errno);
  QFile file;
  if (!stream || !file.open(stream, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (stream) {
      reason = file.errorString().toStdString();
      std::fclose(stream);
    }
    sessionScreen().message(TEXT_FILE_OPEN_ERROR, fillText(TEXT_FILE_NOT_READ, path, reason));
    return {FileStatus::CannotOpen, reason, {}};
  }
  const QByteArray bytes = file.readAll();
  file.close();
  const ParsedDataFile parsed =
      parseDataFileAsking(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path);
  // Nobody chose among the orders: the user asked for nothing more.
  if (parsed.refused && !parsed.alike.empty())
    return {FileStatus::OrderNotChosen, parsed.refusal, {}};
  const ReadResult read = storeDataFile(parsed, set);
  std::string sentence = read.problem;
  if (!sentence.empty())
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
  if (read.outcome == ReadOutcome::Refused) {
    // The data set is as it was, and so is everything that shows it.
    sendUserMessage(TEXT_FILE_OPEN_ERROR, COLOUR_RED);
    sessionScreen().message(TEXT_FILE_OPEN_ERROR, fillText(TEXT_FILE_FINDING, path, sentence));
    return {FileStatus::NotADataFile, read.problem, {}};
  }
  dataSetLoaded(set);
  foldDataSetRanges(set);

  if (read.outcome == ReadOutcome::CountMatches) {
    sendUserMessage(TEXT_FILE_OPEN_OK, COLOUR_BLUE);
  } else {
    sendUserMessage(TEXT_FILE_OPEN_ERROR, COLOUR_RED);
    sessionScreen().message(TEXT_FILE_INCOMPLETE, fillText(TEXT_FILE_FINDING, path, sentence));
  }
  if (!read.notice.empty()) {
    std::string notice = read.notice;
    notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
    sessionScreen().message(TEXT_WARNING, fillText(TEXT_FILE_FINDING, path, notice));
  }
  setFile_description(set);
  dataSetsChanged(set);
  if (read.outcome != ReadOutcome::CountMatches)
    return {FileStatus::CountDiffers, read.problem, read.notice};
  return {FileStatus::Done, {}, read.notice};
}
