// SPDX-License-Identifier: GPL-3.0-or-later
// The report subcommand: the day-by-day ventilation report of a data file or
// of an archive range as a PDF, and its table as CSV.
#pragma once

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"

namespace cli {

int runReport(const Invocation &call, CliScreen &screen);

} // namespace cli
