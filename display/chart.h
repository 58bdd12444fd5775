// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of both data sets, its axes and the user's commands on it.
#pragma once

#include <cstddef>
#include <string>

struct AxisRange;

// Redraws the chart; with rescale 1 the axis ranges are set from the data first.
// A quiet redraw is one the program does on its own (during a download): it
// warns of nothing.
void update_chart(char rescale, bool quiet = false);
// The x range a redraw with rescale gives the shown data sets in the current
// x-axis mode.
AxisRange dataXRange();
// Draws one series of one data set (into the plan of the redraw in progress).
void update_channel(int channel, char set);
// Links the CO2 scale and the humidity axis: 0, the humidity axis leads; else
// the CO2 scale leads. Then refreshes the date label of the x axis.
void update_yAxis(char fromCo2Axis);

// What the user did on the chart.
enum class ChartEvent { LeftClick, LeftRelease, Zoom, AxisChange };
void mDataChartCallBack(ChartEvent event);
// The user changed the range of the CO2 scale.
void mDataChart_2CallBack();
// The x-axis switch: XAXIS_RECORDS or XAXIS_TIME.
void xAxisTimeRecordsCallBack(int mode);
// A channel's check box (temperature 0, CO2 1, humidity 2).
void cShowChannelCallBack(int channel, bool shown);
void cCursorCallBack(bool on);
void cRedrawCallBack();
void mRedrawCallBack();
void zoomStyleCallBack(int style);
// Chart > Align by Time of Day: with both data sets shown, data set 2 is
// shifted by whole days onto data set 1's first day, on one time axis.
void alignDaysCallBack(bool on);
// Chart > Common Time Axis: both data sets shown on their own device times.
void commonTimeCallBack(bool on);
// The chart menu's CO2 comfort bands item.
void co2BandsCallBack(bool shown);
// The bands as local.ini gives them (co2Bands, which only the chart's
// commands change), without a redraw.
void setCo2Bands(const int (&threshold)[3], bool shown);

// One tick of the periodic refresh while updateCursorText runs down: the
// read-out at the chart's cursor, drawn anew. False when the cursor stands on
// a plot that is none of the series (an error marker, say): the rest of the
// tick is then skipped.
bool cursorReadoutTick();

// The cursor read-out of a point: " <name><index># <date> <time> <value><unit>",
// or "E" and the error code for an error value. Never longer than size - 1.
void cursorReadoutText(int set, int channel, int index, char *text, std::size_t size);
// What the error value of a series' record means, for the tip at its marker;
// empty where the record holds a measurement.
std::string chartErrorTip(int set, int channel, int index);
