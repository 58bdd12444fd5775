// SPDX-License-Identifier: GPL-3.0-or-later
// The words and sentences of the ventilation report's PDF and its chart.
// Whole, with Qt's numbered placeholders, so that a translation can reorder
// the values; a text that differs by a condition (the temperature's unit,
// the period with or without records) is a sentence of its own for each. A
// column's heading is one text, its two rows parted by a line break.
#pragma once

#include <QtGlobal>

namespace report {

inline constexpr const char *TEXT_PDF_TITLE = QT_TRANSLATE_NOOP("report", "Ventilation report %1");
inline constexpr const char *TEXT_NOT_DRAWN = QT_TRANSLATE_NOOP("report", "the PDF could not be drawn");

// The first page's head.
inline constexpr const char *TEXT_HEADING = QT_TRANSLATE_NOOP("report", "Ventilation report");
inline constexpr const char *TEXT_LOGGER = QT_TRANSLATE_NOOP("report", "Logger: %1");
inline constexpr const char *TEXT_LOGGER_WITH_DEVICE = QT_TRANSLATE_NOOP("report", "Logger: %1 (%2)");
// A logger joined to the identifiers it had before: %1 them, by ", ".
inline constexpr const char *TEXT_EARLIER_IDS = QT_TRANSLATE_NOOP("report", "Earlier identifiers: %1");
inline constexpr const char *TEXT_ROOM = QT_TRANSLATE_NOOP("report", "Room: %1");
inline constexpr const char *TEXT_ROOM_IN_BUILDING = QT_TRANSLATE_NOOP("report", "Room: %1, building %2");
inline constexpr const char *TEXT_PERIOD =
    QT_TRANSLATE_NOOP("report", "Period: %1 to %2 (%3 records, %4 occupied days)");
inline constexpr const char *TEXT_PERIOD_EMPTY = QT_TRANSLATE_NOOP("report", "Period: no records");
inline constexpr const char *TEXT_SAMPLE_RATE = QT_TRANSLATE_NOOP("report", "Sample rate: %1");
// Records of downloads at different rates, the fastest and the slowest.
inline constexpr const char *TEXT_SAMPLE_RATES =
    QT_TRANSLATE_NOOP("report", "Sample rates: %1 to %2, each record at the rate of its download");
inline constexpr const char *TEXT_OCCUPIED_HOURS = QT_TRANSLATE_NOOP("report", "Occupied hours: %1");
inline constexpr const char *TEXT_OCCUPIED_HOURS_OVERNIGHT =
    QT_TRANSLATE_NOOP("report", "Occupied hours: %1, each night counted on the day it starts");
inline constexpr const char *TEXT_CRITERIA = QT_TRANSLATE_NOOP(
    "report", "Criteria: the CO2 mean of the occupied hours below %1 ppm, and never above %2 ppm for more than "
              "%3 minutes in a row. A day whose records cover less than %4 % of its occupied hours is "
              "incomplete: it fails only by a run above %2 ppm already longer than %3 minutes among its "
              "records, and its mean is shown but not judged.");
// The profile the days are judged by, and its levels where they are no
// criteria of a verdict.
inline constexpr const char *TEXT_PROFILE = QT_TRANSLATE_NOOP("report", "Profile: %1");
inline constexpr const char *TEXT_CRITERIA_CATEGORIES = QT_TRANSLATE_NOOP(
    "report", "Categories of the CO2 above the outdoor level of %1 ppm: I up to %2 ppm above it, II up to %3 ppm, "
              "III up to %4 ppm, IV beyond. A day is in the best category its occupied time keeps to for at "
              "least %5 % of the time its records cover; a day whose records cover less than %6 % of its "
              "occupied hours is in none.");
inline constexpr const char *TEXT_CRITERIA_GUIDE = QT_TRANSLATE_NOOP(
    "report", "Guide values: the shares of the occupied time its records cover below %1 ppm, from %1 to %2 ppm and "
              "above %2 ppm.");
inline constexpr const char *TEXT_COMFORT_C = QT_TRANSLATE_NOOP(
    "report", "Comfort: the shares of the occupied time with records from %1 to %2 °C and from %3 to %4 % "
              "relative humidity. The logger's air temperature stands in for the operative temperature.");
inline constexpr const char *TEXT_COMFORT_F = QT_TRANSLATE_NOOP(
    "report", "Comfort: the shares of the occupied time with records from %1 to %2 °F and from %3 to %4 % "
              "relative humidity. The logger's air temperature stands in for the operative temperature.");
inline constexpr const char *TEXT_SUMMARY_CATEGORIES = QT_TRANSLATE_NOOP(
    "report", "Categories: %1 of %2 days in I, %3 in II, %4 in III, %5 in IV; %6 in none (incomplete or no data).");
inline constexpr const char *TEXT_SUMMARY_GUIDE = QT_TRANSLATE_NOOP(
    "report", "Guide values over the %1 days: %2 % of the occupied time with records below %3 ppm, %4 % from %3 to "
              "%5 ppm, %6 % above %5 ppm.");
inline constexpr const char *TEXT_SUMMARY_GUIDE_NONE =
    QT_TRANSLATE_NOOP("report", "Guide values over the %1 days: no occupied time with records.");
inline constexpr const char *TEXT_THRESHOLDS =
    QT_TRANSLATE_NOOP("report", "Thresholds: %1, %2 and %3 ppm, as the chart's bands.");
inline constexpr const char *TEXT_VERDICT =
    QT_TRANSLATE_NOOP("report", "Verdict: %1 of %2 days meet both criteria (%3 %); %4 fail, %5 incomplete.");
// The same where days hold no record in their occupied hours.
inline constexpr const char *TEXT_VERDICT_NO_DATA = QT_TRANSLATE_NOOP(
    "report", "Verdict: %1 of %2 days meet both criteria (%3 %); %4 fail, %5 incomplete, %6 with no data.");
// The days of a range asked for, each listed whether records lie in it or not.
inline constexpr const char *TEXT_VERDICT_ASKED = QT_TRANSLATE_NOOP(
    "report", "Verdict: %1 days asked, %2 with no data; %3 meet both criteria (%4 %), %5 fail, %6 incomplete.");

// The day-by-day table.
inline constexpr const char *TEXT_COLUMN_DATE = QT_TRANSLATE_NOOP("report", "Date");
inline constexpr const char *TEXT_COLUMN_DAY = QT_TRANSLATE_NOOP("report", "Day");
inline constexpr const char *TEXT_COLUMN_RECORDS = QT_TRANSLATE_NOOP("report", "Records");
inline constexpr const char *TEXT_COLUMN_COVERAGE = QT_TRANSLATE_NOOP("report", "Cover-\nage");
inline constexpr const char *TEXT_COLUMN_MEAN = QT_TRANSLATE_NOOP("report", "Mean\nCO2 ppm");
inline constexpr const char *TEXT_COLUMN_MAX = QT_TRANSLATE_NOOP("report", "Max\nCO2 ppm");
// The time above one of the thresholds.
inline constexpr const char *TEXT_COLUMN_ABOVE = QT_TRANSLATE_NOOP("report", ">%1\nh:mm:ss");
inline constexpr const char *TEXT_COLUMN_LONGEST = QT_TRANSLATE_NOOP("report", "Longest\n>%1 h:mm:ss");
inline constexpr const char *TEXT_COLUMN_TEMPERATURE_C = QT_TRANSLATE_NOOP("report", "Temp. °C\nmin/mean/max");
inline constexpr const char *TEXT_COLUMN_TEMPERATURE_F = QT_TRANSLATE_NOOP("report", "Temp. °F\nmin/mean/max");
inline constexpr const char *TEXT_COLUMN_HUMIDITY = QT_TRANSLATE_NOOP("report", "Humidity %\nmin/mean/max");
inline constexpr const char *TEXT_COLUMN_ERRORS = QT_TRANSLATE_NOOP("report", "Errors");
inline constexpr const char *TEXT_COLUMN_VERDICT = QT_TRANSLATE_NOOP("report", "Verdict");
// The table of the profile's shares and the comfort, day by day.
inline constexpr const char *TEXT_PROFILE_TABLE = QT_TRANSLATE_NOOP("report", "Profile and comfort, day by day");
inline constexpr const char *TEXT_COLUMN_CATEGORY_SHARE = QT_TRANSLATE_NOOP("report", "%1\n% of time");
inline constexpr const char *TEXT_COLUMN_CATEGORY = QT_TRANSLATE_NOOP("report", "Category\nfor %1 %");
inline constexpr const char *TEXT_COLUMN_GUIDE_BELOW = QT_TRANSLATE_NOOP("report", "<%1 ppm\n% of time");
inline constexpr const char *TEXT_COLUMN_GUIDE_BETWEEN = QT_TRANSLATE_NOOP("report", "%1-%2 ppm\n% of time");
inline constexpr const char *TEXT_COLUMN_GUIDE_ABOVE = QT_TRANSLATE_NOOP("report", ">%1 ppm\n% of time");
inline constexpr const char *TEXT_COLUMN_COMFORT_TEMPERATURE_C =
    QT_TRANSLATE_NOOP("report", "Temp. %1-%2 °C\n% of time");
inline constexpr const char *TEXT_COLUMN_COMFORT_TEMPERATURE_F =
    QT_TRANSLATE_NOOP("report", "Temp. %1-%2 °F\n% of time");
inline constexpr const char *TEXT_COLUMN_COMFORT_HUMIDITY = QT_TRANSLATE_NOOP("report", "Humidity %1-%2 %\n% of time");
// A day's coverage of its occupied hours.
inline constexpr const char *TEXT_COVERAGE = QT_TRANSLATE_NOOP("report", "%1 %");
inline constexpr const char *TEXT_NO_DAY = QT_TRANSLATE_NOOP("report", "No occupied day in the period.");
inline constexpr const char *TEXT_MARK_NOTE =
    QT_TRANSLATE_NOOP("report", "* marks a figure that misses a criterion, or a coverage below the minimum.");
inline constexpr const char *TEXT_RUN_NOTE = QT_TRANSLATE_NOOP(
    "report", "A run above a level goes on across error values, which are not counted as time above it.");
inline constexpr const char *TEXT_MIDNIGHT_NOTE =
    QT_TRANSLATE_NOOP("report", "A run that goes on past midnight counts whole on each day it touches.");
inline constexpr const char *TEXT_MADE = QT_TRANSLATE_NOOP("report", "Made on %1 by Ventarium %2 from %3.");
inline constexpr const char *TEXT_PAGE = QT_TRANSLATE_NOOP("report", "Page %1 of %2");

// The air change rates of the CO2 decays: the first page's sentences, one
// for the decays in the occupied hours and one for those after them (%1 the
// median rate per hour, %2 the decays with a rate, %3 those found), the
// table's title, headings and cells, and the notes below it.
inline constexpr const char *TEXT_AIR_CHANGE_OCCUPIED = QT_TRANSLATE_NOOP(
    "report",
    "Air change rate in the occupied hours: %1 per hour, the median of %2 CO2 decays with a rate (of %3 found).");
inline constexpr const char *TEXT_AIR_CHANGE_OCCUPIED_NONE = QT_TRANSLATE_NOOP(
    "report", "Air change rate in the occupied hours: not estimable, none of the %1 CO2 decays found gives one.");
inline constexpr const char *TEXT_AIR_CHANGE_OCCUPIED_NO_DECAY =
    QT_TRANSLATE_NOOP("report", "Air change rate in the occupied hours: no CO2 decay was found.");
inline constexpr const char *TEXT_AIR_CHANGE_AFTER = QT_TRANSLATE_NOOP(
    "report", "Air change rate after the occupied hours: %1 per hour, the median of %2 CO2 decays with a rate (of %3 "
              "found); this is the room with its after-hours ventilation.");
inline constexpr const char *TEXT_AIR_CHANGE_AFTER_NONE = QT_TRANSLATE_NOOP(
    "report", "Air change rate after the occupied hours: not estimable, none of the %1 CO2 decays found gives one.");
inline constexpr const char *TEXT_AIR_CHANGE_AFTER_NO_DECAY =
    QT_TRANSLATE_NOOP("report", "Air change rate after the occupied hours: no CO2 decay was found.");
inline constexpr const char *TEXT_AIR_CHANGE_TABLE =
    QT_TRANSLATE_NOOP("report", "Air change rates from the CO2 decays, day by day");
inline constexpr const char *TEXT_COLUMN_DECAY_RATE_OCCUPIED = QT_TRANSLATE_NOOP("report", "Occupied hours\nA (1/h)");
inline constexpr const char *TEXT_COLUMN_DECAY_RATE_AFTER = QT_TRANSLATE_NOOP("report", "After hours [h]\nA (1/h)");
inline constexpr const char *TEXT_COLUMN_DECAYS = QT_TRANSLATE_NOOP("report", "Decays\nwith A");
inline constexpr const char *TEXT_COLUMN_DECAY_PER_PERSON = QT_TRANSLATE_NOOP("report", "L/s\nper person");
inline constexpr const char *TEXT_COLUMN_DECAY_OUTDOOR = QT_TRANSLATE_NOOP("report", "Fitted outdoor\nCO2 (ppm) [o]");
// A day's cells: %1 of %2 decays give a rate; the median rate of those
// after the hours, marked as such; none of the day's decays gives a rate,
// for the reason of note [%1]; the day has no decay.
inline constexpr const char *TEXT_DECAYS_OF = QT_TRANSLATE_NOOP("report", "%1 of %2");
inline constexpr const char *TEXT_DECAY_RATE_AFTER = QT_TRANSLATE_NOOP("report", "%1 [h]");
inline constexpr const char *TEXT_DECAY_NOT_ESTIMABLE_MARK = QT_TRANSLATE_NOOP("report", "not estimable [%1]");
inline constexpr const char *TEXT_NO_DECAY = QT_TRANSLATE_NOOP("report", "no decay");
inline constexpr const char *TEXT_AIR_CHANGE_HOW = QT_TRANSLATE_NOOP(
    "report", "A is the median of the day's CO2 decays that give a rate, each the curve C = Cout + (C0 - Cout) "
              "e^(-A t) fitted to its records, the outdoor level Cout being %1 ppm.");
inline constexpr const char *TEXT_AIR_CHANGE_AFTER_NOTE = QT_TRANSLATE_NOOP(
    "report", "[h] After the occupied hours: the room with its after-hours ventilation (mechanical systems are often "
              "off or turned down then).");
inline constexpr const char *TEXT_AIR_CHANGE_OUTDOOR_NOTE = QT_TRANSLATE_NOOP(
    "report", "[o] The outdoor level fitted with the rate differs from the set %1 ppm by more than 50 ppm: the setting "
              "is wrong for this place, or the sensor reads off.");
// A reason no decay of a day gave a rate, by the number its cells name.
inline constexpr const char *TEXT_AIR_CHANGE_REASON_NOTE = QT_TRANSLATE_NOOP("report", "[%1] Not estimable: %2.");

// The chart's value axes.
inline constexpr const char *TEXT_AXIS_CO2 = QT_TRANSLATE_NOOP("report", "%1 (ppm)");
inline constexpr const char *TEXT_AXIS_TEMPERATURE_C = QT_TRANSLATE_NOOP("report", "%1 (°C)");
inline constexpr const char *TEXT_AXIS_TEMPERATURE_F = QT_TRANSLATE_NOOP("report", "%1 (°F)");

} // namespace report

// The data-quality section after the table, its sentences data/'s.
inline constexpr const char *TEXT_QUALITY_HEADING = QT_TRANSLATE_NOOP("report", "Data quality");

// The site report: every room ranked, the heat map of their days, and what
// the records of each tell besides.
inline constexpr const char *TEXT_SITE_PDF_TITLE = QT_TRANSLATE_NOOP("report", "Site ventilation report");
inline constexpr const char *TEXT_SITE_HEADING = QT_TRANSLATE_NOOP("report", "Site ventilation report");
inline constexpr const char *TEXT_SITE_HEADING_BUILDING =
    QT_TRANSLATE_NOOP("report", "Site ventilation report: building %1");
inline constexpr const char *TEXT_SITE_PERIOD =
    QT_TRANSLATE_NOOP("report", "Period: %1 to %2, %3 rooms, %4 days that failed of %5 judged.");
inline constexpr const char *TEXT_SITE_SETTINGS = QT_TRANSLATE_NOOP(
    "report", "Site's occupied hours: %1; profile: %2. A room with hours or a profile of its own is judged by them.");
inline constexpr const char *TEXT_SITE_RANKING = QT_TRANSLATE_NOOP(
    "report", "Rooms are ranked worst first: by the share of failing days among the occupied days with records, then "
              "by the occupied hours' CO2 mean, then by the time above the upper level; rooms without records come "
              "last.");
inline constexpr const char *TEXT_SITE_LEVELS_NOTE = QT_TRANSLATE_NOOP(
    "report", "Levels 1 and 2 are the profile's: the criteria's mean bound and peak level, the guide values' low and "
              "high, or the ends of categories II and III above outdoor. Categories and guide values give no "
              "verdict: their days are judged by the custom criteria here.");
inline constexpr const char *TEXT_SITE_COLUMN_RANK = QT_TRANSLATE_NOOP("report", "Rank");
inline constexpr const char *TEXT_SITE_COLUMN_ROOM = QT_TRANSLATE_NOOP("report", "Room\nbuilding");
inline constexpr const char *TEXT_SITE_COLUMN_LOGGER = QT_TRANSLATE_NOOP("report", "Logger");
inline constexpr const char *TEXT_SITE_COLUMN_FAILING = QT_TRANSLATE_NOOP("report", "Failing\ndays");
inline constexpr const char *TEXT_SITE_COLUMN_FAILING_SHARE = QT_TRANSLATE_NOOP("report", "Failing\n%");
inline constexpr const char *TEXT_SITE_COLUMN_MEAN = QT_TRANSLATE_NOOP("report", "Mean\nCO2 ppm");
inline constexpr const char *TEXT_SITE_COLUMN_ABOVE = QT_TRANSLATE_NOOP("report", "> level 1\n% of time");
inline constexpr const char *TEXT_SITE_COLUMN_ABOVE_HIGH = QT_TRANSLATE_NOOP("report", "> level 2\n% of time");
inline constexpr const char *TEXT_SITE_COLUMN_LEVELS = QT_TRANSLATE_NOOP("report", "Levels\nppm");
inline constexpr const char *TEXT_SITE_COLUMN_RATE =
    QT_TRANSLATE_NOOP("report", "Air change 1/h (decays)\noccupied / after hours");
inline constexpr const char *TEXT_SITE_COLUMN_COMFORT = QT_TRANSLATE_NOOP("report", "Comfort %\ntemp./hum.");
inline constexpr const char *TEXT_SITE_COLUMN_QUALITY = QT_TRANSLATE_NOOP("report", "Data quality");
inline constexpr const char *TEXT_SITE_FAILING_OF = QT_TRANSLATE_NOOP("report", "%1 of %2");
inline constexpr const char *TEXT_SITE_RATE = QT_TRANSLATE_NOOP("report", "%1 (%2 of %3)");
inline constexpr const char *TEXT_SITE_NO_RATE = QT_TRANSLATE_NOOP("report", "- (%1 of %2)");
inline constexpr const char *TEXT_SITE_QUALITY_GAPS = QT_TRANSLATE_NOOP("report", "%1 % of the hours without records");
inline constexpr const char *TEXT_SITE_QUALITY_CALIBRATE =
    QT_TRANSLATE_NOOP("report", "the CO2 sensor may need calibration");
inline constexpr const char *TEXT_SITE_QUALITY_DRIFT = QT_TRANSLATE_NOOP("report", "clock drifts %1 s per 30 days");
inline constexpr const char *TEXT_SITE_NO_ROOM = QT_TRANSLATE_NOOP("report", "No room in the archive.");
inline constexpr const char *TEXT_SITE_HEAT_MAP = QT_TRANSLATE_NOOP("report", "Each room's days: %1 to %2");
inline constexpr const char *TEXT_SITE_LEGEND = QT_TRANSLATE_NOOP(
    "report",
    "+ meets the criteria, x fails them, ? incomplete (too few records to judge), . no records; an empty "
    "cell is a day outside the room's occupied hours. Dates (month-day) are Mondays; a line parts the weeks.");
inline constexpr const char *TEXT_SITE_NOTES =
    QT_TRANSLATE_NOOP("report", "Rooms judged by settings of their own, and notes");
inline constexpr const char *TEXT_SITE_ROOM_OWN =
    QT_TRANSLATE_NOOP("report", "%1: occupied hours %2; profile %3, levels %4 and %5 ppm.");
inline constexpr const char *TEXT_SITE_ROOM_NOTE = QT_TRANSLATE_NOOP("report", "%1: %2");
