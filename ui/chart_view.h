// The chart as QCustomPlot draws it: the chart itself and the CO2 scale that
// stands beside it.
#pragma once

class QCustomPlot;
struct ChartPlan;

namespace ui {

// Axis colours, labels and first ranges; keeps the CO2 scale level with the chart.
void setUpChartAxes(QCustomPlot *graph, QCustomPlot *co2Axis);
void drawChartPlan(QCustomPlot *graph, QCustomPlot *co2Axis, const ChartPlan &plan);
// One of the four interactive zoom behaviours of the chart.
void setChartZoomStyle(QCustomPlot *graph, int style);

} // namespace ui
