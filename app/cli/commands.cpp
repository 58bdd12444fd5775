// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/commands.h"

#include <cstdio>

#include "app/cli/archive_commands.h"
#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/logger_commands.h"
#include "app/cli/options.h"
#include "app/cli/report_command.h"
#include "core/archive_place.h"
#include "core/no_window.h"
#include "core/startup.h"
#include "platform/interrupt.h"
#include "platform/qt_serial_io.h"
#include "seams/serial_io.h"

namespace cli {

namespace {

// The command's settings as the program reads them at its start; what local.ini
// lacks is said on stderr and the built-in settings stand in, as in the program.
void startUp(CliScreen &screen) {
  startUp_Init();
  for (const CliScreen::Box &box : screen.takeBoxes())
    report(0, "warning: " + box.title + ": " + box.text);
}

} // namespace

std::string Invocation::value(std::string_view option) const {
  const auto it = options.find(option);
  return it == options.end() ? std::string() : it->second;
}

const std::vector<Command> &commands() {
  static const std::vector<Command> table = {
      {"ports",
       "",
       0,
       "list COM1..COM16: device path, present or absent, the adapter",
       "The device paths come from [COMPortNames] of local.ini or are the system's\n"
       "defaults; * marks the port local.ini selects. \"present\" means the device node\n"
       "exists; the description is what the system tells about a USB adapter.\n",
       {kPortOption},
       runPorts},
      {"info",
       "",
       0,
       "connect and show the logger's identity and status",
       "Prints the port, identifier, device name, sample rate, record count, unit and\n"
       "the device time of the first record, as the logger reported them.\n",
       {kPortOption},
       runInfo},
      {"download",
       "--out FILE",
       0,
       "download every record into a data file (--out FILE.txt)",
       "Writes the program's text data file, as File > Save Downloaded Data does.\n"
       "Progress goes to stderr: a bar on a terminal, else a line at every tenth.\n"
       "Ctrl+C quits the download as the status pop-up's Quit button does.\n",
       {kPortOption,
        {"--out", "FILE", "the data file to write"},
        {"--csv", "FILE", "also write the records as CSV for a spreadsheet"},
        {"--force", "", "replace the files when they exist"},
        {"--partial", "",
         "when the download ends early, write the records that came\n(to --csv as well; the exit status stays 5)"},
        {"--no-archive", "", "do not keep the records in the archive"}},
       runDownload},
      {"convert",
       "FILE.txt",
       1,
       "write a data file as CSV (--csv FILE.csv)",
       "Reads a data file as File > Open does and writes it as File > Export CSV...\n"
       "does: the logger's date and time (ISO 8601), the three values, an empty cell\n"
       "for an error value and a last column naming the error codes. The separator\n"
       "and decimal mark follow [Export] CSV Format of local.ini. A file with records\n"
       "missing is converted all the same, says how many on stderr and exits 9.\n",
       {{"--csv", "FILE", "the CSV file to write"}, {"--force", "", "replace FILE when it exists"}},
       runConvert},
      {"stats",
       "FILE.txt",
       1,
       "print the statistics of a data file",
       "Per channel the valid records, minimum, mean and maximum, and for CO2 the\n"
       "time and share above each comfort threshold of [CO2Bands] in local.ini, as\n"
       "the program's Statistics window shows them. A file with records missing is\n"
       "summarised all the same, says how many on stderr and exits 9.\n",
       {},
       runStats},
      {"report",
       "FILE.txt | --logger ID --from DATE --to DATE",
       kChecksOwn,
       "the day-by-day ventilation report as a PDF (--pdf FILE.pdf)",
       "Judges every occupied day of a data file, or of a logger's records in the\n"
       "archive from --from to --to (YYYY-MM-DD [HH:MM[:SS]], by the logger's clock;\n"
       "a date alone is the whole day), against the criteria of [Report] in\n"
       "local.ini: the CO2 mean of the occupied hours and the longest time above the\n"
       "peak level. A day whose records do not cover its occupied hours is\n"
       "incomplete. The PDF is A4, or Letter where the locale uses it. A file with\n"
       "records missing is reported all the same, says how many on stderr and\n"
       "exits 9.\n",
       {{"--pdf", "FILE", "the PDF to write"},
        {"--csv", "FILE", "also write the day-by-day table as CSV"},
        {"--logger", "ID", "the logger whose archived records are reported"},
        {"--from", "DATE", "the first day (or moment) of the archive range"},
        {"--to", "DATE", "the last day (or moment) of the archive range"},
        {"--force", "", "replace the files when they exist"}},
       runReport},
      {"set-rate",
       "SECONDS",
       1,
       "write the sample rate (1..2147483647 s) into the logger",
       "",
       {kPortOption},
       runSetRate},
      {"set-id",
       "ID",
       1,
       "write the identifier (1..10 printable ASCII characters, no blanks) into the logger",
       "",
       {kPortOption},
       runSetId},
      {"sync-time", "", 0, "set the logger's clock from the PC's clock", "", {kPortOption}, runSyncTime},
      {"collect",
       "",
       0,
       "download every logger on every port into the archive",
       "Tries COM1..COM16 as local.ini names them, one after another; each logger that\n"
       "answers is downloaded and its records kept in the archive. One line per\n"
       "logger: identifier, port, records, new and already kept. Exits 0 when every\n"
       "logger found was collected, 12 when some were not, 3 when none answered.\n",
       {},
       runCollect},
  };
  return table;
}

const std::vector<CommandGroup> &commandGroups() {
  static const std::vector<CommandGroup> table = {
      {"archive", "The archive of every download ([Archive] Database in local.ini).", archiveCommands},
  };
  return table;
}

int runCommandLine(int argc, char **argv) {
  if (argc < 2)
    return usage(nullptr, "no command given");
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printOverview();
    return EXIT_OK;
  }
  int words = 2; // the program's name and the command's
  const Command *command = nullptr;
  if (const CommandGroup *group = findGroup(name)) {
    const std::string_view sub = argc > 2 ? argv[2] : "";
    if (sub == "--help" || sub == "-h" || sub == "help") {
      printGroup(*group);
      return EXIT_OK;
    }
    if (sub.empty())
      return usage(nullptr, std::string(name) + " needs a subcommand");
    command = findCommand(std::string(name) + " " + std::string(sub));
    if (!command)
      return usage(nullptr, "unknown command '" + std::string(name) + " " + std::string(sub) + "'");
    words = 3;
  } else {
    command = findCommand(name);
  }
  if (!command)
    return usage(nullptr, "unknown command '" + std::string(name) + "'");
  Invocation call;
  bool help = false;
  if (const int status = parse(*command, argc - words, argv + words, call, help); status != EXIT_OK)
    return status;
  if (help) {
    printHelp(*command);
    return EXIT_OK;
  }

  CliScreen screen;
  NoWindow noWindow;
  platform::QtSerialIo serial;
  installedScreen = {&screen, &noWindow};
  installedSerialIo.io = &serial;
  platform::installInterruptHandler();
  startUp(screen);
  const int status = command->run(call, screen);
  // Before the exit: the database driver is gone by the time statics die.
  closeRunArchive();
  std::fflush(stdout);
  installedScreen = {};
  installedSerialIo.io = nullptr;
  return status;
}

} // namespace cli
