// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/archive_commands.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/logger_session.h"
#include "app/cli/options.h"
#include "archive/archive_query.h"
#include "core/archive_download.h"
#include "core/archive_import.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "core/session.h"
#include "core/state.h"
#include "data/datasets.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/serial_io.h"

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

std::string unavailable(ArchiveEnd end, const std::string &location, const std::string &reason) {
  if (end == ArchiveEnd::Off)
    return "the archive is off ([Archive] Database = off in local.ini)";
  return "the archive is not available: " + location + ": " + reason;
}

// Only a port that opens can have a logger behind it.
bool portOpens(int port) {
  SerialIo &io = serialIo();
  const LineSettings settings{ports.baudRate, ports.parity, ports.dataBits, ports.stopBits};
  const bool opened = io.open(port, settings);
  io.close(port);
  return opened;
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
       {kLoggerOption,
        kFromOption,
        kToOption,
        {"--csv", "FILE", "the CSV file to write"},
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
      {"archive import",
       "FILE...",
       kOneOrMore,
       "keep the records of data files in the archive",
       "Reads each data file as File > Open does and keeps its records in the archive\n"
       "as a download of its own, as File > Import into archive... does. Prints how\n"
       "many files were read and how many records were new, duplicate or in conflict;\n"
       "a file that cannot be read is named on stderr and exits 8, after the others\n"
       "are imported. An archive that is off or cannot be opened exits 10.\n",
       {},
       runArchiveImport},
  };
  return table;
}

const Command *findArchiveCommand(std::string_view name) {
  return findCommand(std::string(kArchiveCommand) + " " + std::string(name));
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
    std::printf("%s\t%s\t%lld\t%s\t%s\n", l.identifier.c_str(), l.deviceName.c_str(), static_cast<long long>(l.records),
                any ? deviceTimeText(l.firstDeviceTime).c_str() : "-",
                any ? deviceTimeText(l.lastDeviceTime).c_str() : "-");
  }
  return EXIT_OK;
}

namespace {

// The range the options name, read from the run's archive: EXIT_OK, or the
// status that tells why not.
int rangeFromArchive(const Command &c, const Invocation &call, ArchiveRange &range) {
  std::string logger;
  uint32_t from = 0, to = 0;
  if (const int status = rangeOf(c, call, logger, from, to); status != EXIT_OK)
    return status;
  int status = EXIT_OK;
  Archive *archive = openedArchive(status);
  if (!archive)
    return status;
  return readRange(*archive, logger, from, to, range);
}

} // namespace

int runArchiveExport(const Invocation &call, CliScreen &) {
  const Command &c = *findArchiveCommand("export");
  const std::string out = call.value("--csv");
  if (out.empty())
    return usage(&c, "archive export needs --csv FILE");
  if (const int status = checkTarget(out, call.has("--force")); status != EXIT_OK)
    return status;
  ArchiveRange range;
  if (const int status = rangeFromArchive(c, call, range); status != EXIT_OK)
    return status;
  std::string reason;
  if (!exportCsvFile(range.csvRecords(), out.c_str(), reason))
    return report(EXIT_FILE, out + ": " + (reason.empty() ? std::string("not written") : reason));
  std::printf("%d records written to %s\n", range.count(), out.c_str());
  return EXIT_OK;
}

int runArchiveStats(const Invocation &call, CliScreen &) {
  ArchiveRange range;
  if (const int status = rangeFromArchive(*findArchiveCommand("stats"), call, range); status != EXIT_OK)
    return status;
  std::fputs(rangeStatisticsText(range).c_str(), stdout);
  return EXIT_OK;
}

int reportArchived() {
  const ArchiveOutcome &a = session.outcome.archive;
  if (a.end == ArchiveEnd::Stored) {
    std::printf("%s\n", archivedText(a).c_str());
    return EXIT_OK;
  }
  if (a.end == ArchiveEnd::Failed)
    return report(EXIT_ARCHIVE, "the download was not archived: " + a.location + ": " + a.reason);
  return EXIT_OK;
}

int runArchiveImport(const Invocation &call, CliScreen &) {
  const ImportSummary s = importIntoArchive(call.arguments);
  if (s.archive == ArchiveEnd::Off)
    return report(EXIT_ARCHIVE, unavailable(s.archive, s.location, s.reason));
  if (s.archive != ArchiveEnd::Failed || s.filesRead > 0)
    std::printf("%d %s read: %d records new, %d duplicate, %d in conflict.\n", s.filesRead,
                s.filesRead == 1 ? "file" : "files", s.added, s.alreadyKept, s.conflicting);
  for (const UnreadableFile &f : s.unreadable)
    report(0, f.path + ": not read: " + f.why);
  if (s.archive == ArchiveEnd::Failed)
    return report(EXIT_ARCHIVE, unavailable(s.archive, s.location, s.reason));
  return s.unreadable.empty() ? EXIT_OK : EXIT_READ;
}

int runCollect(const Invocation &, CliScreen &screen) {
  // Told at once rather than after every logger's download.
  if (const ArchiveAccess access = runArchive(); !access.ok())
    return report(EXIT_ARCHIVE, unavailable(access.status == ArchiveStatus::Off ? ArchiveEnd::Off : ArchiveEnd::Failed,
                                            archiveLocation(), access.reason));
  int found = 0, failed = 0;
  for (int port = 1; port <= 16; ++port) {
    if (!portOpens(port))
      continue;
    // The last logger's records are in the archive, or its failure is told:
    // nothing unsaved stands in the way of the next download.
    downloadKept();
    resetSession();
    LoggerSession talk(screen);
    if (talk.usePort({true, port, {}}) != EXIT_OK)
      continue;
    const int status = talk.download({});
    if (status == EXIT_NO_LOGGER)
      continue;
    if (status == EXIT_INTERRUPTED)
      return report(status, portName(port) + ": " + talk.error());
    ++found;
    const ArchiveOutcome &a = session.outcome.archive;
    std::string line = std::string(dataSets.eId[0]);
    char counts[96];
    std::snprintf(counts, sizeof counts, "%6d records %6d new %6d already kept", dataSets.loggedLength[0], a.added,
                  a.alreadyKept);
    std::printf("%-10s  %-28s  %s", line.c_str(), portName(port).c_str(), counts);
    if (a.conflicting > 0)
      std::printf(" %6d in conflict", a.conflicting);
    std::printf("\n");
    std::fflush(stdout);
    if (status != EXIT_OK) {
      report(0, portName(port) + ": " + talk.error());
      ++failed;
    }
    if (a.end != ArchiveEnd::Stored) {
      report(0, portName(port) + ": not archived: " + a.location + ": " + a.reason);
      ++failed;
    }
  }
  if (found == 0)
    return report(EXIT_NO_LOGGER, "no logger answered on any port");
  return failed ? EXIT_SOME_FAILED : EXIT_OK;
}

} // namespace cli
