// The chart of both data sets and the axis link of the CO2 scale.
#pragma once

// Redraws the chart; with rescale 1 the axis ranges are set from the data first.
void update_chart(char rescale);
// Aligns the CO2 axis with the chart's right axis (0) or the other way round.
void update_yAxis(char fromCo2Axis);
