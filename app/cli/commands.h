// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands of ventarium-cli, one row each in a table: its name, its
// arguments and options, its help, and the function that runs it. A new
// subcommand is a new row; a new option of one is a new entry in its row.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli_screen.h"

namespace cli {

struct OptionSpec {
  std::string_view name;      // "--out"
  std::string_view valueName; // "FILE"; empty for a switch
  std::string_view help;
};

// What the command line said after the subcommand's name.
struct Invocation {
  std::map<std::string, std::string, std::less<>> options; // a switch maps to ""
  std::vector<std::string> arguments;

  bool has(std::string_view option) const { return options.find(option) != options.end(); }
  std::string value(std::string_view option) const;
};

struct Command {
  std::string_view name;
  std::string_view synopsis;    // what follows the name in the usage line: "SECONDS"
  int argumentCount;            // positional arguments, or kOneOrMore, kChecksOwn
  std::string_view summary;     // one line for the command list
  std::string_view description; // the rest of its --help
  std::vector<OptionSpec> options;
  int (*run)(const Invocation &, CliScreen &);
};

// An argumentCount of a command that takes one argument or more, and of one
// that checks its arguments itself.
inline constexpr int kOneOrMore = -1;
inline constexpr int kChecksOwn = -2;

// Commands under one word ("archive import"): each is a row of the group's
// own table, named with the group's word before its own, and runs as any
// command does.
struct CommandGroup {
  std::string_view name;    // "archive"
  std::string_view summary; // for the group's --help
  const std::vector<Command> &(*commands)();
};

const std::vector<Command> &commands();
// The archive's commands: a new one is a new row.
const std::vector<Command> &archiveCommands();
const std::vector<CommandGroup> &commandGroups();

// Parses and runs the command line; the process's exit status.
int runCommandLine(int argc, char **argv);

} // namespace cli
