// SPDX-License-Identifier: GPL-3.0-or-later
// Every sentence ventarium-cli says to people: its help, its messages on
// stderr, what it tells of the files it wrote. Each is whole, its values %1,
// %2, ... filled in by fillText, so that a translation can reorder them; a
// text that differs by a number or a condition is a sentence of its own for
// each. The words scripts type or read are in app/cli/output_words.h.
#pragma once

#include <QtGlobal>

namespace cli {

// The overview, a command's and a group's --help.
inline constexpr const char *TEXT_USAGE_OVERVIEW = QT_TRANSLATE_NOOP("cli", "Usage: %1 COMMAND [options]");
// QT_TRANSLATE_NOOP marks a text for extraction in the context "cli" and yields the literal
// unchanged; the translation is looked up where the text is shown. The lookup goes by the exact
// English text, so a change of wording, or of a line break inside it, leaves the existing
// translations without a match until they are updated.
inline constexpr const char *TEXT_USAGE_GROUP = QT_TRANSLATE_NOOP("cli", "Usage: %1 SUBCOMMAND [options]");
inline constexpr const char *TEXT_USAGE_COMMAND = QT_TRANSLATE_NOOP("cli", "Usage: %1 [options]");
// The lines are broken by hand inside the literal. %1 stands beside local.ini, in the last line,
// where a long path pushes out no other line.
inline constexpr const char *TEXT_OVERVIEW =
    QT_TRANSLATE_NOOP("cli", "The logger's commands without a window: the program's own session with the\n"
                             "logger, its settings and its data file. Settings come from the program's\n"
                             "local.ini (%1), which the command reads and never writes.");
// The order in which ports are tried is told here and again in TEXT_HELP_OPTION_PORT; a change to
// the search has to reach both.
inline constexpr const char *TEXT_OVERVIEW_CLOSING =
    QT_TRANSLATE_NOOP("cli", "Every command also takes --help: its options and what it does in full\n"
                             "(%1 COMMAND --help).\n"
                             "Without --port a command that talks to the logger connects as the program\n"
                             "does at its start: the port of local.ini, then every other port that opens.");
// The headings carry their colon, since the typography around it differs between languages.
inline constexpr const char *TEXT_COMMANDS_HEADING = QT_TRANSLATE_NOOP("cli", "Commands:");
inline constexpr const char *TEXT_SUBCOMMANDS_HEADING = QT_TRANSLATE_NOOP("cli", "Subcommands:");
inline constexpr const char *TEXT_OPTIONS_HEADING = QT_TRANSLATE_NOOP("cli", "Options:");
inline constexpr const char *TEXT_EXIT_STATUS_HEADING = QT_TRANSLATE_NOOP("cli", "Exit status:");
// SUBCOMMAND follows %1 directly, so %1 has to hold the program together with the group's name for
// the line to be a command one can type.
inline constexpr const char *TEXT_GROUP_CLOSING = QT_TRANSLATE_NOOP("cli", "Each takes --help (%1 SUBCOMMAND --help).");
// A promise to scripts. The failure sentences below hold no line break for that reason, and
// printOneLine writes one inside a value as \x0a.
inline constexpr const char *TEXT_FAILURES_ONE_LINE = QT_TRANSLATE_NOOP("cli", "Failures print one line on stderr.");
inline constexpr const char *TEXT_HELP_OPTION_HELP = QT_TRANSLATE_NOOP("cli", "this text");

// What each exit status means, in the list every --help ends with.
inline constexpr const char *TEXT_STATUS_OK = QT_TRANSLATE_NOOP("cli", "success");
// Also the status of an archive join refused because the two are one logger already, or because
// the earlier one is joined elsewhere: refusal returns EXIT_USAGE for both.
inline constexpr const char *TEXT_STATUS_USAGE =
    QT_TRANSLATE_NOOP("cli", "usage error: unknown command or option, missing or bad argument");
inline constexpr const char *TEXT_STATUS_NO_LOGGER = QT_TRANSLATE_NOOP("cli", "no logger answered (cannot connect)");
inline constexpr const char *TEXT_STATUS_PORT = QT_TRANSLATE_NOOP("cli", "the port cannot be opened");
inline constexpr const char *TEXT_STATUS_DOWNLOAD =
    QT_TRANSLATE_NOOP("cli", "the download ended before every record came");
// A file that exists and may not be replaced counts as not written: what was there stays.
inline constexpr const char *TEXT_STATUS_FILE =
    QT_TRANSLATE_NOOP("cli", "the data file was not written (or exists, without --force)");
inline constexpr const char *TEXT_STATUS_SETTING = QT_TRANSLATE_NOOP("cli", "the logger did not take the setting");
inline constexpr const char *TEXT_STATUS_READ = QT_TRANSLATE_NOOP("cli", "the data file to read could not be read");
// The command has done its work all the same; runReport, for one, returns this status after
// writing its PDF and CSV. The help of convert, stats, report, ventilation and archive import
// writes the number 9 out, so those texts have to change with it.
inline constexpr const char *TEXT_STATUS_INCOMPLETE =
    QT_TRANSLATE_NOOP("cli", "the data file was read, but records are missing from it (converted,\n"
                             "summarised or imported all the same)");
// The help of archive import and archive upgrade writes this status out as 10. Download is the
// case where the status does not mean that nothing was written.
inline constexpr const char *TEXT_STATUS_ARCHIVE =
    QT_TRANSLATE_NOOP("cli", "the archive is off, cannot be opened or read, or did not take the\n"
                             "records (download: the data file is written all the same)");
// One status for several cases that the message tells apart: an unknown logger, an empty range
// and, for report --site, no room found. The help of archive room writes it out as 11.
inline constexpr const char *TEXT_STATUS_NOT_IN_ARCHIVE =
    QT_TRANSLATE_NOOP("cli", "no such logger in the archive, or no records of it in the range");
// The help of collect gives this as 12 and keeps it apart from 3, where no logger answered at all.
inline constexpr const char *TEXT_STATUS_SOME_FAILED =
    QT_TRANSLATE_NOOP("cli", "collect: some of the loggers found were not downloaded or archived");
inline constexpr const char *TEXT_STATUS_HANGUP =
    QT_TRANSLATE_NOOP("cli", "SIGHUP (a terminal closed) quit download or collect as Ctrl+C does");
// The three ways to be stopped have a status each, so a caller can tell which one it was, although
// they quit a download alike.
inline constexpr const char *TEXT_STATUS_INTERRUPTED = QT_TRANSLATE_NOOP("cli", "Ctrl+C quit the session");
inline constexpr const char *TEXT_STATUS_TERMINATED =
    QT_TRANSLATE_NOOP("cli", "SIGTERM (a stop, a logout, a shutdown) quit download or collect as\n"
                             "Ctrl+C does");

// The commands' rows: a summary for the command list, the rest of its --help,
// and its options' help.
inline constexpr const char *TEXT_HELP_PORTS =
    QT_TRANSLATE_NOOP("cli", "list COM1..COM16: device path, present or absent, the adapter");
// The longer texts end with a line end of their own, while a summary, one row of a list, has none.
// Words quoted from the output, such as "present", must stay as the command prints them, because a
// reader looks for them there.
inline constexpr const char *TEXT_HELP_PORTS_MORE =
    QT_TRANSLATE_NOOP("cli", "The device paths come from [COMPortNames] of local.ini or are the system's\n"
                             "defaults; * marks the port local.ini selects. \"present\" means the device node\n"
                             "exists; the description is what the system tells about a USB adapter.\n");
inline constexpr const char *TEXT_HELP_INFO =
    QT_TRANSLATE_NOOP("cli", "connect and show the logger's identity and status");
inline constexpr const char *TEXT_HELP_INFO_MORE =
    QT_TRANSLATE_NOOP("cli", "Prints the port, identifier, device name, sample rate, record count, unit and\n"
                             "the device time of the first record, as the logger reported them.\n");
// The summary names --out because the command refuses to run without it (TEXT_DOWNLOAD_NEEDS_OUT).
inline constexpr const char *TEXT_HELP_DOWNLOAD =
    QT_TRANSLATE_NOOP("cli", "download every record into a data file (--out FILE.txt)");
// The two forms of progress have a reason: a bar redraws its line, which suits a terminal, whereas
// a log gets whole lines, ten for a full download. TEXT_PROGRESS_LINE is the form for the second
// case.
inline constexpr const char *TEXT_HELP_DOWNLOAD_MORE =
    QT_TRANSLATE_NOOP("cli", "Writes the program's text data file, as File > Save Downloaded Data does.\n"
                             "Progress goes to stderr: a bar on a terminal, else a line at every tenth.\n"
                             "Ctrl+C quits the download as the status pop-up's Quit button does, and so\n"
                             "do SIGTERM and SIGHUP: what came is archived (and written, with --partial).\n");
inline constexpr const char *TEXT_HELP_CONVERT = QT_TRANSLATE_NOOP("cli", "write a data file as CSV (--csv FILE.csv)");
// An error value leaves its cell empty and has its code named in the last column, so a
// spreadsheet's mean or maximum does not take a code for a measurement.
inline constexpr const char *TEXT_HELP_CONVERT_MORE =
    QT_TRANSLATE_NOOP("cli", "Reads a data file as File > Open does and writes it as File > Export CSV...\n"
                             "does: the logger's date and time (ISO 8601), the three values, an empty cell\n"
                             "for an error value and a last column naming the error codes. The separator\n"
                             "and decimal mark follow [Export] CSV Format of local.ini. A file with records\n"
                             "missing is converted all the same, says how many on stderr and exits 9.\n");
inline constexpr const char *TEXT_HELP_STATS = QT_TRANSLATE_NOOP("cli", "print the statistics of a data file");
// Thresholds come from the settings, so the same file can give other shares on a machine with
// another [CO2Bands].
inline constexpr const char *TEXT_HELP_STATS_MORE =
    QT_TRANSLATE_NOOP("cli", "Per channel the valid records, minimum, mean and maximum, and for CO2 the\n"
                             "time and share above each comfort threshold of [CO2Bands] in local.ini, as\n"
                             "the program's Statistics window shows them. A file with records missing is\n"
                             "summarised all the same, says how many on stderr and exits 9.\n");
inline constexpr const char *TEXT_HELP_REPORT =
    QT_TRANSLATE_NOOP("cli", "the day-by-day ventilation report as a PDF (--pdf FILE.pdf)");
// Two kinds of profile are told apart, and runReport follows the same split in its closing
// sentence: some judge a day, others only give shares. In the site ranking the share counts, not
// the number: 6 failing of 20 days (30 percent) stands before 7 of 28 (25 percent), and the mean
// decides between equal shares.
inline constexpr const char *TEXT_HELP_REPORT_MORE = QT_TRANSLATE_NOOP(
    "cli",
    "Judges every occupied day of a data file, or of a logger's records in the\n"
    "archive from --from to --to (YYYY-MM-DD [HH:MM[:SS]], by the logger's clock;\n"
    "a date alone is the whole day), against the profile of [Report] in\n"
    "local.ini or --profile: the school profiles and custom judge the CO2 mean of\n"
    "the occupied hours and the longest time above the peak level; categories\n"
    "and guide values give the shares of the occupied time at each level. Each\n"
    "day also gives the shares inside the comfort bands. A day whose records do not cover its occupied hours is\n"
    "incomplete. The PDF is A4, or Letter where the locale uses it. A file with\n"
    "records missing is reported all the same, says how many on stderr and\n"
    "exits 9. With --site, every room of the archive (or --building's) over the\n"
    "period, each judged by its own hours and profile where the archive gives\n"
    "them: the rooms ranked worst first (the share of failing days, then the\n"
    "occupied hours' CO2 mean), a heat map of their days, and with --csv one\n"
    "row per room.\n");
// The upper end is the largest signed 32-bit number. TEXT_BAD_RATE repeats the range, so the two
// change together.
inline constexpr const char *TEXT_HELP_SET_RATE =
    QT_TRANSLATE_NOOP("cli", "write the sample rate (1..2147483647 s) into the logger");
inline constexpr const char *TEXT_HELP_SET_ID =
    QT_TRANSLATE_NOOP("cli", "write the identifier (1..10 printable ASCII characters, no blanks) into the logger");
// Where this moves a logger's clock back, the archive begins a new recording for the records that
// follow.
inline constexpr const char *TEXT_HELP_SYNC_TIME =
    QT_TRANSLATE_NOOP("cli", "set the logger's clock from the PC's clock");
inline constexpr const char *TEXT_HELP_COLLECT =
    QT_TRANSLATE_NOOP("cli", "download every logger on every port into the archive");
// A day is judged once it is over. With occupied hours of 08:00 to 16:00, a run at noon leaves the
// current day alone and one at 17:00 gives its verdict. The exit statuses 0, 3 and 12 are written
// out here and have to agree with the list of statuses.
inline constexpr const char *TEXT_HELP_COLLECT_MORE =
    QT_TRANSLATE_NOOP("cli", "Tries COM1..COM16 as local.ini names them, one after another; each logger that\n"
                             "answers is downloaded and its records kept in the archive. One line per\n"
                             "logger: identifier, port, records, new and already kept, its room where the\n"
                             "archive knows it, and where the logger's clock was set back, the number of\n"
                             "the new recording its records began. Then one line per logger's room: the\n"
                             "days its records ended or added, each with its verdict by the report's\n"
                             "criteria (a day still in its occupied hours waits for the run that ends\n"
                             "it). Exits 0 when every logger found was collected, 12 when some were not,\n"
                             "3 when none answered. SIGTERM (a stop of its systemd unit), SIGHUP and\n"
                             "Ctrl+C quit the download under way; what came is archived. With --notify,\n"
                             "rooms whose new days failed are named in a desktop notification; without a\n"
                             "notification service a line on stderr says so, and the exit status stays\n"
                             "as it is.\n");
// Describes the group, not one command, so it reads as a sentence with a full stop where the
// summaries of commands have none.
inline constexpr const char *TEXT_HELP_ARCHIVE =
    QT_TRANSLATE_NOOP("cli", "The archive of every download ([Archive] Database in local.ini).");
inline constexpr const char *TEXT_HELP_ARCHIVE_LIST = QT_TRANSLATE_NOOP("cli", "list the loggers in the archive");
// Scripts count these fields, so their order is a contract. A logger's line has eight; "-" holds
// the place of an empty one, so the fields after it do not move up. roomField, buildingField and
// earlierField supply the last three, with tabs inside a value escaped.
inline constexpr const char *TEXT_HELP_ARCHIVE_LIST_MORE =
    QT_TRANSLATE_NOOP("cli", "One line per logger, its fields separated by tabs: the identifier, the device\n"
                             "name, the records kept, the device times of the first and the last, its room,\n"
                             "its building, and its earlier identifiers (archive join), \"-\" for none. A\n"
                             "logger hidden with archive hide is left out, unless --hidden. With --logger\n"
                             "ID, one line per recording of that logger: its number, its records, the\n"
                             "device times of the first and the last, and the records kept beside its own\n"
                             "(in conflict). A logger's records begin a new recording where its clock was\n"
                             "set back.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_EXPORT =
    QT_TRANSLATE_NOOP("cli", "write a logger's records of a range as CSV");
// A range can hold downloads made in both units. They are brought to one, because a column of
// mixed units could not be read; TEXT_HELP_OPTION_UNIT says which unit is taken when none is
// named.
inline constexpr const char *TEXT_HELP_ARCHIVE_EXPORT_MORE =
    QT_TRANSLATE_NOOP("cli", "Writes the records as File > Export CSV... writes a data set: the same\n"
                             "cells, separator and decimal mark ([Export] CSV Format of local.ini).\n"
                             "The range may be longer than a data set takes. Temperatures are in one\n"
                             "unit, said on a line of their own where some records were converted.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_STATS =
    QT_TRANSLATE_NOOP("cli", "print the statistics of a logger's records of a range");
// Names the same figures as TEXT_HELP_STATS_MORE, for a range in place of a file; a figure added
// to one belongs in the other.
inline constexpr const char *TEXT_HELP_ARCHIVE_STATS_MORE =
    QT_TRANSLATE_NOOP("cli", "The figures of the Statistics window: per channel the valid records, minimum,\n"
                             "mean and maximum, and the CO2 time and share above each comfort threshold.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_IMPORT =
    QT_TRANSLATE_NOOP("cli", "keep the records of data files in the archive");
// One unreadable file does not stop the rest: with three files and the second unreadable, the
// first and the third are imported and the status is 8. Status 9 is the milder case, a file that
// was read but lacks records.
inline constexpr const char *TEXT_HELP_ARCHIVE_IMPORT_MORE =
    QT_TRANSLATE_NOOP("cli", "Reads each data file as File > Open does and keeps its records in the archive\n"
                             "as a download of its own, as File > Import into archive... does. Prints how\n"
                             "many files were read and how many records were new, duplicate or in conflict.\n"
                             "Every record a file holds is kept; a file with records left out (missing from\n"
                             "what its header declares, or on lines that do not read) is named on stderr\n"
                             "with what and why, and exits 9; a file that cannot be read is named on stderr\n"
                             "and exits 8, after the others are imported. An archive that is off or cannot\n"
                             "be opened exits 10.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_INIT_SITE =
    QT_TRANSLATE_NOOP("cli", "make a site's PostgreSQL archive and the roles that use it");
// The order on a new server is this command first, by the owner, then a way to log in for each
// role, then the collecting programs. A role without a password cannot log in by password, so the
// second step cannot be left out where the server asks for one.
inline constexpr const char *TEXT_HELP_ARCHIVE_INIT_SITE_MORE = QT_TRANSLATE_NOOP(
    "cli", "Run by the owner of the database that [Archive] Database names, or --database\n"
           "(a role that may make roles). Makes the archive's tables where there are none and upgrades\n"
           "an earlier schema, makes the collecting and the reading role where they are\n"
           "missing (able to log in, with no password: give each its way in on the\n"
           "server), and grants them their rights on the archive's tables and sequences\n"
           "and on those its later upgrades make. The collecting role, the one of the\n"
           "program and of collect, may read the archive and add records to it but\n"
           "change no table and overwrite no record; the reading role may only read.\n"
           "Run again, it grants the same rights again.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_UPGRADE =
    QT_TRANSLATE_NOOP("cli", "upgrade an archive of an earlier schema to this one");
// One transaction means that an upgrade that fails leaves the earlier schema in place. On a server
// the owner runs this before the collecting programs are replaced by newer ones, as those are
// refused until then. Unlike archive init-site, it does not create an archive.
inline constexpr const char *TEXT_HELP_ARCHIVE_UPGRADE_MORE = QT_TRANSLATE_NOOP(
    "cli", "Brings the archive that [Archive] Database (or --database) names to this\n"
           "program's schema, in one transaction, every record kept. Any writer does it when it opens an\n"
           "archive of an earlier schema; on a site's server only the archive's owner\n"
           "may, and the collecting role is refused until the owner has run this.\n"
           "Makes no archive where there is none (exit status 10).\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_ROOM =
    QT_TRANSLATE_NOOP("cli", "set or show the room a logger stands in");
// An empty value counts as a change: --note "" opens the archive for writing and clears the note,
// it does not print the room. runArchiveRoom gets "keeps the rest" by applying the options to the
// stored room.
inline constexpr const char *TEXT_HELP_ARCHIVE_ROOM_MORE =
    QT_TRANSLATE_NOOP("cli", "With any option beside --logger, sets what it names of the logger's room and\n"
                             "keeps the rest; an empty value (--note \"\") clears it. Without one, prints the\n"
                             "room, one field a line, \"-\" for what is not set. The volume gives the per-person\n"
                             "rates of the decays of the logger's archived records (in place of [Rooms] of\n"
                             "local.ini), with the occupants; --days, --hours and --profile, in the words of\n"
                             "[Report] of local.ini, hold for this room in place of the site's. A logger\n"
                             "joined to an earlier identifier has one room, by either name. A logger the\n"
                             "archive does not know exits 11.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_ROOMS =
    QT_TRANSLATE_NOOP("cli", "list the loggers with their rooms, by building and room");
// The order told here is the order in which runArchiveRooms hands over its eight values, so the
// two change together. The last field can say "hidden" only when --hidden was given, as hidden
// loggers are otherwise left out.
inline constexpr const char *TEXT_HELP_ARCHIVE_ROOMS_MORE =
    QT_TRANSLATE_NOOP("cli", "One line per logger, its fields separated by tabs: room, building, logger,\n"
                             "volume (m3), floor area (m2), occupants, its earlier identifiers, and\n"
                             "\"hidden\" for a hidden logger; \"-\" for what is not set. Loggers without a\n"
                             "room come last.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_JOIN =
    QT_TRANSLATE_NOOP("cli", "join a logger to the identifier it had before (Set ID)");
// The direction matters. A logger renamed from A to B is joined with --logger B --earlier A, and
// B's line then takes in the records kept under A. The last sentence is the rule behind
// SiteRefusal::JoinedElsewhere.
inline constexpr const char *TEXT_HELP_ARCHIVE_JOIN_MORE =
    QT_TRANSLATE_NOOP("cli", "From then on the two are one logger under the --logger identifier: its list\n"
                             "line, ranges, exports, statistics and reports take in the records kept under\n"
                             "the earlier one, which is named beside it. Where its clock ran on, the earlier\n"
                             "identifier's last recording and its first are one. Nothing is moved or\n"
                             "deleted. An identifier joined once is not joined again elsewhere.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_HIDE =
    QT_TRANSLATE_NOOP("cli", "leave a logger out of the lists, keeping its records");
// Hiding changes what the lists show and no record, which is why it can be undone by archive
// unhide.
inline constexpr const char *TEXT_HELP_ARCHIVE_HIDE_MORE =
    QT_TRANSLATE_NOOP("cli", "archive list, archive rooms and the archive window leave it out; archive rooms\n"
                             "--hidden lists it, and archive unhide brings it back.\n");
inline constexpr const char *TEXT_HELP_ARCHIVE_UNHIDE = QT_TRANSLATE_NOOP("cli", "list a hidden logger again");
// Apart from TEXT_HELP_OPTION_LOGGER because a room can be reached by an earlier identifier as
// well.
inline constexpr const char *TEXT_HELP_OPTION_ROOM_LOGGER =
    QT_TRANSLATE_NOOP("cli", "the logger (as archive list shows it, or an earlier ID)");
inline constexpr const char *TEXT_HELP_OPTION_ROOM = QT_TRANSLATE_NOOP("cli", "the room's name, as \"4B\"");
inline constexpr const char *TEXT_HELP_OPTION_BUILDING = QT_TRANSLATE_NOOP("cli", "the building the room is in");
inline constexpr const char *TEXT_HELP_OPTION_VOLUME = QT_TRANSLATE_NOOP("cli", "the room's volume in m3");
inline constexpr const char *TEXT_HELP_OPTION_AREA = QT_TRANSLATE_NOOP("cli", "the room's floor area in m2");
// Together with the volume this gives the rates per person, so it is the usual number of people
// and not the number of seats.
inline constexpr const char *TEXT_HELP_OPTION_OCCUPANTS =
    QT_TRANSLATE_NOOP("cli", "how many people are usually in the room");
// Mon-Fri is typed as it stands: the value has to be one parseWeekdays reads, so a translation
// keeps the example. The same holds for the hours and the profile below.
inline constexpr const char *TEXT_HELP_OPTION_ROOM_DAYS =
    QT_TRANSLATE_NOOP("cli", "the room's occupied days, as [Report] Days: Mon-Fri");
inline constexpr const char *TEXT_HELP_OPTION_ROOM_HOURS =
    QT_TRANSLATE_NOOP("cli", "the room's occupied hours, as [Report] Hours: 08:00-16:00");
// The profile words are spelled out here and in TEXT_HELP_OPTION_REPORT_PROFILE, while
// TEXT_REPORT_BAD_PROFILE gets them from INI_WORD_PROFILE. Renaming or adding a profile therefore
// means changing these texts too.
inline constexpr const char *TEXT_HELP_OPTION_ROOM_PROFILE =
    QT_TRANSLATE_NOOP("cli", "the room's criteria, as [Report] Profile: school-natural,\n"
                             "school-mechanical, categories, guide-values or custom");
inline constexpr const char *TEXT_HELP_OPTION_NOTE = QT_TRANSLATE_NOOP("cli", "a note on the room");
inline constexpr const char *TEXT_HELP_OPTION_ROOMS_BUILDING =
    QT_TRANSLATE_NOOP("cli", "only the rooms of that building");
inline constexpr const char *TEXT_HELP_OPTION_HIDDEN = QT_TRANSLATE_NOOP("cli", "the hidden loggers too");
inline constexpr const char *TEXT_HELP_OPTION_JOIN_LOGGER =
    QT_TRANSLATE_NOOP("cli", "the logger's identifier now, as archive list shows it");
// "Showed", not "shows": after Set ID the logger answers with its new identifier, and once joined
// the old one appears only beside it.
inline constexpr const char *TEXT_HELP_OPTION_EARLIER =
    QT_TRANSLATE_NOOP("cli", "the identifier it had before, as archive list showed it");

inline constexpr const char *TEXT_HELP_VENTILATION =
    QT_TRANSLATE_NOOP("cli", "the decays of CO2 and the air change rate of each, as a table");
// With 420 ppm outdoors a decay must start at 620 or more. From 1220 at A = 2 per hour, half an
// hour later leaves 420 + 800e^(-1), about 714 ppm; the time constant is half an hour, so the
// outdoor level is fitted too from 90 minutes on. The limits are written into the text, not filled
// in, and have to follow the code that applies them.
inline constexpr const char *TEXT_HELP_VENTILATION_MORE =
    QT_TRANSLATE_NOOP("cli", "Finds where the CO2 of a data file, or of a logger's records in the archive\n"
                             "from --from to --to, falls for half an hour or more from at least 200 ppm\n"
                             "above [Report] OutdoorCO2 of local.ini, and fits C_out + (C0 - C_out)e^(-At)\n"
                             "to each: the air change rate A per hour with its R2 and standard error, the\n"
                             "outdoor level fitted too where the decay lasts three time constants, and\n"
                             "litres per second per person where [Rooms] gives the logger's room. A decay\n"
                             "with fewer than 6 records after its start, R2 below 0.9, a rise inside, a\n"
                             "gap or an error value that cuts it short, or too fast for the sample rate\n"
                             "is not estimable, and says why. One that starts outside the occupied hours\n"
                             "of [Report] measures the room with its after-hours ventilation. A file with\n"
                             "records missing is read all the same, says how many on stderr and exits 9.\n");
// "Also", because the table is printed in any case and the file comes in addition.
inline constexpr const char *TEXT_HELP_OPTION_VENTILATION_CSV =
    QT_TRANSLATE_NOOP("cli", "also write the decays as CSV");
inline constexpr const char *TEXT_HELP_OPTION_VENTILATION_LOGGER =
    QT_TRANSLATE_NOOP("cli", "the logger whose archived records are read");
// A name COM1..COM16 goes through the device paths of local.ini; a path names the device directly.
inline constexpr const char *TEXT_HELP_OPTION_PORT =
    QT_TRANSLATE_NOOP("cli", "the logger's port: COM1..COM16 as local.ini names them, or a\n"
                             "device path; without it, the port of local.ini, then the others");
inline constexpr const char *TEXT_HELP_OPTION_OUT = QT_TRANSLATE_NOOP("cli", "the data file to write");
// For a command whose main output is another file. TEXT_HELP_OPTION_CSV is for those where the CSV
// is the output itself, so it has no "also".
inline constexpr const char *TEXT_HELP_OPTION_ALSO_CSV =
    QT_TRANSLATE_NOOP("cli", "also write the records as CSV for a spreadsheet");
inline constexpr const char *TEXT_HELP_OPTION_CSV = QT_TRANSLATE_NOOP("cli", "the CSV file to write");
inline constexpr const char *TEXT_HELP_OPTION_PDF = QT_TRANSLATE_NOOP("cli", "the PDF to write");
// runReport puts the data quality table after the days in the same file. With --site the file
// holds one row per room instead.
inline constexpr const char *TEXT_HELP_OPTION_REPORT_CSV =
    QT_TRANSLATE_NOOP("cli", "also write the day-by-day table as CSV");
// The plural is for commands that write more than one file: in a report one --force covers the PDF
// and the CSV alike.
inline constexpr const char *TEXT_HELP_OPTION_FORCE_FILES =
    QT_TRANSLATE_NOOP("cli", "replace the files when they exist");
inline constexpr const char *TEXT_HELP_OPTION_FORCE_FILE = QT_TRANSLATE_NOOP("cli", "replace FILE when it exists");
// The status stays 5 even though a file is written, so a script must not take the file's presence
// for a complete download.
inline constexpr const char *TEXT_HELP_OPTION_PARTIAL = QT_TRANSLATE_NOOP(
    "cli", "when the download ends early, write the records that came\n(to --csv as well; the exit status stays 5)");
// Only rooms whose new days failed are named, so a day already judged is not announced again.
inline constexpr const char *TEXT_HELP_OPTION_NOTIFY =
    QT_TRANSLATE_NOOP("cli", "also send a desktop notification naming the rooms whose new days failed");
// collect --notify on a desktop without the notification service, or one
// that refused it: %1 the bus's reason. The collection stands.
inline constexpr const char *TEXT_NOTICE_NOT_SHOWN =
    QT_TRANSLATE_NOOP("cli", "the desktop notification was not shown: %1");
// What the archive said when collect read back a room's days: %1 the logger,
// %2 the reason. Its records are archived all the same.
inline constexpr const char *TEXT_ROOM_DAYS_UNREAD =
    QT_TRANSLATE_NOOP("cli", "the new days of %1 cannot be read from the archive: %2");
// For a download that should leave no trace in the archive; the data file is then the one place
// its records are kept.
inline constexpr const char *TEXT_HELP_OPTION_NO_ARCHIVE =
    QT_TRANSLATE_NOOP("cli", "do not keep the records in the archive");
inline constexpr const char *TEXT_HELP_OPTION_REPORT_SITE =
    QT_TRANSLATE_NOOP("cli", "the site report: every room of the archive side by side");
// "With --site" is a condition: runReport answers --building alone with
// TEXT_REPORT_BUILDING_NEEDS_SITE.
inline constexpr const char *TEXT_HELP_OPTION_REPORT_BUILDING =
    QT_TRANSLATE_NOOP("cli", "with --site: only the rooms of this building");
inline constexpr const char *TEXT_HELP_OPTION_REPORT_LOGGER =
    QT_TRANSLATE_NOOP("cli", "the logger whose archived records are reported");
inline constexpr const char *TEXT_HELP_OPTION_REPORT_FROM =
    QT_TRANSLATE_NOOP("cli", "the first day (or moment) of the archive range");
// The end is included, and a date alone means the whole of that day: the same date for --from and
// --to reports that one day.
inline constexpr const char *TEXT_HELP_OPTION_REPORT_TO =
    QT_TRANSLATE_NOOP("cli", "the last day (or moment) of the archive range");
// This stands above the room's own profile too, since runReport applies it last. It cannot be
// combined with --site, where each room is judged by its own.
inline constexpr const char *TEXT_HELP_OPTION_REPORT_PROFILE =
    QT_TRANSLATE_NOOP("cli", "the criteria to judge by in place of [Report] Profile: school-natural,\n"
                             "school-mechanical, categories, guide-values or custom");
// A date such as 03/04 followed by the year fits both D-M-Y and M-D-Y, while 25/04 fits only the
// first, as there is no month 25. The option is for files in which no date settles the matter.
inline constexpr const char *TEXT_HELP_OPTION_DATE_ORDER =
    QT_TRANSLATE_NOOP("cli", "the order of the file's dates, Y-M-D, D-M-Y or M-D-Y, where\n"
                             "they read in two orders alike and not as Date Format says");
inline constexpr const char *TEXT_HELP_OPTION_LOGGER =
    QT_TRANSLATE_NOOP("cli", "the logger's identifier, as `archive list` shows it");
// Here --logger changes what is listed, recordings in place of loggers, where elsewhere it picks
// whose records are used; hence a text of its own.
inline constexpr const char *TEXT_HELP_OPTION_LIST_LOGGER =
    QT_TRANSLATE_NOOP("cli", "list that logger's recordings (identifier as `archive list` shows it)");
// Without the option the range decides. Where it touches more than one recording, the answer is
// TEXT_RANGE_SPANS_RECORDINGS, since a clock set back can give two records the same device time.
inline constexpr const char *TEXT_HELP_OPTION_RECORDING =
    QT_TRANSLATE_NOOP("cli", "the logger's recording, as `archive list --logger ID` numbers\n"
                             "them; without it, the one with records in the range");
// The letters C and F are typed values and stay as they are in a translation.
inline constexpr const char *TEXT_HELP_OPTION_UNIT =
    QT_TRANSLATE_NOOP("cli", "the unit of the temperatures, C or F; without it, that of the\n"
                             "latest download in the range");
// The owner logs in to the server with an address other than the collecting role's in local.ini.
// The option takes it for one run, without a change to the settings.
inline constexpr const char *TEXT_HELP_OPTION_DATABASE =
    QT_TRANSLATE_NOOP("cli", "the archive in place of [Archive] Database of local.ini: the\n"
                             "owner's address of the server, or a SQLite file");
// The default role names are part of this text and the next, so they must agree with the defaults
// the command uses; being names, they are not translated.
inline constexpr const char *TEXT_HELP_OPTION_COLLECTOR =
    QT_TRANSLATE_NOOP("cli", "the collecting role (default ventarium_collector)");
inline constexpr const char *TEXT_HELP_OPTION_READER =
    QT_TRANSLATE_NOOP("cli", "the reading role (default ventarium_reader)");
// Here both ends may be left out, unlike in a report, where --logger needs them
// (TEXT_REPORT_LOGGER_NEEDS_RANGE). The time follows a T, so the value needs no quotes in a shell.
inline constexpr const char *TEXT_HELP_OPTION_FROM =
    QT_TRANSLATE_NOOP("cli", "the first device time: YYYY-MM-DD[THH:MM[:SS]]; without it,\n"
                             "the logger's first record");
inline constexpr const char *TEXT_HELP_OPTION_TO =
    QT_TRANSLATE_NOOP("cli", "the last device time, included; a date alone is its whole\n"
                             "day; without it, the logger's last record");

// The command line's words, wrong.
inline constexpr const char *TEXT_SEE_HELP = QT_TRANSLATE_NOOP("cli", "%1 (see %2)");
// These sentences begin with a small letter and end without a full stop, so they can stand as %1
// inside TEXT_SEE_HELP or after a prefix.
inline constexpr const char *TEXT_NO_COMMAND = QT_TRANSLATE_NOOP("cli", "no command given");
inline constexpr const char *TEXT_NEEDS_SUBCOMMAND = QT_TRANSLATE_NOOP("cli", "%1 needs a subcommand");
// The quotes show where the typed word begins and ends, which matters when it is empty or holds a
// blank.
inline constexpr const char *TEXT_UNKNOWN_COMMAND = QT_TRANSLATE_NOOP("cli", "unknown command '%1'");
// The command is named because an option unknown to one command may belong to another.
inline constexpr const char *TEXT_UNKNOWN_OPTION = QT_TRANSLATE_NOOP("cli", "unknown option %1 of %2");
inline constexpr const char *TEXT_TAKES_NO_VALUE = QT_TRANSLATE_NOOP("cli", "%1 takes no value");
// An option without its value, a command without its arguments.
inline constexpr const char *TEXT_NEEDS = QT_TRANSLATE_NOOP("cli", "%1 needs %2");
inline constexpr const char *TEXT_UNEXPECTED_ARGUMENT = QT_TRANSLATE_NOOP("cli", "unexpected argument '%1'");
// COM17 is answered as a port number out of range, which says more than a failed attempt to open a
// device of that name would.
inline constexpr const char *TEXT_PORT_OUT_OF_RANGE = QT_TRANSLATE_NOOP("cli", "--port: %1 is not one of COM1..COM16");
inline constexpr const char *TEXT_PORT_EMPTY = QT_TRANSLATE_NOOP("cli", "--port needs COM1..COM16 or a device path");
inline constexpr const char *TEXT_DOWNLOAD_NEEDS_OUT = QT_TRANSLATE_NOOP("cli", "download needs --out FILE");
// Names no command, so that each one with an optional CSV can use it; checkReportFiles does so for
// both kinds of report.
inline constexpr const char *TEXT_CSV_NEEDS_FILE = QT_TRANSLATE_NOOP("cli", "--csv needs FILE.csv");
inline constexpr const char *TEXT_CONVERT_NEEDS_CSV = QT_TRANSLATE_NOOP("cli", "convert needs --csv FILE.csv");
inline constexpr const char *TEXT_BAD_RATE =
    QT_TRANSLATE_NOOP("cli", "the sample rate must be a whole number of seconds from 1 to 2147483647, not '%1'");
// This and the next four cover the ways to name a source wrongly: both kinds, neither, a logger
// without its range, a range without a logger, and a choice among archived records where a file is
// read.
inline constexpr const char *TEXT_REPORT_FILE_AND_LOGGER =
    QT_TRANSLATE_NOOP("cli", "give a data file or --logger, not both");
// runReport hands this to checkRecordSource, which serves other commands as well and so takes the
// sentence for "neither" from its caller.
inline constexpr const char *TEXT_REPORT_NEEDS_SOURCE =
    QT_TRANSLATE_NOOP("cli", "report needs FILE.txt or --logger ID");
inline constexpr const char *TEXT_REPORT_LOGGER_NEEDS_RANGE =
    QT_TRANSLATE_NOOP("cli", "--logger needs --from DATE and --to DATE");
inline constexpr const char *TEXT_REPORT_RANGE_NEEDS_LOGGER =
    QT_TRANSLATE_NOOP("cli", "--from and --to choose a range of the archive, with --logger");
inline constexpr const char *TEXT_REPORT_RECORDING_NEEDS_LOGGER =
    QT_TRANSLATE_NOOP("cli", "--recording and --unit choose among the archive's records, with --logger");
// Both kinds of report test the value and not has(), so --pdf left out and --pdf with nothing
// after it get the same answer.
inline constexpr const char *TEXT_REPORT_NEEDS_PDF = QT_TRANSLATE_NOOP("cli", "report needs --pdf FILE.pdf");
inline constexpr const char *TEXT_REPORT_BAD_FROM =
    QT_TRANSLATE_NOOP("cli", "--from needs a date YYYY-MM-DD [HH:MM[:SS]]");
inline constexpr const char *TEXT_REPORT_BAD_TO = QT_TRANSLATE_NOOP("cli", "--to needs a date YYYY-MM-DD [HH:MM[:SS]]");
// Filled by runReport and by archive room with the five entries of INI_WORD_PROFILE. The number of
// places here and the arguments in both callers have to match.
inline constexpr const char *TEXT_REPORT_BAD_PROFILE =
    QT_TRANSLATE_NOOP("cli", "--profile needs one of %1, %2, %3, %4 or %5");
// Equal ends are accepted; this is for an end that lies strictly before the start.
inline constexpr const char *TEXT_REPORT_TO_BEFORE_FROM = QT_TRANSLATE_NOOP("cli", "--to lies before --from");
// %1 is the command's name; loggerOf uses this one sentence for archive room, hide and unhide.
inline constexpr const char *TEXT_RANGE_NEEDS_LOGGER = QT_TRANSLATE_NOOP("cli", "%1 needs --logger ID");
// Repeats what was typed, which TEXT_REPORT_BAD_FROM does not, and gives the form with T that the
// archive commands document.
inline constexpr const char *TEXT_RANGE_BAD_FROM =
    QT_TRANSLATE_NOOP("cli", "--from %1 is no date YYYY-MM-DD[THH:MM[:SS]]");
inline constexpr const char *TEXT_RANGE_BAD_TO = QT_TRANSLATE_NOOP("cli", "--to %1 is no date YYYY-MM-DD[THH:MM[:SS]]");
inline constexpr const char *TEXT_RANGE_FROM_AFTER_TO = QT_TRANSLATE_NOOP("cli", "--from lies after --to");
// Recordings are numbered from 1, so 0 is refused as well as a word.
inline constexpr const char *TEXT_RANGE_BAD_RECORDING =
    QT_TRANSLATE_NOOP("cli", "--recording %1 is no recording's number (1, 2, ...)");
inline constexpr const char *TEXT_RANGE_BAD_UNIT = QT_TRANSLATE_NOOP("cli", "--unit %1 is neither C nor F");
// %1 the recordings' numbers, %2 the logger.
inline constexpr const char *TEXT_RANGE_SPANS_RECORDINGS =
    QT_TRANSLATE_NOOP("cli", "the range holds records of recordings %1 of %2 (the logger's clock was set back): "
                             "name one with --recording");
inline constexpr const char *TEXT_EXPORT_NEEDS_CSV = QT_TRANSLATE_NOOP("cli", "archive export needs --csv FILE");
// %1 what was given, %2 .. %4 the orders in local.ini's words.
inline constexpr const char *TEXT_BAD_DATE_ORDER = QT_TRANSLATE_NOOP("cli", "--date-order %1 is none of %2, %3 and %4");

// Something and what became of it: "COM3 (/dev/ttyS2): interrupted".
inline constexpr const char *TEXT_ABOUT = QT_TRANSLATE_NOOP("cli", "%1: %2");
// The prefix is inside the sentence and not put in front by code, so that a language can place it
// as it needs. TEXT_WARNING_ABOUT is the form that also names what the warning is about.
inline constexpr const char *TEXT_WARNING = QT_TRANSLATE_NOOP("cli", "warning: %1");
inline constexpr const char *TEXT_WARNING_ABOUT = QT_TRANSLATE_NOOP("cli", "warning: %1: %2");

// Files.
inline constexpr const char *TEXT_FILE_EXISTS = QT_TRANSLATE_NOOP("cli", "%1 exists; --force replaces it");
inline constexpr const char *TEXT_FILE_IS_FOLDER = QT_TRANSLATE_NOOP("cli", "%1 is a folder");
// No such folder and one without the right to write are told apart because the user has to act
// differently: create the first, or change the rights of the second.
inline constexpr const char *TEXT_NO_FOLDER = QT_TRANSLATE_NOOP("cli", "no folder %1");
inline constexpr const char *TEXT_FOLDER_NOT_WRITABLE = QT_TRANSLATE_NOOP("cli", "the folder %1 cannot be written");
// Differs from TEXT_PATH_TOO_LONG by a capital and a full stop. To the translation lookup they are
// two texts, so each needs its own entry.
inline constexpr const char *TEXT_SAVE_PATH_TOO_LONG = QT_TRANSLATE_NOOP("cli", "%1: The path is too long.");
inline constexpr const char *TEXT_SAVE_NOT_WRITTEN_BECAUSE =
    QT_TRANSLATE_NOOP("cli", "%1: The file could not be written: %2");
// For a failure without a known reason; TEXT_SAVE_NOT_WRITTEN_BECAUSE is used where there is one,
// so that no sentence ends in an empty reason.
inline constexpr const char *TEXT_SAVE_NOT_WRITTEN = QT_TRANSLATE_NOOP("cli", "%1 not written");
inline constexpr const char *TEXT_NOT_WRITTEN = QT_TRANSLATE_NOOP("cli", "%1: not written");
inline constexpr const char *TEXT_PATH_TOO_LONG = QT_TRANSLATE_NOOP("cli", "%1: the path is too long");
inline constexpr const char *TEXT_READ_FOLDER = QT_TRANSLATE_NOOP("cli", "%1 is a folder, not a data file");
inline constexpr const char *TEXT_NO_FILE = QT_TRANSLATE_NOOP("cli", "no file %1");
// %2 tells what is lacking. The file has been read all the same, which is what separates this from
// TEXT_NOT_A_DATA_FILE.
inline constexpr const char *TEXT_READ_INCOMPLETE = QT_TRANSLATE_NOOP("cli", "%1: incomplete: %2");
inline constexpr const char *TEXT_NOT_A_DATA_FILE = QT_TRANSLATE_NOOP("cli", "%1: not a data file");
// A file whose dates read in two orders alike, none of them chosen: %1 the
// path, %2 what reading it found.
inline constexpr const char *TEXT_DATES_ALIKE = QT_TRANSLATE_NOOP("cli", "%1: %2, or name it with --date-order");
inline constexpr const char *TEXT_RECORDS_WRITTEN = QT_TRANSLATE_NOOP("cli", "%1 records written to %2");
// The mark is in a sentence of its own, not appended to the one above, so that a language can put
// it elsewhere.
inline constexpr const char *TEXT_RECORDS_WRITTEN_INCOMPLETE =
    QT_TRANSLATE_NOOP("cli", "%1 records written to %2 (incomplete)");

// The logger.
inline constexpr const char *TEXT_RATE_SET = QT_TRANSLATE_NOOP("cli", "Setting OK! Sample rate %1.");
inline constexpr const char *TEXT_ID_SET = QT_TRANSLATE_NOOP("cli", "Setting OK! ID %1.");
inline constexpr const char *TEXT_CLOCK_SET = QT_TRANSLATE_NOOP("cli", "Setting OK! Clock %1.");
// The first Ctrl+C ends the session in order and the second ends the program at once. This must be
// said while the first is still at work, or a user who sees no effect would press again and cut it
// short.
inline constexpr const char *TEXT_QUITTING =
    QT_TRANSLATE_NOOP("cli", "quitting the session (Ctrl+C again ends at once)");
// For a stop that did not come from the keyboard, so it speaks of being asked and not of Ctrl+C.
inline constexpr const char *TEXT_QUITTING_ASKED =
    QT_TRANSLATE_NOOP("cli", "asked to end: quitting the session, keeping what came (asked again, it ends at once)");
inline constexpr const char *TEXT_CANNOT_OPEN = QT_TRANSLATE_NOOP("cli", "cannot open %1");
// %1 is the number alone: 3 gives COM3. The two literals join into one line, as failures promise.
inline constexpr const char *TEXT_NO_PORT_OPENS =
    QT_TRANSLATE_NOOP("cli", "no serial port can be opened (COM%1 is %2); name the logger's port with --port "
                             "COMn|PATH (see ventarium-cli ports)");
// After the status line the session ended with.
inline constexpr const char *TEXT_NO_LOGGER_ON = QT_TRANSLATE_NOOP("cli", "%1 No logger answered on %2");
// %1 is a whole status line that brings its own punctuation, so a new sentence with a capital
// follows it.
inline constexpr const char *TEXT_NO_LOGGER_FOUND =
    QT_TRANSLATE_NOOP("cli", "%1 No logger answered on any port; name the logger's port with --port COMn|PATH "
                             "(see ventarium-cli ports)");
inline constexpr const char *TEXT_INTERRUPTED = QT_TRANSLATE_NOOP("cli", "interrupted");
// Once the setting is on its way to the logger, an interruption leaves open whether it was taken.
// The sentence claims neither; the user has to read the logger again to know.
inline constexpr const char *TEXT_SETTING_INTERRUPTED =
    QT_TRANSLATE_NOOP("cli", "interrupted; the setting may not have been taken");
inline constexpr const char *TEXT_DOWNLOAD_QUIT = QT_TRANSLATE_NOOP("cli", "download quit: %1 of %2 records received");
// Quitting and failing have separate sentences, as the first was the user's wish. Both give the
// records received of those announced, so it is clear what --partial would keep.
inline constexpr const char *TEXT_DOWNLOAD_FAILED =
    QT_TRANSLATE_NOOP("cli", "Download failed! %1 of %2 records received");
// The download's progress: records so far of those announced, the share, the
// time so far and, while records are still to come, the time left.
inline constexpr const char *TEXT_PROGRESS = QT_TRANSLATE_NOOP("cli", "%1/%2 records (%3%%), %4 elapsed");
// 120 of 480 records show as 25 percent. The doubled sign stands for a percent sign of its own, as
// a single one starts a value's place. The shorter form above is for the end, when there is no
// time left to tell.
inline constexpr const char *TEXT_PROGRESS_LEFT = QT_TRANSLATE_NOOP("cli", "%1/%2 records (%3%%), %4 elapsed, %5 left");
// A line of progress where stderr is no terminal.
inline constexpr const char *TEXT_PROGRESS_LINE = QT_TRANSLATE_NOOP("cli", "download: %1");

// The archive.
inline constexpr const char *TEXT_ARCHIVE_OFF =
    QT_TRANSLATE_NOOP("cli", "the archive is off ([Archive] Database = off in local.ini)");
// Unlike TEXT_ARCHIVE_OFF, which reports a setting, this reports a failure, so it has places for
// what could not be reached and why.
inline constexpr const char *TEXT_ARCHIVE_UNAVAILABLE =
    QT_TRANSLATE_NOOP("cli", "the archive is not available: %1: %2");
// The room commands use it for a failure after the archive was opened, with the reason the archive
// call gave; a failure to open it is worded by archiveUnavailableText.
inline constexpr const char *TEXT_ARCHIVE_UNREADABLE = QT_TRANSLATE_NOOP("cli", "the archive could not be read: %1");
inline constexpr const char *TEXT_NO_SUCH_LOGGER = QT_TRANSLATE_NOOP("cli", "no records of a logger %1 in the archive");
// The logger is known but has nothing between the two ends. TEXT_NO_SUCH_LOGGER covers the case
// where no range would help.
inline constexpr const char *TEXT_NONE_IN_RANGE = QT_TRANSLATE_NOOP("cli", "no records of %1 in the range");
inline constexpr const char *TEXT_NO_SUCH_RECORDING = QT_TRANSLATE_NOOP("cli", "%1 has no recording %2 in the archive");
inline constexpr const char *TEXT_NOT_ARCHIVED = QT_TRANSLATE_NOOP("cli", "the download was not archived: %1: %2");
inline constexpr const char *TEXT_FILE_IMPORTED =
    QT_TRANSLATE_NOOP("cli", "%1 file read: %2 records new, %3 duplicate, %4 in conflict.");
// The places are the same as in the sentence for one file, so a caller can choose between the two
// and pass one list of values.
inline constexpr const char *TEXT_FILES_IMPORTED =
    QT_TRANSLATE_NOOP("cli", "%1 files read: %2 records new, %3 duplicate, %4 in conflict.");
inline constexpr const char *TEXT_NOT_READ = QT_TRANSLATE_NOOP("cli", "%1: not read: %2");
// The import's counterpart of TEXT_DATES_ALIKE: it adds that the file was not read, since the
// import goes on with the other files.
inline constexpr const char *TEXT_NOT_READ_DATES_ALIKE =
    QT_TRANSLATE_NOOP("cli", "%1: not read: %2, or name it with --date-order");
inline constexpr const char *TEXT_LOGGER_NOT_ARCHIVED = QT_TRANSLATE_NOOP("cli", "%1: not archived: %2: %3");
// A site's roles: %1 the location, %2 the collecting role and %3 whether it
// was made now or was there, %4 and %5 the same of the reading role.
inline constexpr const char *TEXT_SITE_READY =
    QT_TRANSLATE_NOOP("cli", "%1: the archive is ready for the collecting role %2 (%3) and the reading role %4 (%5).");
// A phrase for the brackets of TEXT_SITE_READY, so it has no capital and no full stop. It mentions
// the password because a role just made still needs its way in.
inline constexpr const char *TEXT_ROLE_MADE = QT_TRANSLATE_NOOP("cli", "made now, with no password");
inline constexpr const char *TEXT_ROLE_THERE = QT_TRANSLATE_NOOP("cli", "already there");
inline constexpr const char *TEXT_SITE_NOT_READY =
    QT_TRANSLATE_NOOP("cli", "the site's roles were not granted: %1: %2");
// %1 the location, %2 the schema's version.
inline constexpr const char *TEXT_ARCHIVE_UPGRADED =
    QT_TRANSLATE_NOOP("cli", "%1: the archive was upgraded to schema version %2.");
// Tells a repeated upgrade, which found nothing to do, from the one that did the work.
inline constexpr const char *TEXT_ARCHIVE_UP_TO_DATE =
    QT_TRANSLATE_NOOP("cli", "%1: the archive is of schema version %2 already: nothing to upgrade.");
// A logger's room and its place among the site's loggers.
inline constexpr const char *TEXT_NEEDS_LOGGER_AND_EARLIER =
    QT_TRANSLATE_NOOP("cli", "archive join needs --logger ID and --earlier ID");
// The same sentence serves an unknown logger in archive room and, through refusal, in join, hide
// and unhide.
inline constexpr const char *TEXT_NO_LOGGER_NAMED = QT_TRANSLATE_NOOP("cli", "the archive knows no logger %1");
// %1 is the option itself, --volume or --area, so one sentence does for both; %2 is the text as
// typed, as it may not be a number at all.
inline constexpr const char *TEXT_BAD_ROOM_SIZE = QT_TRANSLATE_NOOP("cli", "%1 needs a number above 0, not %2");
inline constexpr const char *TEXT_BAD_OCCUPANTS =
    QT_TRANSLATE_NOOP("cli", "--occupants needs a whole number above 0, not %1");
// The examples in brackets are words the parser reads, and are kept as they are in a translation.
inline constexpr const char *TEXT_BAD_DAYS =
    QT_TRANSLATE_NOOP("cli", "--days needs days as [Report] Days writes them (Mon-Fri, Mon,Wed,Sat, all), not %1");
inline constexpr const char *TEXT_BAD_HOURS =
    QT_TRANSLATE_NOOP("cli", "--hours needs hours as [Report] Hours writes them (08:00-16:00, all), not %1");
// refusal fills %1 with the logger the command was about and %2 with the one the archive objected
// to.
inline constexpr const char *TEXT_ONE_HISTORY_ALREADY =
    QT_TRANSLATE_NOOP("cli", "%1 and %2 are one logger in the archive already");
// %1 is the earlier identifier here, not the one given with --logger; runArchiveJoin passes it so
// for this refusal. With the two swapped the sentence would name the wrong logger as joined.
inline constexpr const char *TEXT_JOINED_ELSEWHERE =
    QT_TRANSLATE_NOOP("cli", "%1 is joined to %2 already: an identifier is the earlier one of one logger only");
inline constexpr const char *TEXT_ROOM_SET = QT_TRANSLATE_NOOP("cli", "The room of %1 is set.");
// The earlier identifier comes first and the later second, the reverse of the order joinLogger
// takes them in.
inline constexpr const char *TEXT_JOINED = QT_TRANSLATE_NOOP("cli", "%1 is the earlier identifier of %2 now.");
inline constexpr const char *TEXT_HIDDEN = QT_TRANSLATE_NOOP("cli", "%1 is hidden from the lists.");
// The answer to archive unhide; hideOrShow picks between this and TEXT_HIDDEN by its flag.
inline constexpr const char *TEXT_SHOWN = QT_TRANSLATE_NOOP("cli", "%1 is listed again.");
inline constexpr const char *TEXT_NO_LOGGER_ANYWHERE = QT_TRANSLATE_NOOP("cli", "no logger answered on any port");

// The report.
inline constexpr const char *TEXT_REPORT_NO_ARCHIVE =
    QT_TRANSLATE_NOOP("cli", "no archive: [Archive] Database of local.ini is off");
// The site report uses this both when the archive does not open and when reading its rooms fails;
// %1 is the location in either case.
inline constexpr const char *TEXT_REPORT_ARCHIVE_UNREADABLE =
    QT_TRANSLATE_NOOP("cli", "the archive %1 cannot be read: %2");
inline constexpr const char *TEXT_REPORT_NONE_IN_RANGE =
    QT_TRANSLATE_NOOP("cli", "the archive holds no record of %1 from %2 to %3");
// What the report is made from, on its last line.
inline constexpr const char *TEXT_REPORT_FROM_FILE = QT_TRANSLATE_NOOP("cli", "data file %1");
inline constexpr const char *TEXT_REPORT_SITE_SOURCE = QT_TRANSLATE_NOOP("cli", "the archive %1");
// For profiles that judge a day, and only when no day was without data. "Both criteria" are the
// mean over the occupied hours and the longest time above the peak level.
inline constexpr const char *TEXT_REPORT_WRITTEN =
    QT_TRANSLATE_NOOP("cli", "%1 days written to %2 (%3 pages): %4 meet both criteria, %5 fail, %6 incomplete");
// Profiles that give no verdict: the days in each category, or the days alone.
inline constexpr const char *TEXT_REPORT_WRITTEN_CATEGORIES = QT_TRANSLATE_NOOP(
    "cli", "%1 days written to %2 (%3 pages): %4 in category I, %5 in II, %6 in III, %7 in IV, %8 in none");
// Guide values neither judge a day nor sort it into a category, so there is no count beyond the
// days themselves.
inline constexpr const char *TEXT_REPORT_WRITTEN_GUIDE_VALUES =
    QT_TRANSLATE_NOOP("cli", "%1 days written to %2 (%3 pages) with the guide values' shares");
// Chosen when at least one day has no data, so that an ordinary report does not end in "0 with no
// data".
inline constexpr const char *TEXT_REPORT_WRITTEN_NO_DATA = QT_TRANSLATE_NOOP(
    "cli", "%1 days written to %2 (%3 pages): %4 meet both criteria, %5 fail, %6 incomplete, %7 with no data");
// Profile is in the list because each room of a site is judged by its own, or by that of [Report]
// where it has none.
inline constexpr const char *TEXT_REPORT_SITE_FILE_OR_LOGGER = QT_TRANSLATE_NOOP(
    "cli", "--site reports the archive's rooms: give no data file, --logger, --recording, --unit or --profile");
inline constexpr const char *TEXT_REPORT_SITE_NEEDS_RANGE = QT_TRANSLATE_NOOP("cli", "--site needs --from and --to");
inline constexpr const char *TEXT_REPORT_BUILDING_NEEDS_SITE =
    QT_TRANSLATE_NOOP("cli", "--building chooses the rooms of a site report, with --site");
// %5 leaves out the days without data: of 30 occupied days, 2 of them without data, 28 are judged.
inline constexpr const char *TEXT_REPORT_SITE_WRITTEN =
    QT_TRANSLATE_NOOP("cli", "%1 rooms written to %2 (%3 pages): %4 of %5 judged days fail");
// %1 is the building asked for or, without --building, the place of the archive.
inline constexpr const char *TEXT_REPORT_SITE_NO_ROOM = QT_TRANSLATE_NOOP("cli", "no room of %1 in the archive");
inline constexpr const char *TEXT_REPORT_SITE_CSV_WRITTEN = QT_TRANSLATE_NOOP("cli", "%1 rooms written to %2");
inline constexpr const char *TEXT_REPORT_CSV_WRITTEN = QT_TRANSLATE_NOOP("cli", "%1 days written to %2");

// The decays: %1 found, %2 of them with a rate, %3 the outdoor level.
inline constexpr const char *TEXT_VENTILATION_NEEDS_SOURCE =
    QT_TRANSLATE_NOOP("cli", "ventilation needs FILE.txt or --logger ID");
// Finding nothing is a result of its own, so it is said in words and not as a count of 0.
inline constexpr const char *TEXT_VENTILATION_NONE = QT_TRANSLATE_NOOP("cli", "no decay of CO2 found");
// The second count can be the smaller one, because a decay that is not estimable is still found:
// of five, two with R2 below 0.9 leave three with a rate.
inline constexpr const char *TEXT_VENTILATION_SUMMARY =
    QT_TRANSLATE_NOOP("cli", "%1 decays, %2 with an air change rate (outdoor CO2 %3 ppm)");
inline constexpr const char *TEXT_VENTILATION_CSV_WRITTEN = QT_TRANSLATE_NOOP("cli", "%1 decays written to %2");

} // namespace cli
