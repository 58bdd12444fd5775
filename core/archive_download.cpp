// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive_download.h"

#include <QDateTime>
#include <QSysInfo>
#include <algorithm>
#include <cstring>

#include "base/fill_text.h"
#include "core/archive_place.h"
#include "core/texts.h"
#include "data/datasets.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/screen.h"

// Takes the download that has just ended in data set 0 into the archive and words the result for
// the user. archiveEndedDownload gathers the records and fills a DownloadInfo in steps: from the
// data set's arrays, the PC's clock, then the logger's and the session's state. archiveRecords
// opens the archive and stores them, and hands back an ArchiveOutcome that archivedText or
// notArchivedText turns into words. Importing files uses archiveRecords and stampedNow too, so
// neither may depend on data set 0.
DownloadInfo dataSetDownloadInfo(int set) {
  DownloadInfo info;
  if (!validSet(set))
    return info;
  const DataSetState &d = dataSets;
  info.loggerId.assign(d.eId[set], strnlen(d.eId[set], sizeof d.eId[set]));
  info.sampleRate = d.eSampleRate[set];
  info.announced = announcedRecords(d.eLength[set]);
  info.received = std::clamp(d.loggedLength[set], 0, DATASET_RECORDS);
  // 0 stands for no start time. The pointer is tested before it is read, since a set may have no
  // array of times.
  info.startDeviceTime = d.rtcPtr[set] && info.received > 0 ? d.rtcPtr[set][0] : 0;
  return info;
}

void loggerClockOfDownload(DownloadInfo &info, const LoggerState &status) {
  const int records = announcedRecords(status.eLengthDatalogger);
  if (status.downloadStatusUtc <= 0 || records <= 0 || status.eSampleRateDatalogger <= 0)
    return;
  // The logger takes record n at start + n x rate by its clock: when the
  // status came, its clock had reached the newest record's time.
  const int64_t newest = int64_t(status.eStartTime) + int64_t(records - 1) * status.eSampleRateDatalogger;
  // The sum is made in 64 bits so that one past the 32-bit clock is caught here instead of
  // wrapping. Start 1000, rate 60 and 3 records give 1000 + 2 x 60 = 1120.
  if (newest > UINT32_MAX)
    return;
  info.statusUtc = status.downloadStatusUtc;
  info.loggerClock = static_cast<uint32_t>(newest);
}

DownloadEnd archivedEnd(SessionEnd end) {
  switch (end) {
  case SessionEnd::DownloadIncomplete:
    return DownloadEnd::Incomplete;
  case SessionEnd::DownloadStopped:
    return DownloadEnd::Stopped;
  case SessionEnd::DownloadTimedOut:
    return DownloadEnd::TimedOut;
  // Any end not named above is kept as Complete, so a new SessionEnd that means a broken download
  // needs a case of its own.
  default:
    return DownloadEnd::Complete;
  }
}

DownloadInfo stampedNow(DownloadInfo info) {
  // One reading gives both the time and the offset, so the two agree even when the clocks change
  // at that moment.
  const QDateTime now = QDateTime::currentDateTime();
  info.whenUtc = now.toSecsSinceEpoch();
  info.utcOffsetSeconds = now.offsetFromUtc();
  info.pcName = QSysInfo::machineHostName().toStdString();
  return info;
}

ArchiveOutcome archiveRecords(const DownloadInfo &info, const std::vector<ArchiveRecord> &records) {
  ArchiveOutcome out;
  // Set before the first return, because notArchivedText names the place when the open fails.
  out.location = shownArchiveLocation();
  const ArchiveAccess access = runArchive();
  if (access.status == ArchiveStatus::Off) {
    out.end = ArchiveEnd::Off;
    return out;
  }
  if (!access.ok()) {
    out.end = ArchiveEnd::Failed;
    out.reason = access.reason.empty() ? TEXT_ARCHIVE_NOT_OPENED : access.reason;
    return out;
  }
  const StoreResult stored = storeDownload(*access.archive, info, records);
  if (!stored.ok()) {
    out.end = ArchiveEnd::Failed;
    out.reason = stored.reason.empty() ? TEXT_RECORDS_REFUSED : stored.reason;
    // A connection that failed may be one that broke (a server restarted):
    // the next download opens the archive anew.
    closeRunArchive();
    return out;
  }
  out.end = ArchiveEnd::Stored;
  out.added = stored.added;
  out.alreadyKept = stored.alreadyKept;
  out.conflicting = stored.conflicting;
  out.recording = stored.recording;
  out.clockSetBack = stored.clockSetBack;
  return out;
}

std::string archivedText(const ArchiveOutcome &o) {
  // Tested before the conflicts: these texts carry the new recording's number and count conflicts
  // themselves where there are any.
  if (o.clockSetBack)
    return o.alreadyKept > 0 || o.conflicting > 0
               ? fillText(TEXT_ARCHIVED_CLOCK_SET_BACK_WITH_OTHERS, o.added, o.recording, o.alreadyKept, o.conflicting)
               : fillText(TEXT_ARCHIVED_CLOCK_SET_BACK, o.added, o.recording);
  if (o.conflicting > 0)
    return fillText(TEXT_ARCHIVED_WITH_CONFLICTS, o.added, o.alreadyKept, o.conflicting);
  return fillText(TEXT_ARCHIVED, o.added, o.alreadyKept);
}

std::string notArchivedText(const ArchiveOutcome &o) {
  std::string reason = o.reason;
  // The reason is put inside another text, so its own ending goes: "disk full.\n" becomes "disk
  // full".
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ' || reason.back() == '\n'))
    reason.pop_back();
  return fillText(TEXT_NOT_ARCHIVED, o.location, reason);
}

ArchiveOutcome archiveDownload() {
  if (archiveSettings.whenAsked)
    return {};
  return archiveEndedDownload();
}

ArchiveOutcome archiveEndedDownload() {
  const std::vector<ArchiveRecord> records = dataSetRecords(0);
  if (records.empty())
    return {};
  DownloadInfo info = stampedNow(dataSetDownloadInfo(0));
  info.deviceName.assign(logger.eDeviceName, strnlen(logger.eDeviceName, sizeof logger.eDeviceName));
  info.port = portDevicePath(ports.portNo);
  info.end = archivedEnd(session.outcome.end);
  loggerClockOfDownload(info, logger);
  const ArchiveOutcome out = archiveRecords(info, records);
  // The download's own word stays in front: the archive's line replaces it.
  if (out.end == ArchiveEnd::Stored) {
    const bool complete = session.outcome.end == SessionEnd::DownloadComplete;
    const std::string kept =
        fillText(complete ? TEXT_DOWNLOAD_OK_ARCHIVED : TEXT_DOWNLOAD_FAILED_ARCHIVED, archivedText(out));
    // runArchive showed this warning if it has just opened the archive, but the line sent here
    // replaces it, so it is worked out again and joined on. With a warning the line is red even
    // after a complete download.
    if (const std::string warning = archiveServerWarning(archiveLocation(), archiveSettings.allowPlain);
        !warning.empty())
      sendUserMessage(fillText(TEXT_ARCHIVED_WITH_WARNING, kept, warning), COLOUR_RED);
    else
      sendUserMessage(kept, complete ? COLOUR_BLUE : COLOUR_RED);
  } else if (out.end == ArchiveEnd::Failed)
    sessionScreen().message(TEXT_ARCHIVE, notArchivedText(out));
  return out;
}
