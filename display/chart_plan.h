// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart is to show, as the chart view draws it, and what the view
// tells back about its axes and its cursor.
#pragma once

#include <string>
#include <vector>

#include "base/series_style.h"

constexpr int XAXIS_RECORDS = 0; // x values are record numbers 1..n
constexpr int XAXIS_TIME = 1;    // x values are device times

// The chart's axes: x, the left (temperature) and right (humidity) value axes,
// and the CO2 scale in ppm, which is linked to the humidity axis.
enum class ChartAxis { X, Temperature, Humidity, Co2 };

struct AxisRange {
  double min = 0.0;
  double max = 0.0;
};

// One line of one data set: its points, its error markers and its name.
struct ChartSeries {
  int set = 0;
  int channel = 0;
  int handle = 0;                          // as arrPlotHandle keeps it; the cursor reports it back
  int colour = 0;                          // 0xRRGGBB
  ChartAxis axis = ChartAxis::Temperature; // temperature left; CO2 and humidity right
  const char *name = "";                   // written at the first point
  std::vector<double> x;
  std::vector<double> y;    // error points already at the height they are drawn
  std::vector<int> markers; // indices of the red error crosses
};

// The CO2 comfort bands lie behind the series in ppm on the CO2 scale, in
// co2BandColour: good below the first threshold, bad from the third up. The
// legend names each band with its range (UTF-8).
struct Co2BandPlan {
  bool shown = false;
  double threshold[CO2_BAND_COUNT - 1] = {co2BandDefaultThreshold[0], co2BandDefaultThreshold[1],
                                          co2BandDefaultThreshold[2]};
  char legend[CO2_BAND_COUNT][32] = {};
};

// A decay of CO2 marked on the chart: its fitted curve on the humidity axis
// (mapped as the CO2 line is), none for a decay without a rate, and a label
// at its start saying the rate or why there is none (UTF-8).
struct DecayMark {
  int set = 0;
  bool estimable = false;
  std::vector<double> x, y;
  double labelX = 0, labelY = 0;
  std::string label;
};

struct ChartPlan {
  // The axis ranges below apply (a redraw with rescale); otherwise the axes
  // keep what they show.
  bool rescale = false;
  AxisRange x{1, 1000};
  AxisRange temperature{0, 50};
  AxisRange humidity{0, 100};
  int xAxisLabels = XAXIS_RECORDS; // plain numbers or the device clock
  const char *temperatureTitle = wTempC;
  // In drawing order: later series lie on top.
  std::vector<ChartSeries> series;
  Co2BandPlan co2Bands;
  // Over the CO2 lines, while the CO2 channel is shown.
  std::vector<DecayMark> decays;
};

// Where the chart's cursor stands after the user's last click.
struct ChartCursor {
  bool active = false; // the chart is the window's active control
  int handle = 0;      // the series it snapped to; 0 or less for none
  int index = -1;      // the point's index in that series
};
