// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of core/ that a person reads: the status line, the status pop-up,
// the boxes and their titles, the summaries and the reasons the logic hands
// back. Each is one whole sentence; fillText (base/fill_text.h) puts the
// values in place of %1 .. %9, so that a translation may order them as its
// language wants. A text that differs by a count or a condition is written
// once for each. The words of local.ini are no texts: base/ini_words.h.
#pragma once

#include <QtGlobal>

// The session with the logger. The pop-up's "Connecting" gains a dot every
// 0.4 s, four in a row.
inline constexpr const char *TEXT_CONNECTING_1 = QT_TRANSLATE_NOOP("core", "Connecting .");
inline constexpr const char *TEXT_CONNECTING_2 = QT_TRANSLATE_NOOP("core", "Connecting ..");
inline constexpr const char *TEXT_CONNECTING_3 = QT_TRANSLATE_NOOP("core", "Connecting ...");
inline constexpr const char *TEXT_CONNECTING_4 = QT_TRANSLATE_NOOP("core", "Connecting ....");
inline constexpr const char *TEXT_CONNECT_FAILED = QT_TRANSLATE_NOOP("core", "Cannot connect Datalogger!");
// What to try next, after it where the screen has room: a connect on the
// port chosen, and a search over every port.
inline constexpr const char *TEXT_HINT_NO_LOGGER_ON_PORT =
    QT_TRANSLATE_NOOP("core", "Check that the logger is on and its cable plugged in, try Port > Auto Connect or "
                              "another port under Port, and on Linux that your user is in the dialout group.");
inline constexpr const char *TEXT_HINT_SEARCH_FOUND_NONE =
    QT_TRANSLATE_NOOP("core", "Check that the logger is on and its cable plugged in, choose its port under Port "
                              "and connect, and on Linux that your user is in the dialout group.");
inline constexpr const char *TEXT_CONNECTED = QT_TRANSLATE_NOOP("core", "Datalogger Connected.");
inline constexpr const char *TEXT_DOWNLOAD_OK = QT_TRANSLATE_NOOP("core", "Download OK!");
inline constexpr const char *TEXT_DOWNLOAD_FAILED = QT_TRANSLATE_NOOP("core", "Download failed!");
// %1 the records received so far; the line break keeps the pop-up's layout.
inline constexpr const char *TEXT_RECORDS_RECEIVED = QT_TRANSLATE_NOOP("core", "Points: %1\n");
inline constexpr const char *TEXT_SETTING_SENT = QT_TRANSLATE_NOOP("core", "Setting...");
inline constexpr const char *TEXT_SETTING_OK = QT_TRANSLATE_NOOP("core", "Setting OK!");
inline constexpr const char *TEXT_SETTING_FAILED = QT_TRANSLATE_NOOP("core", "Setting failed!");
inline constexpr const char *TEXT_ALMOST_DONE = QT_TRANSLATE_NOOP("core", "Almost done");
inline constexpr const char *TEXT_SECONDS_LEFT = QT_TRANSLATE_NOOP("core", "About %1 s left");
// %1 whole minutes, %2 the seconds beyond them.
inline constexpr const char *TEXT_MINUTES_LEFT = QT_TRANSLATE_NOOP("core", "About %1 min %2 s left");

// The title of the boxes that warn, and the status line's warning, %1 the
// sentence the box shows.
inline constexpr const char *TEXT_WARNING = QT_TRANSLATE_NOOP("core", "Warning!");
inline constexpr const char *TEXT_WARNING_LINE = QT_TRANSLATE_NOOP("core", "Warning! %1");

// Before an unsaved download is cleared.
inline constexpr const char *TEXT_DOWNLOAD_NOT_SAVED = QT_TRANSLATE_NOOP("core", "WARNING: Data is not store !");
inline constexpr const char *TEXT_CLEAR_DOWNLOAD = QT_TRANSLATE_NOOP("core", "The Data will be cleared! Are you Sure?");
// How long the logger's memory lasts at the sample rate the settings panel
// shows: %1 the rate in seconds, %2 the records it holds, then the time in
// its two largest units.
inline constexpr const char *TEXT_MEMORY_LASTS_DAYS =
    QT_TRANSLATE_NOOP("core", "At %1 s the %2 records last %3 days %4 hours.");
inline constexpr const char *TEXT_MEMORY_LASTS_HOURS =
    QT_TRANSLATE_NOOP("core", "At %1 s the %2 records last %3 hours %4 minutes.");
inline constexpr const char *TEXT_MEMORY_LASTS_MINUTES =
    QT_TRANSLATE_NOOP("core", "At %1 s the %2 records last %3 minutes %4 seconds.");

// Where the logger's clock stood at the last connect, by its status answer,
// beside the PC's: %1 the estimate, %2 give or take in minutes, %3 the PC's
// local time at the answer.
inline constexpr const char *TEXT_LOGGER_CLOCK =
    QT_TRANSLATE_NOOP("core", "Logger clock: about %1 (\u00b1 %2 min), PC: %3");
inline constexpr const char *TEXT_LOGGER_CLOCK_NO_RECORDS =
    QT_TRANSLATE_NOOP("core", "Logger clock: not known, the logger holds no records to tell it by, PC: %1");
inline constexpr const char *TEXT_LOGGER_CLOCK_NO_CONNECT =
    QT_TRANSLATE_NOOP("core", "Logger clock: not known before a logger has answered.");
// The drift of the downloads the archive keeps of this logger: %1 seconds a
// month, signed, %2 give or take, %3 the downloads it is measured over.
inline constexpr const char *TEXT_CLOCK_DRIFT =
    QT_TRANSLATE_NOOP("core", "Clock drift: %1 s per month (give or take %2 s), over %3 downloads.");
inline constexpr const char *TEXT_CLOCK_DRIFT_TOO_FEW =
    QT_TRANSLATE_NOOP("core", "Clock drift: not enough downloads yet.");
inline constexpr const char *TEXT_CLOCK_DRIFT_NO_ARCHIVE =
    QT_TRANSLATE_NOOP("core", "Clock drift: not known, the archive is off or cannot be read.");

// Before Set Rate while the logger holds records nobody kept; %1 how many.
// The answers: download them first, or set the rate all the same.
inline constexpr const char *TEXT_RECORDS_NOT_KEPT = QT_TRANSLATE_NOOP(
    "core", "The logger holds %1 records not yet kept. Setting a new rate may change how they are read.");
inline constexpr const char *TEXT_DOWNLOAD_FIRST = QT_TRANSLATE_NOOP("core", "Download First");
inline constexpr const char *TEXT_SET_RATE_ANYWAY = QT_TRANSLATE_NOOP("core", "Set Rate");
// The button beside Yes and No of that question at exit: saves, then ends.
inline constexpr const char *TEXT_SAVE_THEN_EXIT = QT_TRANSLATE_NOOP("core", "Save...");

// An identifier the logger cannot take; %1 (%2 where the count comes first)
// the most characters it takes.
inline constexpr const char *TEXT_IDENTIFIER_EMPTY =
    QT_TRANSLATE_NOOP("core", "The identifier is empty: it must be 1 to %1 printable ASCII characters without blanks.");
inline constexpr const char *TEXT_IDENTIFIER_BLANK = QT_TRANSLATE_NOOP(
    "core", "The identifier holds a blank: it must be 1 to %1 printable ASCII characters without blanks.");
inline constexpr const char *TEXT_IDENTIFIER_NOT_ASCII =
    QT_TRANSLATE_NOOP("core", "The identifier holds a character that is not printable ASCII: it must be 1 to %1 "
                              "printable ASCII characters without blanks.");
// %1 the characters it has.
inline constexpr const char *TEXT_IDENTIFIER_TOO_LONG = QT_TRANSLATE_NOOP(
    "core", "The identifier has %1 characters: it must be 1 to %2 printable ASCII characters without blanks.");

// The file commands. The titles of their dialogs:
inline constexpr const char *TEXT_OPEN_FILE = QT_TRANSLATE_NOOP("core", "Open File");
inline constexpr const char *TEXT_SAVE_FILE = QT_TRANSLATE_NOOP("core", "Save File");
inline constexpr const char *TEXT_EXPORT_CSV = QT_TRANSLATE_NOOP("core", "Export CSV");
inline constexpr const char *TEXT_RECORD_TRANSCRIPT = QT_TRANSLATE_NOOP("core", "Record Wire Transcript");
// %1 the path of a file that is there already.
inline constexpr const char *TEXT_REPLACE_FILE = QT_TRANSLATE_NOOP("core", "File  %1  existed. Replace it?");
// The status line and the title of the box when a data file is not taken;
// the blank at its end is as the program has always shown it.
inline constexpr const char *TEXT_FILE_OPEN_ERROR = QT_TRANSLATE_NOOP("core", "File Open Error! ");
inline constexpr const char *TEXT_FILE_OPEN_OK = QT_TRANSLATE_NOOP("core", "File Open OK.");
// The title of the box of a file that was read but holds fewer records than
// its header declares: it is loaded, so no "error" opening it.
inline constexpr const char *TEXT_FILE_INCOMPLETE = QT_TRANSLATE_NOOP("core", "Incomplete File Loaded");
// %1 the path.
inline constexpr const char *TEXT_PATH_TOO_LONG = QT_TRANSLATE_NOOP("core", "%1\n\nThe path is too long.");
// %1 the path, %2 the system's reason.
inline constexpr const char *TEXT_FILE_NOT_READ = QT_TRANSLATE_NOOP("core", "%1\n\nThe file could not be read: %2");
inline constexpr const char *TEXT_FILE_NOT_WRITTEN =
    QT_TRANSLATE_NOOP("core", "%1\n\nThe file could not be written: %2");
// %1 the path, %2 what reading the data file found, a sentence of its own
// without its full stop.
inline constexpr const char *TEXT_FILE_FINDING = QT_TRANSLATE_NOOP("core", "%1\n\n%2.");
// The question when a data file's dates read in two orders alike and in
// neither as Date Format says: %1 the path, %2 and %3 the two orders, %4 the
// one of the setting (%5), each in local.ini's own words; the box's buttons
// are the two orders.
inline constexpr const char *TEXT_DATE_ORDER_TITLE = QT_TRANSLATE_NOOP("core", "Date order");
inline constexpr const char *TEXT_WHICH_DATE_ORDER = QT_TRANSLATE_NOOP(
    "core", "%1\n\nIts dates read in %2 and in %3 order alike, not in the %4 order of %5. Which order "
            "was the file saved in?");
// Why a file was not read, where the system gives none.
inline constexpr const char *TEXT_IS_A_FOLDER = QT_TRANSLATE_NOOP("core", "it is a folder");
inline constexpr const char *TEXT_NO_SUCH_DATA_SET = QT_TRANSLATE_NOOP("core", "no such data set");
inline constexpr const char *TEXT_SAVE_FAILED = QT_TRANSLATE_NOOP("core", "Save file failed!");
// %1 the file's name, %2 the folder it lies in.
inline constexpr const char *TEXT_SAVED_IN_FOLDER =
    QT_TRANSLATE_NOOP("core", "Save file completed. Saved as %1 in %2.");
inline constexpr const char *TEXT_SAVED = QT_TRANSLATE_NOOP("core", "Save file completed. Saved as %1.");
inline constexpr const char *TEXT_EXPORTED_IN_FOLDER =
    QT_TRANSLATE_NOOP("core", "CSV export completed. Written as %1 in %2.");
inline constexpr const char *TEXT_EXPORTED_AS = QT_TRANSLATE_NOOP("core", "CSV export completed. Written as %1.");
inline constexpr const char *TEXT_EXPORTED = QT_TRANSLATE_NOOP("core", "CSV export completed.");
// With two data sets loaded: the question which one to export, its answers,
// and the status line naming the one written (%1 its number, %2 the file's
// name, %3 its folder).
inline constexpr const char *TEXT_WHICH_SET_TO_EXPORT =
    QT_TRANSLATE_NOOP("core", "Two data sets are loaded. Which one is to be written to the CSV file?");
inline constexpr const char *TEXT_EXPORT_SET_1 = QT_TRANSLATE_NOOP("core", "Data Set 1");
inline constexpr const char *TEXT_EXPORT_SET_2 = QT_TRANSLATE_NOOP("core", "Data Set 2");
inline constexpr const char *TEXT_SET_EXPORTED_IN_FOLDER =
    QT_TRANSLATE_NOOP("core", "CSV export completed. Data set %1 written as %2 in %3.");
inline constexpr const char *TEXT_SET_EXPORTED_AS =
    QT_TRANSLATE_NOOP("core", "CSV export completed. Data set %1 written as %2.");
inline constexpr const char *TEXT_EXPORT_FAILED = QT_TRANSLATE_NOOP("core", "CSV export failed!");
inline constexpr const char *TEXT_EXPORT_ERROR = QT_TRANSLATE_NOOP("core", "CSV Export Error!");
inline constexpr const char *TEXT_NO_DATA_TO_EXPORT = QT_TRANSLATE_NOOP("core", "No data to export.");
inline constexpr const char *TEXT_NO_RECORDS_TO_EXPORT =
    QT_TRANSLATE_NOOP("core", "There are no records to export. Download the logger's records or load a file first.");

// The wire transcript; %1 its path.
inline constexpr const char *TEXT_TRANSCRIPT_RECORDING = QT_TRANSLATE_NOOP("core", "Recording wire transcript to %1");
inline constexpr const char *TEXT_TRANSCRIPT_SAVED = QT_TRANSLATE_NOOP("core", "Wire transcript saved: %1");
inline constexpr const char *TEXT_TRANSCRIPT_FAILED = QT_TRANSLATE_NOOP("core", "Wire transcript failed!");
inline constexpr const char *TEXT_TRANSCRIPT_ERROR = QT_TRANSLATE_NOOP("core", "Wire Transcript Error!");

// The archive. The title of its boxes:
inline constexpr const char *TEXT_ARCHIVE = QT_TRANSLATE_NOOP("core", "Archive");
// Why it took no records, where the database gives no reason.
inline constexpr const char *TEXT_ARCHIVE_NOT_OPENED = QT_TRANSLATE_NOOP("core", "it cannot be opened");
inline constexpr const char *TEXT_RECORDS_REFUSED = QT_TRANSLATE_NOOP("core", "the database refused the records");
inline constexpr const char *TEXT_NO_REASON_GIVEN = QT_TRANSLATE_NOOP("core", "no reason given");
// %1 records new to it, %2 those it had, %3 those that differ from the ones it had.
inline constexpr const char *TEXT_ARCHIVED = QT_TRANSLATE_NOOP("core", "Archived: %1 new, %2 already kept.");
inline constexpr const char *TEXT_ARCHIVED_WITH_CONFLICTS =
    QT_TRANSLATE_NOOP("core", "Archived: %1 new, %2 already kept, %3 in conflict (kept beside).");
// A download at device times the logger had logged before, with records of its
// own: %1 its records, %2 the number of the recording they began; %3 and %4
// records it held twice, the same or differing.
inline constexpr const char *TEXT_ARCHIVED_CLOCK_SET_BACK = QT_TRANSLATE_NOOP(
    "core", "Archived: the logger's clock was set back: %1 records kept as a new recording (recording %2).");
inline constexpr const char *TEXT_ARCHIVED_CLOCK_SET_BACK_WITH_OTHERS =
    QT_TRANSLATE_NOOP("core", "Archived: the logger's clock was set back: %1 records kept as a new recording "
                              "(recording %2), %3 already kept, %4 in conflict (kept beside).");
// The status line after a download; %1 what the archive kept (TEXT_ARCHIVED).
inline constexpr const char *TEXT_DOWNLOAD_OK_ARCHIVED = QT_TRANSLATE_NOOP("core", "Download OK!  %1");
inline constexpr const char *TEXT_DOWNLOAD_FAILED_ARCHIVED = QT_TRANSLATE_NOOP("core", "Download failed!  %1");
// The same followed by the archive's warning of its server (archiveServerWarning),
// which the line would otherwise replace.
inline constexpr const char *TEXT_ARCHIVED_WITH_WARNING = QT_TRANSLATE_NOOP("core", "%1  %2");
// %1 where the archive is, %2 the database's reason.
inline constexpr const char *TEXT_NOT_ARCHIVED =
    QT_TRANSLATE_NOOP("core", "The download was not archived: %1: %2. It is still shown and can be saved.");
inline constexpr const char *TEXT_ARCHIVE_UNUSABLE = QT_TRANSLATE_NOOP("core", "The archive %1 cannot be used: %2.");
// %1 local.ini, [%2] %3 = %4 the item that turns the archive off.
inline constexpr const char *TEXT_ARCHIVE_OFF = QT_TRANSLATE_NOOP("core", "The archive is off (%1: [%2] %3 = %4).");
inline constexpr const char *TEXT_IMPORT_ARCHIVE_OFF =
    QT_TRANSLATE_NOOP("core", "The archive is off ([%2] %3 = %4 in %1): nothing was imported.");

// File > Import into archive..., the title of its box and its lines.
inline constexpr const char *TEXT_IMPORT_INTO_ARCHIVE = QT_TRANSLATE_NOOP("core", "Import into archive");
// %1 where the archive is, %2 the database's reason.
inline constexpr const char *TEXT_IMPORT_STOPPED = QT_TRANSLATE_NOOP("core", "Nothing more was imported: %1: %2");
// %1 the files read, %2 records new to the archive, %3 those it had, %4 those
// that differ from the ones it had.
inline constexpr const char *TEXT_IMPORTED_ONE_FILE =
    QT_TRANSLATE_NOOP("core", "%1 file read: %2 records new, %3 duplicate, %4 in conflict.");
inline constexpr const char *TEXT_IMPORTED_FILES =
    QT_TRANSLATE_NOOP("core", "%1 files read: %2 records new, %3 duplicate, %4 in conflict.");
// %1 the path, %2 what of it was left out, as a load says it.
inline constexpr const char *TEXT_IMPORT_LEFT_OUT = QT_TRANSLATE_NOOP("core", "Records left out: %1: %2.");
// %1 the path, %2 why it was not read.
inline constexpr const char *TEXT_IMPORT_NOT_READ = QT_TRANSLATE_NOOP("core", "Not read: %1: %2.");
// A file of device times its logger had logged before: %1 the path, %2 its
// records, %3 the number of the recording they began, %4 the logger.
inline constexpr const char *TEXT_IMPORT_CLOCK_SET_BACK = QT_TRANSLATE_NOOP(
    "core", "%1: the logger's clock was set back: %2 records kept as a new recording (recording %3 of %4).");

// A range of a logger's archived records; %1 the logger's identifier.
inline constexpr const char *TEXT_RANGE_LOADED = QT_TRANSLATE_NOOP("core", "Archive range loaded.");
inline constexpr const char *TEXT_RANGE_EMPTY = QT_TRANSLATE_NOOP("core", "The range holds no records of %1.");
inline constexpr const char *TEXT_RANGE_NOTHING_TO_EXPORT =
    QT_TRANSLATE_NOOP("core", "The range holds no records to export.");
// %1 the database's reason.
inline constexpr const char *TEXT_RANGE_NOT_READ = QT_TRANSLATE_NOOP("core", "The range could not be read: %1");
// %1 the records in the range, %2 the most a data set takes.
inline constexpr const char *TEXT_RANGE_TOO_LONG =
    QT_TRANSLATE_NOOP("core", "The range holds %1 records; a data set takes at most %2. Narrow the range.");
// The name box of a data set loaded from a range: %1 the logger, %2 and %3
// the device times of its first and its last record; of a logger with more
// than one recording, %2 the recording's number and %3 and %4 the span.
inline constexpr const char *TEXT_RANGE_NAME = QT_TRANSLATE_NOOP("core", "Archive: %1 %2 to %3");
inline constexpr const char *TEXT_RANGE_NAME_OF_RECORDING =
    QT_TRANSLATE_NOOP("core", "Archive: %1 recording %2, %3 to %4");
// The line above a range's statistics: %1 the logger, %2 and %3 its span, %4
// its records, %5 its sample rate; of a logger with more than one recording,
// the recording's number comes second and the rest moves up by one.
inline constexpr const char *TEXT_RANGE_HEADING =
    QT_TRANSLATE_NOOP("core", "Logger %1  %2 to %3  Records: %4  Sample rate: %5\n");
inline constexpr const char *TEXT_RANGE_HEADING_OF_RECORDING =
    QT_TRANSLATE_NOOP("core", "Logger %1  recording %2  %3 to %4  Records: %5  Sample rate: %6\n");
// A range whose temperatures came in both units, shown in one: %1 the records
// converted.
inline constexpr const char *TEXT_RANGE_SHOWN_IN_CELSIUS =
    QT_TRANSLATE_NOOP("core", "%1 records logged in °F are shown in °C.");
inline constexpr const char *TEXT_RANGE_SHOWN_IN_FAHRENHEIT =
    QT_TRANSLATE_NOOP("core", "%1 records logged in °C are shown in °F.");
// What a report of a range is made from, on its last line: %1 and %2 the
// range asked; of a logger with more than one recording, %1 the recording's
// number and %2 and %3 the range. The archive is not named by its place: a
// report is handed to people who see none of this PC's folders. A range
// whose temperatures were converted adds %2 those records to %1 the rest.
inline constexpr const char *TEXT_RANGE_SOURCE = QT_TRANSLATE_NOOP("core", "the archive, %1 to %2");
inline constexpr const char *TEXT_RANGE_SOURCE_OF_RECORDING =
    QT_TRANSLATE_NOOP("core", "the archive, recording %1, %2 to %3");
inline constexpr const char *TEXT_RANGE_SOURCE_IN_CELSIUS =
    QT_TRANSLATE_NOOP("core", "%1; %2 records logged in °F shown in °C");
inline constexpr const char *TEXT_RANGE_SOURCE_IN_FAHRENHEIT =
    QT_TRANSLATE_NOOP("core", "%1; %2 records logged in °C shown in °F");
// Other recordings of the logger hold records of the range's times: %1 their
// numbers, %2 the logger.
inline constexpr const char *TEXT_RANGE_ALSO_IN_RECORDING =
    QT_TRANSLATE_NOOP("core", "Recording %1 of %2 also holds records of these times: the logger's clock was set back.");
inline constexpr const char *TEXT_RANGE_ALSO_IN_RECORDINGS =
    QT_TRANSLATE_NOOP("core", "Recordings %1 of %2 also hold records of these times: the logger's clock was set back.");

// local.ini that cannot be used; the box's title is its path. %1 a section.
inline constexpr const char *TEXT_INI_UNREADABLE = QT_TRANSLATE_NOOP("core", "ERROR 601: Error reading ini file !");
inline constexpr const char *TEXT_INI_ITEMS_MISSING =
    QT_TRANSLATE_NOOP("core", "ERROR 602: Error reading [%1] items !");
inline constexpr const char *TEXT_INI_NO_SECTIONS =
    QT_TRANSLATE_NOOP("core", "ERROR 603: Error reading ini sections !");
inline constexpr const char *TEXT_INI_NOT_WRITTEN = QT_TRANSLATE_NOOP("core", "ERROR 604: Error writing ini file !");
inline constexpr const char *TEXT_INI_TOO_LARGE_AT_START =
    QT_TRANSLATE_NOOP("core", "ERROR 605: Ini file larger than 2 MB, the built-in settings are used !");
inline constexpr const char *TEXT_INI_TOO_LARGE_AT_EXIT =
    QT_TRANSLATE_NOOP("core", "ERROR 605: Ini file larger than 2 MB, the settings are not saved !");

// The site report's note of a room whose period holds records of more than
// one recording (the logger's clock was set back): %1 their numbers, %2 the
// one the report reads.
inline constexpr const char *TEXT_SITE_ROOM_RECORDINGS = QT_TRANSLATE_NOOP(
    "core", "The period holds records of recordings %1 (the logger's clock was set back); recording %2 is judged.");

// The desktop notification after a collection whose new days failed the
// criteria: its summary, %1 the room, or %1 how many rooms; then a line a
// room, %1 the room and %2 its failing days, each %1 the weekday and %2 the
// date.
inline constexpr const char *TEXT_NOTICE_ROOM_FAILED = QT_TRANSLATE_NOOP("core", "Ventilation failed in %1");
inline constexpr const char *TEXT_NOTICE_ROOMS_FAILED = QT_TRANSLATE_NOOP("core", "Ventilation failed in %1 rooms");
inline constexpr const char *TEXT_NOTICE_ROOM_DAYS = QT_TRANSLATE_NOOP("core", "%1: failed on %2");
inline constexpr const char *TEXT_NOTICE_DAY = QT_TRANSLATE_NOOP("core", "%1 %2");
inline constexpr const char *TEXT_NOTICE_DAYS_SEPARATOR = QT_TRANSLATE_NOOP("core", ", ");
