// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive_import.h"

#include <QFile>
#include <cstring>
#include <string_view>

#include "archive/archive.h"
#include "archive/logger_name.h"
#include "base/fill_text.h"
#include "base/ini_words.h"
#include "base/state.h"
#include "core/archive_download.h"
#include "core/archive_place.h"
#include "core/file_commands.h"
#include "core/texts.h"
#include "data/data_file.h"
#include "data/state.h"
#include "seams/screen.h"

namespace {

// Reads data files, stores each in the archive as a download marked Imported, and words the
// totals. importIntoArchive takes the paths in order: readForArchive parses a file into a
// FileRead, archiveRecords stores it, and an ImportSummary adds up the counts. A file that cannot
// be read is noted and passed over, while a store that does not succeed ends the run at once.
// ImportIntoArchiveCallBack then shows the summary's lines together in one box.
struct FileRead {
  std::string why;         // empty when read
  bool datesAlike = false; // not read for dates that read in several orders alike, none chosen
  std::string leftOut;     // what of it was left out; empty for nothing
  DownloadInfo info;
  std::vector<ArchiveRecord> records;
};

FileRead readForArchive(const std::string &path) {
  FileRead out;
  QFile file(QString::fromLocal8Bit(path.c_str()));
  if (!file.open(QIODevice::ReadOnly)) {
    out.why = file.errorString().toStdString();
    return out;
  }
  // The parser is given a view into these bytes, not a copy, so the array has to live until
  // parsing is over.
  const QByteArray bytes = file.readAll();
  // Every record the file holds, however many: the archive is not bounded by
  // a data set.
  const ParsedDataFile read =
      parseDataFileAsking(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path);
  if (read.refused) {
    out.why = read.refusal;
    out.datesAlike = !read.alike.empty();
    return out;
  }
  out.records = read.records;
  if (recordsLeftOut(read))
    out.leftOut = dataFileProblem(read, static_cast<int>(read.records.size()));
  // An empty ID line is a logger without an identifier, archived under the
  // name its downloads have.
  out.info.loggerId.assign(read.header.id, strnlen(read.header.id, sizeof read.header.id));
  out.info.sampleRate = read.header.sampleRate;
  // The announced count comes from the length the header declares, the received one from the
  // records parsed, so the two differ when a file holds fewer than it says.
  out.info.announced = announcedRecords(read.header.length);
  out.info.received = static_cast<int>(read.records.size());
  out.info.startDeviceTime = read.records.empty() ? 0 : read.records.front().deviceTime;
  return out;
}

} // namespace

ImportSummary importIntoArchive(const std::vector<std::string> &paths) {
  ImportSummary summary;
  summary.location = shownArchiveLocation();
  for (const std::string &path : paths) {
    FileRead file = readForArchive(path);
    // A non-empty why is the only sign of a failed read, so an early return in readForArchive has
    // to set it.
    if (!file.why.empty()) {
      summary.unreadable.push_back({path, file.why, file.datesAlike});
      continue;
    }
    // The stamp is the time of the import on this PC; when the records were taken stays in their
    // device times.
    DownloadInfo info = stampedNow(file.info);
    info.port = path; // where the records came from
    info.end = DownloadEnd::Imported;
    const ArchiveOutcome stored = archiveRecords(info, file.records);
    if (stored.end != ArchiveEnd::Stored) {
      // No archive, or one that fails: the files left would fail alike.
      summary.archive = stored.end;
      summary.reason = stored.reason;
      return summary;
    }
    // Not reached when no file could be read: archive then stays NotTried, and the summary's lines
    // give zero counts and the unreadable files.
    summary.archive = ArchiveEnd::Stored;
    ++summary.filesRead;
    summary.records += static_cast<int>(file.records.size());
    summary.added += stored.added;
    summary.alreadyKept += stored.alreadyKept;
    summary.conflicting += stored.conflicting;
    if (stored.clockSetBack)
      summary.newRecordings.push_back({path, file.info.loggerId, stored.recording, stored.added});
    if (!file.leftOut.empty())
      summary.leftOut.push_back({path, file.leftOut});
  }
  return summary;
}

std::vector<std::string> importSummaryLines(const ImportSummary &s) {
  std::vector<std::string> lines;
  if (s.archive == ArchiveEnd::Off) {
    lines.push_back(
        fillText(TEXT_IMPORT_ARCHIVE_OFF, INI_FILE_NAME, INI_SECTION_ARCHIVE, INI_ITEM_DATABASE, INI_WORD_OFF));
    return lines;
  }
  // Unlike Off, this does not return: files before the failing one may have gone in, so their
  // counts and the lines per file still follow.
  if (s.archive == ArchiveEnd::Failed) {
    lines.push_back(fillText(TEXT_IMPORT_STOPPED, s.location, s.reason));
  }
  lines.push_back(fillText(s.filesRead == 1 ? TEXT_IMPORTED_ONE_FILE : TEXT_IMPORTED_FILES, s.filesRead, s.added,
                           s.alreadyKept, s.conflicting));
  for (const NewRecording &n : s.newRecordings)
    lines.push_back(fillText(TEXT_IMPORT_CLOCK_SET_BACK, n.path, n.records, n.recording, loggerName(n.loggerId)));
  for (const LeftOutFile &f : s.leftOut)
    lines.push_back(fillText(TEXT_IMPORT_LEFT_OUT, f.path, f.why));
  for (const UnreadableFile &f : s.unreadable)
    lines.push_back(fillText(TEXT_IMPORT_NOT_READ, f.path, f.why));
  return lines;
}

void ImportIntoArchiveCallBack(const std::vector<std::string> &paths) {
  if (paths.empty())
    return;
  const ImportSummary summary = importIntoArchive(paths);
  std::string text;
  // The line break goes before each line but the first, so the box's text does not end in an empty
  // line.
  for (const std::string &line : importSummaryLines(summary))
    text += (text.empty() ? "" : "\n") + line;
  sessionScreen().message(TEXT_IMPORT_INTO_ARCHIVE, text);
}
