// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive_import.h"

#include <QFile>
#include <algorithm>
#include <memory>

#include "archive/archive.h"
#include "core/archive_download.h"
#include "core/archive_place.h"
#include "data/data_file.h"
#include "data/state.h"
#include "seams/screen.h"

namespace {

// Data set 2 pointed at storage of its own for one read, and given back as
// it was: the reader fills a data set, and the window's two stay untouched.
class ScratchDataSet {
public:
  static constexpr int set = 1;
  ScratchDataSet()
      : saved_(dataSets), block_(std::make_unique<double[]>(DATASET_BLOCK_BYTES / sizeof(double))),
        co2_(std::make_unique<double[]>(DATASET_VALUES)), index_(std::make_unique<int32_t[][DATASET_VALUES]>(2)) {
    DataSetState &d = dataSets;
    const std::ptrdiff_t temperature = d.vTemPtr[set] - d.ldPtr[set];
    const std::ptrdiff_t co2 = d.vTem2Ptr[set] - d.ldPtr[set];
    const std::ptrdiff_t humidity = d.vRhPtr[set] - d.ldPtr[set];
    d.ldPtr[set] = block_.get();
    d.rtcPtr[set] = reinterpret_cast<uint32_t *>(block_.get());
    d.vTemPtr[set] = block_.get() + temperature;
    d.vTem2Ptr[set] = block_.get() + co2;
    d.vRhPtr[set] = block_.get() + humidity;
    d.vCO2Ptr[set] = co2_.get();
    d.xArrIdx = index_.get();
  }
  ~ScratchDataSet() { dataSets = saved_; }
  ScratchDataSet(const ScratchDataSet &) = delete;
  ScratchDataSet &operator=(const ScratchDataSet &) = delete;

private:
  DataSetState saved_;
  std::unique_ptr<double[]> block_;
  std::unique_ptr<double[]> co2_;
  std::unique_ptr<int32_t[][DATASET_VALUES]> index_;
};

struct FileRead {
  std::string why; // empty when read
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
  ScratchDataSet scratch;
  const ReadResult read = readDataFile(file, ScratchDataSet::set);
  if (read.outcome == ReadOutcome::Refused) {
    out.why = read.problem;
    return out;
  }
  out.info = dataSetDownloadInfo(ScratchDataSet::set);
  out.records = dataSetRecords(ScratchDataSet::set);
  if (out.info.loggerId.empty())
    out.why = "it names no logger (its ID line is empty)";
  return out;
}

} // namespace

ImportSummary importIntoArchive(const std::vector<std::string> &paths) {
  ImportSummary summary;
  summary.location = archiveLocation();
  for (const std::string &path : paths) {
    FileRead file = readForArchive(path);
    if (!file.why.empty()) {
      summary.unreadable.push_back({path, file.why});
      continue;
    }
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
    summary.archive = ArchiveEnd::Stored;
    ++summary.filesRead;
    summary.records += static_cast<int>(file.records.size());
    summary.added += stored.added;
    summary.alreadyKept += stored.alreadyKept;
    summary.conflicting += stored.conflicting;
  }
  return summary;
}

std::vector<std::string> importSummaryLines(const ImportSummary &s) {
  std::vector<std::string> lines;
  if (s.archive == ArchiveEnd::Off) {
    lines.push_back("The archive is off ([Archive] Database = off in local.ini): nothing was imported.");
    return lines;
  }
  if (s.archive == ArchiveEnd::Failed) {
    lines.push_back("Nothing more was imported: " + s.location + ": " + s.reason);
  }
  lines.push_back(std::to_string(s.filesRead) + (s.filesRead == 1 ? " file" : " files") +
                  " read: " + std::to_string(s.added) + " records new, " + std::to_string(s.alreadyKept) +
                  " duplicate, " + std::to_string(s.conflicting) + " in conflict.");
  for (const UnreadableFile &f : s.unreadable)
    lines.push_back("Not read: " + f.path + ": " + f.why + ".");
  return lines;
}

void ImportIntoArchiveCallBack(const std::vector<std::string> &paths) {
  if (paths.empty())
    return;
  const ImportSummary summary = importIntoArchive(paths);
  std::string text;
  for (const std::string &line : importSummaryLines(summary))
    text += (text.empty() ? "" : "\n") + line;
  sessionScreen().message("Import into archive", text);
}
