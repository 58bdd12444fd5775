// The data display's variables, one owner each, with their first values as at
// start-up. Reset is assigning {}.
#pragma once

// Value ranges: per data set the smallest and largest valid value of each
// channel, the ranges of the chart, and the linear mapping that lays the CO2
// range over the humidity axis.
struct RangeState {
  double lpMaxVal[2][3] = {};
  double lpMinVal[2][3] = {};
  double tmpMinVal[3] = {};
  double tmpMaxVal[3] = {};
  double coefA = 0.0;
  double coefB = 0.0;
};
inline RangeState ranges;

// What the chart shows.
struct ChartState {
  int arrPlotHandle[2][3] = {};
  int plotTextHandle = -2;
};
inline ChartState chart;

// Plot colours, [data set][channel], 0xRRGGBB.
inline constexpr int arrPlotColor[2][3] = {{0x800000, 0x808000, 0x0000FF}, {0xFF00FF, 0xFFFF00, 0x000080}};
