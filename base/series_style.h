// SPDX-License-Identifier: GPL-3.0-or-later
// How the three series and the CO2 comfort bands are named and coloured
// wherever people see them: chart, legend, axes, cursor read-out, record
// table and statistics. Beneath every folder, so that whichever shows a
// series reads the same name and colour without reaching into another.
#pragma once

#include <QtGlobal>

// Data set 0 (the working set) and data set 1 (the comparison); every table
// per data set, here and in the data sets' state, has this many rows.
constexpr int DATASET_COUNT = 2;
// Whether an index names a data set: the one guard of every per-set call.
constexpr bool validSet(int set) { return set >= 0 && set < DATASET_COUNT; }

// The series names as people read them: legend labels, name texts on the
// chart, cursor read-out, and the headings built from them. The CSV files
// write their own words (data/csv_words.h), which a translation leaves alone.
inline constexpr const char *wTemperature = QT_TRANSLATE_NOOP("base", "Air Temp.");
inline constexpr const char *wTemperature2 = QT_TRANSLATE_NOOP("base", "CO2");
inline constexpr const char *wHumidity = QT_TRANSLATE_NOOP("base", "Humidity");
inline constexpr const char *wTempC = QT_TRANSLATE_NOOP("base", "Temp.(C)");
inline constexpr const char *wTempF = QT_TRANSLATE_NOOP("base", "Temp.(F)");
// The names by channel: temperature, CO2, humidity.
inline constexpr const char *wSeriesName[3] = {wTemperature, wTemperature2, wHumidity};

// With two data sets on the chart each name says its set, as the boxes of the
// data sets count them.
inline constexpr const char *wSeriesNameOfSet[DATASET_COUNT][3] = {
    {QT_TRANSLATE_NOOP("base", "Air Temp. (1)"), QT_TRANSLATE_NOOP("base", "CO2 (1)"),
     QT_TRANSLATE_NOOP("base", "Humidity (1)")},
    {QT_TRANSLATE_NOOP("base", "Air Temp. (2)"), QT_TRANSLATE_NOOP("base", "CO2 (2)"),
     QT_TRANSLATE_NOOP("base", "Humidity (2)")}};

// Plot colours, [data set][channel: temperature, CO2, humidity], 0xRRGGBB.
// The legend wears them, and each axis the colour of the data set 0 series it
// carries. Each keeps a contrast of at least 3:1 (WCAG) against the chart's
// white, every CO2 band drawn over it and the light panel behind the legend:
// data set 2's temperature and CO2 are darker than the magenta and yellow
// they once were, which vanished in the bands and on the panel.
inline constexpr int arrPlotColor[DATASET_COUNT][3] = {{0x800000, 0x808000, 0x0000FF}, {0xB000B0, 0xA05A00, 0x000080}};
// The same series under a dark palette, light enough for the same contrast
// against a dark chart, its bands and a dark panel; each one of the hue of its
// light twin.
inline constexpr int arrPlotColorDark[DATASET_COUNT][3] = {{0xFF9999, 0xD8D850, 0x80B8FF},
                                                           {0xFF8CFF, 0xFFB84D, 0xB4B4FF}};

// The colour a series is drawn in under a light or a dark palette; any other
// colour stays as it is.
constexpr int themedSeriesColour(int rgb, bool dark) {
  if (!dark)
    return rgb;
  for (int set = 0; set < DATASET_COUNT; ++set)
    for (int channel = 0; channel < 3; ++channel)
      if (arrPlotColor[set][channel] == rgb)
        return arrPlotColorDark[set][channel];
  return rgb;
}

// The CO2 comfort bands, from the lowest: good, moderate, poor, bad; light
// green, yellow, orange and red, 0xRRGGBB, drawn translucent (of 255 the
// alpha below, over a light or a dark chart), light enough for every series
// to stand out on them, and the grid to show through. Good below the
// first threshold, moderate below the second, poor below the third, bad from
// the third up (ppm, ascending); local.ini may move the thresholds.
constexpr int CO2_BAND_COUNT = 4;
inline constexpr int co2BandColour[CO2_BAND_COUNT] = {0x90EE90, 0xFFFF66, 0xFFA500, 0xFF4040};
inline constexpr int co2BandAlpha = 45;
// On a dark chart a light colour let through thinly turns to a grey that
// loses the swatch's hue: there each band is its swatch's colour itself,
// darkened (hue and saturation kept), dark enough for the light series.
constexpr int co2BandColourDark(int band) {
  const int rgb = co2BandColour[band];
  const auto dim = [](int channel) { return channel * 3 / 10; };
  return dim((rgb >> 16) & 0xFF) << 16 | dim((rgb >> 8) & 0xFF) << 8 | dim(rgb & 0xFF);
}

// The cross that marks an error code on the chart: at least 3:1 (WCAG) on
// every band and on the chart's paper, light or dark.
inline constexpr int errorMarkerColour = 0xFF0000;
inline constexpr int errorMarkerColourDark = 0xFF7070;
constexpr int themedErrorMarkerColour(bool dark) { return dark ? errorMarkerColourDark : errorMarkerColour; }
inline constexpr int co2BandDefaultThreshold[CO2_BAND_COUNT - 1] = {1000, 1400, 2000};
