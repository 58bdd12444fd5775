// SPDX-License-Identifier: GPL-3.0-or-later
// The ventilation subcommand: the decays of CO2 of a data file or of an
// archive range, each with its air change rate or why it gives none, as a
// table and as CSV.
#pragma once

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"

namespace cli {

int runVentilation(const Invocation &call, CliScreen &screen);

} // namespace cli
