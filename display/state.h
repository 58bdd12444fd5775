// SPDX-License-Identifier: GPL-3.0-or-later
// The data display's variables, one owner each, with their first values as at
// start-up. Reset is assigning {}.
#pragma once

#include <string>
#include <vector>

#include "data/state.h"
#include "display/chart_plan.h"

// Value ranges: per data set the smallest and largest valid value of each
// channel, the ranges of the chart, and the linear mapping that lays the CO2
// range over the humidity axis.
struct RangeState {
  double lpMaxVal[DATASET_COUNT][3] = {};
  double lpMinVal[DATASET_COUNT][3] = {};
  double tmpMinVal[3] = {};
  double tmpMaxVal[3] = {};
  double coefA = 0.0;
  double coefB = 0.0;
};
// Writer: display/ranges.cpp
inline RangeState ranges;

// What the chart shows, and the state of its controls as the user set them.
struct ChartState {
  int arrPlotHandle[DATASET_COUNT][3] = {}; // handle of the line last drawn for each series
  int plotTextHandle = -2;                  // the cursor read-out; 0 or less for none
  // Ticks of the periodic refresh that still draw the read-out: a click on
  // the chart makes it 3.
  char updateCursorText = 0;
  int nextPlotHandle = 1; // handles are never reused within a run
  int xAxisMode = XAXIS_RECORDS;
  bool showChannel[3] = {true, true, true}; // temperature, CO2, humidity check boxes
  bool cursorSwitch = false;
  int zoomStyle = 0;
  // The user zoomed, panned or edited an axis since the last redraw with rescale.
  bool viewChanged = false;
  // Chart > Align by Time of Day, and the whole days data set 2 is shifted by
  // while both data sets are aligned (0 while they are not).
  bool alignDays = false;
  bool aligned = false; // as the last redraw drew them
  int alignShiftDays = 0;
  // Chart > Common Time Axis: both data sets on their own device times, and
  // whether the last redraw drew them so.
  bool commonTime = false;
  bool onCommonTime = false;
  // The plan of the last redraw, kept so that its buffers are reused, and the
  // series of earlier redraws not drawn in it, with their buffers.
  ChartPlan plan;
  std::vector<ChartSeries> spareSeries;
};
// Writer: display/chart.cpp, display/chart_commands.cpp, display/cursor_readout.cpp
inline ChartState chart;

// The decays of CO2 in each shown data set, found where the data changed
// (the occupied hours and the outdoor level of the report's settings, the
// room of the set's logger), each with its fitted curve in ppm at its
// records and its label; and whether the chart marks them.
struct ShownDecay {
  int first = 0; // the records it spans, by index
  int last = 0;
  double startCo2 = 0; // ppm at its first record, where its label stands
  bool estimable = false;
  std::vector<double> curve; // ppm at records first .. last; empty without a rate
  std::string label;
};
struct DecayMarkState {
  std::vector<ShownDecay> decays[DATASET_COUNT];
  bool shown = true;
};
// Writer: display/decay_marks.cpp
inline DecayMarkState decayMarks;
