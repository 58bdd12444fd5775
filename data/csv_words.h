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
