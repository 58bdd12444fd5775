// The command line's archive: data files imported into it, and every logger
// on every port collected into it.
#pragma once

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"

namespace cli {

int runArchiveImport(const Invocation &call, CliScreen &screen);
int runCollect(const Invocation &call, CliScreen &screen);

// What became of a download's records in the archive: the counts on stdout,
// or why it failed on stderr. EXIT_OK, or EXIT_ARCHIVE when the archive took
// nothing; nothing is said when it is off.
int reportArchived();

} // namespace cli
