// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of data/ that people read: what the data file reader finds wrong
// with a file, the words of a data set's description, the record table's
// error codes, the statistics, the print warning and the ventilation report's
// words. One whole sentence each, its values at %1 .. %9 (base/fill_text.h),
// so that a translation never has to put pieces together. The words of the
// files themselves are data/file_words.h's and data/csv_words.h's.
#pragma once

#include <QtGlobal>

// Why a data file is refused or what is wrong with it: one sentence, which
// the load's message puts after the file's name. %1 .. are lines, counts and
// the file's own words as it holds them.
inline constexpr const char *TEXT_FILE_EMPTY = QT_TRANSLATE_NOOP("data", "the file is empty");
inline constexpr const char *TEXT_FILE_ENDS_IN_HEADER =
    QT_TRANSLATE_NOOP("data", "it ends after %1 of the six header lines of a data file");
inline constexpr const char *TEXT_FILE_NOT_A_DATA_FILE = QT_TRANSLATE_NOOP(
    "data", "this is not a data file: line %1 does not start with \"%2\" as line %1 of a data file does");
inline constexpr const char *TEXT_FILE_BAD_SAMPLE_RATE =
    QT_TRANSLATE_NOOP("data", "its sample rate \"%1\" is not hours:minutes:seconds up to 596523:14:07");
inline constexpr const char *TEXT_FILE_BAD_RECORD_COUNT =
    QT_TRANSLATE_NOOP("data", "its record count \"%1\" is not a whole number up to 2147483647");
inline constexpr const char *TEXT_FILE_NO_TIME_READS =
    QT_TRANSLATE_NOOP("data", "no date and time of its records can be read, the first being \"%1\" \"%2\" on line %3");
// The orders of dates and the setting that chooses one are named in
// local.ini's own words, which are what the user writes there. %1 and %2 the
// orders the dates read in, %3 the one the setting (%4) asks for.
inline constexpr const char *TEXT_FILE_ORDERS_ALIKE = QT_TRANSLATE_NOOP(
    "data", "its dates read in %1 and in %2 order alike, not in the %3 order of %4: set %4 to the order the file was "
            "saved in");
// %1 the order the dates were read in, %2 the one the setting (%3) asks for.
inline constexpr const char *TEXT_FILE_OTHER_ORDER =
    QT_TRANSLATE_NOOP("data", "its dates are in %1 order, not in the %2 order of %3, and were read as %1");
// %1 records, %2 the order, then the first one's line, date and time.
inline constexpr const char *TEXT_FILE_LEFT_OUT =
    QT_TRANSLATE_NOOP("data", "%1 records left out, whose date and time do not read in %2 order (the first on line "
                              "%3: \"%4\" \"%5\")");
// Lines that hold a NUL byte beside their words: %1 the line, or %1 lines
// and %2 the first.
inline constexpr const char *TEXT_FILE_NUL_LINE =
    QT_TRANSLATE_NOOP("data", "line %1 is left out: it holds a NUL byte, which no data file holds");
inline constexpr const char *TEXT_FILE_NUL_LINES = QT_TRANSLATE_NOOP(
    "data", "%1 lines are left out: they hold NUL bytes, which no data file holds (the first is line %2)");
inline constexpr const char *TEXT_FILE_MORE_THAN_A_DATA_SET =
    QT_TRANSLATE_NOOP("data", "more records than a data set holds: the first %1 were read");
// Missing records: %1 of the %2 declared, at the end of the file or before
// line %3, which is no record line.
inline constexpr const char *TEXT_FILE_MISSING =
    QT_TRANSLATE_NOOP("data", "%1 of the %2 records its header declares are missing");
inline constexpr const char *TEXT_FILE_MISSING_BEFORE_LINE =
    QT_TRANSLATE_NOOP("data", "%1 of the %2 records its header declares are missing (line %3 is not a record line)");
inline constexpr const char *TEXT_FILE_MORE_THAN_DECLARED =
    QT_TRANSLATE_NOOP("data", "%1 records where its header declares %2 values, three to a record");
// Two of the problems above, of one file.
inline constexpr const char *TEXT_FILE_PROBLEMS = QT_TRANSLATE_NOOP("data", "%1; %2");

// The words of a data set's four-line description; the lines keep their
// columns in data/datasets.cpp.
inline constexpr const char *TEXT_DESCRIPTION_ID = QT_TRANSLATE_NOOP("data", "ID:");
inline constexpr const char *TEXT_DESCRIPTION_RECORDS = QT_TRANSLATE_NOOP("data", "Records:");
inline constexpr const char *TEXT_DESCRIPTION_START = QT_TRANSLATE_NOOP("data", "StartTime:");
inline constexpr const char *TEXT_DESCRIPTION_END = QT_TRANSLATE_NOOP("data", "EndTime:");
inline constexpr const char *TEXT_DESCRIPTION_SAMPLE_RATE = QT_TRANSLATE_NOOP("data", "SampleRate:");
// What the window's title names while a download is not saved.
inline constexpr const char *TEXT_UNSAVED_DOWNLOAD = QT_TRANSLATE_NOOP("data", "unsaved download");

// A logger error code where the table and the cursor read-out show a value:
// %1 its digits, two at least ("E03").
inline constexpr const char *TEXT_ERROR_CODE = QT_TRANSLATE_NOOP("data", "E%1");

// The statistics. A figure that is not there (no valid record, no
// identifier).
inline constexpr const char *TEXT_NO_VALUE = QT_TRANSLATE_NOOP("data", "-");
// %1 a percentage with its decimal.
inline constexpr const char *TEXT_SHARE = QT_TRANSLATE_NOOP("data", "%1 %%");
// A channel's label: %1 its series name, then its unit.
inline constexpr const char *TEXT_LABEL_CELSIUS = QT_TRANSLATE_NOOP("data", "%1 (C)");
inline constexpr const char *TEXT_LABEL_FAHRENHEIT = QT_TRANSLATE_NOOP("data", "%1 (F)");
inline constexpr const char *TEXT_LABEL_PPM = QT_TRANSLATE_NOOP("data", "%1 (ppm)");
inline constexpr const char *TEXT_LABEL_PERCENT = QT_TRANSLATE_NOOP("data", "%1 (%%)");
// The headings of the terminal's table, which keeps its columns in
// data/statistics.cpp: the channels, then the CO2 above each threshold (%1 ppm).
inline constexpr const char *TEXT_STATISTICS_CHANNEL = QT_TRANSLATE_NOOP("data", "Channel");
inline constexpr const char *TEXT_STATISTICS_VALID = QT_TRANSLATE_NOOP("data", "Valid");
inline constexpr const char *TEXT_STATISTICS_MIN = QT_TRANSLATE_NOOP("data", "Min");
inline constexpr const char *TEXT_STATISTICS_MEAN = QT_TRANSLATE_NOOP("data", "Mean");
inline constexpr const char *TEXT_STATISTICS_MAX = QT_TRANSLATE_NOOP("data", "Max");
inline constexpr const char *TEXT_STATISTICS_CO2_ABOVE = QT_TRANSLATE_NOOP("data", "CO2 above");
inline constexpr const char *TEXT_STATISTICS_RECORDS = QT_TRANSLATE_NOOP("data", "Records");
inline constexpr const char *TEXT_STATISTICS_TIME = QT_TRANSLATE_NOOP("data", "Time");
inline constexpr const char *TEXT_STATISTICS_SHARE = QT_TRANSLATE_NOOP("data", "Share");
inline constexpr const char *TEXT_STATISTICS_THRESHOLD = QT_TRANSLATE_NOOP("data", "%1 ppm");
inline constexpr const char *TEXT_NO_DATA_LOADED = QT_TRANSLATE_NOOP("data", "No data loaded.");
// A data set's heading: %1 its number, %2 its identifier, %3 its records,
// %4 its sample rate; the second data set is the comparison.
inline constexpr const char *TEXT_STATISTICS_HEADING =
    QT_TRANSLATE_NOOP("data", "Data set %1  ID: %2  Records: %3  Sample rate: %4");
inline constexpr const char *TEXT_STATISTICS_HEADING_COMPARISON =
    QT_TRANSLATE_NOOP("data", "Data set %1 (comparison)  ID: %2  Records: %3  Sample rate: %4");

// The Print command failed.
inline constexpr const char *TEXT_PRINT_FAILED_TITLE = QT_TRANSLATE_NOOP("data", "Warning!");
inline constexpr const char *TEXT_PRINT_FAILED = QT_TRANSLATE_NOOP("data", "Occur Error in Printing!");

// The data quality of a run of records (data/data_quality.h): one sentence a
// line. Durations are h:mm:ss, moments the logger's date and time, the PC's
// moments its local date and time.
// Gaps: %1 the time without records, %2 the occupied hours looked at, %3 the
// gaps; one gap from %1 to %2, lasting %3; %1 gaps more.
inline constexpr const char *TEXT_QUALITY_NO_GAP =
    QT_TRANSLATE_NOOP("data", "Occupied hours without records: none in %1 of occupied hours.");
inline constexpr const char *TEXT_QUALITY_GAPS =
    QT_TRANSLATE_NOOP("data", "Occupied hours without records: %1 of %2, in %3 gaps.");
inline constexpr const char *TEXT_QUALITY_ONE_GAP =
    QT_TRANSLATE_NOOP("data", "Occupied hours without records: %1 of %2, in one gap.");
inline constexpr const char *TEXT_QUALITY_GAP = QT_TRANSLATE_NOOP("data", "Gap from %1 to %2 (%3).");
inline constexpr const char *TEXT_QUALITY_MORE_GAPS = QT_TRANSLATE_NOOP("data", "%1 more gaps.");
// The baseline: %1 stretches, %2 the lowest, %3 the highest, %4 outdoor, all ppm.
inline constexpr const char *TEXT_QUALITY_BASELINE = QT_TRANSLATE_NOOP(
    "data", "CO2 baseline of the empty room (the 5th percentile of each of %1 nights and weekends): %2 to %3 ppm, "
            "against %4 ppm outdoors.");
inline constexpr const char *TEXT_QUALITY_BASELINE_ALL_HOURS =
    QT_TRANSLATE_NOOP("data", "CO2 baseline of the empty room: none, the occupied hours are all hours of every day.");
inline constexpr const char *TEXT_QUALITY_BASELINE_FEW_RECORDS = QT_TRANSLATE_NOOP(
    "data", "CO2 baseline of the empty room: none, no night or weekend holds 3 hours and 6 records of CO2.");
// %1 the change in ppm, signed.
inline constexpr const char *TEXT_QUALITY_BASELINE_DRIFT = QT_TRANSLATE_NOOP(
    "data", "The baseline changed by %1 ppm over the period, by a straight line through the baselines.");
inline constexpr const char *TEXT_QUALITY_BASELINE_NO_DRIFT =
    QT_TRANSLATE_NOOP("data", "The baseline's change over the period needs three nights or weekends.");
// %1 ppm below outdoor; %1 the change in ppm.
inline constexpr const char *TEXT_QUALITY_CALIBRATE_LOW = QT_TRANSLATE_NOOP(
    "data", "The CO2 sensor may need calibration: its lowest baseline is %1 ppm below the outdoor level.");
inline constexpr const char *TEXT_QUALITY_CALIBRATE_DRIFT =
    QT_TRANSLATE_NOOP("data", "The CO2 sensor may need calibration: its baseline changed by %1 ppm over the period.");
inline constexpr const char *TEXT_QUALITY_CALIBRATE_NONE =
    QT_TRANSLATE_NOOP("data", "The baseline gives no sign that the CO2 sensor needs calibration.");
// The clock: %1 the PC's date and time of a download, %2 seconds, %3 give or take.
inline constexpr const char *TEXT_QUALITY_CLOCK_AHEAD =
    QT_TRANSLATE_NOOP("data", "The logger's clock at the download of %1: %2 s ahead of the PC's (give or take %3 s).");
inline constexpr const char *TEXT_QUALITY_CLOCK_BEHIND =
    QT_TRANSLATE_NOOP("data", "The logger's clock at the download of %1: %2 s behind the PC's (give or take %3 s).");
inline constexpr const char *TEXT_QUALITY_CLOCK_EARLIER =
    QT_TRANSLATE_NOOP("data", "%1 earlier downloads told the logger's clock.");
inline constexpr const char *TEXT_QUALITY_CLOCK_UNKNOWN = QT_TRANSLATE_NOOP(
    "data", "The logger's clock: not known, no download of these records told it (a data file, or downloads "
            "archived before the archive kept it).");
// %1 seconds a month, signed, %2 give or take, %3 downloads, %4 the PC's date of the first.
inline constexpr const char *TEXT_QUALITY_DRIFT = QT_TRANSLATE_NOOP(
    "data", "Clock drift against the PC's clock: %1 s per 30 days (give or take %2 s), over %3 downloads since %4.");
inline constexpr const char *TEXT_QUALITY_DRIFT_SINCE_SET = QT_TRANSLATE_NOOP(
    "data", "Clock drift against the PC's clock: %1 s per 30 days (give or take %2 s), over %3 downloads since %4, "
            "when the clock had been set.");
inline constexpr const char *TEXT_QUALITY_DRIFT_ONE = QT_TRANSLATE_NOOP(
    "data", "Clock drift: not told, one download since the clock was last set has nothing to be compared with.");
// %1 the sample rate in seconds.
inline constexpr const char *TEXT_QUALITY_DRIFT_TOO_CLOSE = QT_TRANSLATE_NOOP(
    "data", "Clock drift: not told, the downloads lie too close together to measure it at a sample rate of %1 s.");

// The ventilation report: a day's verdict, the weekdays (Sunday 0), and the
// occupied hours, %1 the days and %2 the hours where not all of them.
inline constexpr const char *TEXT_VERDICT_MEETS = QT_TRANSLATE_NOOP("data", "meets");
inline constexpr const char *TEXT_VERDICT_FAILS = QT_TRANSLATE_NOOP("data", "fails");
inline constexpr const char *TEXT_VERDICT_INCOMPLETE = QT_TRANSLATE_NOOP("data", "incomplete");
inline constexpr const char *TEXT_VERDICT_NO_DATA = QT_TRANSLATE_NOOP("data", "no data");
// The report's profiles, by ReportProfile.
inline constexpr const char *TEXT_PROFILE_NAME[5] = {QT_TRANSLATE_NOOP("data", "schools, natural ventilation"),
                                                     QT_TRANSLATE_NOOP("data", "schools, mechanical ventilation"),
                                                     QT_TRANSLATE_NOOP("data", "categories above outdoor CO2"),
                                                     QT_TRANSLATE_NOOP("data", "guide values"),
                                                     QT_TRANSLATE_NOOP("data", "custom")};
inline constexpr const char *TEXT_WEEKDAY[7] = {QT_TRANSLATE_NOOP("data", "Sun"), QT_TRANSLATE_NOOP("data", "Mon"),
                                                QT_TRANSLATE_NOOP("data", "Tue"), QT_TRANSLATE_NOOP("data", "Wed"),
                                                QT_TRANSLATE_NOOP("data", "Thu"), QT_TRANSLATE_NOOP("data", "Fri"),
                                                QT_TRANSLATE_NOOP("data", "Sat")};
inline constexpr const char *TEXT_EVERY_DAY_ALL_HOURS = QT_TRANSLATE_NOOP("data", "every day, all hours");
inline constexpr const char *TEXT_EVERY_DAY_HOURS = QT_TRANSLATE_NOOP("data", "every day, %2");
inline constexpr const char *TEXT_DAYS_ALL_HOURS = QT_TRANSLATE_NOOP("data", "%1, all hours");
inline constexpr const char *TEXT_DAYS_HOURS = QT_TRANSLATE_NOOP("data", "%1, %2");
// A run of days ("Mon-Fri") or of hours ("08:00-16:00"), from %1 to %2.
inline constexpr const char *TEXT_FROM_TO = QT_TRANSLATE_NOOP("data", "%1-%2");
// Days apart in a list ("Mon,Wed"): the list so far, and the next one.
inline constexpr const char *TEXT_DAY_LIST = QT_TRANSLATE_NOOP("data", "%1,%2");

// Why a decay of CO2 gives no air change rate, after "not estimable: ".
inline constexpr const char *TEXT_DECAY_NOT_ESTIMABLE = QT_TRANSLATE_NOOP("data", "not estimable: %1");
inline constexpr const char *TEXT_DECAY_TOO_FEW_POINTS =
    QT_TRANSLATE_NOOP("data", "fewer than 6 records after its start");
inline constexpr const char *TEXT_DECAY_POOR_FIT =
    QT_TRANSLATE_NOOP("data", "the curve fits its records with R2 below 0.9");
inline constexpr const char *TEXT_DECAY_RISE = QT_TRANSLATE_NOOP("data", "CO2 rises inside it");
inline constexpr const char *TEXT_DECAY_GAP = QT_TRANSLATE_NOOP("data", "a gap in the records cuts it short");
inline constexpr const char *TEXT_DECAY_ERROR_VALUE = QT_TRANSLATE_NOOP("data", "an error value cuts it short");
inline constexpr const char *TEXT_DECAY_TOO_FAST =
    QT_TRANSLATE_NOOP("data", "it falls too fast for the sample rate (fewer than 3 records per time constant)");
// Beside a rate: what the decay measures, and an outdoor level fitted %1 ppm
// away from the set %2 ppm.
inline constexpr const char *TEXT_DECAY_AFTER_HOURS =
    QT_TRANSLATE_NOOP("data", "after the occupied hours: the room with its after-hours ventilation");
inline constexpr const char *TEXT_DECAY_OUTDOOR_DISAGREES =
    QT_TRANSLATE_NOOP("data", "the fitted outdoor level %1 ppm differs from the set %2 ppm by more than 50 ppm");
// A decay's mark on a chart: its air change rate %1 per hour, with one
// decimal.
inline constexpr const char *TEXT_DECAY_MARK = QT_TRANSLATE_NOOP("data", "%1 /h");
inline constexpr const char *TEXT_DECAY_MARK_AFTER_HOURS = QT_TRANSLATE_NOOP("data", "%1 /h after hours");
// What an error value means, where it stands in the table or on the chart:
// %1 as it is shown ("E03"), %2 the logger's code as a number ("3").
inline constexpr const char *TEXT_ERROR_VALUE_TIP =
    QT_TRANSLATE_NOOP("data", "%1: the logger reported error %2 for this reading");
