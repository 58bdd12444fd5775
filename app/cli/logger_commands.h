// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands that talk to the logger: the port list, its identity and
// status, the download, and the three settings.
#pragma once

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"

namespace cli {

int runPorts(const Invocation &call, CliScreen &screen);
int runInfo(const Invocation &call, CliScreen &screen);
int runDownload(const Invocation &call, CliScreen &screen);
int runSetRate(const Invocation &call, CliScreen &screen);
int runSetId(const Invocation &call, CliScreen &screen);
int runSyncTime(const Invocation &call, CliScreen &screen);

} // namespace cli
