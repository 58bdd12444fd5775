// SPDX-License-Identifier: GPL-3.0-or-later
// The exit statuses of ventarium-cli, one per kind of failure, so that a
// script can tell them apart without reading the message.
#pragma once

namespace cli {

enum ExitStatus : int {
  EXIT_OK = 0,
  EXIT_USAGE = 2,           // unknown command or option, missing or bad argument
  EXIT_NO_LOGGER = 3,       // the port opened, but no logger answered
  EXIT_PORT = 4,            // the port cannot be opened (or no port at all)
  EXIT_DOWNLOAD = 5,        // the download ended before every record came
  EXIT_FILE = 6,            // the data file was not written
  EXIT_SETTING = 7,         // the logger did not take the setting
  EXIT_READ = 8,            // the data file to convert or summarise could not be read
  EXIT_INCOMPLETE = 9,      // it was read, converted or summarised, but records are missing from it
  EXIT_ARCHIVE = 10,        // the archive is off, cannot be opened or read, or refused the records
  EXIT_NOT_IN_ARCHIVE = 11, // no such logger in the archive, or no records of it in the range
  EXIT_SOME_FAILED = 12,    // collect: of the loggers found, some were not downloaded or archived
  EXIT_HANGUP = 129,        // SIGHUP (download, collect): the session was quit as by Ctrl+C
  EXIT_INTERRUPTED = 130,   // Ctrl+C: the session was quit
  EXIT_TERMINATED = 143     // SIGTERM (download, collect): the session was quit as by Ctrl+C
};

} // namespace cli
