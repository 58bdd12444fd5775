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
  int argumentCount;            // positional arguments; below 0: the command checks them
  std::string_view summary;     // one line for the command list
  std::string_view description; // the rest of its --help
  std::vector<OptionSpec> options;
  int (*run)(const Invocation &, CliScreen &);
};

const std::vector<Command> &commands();

// Parses and runs the command line; the process's exit status.
int runCommandLine(int argc, char **argv);

} // namespace cli
