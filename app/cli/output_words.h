// SPDX-License-Identifier: GPL-3.0-or-later
// The words of ventarium-cli that scripts type or read: its name, the command
// and option names, and the columns of the outputs that are data (ports,
// info, archive list, collect). They are the command line's interface, never
// translated: a script that runs under another language gets the same bytes.
// What people read is in app/cli/texts.h.
#pragma once

#include <string_view>

#include "data/ventilation.h"
#include "seams/serial_io.h"

namespace cli {

// The prefix of every line on stderr, which scripts match.
inline constexpr std::string_view kProgram = "ventarium-cli";

// The commands, and the group word before its subcommands' own.
inline constexpr std::string_view kCommandPorts = "ports";
inline constexpr std::string_view kCommandInfo = "info";
inline constexpr std::string_view kCommandDownload = "download";
inline constexpr std::string_view kCommandConvert = "convert";
inline constexpr std::string_view kCommandStats = "stats";
inline constexpr std::string_view kCommandReport = "report";
inline constexpr std::string_view kCommandVentilation = "ventilation";
inline constexpr std::string_view kCommandSetRate = "set-rate";
inline constexpr std::string_view kCommandSetId = "set-id";
inline constexpr std::string_view kCommandSyncTime = "sync-time";
inline constexpr std::string_view kCommandCollect = "collect";
inline constexpr std::string_view kArchiveCommand = "archive";
inline constexpr std::string_view kCommandArchiveList = "archive list";
inline constexpr std::string_view kCommandArchiveExport = "archive export";
inline constexpr std::string_view kCommandArchiveStats = "archive stats";
inline constexpr std::string_view kCommandArchiveImport = "archive import";
inline constexpr std::string_view kCommandArchiveInitSite = "archive init-site";
inline constexpr std::string_view kCommandArchiveUpgrade = "archive upgrade";
inline constexpr std::string_view kCommandArchiveRoom = "archive room";
inline constexpr std::string_view kCommandArchiveRooms = "archive rooms";
inline constexpr std::string_view kCommandArchiveJoin = "archive join";
inline constexpr std::string_view kCommandArchiveHide = "archive hide";
inline constexpr std::string_view kCommandArchiveUnhide = "archive unhide";

// The words that ask for help, after the program's name or a command's.
inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kHelpShort = "-h";
inline constexpr std::string_view kHelpWord = "help";

inline constexpr std::string_view kOptionPort = "--port";
inline constexpr std::string_view kOptionOut = "--out";
inline constexpr std::string_view kOptionCsv = "--csv";
inline constexpr std::string_view kOptionPdf = "--pdf";
inline constexpr std::string_view kOptionForce = "--force";
inline constexpr std::string_view kOptionPartial = "--partial";
inline constexpr std::string_view kOptionNoArchive = "--no-archive";
inline constexpr std::string_view kOptionLogger = "--logger";
inline constexpr std::string_view kOptionFrom = "--from";
inline constexpr std::string_view kOptionTo = "--to";
inline constexpr std::string_view kOptionRecording = "--recording";
inline constexpr std::string_view kOptionUnit = "--unit";
inline constexpr std::string_view kOptionDatabase = "--database";
inline constexpr std::string_view kOptionCollector = "--collector";
inline constexpr std::string_view kOptionReader = "--reader";
inline constexpr std::string_view kOptionNotify = "--notify";
// Its value is a profile in local.ini's words for them ([Report] Profile).
inline constexpr std::string_view kOptionProfile = "--profile";
// A logger's room, as `archive room` sets it.
inline constexpr std::string_view kOptionRoom = "--room";
inline constexpr std::string_view kOptionBuilding = "--building";
inline constexpr std::string_view kOptionSite = "--site";
inline constexpr std::string_view kOptionVolume = "--volume";
inline constexpr std::string_view kOptionArea = "--area";
inline constexpr std::string_view kOptionOccupants = "--occupants";
inline constexpr std::string_view kOptionDays = "--days";
inline constexpr std::string_view kOptionHours = "--hours";
inline constexpr std::string_view kOptionNote = "--note";
inline constexpr std::string_view kOptionEarlier = "--earlier";
inline constexpr std::string_view kOptionHidden = "--hidden";
// Its value is an order of dates in local.ini's words for them (Date Format).
inline constexpr std::string_view kOptionDateOrder = "--date-order";

// What follows an option or a command in its usage line.
inline constexpr std::string_view kValuePort = "COMn|PATH";
inline constexpr std::string_view kValueFile = "FILE";
inline constexpr std::string_view kValueId = "ID";
inline constexpr std::string_view kValueDate = "DATE";
inline constexpr std::string_view kValueRecording = "N";
inline constexpr std::string_view kValueUnit = "C|F";
// The units --unit takes, either case.
inline constexpr std::string_view kUnitCelsius = "C";
inline constexpr std::string_view kUnitFahrenheit = "F";
inline constexpr std::string_view kValueOrder = "ORDER";
inline constexpr std::string_view kValueRole = "ROLE";
inline constexpr std::string_view kValueLocation = "LOCATION";
inline constexpr std::string_view kValueProfile = "NAME";
inline constexpr std::string_view kValueText = "TEXT";
inline constexpr std::string_view kValueM3 = "M3";
inline constexpr std::string_view kValueM2 = "M2";
inline constexpr std::string_view kValueCount = "N";
inline constexpr std::string_view kValueDays = "DAYS";
inline constexpr std::string_view kValueHours = "HH:MM-HH:MM";
inline constexpr std::string_view kSynopsisDownload = "--out FILE";
inline constexpr std::string_view kSynopsisDataFile = "FILE.txt";
inline constexpr std::string_view kSynopsisReport =
    "FILE.txt | --logger ID --from DATE --to DATE | --site [--building TEXT] --from DATE --to DATE";
inline constexpr std::string_view kSynopsisVentilation = "FILE.txt | --logger ID --from DATE --to DATE";
inline constexpr std::string_view kSynopsisSetRate = "SECONDS";
inline constexpr std::string_view kSynopsisArchiveExport = "--logger ID --csv FILE";
inline constexpr std::string_view kSynopsisArchiveStats = "--logger ID";
inline constexpr std::string_view kSynopsisArchiveImport = "FILE...";
inline constexpr std::string_view kSynopsisArchiveRoom = "--logger ID";
inline constexpr std::string_view kSynopsisArchiveJoin = "--logger ID --earlier ID";
inline constexpr std::string_view kSynopsisArchiveHide = "--logger ID";

// A port as --port names it and as the outputs name it: "COM3", and with its
// device "COM3 (/dev/ttyS2)".
inline constexpr std::string_view kPortPrefix = "COM";
inline constexpr const char *kPortWithDevice = "COM%1 (%2)";

// `ports`: the port's name, marked when local.ini selects it, or "-" for a
// device path of --port; its path; its state; the adapter.
inline constexpr std::string_view kPortSelectedMark = "*";
inline constexpr std::string_view kPortGivenByPath = "-";
inline constexpr const char *portStateWord(PortAccess access) {
  switch (access) {
  case PortAccess::Opened:
    return "present";
  case PortAccess::NoPermission:
    return "no permission";
  case PortAccess::Busy:
    return "in use";
  case PortAccess::Failed:
    return "cannot be opened";
  case PortAccess::Absent:
    break;
  }
  return "absent";
}

// `info`: one field a line, its name in a column of its own.
inline constexpr const char *kInfoPort = "Port:        %1";
inline constexpr const char *kInfoId = "ID:          %1";
inline constexpr const char *kInfoDevice = "Device:      %1";
inline constexpr const char *kInfoSampleRate = "Sample rate: %1";
inline constexpr const char *kInfoRecords = "Records:     %1 (%2 values)";
inline constexpr const char *kInfoUnit = "Unit:        %1";
inline constexpr const char *kInfoStartTime = "Start time:  %1";

// `archive list`: identifier, device name, records, first and last device
// time, separated by tabs; a logger without records has "-" for its times.
// A logger joined to its earlier names is one line, its records theirs too.
inline constexpr const char *kArchiveListLine = "%s\t%s\t%lld\t%s\t%s";
inline constexpr const char *kArchiveListNoTime = "-";
// After them, the logger's room and building, and the identifiers joined to
// it (earlier names of the same logger) separated by ", ": "-" for none.
inline constexpr const char *kArchiveListRoom = "\t%s\t%s\t%s\n";
inline constexpr std::string_view kNamesSeparator = ", ";
// `archive list --logger ID`: a line a recording, its number, records, first
// and last device time, and the records kept beside its own, by tabs.
inline constexpr const char *kArchiveRecordingLine = "%d\t%lld\t%s\t%s\t%lld\n";

// `archive room --logger ID`: one field a line, its name in a column of its
// own; "-" where it is not set (the site's, for days, hours and profile).
inline constexpr const char *kRoomLogger = "Logger:      %1";
inline constexpr const char *kRoomEarlier = "Earlier:     %1";
inline constexpr const char *kRoomRoom = "Room:        %1";
inline constexpr const char *kRoomBuilding = "Building:    %1";
inline constexpr const char *kRoomVolume = "Volume:      %1";
inline constexpr const char *kRoomArea = "Area:        %1";
inline constexpr const char *kRoomOccupants = "Occupants:   %1";
inline constexpr const char *kRoomDays = "Days:        %1";
inline constexpr const char *kRoomHours = "Hours:       %1";
inline constexpr const char *kRoomProfile = "Profile:     %1";
inline constexpr const char *kRoomNote = "Note:        %1";
inline constexpr const char *kRoomHidden = "Hidden:      %1";
// `archive rooms`: a line a logger, by tabs: room, building, logger, volume
// (m3), floor area (m2), occupants, its earlier names, and "hidden" for one
// hidden (listed with --hidden alone); "-" for what is not set.
inline constexpr const char *kRoomsLine = "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n";
inline constexpr std::string_view kHiddenMark = "hidden";

// `collect`: a line a logger, its columns padded to line up.
inline constexpr const char *kCollectLine = "%-10s  %-28s  %6d records %6d new %6d already kept";
inline constexpr const char *kCollectConflicts = " %6d in conflict";
// The logger's room where the archive knows it: its name, with its building
// where it has one.
inline constexpr const char *kCollectRoom = "  room %s";
inline constexpr const char *kCollectRoomInBuilding = "  room %s, %s";
// The logger's clock was set back: the number of the recording its records
// began.
inline constexpr const char *kCollectClockSetBack = "  clock set back: new recording %d";

// `collect`, after the loggers' lines: a line a logger's room (its name),
// a colon, and the days its download ended or added, oldest first, each its
// weekday, date and verdict, by ", "; "no new day" where it brought none:
//   4B North: Mon 2024-03-04 meets, Tue 2024-03-05 fails
inline constexpr const char *kCollectRoomLine = "%1: %2";
inline constexpr const char *kCollectRoomDay = "%1 %2 %3";
inline constexpr std::string_view kCollectDaysSeparator = ", ";
inline constexpr std::string_view kCollectNoNewDay = "no new day";
// Sunday 0, as DayFigures counts them.
inline constexpr const char *kCollectWeekday[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char *collectVerdictWord(DayVerdict verdict) {
  switch (verdict) {
  case DayVerdict::Meets:
    return "meets";
  case DayVerdict::Fails:
    return "fails";
  case DayVerdict::NoData:
    return "no data";
  case DayVerdict::Incomplete:
    break;
  }
  return "incomplete";
}

// `ventilation`: a heading, then a line a decay, by tabs: its start and end
// (device times), its records, the air change rate, R2 and the rate's
// standard error, the outdoor level and the rate fitted together, whether it
// starts after the occupied hours, litres per second per person, and a note
// for people (why no rate, or the outdoor levels that disagree). "-" where a
// figure is not given.
inline constexpr std::string_view kColumnsVentilation =
    "start\tend\trecords\tA (1/h)\tR2\tSE (1/h)\toutdoor fitted (ppm)\tA with it (1/h)\tafter hours\t"
    "L/s per person\tnote";
inline constexpr std::string_view kNoValue = "-";
inline constexpr std::string_view kYes = "yes";
inline constexpr std::string_view kNo = "no";

} // namespace cli
