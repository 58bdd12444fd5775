// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/commands.h"

#include <cstdio>

#include "app/cli/archive_commands.h"
#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/logger_commands.h"
#include "app/cli/options.h"
#include "app/cli/report_command.h"
#include "app/cli/ventilation_command.h"
#include "base/fill_text.h"
#include "core/archive_place.h"
#include "core/no_window.h"
#include "core/startup.h"
#include "data/data_file.h"
#include "platform/file_writer.h"
#include "platform/interrupt.h"
#include "platform/qt_serial_io.h"
#include "seams/serial_io.h"

namespace cli {

namespace {

// The command's settings as the program reads them at its start; what local.ini
// lacks is said on stderr and the built-in settings stand in, as in the program.
void startUp(CliScreen &screen) {
  // Complaints of the initialisation arrive as boxes on the screen, so runCommandLine installs
  // that screen before it calls this. Taking the boxes also empties the list, so the command
  // starts without them.
  startUp_Init();
  for (const CliScreen::Box &box : screen.takeBoxes())
    report(0, fillText(TEXT_WARNING_ABOUT, box.title, box.text));
}

} // namespace

std::string Invocation::value(std::string_view option) const {
  // An absent option and one given an empty value both come back as an empty string; callers that
  // must tell them apart ask has().
  const auto it = options.find(option);
  return it == options.end() ? std::string() : it->second;
}

const std::vector<Command> &commands() {
  // Built on the first call and kept until the program ends, so references to the rows stay valid.
  // collect stands here as a plain command, although its handler sits with the archive's.
  static const std::vector<Command> table = {
      {kCommandPorts, "", 0, TEXT_HELP_PORTS, TEXT_HELP_PORTS_MORE, {kPortOption}, runPorts},
      {kCommandInfo, "", 0, TEXT_HELP_INFO, TEXT_HELP_INFO_MORE, {kPortOption}, runInfo},
      {kCommandDownload,
       kSynopsisDownload,
       0,
       TEXT_HELP_DOWNLOAD,
       TEXT_HELP_DOWNLOAD_MORE,
       {kPortOption,
        {kOptionOut, kValueFile, TEXT_HELP_OPTION_OUT},
        {kOptionCsv, kValueFile, TEXT_HELP_OPTION_ALSO_CSV},
        {kOptionForce, "", TEXT_HELP_OPTION_FORCE_FILES},
        {kOptionPartial, "", TEXT_HELP_OPTION_PARTIAL},
        {kOptionNoArchive, "", TEXT_HELP_OPTION_NO_ARCHIVE}},
       runDownload},
      {kCommandConvert,
       kSynopsisDataFile,
       1,
       TEXT_HELP_CONVERT,
       TEXT_HELP_CONVERT_MORE,
       {{kOptionCsv, kValueFile, TEXT_HELP_OPTION_CSV},
        {kOptionForce, "", TEXT_HELP_OPTION_FORCE_FILE},
        kDateOrderOption},
       runConvert},
      {kCommandStats, kSynopsisDataFile, 1, TEXT_HELP_STATS, TEXT_HELP_STATS_MORE, {kDateOrderOption}, runStats},
      {kCommandReport,
       kSynopsisReport,
       kChecksOwn,
       TEXT_HELP_REPORT,
       TEXT_HELP_REPORT_MORE,
       {{kOptionPdf, kValueFile, TEXT_HELP_OPTION_PDF},
        {kOptionCsv, kValueFile, TEXT_HELP_OPTION_REPORT_CSV},
        {kOptionLogger, kValueId, TEXT_HELP_OPTION_REPORT_LOGGER},
        {kOptionSite, "", TEXT_HELP_OPTION_REPORT_SITE},
        {kOptionBuilding, kValueText, TEXT_HELP_OPTION_REPORT_BUILDING},
        {kOptionFrom, kValueDate, TEXT_HELP_OPTION_REPORT_FROM},
        {kOptionTo, kValueDate, TEXT_HELP_OPTION_REPORT_TO},
        {kOptionProfile, kValueProfile, TEXT_HELP_OPTION_REPORT_PROFILE},
        kRecordingOption,
        kUnitOption,
        {kOptionForce, "", TEXT_HELP_OPTION_FORCE_FILES},
        kDateOrderOption},
       runReport},
      {kCommandVentilation,
       kSynopsisVentilation,
       kChecksOwn,
       TEXT_HELP_VENTILATION,
       TEXT_HELP_VENTILATION_MORE,
       {{kOptionCsv, kValueFile, TEXT_HELP_OPTION_VENTILATION_CSV},
        {kOptionLogger, kValueId, TEXT_HELP_OPTION_VENTILATION_LOGGER},
        {kOptionFrom, kValueDate, TEXT_HELP_OPTION_REPORT_FROM},
        {kOptionTo, kValueDate, TEXT_HELP_OPTION_REPORT_TO},
        kRecordingOption,
        kUnitOption,
        {kOptionForce, "", TEXT_HELP_OPTION_FORCE_FILE},
        kDateOrderOption},
       runVentilation},
      {kCommandSetRate, kSynopsisSetRate, 1, TEXT_HELP_SET_RATE, "", {kPortOption}, runSetRate},
      {kCommandSetId, kValueId, 1, TEXT_HELP_SET_ID, "", {kPortOption}, runSetId},
      {kCommandSyncTime, "", 0, TEXT_HELP_SYNC_TIME, "", {kPortOption}, runSyncTime},
      {kCommandCollect,
       "",
       0,
       TEXT_HELP_COLLECT,
       TEXT_HELP_COLLECT_MORE,
       {{kOptionNotify, "", TEXT_HELP_OPTION_NOTIFY}},
       runCollect},
  };
  return table;
}

const std::vector<CommandGroup> &commandGroups() {
  // A group holds the function that gives its table, not the table, so the rows are built only
  // when asked for.
  static const std::vector<CommandGroup> table = {
      {kArchiveCommand, TEXT_HELP_ARCHIVE, archiveCommands},
  };
  return table;
}

namespace {

bool asksForHelp(std::string_view word) { return word == kHelpOption || word == kHelpShort || word == kHelpWord; }

} // namespace

int runCommandLine(int argc, char **argv) {
  // argv[0] is the program's own name, so fewer than two entries means no command was given.
  if (argc < 2)
    return usage(nullptr, TEXT_NO_COMMAND);
  const std::string_view name = argv[1];
  if (asksForHelp(name)) {
    printOverview();
    return EXIT_OK;
  }
  int words = 2; // the program's name and the command's
  const Command *command = nullptr;
  // Groups are tried first: their word alone is not a command, and the one after it is needed to
  // find the row.
  if (const CommandGroup *group = findGroup(name)) {
    const std::string_view sub = argc > 2 ? argv[2] : "";
    if (asksForHelp(sub)) {
      printGroup(*group);
      return EXIT_OK;
    }
    if (sub.empty())
      return usage(nullptr, fillText(TEXT_NEEDS_SUBCOMMAND, name));
    // Grouped commands are listed under both words joined by a space. For "archive NAME x" argc is
    // 4, the name looked up is "archive NAME", words becomes 3, and parse gets the single argument
    // x.
    const std::string grouped = std::string(name) + " " + std::string(sub);
    command = findCommand(grouped);
    if (!command)
      return usage(nullptr, fillText(TEXT_UNKNOWN_COMMAND, grouped));
    words = 3;
  } else {
    command = findCommand(name);
  }
  if (!command)
    return usage(nullptr, fillText(TEXT_UNKNOWN_COMMAND, name));
  Invocation call;
  bool help = false;
  if (const int status = parse(*command, argc - words, argv + words, call, help); status != EXIT_OK)
    return status;
  // Asked only after a successful parse and before anything is installed, so help needs neither
  // settings nor a port.
  if (help) {
    printHelp(*command);
    return EXIT_OK;
  }

  // The answer to the question a load asks when a file's dates read in two
  // orders alike: a word that is no order is told before any work.
  const std::string dateOrder = call.value(kOptionDateOrder);
  // has() is needed here: without the option the word is empty, which is no order either but no
  // error.
  if (call.has(kOptionDateOrder) && !dateOrderOfWord(dateOrder))
    return usage(command, fillText(TEXT_BAD_DATE_ORDER, dateOrder, dateOrderWord(DATE_FORMAT_YMD),
                                   dateOrderWord(DATE_FORMAT_DMY), dateOrderWord(DATE_FORMAT_MDY)));

  CliScreen screen;
  // Without --date-order the word is empty, and the screen then leaves the question unanswered.
  screen.setAnswerWord(dateOrder);
  NoWindow noWindow;
  platform::QtSerialIo serial;
  // The installed pointers lead to the locals above, so they hold only until this function returns
  // and are cleared below.
  installedScreen = {&screen, &noWindow};
  installedSerialIo.io = &serial;
  installedFileWriter.writer = &platform::systemFileWriter();
  // In place before the settings and the archive are touched, so that an interrupt during either
  // is noticed.
  platform::installInterruptHandler();
  startUp(screen);
  // The archive gets the question itself, not its present answer, so a wait can end when the
  // interrupt comes during it.
  endArchiveWaitsWhen(platform::interrupted);
  tellArchiveWarningsTo([](const std::string &warning) { report(0, warning); });
  const int status = command->run(call, screen);
  // Before the exit: the database driver is gone by the time statics die.
  closeRunArchive();
  std::fflush(stdout);
  // Cleared because the screen and the port object die on return, and later code must not find
  // pointers to them.
  installedScreen = {};
  installedSerialIo.io = nullptr;
  return status;
}

} // namespace cli
