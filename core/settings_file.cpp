// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/ascii_case.h"
#include "base/bounded_copy.h"
#include "base/state.h"
#include "core/archive_place.h"
#include "core/ini_file.h"
#include "core/logger_settings.h"
#include "core/state.h"
#include "data/datasets.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "display/chart.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/screen.h"

void setProgramFolder(std::string_view folder) { copyText(program.prjDirName, std::string(folder).c_str()); }

void rememberFolder(FolderSetting which, const std::string &path) {
  char(&setting)[sizeof LocalSettings::savePath] = which == FolderSetting::Save       ? sLocal.savePath
                                                   : which == FolderSetting::Retrieve ? sLocal.retrievePath
                                                                                      : sLocal.exportPath;
  // One too long for the setting is not kept rather than kept cut.
  const std::string folder = folderOf(path);
  if (!folder.empty() && folder.size() < sizeof setting)
    copyText(setting, folder.c_str());
}

void setReportSettings(const ReportSettings &settings) { reportSettings = settings; }

std::string iniFilePath() {
  std::string path = program.prjDirName;
  if (!path.empty() && path.back() != '/' && path.back() != '\\')
    path += '/';
  return path + "local.ini";
}

char *saveString(const char *source, char *destination) {
  const std::size_t n = std::strlen(source);
  std::memcpy(destination, source, n + 1);
  return destination + n;
}

static_assert(IniFile::kMaxFileSize == std::size_t(2) << 20, "ERROR 605 names the limit");

static void sectionError(const std::string &path, const char *message) { sessionScreen().message(path, message); }

// An integer item rewritten at exit only when memory differs from the file.
// A key that is missing or not a number that fits an int gives no value:
// memory keeps its own, the built-in one at start-up. At exit such an item
// stays as the user wrote it while memory still holds that built-in value,
// since the next start reads the same from it; only another value replaces it.
static void syncInt(IniFile &ini, const char *section, const char *item, int &value, int builtIn, char mode,
                    bool &changed) {
  const std::optional<long> stored = ini.intValue(section, item);
  const bool readable = stored && *stored >= INT32_MIN && *stored <= INT32_MAX;
  if (mode == LOAD_SETTINGS) {
    if (readable)
      value = static_cast<int>(*stored);
    return;
  }
  if (!readable && ini.rawValue(section, item) && value == builtIn)
    return;
  if (!readable || *stored != value) {
    ini.putInt(section, item, value);
    changed = true;
  }
}

// A folder the file dialogs start in: read at the start, and written at the
// exit once a dialog chose another one, so that the next run starts there too.
static void syncPath(IniFile &ini, const char *section, const char *item, char (&value)[sizeof LocalSettings::savePath],
                     char mode, bool &changed) {
  const std::optional<std::string> stored = ini.rawValue(section, item);
  if (mode == LOAD_SETTINGS) {
    if (stored)
      copyText(value, stored->c_str());
    return;
  }
  if (value[0] != '\0' && stored.value_or("") != value) {
    ini.putString(section, item, value);
    changed = true;
  }
}

// Device paths of COM1..COM16 on systems where ports have other names.
static void readPortNames(const IniFile &ini) {
  for (int port = 1; port <= 16; ++port) {
    const std::string item = "COM" + std::to_string(port);
    setPortDevicePath(port, ini.rawValue("COMPortNames", item).value_or(""));
  }
}

// The export format and the CO2 bands came after the first local.ini: a file
// without them is complete, and they are written only once they differ from
// what the program starts with.
static void syncAdditions(IniFile &ini, char mode, bool &changed) {
  if (mode == LOAD_SETTINGS) {
    if (const auto format = ini.rawValue("Export", "CSV Format")) {
      if (equalsNoCase(format->c_str(), "Comma"))
        exportSettings.csvStyle = CSV_STYLE_COMMA;
      else if (equalsNoCase(format->c_str(), "Semicolon"))
        exportSettings.csvStyle = CSV_STYLE_SEMICOLON;
      else
        exportSettings.csvStyle = CSV_STYLE_LOCALE;
    }
  }
  syncPath(ini, "Export", "CSV Path", sLocal.exportPath, mode, changed);
  int threshold[3] = {co2Bands.threshold[0], co2Bands.threshold[1], co2Bands.threshold[2]};
  if (mode == LOAD_SETTINGS) {
    static constexpr const char *items[3] = {"Good Below", "Moderate Below", "Poor Below"};
    int read[3] = {threshold[0], threshold[1], threshold[2]};
    for (int i = 0; i < 3; ++i)
      if (const auto v = ini.intValue("CO2Bands", items[i]); v && *v > 0 && *v < 100000)
        read[i] = static_cast<int>(*v);
    // Thresholds out of order would give bands of negative height: the
    // defaults stay then.
    if (read[0] < read[1] && read[1] < read[2])
      std::copy(read, read + 3, threshold);
  }
  int shown = co2Bands.shown;
  if (mode == LOAD_SETTINGS || ini.itemCount("CO2Bands") > 0 || !co2Bands.shown)
    syncInt(ini, "CO2Bands", "Show", shown, Co2BandState{}.shown, mode, changed);
  if (mode == LOAD_SETTINGS)
    setCo2Bands(threshold, shown != 0);
}

// The ventilation report's occupied hours and criteria. Like the additions
// above, an item is written only once it differs from the built-in one; an
// item that cannot be read leaves the built-in value, and a text the user
// wrote stays as written while it still says what memory holds.
static void syncReportText(IniFile &ini, const char *item, bool differs, bool builtIn, const std::string &text,
                           bool &changed) {
  if (!differs || (!ini.rawValue("Report", item) && builtIn))
    return;
  ini.putString("Report", item, text);
  changed = true;
}

static void syncReportInt(IniFile &ini, const char *item, int &value, int builtIn, char mode, bool &changed) {
  if (mode == SAVE_SETTINGS && !ini.rawValue("Report", item) && value == builtIn)
    return;
  syncInt(ini, "Report", item, value, builtIn, mode, changed);
}

static void syncReport(IniFile &ini, char mode, bool &changed) {
  ReportSettings &r = reportSettings;
  const ReportSettings builtIn;
  if (mode == LOAD_SETTINGS) {
    if (const auto days = ini.rawValue("Report", "Days"))
      parseWeekdays(*days, r.hours.weekday);
    if (const auto hours = ini.rawValue("Report", "Hours"))
      parseHours(*hours, r.hours);
  } else {
    OccupiedHours stored = builtIn.hours;
    const auto days = ini.rawValue("Report", "Days");
    if (days)
      parseWeekdays(*days, stored.weekday);
    const auto hours = ini.rawValue("Report", "Hours");
    if (hours)
      parseHours(*hours, stored);
    syncReportText(ini, "Days", !std::equal(stored.weekday, stored.weekday + 7, r.hours.weekday),
                   std::equal(r.hours.weekday, r.hours.weekday + 7, builtIn.hours.weekday),
                   weekdaysText(r.hours.weekday), changed);
    syncReportText(ini, "Hours", stored.fromMinute != r.hours.fromMinute || stored.toMinute != r.hours.toMinute,
                   r.hours.fromMinute == builtIn.hours.fromMinute && r.hours.toMinute == builtIn.hours.toMinute,
                   hoursText(r.hours), changed);
  }
  VentilationCriteria c = r.criteria;
  const VentilationCriteria &b = builtIn.criteria;
  syncReportInt(ini, "CO2 Mean Below", c.meanBelow, b.meanBelow, mode, changed);
  syncReportInt(ini, "CO2 Peak Above", c.peakAbove, b.peakAbove, mode, changed);
  syncReportInt(ini, "CO2 Peak Minutes", c.peakMinutes, b.peakMinutes, mode, changed);
  syncReportInt(ini, "Coverage Percent", c.minCoverage, b.minCoverage, mode, changed);
  // A value no criterion can mean leaves the one in use.
  if (mode == LOAD_SETTINGS) {
    if (c.meanBelow > 0 && c.meanBelow < 100000)
      r.criteria.meanBelow = c.meanBelow;
    if (c.peakAbove > 0 && c.peakAbove < 100000)
      r.criteria.peakAbove = c.peakAbove;
    if (c.peakMinutes >= 0 && c.peakMinutes <= 24 * 60)
      r.criteria.peakMinutes = c.peakMinutes;
    if (c.minCoverage >= 0 && c.minCoverage <= 100)
      r.criteria.minCoverage = c.minCoverage;
  }
}

void load_iniFile(char mode) {
  const std::string path = iniFilePath();
  IniFile ini;
  switch (ini.readFile(path)) {
  case IniFile::ReadResult::Read:
    break;
  case IniFile::ReadResult::Unreadable:
    sectionError(path, "ERROR 601: Error reading ini file !");
    return;
  case IniFile::ReadResult::TooLarge:
    // Nothing of it is taken, and nothing written over it.
    sectionError(path, mode == LOAD_SETTINGS ? "ERROR 605: Ini file larger than 2 MB, the built-in settings are used !"
                                             : "ERROR 605: Ini file larger than 2 MB, the settings are not saved !");
    return;
  }
  bool changed = false;
  if (ini.sectionCount() == 0) {
    sectionError(path, "ERROR 603: Error reading ini sections !");
  } else {
    if (ini.itemCount("General") == 0) {
      sectionError(path, "ERROR 602: Error reading [General] items !");
    } else {
      syncPath(ini, "General", "File Retrieve Path", sLocal.retrievePath, mode, changed);
      syncPath(ini, "General", "File Save Path", sLocal.savePath, mode, changed);
      // Without the key the file names no order, so the one in use stays.
      if (const auto format = ini.rawValue("General", "Date Format")) {
        if (equalsNoCase(format->c_str(), "Y-M-D"))
          sLocal.dateFormat = DATE_FORMAT_YMD;
        else if (equalsNoCase(format->c_str(), "D-M-Y"))
          sLocal.dateFormat = DATE_FORMAT_DMY;
        else
          sLocal.dateFormat = DATE_FORMAT_MDY;
      }
      (void)ini.rawValue("General", "Default Unit"); // read, without effect
      // Only the user writes it: the program never changes it.
      if (const auto theme = ini.rawValue("General", "Theme"); theme && mode == LOAD_SETTINGS)
        sLocal.theme = equalsNoCase(theme->c_str(), "dark")    ? THEME_DARK
                       : equalsNoCase(theme->c_str(), "light") ? THEME_LIGHT
                                                               : THEME_AUTO;
    }
    if (ini.itemCount("COMPort") == 0)
      sectionError(path, "ERROR 602: Error reading [COMPort] items !");
    else if (mode == LOAD_SETTINGS) {
      int port = ports.portNo;
      syncInt(ini, "COMPort", "COMPortNo", port, DEFAULT_PORT_NO, mode, changed);
      portFromSettings(port);
    } else if (int kept = ports.configuredPortNo; kept >= 1 && kept <= 16) {
      // Where the probe or the search stands in for an absent port, the port
      // in use is not the one to keep.
      syncInt(ini, "COMPort", "COMPortNo", kept, DEFAULT_PORT_NO, mode, changed);
    }
    if (ini.itemCount("DataLoggerSET") == 0) {
      sectionError(path, "ERROR 602: Error reading [DataLoggerSET] items !");
    } else {
      int rate = loggerSetup.lpSampleRate;
      syncInt(ini, "DataLoggerSET", "SampleRate", rate, LoggerSetupState{}.lpSampleRate, mode, changed);
      if (mode == LOAD_SETTINGS)
        offerSampleRate(rate);
    }
    if (mode == LOAD_SETTINGS)
      readPortNames(ini);
    syncAdditions(ini, mode, changed);
    syncReport(ini, mode, changed);
    if (mode == LOAD_SETTINGS)
      setArchiveDatabase(ini.rawValue("Archive", "Database").value_or(""));
  }
  if (mode == SAVE_SETTINGS && changed && !ini.writeFile(path))
    sectionError(path, "ERROR 604: Error writing ini file !");
}
