// SPDX-License-Identifier: GPL-3.0-or-later
// What every subcommand of ventarium-cli shares: reading its options and
// arguments, its --help, and how a failure is reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/commands.h"
#include "app/cli/logger_session.h"
#include "app/cli/output_words.h"
#include "app/cli/texts.h"

namespace cli {

inline constexpr OptionSpec kPortOption{kOptionPort, kValuePort, TEXT_HELP_OPTION_PORT};
// Of the commands that read data files: the order of their dates where it
// cannot be told.
inline constexpr OptionSpec kDateOrderOption{kOptionDateOrder, kValueOrder, TEXT_HELP_OPTION_DATE_ORDER};

// One line on stderr; the status is handed back.
int report(int status, std::string_view text);
// A usage error that points at the help of the command (or of the program).
int usage(const Command *command, std::string_view text);
// A command by its name, a group's with its group's name before it
// ("archive import").
const Command *findCommand(std::string_view name);
const CommandGroup *findGroup(std::string_view name);
// The port that --port names; a choice that is not given when it is absent.
std::optional<PortChoice> portOf(const Invocation &call, std::string &error);
// A device time as the logger's date and time; a rate as seconds and h:mm:ss.
std::string deviceTimeText(uint32_t rtc);
std::string rateText(long long seconds);

// Reads the words after the subcommand's name; help is set by --help.
// EXIT_OK, or the usage error, reported.
int parse(const Command &c, int argc, char **argv, Invocation &call, bool &help);
void printHelp(const Command &c);
void printOverview();
void printGroup(const CommandGroup &g);

} // namespace cli
