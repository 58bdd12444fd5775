// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's archive: the `archive` subcommands (one row each in a
// table of their own, named "archive NAME"; a new subcommand is a new row),
// and `collect`, which downloads every logger on every port into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"
#include "app/cli/options.h"
#include "core/state.h"

class Archive;

namespace cli {

int runArchiveList(const Invocation &call, CliScreen &screen);
int runArchiveExport(const Invocation &call, CliScreen &screen);
int runArchiveStats(const Invocation &call, CliScreen &screen);
int runArchiveImport(const Invocation &call, CliScreen &screen);
int runCollect(const Invocation &call, CliScreen &screen);
int runArchiveInitSite(const Invocation &call, CliScreen &screen);
int runArchiveUpgrade(const Invocation &call, CliScreen &screen);

// What became of a download's records in the archive: the counts on stdout,
// or why it failed on stderr. EXIT_OK, or EXIT_ARCHIVE when the archive took
// nothing; nothing is said when it is off.
int reportArchived(const ArchiveOutcome &outcome);

// The options of an archive range beside its logger and its span, shared by
// the archive's commands and the report: --recording (NEWEST_RECORDING
// without it, and `named` false) and --unit (UNIT_OF_LATEST_DOWNLOAD without
// it). EXIT_OK or the usage error, reported.
inline constexpr OptionSpec kRecordingOption{kOptionRecording, kValueRecording, TEXT_HELP_OPTION_RECORDING};
inline constexpr OptionSpec kUnitOption{kOptionUnit, kValueUnit, TEXT_HELP_OPTION_UNIT};
int recordingAndUnit(const Command &c, const Invocation &call, int &recording, bool &named, char &unit);
// The recording a range reads where none was named: the one with records in
// the range. EXIT_OK, or the usage error that names the recordings when the
// range holds records of several, or EXIT_ARCHIVE.
int rangeRecording(const Command &c, Archive &archive, const std::string &identifier, uint32_t from, uint32_t to,
                   int &recording);

} // namespace cli
