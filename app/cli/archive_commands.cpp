// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/archive_commands.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QDir>

#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/logger_session.h"
#include "app/cli/options.h"
#include "app/cli/room_commands.h"
#include "app/cli/terminal_text.h"
#include "archive/archive_location.h"
#include "archive/archive_query.h"
#include "archive/archive_site.h"
#include "archive/logger_name.h"
#include "archive/texts.h"
#include "base/ascii_case.h"
#include "base/fill_text.h"
#include "core/archive_download.h"
#include "core/archive_import.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "core/collected_room.h"
#include "core/logger_room.h"
#include "core/session.h"
#include "core/state.h"
#include "core/texts.h"
#include "data/datasets.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "platform/desktop_notifier.h"
#include "platform/interrupt.h"
#include "seams/serial_io.h"

namespace cli {

namespace {

// Runs the archive subcommands and collect: each handler checks its options, opens the run's
// archive, prints its results on stdout and turns a failure into an exit status through report or
// usage. Export and stats share one path: rangeFromArchive reads the options with rangeOf, opens
// the archive with openedArchive and fetches records with readRange. runCollect opens the archive
// to write before it walks the ports, and each download passes through the global dataSets into
// the archive before the next port is tried. The rooms it gathers on the way are printed by
// endCollect. archiveCommands ties the subcommand names to their handlers, some of which are
// defined elsewhere.
constexpr OptionSpec kLoggerOption{kOptionLogger, kValueId, TEXT_HELP_OPTION_LOGGER};
constexpr OptionSpec kFromOption{kOptionFrom, kValueDate, TEXT_HELP_OPTION_FROM};
constexpr OptionSpec kToOption{kOptionTo, kValueDate, TEXT_HELP_OPTION_TO};
constexpr OptionSpec kDatabaseOption{kOptionDatabase, kValueLocation, TEXT_HELP_OPTION_DATABASE};

// --database in place of local.ini's archive: a file relative to where the
// command starts, as a shell names it.
void useDatabaseOption(const Invocation &call) {
  // Both callers do this before they first ask for the archive or its location, because the
  // setting decides where those later calls look. Without the option nothing is set and the
  // configured location stands.
  if (call.has(kOptionDatabase))
    setArchiveDatabase(archiveLocationFrom(call.value(kOptionDatabase), QDir::currentPath().toStdString(),
                                           QDir::homePath().toStdString()));
}

// The archive of the run, opened to read, or the status that says it is not
// there: a command that reads makes no archive where there is none.
Archive *openedArchive(int &status) {
  const ArchiveAccess access = runArchive(ArchiveMode::Read);
  if (!access.ok()) {
    // The status is filled in before the null return, so a caller that gets no archive returns it
    // as it is.
    status = report(EXIT_ARCHIVE, archiveUnavailableText(access));
    return nullptr;
  }
  status = EXIT_OK;
  // The pointer is borrowed: runCommandLine closes the run's archive after the handler returns, so
  // callers neither delete nor keep it.
  return access.archive;
}

// A range as the options name it.
struct RangeAsked {
  std::string logger; // the identifier's bytes
  uint32_t from = 0;
  // With neither --from nor --to, the span is 0 to UINT32_MAX, which takes in each time a uint32_t
  // can hold.
  uint32_t to = UINT32_MAX;
  int recording = NEWEST_RECORDING;
  // False lets readRange look for the recording itself; true makes it take the number in recording
  // without asking which recordings the span touches.
  bool recordingNamed = false;
  char unit = UNIT_OF_LATEST_DOWNLOAD;
};

// --logger, --from, --to, --recording and --unit, read and checked: EXIT_OK
// or the usage error.
int rangeOf(const Command &c, const Invocation &call, RangeAsked &asked) {
  // value() gives an empty string for an absent option, so a missing --logger and an empty one end
  // in the same usage error.
  const std::string name = call.value(kOptionLogger);
  if (!call.has(kOptionLogger) || name.empty())
    return usage(&c, fillText(TEXT_RANGE_NEEDS_LOGGER, c.name));
  // The archive is asked by identifier bytes, not by the name as typed; loggerName turns them back
  // into text for messages.
  asked.logger = identifierOfName(name);
  // The flag tells parseRangeEnd which end of the span the text stands for: false for the start
  // here, true for the end below. An option not given leaves the default of RangeAsked in place.
  if (call.has(kOptionFrom) && !parseRangeEnd(call.value(kOptionFrom), false, asked.from))
    return usage(&c, fillText(TEXT_RANGE_BAD_FROM, call.value(kOptionFrom)));
  if (call.has(kOptionTo) && !parseRangeEnd(call.value(kOptionTo), true, asked.to))
    return usage(&c, fillText(TEXT_RANGE_BAD_TO, call.value(kOptionTo)));
  // Compared only after both ends are read, since either may still be its default. Equal ends
  // pass, so a span of one single time is accepted.
  if (asked.from > asked.to)
    return usage(&c, TEXT_RANGE_FROM_AFTER_TO);
  return recordingAndUnit(c, call, asked.recording, asked.recordingNamed, asked.unit);
}

// The range's records; EXIT_NOT_IN_ARCHIVE when there are none.
int readRange(const Command &c, Archive &archive, RangeAsked asked, ArchiveRange &range) {
  // asked is a copy: the recording found below replaces the one in it without changing the
  // caller's.
  const std::string name = loggerName(asked.logger);
  // A recording named by the user is read as asked. Otherwise rangeRecording puts the one that has
  // records in the span in place of NEWEST_RECORDING, or ends the command when several have some.
  if (!asked.recordingNamed)
    if (const int status = rangeRecording(c, archive, asked.logger, asked.from, asked.to, asked.recording);
        status != EXIT_OK)
      return status;
  ArchiveRangeResult read = readArchiveRange(archive, asked.logger, asked.from, asked.to, asked.recording, asked.unit);
  if (!read.ok())
    return report(EXIT_ARCHIVE, fillText(TEXT_ARCHIVE_UNREADABLE, read.reason));
  // An empty range has three explanations, told apart here. No recordings at all means the logger
  // is unknown; a known logger with range.recording at 0 means the recording asked for is not
  // there; otherwise the span holds nothing. When the count cannot be read either, the message
  // falls back to the last of these.
  if (read.range.count() == 0) {
    const CountResult known = recordingCount(archive, asked.logger);
    if (known.ok() && known.count > 0 && read.range.recording == 0)
      return report(EXIT_NOT_IN_ARCHIVE, fillText(TEXT_NO_SUCH_RECORDING, name, asked.recording));
    return report(EXIT_NOT_IN_ARCHIVE,
                  fillText(known.ok() && known.count == 0 ? TEXT_NO_SUCH_LOGGER : TEXT_NONE_IN_RANGE, name));
  }
  // The caller's range is written on success alone, so after an error status it is still as the
  // caller made it.
  range = std::move(read.range);
  return EXIT_OK;
}

// Takes the end, location and reason apart, so that an import summary and a failed opening can
// share the wording. When the archive is off, location and reason are ignored.
std::string unavailable(ArchiveEnd end, const std::string &location, const std::string &reason) {
  if (end == ArchiveEnd::Off)
    return TEXT_ARCHIVE_OFF;
  return fillText(TEXT_ARCHIVE_UNAVAILABLE, location, reason);
}

// Only a port that opens can have a logger behind it.
bool portOpens(int port) {
  SerialIo &io = serialIo();
  // The probe uses the configured line settings, so a port that refuses them counts as one that
  // does not open.
  const LineSettings settings{ports.baudRate, ports.parity, ports.dataBits, ports.stopBits};
  const bool opened = io.open(port, settings);
  // Given back at once, whatever open returned, so the probe does not hold the port when the
  // session that follows asks for it.
  io.close(port);
  return opened;
}

} // namespace

int recordingAndUnit(const Command &c, const Invocation &call, int &recording, bool &named, char &unit) {
  // The outputs get their defaults first and the options then replace them. After a usage error
  // they may hold a half-read value, so callers use them only on EXIT_OK.
  recording = NEWEST_RECORDING;
  named = call.has(kOptionRecording);
  if (named) {
    const std::string number = call.value(kOptionRecording);
    // from_chars stops at the first character that does not fit and calls that a success, so the
    // end must be compared too: "3x" yields 3 with end at the x and is refused. Empty text and a
    // number too large for int come back as errors, while "0" and "-2" parse and fall to the check
    // for less than 1.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), recording);
    if (error != std::errc() || end != number.data() + number.size() || recording < 1)
      return usage(&c, fillText(TEXT_RANGE_BAD_RECORDING, number));
  }
  unit = UNIT_OF_LATEST_DOWNLOAD;
  // The unit is matched in any letter case and kept as the single character 'C' or 'F'. Any other
  // word, the empty one included, is a usage error and not a silent default.
  if (call.has(kOptionUnit)) {
    const std::string given = call.value(kOptionUnit);
    if (equalsNoCase(given, kUnitCelsius))
      unit = 'C';
    else if (equalsNoCase(given, kUnitFahrenheit))
      unit = 'F';
    else
      return usage(&c, fillText(TEXT_RANGE_BAD_UNIT, given));
  }
  return EXIT_OK;
}

int rangeRecording(const Command &c, Archive &archive, const std::string &identifier, uint32_t from, uint32_t to,
                   int &recording) {
  // The archive decides which recording the span belongs to; the result is either one number or
  // the list of several candidates.
  const RangeRecordingResult which = recordingOfRange(archive, identifier, from, to);
  if (!which.ok())
    return report(EXIT_ARCHIVE, fillText(TEXT_ARCHIVE_UNREADABLE, which.reason));
  // A filled list means the span touches several recordings, and choosing one would hide the
  // others. The numbers are joined for the message, 1 and 3 as "1, 3", so the user can name one
  // with --recording; the caller's recording stays unchanged.
  if (!which.holding.empty()) {
    std::string numbers;
    for (const int n : which.holding)
      numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
    return usage(&c, fillText(TEXT_RANGE_SPANS_RECORDINGS, numbers, loggerName(identifier)));
  }
  recording = which.recording;
  return EXIT_OK;
}

const std::vector<Command> &archiveCommands() {
  // Built on the first call and kept until the program ends, so references to the rows stay valid.
  // commandGroups stores this function and not the vector, so the table does not depend on the
  // order in which statics of different files are set up.
  static const std::vector<Command> table = {
      {kCommandArchiveList,
       "",
       0,
       TEXT_HELP_ARCHIVE_LIST,
       TEXT_HELP_ARCHIVE_LIST_MORE,
       {{kOptionLogger, kValueId, TEXT_HELP_OPTION_LIST_LOGGER}, {kOptionHidden, "", TEXT_HELP_OPTION_HIDDEN}},
       runArchiveList},
      {kCommandArchiveExport,
       kSynopsisArchiveExport,
       0,
       TEXT_HELP_ARCHIVE_EXPORT,
       TEXT_HELP_ARCHIVE_EXPORT_MORE,
       {kLoggerOption,
        kFromOption,
        kToOption,
        kRecordingOption,
        kUnitOption,
        {kOptionCsv, kValueFile, TEXT_HELP_OPTION_CSV},
        {kOptionForce, "", TEXT_HELP_OPTION_FORCE_FILE}},
       runArchiveExport},
      {kCommandArchiveStats,
       kSynopsisArchiveStats,
       0,
       TEXT_HELP_ARCHIVE_STATS,
       TEXT_HELP_ARCHIVE_STATS_MORE,
       {kLoggerOption, kFromOption, kToOption, kRecordingOption, kUnitOption},
       runArchiveStats},
      {kCommandArchiveImport,
       kSynopsisArchiveImport,
       kOneOrMore,
       TEXT_HELP_ARCHIVE_IMPORT,
       TEXT_HELP_ARCHIVE_IMPORT_MORE,
       {kDateOrderOption},
       runArchiveImport},
      {kCommandArchiveInitSite,
       "",
       0,
       TEXT_HELP_ARCHIVE_INIT_SITE,
       TEXT_HELP_ARCHIVE_INIT_SITE_MORE,
       {kDatabaseOption,
        {kOptionCollector, kValueRole, TEXT_HELP_OPTION_COLLECTOR},
        {kOptionReader, kValueRole, TEXT_HELP_OPTION_READER}},
       runArchiveInitSite},
      {kCommandArchiveUpgrade,
       "",
       0,
       TEXT_HELP_ARCHIVE_UPGRADE,
       TEXT_HELP_ARCHIVE_UPGRADE_MORE,
       {kDatabaseOption},
       runArchiveUpgrade},
      {kCommandArchiveRoom,
       kSynopsisArchiveRoom,
       0,
       TEXT_HELP_ARCHIVE_ROOM,
       TEXT_HELP_ARCHIVE_ROOM_MORE,
       {{kOptionLogger, kValueId, TEXT_HELP_OPTION_ROOM_LOGGER},
        {kOptionRoom, kValueText, TEXT_HELP_OPTION_ROOM},
        {kOptionBuilding, kValueText, TEXT_HELP_OPTION_BUILDING},
        {kOptionVolume, kValueM3, TEXT_HELP_OPTION_VOLUME},
        {kOptionArea, kValueM2, TEXT_HELP_OPTION_AREA},
        {kOptionOccupants, kValueCount, TEXT_HELP_OPTION_OCCUPANTS},
        {kOptionDays, kValueDays, TEXT_HELP_OPTION_ROOM_DAYS},
        {kOptionHours, kValueHours, TEXT_HELP_OPTION_ROOM_HOURS},
        {kOptionProfile, kValueProfile, TEXT_HELP_OPTION_ROOM_PROFILE},
        {kOptionNote, kValueText, TEXT_HELP_OPTION_NOTE}},
       runArchiveRoom},
      {kCommandArchiveRooms,
       "",
       0,
       TEXT_HELP_ARCHIVE_ROOMS,
       TEXT_HELP_ARCHIVE_ROOMS_MORE,
       {{kOptionBuilding, kValueText, TEXT_HELP_OPTION_ROOMS_BUILDING}, {kOptionHidden, "", TEXT_HELP_OPTION_HIDDEN}},
       runArchiveRooms},
      {kCommandArchiveJoin,
       kSynopsisArchiveJoin,
       0,
       TEXT_HELP_ARCHIVE_JOIN,
       TEXT_HELP_ARCHIVE_JOIN_MORE,
       {{kOptionLogger, kValueId, TEXT_HELP_OPTION_JOIN_LOGGER}, {kOptionEarlier, kValueId, TEXT_HELP_OPTION_EARLIER}},
       runArchiveJoin},
      {kCommandArchiveHide,
       kSynopsisArchiveHide,
       0,
       TEXT_HELP_ARCHIVE_HIDE,
       TEXT_HELP_ARCHIVE_HIDE_MORE,
       {{kOptionLogger, kValueId, TEXT_HELP_OPTION_ROOM_LOGGER}},
       runArchiveHide},
      {kCommandArchiveUnhide,
       kSynopsisArchiveHide,
       0,
       TEXT_HELP_ARCHIVE_UNHIDE,
       "",
       {{kOptionLogger, kValueId, TEXT_HELP_OPTION_ROOM_LOGGER}},
       runArchiveUnhide},
  };
  return table;
}

int runArchiveList(const Invocation &call, CliScreen &) {
  const Command &c = *findCommand(kCommandArchiveList);
  // An empty --logger is refused here; otherwise it would be looked up as an identifier of no
  // bytes.
  if (call.has(kOptionLogger) && call.value(kOptionLogger).empty())
    return usage(&c, fillText(TEXT_RANGE_NEEDS_LOGGER, c.name));
  int status = EXIT_OK;
  Archive *archive = openedArchive(status);
  if (!archive)
    return status;
  // Without records there is no first or last time, and the number in the summary means nothing;
  // the placeholder is printed in its stead.
  const auto timeText = [](bool any, uint32_t rtc) { return any ? deviceTimeText(rtc) : kArchiveListNoTime; };
  if (call.has(kOptionLogger)) {
    const std::string identifier = identifierOfName(call.value(kOptionLogger));
    // With --logger the command lists the recordings of that one logger, a line each, and leaves
    // before the list of loggers.
    const RecordingsResult all = recordingsOf(*archive, identifier);
    if (!all.ok())
      return report(EXIT_ARCHIVE, fillText(TEXT_ARCHIVE_UNREADABLE, all.reason));
    // No recordings is taken as an unknown logger and gets its own exit status, so a script can
    // tell it from an archive that could not be read.
    if (all.recordings.empty())
      return report(EXIT_NOT_IN_ARCHIVE, fillText(TEXT_NO_SUCH_LOGGER, loggerName(identifier)));
    // The strings made for the c_str() arguments live until the end of the whole call, so the
    // pointers hold while the line is printed. The casts give the counts the exact type that a
    // variable argument list needs.
    for (const RecordingSummary &g : all.recordings)
      printFormatted(kArchiveRecordingLine, g.number, static_cast<long long>(g.records),
                     timeText(g.records > 0, g.firstDeviceTime).c_str(),
                     timeText(g.records > 0, g.lastDeviceTime).c_str(), static_cast<long long>(g.keptBeside));
    return EXIT_OK;
  }
  // Hidden loggers are left out unless asked for. An archive without loggers prints nothing and
  // still ends with EXIT_OK, unlike the form with --logger.
  const LoggersResult all =
      loggers(*archive, call.has(kOptionHidden) ? HiddenLoggers::Included : HiddenLoggers::LeftOut);
  if (!all.ok())
    return report(EXIT_ARCHIVE, fillText(TEXT_ARCHIVE_UNREADABLE, all.reason));
  for (const LoggerSummary &l : all.loggers) {
    printFormatted(kArchiveListLine, loggerName(l.identifier).c_str(), terminalField(l.deviceName).c_str(),
                   static_cast<long long>(l.records), timeText(l.records > 0, l.firstDeviceTime).c_str(),
                   timeText(l.records > 0, l.lastDeviceTime).c_str());
    // The second part of each entry: the logger's room, its building and the earlier logger it is
    // joined to, if any.
    printFormatted(kArchiveListRoom, roomField(l.room).c_str(), buildingField(l.room).c_str(),
                   earlierField(l.earlier).c_str());
  }
  return EXIT_OK;
}

namespace {

// The range the options name, read from the run's archive: EXIT_OK, or the
// status that tells why not.
int rangeFromArchive(const Command &c, const Invocation &call, ArchiveRange &range) {
  RangeAsked asked;
  // The options are checked before the archive is opened, so a mistyped date is told as a usage
  // error even where there is no archive.
  if (const int status = rangeOf(c, call, asked); status != EXIT_OK)
    return status;
  int status = EXIT_OK;
  Archive *archive = openedArchive(status);
  if (!archive)
    return status;
  return readRange(c, *archive, asked, range);
}

} // namespace

int runArchiveExport(const Invocation &call, CliScreen &) {
  const Command &c = *findCommand(kCommandArchiveExport);
  // An absent --csv and an empty one both give an empty string here, so one test covers them.
  const std::string out = call.value(kOptionCsv);
  if (out.empty())
    return usage(&c, TEXT_EXPORT_NEEDS_CSV);
  // The target is checked before the archive is read, so a refusal over the file comes first and
  // costs no reading.
  if (const int status = checkTarget(out, call.has(kOptionForce)); status != EXIT_OK)
    return status;
  ArchiveRange range;
  if (const int status = rangeFromArchive(c, call, range); status != EXIT_OK)
    return status;
  std::string reason;
  // The file is written only once the whole range is in memory; a range that cannot be read or is
  // empty has returned by now without touching it.
  if (!exportCsvFile(range.csvRecords(), out.c_str(), reason))
    return notWritten(out, reason);
  printLine(fillText(TEXT_RECORDS_WRITTEN, range.count(), out));
  // The notes follow the count and are left out altogether when there are none, so no blank line
  // appears.
  if (const std::string notes = rangeNotesText(range); !notes.empty())
    printLine(notes);
  return EXIT_OK;
}

int runArchiveStats(const Invocation &call, CliScreen &) {
  ArchiveRange range;
  // All failures, from a bad option to an empty range, have been reported by the time this
  // returns, so the status is passed on without another message.
  if (const int status = rangeFromArchive(*findCommand(kCommandArchiveStats), call, range); status != EXIT_OK)
    return status;
  printText(rangeStatisticsText(range));
  return EXIT_OK;
}

int reportArchived(const ArchiveOutcome &a) {
  if (a.end == ArchiveEnd::Stored) {
    printLine(archivedText(a));
    return EXIT_OK;
  }
  // Only a real failure is an error. The remaining ends, the archive being off among them, fall
  // through to EXIT_OK in silence.
  if (a.end == ArchiveEnd::Failed)
    return report(EXIT_ARCHIVE, fillText(TEXT_NOT_ARCHIVED, a.location, a.reason));
  return EXIT_OK;
}

int runArchiveImport(const Invocation &call, CliScreen &) {
  // The import does all its work before anything is printed; the lines below only tell the
  // summary.
  const ImportSummary s = importIntoArchive(call.arguments);
  // With the archive off there are no counts worth telling, so this ends before the summary line.
  if (s.archive == ArchiveEnd::Off)
    return report(EXIT_ARCHIVE, unavailable(s.archive, s.location, s.reason));
  // After a failure the counts are told only if a file had been read by then. A failure before the
  // first file gives the error alone, without a line of zeros in front of it.
  if (s.archive != ArchiveEnd::Failed || s.filesRead > 0)
    printLine(fillText(s.filesRead == 1 ? TEXT_FILE_IMPORTED : TEXT_FILES_IMPORTED, s.filesRead, s.added, s.alreadyKept,
                       s.conflicting));
  for (const NewRecording &n : s.newRecordings)
    printLine(fillText(TEXT_IMPORT_CLOCK_SET_BACK, n.path, n.records, n.recording, loggerName(n.loggerId)));
  // report with 0 only tells the message here; its result is dropped, and the exit status is
  // chosen once at the end.
  for (const LeftOutFile &f : s.leftOut)
    report(0, fillText(TEXT_READ_INCOMPLETE, f.path, f.why));
  for (const UnreadableFile &f : s.unreadable)
    report(0, fillText(f.datesAlike ? TEXT_NOT_READ_DATES_ALIKE : TEXT_NOT_READ, f.path, f.why));
  // Checked before the state of the files, so a failed archive outranks files unread or read in
  // part, yet comes after their lines so that these are still told.
  if (s.archive == ArchiveEnd::Failed)
    return report(EXIT_ARCHIVE, unavailable(s.archive, s.location, s.reason));
  // A file not read at all weighs more than one read in part.
  return !s.unreadable.empty() ? EXIT_READ : !s.leftOut.empty() ? EXIT_INCOMPLETE : EXIT_OK;
}

// A room's line after the loggers': its new days with their verdicts.
std::string roomLine(const CollectedRoom &room) {
  std::string days;
  // The separator goes before each day but the first, so two days give "first, separator, second"
  // with none at the end. weekday indexes kCollectWeekday directly and must be a valid position in
  // it.
  for (const DayFigures &day : room.days)
    days += (days.empty() ? "" : std::string(kCollectDaysSeparator)) +
            fillText(kCollectRoomDay, kCollectWeekday[day.weekday], dayDateText(day.dayStart),
                     collectVerdictWord(day.verdict));
  // A room named with a line end in it stays on its line.
  return fillText(kCollectRoomLine, terminalField(room.room), days.empty() ? std::string(kCollectNoNewDay) : days);
}

// The rooms' lines, and with --notify the notice of those that failed; a
// notice not shown is told, never a failure of the collection.
int endCollect(int status, const std::vector<CollectedRoom> &rooms, bool notify) {
  // The status is only handed through: the callers have settled it, and nothing here changes it.
  for (const CollectedRoom &room : rooms)
    printLine(roomLine(room));
  // Flushed before the notice is tried, so a message on stderr about it comes after the rooms'
  // lines even when stdout is a buffered pipe.
  std::fflush(stdout);
  if (!notify)
    return status;
  // No notice comes back when there is nothing to tell, and then the notifier is not created at
  // all.
  if (const std::optional<DesktopNotice> notice = failedRoomsNotice(rooms)) {
    platform::DbusNotifier notifier;
    if (const NoticeResult shown = notifier.show(*notice); shown.end != NoticeEnd::Shown)
      report(0, fillText(TEXT_NOTICE_NOT_SHOWN, shown.reason));
  }
  return status;
}

int runCollect(const Invocation &call, CliScreen &screen) {
  // Told at once rather than after every logger's download.
  const ArchiveAccess access = runArchive();
  if (!access.ok())
    return report(EXIT_ARCHIVE, unavailable(access.status == ArchiveStatus::Off ? ArchiveEnd::Off : ArchiveEnd::Failed,
                                            shownArchiveLocation(), access.reason));
  const bool notify = call.has(kOptionNotify);
  // Each download is archived here, as download archives it: its records
  // and its line even when the run is asked to end during it.
  archiveDownloadsWhenAsked(true);
  platform::quitOnEndSignals();
  // found counts the ports where a logger answered. failed can rise twice for one logger, for a
  // bad download and for records not archived, but it is only compared with zero at the end.
  int found = 0, failed = 0;
  std::vector<CollectedRoom> rooms;
  for (int port = 1; port <= 16; ++port) {
    // A port that does not open is passed over in silence and counts neither as found nor as
    // failed.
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
    // An open port with nothing answering is the normal case for other devices, so it is no
    // failure.
    if (status == EXIT_NO_LOGGER)
      continue;
    // Interrupted before the first record there is nothing to archive, so the run ends here, still
    // printing the rooms gathered so far. With some records in hand it goes on, stores them and
    // stops at the check at the end of the loop.
    if (status == EXIT_INTERRUPTED && dataSets.loggedLength[0] <= 0)
      return endCollect(report(platform::interruptExitStatus(), fillText(TEXT_ABOUT, portName(port), talk.error())),
                        rooms, notify);
    ++found;
    // The identifier sits in a fixed array that it may fill completely, without a closing zero;
    // strnlen keeps the length within the array.
    const std::string identifier(dataSets.eId[0], strnlen(dataSets.eId[0], sizeof dataSets.eId[0]));
    const int count = dataSets.loggedLength[0];
    // What the archive held of the download's days, to tell the days it
    // brings from those it had.
    const HeldBefore before =
        count > 0 ? heldBefore(*access.archive, identifier, dataSets.rtcPtr[0][0], dataSets.rtcPtr[0][count - 1])
                  : HeldBefore{};
    // The archiving must come after heldBefore: once the new records are stored, the archive could
    // no longer tell which days it already had. With a count of 0 there is no first or last time
    // to ask about, hence the empty HeldBefore above.
    const ArchiveOutcome a = archiveEndedDownload();
    const std::string id = loggerName(identifier);
    // Starts the logger's line; the room, the conflicts and the clock note are added to it as they
    // apply, and the line break below ends it.
    printFormatted(kCollectLine, id.c_str(), portName(port).c_str(), count, a.added, a.alreadyKept);
    // The room is looked up only when the records were stored. A logger without one simply gets a
    // shorter line.
    if (a.end == ArchiveEnd::Stored)
      if (const LoggerRoom room = loggerRoom(*access.archive, identifier); room.room) {
        const std::string name = terminalField(room.room->room), building = terminalField(room.room->building);
        if (building.empty())
          printFormatted(kCollectRoom, name.c_str());
        else
          printFormatted(kCollectRoomInBuilding, name.c_str(), building.c_str());
      }
    if (a.conflicting > 0)
      printFormatted(kCollectConflicts, a.conflicting);
    if (a.clockSetBack)
      printFormatted(kCollectClockSetBack, a.recording);
    printText("\n");
    // Each logger's line is out before its errors go to stderr, and before the next download,
    // which may take long, begins.
    std::fflush(stdout);
    // A download cut short is still archived above; it is told and counted as failed besides.
    if (status != EXIT_OK) {
      report(0, fillText(TEXT_ABOUT, portName(port), talk.error()));
      ++failed;
    }
    // Any end but Stored counts as a failure, since filling the archive is the purpose of the run.
    if (a.end != ArchiveEnd::Stored) {
      report(0, fillText(TEXT_LOGGER_NOT_ARCHIVED, portName(port), a.location, a.reason));
      ++failed;
    } else if (count > 0) {
      // If the look before the archiving failed, its status and reason are put into the same kind
      // of result, so both failures share one message. Neither adds to failed, because the records
      // themselves are stored.
      CollectedRoomResult days = before.ok() ? collectedRoom(*access.archive, before, a.recording)
                                             : CollectedRoomResult{before.status, before.reason, {}};
      if (days.ok())
        rooms.push_back(std::move(days.room));
      else
        report(0, fillText(TEXT_ROOM_DAYS_UNREAD, id, days.reason));
    }
    // Asked to end: the loggers not yet tried wait for the next run.
    if (platform::interrupted())
      return endCollect(platform::interruptExitStatus(), rooms, notify);
  }
  // Reached only after all sixteen ports were tried; an interrupted run has returned from within
  // the loop.
  if (found == 0)
    return report(EXIT_NO_LOGGER, TEXT_NO_LOGGER_ANYWHERE);
  return endCollect(failed ? EXIT_SOME_FAILED : EXIT_OK, rooms, notify);
}

int runArchiveInitSite(const Invocation &call, CliScreen &) {
  useDatabaseOption(call);
  // A role not named on the command line keeps the value SiteRoles starts with.
  SiteRoles roles;
  if (call.has(kOptionCollector))
    roles.collector = call.value(kOptionCollector);
  if (call.has(kOptionReader))
    roles.reader = call.value(kOptionReader);
  const Command *c = findCommand(kCommandArchiveInitSite);
  // The role names are checked before the location and the server, so a fault in them is told
  // without opening anything.
  if (const std::string fault = siteRolesFault(roles); !fault.empty())
    return usage(c, fault);
  // Before anything is opened: a SQLite file would be made for nothing.
  if (readArchiveLocation(archiveLocation()).kind == ArchiveLocationKind::SqliteFile)
    return usage(c, TEXT_SITE_NEEDS_SERVER);
  // Opened to write: the schema is made or upgraded first, by its owner.
  const ArchiveAccess access = runArchive();
  if (!access.ok())
    return report(EXIT_ARCHIVE, archiveUnavailableText(access));
  const SiteResult granted = grantSiteRoles(*access.archive, roles);
  // A location that cannot take roles is the user's mistake and ends as a usage error; other
  // refusals are the archive's.
  if (!granted.ok())
    return report(granted.status == ArchiveStatus::BadLocation ? EXIT_USAGE : EXIT_ARCHIVE,
                  fillText(TEXT_SITE_NOT_READY, shownArchiveLocation(), granted.reason));
  // Both roles are told with whether they were made now or were there before, so running the
  // command again shows what changed.
  printLine(fillText(TEXT_SITE_READY, shownArchiveLocation(), roles.collector,
                     granted.collectorMade ? TEXT_ROLE_MADE : TEXT_ROLE_THERE, roles.reader,
                     granted.readerMade ? TEXT_ROLE_MADE : TEXT_ROLE_THERE));
  return EXIT_OK;
}

int runArchiveUpgrade(const Invocation &call, CliScreen &) {
  useDatabaseOption(call);
  // A look first, which makes nothing: where there is no archive, there is
  // nothing to upgrade.
  const ArchiveAccess looked = runArchive(ArchiveMode::Read);
  // An older schema is the one refusal that goes on, since it is what this command is there to
  // change; any other ends it.
  if (!looked.ok() && looked.status != ArchiveStatus::OlderSchema)
    return report(EXIT_ARCHIVE, archiveUnavailableText(looked));
  const bool older = looked.status == ArchiveStatus::OlderSchema;
  // Opening to write is what performs the upgrade, so the result is needed only for its error. An
  // archive already current is not opened to write.
  if (older)
    if (const ArchiveAccess written = runArchive(); !written.ok())
      return report(EXIT_ARCHIVE, archiveUnavailableText(written));
  // The same version is printed in both cases: after a successful upgrade the archive is at
  // ARCHIVE_SCHEMA_VERSION too.
  printLine(fillText(older ? TEXT_ARCHIVE_UPGRADED : TEXT_ARCHIVE_UP_TO_DATE, shownArchiveLocation(),
                     ARCHIVE_SCHEMA_VERSION));
  return EXIT_OK;
}

} // namespace cli
