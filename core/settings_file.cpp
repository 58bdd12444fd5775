// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings_file.h"

#include <QDir>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "archive/archive_location.h"
#include "base/ascii_case.h"
#include "base/bounded_copy.h"
#include "base/fill_text.h"
#include "base/ini_words.h"
#include "base/state.h"
#include "core/archive_place.h"
#include "core/ini_file.h"
#include "core/logger_settings.h"
#include "core/state.h"
#include "core/texts.h"
#include "data/air_change.h"
#include "data/data_file.h"
#include "data/datasets.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "display/chart.h"
#include "display/decay_marks.h"
#include "display/state.h"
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

void rememberWindowLayout(const std::string &geometry, const std::string &splitter, const std::string &docks) {
  for (auto [kept, now] : {std::pair{&windowLayout.geometry, &geometry}, std::pair{&windowLayout.splitter, &splitter},
                           std::pair{&windowLayout.docks, &docks}})
    if (!now->empty())
      *kept = *now;
}

void setReportSettings(const ReportSettings &settings) { reportSettings = settings; }

void DateFormatCallBack(unsigned char order) {
  if (order != DATE_FORMAT_MDY && order != DATE_FORMAT_DMY && order != DATE_FORMAT_YMD)
    return;
  sLocal.dateFormat = order;
  // The descriptions' start and end, the time axis's labels and its date;
  // the table and the read-out take the order as they draw.
  for (unsigned char set = 0; set < DATASET_COUNT; ++set)
    setFile_description(set);
  update_chart(0);
}

// local.ini's Date Format: year first or day first by their words in any
// letter case, month first for every other text.
static unsigned char dateOrderOfIni(const std::string &value) {
  return equalsNoCase(value, INI_WORD_YMD)   ? DATE_FORMAT_YMD
         : equalsNoCase(value, INI_WORD_DMY) ? DATE_FORMAT_DMY
                                             : DATE_FORMAT_MDY;
}

// Read at the start; at the exit written only where the file reads as
// another order than memory holds (Settings > Date Format chose it), so that
// the user's own spelling of the same order stays as written.
static void syncDateFormat(IniFile &ini, char mode, bool &changed) {
  const std::optional<std::string> stored = ini.rawValue(INI_SECTION_GENERAL, INI_ITEM_DATE_FORMAT);
  if (mode == LOAD_SETTINGS) {
    // Without the key the file names no order, so the one in use stays.
    if (stored)
      sLocal.dateFormat = dateOrderOfIni(*stored);
    return;
  }
  const unsigned char fileOrder = stored ? dateOrderOfIni(*stored) : LocalSettings{}.dateFormat;
  if (fileOrder != sLocal.dateFormat) {
    ini.putString(INI_SECTION_GENERAL, INI_ITEM_DATE_FORMAT, dateOrderWord(sLocal.dateFormat));
    changed = true;
  }
}

std::string iniFilePath() {
  std::string path = program.prjDirName;
  if (!path.empty() && path.back() != '/' && path.back() != '\\')
    path += '/';
  return path + INI_FILE_NAME;
}

char *saveString(const char *source, char *destination) {
  const std::size_t n = std::strlen(source);
  std::memcpy(destination, source, n + 1);
  return destination + n;
}

static_assert(IniFile::kMaxFileSize == std::size_t(2) << 20, "ERROR 605 names the limit");

static void sectionError(const std::string &path, std::string_view message) { sessionScreen().message(path, message); }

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
    const std::string item = INI_ITEM_PORT_NAME_PREFIX + std::to_string(port);
    setPortDevicePath(port, ini.rawValue(INI_SECTION_COM_PORT_NAMES, item).value_or(""));
  }
}

// The export format and the CO2 bands came after the first local.ini: a file
// without them is complete, and they are written only once they differ from
// what the program starts with.
static void syncAdditions(IniFile &ini, char mode, bool &changed) {
  if (mode == LOAD_SETTINGS) {
    if (const auto format = ini.rawValue(INI_SECTION_EXPORT, INI_ITEM_CSV_FORMAT)) {
      if (equalsNoCase(format->c_str(), INI_WORD_COMMA))
        exportSettings.csvStyle = CSV_STYLE_COMMA;
      else if (equalsNoCase(format->c_str(), INI_WORD_SEMICOLON))
        exportSettings.csvStyle = CSV_STYLE_SEMICOLON;
      else
        exportSettings.csvStyle = CSV_STYLE_LOCALE;
    }
  }
  syncPath(ini, INI_SECTION_EXPORT, INI_ITEM_CSV_PATH, sLocal.exportPath, mode, changed);
  int threshold[3] = {co2Bands.threshold[0], co2Bands.threshold[1], co2Bands.threshold[2]};
  if (mode == LOAD_SETTINGS) {
    static constexpr const char *items[3] = {INI_ITEM_GOOD_BELOW, INI_ITEM_MODERATE_BELOW, INI_ITEM_POOR_BELOW};
    int read[3] = {threshold[0], threshold[1], threshold[2]};
    for (int i = 0; i < 3; ++i)
      if (const auto v = ini.intValue(INI_SECTION_CO2_BANDS, items[i]); v && *v > 0 && *v < 100000)
        read[i] = static_cast<int>(*v);
    // Thresholds out of order would give bands of negative height: the
    // defaults stay then.
    if (read[0] < read[1] && read[1] < read[2])
      std::copy(read, read + 3, threshold);
  }
  int shown = co2Bands.shown;
  if (mode == LOAD_SETTINGS || ini.itemCount(INI_SECTION_CO2_BANDS) > 0 || !co2Bands.shown)
    syncInt(ini, INI_SECTION_CO2_BANDS, INI_ITEM_SHOW, shown, Co2BandState{}.shown, mode, changed);
  if (mode == LOAD_SETTINGS)
    setCo2Bands(threshold, shown != 0);
  // The decays' marks, like the bands, are written only once switched off.
  int decays = decayMarks.shown;
  if (mode == LOAD_SETTINGS || ini.rawValue(INI_SECTION_CO2_BANDS, INI_ITEM_SHOW_DECAYS) || !decayMarks.shown)
    syncInt(ini, INI_SECTION_CO2_BANDS, INI_ITEM_SHOW_DECAYS, decays, DecayMarkState{}.shown, mode, changed);
  if (mode == LOAD_SETTINGS)
    setDecayMarksShown(decays != 0);
}

// A run that never moved the window, nor found it kept, writes nothing.
static void syncWindowLayout(IniFile &ini, char mode, bool &changed) {
  for (auto [item, value] :
       {std::pair{INI_ITEM_GEOMETRY, &windowLayout.geometry}, std::pair{INI_ITEM_SPLITTER, &windowLayout.splitter},
        std::pair{INI_ITEM_DOCKS, &windowLayout.docks}}) {
    const std::optional<std::string> stored = ini.rawValue(INI_SECTION_WINDOW, item);
    if (mode == LOAD_SETTINGS) {
      *value = stored.value_or("");
    } else if (!value->empty() && stored.value_or("") != *value) {
      ini.putString(INI_SECTION_WINDOW, item, *value);
      changed = true;
    }
  }
}

// The ventilation report's occupied hours and criteria. Like the additions
// above, an item is written only once it differs from the built-in one; an
// item that cannot be read leaves the built-in value, and a text the user
// wrote stays as written while it still says what memory holds.
static void syncReportText(IniFile &ini, const char *item, bool differs, bool builtIn, const std::string &text,
                           bool &changed) {
  if (!differs || (!ini.rawValue(INI_SECTION_REPORT, item) && builtIn))
    return;
  ini.putString(INI_SECTION_REPORT, item, text);
  changed = true;
}

static void syncReportInt(IniFile &ini, const char *item, int &value, int builtIn, char mode, bool &changed) {
  if (mode == SAVE_SETTINGS && !ini.rawValue(INI_SECTION_REPORT, item) && value == builtIn)
    return;
  syncInt(ini, INI_SECTION_REPORT, item, value, builtIn, mode, changed);
}

// A level in ppm, minutes of a run, a percentage: what each can mean.
static bool ppmLevel(int v) { return v > 0 && v < 100000; }
static bool runMinutes(int v) { return v >= 0 && v <= 24 * 60; }
static bool percentage(int v) { return v >= 0 && v <= 100; }

static void syncSchool(IniFile &ini, const char *const (&items)[3], SchoolLevels &levels, const SchoolLevels &builtIn,
                       char mode, bool &changed) {
  SchoolLevels read = levels;
  syncReportInt(ini, items[0], read.meanBelow, builtIn.meanBelow, mode, changed);
  syncReportInt(ini, items[1], read.peakAbove, builtIn.peakAbove, mode, changed);
  syncReportInt(ini, items[2], read.peakMinutes, builtIn.peakMinutes, mode, changed);
  if (mode != LOAD_SETTINGS)
    return;
  if (ppmLevel(read.meanBelow))
    levels.meanBelow = read.meanBelow;
  if (ppmLevel(read.peakAbove))
    levels.peakAbove = read.peakAbove;
  if (runMinutes(read.peakMinutes))
    levels.peakMinutes = read.peakMinutes;
}

// A band is written as the user wrote it while it says the same.
static void syncBand(IniFile &ini, const char *item, double &low, double &high, char *unit, double builtInLow,
                     double builtInHigh, char builtInUnit, char mode, bool &changed) {
  const auto stored = ini.rawValue(INI_SECTION_REPORT, item);
  if (mode == LOAD_SETTINGS) {
    if (stored)
      parseBand(*stored, low, high, unit);
    return;
  }
  double storedLow = builtInLow, storedHigh = builtInHigh;
  char storedUnit = builtInUnit;
  if (stored)
    parseBand(*stored, storedLow, storedHigh, unit ? &storedUnit : nullptr);
  const bool same = storedLow == low && storedHigh == high && (!unit || storedUnit == *unit);
  const bool isBuiltIn = low == builtInLow && high == builtInHigh && (!unit || *unit == builtInUnit);
  syncReportText(ini, item, !same, isBuiltIn, bandText(low, high, unit ? *unit : 0), changed);
}

// The profile and every profile's levels; each level that cannot be one
// leaves the one in use, and categories or guide values out of order leave
// theirs whole.
static void syncProfile(IniFile &ini, char mode, bool &changed) {
  ReportSettings &r = reportSettings;
  const ReportSettings builtIn;
  const auto stored = ini.rawValue(INI_SECTION_REPORT, INI_ITEM_PROFILE);
  if (mode == LOAD_SETTINGS) {
    if (stored)
      parseProfile(*stored, r.profile);
  } else {
    ReportProfile was = builtIn.profile;
    if (stored)
      parseProfile(*stored, was);
    syncReportText(ini, INI_ITEM_PROFILE, was != r.profile, r.profile == builtIn.profile, profileWord(r.profile),
                   changed);
  }
  static constexpr const char *natural[3] = {INI_ITEM_SCHOOL_NATURAL_MEAN_BELOW, INI_ITEM_SCHOOL_NATURAL_PEAK_ABOVE,
                                             INI_ITEM_SCHOOL_NATURAL_PEAK_MINUTES};
  static constexpr const char *mechanical[3] = {INI_ITEM_SCHOOL_MECHANICAL_MEAN_BELOW,
                                                INI_ITEM_SCHOOL_MECHANICAL_PEAK_ABOVE,
                                                INI_ITEM_SCHOOL_MECHANICAL_PEAK_MINUTES};
  syncSchool(ini, natural, r.schoolNatural, builtIn.schoolNatural, mode, changed);
  syncSchool(ini, mechanical, r.schoolMechanical, builtIn.schoolMechanical, mode, changed);

  CategoryLevels categories = r.categories;
  for (int i = 0; i < 3; ++i)
    syncReportInt(ini, INI_ITEM_CATEGORY_ABOVE[i], categories.above[i], builtIn.categories.above[i], mode, changed);
  syncReportInt(ini, INI_ITEM_CATEGORY_PERCENT, categories.percent, builtIn.categories.percent, mode, changed);
  GuideLevels guide = r.guide;
  syncReportInt(ini, INI_ITEM_GUIDE_LOW, guide.low, builtIn.guide.low, mode, changed);
  syncReportInt(ini, INI_ITEM_GUIDE_HIGH, guide.high, builtIn.guide.high, mode, changed);
  if (mode == LOAD_SETTINGS) {
    const int *a = categories.above;
    if (a[0] > 0 && a[0] < a[1] && a[1] < a[2] && a[2] < 100000)
      std::copy(a, a + 3, r.categories.above);
    if (percentage(categories.percent) && categories.percent > 0)
      r.categories.percent = categories.percent;
    if (ppmLevel(guide.low) && ppmLevel(guide.high) && guide.low < guide.high)
      r.guide = guide;
  }

  ComfortBands &b = r.comfort;
  const ComfortBands &bb = builtIn.comfort;
  syncBand(ini, INI_ITEM_TEMPERATURE_BAND, b.temperatureLow, b.temperatureHigh, &b.temperatureUnit, bb.temperatureLow,
           bb.temperatureHigh, bb.temperatureUnit, mode, changed);
  syncBand(ini, INI_ITEM_HUMIDITY_BAND, b.humidityLow, b.humidityHigh, nullptr, bb.humidityLow, bb.humidityHigh, 0,
           mode, changed);
}

// What a report names besides its figures: written only where it differs
// from what local.ini holds, and an emptied field leaves the file.
static void syncHandover(IniFile &ini, char mode, bool &changed) {
  ReportSettings &r = reportSettings;
  const auto put = [&](const std::string &item, const std::string &value) {
    if (ini.rawValue(INI_SECTION_HANDOVER, item).value_or("") == value)
      return;
    ini.putString(INI_SECTION_HANDOVER, item, value);
    changed = true;
  };
  const struct {
    const char *suffix;
    std::string HandoverNote::*field;
  } fields[] = {{INI_SUFFIX_ROOM, &HandoverNote::room},
                {INI_SUFFIX_BUILDING, &HandoverNote::building},
                {INI_SUFFIX_COMMENT, &HandoverNote::comment}};
  if (mode != LOAD_SETTINGS) {
    put(INI_ITEM_AUTHOR, r.author);
    for (const HandoverNote &note : r.notes)
      for (const auto &f : fields)
        put(note.loggerId + f.suffix, note.*f.field);
    return;
  }
  r.author = ini.rawValue(INI_SECTION_HANDOVER, INI_ITEM_AUTHOR).value_or("");
  r.notes.clear();
  for (const std::string &item : ini.itemNames(INI_SECTION_HANDOVER))
    for (const auto &f : fields) {
      const std::string_view suffix = f.suffix;
      if (item.size() <= suffix.size() || !std::string_view(item).ends_with(suffix))
        continue;
      const std::string id = item.substr(0, item.size() - suffix.size());
      auto note = std::find_if(r.notes.begin(), r.notes.end(), [&](const HandoverNote &n) { return n.loggerId == id; });
      if (note == r.notes.end())
        note = r.notes.insert(r.notes.end(), HandoverNote{id, {}, {}, {}});
      (*note).*f.field = ini.rawValue(INI_SECTION_HANDOVER, item).value_or("");
    }
}

HandoverNote handoverNote(std::string_view loggerId) {
  for (const HandoverNote &note : reportSettings.notes)
    if (note.loggerId == loggerId)
      return note;
  return HandoverNote{std::string(loggerId), {}, {}, {}};
}

void setHandover(const std::string &author, const HandoverNote &note) {
  reportSettings.author = author;
  for (HandoverNote &kept : reportSettings.notes)
    if (kept.loggerId == note.loggerId) {
      kept = note;
      return;
    }
  reportSettings.notes.push_back(note);
}

static void syncReport(IniFile &ini, char mode, bool &changed) {
  ReportSettings &r = reportSettings;
  const ReportSettings builtIn;
  if (mode == LOAD_SETTINGS) {
    if (const auto days = ini.rawValue(INI_SECTION_REPORT, INI_ITEM_DAYS))
      parseWeekdays(*days, r.hours.weekday);
    if (const auto hours = ini.rawValue(INI_SECTION_REPORT, INI_ITEM_HOURS))
      parseHours(*hours, r.hours);
  } else {
    OccupiedHours stored = builtIn.hours;
    const auto days = ini.rawValue(INI_SECTION_REPORT, INI_ITEM_DAYS);
    if (days)
      parseWeekdays(*days, stored.weekday);
    const auto hours = ini.rawValue(INI_SECTION_REPORT, INI_ITEM_HOURS);
    if (hours)
      parseHours(*hours, stored);
    syncReportText(ini, INI_ITEM_DAYS, !std::equal(stored.weekday, stored.weekday + 7, r.hours.weekday),
                   std::equal(r.hours.weekday, r.hours.weekday + 7, builtIn.hours.weekday),
                   weekdaysText(r.hours.weekday), changed);
    syncReportText(ini, INI_ITEM_HOURS, stored.fromMinute != r.hours.fromMinute || stored.toMinute != r.hours.toMinute,
                   r.hours.fromMinute == builtIn.hours.fromMinute && r.hours.toMinute == builtIn.hours.toMinute,
                   hoursText(r.hours), changed);
  }
  VentilationCriteria c = r.criteria;
  const VentilationCriteria &b = builtIn.criteria;
  syncReportInt(ini, INI_ITEM_CO2_MEAN_BELOW, c.meanBelow, b.meanBelow, mode, changed);
  syncReportInt(ini, INI_ITEM_CO2_PEAK_ABOVE, c.peakAbove, b.peakAbove, mode, changed);
  syncReportInt(ini, INI_ITEM_CO2_PEAK_MINUTES, c.peakMinutes, b.peakMinutes, mode, changed);
  syncReportInt(ini, INI_ITEM_COVERAGE_PERCENT, c.minCoverage, b.minCoverage, mode, changed);
  int outdoor = r.outdoorCo2;
  syncReportInt(ini, INI_ITEM_OUTDOOR_CO2, outdoor, builtIn.outdoorCo2, mode, changed);
  syncProfile(ini, mode, changed);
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
    // Outdoor air is never without CO2, nor a room's equal to it at 5000 ppm.
    if (outdoor > 0 && outdoor < 5000)
      r.outdoorCo2 = outdoor;
  }
}

// The rooms of the loggers: only the user writes them, so they are read and
// never written. An item whose room does not read is left out, as if it
// were not there: no rate per person is better than one of a wrong room.
static void readRooms(const IniFile &ini) {
  roomSettings.rooms.clear();
  for (const std::string &logger : ini.itemNames(INI_SECTION_ROOMS))
    if (const auto value = ini.rawValue(INI_SECTION_ROOMS, logger))
      if (const auto room = parseRoomSize(*value))
        roomSettings.rooms.emplace_back(logger, *room);
}

void load_iniFile(char mode) {
  const std::string path = iniFilePath();
  IniFile ini;
  switch (ini.readFile(path)) {
  case IniFile::ReadResult::Read:
    break;
  case IniFile::ReadResult::Unreadable:
    sectionError(path, TEXT_INI_UNREADABLE);
    return;
  case IniFile::ReadResult::TooLarge:
    // Nothing of it is taken, and nothing written over it.
    sectionError(path, mode == LOAD_SETTINGS ? TEXT_INI_TOO_LARGE_AT_START : TEXT_INI_TOO_LARGE_AT_EXIT);
    return;
  }
  bool changed = false;
  if (ini.sectionCount() == 0) {
    sectionError(path, TEXT_INI_NO_SECTIONS);
  } else {
    if (ini.itemCount(INI_SECTION_GENERAL) == 0) {
      sectionError(path, fillText(TEXT_INI_ITEMS_MISSING, INI_SECTION_GENERAL));
    } else {
      syncPath(ini, INI_SECTION_GENERAL, INI_ITEM_RETRIEVE_PATH, sLocal.retrievePath, mode, changed);
      syncPath(ini, INI_SECTION_GENERAL, INI_ITEM_SAVE_PATH, sLocal.savePath, mode, changed);
      syncDateFormat(ini, mode, changed);
      (void)ini.rawValue(INI_SECTION_GENERAL, INI_ITEM_DEFAULT_UNIT); // read, without effect
      // Only the user writes it: the program never changes it.
      if (const auto theme = ini.rawValue(INI_SECTION_GENERAL, INI_ITEM_THEME); theme && mode == LOAD_SETTINGS)
        sLocal.theme = equalsNoCase(theme->c_str(), INI_WORD_DARK)    ? THEME_DARK
                       : equalsNoCase(theme->c_str(), INI_WORD_LIGHT) ? THEME_LIGHT
                                                                      : THEME_AUTO;
    }
    if (ini.itemCount(INI_SECTION_COM_PORT) == 0)
      sectionError(path, fillText(TEXT_INI_ITEMS_MISSING, INI_SECTION_COM_PORT));
    else if (mode == LOAD_SETTINGS) {
      int port = ports.portNo;
      syncInt(ini, INI_SECTION_COM_PORT, INI_ITEM_PORT_NO, port, DEFAULT_PORT_NO, mode, changed);
      portFromSettings(port);
      // Read, never written: a PC that only reads files is set up so once.
      sLocal.searchAtStart = ini.intValue(INI_SECTION_COM_PORT, INI_ITEM_SEARCH_AT_START).value_or(1) != 0;
    } else if (int kept = ports.configuredPortNo; kept >= 1 && kept <= 16) {
      // Where the probe or the search stands in for an absent port, the port
      // in use is not the one to keep.
      syncInt(ini, INI_SECTION_COM_PORT, INI_ITEM_PORT_NO, kept, DEFAULT_PORT_NO, mode, changed);
    }
    if (ini.itemCount(INI_SECTION_DATA_LOGGER_SET) == 0) {
      sectionError(path, fillText(TEXT_INI_ITEMS_MISSING, INI_SECTION_DATA_LOGGER_SET));
    } else {
      int rate = loggerSetup.lpSampleRate;
      syncInt(ini, INI_SECTION_DATA_LOGGER_SET, INI_ITEM_SAMPLE_RATE, rate, LoggerSetupState{}.lpSampleRate, mode,
              changed);
      if (mode == LOAD_SETTINGS)
        offerSampleRate(rate);
    }
    if (mode == LOAD_SETTINGS)
      readPortNames(ini);
    syncAdditions(ini, mode, changed);
    syncReport(ini, mode, changed);
    syncHandover(ini, mode, changed);
    syncWindowLayout(ini, mode, changed);
    if (mode == LOAD_SETTINGS)
      readRooms(ini);
    // A file named relative to local.ini is the same file from wherever the
    // program, a shell or the collection timer starts.
    if (mode == LOAD_SETTINGS) {
      setArchiveDatabase(archiveLocationFrom(ini.rawValue(INI_SECTION_ARCHIVE, INI_ITEM_DATABASE).value_or(""),
                                             program.prjDirName, QDir::homePath().toStdString()));
      allowPlainArchiveServer(ini.intValue(INI_SECTION_ARCHIVE, INI_ITEM_ALLOW_PLAIN).value_or(0) == 1);
    }
  }
  if (mode == SAVE_SETTINGS && changed && !ini.writeFile(path))
    sectionError(path, TEXT_INI_NOT_WRITTEN);
}
