// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's archive: the `archive` subcommands (one row each in a
// table of their own, named "archive NAME"; a new subcommand is a new row),
// and `collect`, which downloads every logger on every port into it.
#pragma once

#include <vector>

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"

namespace cli {

int runArchiveList(const Invocation &call, CliScreen &screen);
int runArchiveExport(const Invocation &call, CliScreen &screen);
int runArchiveStats(const Invocation &call, CliScreen &screen);
int runArchiveImport(const Invocation &call, CliScreen &screen);
int runCollect(const Invocation &call, CliScreen &screen);

// What became of a download's records in the archive: the counts on stdout,
// or why it failed on stderr. EXIT_OK, or EXIT_ARCHIVE when the archive took
// nothing; nothing is said when it is off.
int reportArchived();

} // namespace cli
