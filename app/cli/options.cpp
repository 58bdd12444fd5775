#include "app/cli/options.h"

#include <cstdio>

#include "app/cli/exit_status.h"
#include "core/settings_file.h"
#include "base/device_clock.h"

namespace cli {

int report(int status, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", kProgram.data(), static_cast<int>(text.size()), text.data());
  return status;
}

int usage(const Command *command, std::string_view text) {
  const std::string help = command ? std::string(kProgram) + " " + std::string(command->name) + " --help"
                                   : std::string(kProgram) + " --help";
  return report(EXIT_USAGE, std::string(text) + " (see " + help + ")");
}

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
  if (!call.has("--port"))
    return PortChoice{};
  return parsePort(call.value("--port"), error);
}

std::string deviceTimeText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return std::string(date) + " " + time;
}

std::string rateText(long long seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%lld s (%02lld:%02lld:%02lld)", seconds, seconds / 3600, seconds % 3600 / 60,
                seconds % 60);
  return text;
}

namespace {

void printStatuses() {
  std::printf("\nExit status:\n"
              "  0    success\n"
              "  2    usage error: unknown command or option, missing or bad argument\n"
              "  3    no logger answered (cannot connect)\n"
              "  4    the port cannot be opened\n"
              "  5    the download ended before every record came\n"
              "  6    the data file was not written (or exists, without --force)\n"
              "  8    the data file to read could not be read\n"
              "  9    the data file was read, but records are missing from it (converted or\n"
              "       summarised all the same)\n"
              "  7    the logger did not take the setting\n"
              "  10   the archive is off, cannot be opened or did not take the records\n"
              "       (download: the data file is written all the same)\n"
              "  11   collect: some of the loggers found were not downloaded or archived\n"
              "  130  Ctrl+C quit the session\n"
              "Failures print one line on stderr.\n");
}

void printOption(const OptionSpec &o) {
  std::string left = std::string(o.name) + (o.valueName.empty() ? "" : " " + std::string(o.valueName));
  std::string help(o.help);
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 24)
    help.insert(at + 1, 23, ' ');
  std::printf("  %-20s %s\n", left.c_str(), help.c_str());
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
  printOption({"--help", "", "this text"});
  printStatuses();
}

void printOverview() {
  std::printf("Usage: %s COMMAND [options]\n\n"
              "The logger's commands without a window: the program's own session with the\n"
              "logger, its settings and its data file. Settings come from the program's\n"
              "local.ini (%s), which the command reads and never writes.\n\nCommands:\n",
              kProgram.data(), iniFilePath().c_str());
  for (const Command &c : commands())
    printCommandLine(c);
  for (const CommandGroup &g : commandGroups())
    for (const Command &c : g.commands())
      printCommandLine(c);
  std::printf("\nEvery command takes --port COMn|PATH and --help (%s COMMAND --help).\n"
              "Without --port the command connects as the program does at its start: the\n"
              "port of local.ini, then every other port that opens.\n",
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
    if (word == "--help" || word == "-h") {
      help = true;
      return EXIT_OK;
    }
    if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
      call.arguments.push_back(word);
      continue;
    }
    std::string value;
    bool inlineValue = false;
    if (const auto equals = word.find('='); equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
      inlineValue = true;
    }
    const OptionSpec *option = findOption(c, word);
    if (!option)
      return usage(&c, "unknown option " + word + " of " + std::string(c.name));
    if (option->valueName.empty()) {
      if (inlineValue)
        return usage(&c, word + " takes no value");
    } else if (!inlineValue) {
      if (i + 1 >= argc)
        return usage(&c, word + " needs " + std::string(option->valueName));
      value = argv[++i];
    }
    call.options[word] = value;
  }
  if (c.argumentCount == kOneOrMore) {
    if (call.arguments.empty())
      return usage(&c, std::string(c.name) + " needs " + std::string(c.synopsis));
    return EXIT_OK;
  }
  if (static_cast<int>(call.arguments.size()) != c.argumentCount) {
    if (c.argumentCount == 0)
      return usage(&c, "unexpected argument '" + call.arguments[0] + "'");
    return usage(&c, std::string(c.name) + " needs " + std::string(c.synopsis));
  }
  return EXIT_OK;
}


} // namespace cli
