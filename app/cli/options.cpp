// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/options.h"

#include <cstdio>
#include <iterator>

#include "app/cli/exit_status.h"
#include "app/cli/terminal_text.h"
#include "base/device_clock.h"
#include "base/fill_text.h"
#include "core/settings_file.h"

namespace cli {

// Turns the words typed after a subcommand into an Invocation, finds commands, groups and options
// by name, and prints the help texts. A failure goes through report, which hands its status back
// so that a caller can return it in the same statement; usage adds the pointer to --help, and
// parse returns what usage returned. Errors go to stderr and help to stdout. The help printers
// build their text from the command tables and end with the same list of exit statuses, so a
// change to a table shows in all of them.
int report(int status, std::string_view text) {
  printOneLine(stderr, std::string(kProgram) + ": " + std::string(text));
  return status;
}

// With a null command the pointer is to the program's own help, "ventarium-cli --help"; with the
// command "ports" it is "ventarium-cli ports --help".
int usage(const Command *command, std::string_view text) {
  std::string help = std::string(kProgram) + " ";
  if (command)
    help += std::string(command->name) + " ";
  help += kHelpOption;
  return report(EXIT_USAGE, fillText(TEXT_SEE_HELP, text, help));
}

// Names are compared whole, so a group's command is found as "archive list" and not as "list". The
// result points at the table's own element and is null when no name matches.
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

std::optional<PortChoice> portOf(const Invocation &call, std::string &error) {
  // Without --port the default choice is returned and error is left alone, so an empty optional
  // can only come from parsePort.
  if (!call.has(kOptionPort))
    return PortChoice{};
  return parsePort(call.value(kOptionPort), error);
}

std::string deviceTimeText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return std::string(date) + " " + time;
}

std::string rateText(long long seconds) {
  char text[48];
  // Hours are not carried into days: 3661 gives "3661 s (01:01:01)" and 90000 gives "90000 s
  // (25:00:00)".
  std::snprintf(text, sizeof text, "%lld s (%02lld:%02lld:%02lld)", seconds, seconds / 3600, seconds % 3600 / 60,
                seconds % 60);
  return text;
}

namespace {

struct StatusMeaning {
  int status;
  const char *meaning;
};
// The help prints these rows as they stand, so a new exit status needs a row here, at the place
// its number gives it.
constexpr StatusMeaning statuses[] = {
    {EXIT_OK, TEXT_STATUS_OK},
    {EXIT_USAGE, TEXT_STATUS_USAGE},
    {EXIT_NO_LOGGER, TEXT_STATUS_NO_LOGGER},
    {EXIT_PORT, TEXT_STATUS_PORT},
    {EXIT_DOWNLOAD, TEXT_STATUS_DOWNLOAD},
    {EXIT_FILE, TEXT_STATUS_FILE},
    {EXIT_SETTING, TEXT_STATUS_SETTING},
    {EXIT_READ, TEXT_STATUS_READ},
    {EXIT_INCOMPLETE, TEXT_STATUS_INCOMPLETE},
    {EXIT_ARCHIVE, TEXT_STATUS_ARCHIVE},
    {EXIT_NOT_IN_ARCHIVE, TEXT_STATUS_NOT_IN_ARCHIVE},
    {EXIT_SOME_FAILED, TEXT_STATUS_SOME_FAILED},
    {EXIT_HANGUP, TEXT_STATUS_HANGUP},
    {EXIT_INTERRUPTED, TEXT_STATUS_INTERRUPTED},
    {EXIT_TERMINATED, TEXT_STATUS_TERMINATED},
};

constexpr bool inOrder() {
  // Starts at 1 because each row is compared with the one before it. Equal numbers fail as well,
  // so a status listed twice stops the build.
  for (std::size_t i = 1; i < std::size(statuses); ++i)
    if (statuses[i].status <= statuses[i - 1].status)
      return false;
  return true;
}
// A script's author reads the list in the order of the numbers.
static_assert(inOrder(), "exit statuses are listed in ascending order");

void printStatuses() {
  std::printf("\n%s\n", TEXT_EXIT_STATUS_HEADING);
  for (const StatusMeaning &s : statuses) {
    std::string meaning = s.meaning;
    // The text starts in column 7: two spaces, four for the number, one more. Each later line gets
    // 7 spaces, and the step of 8 passes the newline and those spaces; without it the search would
    // find the same newline forever.
    for (std::size_t at = 0; (at = meaning.find('\n', at)) != std::string::npos; at += 8)
      meaning.insert(at + 1, 7, ' ');
    std::printf("  %-4d %s\n", s.status, meaning.c_str());
  }
  std::printf("%s\n", TEXT_FAILURES_ONE_LINE);
}

// The option's name and value beside its help, whose later lines line up
// under its first.
void printOption(const OptionSpec &o, int indent = 2) {
  std::string left = std::string(o.name) + (o.valueName.empty() ? "" : " " + std::string(o.valueName));
  // Indents of 2 and 6 give widths of 20 and 16, so the help starts in column 23 either way (2 +
  // 20 + 1 and 6 + 16 + 1). A longer name pushes only the first line of its help to the right.
  const int width = 22 - indent > 16 ? 22 - indent : 16;
  std::string help(o.help);
  const std::size_t column = static_cast<std::size_t>(indent + width + 1);
  // Steps over the newline and the spaces just put in, 24 characters for column 23.
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += column + 1)
    help.insert(at + 1, column, ' ');
  std::printf("%*s%-*s %s\n", indent, "", width, left.c_str(), help.c_str());
}

// The command's name and its arguments, as one types them.
std::string commandWords(const Command &c) {
  return std::string(c.name) + (c.synopsis.empty() ? "" : " " + std::string(c.synopsis));
}

void printCommandLine(const Command &c) {
  // The summary is a string_view, which need not end in a null character, so its length is passed
  // along. The padding of 20 puts it in column 23, where printOption starts its help.
  std::printf("  %-20s %.*s\n", commandWords(c).c_str(), static_cast<int>(c.summary.size()), c.summary.data());
}

} // namespace

void printGroup(const CommandGroup &g) {
  const std::string group = std::string(kProgram) + " " + std::string(g.name);
  std::printf("%s\n\n%.*s\n\n%s\n", fillText(TEXT_USAGE_GROUP, group).c_str(), static_cast<int>(g.summary.size()),
              g.summary.data(), TEXT_SUBCOMMANDS_HEADING);
  for (const Command &c : g.commands())
    printCommandLine(c);
  std::printf("\n%s\n", fillText(TEXT_GROUP_CLOSING, group).c_str());
  printStatuses();
}

void printHelp(const Command &c) {
  std::printf("%s\n\n%.*s\n%.*s\n%s\n",
              fillText(TEXT_USAGE_COMMAND, std::string(kProgram) + " " + commandWords(c)).c_str(),
              static_cast<int>(c.summary.size()), c.summary.data(), static_cast<int>(c.description.size()),
              c.description.data(), TEXT_OPTIONS_HEADING);
  for (const OptionSpec &o : c.options)
    printOption(o);
  // parse answers --help before it looks into the command's options, so it is listed here apart
  // from them.
  printOption({kHelpOption, "", TEXT_HELP_OPTION_HELP});
  printStatuses();
}

void printOverview() {
  std::printf("%s\n\n%s\n\n%s\n", fillText(TEXT_USAGE_OVERVIEW, kProgram).c_str(),
              fillText(TEXT_OVERVIEW, iniFilePath()).c_str(), TEXT_COMMANDS_HEADING);
  // Options are indented by 6 to stand beneath their command, which is indented by 2.
  const auto line = [](const Command &c) {
    printCommandLine(c);
    for (const OptionSpec &o : c.options)
      printOption(o, 6);
  };
  for (const Command &c : commands())
    line(c);
  for (const CommandGroup &g : commandGroups())
    for (const Command &c : g.commands())
      line(c);
  std::printf("\n%s\n", fillText(TEXT_OVERVIEW_CLOSING, kProgram).c_str());
  printStatuses();
}

namespace {

// The name is matched with its dashes and in full; an abbreviated option is unknown.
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
    // Help ends the reading at once: later words are not looked at and the arguments are not
    // counted. A mistake before it is still reported first. help is never cleared here, so the
    // caller must start it as false.
    if (word == kHelpOption || word == kHelpShort) {
      help = true;
      return EXIT_OK;
    }
    // A single dash does not make an option: "-5" is an argument. A bare "--" does count as one
    // and is looked up like the rest.
    if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
      call.arguments.push_back(word);
      continue;
    }
    std::string value;
    bool inlineValue = false;
    // Splits at the first equals sign, so "--note=a=b" gives the value "a=b". "--note=" gives an
    // empty value, which inlineValue tells apart from no value at all.
    if (const auto equals = word.find('='); equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
      inlineValue = true;
    }
    const OptionSpec *option = findOption(c, word);
    if (!option)
      return usage(&c, fillText(TEXT_UNKNOWN_OPTION, word, c.name));
    // An empty valueName marks an option that is a plain switch.
    if (option->valueName.empty()) {
      if (inlineValue)
        return usage(&c, fillText(TEXT_TAKES_NO_VALUE, word));
    } else if (!inlineValue) {
      if (i + 1 >= argc)
        return usage(&c, fillText(TEXT_NEEDS, word, option->valueName));
      // The next word is taken whatever it looks like, so "--port --help" makes "--help" the port.
      // Advancing i keeps the loop from reading that word again.
      value = argv[++i];
    }
    // A switch is stored with an empty value; an option given twice keeps the last one.
    call.options[word] = value;
  }
  // A command of a variable number checks its own.
  if (c.argumentCount == kChecksOwn)
    return EXIT_OK;
  if (c.argumentCount == kOneOrMore) {
    if (call.arguments.empty())
      return usage(&c, fillText(TEXT_NEEDS, c.name, c.synopsis));
    return EXIT_OK;
  }
  // The count must match exactly. Where none are allowed the message names the first surplus word;
  // otherwise too few and too many both get the synopsis.
  if (static_cast<int>(call.arguments.size()) != c.argumentCount) {
    if (c.argumentCount == 0)
      return usage(&c, fillText(TEXT_UNEXPECTED_ARGUMENT, call.arguments[0]));
    return usage(&c, fillText(TEXT_NEEDS, c.name, c.synopsis));
  }
  return EXIT_OK;
}

} // namespace cli
