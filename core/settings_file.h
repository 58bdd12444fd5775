// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings in local.ini, in the program's directory
// (program.prjDirName). This is the one place that changes the settings
// records (sLocal, exportSettings, reportSettings) and the program's folder;
// what local.ini says of ports, the logger, the bands and the archive goes
// to their owners' transitions.
#pragma once

#include <string>
#include <string_view>

struct ReportSettings;
struct HandoverNote;

constexpr char LOAD_SETTINGS = 0;
constexpr char SAVE_SETTINGS = 1;

void load_iniFile(char mode);

// Copies the source text with its terminator into the destination and returns
// the position of the terminator. The destination must be large enough.
char *saveString(const char *source, char *destination);

// The full path of local.ini.
std::string iniFilePath();

// The folder local.ini is read from and written to.
void setProgramFolder(std::string_view folder);

// The folders the file dialogs start in; each dialog keeps the one its file
// was chosen in, which local.ini keeps at the exit.
enum class FolderSetting { Save, Retrieve, Export };
void rememberFolder(FolderSetting which, const std::string &path);

// The main window's layout at the exit, which local.ini keeps when it
// differs from what it holds; an empty part is left as it is.
void rememberWindowLayout(const std::string &geometry, const std::string &splitter, const std::string &docks);

// The report's occupied hours and criteria as the user set them in the
// report's dialog.
void setReportSettings(const ReportSettings &settings);

// The room, building and comment a report of the logger names (empty where
// none was given), and those given in the report's dialog with its author.
HandoverNote handoverNote(std::string_view loggerId);
void setHandover(const std::string &author, const HandoverNote &note);

// Settings > Date Format: the order of day, month and year (DATE_FORMAT_*)
// in every date shown, saved and read from now on, as Date Format of
// local.ini gives it, which keeps it at the exit. What is shown is redrawn
// in it; another value changes nothing.
void DateFormatCallBack(unsigned char order);
