// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's own texts before and around its windows: its --help,
// a paragraph each, and the title of the box that tells a settings problem.
// The windows' texts are in ui/texts.h; the --version line is read by the
// manual page's tools and is no text to translate.
#pragma once

#include <QtGlobal>

namespace app {

// Holds the paragraphs that main.cpp joins with a blank line between them and prints for --help,
// and one box title. QT_TRANSLATE_NOOP only marks a literal for the translation tools under the
// context "app" and yields it unchanged, so whoever shows a text must look up its translation. The
// help is printed before a QApplication exists, straight from these constants.
inline constexpr const char *TEXT_HELP_USAGE = QT_TRANSLATE_NOOP("app", "Usage: ventarium [QT-OPTION]...");
// The line breaks are set by hand, since the help is printed as it stands and nothing wraps it. No
// paragraph ends in a line break: the joining adds those between them and the final one.
inline constexpr const char *TEXT_HELP_WHAT =
    QT_TRANSLATE_NOOP("app", "The PC client of a portable CO2 data logger: finds the logger on a serial\n"
                             "port, downloads its records (temperature, CO2, relative humidity) and shows\n"
                             "them as a chart and a table. It saves and loads data files, compares a second\n"
                             "file with the first, exports CSV, prints the window, and sets the logger's\n"
                             "identifier, sample rate and clock. Every download is also kept in an archive\n"
                             "of all records (SQLite, or a site's PostgreSQL) with a window of its own\n"
                             "(Logger > Archive...), and File > Report... writes a day-by-day ventilation\n"
                             "report as a PDF.");
// The spellings must match those answeredInfoOption compares. It takes the arguments in order and
// answers the first it knows, so "-v -h" shows the version alone.
inline constexpr const char *TEXT_HELP_OPTIONS = QT_TRANSLATE_NOOP("app", "Options:\n"
                                                                          "  -h, --help     show this text and end\n"
                                                                          "  -v, --version  show the version and end");
// Holds only when no argument is one of the options above: these are answered wherever they stand,
// even after a Qt option, and Qt then never starts.
inline constexpr const char *TEXT_HELP_QT_OPTIONS =
    QT_TRANSLATE_NOOP("app", "Every other argument goes to Qt, for instance -platform offscreen or\n"
                             "-style Fusion.");
// Must change together with settingsFolder and defaultArchiveFile, which main calls for these
// places. The second is given the result of the first, which is how the archive's place comes to
// depend on that of the settings.
inline constexpr const char *TEXT_HELP_FILES =
    QT_TRANSLATE_NOOP("app", "Files:\n"
                             "  local.ini       the settings: beside the program when it can be written\n"
                             "                  there (a build or an unpacked folder), else\n"
                             "                  ~/.config/Ventarium/local.ini, copied at the first start\n"
                             "                  from /usr/share/ventarium/local.ini and the user's own\n"
                             "                  from then on; Help > About names the file in use\n"
                             "  archive.sqlite  the archive of the downloads when local.ini's [Archive]\n"
                             "                  Database names none: beside the program when its\n"
                             "                  settings are, else in ~/.local/share/Ventarium");
inline constexpr const char *TEXT_HELP_CLI =
    QT_TRANSLATE_NOOP("app", "The command ventarium-cli does the logger's commands without a window.");

// Shown only when the settings location reports a problem, by which time the application and its
// screen exist.
inline constexpr const char *TEXT_SETTINGS_TITLE = QT_TRANSLATE_NOOP("app", "Settings");

} // namespace app
