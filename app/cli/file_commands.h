// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands on data files: the download's data file and CSV as File >
// Save and File > Export CSV... write them, and convert and stats over a file
// read as File > Open reads it.
#pragma once

#include <string>

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"

namespace cli {

// Data set 0 through the Save command itself: --force answers its question.
int saveDownload(CliScreen &screen, const std::string &path, bool force);
// Refuses a file that exists (without --force) or cannot be written, or a
// link another user planted in a shared folder, before any work, which for a
// download can take minutes. A device or a FIFO is no reason to refuse.
int checkTarget(const std::string &out, bool force);
// A data set as CSV in the format local.ini and the system locale give.
int writeCsv(int set, const std::string &path);
// A file that was not written, with the writer's reason when it gave one:
// EXIT_FILE, said on stderr.
int notWritten(const std::string &path, const std::string &reason);

// Reads a data file into data set 0 with the program's own Load: EXIT_OK,
// EXIT_INCOMPLETE when it loaded with records missing, or the status of a
// failure; each but the first said on stderr with its reason.
int loadDataFile(CliScreen &screen, const std::string &path);

int runConvert(const Invocation &call, CliScreen &screen);
int runStats(const Invocation &call, CliScreen &screen);

} // namespace cli
