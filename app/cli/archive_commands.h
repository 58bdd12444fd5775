// The `archive` command: the subcommands on the archive of downloads, one row
// each in a table of their own, parsed and run as the top-level commands are.
// A new subcommand is a new row.
#pragma once

#include <string_view>
#include <vector>

#include "app/cli/commands.h"

namespace cli {

inline constexpr std::string_view kArchiveCommand = "archive";

// The rows; each is named "archive NAME", so that its usage and --help name
// the whole command.
const std::vector<Command> &archiveCommands();
// The row of `archive NAME`, or null.
const Command *findArchiveCommand(std::string_view name);
// `archive` alone or with --help: the subcommands, one line each.
void printArchiveOverview();

int runArchiveList(const Invocation &call, CliScreen &screen);
int runArchiveExport(const Invocation &call, CliScreen &screen);
int runArchiveStats(const Invocation &call, CliScreen &screen);

} // namespace cli
