// The chart of both data sets and the axis link of the CO2 scale.
#pragma once

extern int arrPlotHandle[2][3];
extern int plotTextHandle;

// Redraws the chart; with rescale 1 the axis ranges are set from the data first.
void update_chart(char rescale);
// Aligns the CO2 axis with the chart's right axis (0) or the other way round.
void update_yAxis(char fromCo2Axis);

// Plot colours, [data set][channel], 0xRRGGBB.
extern const int arrPlotColor[2][3];

// Axis colours and the CO2 scale beside the chart, set once at start-up.
void initChartAxes();
// One of the four interactive zoom behaviours of the chart.
void setZoomStyle(int style);
