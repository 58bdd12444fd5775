// SPDX-License-Identifier: GPL-3.0-or-later
// Every word and sentence the windows show: menus, buttons, labels, tool
// tips, titles, the archive window's and the report dialog's messages. Each
// is whole, with Qt's numbered placeholders, so that a translation can
// reorder the values; a text that differs by a condition is a sentence of its
// own for each. An "&" marks the key of a menu item or button.
#pragma once

#include <QtGlobal>

namespace ui {

// The main window.
inline constexpr const char *TEXT_PROGRAM_TITLE = QT_TRANSLATE_NOOP("ui", "Ventarium - CO2 Data Logger");
// The title while a data set is shown: its file's name.
inline constexpr const char *TEXT_WINDOW_TITLE = QT_TRANSLATE_NOOP("ui", "%1 \u2013 Ventarium");
// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for Qt's translation tools under
// the context "ui". A translation is found by that context and the exact English text, so changing
// even one letter here cuts off the translations made for it. In a menu or button text, an
// ampersand that is to be seen must be written twice.
inline constexpr const char *TEXT_MENU_FILE = QT_TRANSLATE_NOOP("ui", "&File");
inline constexpr const char *TEXT_MENU_LOAD_FIRST = QT_TRANSLATE_NOOP("ui", "&Load File...");
// The words "for Comparison" match the box of data set 2, TEXT_DATA_SET_2_BOX, and the statistics
// rows, TEXT_STATISTICS_COMPARISON. Change the three together, so that the user recognises the
// second file.
inline constexpr const char *TEXT_MENU_LOAD_SECOND = QT_TRANSLATE_NOOP("ui", "Load &Second File for Comparison...");
inline constexpr const char *TEXT_MENU_SAVE = QT_TRANSLATE_NOOP("ui", "&Save Downloaded Data...");
// File > Export CSV... and File > Report..., and the archive window's buttons
// of the same commands.
inline constexpr const char *TEXT_EXPORT_CSV = QT_TRANSLATE_NOOP("ui", "&Export CSV...");
inline constexpr const char *TEXT_REPORT = QT_TRANSLATE_NOOP("ui", "&Report...");
inline constexpr const char *TEXT_MENU_IMPORT_ARCHIVE = QT_TRANSLATE_NOOP("ui", "&Import into archive...");
inline constexpr const char *TEXT_MENU_PRINT = QT_TRANSLATE_NOOP("ui", "&Print...");
inline constexpr const char *TEXT_MENU_PRINT_CHART = QT_TRANSLATE_NOOP("ui", "Print &Chart...");
// The chart page's title of a data set: %1 its number, %2 its logger, %3 and
// %4 its first and last record, %5 the name of its file.
inline constexpr const char *TEXT_CHART_PAGE_SET = QT_TRANSLATE_NOOP("ui", "Data set %1: logger %2, %3 to %4, %5");
// Stands in for the text above when the data has no file yet. %1 to %4 mean the same, but there is
// no %5: a fifth value would find no marker, and QString::arg() would warn and drop it.
inline constexpr const char *TEXT_CHART_PAGE_DOWNLOAD =
    QT_TRANSLATE_NOOP("ui", "Data set %1: logger %2, %3 to %4, downloaded, not saved");
inline constexpr const char *TEXT_CHART_PAGE_EMPTY = QT_TRANSLATE_NOOP("ui", "No data loaded.");
// The key is X because E already marks TEXT_EXPORT_CSV.
inline constexpr const char *TEXT_MENU_EXIT = QT_TRANSLATE_NOOP("ui", "E&xit");
inline constexpr const char *TEXT_MENU_PORT = QT_TRANSLATE_NOOP("ui", "&Port");
inline constexpr const char *TEXT_MENU_AUTO_CONNECT = QT_TRANSLATE_NOOP("ui", "&Auto Connect");
inline constexpr const char *TEXT_MENU_LOGGER = QT_TRANSLATE_NOOP("ui", "&Logger");
// The Logger menu's Connect and Download, and the buttons of the same commands.
inline constexpr const char *TEXT_CONNECT = QT_TRANSLATE_NOOP("ui", "&Connect");
// The marked letter belongs to the menu or button that shows the text. It is separate from the
// command's shortcut, Ctrl+D in ui/shortcuts.h, and either can change without the other.
inline constexpr const char *TEXT_DOWNLOAD = QT_TRANSLATE_NOOP("ui", "&Download");
inline constexpr const char *TEXT_MENU_LOGGER_SETTING = QT_TRANSLATE_NOOP("ui", "Logger &Settings...");
// W keeps clear of the Logger menu's C, D, S and A, which mark Connect, Download, Logger Settings
// and Archive.
inline constexpr const char *TEXT_MENU_WIRE_TRANSCRIPT = QT_TRANSLATE_NOOP("ui", "Record &wire transcript...");
inline constexpr const char *TEXT_MENU_ARCHIVE = QT_TRANSLATE_NOOP("ui", "&Archive...");
inline constexpr const char *TEXT_MENU_CHART = QT_TRANSLATE_NOOP("ui", "&Chart");
// The four zoom styles begin with the same word, so the key is marked in the part that differs: R,
// T, V and P.
inline constexpr const char *TEXT_MENU_ZOOM_RECTANGLE = QT_TRANSLATE_NOOP("ui", "Zoom: Drag a &Rectangle");
inline constexpr const char *TEXT_MENU_ZOOM_TIME = QT_TRANSLATE_NOOP("ui", "Zoom: &Time Axis Only");
inline constexpr const char *TEXT_MENU_ZOOM_VALUES = QT_TRANSLATE_NOOP("ui", "Zoom: &Value Axes Only");
inline constexpr const char *TEXT_MENU_ZOOM_PAN = QT_TRANSLATE_NOOP("ui", "Zoom: &Pan and Wheel");
inline constexpr const char *TEXT_MENU_ZOOM_BACK = QT_TRANSLATE_NOOP("ui", "Zoom &Back");
// Names the right click because the menu entry cannot show it. The behaviour is also described at
// zoomBack in ui/shortcuts.h and in the Quick Start, so a change to it touches all three.
inline constexpr const char *TEXT_TIP_ZOOM_BACK =
    QT_TRANSLATE_NOOP("ui", "Undo the last zoom or pan (also a right click on the chart)");
// Over the chart's corner while the view is the user's own: how far
// Backspace (or Zoom Back) goes back towards the redrawn view.
inline constexpr const char *TEXT_ZOOMED_ONE_STEP = QT_TRANSLATE_NOOP("ui", "Zoomed: Backspace goes back 1 step");
// For counts other than one; with 3 it reads "Zoomed: Backspace goes back 3 steps". The singular
// above is a sentence of its own without a marker, so it must be shown without a call of arg().
inline constexpr const char *TEXT_ZOOMED_STEPS = QT_TRANSLATE_NOOP("ui", "Zoomed: Backspace goes back %1 steps");
inline constexpr const char *TEXT_MENU_ALIGN_DAYS = QT_TRANSLATE_NOOP("ui", "&Align by Time of Day");
// Matches the clock and drops the date: a record of data set 2 taken at 14:00 lies over 14:00 on
// the first day of data set 1, however many days separate the two.
inline constexpr const char *TEXT_TIP_ALIGN_DAYS =
    QT_TRANSLATE_NOOP("ui", "Lay data set 2 over the first day of data set 1, hour by hour");
inline constexpr const char *TEXT_MENU_COMMON_TIME = QT_TRANSLATE_NOOP("ui", "Common &Time Axis");
// The opposite of aligning by time of day: the dates count, so a data set recorded a week later is
// drawn a week further along the axis.
inline constexpr const char *TEXT_TIP_COMMON_TIME =
    QT_TRANSLATE_NOOP("ui", "Show both data sets on one time axis, each at its own dates and times");
inline constexpr const char *TEXT_MENU_CO2_BANDS = QT_TRANSLATE_NOOP("ui", "CO2 &comfort bands");
inline constexpr const char *TEXT_MENU_DECAYS = QT_TRANSLATE_NOOP("ui", "CO2 &decays and air change rates");
inline constexpr const char *TEXT_MENU_REDRAW = QT_TRANSLATE_NOOP("ui", "Re&draw");
inline constexpr const char *TEXT_MENU_STATISTICS = QT_TRANSLATE_NOOP("ui", "&Statistics...");
inline constexpr const char *TEXT_MENU_SETTINGS = QT_TRANSLATE_NOOP("ui", "&Settings");
inline constexpr const char *TEXT_MENU_DATE_FORMAT = QT_TRANSLATE_NOOP("ui", "&Date Format");
// An order of dates, %1 local.ini's word for it.
inline constexpr const char *TEXT_MENU_DATE_YMD = QT_TRANSLATE_NOOP("ui", "&Year-month-day (%1)");
// The key of each order is the part it starts with, so Y, D and M stay distinct among the three.
inline constexpr const char *TEXT_MENU_DATE_DMY = QT_TRANSLATE_NOOP("ui", "&Day-month-year (%1)");
inline constexpr const char *TEXT_MENU_DATE_MDY = QT_TRANSLATE_NOOP("ui", "&Month-day-year (%1)");
inline constexpr const char *TEXT_MENU_HELP = QT_TRANSLATE_NOOP("ui", "&Help");
inline constexpr const char *TEXT_MENU_QUICK_START = QT_TRANSLATE_NOOP("ui", "&Quick Start...");
inline constexpr const char *TEXT_MENU_ABOUT = QT_TRANSLATE_NOOP("ui", "&About Ventarium...");
inline constexpr const char *TEXT_DATA_SET_1_BOX = QT_TRANSLATE_NOOP("ui", "Data set 1 (logger / first file)");
inline constexpr const char *TEXT_DATA_SET_2_BOX = QT_TRANSLATE_NOOP("ui", "Data set 2 (comparison file)");
inline constexpr const char *TEXT_NO_DATA = QT_TRANSLATE_NOOP("ui", "no data");
inline constexpr const char *TEXT_TIME_AXIS_SWITCH = QT_TRANSLATE_NOOP("ui", "Time axis");
inline constexpr const char *TEXT_SHOW_TEMPERATURE = QT_TRANSLATE_NOOP("ui", "Temperature");
inline constexpr const char *TEXT_SHOW_CO2 = QT_TRANSLATE_NOOP("ui", "CO2");
inline constexpr const char *TEXT_SHOW_HUMIDITY = QT_TRANSLATE_NOOP("ui", "Humidity");
inline constexpr const char *TEXT_CURSOR_SWITCH = QT_TRANSLATE_NOOP("ui", "Cursor read-out");
// Connecting reads the status and no records. Downloading, by its own tip below, connects first,
// so the user need not press both buttons.
inline constexpr const char *TEXT_TIP_CONNECT =
    QT_TRANSLATE_NOOP("ui", "Identify the logger on the selected port and read its status");
inline constexpr const char *TEXT_TIP_DOWNLOAD =
    QT_TRANSLATE_NOOP("ui", "Connect and download all records of the logger");
// A text apart from TEXT_MENU_REDRAW although the command is the same, because the keys differ: R
// on the button, D in the menu.
inline constexpr const char *TEXT_BUTTON_REDRAW = QT_TRANSLATE_NOOP("ui", "&Redraw");
inline constexpr const char *TEXT_TIP_REDRAW = QT_TRANSLATE_NOOP("ui", "Redraw the chart with the full value ranges");
inline constexpr const char *TEXT_BUTTON_CLEAR = QT_TRANSLATE_NOOP("ui", "C&lear");
inline constexpr const char *TEXT_TIP_CLEAR =
    QT_TRANSLATE_NOOP("ui", "Remove both data sets from the chart and the table");
inline constexpr const char *TEXT_TABLE_SHOWS = QT_TRANSLATE_NOOP("ui", "Table shows:");
// A data set's file where it is named, name first: %1 the file's name, %2 its
// folder, shortened in the middle where there is no room for it whole.
inline constexpr const char *TEXT_NAME_IN_FOLDER = QT_TRANSLATE_NOOP("ui", "%1 — %2");
inline constexpr const char *TEXT_CO2_LEGEND = QT_TRANSLATE_NOOP("ui", "CO2:");

// The chart's axes, in the main window and the archive window.
inline constexpr const char *TEXT_AXIS_RECORD = QT_TRANSLATE_NOOP("ui", "Record");
inline constexpr const char *TEXT_AXIS_TIME = QT_TRANSLATE_NOOP("ui", "Time");
// The lone percent sign is no marker, since no digit follows it, and QString::arg() leaves it
// alone: "Humidity" for %1 gives "Humidity (%)". Doubling it, as printf would need, would show two
// signs.
inline constexpr const char *TEXT_AXIS_HUMIDITY = QT_TRANSLATE_NOOP("ui", "%1 (%)");
inline constexpr const char *TEXT_AXIS_CO2 = QT_TRANSLATE_NOOP("ui", "%1 (ppm)");
inline constexpr const char *TEXT_AXIS_RANGE = QT_TRANSLATE_NOOP("ui", "Axis range");
// The range dialog of a named axis.
inline constexpr const char *TEXT_NAMED_AXIS_RANGE = QT_TRANSLATE_NOOP("ui", "%1 range");
inline constexpr const char *TEXT_MINIMUM = QT_TRANSLATE_NOOP("ui", "Minimum:");
inline constexpr const char *TEXT_MAXIMUM = QT_TRANSLATE_NOOP("ui", "Maximum:");

// The record table's headings; the temperature's comes from the data set.
inline constexpr const char *TEXT_COLUMN_NUMBER = QT_TRANSLATE_NOOP("ui", "No.");
inline constexpr const char *TEXT_COLUMN_DATE = QT_TRANSLATE_NOOP("ui", "Date");
inline constexpr const char *TEXT_COLUMN_TIME = QT_TRANSLATE_NOOP("ui", "Time");
// The headings write the unit straight after a short name, without the space the axis texts have.
// Unlike those they take no value and are complete as they stand.
inline constexpr const char *TEXT_COLUMN_HUMIDITY = QT_TRANSLATE_NOOP("ui", "RH(%)");
inline constexpr const char *TEXT_COLUMN_CO2 = QT_TRANSLATE_NOOP("ui", "CO2(ppm)");

// The status pop-up and the logger settings panel.
inline constexpr const char *TEXT_STATUS_TITLE = QT_TRANSLATE_NOOP("ui", "Data Logger");
inline constexpr const char *TEXT_STATUS_CONNECTING = QT_TRANSLATE_NOOP("ui", "Connecting ....");
inline constexpr const char *TEXT_STATUS_QUIT = QT_TRANSLATE_NOOP("ui", "&Quit");
inline constexpr const char *TEXT_SETUP_TITLE = QT_TRANSLATE_NOOP("ui", "Logger Settings");
inline constexpr const char *TEXT_SETUP_IDENTIFIER = QT_TRANSLATE_NOOP("ui", "Identifier:");
inline constexpr const char *TEXT_SETUP_SET_ID = QT_TRANSLATE_NOOP("ui", "Set &ID");
inline constexpr const char *TEXT_SETUP_SAMPLE_RATE = QT_TRANSLATE_NOOP("ui", "Sample rate (s):");
inline constexpr const char *TEXT_SETUP_SET_RATE = QT_TRANSLATE_NOOP("ui", "Set &Rate");
inline constexpr const char *TEXT_SETUP_CLOCK_FIELDS = QT_TRANSLATE_NOOP("ui", "h : m : s");
inline constexpr const char *TEXT_SETUP_SYNC_TIME = QT_TRANSLATE_NOOP("ui", "Set Logger &Clock to PC Time");
inline constexpr const char *TEXT_SETUP_CLOSE = QT_TRANSLATE_NOOP("ui", "&Close");

// Statistics.
inline constexpr const char *TEXT_STATISTICS_TITLE = QT_TRANSLATE_NOOP("ui", "Statistics");
// StatisticsWindow::refresh() places these six headings in columns 0 to 5 in this order and writes
// the cells by column number. A new heading there needs a cell in each row and a new
// FIRST_SHARE_COLUMN.
inline constexpr const char *TEXT_STATISTICS_DATA_SET = QT_TRANSLATE_NOOP("ui", "Data set");
inline constexpr const char *TEXT_STATISTICS_CHANNEL = QT_TRANSLATE_NOOP("ui", "Channel");
inline constexpr const char *TEXT_STATISTICS_VALID = QT_TRANSLATE_NOOP("ui", "Valid");
inline constexpr const char *TEXT_STATISTICS_MIN = QT_TRANSLATE_NOOP("ui", "Min");
inline constexpr const char *TEXT_STATISTICS_MEAN = QT_TRANSLATE_NOOP("ui", "Mean");
inline constexpr const char *TEXT_STATISTICS_MAX = QT_TRANSLATE_NOOP("ui", "Max");
// The share above a threshold of the CO2 bands.
inline constexpr const char *TEXT_STATISTICS_ABOVE = QT_TRANSLATE_NOOP("ui", "> %1 ppm");
// The same words as TEXT_CHART_PAGE_EMPTY. Two constants with equal text and context share one
// entry in a translation file, so they cannot be translated differently. To separate them, change
// the English text or the context of one.
inline constexpr const char *TEXT_STATISTICS_NO_DATA = QT_TRANSLATE_NOOP("ui", "No data loaded.");
// The second data set's rows; the first's are its number alone.
inline constexpr const char *TEXT_STATISTICS_COMPARISON = QT_TRANSLATE_NOOP("ui", "%1 (comparison)");

// Help > About and Help > Quick Start.
inline constexpr const char *TEXT_ABOUT_TITLE = QT_TRANSLATE_NOOP("ui", "About Ventarium");
inline constexpr const char *TEXT_ABOUT_VERSION = QT_TRANSLATE_NOOP("ui", "Version %1");
inline constexpr const char *TEXT_ABOUT_WHAT = QT_TRANSLATE_NOOP("ui", "PC client of the portable CO2 data logger.");
// The compiler joins the adjacent literals into one text. The line breaks come only from the \n at
// the end of each piece; where one is missing, the last word of a line runs into the first of the
// next.
inline constexpr const char *TEXT_ABOUT_LICENCE =
    QT_TRANSLATE_NOOP("ui", "Free software under the GNU General Public License, version 3 or any later\n"
                            "version (GPL-3.0-or-later), with ABSOLUTELY NO WARRANTY. The full terms are in\n"
                            "the LICENSE file (installed: /usr/share/common-licenses/GPL-3).");
// This text and the other labels ending in a colon have no marker for the value: the window has to
// show it beside or below them.
inline constexpr const char *TEXT_ABOUT_SETTINGS = QT_TRANSLATE_NOOP("ui", "Settings file in use:");
inline constexpr const char *TEXT_ABOUT_PORTS = QT_TRANSLATE_NOOP("ui", "Ports on this system:");
inline constexpr const char *TEXT_QUICK_START_TITLE = QT_TRANSLATE_NOOP("ui", "Quick Start");
inline constexpr const char *TEXT_ABOUT_ARCHIVE = QT_TRANSLATE_NOOP("ui", "Archive in use:");
// Starts in lower case because it completes the label "Archive in use:" in place of a location.
inline constexpr const char *TEXT_ABOUT_ARCHIVE_OFF =
    QT_TRANSLATE_NOOP("ui", "none: local.ini's [Archive] Database is off, so downloads are not kept.");
// One single text for the translator, so an edit to any step cuts off the translation of all nine.
// It is plain text: the breaks and the three-space indents would collapse if it were shown as
// HTML. The keys and figures in it are fixed words. Ctrl+D, Ctrl+E, Ctrl+T, Ctrl+L and Backspace
// must be kept equal to ui/shortcuts.h by hand, and the CO2 levels 1000, 1400 and 2000 do not
// follow a changed local.ini.
inline constexpr const char *TEXT_QUICK_START = QT_TRANSLATE_NOOP(
    "ui", "1. Connect the logger with its USB serial cable. At its start the program searches every\n"
          "   port for it; Port > Auto Connect searches again, and the Port menu picks one port by\n"
          "   hand. On Linux your user must be in the dialout group to open a serial port: sudo adduser\n"
          "   $USER dialout, then log out and in again. Help > About names the device of each port.\n"
          "\n"
          "2. Download (Logger > Download, Ctrl+D) reads every record of the logger. The chart and the\n"
          "   table fill while the records arrive; the status line shows the time left.\n"
          "\n"
          "3. Look: the Time axis switch labels the x axis with the logger's clock; drag a rectangle to\n"
          "   zoom (the Chart menu has other zoom styles), turn the wheel to zoom, Backspace or a right\n"
          "   click to step back, Redraw (F5) for the whole data.\n"
          "\n"
          "4. The bands behind CO2 are its comfort levels: below 1000 ppm good, below 1400 moderate,\n"
          "   below 2000 poor, above that bad (local.ini's [CO2Bands] sets them; Chart > CO2 comfort\n"
          "   bands hides them). A value shown as E01, E02 ... is an error code the logger sent instead\n"
          "   of a reading: the chart marks it, the statistics leave it out.\n"
          "\n"
          "5. Save it: File > Save Downloaded Data (Ctrl+S) writes a text data file; File > Export CSV\n"
          "   (Ctrl+E) writes it for a spreadsheet.\n"
          "\n"
          "6. Compare: File > Load File opens a saved download, Load Second File lays another beside\n"
          "   it; Chart > Align by Time of Day lays the second one's day over the first one's, hour by\n"
          "   hour. Chart > Statistics (Ctrl+T) sums both up.\n"
          "\n"
          "7. The archive keeps every download, saved or not: Logger > Archive shows each logger's\n"
          "   records and loads any range of them into a data set. Help > About names the archive in\n"
          "   use.\n"
          "\n"
          "8. The ventilation report (File > Report) judges each day by its occupied hours and writes a\n"
          "   PDF to hand over.\n"
          "\n"
          "9. Logger > Logger Settings (Ctrl+L) sets the logger's identifier, sample rate and clock.\n"
          "\n"
          "The settings are in local.ini (Help > About names it). From scripts, without a window:\n"
          "ventarium-cli --help; man ventarium-cli.\n");

// Logger > Archive...
inline constexpr const char *TEXT_ARCHIVE_TITLE = QT_TRANSLATE_NOOP("ui", "Archive");
inline constexpr const char *TEXT_ARCHIVE_LOGGER = QT_TRANSLATE_NOOP("ui", "Logger");
inline constexpr const char *TEXT_ARCHIVE_DEVICE = QT_TRANSLATE_NOOP("ui", "Device");
inline constexpr const char *TEXT_ARCHIVE_RECORDS = QT_TRANSLATE_NOOP("ui", "Records");
inline constexpr const char *TEXT_ARCHIVE_SPAN = QT_TRANSLATE_NOOP("ui", "From - To");
inline constexpr const char *TEXT_ARCHIVE_LAST_DAY = QT_TRANSLATE_NOOP("ui", "Last &day");
inline constexpr const char *TEXT_ARCHIVE_LAST_WEEK = QT_TRANSLATE_NOOP("ui", "Last &week");
inline constexpr const char *TEXT_ARCHIVE_LAST_MONTH = QT_TRANSLATE_NOOP("ui", "Last &month");
inline constexpr const char *TEXT_ARCHIVE_ALL = QT_TRANSLATE_NOOP("ui", "&All");
inline constexpr const char *TEXT_ARCHIVE_SHOW = QT_TRANSLATE_NOOP("ui", "&Show");
// The ampersand stands right before the marker, so the number filled in becomes the key: 1 gives
// "Load into data set &1" and the key Alt+1. A translation must keep the two together, or the
// buttons for data sets 1 and 2 lose their separate keys.
inline constexpr const char *TEXT_ARCHIVE_LOAD = QT_TRANSLATE_NOOP("ui", "Load into data set &%1");
// Around the range's two time fields.
inline constexpr const char *TEXT_ARCHIVE_FROM = QT_TRANSLATE_NOOP("ui", "From");
// In lower case, since it stands between the two fields and the row reads as one phrase: From, a
// time, to, a time.
inline constexpr const char *TEXT_ARCHIVE_TO = QT_TRANSLATE_NOOP("ui", "to");
inline constexpr const char *TEXT_ARCHIVE_UNREADABLE = QT_TRANSLATE_NOOP("ui", "The archive could not be read: %1");
inline constexpr const char *TEXT_ARCHIVE_EMPTY =
    QT_TRANSLATE_NOOP("ui", "The archive holds no records yet: every download is kept here.");
inline constexpr const char *TEXT_ARCHIVE_HOLDS = QT_TRANSLATE_NOOP("ui", "The archive at %1 holds %2 loggers.");
inline constexpr const char *TEXT_RANGE_UNREADABLE = QT_TRANSLATE_NOOP("ui", "The range could not be read: %1");
// Here %1 is the logger, as there is no count to tell. In the two texts that follow, %1 is the
// count and %2 the logger, so the same arguments do not fit all three.
inline constexpr const char *TEXT_RANGE_EMPTY = QT_TRANSLATE_NOOP("ui", "No records of %1 in the range.");
inline constexpr const char *TEXT_RANGE_TOO_LONG =
    QT_TRANSLATE_NOOP("ui", "%1 records of %2; a data set takes at most %3.");
inline constexpr const char *TEXT_RANGE_RECORDS = QT_TRANSLATE_NOOP("ui", "%1 records of %2.");
// The same of a logger with more than one recording: %3 the recording's number.
inline constexpr const char *TEXT_RANGE_EMPTY_OF_RECORDING =
    QT_TRANSLATE_NOOP("ui", "No records of %1, recording %2, in the range.");
// The recording is %4 although it is read before %3, so that %1 to %3 keep their meaning from
// TEXT_RANGE_TOO_LONG. QString::arg() fills the lowest number first, wherever it stands: 500, Lab,
// 300 and 2 give "500 records of Lab, recording 2; a data set takes at most 300."
inline constexpr const char *TEXT_RANGE_TOO_LONG_OF_RECORDING =
    QT_TRANSLATE_NOOP("ui", "%1 records of %2, recording %4; a data set takes at most %3.");
// With no limit to tell, the recording is %3 here and not %4 as in the text above.
inline constexpr const char *TEXT_RANGE_RECORDS_OF_RECORDING =
    QT_TRANSLATE_NOOP("ui", "%1 records of %2, recording %3.");
inline constexpr const char *TEXT_RANGE_LOADED = QT_TRANSLATE_NOOP("ui", "%1 records loaded into data set %2.");
// A logger's recordings: one for each run of its clock.
inline constexpr const char *TEXT_ARCHIVE_RECORDING = QT_TRANSLATE_NOOP("ui", "Recording");
inline constexpr const char *TEXT_ARCHIVE_KEPT_BESIDE = QT_TRANSLATE_NOOP("ui", "In conflict");
inline constexpr const char *TEXT_ARCHIVE_FIRST_RECORDING = QT_TRANSLATE_NOOP("ui", "%1 (the first)");
// %1 is the recording's number and the words in brackets tell why it began: "2 (clock set back)".
inline constexpr const char *TEXT_ARCHIVE_SET_BACK_RECORDING = QT_TRANSLATE_NOOP("ui", "%1 (clock set back)");
// The unit the range's temperatures are shown in.
inline constexpr const char *TEXT_ARCHIVE_UNIT = QT_TRANSLATE_NOOP("ui", "Temperature in");
// The rooms list beside the loggers, and the room of one.
inline constexpr const char *TEXT_ARCHIVE_ROOM = QT_TRANSLATE_NOOP("ui", "Room");
inline constexpr const char *TEXT_ARCHIVE_BUILDING = QT_TRANSLATE_NOOP("ui", "Building");
// A logger joined to the identifiers it had before: %1 its own, %2 them.
inline constexpr const char *TEXT_ARCHIVE_JOINED_NAME = QT_TRANSLATE_NOOP("ui", "%1 (earlier %2)");
inline constexpr const char *TEXT_ARCHIVE_HIDDEN_ROOM = QT_TRANSLATE_NOOP("ui", "%1 (hidden)");
inline constexpr const char *TEXT_ARCHIVE_SHOW_HIDDEN = QT_TRANSLATE_NOOP("ui", "Show &hidden");
// The key is O because R marks TEXT_REPORT, which the archive window shows on a button too.
inline constexpr const char *TEXT_ARCHIVE_EDIT_ROOM = QT_TRANSLATE_NOOP("ui", "R&oom...");
inline constexpr const char *TEXT_ARCHIVE_HIDE = QT_TRANSLATE_NOOP("ui", "Hi&de");
inline constexpr const char *TEXT_ARCHIVE_UNHIDE = QT_TRANSLATE_NOOP("ui", "Un&hide");
// For a change that failed, with the reason as %1. It tells the user that the archive is still as
// it was, which the texts about reading leave open.
inline constexpr const char *TEXT_ARCHIVE_NOT_CHANGED = QT_TRANSLATE_NOOP("ui", "The archive was not changed: %1");
inline constexpr const char *TEXT_ROOM_TITLE = QT_TRANSLATE_NOOP("ui", "Room of %1");
inline constexpr const char *TEXT_ROOM_NAME = QT_TRANSLATE_NOOP("ui", "Room:");
inline constexpr const char *TEXT_ROOM_BUILDING = QT_TRANSLATE_NOOP("ui", "Building:");
inline constexpr const char *TEXT_ROOM_VOLUME = QT_TRANSLATE_NOOP("ui", "Volume:");
inline constexpr const char *TEXT_ROOM_AREA = QT_TRANSLATE_NOOP("ui", "Floor area:");
inline constexpr const char *TEXT_ROOM_OCCUPANTS = QT_TRANSLATE_NOOP("ui", "Usual occupants:");
// The sample in brackets shows the form in which the days are typed, and the next label does the
// same for hours. A translator who alters a sample alters what users will type.
inline constexpr const char *TEXT_ROOM_DAYS = QT_TRANSLATE_NOOP("ui", "Occupied days (as Mon-Fri):");
inline constexpr const char *TEXT_ROOM_HOURS = QT_TRANSLATE_NOOP("ui", "Occupied hours (as 08:00-16:00):");
inline constexpr const char *TEXT_ROOM_PROFILE = QT_TRANSLATE_NOOP("ui", "Criteria:");
inline constexpr const char *TEXT_ROOM_NOTE = QT_TRANSLATE_NOOP("ui", "Note:");
// Where the room keeps the site's: days, hours, profile, a size not known.
inline constexpr const char *TEXT_ROOM_SITES = QT_TRANSLATE_NOOP("ui", "the site's");
// For a size nobody has entered. It differs from "the site's" above, which says that a value
// exists and is taken from the site.
inline constexpr const char *TEXT_ROOM_NOT_KNOWN = QT_TRANSLATE_NOOP("ui", "not known");
// The leading space parts the number from its unit, as in "60 m³". QString reads a char literal as
// UTF-8, so this file must stay in that encoding, or the raised digit and the degree signs below
// turn into other characters.
inline constexpr const char *TEXT_ROOM_M3 = QT_TRANSLATE_NOOP("ui", " m³");
inline constexpr const char *TEXT_ROOM_M2 = QT_TRANSLATE_NOOP("ui", " m²");
inline constexpr const char *TEXT_ARCHIVE_UNIT_OF_LATEST = QT_TRANSLATE_NOOP("ui", "the latest download's unit");
// No leading space, as this is an entry of its own in a list of units; TEXT_SUFFIX_CELSIUS is the
// form that follows a number.
inline constexpr const char *TEXT_ARCHIVE_UNIT_CELSIUS = QT_TRANSLATE_NOOP("ui", "°C");
inline constexpr const char *TEXT_ARCHIVE_UNIT_FAHRENHEIT = QT_TRANSLATE_NOOP("ui", "°F");

// File > Report... and the archive window's Report...
inline constexpr const char *TEXT_REPORT_TITLE = QT_TRANSLATE_NOOP("ui", "Ventilation Report");
inline constexpr const char *TEXT_REPORT_OF_RANGE = QT_TRANSLATE_NOOP("ui", "Archive: %1, %2 to %3");
// As in the range texts, the recording comes last in number, %4, though it is read second. The
// logger and the two ends of the range keep %1, %2 and %3 from TEXT_REPORT_OF_RANGE.
inline constexpr const char *TEXT_REPORT_OF_RECORDING = QT_TRANSLATE_NOOP("ui", "Archive: %1, recording %4, %2 to %3");
inline constexpr const char *TEXT_REPORT_OF_DATA_SET = QT_TRANSLATE_NOOP("ui", "Data set %1");
inline constexpr const char *TEXT_REPORT_OF = QT_TRANSLATE_NOOP("ui", "Report of:");
inline constexpr const char *TEXT_REPORT_DAYS = QT_TRANSLATE_NOOP("ui", "Occupied days:");
inline constexpr const char *TEXT_REPORT_ALL_HOURS = QT_TRANSLATE_NOOP("ui", "All hours");
inline constexpr const char *TEXT_REPORT_HOURS = QT_TRANSLATE_NOOP("ui", "Occupied hours:");
inline constexpr const char *TEXT_REPORT_MEAN_BELOW = QT_TRANSLATE_NOOP("ui", "CO2 mean below:");
// Forms one rule with the label after it. With 1500 ppm and 20 min the two rows read: never above
// 1500 ppm for longer than 20 min. Neither label makes sense alone, so they must stay adjacent and
// be translated as a pair.
inline constexpr const char *TEXT_REPORT_PEAK_ABOVE = QT_TRANSLATE_NOOP("ui", "Never above:");
inline constexpr const char *TEXT_REPORT_PEAK_MINUTES = QT_TRANSLATE_NOOP("ui", "for longer than:");
inline constexpr const char *TEXT_REPORT_COVERAGE = QT_TRANSLATE_NOOP("ui", "Records cover at least:");
inline constexpr const char *TEXT_REPORT_PROFILE = QT_TRANSLATE_NOOP("ui", "Profile:");
inline constexpr const char *TEXT_REPORT_OUTDOOR = QT_TRANSLATE_NOOP("ui", "Outdoor CO2:");
inline constexpr const char *TEXT_REPORT_CATEGORY_ABOVE[3] = {
    QT_TRANSLATE_NOOP("ui", "Category I up to, above outdoor:"),
    QT_TRANSLATE_NOOP("ui", "Category II up to, above outdoor:"),
    QT_TRANSLATE_NOOP("ui", "Category III up to, above outdoor:")};
inline constexpr const char *TEXT_REPORT_CATEGORY_PERCENT = QT_TRANSLATE_NOOP("ui", "A day's category holds for:");
// The two guide values split the scale in three. With 900 and 1500, a value of 1200 is neither
// good nor poor; TEXT_REPORT_GUIDE_ORDER is the message for levels that leave no such order.
inline constexpr const char *TEXT_REPORT_GUIDE_LOW = QT_TRANSLATE_NOOP("ui", "Guide values: good below:");
inline constexpr const char *TEXT_REPORT_GUIDE_HIGH = QT_TRANSLATE_NOOP("ui", "Guide values: poor above:");
inline constexpr const char *TEXT_REPORT_TEMPERATURE_BAND = QT_TRANSLATE_NOOP("ui", "Comfortable air temperature:");
inline constexpr const char *TEXT_REPORT_HUMIDITY_BAND = QT_TRANSLATE_NOOP("ui", "Comfortable humidity:");
inline constexpr const char *TEXT_SUFFIX_CELSIUS = QT_TRANSLATE_NOOP("ui", " °C");
inline constexpr const char *TEXT_SUFFIX_FAHRENHEIT = QT_TRANSLATE_NOOP("ui", " °F");
// Levels the dialog cannot take, each with what to mend.
inline constexpr const char *TEXT_REPORT_CATEGORIES_ORDER =
    QT_TRANSLATE_NOOP("ui", "The categories' levels must rise from I to III: mend them.");
inline constexpr const char *TEXT_REPORT_GUIDE_ORDER =
    QT_TRANSLATE_NOOP("ui", "The guide values' good level must lie below the poor one: mend them.");
// One text for both comfort bands, temperature and humidity, so it does not say which band is
// meant.
inline constexpr const char *TEXT_REPORT_BAND_ORDER =
    QT_TRANSLATE_NOOP("ui", "A comfort band's low end must lie below its high end: mend it.");
// Why the dialog cannot take the occupied days and hours chosen.
inline constexpr const char *TEXT_REPORT_NO_DAY =
    QT_TRANSLATE_NOOP("ui", "No occupied day is chosen: choose at least one day.");
// One marker is enough, since start and end are equal. Hours from 08:00 to 08:00 count as no time
// and not as a whole day; a whole day is chosen with TEXT_REPORT_ALL_HOURS, which the sentence
// names and which must keep the same wording.
inline constexpr const char *TEXT_REPORT_NO_TIME = QT_TRANSLATE_NOOP(
    "ui", "The occupied hours start and end at %1 and so hold no time: choose another end, or All hours.");
// The units behind the criteria's numbers.
inline constexpr const char *TEXT_SUFFIX_PPM = QT_TRANSLATE_NOOP("ui", " ppm");
inline constexpr const char *TEXT_SUFFIX_MINUTES = QT_TRANSLATE_NOOP("ui", " min");
inline constexpr const char *TEXT_SUFFIX_PERCENT = QT_TRANSLATE_NOOP("ui", " %");
inline constexpr const char *TEXT_REPORT_SAVE_PDF = QT_TRANSLATE_NOOP("ui", "Save PDF...");
inline constexpr const char *TEXT_REPORT_SAVE_TITLE = QT_TRANSLATE_NOOP("ui", "Save Report");
inline constexpr const char *TEXT_REPORT_NO_ARCHIVE =
    QT_TRANSLATE_NOOP("ui", "There is no archive: [Archive] Database is off.");
// For an archive that is in use but fails to read, with the reason as %1. The text above covers
// the other case, where the settings switch the archive off, and needs no reason.
inline constexpr const char *TEXT_REPORT_ARCHIVE_UNREADABLE = QT_TRANSLATE_NOOP("ui", "The archive cannot be read: %1");
inline constexpr const char *TEXT_REPORT_NONE_IN_RANGE =
    QT_TRANSLATE_NOOP("ui", "The archive holds no record of this logger in the range.");
// Shared with ui/site_report_dialog.cpp, which shows it when the site PDF fails, so the wording
// must suit both kinds of report.
inline constexpr const char *TEXT_REPORT_NOT_WRITTEN = QT_TRANSLATE_NOOP("ui", "The report could not be written: %1");
// What the report is made from, on its last line.
inline constexpr const char *TEXT_REPORT_FROM_DATA_SET = QT_TRANSLATE_NOOP("ui", "data set %1");
// A data set in the list of what to report: %1 its number, %2 its logger,
// %3 the name of its file.
inline constexpr const char *TEXT_REPORT_OF_DATA_SET_FILE = QT_TRANSLATE_NOOP("ui", "Data set %1: %2, %3");
// For a data set without a file to name. It has two markers where the text above has three, so the
// caller must choose the text and the number of values together.
inline constexpr const char *TEXT_REPORT_OF_DATA_SET_LOGGER = QT_TRANSLATE_NOOP("ui", "Data set %1: %2");
inline constexpr const char *TEXT_REPORT_FROM_FILE = QT_TRANSLATE_NOOP("ui", "data file %1");
inline constexpr const char *TEXT_REPORT_ROOM = QT_TRANSLATE_NOOP("ui", "Room:");
inline constexpr const char *TEXT_REPORT_BUILDING = QT_TRANSLATE_NOOP("ui", "Building:");
inline constexpr const char *TEXT_REPORT_AUTHOR = QT_TRANSLATE_NOOP("ui", "Prepared by:");
inline constexpr const char *TEXT_REPORT_COMMENT = QT_TRANSLATE_NOOP("ui", "Comment:");
// Sends the user to another window by the name of its list; if that list is renamed, this sentence
// must follow.
inline constexpr const char *TEXT_TIP_REPORT_ARCHIVE_ROOM =
    QT_TRANSLATE_NOOP("ui", "The archive keeps this logger's room: change it in the archive window's Rooms list.");
inline constexpr const char *TEXT_REPORT_SAVED = QT_TRANSLATE_NOOP("ui", "Report saved as %1.");
inline constexpr const char *TEXT_REPORT_OPEN = QT_TRANSLATE_NOOP("ui", "Open Report");

// File > Import into archive...'s dialog.
inline constexpr const char *TEXT_IMPORT_TITLE = QT_TRANSLATE_NOOP("ui", "Import into archive");

} // namespace ui

// File > Site Report...: every room of the archive side by side.
inline constexpr const char *TEXT_SITE_REPORT = QT_TRANSLATE_NOOP("ui", "&Site Report...");
// Namespace ui is closed above, so these constants are global. Code inside ui, such as
// showSiteReportDialog(), finds them by their plain name, but ui::TEXT_SITE_REPORT_TITLE would not
// compile. The translation context is still "ui". This title heads the dialog, its file choosers
// and its message boxes.
inline constexpr const char *TEXT_SITE_REPORT_TITLE = QT_TRANSLATE_NOOP("ui", "Site Report");
inline constexpr const char *TEXT_SITE_REPORT_FROM = QT_TRANSLATE_NOOP("ui", "From:");
inline constexpr const char *TEXT_SITE_REPORT_TO = QT_TRANSLATE_NOOP("ui", "To:");
inline constexpr const char *TEXT_SITE_REPORT_BUILDING = QT_TRANSLATE_NOOP("ui", "Building:");
inline constexpr const char *TEXT_SITE_REPORT_ALL_BUILDINGS = QT_TRANSLATE_NOOP("ui", "All buildings");
inline constexpr const char *TEXT_SITE_REPORT_PDF = QT_TRANSLATE_NOOP("ui", "PDF file:");
inline constexpr const char *TEXT_SITE_REPORT_CSV = QT_TRANSLATE_NOOP("ui", "CSV file (one row per room):");
inline constexpr const char *TEXT_SITE_REPORT_BROWSE = QT_TRANSLATE_NOOP("ui", "Browse...");
// Shown when OK is pressed with the PDF line empty. The CSV line has no such message, because
// leaving it empty is a valid choice.
inline constexpr const char *TEXT_SITE_REPORT_NEEDS_PDF = QT_TRANSLATE_NOOP("ui", "Choose the PDF file to write.");
inline constexpr const char *TEXT_SITE_REPORT_TO_BEFORE_FROM =
    QT_TRANSLATE_NOOP("ui", "The period ends before it starts.");
// Used twice by showSiteReportDialog(): with the reason the archive could not be opened, before
// the dialog appears, and with the reason its rooms could not be read, after it is accepted.
inline constexpr const char *TEXT_SITE_REPORT_NO_ARCHIVE = QT_TRANSLATE_NOOP("ui", "The archive cannot be read: %1");
// For a read that succeeded but gave no rooms for the chosen building and period, hence no marker
// for a reason.
inline constexpr const char *TEXT_SITE_REPORT_NO_ROOM = QT_TRANSLATE_NOOP("ui", "The archive holds no room to report.");
// Appears after the PDF has been written, so it must speak of the CSV alone and not of the report
// as a whole.
inline constexpr const char *TEXT_SITE_REPORT_CSV_NOT_WRITTEN =
    QT_TRANSLATE_NOOP("ui", "The CSV file could not be written: %1");
