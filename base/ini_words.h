// SPDX-License-Identifier: GPL-3.0-or-later
// The words of local.ini: its name, its sections, its items and the values
// the program reads in them. They are the file's words, not texts for
// people, and are never translated: a translated word would be one the next
// start cannot find. A text that tells the user what to write in the file
// takes them as values, so that the words it names are the words that work.
// They live in base/ because the port menu in link/ names them too.
#pragma once

inline constexpr const char *INI_FILE_NAME = "local.ini";

inline constexpr const char *INI_SECTION_GENERAL = "General";
inline constexpr const char *INI_SECTION_COM_PORT = "COMPort";
inline constexpr const char *INI_SECTION_DATA_LOGGER_SET = "DataLoggerSET";
// Its items are the port names COM1..COM16.
inline constexpr const char *INI_SECTION_COM_PORT_NAMES = "COMPortNames";
inline constexpr const char *INI_SECTION_EXPORT = "Export";
inline constexpr const char *INI_SECTION_CO2_BANDS = "CO2Bands";
inline constexpr const char *INI_SECTION_REPORT = "Report";
inline constexpr const char *INI_SECTION_ARCHIVE = "Archive";
// Its items are the loggers' identifiers, each with its room.
inline constexpr const char *INI_SECTION_ROOMS = "Rooms";
// Its items are the report's author and, for each logger, its identifier
// followed by one of the words below.
inline constexpr const char *INI_SECTION_HANDOVER = "Report Handover";
inline constexpr const char *INI_ITEM_AUTHOR = "Author";
inline constexpr const char *INI_SUFFIX_ROOM = " Room";
inline constexpr const char *INI_SUFFIX_BUILDING = " Building";
inline constexpr const char *INI_SUFFIX_COMMENT = " Comment";
inline constexpr const char *INI_SECTION_WINDOW = "Window";

inline constexpr const char *INI_ITEM_RETRIEVE_PATH = "File Retrieve Path";
inline constexpr const char *INI_ITEM_SAVE_PATH = "File Save Path";
inline constexpr const char *INI_ITEM_DATE_FORMAT = "Date Format";
inline constexpr const char *INI_ITEM_DEFAULT_UNIT = "Default Unit";
inline constexpr const char *INI_ITEM_THEME = "Theme";
inline constexpr const char *INI_ITEM_PORT_NO = "COMPortNo";
inline constexpr const char *INI_ITEM_SEARCH_AT_START = "Search At Start";
inline constexpr const char *INI_ITEM_SAMPLE_RATE = "SampleRate";
inline constexpr const char *INI_ITEM_PORT_NAME_PREFIX = "COM"; // and the port's number
inline constexpr const char *INI_ITEM_CSV_FORMAT = "CSV Format";
inline constexpr const char *INI_ITEM_CSV_PATH = "CSV Path";
inline constexpr const char *INI_ITEM_GOOD_BELOW = "Good Below";
inline constexpr const char *INI_ITEM_MODERATE_BELOW = "Moderate Below";
inline constexpr const char *INI_ITEM_POOR_BELOW = "Poor Below";
inline constexpr const char *INI_ITEM_SHOW = "Show";
inline constexpr const char *INI_ITEM_SHOW_DECAYS = "Show Decays";
// [Window]: the main window's place and size, the splitter the user moved and
// where the Statistics lie, each as Qt saves it (base64).
inline constexpr const char *INI_ITEM_GEOMETRY = "Geometry";
inline constexpr const char *INI_ITEM_SPLITTER = "Splitter";
inline constexpr const char *INI_ITEM_DOCKS = "Docks";
inline constexpr const char *INI_ITEM_DAYS = "Days";
inline constexpr const char *INI_ITEM_HOURS = "Hours";
inline constexpr const char *INI_ITEM_CO2_MEAN_BELOW = "CO2 Mean Below";
inline constexpr const char *INI_ITEM_CO2_PEAK_ABOVE = "CO2 Peak Above";
inline constexpr const char *INI_ITEM_CO2_PEAK_MINUTES = "CO2 Peak Minutes";
inline constexpr const char *INI_ITEM_COVERAGE_PERCENT = "Coverage Percent";
inline constexpr const char *INI_ITEM_OUTDOOR_CO2 = "OutdoorCO2";
inline constexpr const char *INI_ITEM_PROFILE = "Profile";
inline constexpr const char *INI_ITEM_SCHOOL_NATURAL_MEAN_BELOW = "School Natural Mean Below";
inline constexpr const char *INI_ITEM_SCHOOL_NATURAL_PEAK_ABOVE = "School Natural Peak Above";
inline constexpr const char *INI_ITEM_SCHOOL_NATURAL_PEAK_MINUTES = "School Natural Peak Minutes";
inline constexpr const char *INI_ITEM_SCHOOL_MECHANICAL_MEAN_BELOW = "School Mechanical Mean Below";
inline constexpr const char *INI_ITEM_SCHOOL_MECHANICAL_PEAK_ABOVE = "School Mechanical Peak Above";
inline constexpr const char *INI_ITEM_SCHOOL_MECHANICAL_PEAK_MINUTES = "School Mechanical Peak Minutes";
inline constexpr const char *INI_ITEM_CATEGORY_ABOVE[3] = {"Category I Above", "Category II Above",
                                                           "Category III Above"};
inline constexpr const char *INI_ITEM_CATEGORY_PERCENT = "Category Percent";
inline constexpr const char *INI_ITEM_GUIDE_LOW = "Guide Low";
inline constexpr const char *INI_ITEM_GUIDE_HIGH = "Guide High";
inline constexpr const char *INI_ITEM_TEMPERATURE_BAND = "Temperature Band";
inline constexpr const char *INI_ITEM_HUMIDITY_BAND = "Humidity Band";
inline constexpr const char *INI_ITEM_DATABASE = "Database";
// 1: a server on another host may be reached in plain text (sslmode=disable).
inline constexpr const char *INI_ITEM_ALLOW_PLAIN = "Allow Plain";

// Between a room's volume and its occupants ("180, 25").
inline constexpr char INI_ROOM_SEPARATOR = ',';

// Values, compared without case.
inline constexpr const char *INI_WORD_COMMA = "Comma";
inline constexpr const char *INI_WORD_SEMICOLON = "Semicolon";
inline constexpr const char *INI_WORD_YMD = "Y-M-D";
inline constexpr const char *INI_WORD_DMY = "D-M-Y";
inline constexpr const char *INI_WORD_DARK = "dark";
inline constexpr const char *INI_WORD_LIGHT = "light";
// [Archive] Database = off: no archive (the archive's own reading of a
// location knows it too).
inline constexpr const char *INI_WORD_OFF = "off";
