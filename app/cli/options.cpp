// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/options.h"

#include <cstdio>
#include <iterator>

#include "app/cli/exit_status.h"
#include "core/settings_file.h"
#include "base/device_clock.h"

namespace cli {

// Checks the words of a command line against a Command's own tables and prints help from those
// same tables, so parse and the help agree on the options. parse fills the Invocation; what it
// rejects goes through usage to report, which writes to stderr and hands the status back, so a
// caller can fail in a single return. The lookups return pointers into the command lists, or null
// for an unknown name. Help goes to stdout and ends with the shared exit status list.
int report(int status, std::string_view text) {
  // kProgram views a string literal, so its data ends in a null and suits %s; a string_view in
  // general has no such end and is printed by its length.
  std::fprintf(stderr, "%s: %.*s\n", kProgram.data(), static_cast<int>(text.size()), text.data());
  return status;
}

// A null command stands for a failure before any command is known, and the hint then names the
// program's own --help.
int usage(const Command *command, std::string_view text) {
  const std::string help = command ? std::string(kProgram) + " " + std::string(command->name) + " --help"
                                   : std::string(kProgram) + " --help";
  return report(EXIT_USAGE, std::string(text) + " (see " + help + ")");
}

// Top-level names are tried first and would win over an equal name in a group. The match is exact,
// case included, so the caller joins a group's two words with one space.
const Command *findCommand(std::string_view name) {
  for (const Command &c : commands())
    if (c.name == name)
      return &c;
  for (const CommandGroup &g : commandGroups())
    for (const Command &c : g.commands())
      if (c.name == name)
        return &c;
  return nullptr;
}

const CommandGroup *findGroup(std::string_view name) {
  for (const CommandGroup &g : commandGroups())
    if (g.name == name)
      return &g;
  return nullptr;
}

// An absent option is a success with given left false; nullopt means that error has been filled.
// An empty value, as in "--port=", counts as present and parsePort refuses it.
std::optional<PortChoice> portOf(const Invocation &call, std::string &error) {
  if (!call.has("--port"))
    return PortChoice{};
  return parsePort(call.value("--port"), error);
}

std::string deviceTimeText(uint32_t rtc) {
  // cRtc2Rtc is told no sizes, so both texts must fit 16 bytes with their terminating null.
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return std::string(date) + " " + time;
}

// Hours are not wrapped into days: 90061 gives "90061 s (25:01:01)".
std::string rateText(long long seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%lld s (%02lld:%02lld:%02lld)", seconds, seconds / 3600, seconds % 3600 / 60,
                seconds % 60);
  return text;
}

namespace {

struct StatusMeaning {
  int status;
  const char *meaning;
};
// A new status goes in at its numeric place, or the build stops at the assertion below. Line
// breaks in a meaning carry no indentation of their own; printStatuses adds it.
constexpr StatusMeaning statuses[] = {
      {EXIT_OK, "success"},
      {EXIT_USAGE, "usage error: unknown command or option, missing or bad argument"},
      {EXIT_NO_LOGGER, "no logger answered (cannot connect)"},
      {EXIT_PORT, "the port cannot be opened"},
      {EXIT_DOWNLOAD, "the download ended before every record came"},
      {EXIT_FILE, "the data file was not written (or exists, without --force)"},
      {EXIT_SETTING, "the logger did not take the setting"},
      {EXIT_READ, "the data file to read could not be read"},
      {EXIT_INCOMPLETE, "the data file was read, but records are missing from it (converted or\n"
                        "summarised all the same)"},
      {EXIT_ARCHIVE, "the archive is off, cannot be opened or read, or did not take the\n"
                     "records (download: the data file is written all the same)"},
      {EXIT_NOT_IN_ARCHIVE, "no such logger in the archive, or no records of it in the range"},
      {EXIT_SOME_FAILED, "collect: some of the loggers found were not downloaded or archived"},
      {EXIT_INTERRUPTED, "Ctrl+C quit the session"},
};

// An equal neighbour fails as well, so a number listed twice is caught at compile time.
constexpr bool inOrder() {
  for (std::size_t i = 1; i < std::size(statuses); ++i)
    if (statuses[i].status <= statuses[i - 1].status)
      return false;
  return true;
}
// A script's author reads the list in the order of the numbers.
static_assert(inOrder(), "exit statuses are listed in ascending order");

void printStatuses() {
  std::printf("\nExit status:\n");
  for (const StatusMeaning &s : statuses) {
    std::string meaning = s.meaning;
    // Seven spaces match the two of margin, four of number and one of gap in the format below. The
    // step of 8 passes the line break and its padding; a smaller one could find the same break
    // again.
    for (std::size_t at = 0; (at = meaning.find('\n', at)) != std::string::npos; at += 8)
      meaning.insert(at + 1, 7, ' ');
    std::printf("  %-4d %s\n", s.status, meaning.c_str());
  }
  std::printf("Failures print one line on stderr.\n");
}

// The option's name and value beside its help, whose later lines line up
// under its first.
void printOption(const OptionSpec &o, int indent = 2) {
  std::string left = std::string(o.name) + (o.valueName.empty() ? "" : " " + std::string(o.valueName));
  // Indent 2 gives width 20 and indent 6 gives 16, so the help starts after 23 characters in both
  // cases. A longer left part is not cut and pushes its first help line to the right.
  const int width = 22 - indent > 16 ? 22 - indent : 16;
  std::string help(o.help);
  const std::size_t column = static_cast<std::size_t>(indent + width + 1);
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += column + 1)
    help.insert(at + 1, column, ' ');
  std::printf("%*s%-*s %s\n", indent, "", width, left.c_str(), help.c_str());
}

void printCommandLine(const Command &c) {
  std::string left = std::string(c.name) + (c.synopsis.empty() ? "" : " " + std::string(c.synopsis));
  std::printf("  %-20s %.*s\n", left.c_str(), static_cast<int>(c.summary.size()), c.summary.data());
}

} // namespace

void printGroup(const CommandGroup &g) {
  std::printf("Usage: %s %.*s SUBCOMMAND [options]\n\n%.*s\n\nSubcommands:\n", kProgram.data(),
              static_cast<int>(g.name.size()), g.name.data(), static_cast<int>(g.summary.size()), g.summary.data());
  for (const Command &c : g.commands())
    printCommandLine(c);
  std::printf("\nEach takes --help (%s %.*s SUBCOMMAND --help).\n", kProgram.data(), static_cast<int>(g.name.size()),
              g.name.data());
  printStatuses();
}

void printHelp(const Command &c) {
  std::printf("Usage: %s %.*s%s%.*s [options]\n\n%.*s\n%.*s\nOptions:\n", kProgram.data(),
              static_cast<int>(c.name.size()), c.name.data(), c.synopsis.empty() ? "" : " ",
              static_cast<int>(c.synopsis.size()), c.synopsis.data(), static_cast<int>(c.summary.size()),
              c.summary.data(), static_cast<int>(c.description.size()), c.description.data());
  for (const OptionSpec &o : c.options)
    printOption(o);
  // parse handles --help before it looks at the command's table, so the table need not list it and
  // the line is added here.
  printOption({"--help", "", "this text"});
  printStatuses();
}

void printOverview() {
  std::printf("Usage: %s COMMAND [options]\n\n"
              "The logger's commands without a window: the program's own session with the\n"
              "logger, its settings and its data file. Settings come from the program's\n"
              "local.ini (%s), which the command reads and never writes.\n\nCommands:\n",
              kProgram.data(), iniFilePath().c_str());
  // The summary also starts after 23 characters, in line with the help that printOption writes at
  // indent 6.
  const auto line = [](const Command &c) {
    std::string left = std::string(c.name) + (c.synopsis.empty() ? "" : " " + std::string(c.synopsis));
    std::printf("  %-20s %.*s\n", left.c_str(), static_cast<int>(c.summary.size()), c.summary.data());
    for (const OptionSpec &o : c.options)
      printOption(o, 6);
  };
  for (const Command &c : commands())
    line(c);
  for (const CommandGroup &g : commandGroups())
    for (const Command &c : g.commands())
      line(c);
  std::printf("\nEvery command also takes --help: its options and what it does in full\n"
              "(%s COMMAND --help).\n"
              "Without --port a command that talks to the logger connects as the program\n"
              "does at its start: the port of local.ini, then every other port that opens.\n",
              kProgram.data());
  printStatuses();
}

namespace {

const OptionSpec *findOption(const Command &c, std::string_view name) {
  for (const OptionSpec &o : c.options)
    if (o.name == name)
      return &o;
  return nullptr;
}

} // namespace

// Options in any order around the arguments, as "--name value" or "--name=value".
int parse(const Command &c, int argc, char **argv, Invocation &call, bool &help) {
  for (int i = 0; i < argc; ++i) {
    std::string word = argv[i];
    // Help ends the parse with EXIT_OK before the argument count is checked, so the caller must
    // test help before running the command. A bad option earlier on the line is still reported
    // first.
    if (word == "--help" || word == "-h") {
      help = true;
      return EXIT_OK;
    }
    // A single dash does not make an option: apart from -h, a word such as "-5" is kept as an
    // argument.
    if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
      call.arguments.push_back(word);
      continue;
    }
    std::string value;
    bool inlineValue = false;
    // The first equals sign splits the word, so "--port=/dev/a=b" keeps "/dev/a=b" as its value.
    // The value is copied out before resize drops it.
    if (const auto equals = word.find('='); equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
      inlineValue = true;
    }
    const OptionSpec *option = findOption(c, word);
    if (!option)
      return usage(&c, "unknown option " + word + " of " + std::string(c.name));
    // An empty valueName marks a switch. Testing inlineValue instead of the text refuses "--name="
    // for a switch, and lets an option with an empty inline value leave the next word alone.
    if (option->valueName.empty()) {
      if (inlineValue)
        return usage(&c, word + " takes no value");
    } else if (!inlineValue) {
      if (i + 1 >= argc)
        return usage(&c, word + " needs " + std::string(option->valueName));
      // The next word is taken whatever it looks like, even "--help", and the increment keeps the
      // loop from reading it again.
      value = argv[++i];
    }
    // A repeated option overwrites the earlier value, so the last one counts.
    call.options[word] = value;
  }
  // A command of a variable number checks its own.
  if (c.argumentCount == kChecksOwn)
    return EXIT_OK;
  if (c.argumentCount == kOneOrMore) {
    if (call.arguments.empty())
      return usage(&c, std::string(c.name) + " needs " + std::string(c.synopsis));
    return EXIT_OK;
  }
  // The two special counts have returned by now, so this is a plain number. With 0 expected, a
  // mismatch means at least one word, which makes arguments[0] valid below.
  if (static_cast<int>(call.arguments.size()) != c.argumentCount) {
    if (c.argumentCount == 0)
      return usage(&c, "unexpected argument '" + call.arguments[0] + "'");
    return usage(&c, std::string(c.name) + " needs " + std::string(c.synopsis));
  }
  return EXIT_OK;
}


} // namespace cli
