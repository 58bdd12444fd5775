// SPDX-License-Identifier: GPL-3.0-or-later
// The archive of this run: opened once from where the settings say, at the
// first download or import that needs it, and closed at exit. A failed open
// is tried again the next time, since a server may be back or a lock gone.
#pragma once

#include <functional>
#include <string>

#include "archive/archive.h"

// The location in use: local.ini's, else the default place.
std::string archiveLocation();
// The same as every message names it: never with a password.
std::string shownArchiveLocation();

// local.ini's [Archive] Database as written; the default place the
// executable chooses beside its settings; and whether this run archives
// nothing (the command line's --no-archive).
void setArchiveDatabase(const std::string &database);
void setArchiveDefaultLocation(const std::string &location);
void skipArchive(bool skip);
// local.ini's [Archive] Allow Plain: whether a server on another host may be
// reached in plain text (sslmode=disable).
void allowPlainArchiveServer(bool allowed);
// Where a warning of the archive's goes besides the status line: told each
// time the archive is about to be opened.
void tellArchiveWarningsTo(std::function<void(const std::string &)> told);
// What ends a wait of the archive for another writer early, when it turns
// true while the write waits: the command line's Ctrl+C and stop signals.
void endArchiveWaitsWhen(std::function<bool()> asked);
// Whether a download that ends is archived by its session (the program) or
// only when the caller asks, once it has written the data file
// (archiveEndedDownload): a wait for the archive then keeps no file waiting.
void archiveDownloadsWhenAsked(bool asked);

struct ArchiveAccess {
  Archive *archive = nullptr; // set when status is Done
  ArchiveStatus status = ArchiveStatus::Off;
  std::string reason; // the database's own words, for the message
  bool ok() const { return archive != nullptr; }
};

// The open archive, opening it if need be. Off (the settings or `skip` say
// so) gives no archive and status Off, which is no fault. To read, nothing is
// made: neither the archive nor its folder (status NoArchive where none is).
// Opening a server on another host whom TLS does not check warns on the
// status line (archiveServerWarning), and to tellArchiveWarningsTo.
ArchiveAccess runArchive(ArchiveMode mode = ArchiveMode::Write);

// The archive as the program's own windows look at it: read, so that a look
// makes no archive where there is none yet; an archive of an earlier schema
// is upgraded first, as the program's next download would upgrade it.
ArchiveAccess runArchiveToView();

// Closes the archive; the next runArchive() opens it again from the settings.
void closeRunArchive();
