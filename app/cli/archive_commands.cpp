#include "app/cli/archive_commands.h"

#include <cstdio>

#include "app/cli/exit_status.h"
#include "app/cli/logger_session.h"
#include "app/cli/options.h"
#include "core/archive_download.h"
#include "core/archive_import.h"
#include "core/archive_place.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_io.h"
#include "link/serial_ports.h"
#include "link/state.h"

namespace cli {

namespace {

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
    return report(EXIT_ARCHIVE,
                  unavailable(access.status == ArchiveStatus::Off ? ArchiveEnd::Off : ArchiveEnd::Failed,
                              archiveLocation(), access.reason));
  int found = 0, failed = 0;
  for (int port = 1; port <= 16; ++port) {
    if (!portOpens(port))
      continue;
    // The last logger's records are in the archive, or its failure is told:
    // nothing unsaved stands in the way of the next download.
    dataFlags.loggerDownloaded = false;
    session.outcome = {};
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
