// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of display/ that people read: the chart's warnings, the date
// label of its time axis, the legends of the CO2 bands and the read-out at its
// cursor. One whole sentence each, its values at %1 .. %9 (base/fill_text.h).
// The series names are base/series_style.h's, a logger error code's text
// data/texts.h's.
#pragma once

#include <QtGlobal>

// The data sets on the chart are in different temperature units.
inline constexpr const char *TEXT_UNIT_DIFFERS_TITLE = QT_TRANSLATE_NOOP("display", "Warning! ");
inline constexpr const char *TEXT_UNIT_DIFFERS = QT_TRANSLATE_NOOP("display", "Unit is different!");
inline constexpr const char *TEXT_NO_SAMPLE_RATE =
    QT_TRANSLATE_NOOP("display", "No sample rate: the time axis cannot be shown!");

// The date of the time axis's left end (%1); aligned by time of day, with
// the days data set 2 was moved by (%2, signed).
inline constexpr const char *TEXT_AXIS_DATE = QT_TRANSLATE_NOOP("display", "[%1]");
inline constexpr const char *TEXT_AXIS_DATE_SHIFTED_ONE_DAY =
    QT_TRANSLATE_NOOP("display", "[%1]  data set 2 shifted %2 day");
inline constexpr const char *TEXT_AXIS_DATE_SHIFTED_DAYS =
    QT_TRANSLATE_NOOP("display", "[%1]  data set 2 shifted %2 days");

// A change of the data left data set 1 or 2 without records: the alignment
// by time of day it was shown in ends.
inline constexpr const char *TEXT_ALIGNMENT_ENDED =
    QT_TRANSLATE_NOOP("display", "Align by Time of Day ended: it needs records in both data sets.");

// The CO2 bands' legends, from good to bad, by their thresholds in ppm.
inline constexpr const char *TEXT_BAND_GOOD = QT_TRANSLATE_NOOP("display", "good < %1 ppm");
inline constexpr const char *TEXT_BAND_MODERATE = QT_TRANSLATE_NOOP("display", "moderate %1\u2013%2");
inline constexpr const char *TEXT_BAND_POOR = QT_TRANSLATE_NOOP("display", "poor %1\u2013%2");
inline constexpr const char *TEXT_BAND_BAD = QT_TRANSLATE_NOOP("display", "bad \u2265 %1");

// The read-out of a point: %1 the series' name, %2 the point's index, %3 and
// %4 its date and time, %5 the value (or the error code's text), and for a
// temperature %6 the data set's unit letter.
inline constexpr const char *TEXT_READOUT_TEMPERATURE = QT_TRANSLATE_NOOP("display", " %1%2# %3 %4 %5%6");
inline constexpr const char *TEXT_READOUT_CO2 = QT_TRANSLATE_NOOP("display", " %1%2# %3 %4 %5ppm");
inline constexpr const char *TEXT_READOUT_HUMIDITY = QT_TRANSLATE_NOOP("display", " %1%2# %3 %4 %5%%");
inline constexpr const char *TEXT_READOUT_ERROR = QT_TRANSLATE_NOOP("display", " %1%2# %3 %4 %5");
