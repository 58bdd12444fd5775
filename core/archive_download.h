// SPDX-License-Identifier: GPL-3.0-or-later
// Every download is kept in this run's archive when it ends, whatever its
// end: what arrived is real. A failing archive never costs the download: the
// data set stays shown and unsaved, and the user is told why.
#pragma once

#include <string>

#include "archive/archive.h"
#include "core/state.h"

// What a data set tells of its download: the identifier, the sample rate, the
// start, the counts. The caller adds when, where and how it ended.
DownloadInfo dataSetDownloadInfo(int set);

// Where the logger's clock stood when the download's status answer came, as
// that answer tells it, put into info; nothing where no status came.
void loggerClockOfDownload(DownloadInfo &info, const LoggerState &status);

// How a session's end is kept in the archive.
DownloadEnd archivedEnd(SessionEnd end);

// What the download said of itself, completed with when (now, in UTC and the
// PC's offset from it) and on which PC.
DownloadInfo stampedNow(DownloadInfo info);

// Stores records as one download in the run's archive and tells how that
// went, as a value; nothing is shown.
ArchiveOutcome archiveRecords(const DownloadInfo &info, const std::vector<ArchiveRecord> &records);

// "Archived: 700 new, 8 already kept." and, when some differed, how many
// were kept beside as conflicts; or, when the logger's clock was set back,
// that its records were kept as a new recording.
std::string archivedText(const ArchiveOutcome &outcome);
// Why a download was not archived, naming the place, for the box.
std::string notArchivedText(const ArchiveOutcome &outcome);

// The download that just ended in data set 0, with the session's end, its
// port and the logger's name: archived, and the user told on the status line
// or, when the archive failed, in a box. Nothing is said when it is off.
ArchiveOutcome archiveEndedDownload();
// The same at the end of a download's session, unless the run archives its
// downloads only when asked (archiveDownloadsWhenAsked): then nothing yet.
ArchiveOutcome archiveDownload();
