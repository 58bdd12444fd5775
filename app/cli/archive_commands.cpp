#include "app/cli/archive_commands.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/options.h"
#include "archive/archive_query.h"
#include "core/archive_place.h"
#include "core/archive_range.h"

namespace cli {

namespace {

constexpr OptionSpec kLoggerOption{"--logger", "ID", "the logger's identifier, as `archive list` shows it"};
constexpr OptionSpec kFromOption{"--from", "DATE",
                                 "the first device time: YYYY-MM-DD[THH:MM[:SS]]; without it,\n"
                                 "the logger's first record"};
constexpr OptionSpec kToOption{"--to", "DATE",
                               "the last device time, included; a date alone is its whole\n"
                               "day; without it, the logger's last record"};

// The archive of the run, or the status that says it is not there.
Archive *openedArchive(int &status) {
  const ArchiveAccess access = runArchive();
  if (!access.ok()) {
    status = report(EXIT_ARCHIVE, archiveUnavailableText(access));
    return nullptr;
  }
  status = EXIT_OK;
  return access.archive;
}

// --logger, --from and --to, read and checked: EXIT_OK or the usage error.
int rangeOf(const Command &c, const Invocation &call, std::string &logger, uint32_t &from, uint32_t &to) {
  logger = call.value("--logger");
  if (!call.has("--logger") || logger.empty())
    return usage(&c, std::string(c.name) + " needs --logger ID");
  from = 0;
  to = UINT32_MAX;
  if (call.has("--from") && !parseRangeEnd(call.value("--from"), false, from))
    return usage(&c, "--from " + call.value("--from") + " is no date YYYY-MM-DD[THH:MM[:SS]]");
  if (call.has("--to") && !parseRangeEnd(call.value("--to"), true, to))
    return usage(&c, "--to " + call.value("--to") + " is no date YYYY-MM-DD[THH:MM[:SS]]");
  if (from > to)
    return usage(&c, "--from lies after --to");
  return EXIT_OK;
}

// The range's records; EXIT_NOT_IN_ARCHIVE when there are none.
int readRange(Archive &archive, const std::string &logger, uint32_t from, uint32_t to, ArchiveRange &range) {
  ArchiveRangeResult read = readArchiveRange(archive, logger, from, to);
  if (!read.ok())
    return report(EXIT_ARCHIVE, "the archive could not be read: " + read.reason);
  if (read.range.count() == 0) {
    const CountResult known = recordCount(archive, logger, 0, UINT32_MAX);
    return report(EXIT_NOT_IN_ARCHIVE, known.ok() && known.count == 0
                                           ? "no records of a logger " + logger + " in the archive"
                                           : "no records of " + logger + " in the range");
  }
  range = std::move(read.range);
  return EXIT_OK;
}

} // namespace

const std::vector<Command> &archiveCommands() {
  static const std::vector<Command> table = {
      {"archive list",
       "",
       0,
       "list the loggers in the archive",
       "One line per logger, its fields separated by tabs: the identifier, the device\n"
       "name, the records kept, and the device times of the first and the last.\n",
       {},
       runArchiveList},
      {"archive export",
       "--logger ID --csv FILE",
       0,
       "write a logger's records of a range as CSV",
       "Writes the records as File > Export CSV... writes a data set: the same\n"
       "cells, separator and decimal mark ([Export] CSV Format of local.ini).\n"
       "The range may be longer than a data set takes.\n",
       {kLoggerOption, kFromOption, kToOption, {"--csv", "FILE", "the CSV file to write"},
        {"--force", "", "replace FILE when it exists"}},
       runArchiveExport},
      {"archive stats",
       "--logger ID",
       0,
       "print the statistics of a logger's records of a range",
       "The figures of the Statistics window: per channel the valid records, minimum,\n"
       "mean and maximum, and the CO2 time and share above each comfort threshold.\n",
       {kLoggerOption, kFromOption, kToOption},
       runArchiveStats},
  };
  return table;
}

const Command *findArchiveCommand(std::string_view name) {
  for (const Command &c : archiveCommands())
    if (c.name.size() == kArchiveCommand.size() + 1 + name.size() && c.name.substr(kArchiveCommand.size() + 1) == name)
      return &c;
  return nullptr;
}

void printArchiveOverview() {
  std::printf("Usage: %s archive COMMAND [options]\n\nThe archive of every download (local.ini: [Archive] "
              "Database).\n\nCommands:\n",
              kProgram.data());
  for (const Command &c : archiveCommands()) {
    const std::string_view name = c.name.substr(kArchiveCommand.size() + 1);
    std::string left = std::string(name) + (c.synopsis.empty() ? "" : " " + std::string(c.synopsis));
    std::printf("  %-30s %.*s\n", left.c_str(), static_cast<int>(c.summary.size()), c.summary.data());
  }
  std::printf("\nEach takes --help (%s archive COMMAND --help).\n", kProgram.data());
}

int runArchiveList(const Invocation &, CliScreen &) {
  int status = EXIT_OK;
  Archive *archive = openedArchive(status);
  if (!archive)
    return status;
  const LoggersResult all = loggers(*archive);
  if (!all.ok())
    return report(EXIT_ARCHIVE, "the archive could not be read: " + all.reason);
  for (const LoggerSummary &l : all.loggers) {
    const bool any = l.records > 0;
    std::printf("%s\t%s\t%lld\t%s\t%s\n", l.identifier.c_str(), l.deviceName.c_str(),
                static_cast<long long>(l.records), any ? deviceTimeText(l.firstDeviceTime).c_str() : "-",
                any ? deviceTimeText(l.lastDeviceTime).c_str() : "-");
  }
  return EXIT_OK;
}

int runArchiveExport(const Invocation &call, CliScreen &) {
  const Command &c = *findArchiveCommand("export");
  std::string logger;
  uint32_t from = 0, to = 0;
  if (const int status = rangeOf(c, call, logger, from, to); status != EXIT_OK)
    return status;
  const std::string out = call.value("--csv");
  if (out.empty())
    return usage(&c, "archive export needs --csv FILE");
  if (const int status = checkTarget(out, call.has("--force")); status != EXIT_OK)
    return status;
  int status = EXIT_OK;
  Archive *archive = openedArchive(status);
  if (!archive)
    return status;
  ArchiveRange range;
  if (const int read = readRange(*archive, logger, from, to, range); read != EXIT_OK)
    return read;
  std::string reason;
  if (!exportCsvFile(range.csvRecords(), out.c_str(), reason))
    return report(EXIT_FILE, out + ": " + (reason.empty() ? std::string("not written") : reason));
  std::printf("%d records written to %s\n", range.count(), out.c_str());
  return EXIT_OK;
}

int runArchiveStats(const Invocation &call, CliScreen &) {
  const Command &c = *findArchiveCommand("stats");
  std::string logger;
  uint32_t from = 0, to = 0;
  if (const int status = rangeOf(c, call, logger, from, to); status != EXIT_OK)
    return status;
  int status = EXIT_OK;
  Archive *archive = openedArchive(status);
  if (!archive)
    return status;
  ArchiveRange range;
  if (const int read = readRange(*archive, logger, from, to, range); read != EXIT_OK)
    return read;
  std::fputs(rangeStatisticsText(range).c_str(), stdout);
  return EXIT_OK;
}

} // namespace cli
