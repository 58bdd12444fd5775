// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the CSV files, the data sets' and the ventilation report's day
// table: their headings and the words in their cells. Spreadsheets and
// scripts read them by these words, so a translation of the program never
// reaches them, even where one reads like a name the chart or the report
// shows (those are base/series_style.h's and data/texts.h's).
#pragma once

// A data set's file: the headings, and the Errors cell, which names each
// error of its row by its series and its code ("CO2 E03, Humidity E07").
inline constexpr const char *CSV_DATE_AND_TIME = "Date and time";
inline constexpr const char *CSV_TEMPERATURE_C = "Air Temp. (°C)";
inline constexpr const char *CSV_TEMPERATURE_F = "Air Temp. (°F)";
inline constexpr const char *CSV_CO2 = "CO2 (ppm)";
inline constexpr const char *CSV_HUMIDITY = "Humidity (%)";
inline constexpr const char *CSV_ERRORS = "Errors";
inline constexpr const char *CSV_SERIES_NAME[3] = {"Air Temp.", "CO2", "Humidity"};
inline constexpr const char *CSV_ERROR_SEPARATOR = ", ";

// The data quality's rows after the day table: a heading row, then one row
// per figure, its word first, the stretch it is of, its value.
inline constexpr const char *CSV_QUALITY_HEAD[4] = {"Data quality", "From", "To", "Value"};
inline constexpr const char *CSV_QUALITY_GAP = "Gap without records";
inline constexpr const char *CSV_QUALITY_GAPS = "Occupied hours without records";
inline constexpr const char *CSV_QUALITY_OCCUPIED = "Occupied hours looked at";
inline constexpr const char *CSV_QUALITY_OUTDOOR = "Outdoor CO2 (ppm)";
inline constexpr const char *CSV_QUALITY_BASELINE = "CO2 baseline (ppm)";
inline constexpr const char *CSV_QUALITY_BASELINE_DRIFT = "CO2 baseline change (ppm)";
inline constexpr const char *CSV_QUALITY_CALIBRATION = "CO2 sensor calibration";
inline constexpr const char *CSV_QUALITY_CALIBRATION_WORD[2] = {"no sign", "may be needed"};
inline constexpr const char *CSV_QUALITY_CLOCK_OFFSET = "Logger clock ahead of PC (s)";
inline constexpr const char *CSV_QUALITY_CLOCK_UNCERTAINTY = "Logger clock give or take (s)";
inline constexpr const char *CSV_QUALITY_DRIFT = "Clock drift (s per 30 days)";
inline constexpr const char *CSV_QUALITY_DRIFT_UNCERTAINTY = "Clock drift give or take (s per 30 days)";

// The ventilation report's day table, in the order of its columns; %1 is a
// threshold in ppm.
inline constexpr const char *CSV_DAY_DATE = "Date";
inline constexpr const char *CSV_DAY_WEEKDAY = "Weekday";
inline constexpr const char *CSV_DAY_RECORDS = "Records";
inline constexpr const char *CSV_DAY_COVERAGE = "Coverage (%)";
inline constexpr const char *CSV_DAY_CO2_MEAN = "CO2 mean (ppm)";
inline constexpr const char *CSV_DAY_CO2_MAX = "CO2 max (ppm)";
inline constexpr const char *CSV_DAY_ABOVE = "Above %1 ppm";
inline constexpr const char *CSV_DAY_LONGEST_ABOVE = "Longest above %1 ppm";
inline constexpr const char *CSV_DAY_CRITERION_LONGEST_ABOVE = "Criterion: longest above %1 ppm";
// Minimum, mean and maximum.
inline constexpr const char *CSV_DAY_TEMPERATURE_C[3] = {"Air Temp. min (°C)", "Air Temp. mean (°C)",
                                                         "Air Temp. max (°C)"};
inline constexpr const char *CSV_DAY_TEMPERATURE_F[3] = {"Air Temp. min (°F)", "Air Temp. mean (°F)",
                                                         "Air Temp. max (°F)"};
inline constexpr const char *CSV_DAY_HUMIDITY[3] = {"Humidity min (%)", "Humidity mean (%)", "Humidity max (%)"};
inline constexpr const char *CSV_DAY_ERROR_VALUES = "Error values";
inline constexpr const char *CSV_DAY_VERDICT = "Verdict";
// The cells of the weekday (Sunday 0) and of the verdict (meets, fails,
// incomplete, no data, as DayVerdict orders them).
inline constexpr const char *CSV_DAY_WEEKDAY_NAME[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char *CSV_DAY_VERDICT_WORD[4] = {"meets", "fails", "incomplete", "no data"};

// The decays of CO2 and their air change rates, in the order of their
// columns, then the cells that say yes and no, and why a decay gives no rate
// (as DecayFault orders them, None first).
inline constexpr const char *CSV_DECAY_START = "Start";
inline constexpr const char *CSV_DECAY_END = "End";
inline constexpr const char *CSV_DECAY_RECORDS = "Records";
inline constexpr const char *CSV_DECAY_START_CO2 = "CO2 at start (ppm)";
inline constexpr const char *CSV_DECAY_END_CO2 = "CO2 at end (ppm)";
inline constexpr const char *CSV_DECAY_RATE = "Air changes (1/h)";
inline constexpr const char *CSV_DECAY_R2 = "R2";
inline constexpr const char *CSV_DECAY_STD_ERROR = "Standard error (1/h)";
inline constexpr const char *CSV_DECAY_FITTED_OUTDOOR = "Fitted outdoor CO2 (ppm)";
inline constexpr const char *CSV_DECAY_FITTED_RATE = "Air changes with fitted outdoor (1/h)";
inline constexpr const char *CSV_DECAY_OUTDOOR_DISAGREES = "Outdoor disagrees";
inline constexpr const char *CSV_DECAY_AFTER_HOURS = "After hours";
inline constexpr const char *CSV_DECAY_PER_PERSON = "L/s per person";
inline constexpr const char *CSV_DECAY_NOT_ESTIMABLE = "Not estimable";
inline constexpr const char *CSV_YES = "yes";
inline constexpr const char *CSV_NO = "no";
inline constexpr const char *CSV_DECAY_FAULT_WORD[7] = {"",    "too few records", "poor fit", "rise",
                                                        "gap", "error value",     "too fast"};

// A day's air change rates in the report's CSV, once for the decays in the
// occupied hours and once for those after them (%1 the one or the other of
// CSV_DAY_DECAYS_KIND); a day without a decay of the kind names it so in its
// last column, one whose decays give no rate with the first one's reason.
inline constexpr const char *CSV_DAY_DECAYS_KIND[2] = {"in hours", "after hours"};
inline constexpr const char *CSV_DAY_DECAYS = "Decays %1";
inline constexpr const char *CSV_DAY_DECAYS_WITH_RATE = "Decays with a rate %1";
inline constexpr const char *CSV_DAY_DECAYS_RATE = "Air changes %1, median (1/h)";
inline constexpr const char *CSV_DAY_DECAYS_PER_PERSON = "L/s per person %1, median";
inline constexpr const char *CSV_DAY_DECAYS_OUTDOOR = "Fitted outdoor CO2 differing %1 (ppm)";
inline constexpr const char *CSV_DAY_DECAYS_NONE = "No rate %1";
inline constexpr const char *CSV_DAY_NO_DECAY = "no decay";

// The categories above outdoor, 1..4; none, for a day not complete, is empty.
// The profile's shares of a day's occupied time with records, and the comfort's.
inline constexpr const char *CSV_DAY_CATEGORY_SHARE = "Category %1 above %2 ppm outdoor (%)";
inline constexpr const char *CSV_DAY_CATEGORY_MET = "Category met for %1 % of the time";
inline constexpr const char *CSV_DAY_GUIDE_BELOW = "Below %1 ppm (%)";
inline constexpr const char *CSV_DAY_GUIDE_BETWEEN = "%1 to %2 ppm (%)";
inline constexpr const char *CSV_DAY_GUIDE_ABOVE = "Above %1 ppm (%)";
inline constexpr const char *CSV_DAY_TEMPERATURE_IN_BAND_C = "Air Temp. %1 to %2 °C (%)";
inline constexpr const char *CSV_DAY_TEMPERATURE_IN_BAND_F = "Air Temp. %1 to %2 °F (%)";
inline constexpr const char *CSV_DAY_HUMIDITY_IN_BAND = "Humidity %1 to %2 % (%)";
inline constexpr const char *CSV_DAY_CATEGORY_WORD[5] = {"", "I", "II", "III", "IV"};

// The site report's CSV: one row per room, worst first.
inline constexpr const char *CSV_SITE_RANK = "Rank";
inline constexpr const char *CSV_SITE_BUILDING = "Building";
inline constexpr const char *CSV_SITE_ROOM = "Room";
inline constexpr const char *CSV_SITE_LOGGER = "Logger";
inline constexpr const char *CSV_SITE_PROFILE = "Profile";
inline constexpr const char *CSV_SITE_OCCUPIED_DAYS = "Occupied days";
inline constexpr const char *CSV_SITE_DAYS[4] = {"Days meeting", "Days failing", "Days incomplete",
                                                 "Days without data"};
inline constexpr const char *CSV_SITE_FAILING_SHARE = "Failing days (%)";
inline constexpr const char *CSV_SITE_CO2_MEAN = "Occupied CO2 mean (ppm)";
inline constexpr const char *CSV_SITE_ABOVE_LOW = "Time above level 1 (%)";
inline constexpr const char *CSV_SITE_ABOVE_HIGH = "Time above level 2 (%)";
inline constexpr const char *CSV_SITE_LEVEL_LOW = "Level 1 (ppm)";
inline constexpr const char *CSV_SITE_LEVEL_HIGH = "Level 2 (ppm)";
inline constexpr const char *CSV_SITE_MEDIAN_RATE = "Occupied median air change rate (1/h)";
inline constexpr const char *CSV_SITE_DECAYS = "Occupied decays";
inline constexpr const char *CSV_SITE_DECAYS_ESTIMABLE = "Occupied decays with a rate";
inline constexpr const char *CSV_SITE_LITRES = "Occupied median L/s per person";
inline constexpr const char *CSV_SITE_AFTER_HOURS_RATE = "After hours median air change rate (1/h)";
inline constexpr const char *CSV_SITE_AFTER_HOURS_DECAYS = "After hours decays";
inline constexpr const char *CSV_SITE_AFTER_HOURS_ESTIMABLE = "After hours decays with a rate";
inline constexpr const char *CSV_SITE_COMFORT_TEMPERATURE = "Air Temp. in band (%)";
inline constexpr const char *CSV_SITE_COMFORT_HUMIDITY = "Humidity in band (%)";
inline constexpr const char *CSV_SITE_GAPS = "Occupied hours without records (%)";
inline constexpr const char *CSV_SITE_CALIBRATION = "CO2 sensor calibration";
inline constexpr const char *CSV_SITE_DRIFT = "Clock drift (s per 30 days)";
