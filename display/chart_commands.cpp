// SPDX-License-Identifier: GPL-3.0-or-later
// The user's commands on the chart: clicks, zoom and axis edits, the x-axis
// switch, the channel check boxes, the cursor switch, redraw, the zoom style,
// the alignment by time of day and the CO2 bands.
#include <algorithm>

#include "data/state.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "display/redraw.h"
#include "display/state.h"
#include "display/texts.h"
#include "seams/screen.h"

void mDataChartCallBack(ChartEvent event) {
  switch (event) {
  case ChartEvent::LeftClick:
  case ChartEvent::LeftRelease:
    // The periodic refresh follows the cursor the user just placed; whether a
    // read-out is shown at all is its decision.
    chart.updateCursorText = 3;
    break;
  case ChartEvent::Zoom:
  case ChartEvent::AxisChange:
    chart.viewChanged = true;
    update_yAxis(0);
    break;
  }
}

void mDataChart_2CallBack() {
  chart.viewChanged = true;
  update_yAxis(1);
}

void xAxisTimeRecordsCallBack(int mode) {
  const int wanted = mode == XAXIS_TIME ? XAXIS_TIME : XAXIS_RECORDS;

  // The visible interval is kept: its ends are converted through the first
  // record's time and the sample rate of the data set that is shown.
  const int ref = dataFlags.fileFirst ? 0 : 1;
  const bool hasRecords = dataSets.rtcPtr[ref] && dataSets.loggedLength[ref] > 0;
  const double t0 = dataSets.rtcPtr[ref] ? dataSets.rtcPtr[ref][0] : 0.0;
  const double r = dataSets.eSampleRate[ref];

  // Records without a sample rate have no place on a time axis the interval
  // could be converted to: the axis, its labels and the switch stay on record
  // numbers, and the user learns why. (Before anything is recorded there is
  // nothing to place, and the labels just follow the switch.)
  if (!(r > 0) && wanted == XAXIS_TIME && hasRecords) {
    chart.xAxisMode = XAXIS_RECORDS;
    windowScreen().setXAxisLabels(XAXIS_RECORDS);
    update_chart(0); // sets the switch back
    sendUserMessage(TEXT_NO_SAMPLE_RATE, COLOUR_RED);
    return;
  }

  chart.xAxisMode = wanted;
  windowScreen().setXAxisLabels(wanted);
  if (!hasRecords && !(r > 0))
    return;

  const AxisRange x = windowScreen().chartRange(ChartAxis::X);
  AxisRange converted{0, 0};
  if (r > 0) {
    if (wanted == XAXIS_TIME)
      converted = {(x.min - 1) * r + t0, (x.max - 1) * r + t0};
    else
      converted = {(x.min - t0) / r + 1, (x.max - t0) / r + 1};
  }
  // An interval that does not convert gives way to the whole data, so that
  // the plots and the axis never show different modes.
  windowScreen().setChartRange(ChartAxis::X, converted.min < converted.max ? converted : dataXRange());
  update_chart(0);
}

void cShowChannelCallBack(int channel, bool shown) {
  if (channel >= 0 && channel <= 2)
    chart.showChannel[channel] = shown;
  update_chart(0);
}

void cCursorCallBack(bool on) { chart.cursorSwitch = on; }

void cRedrawCallBack() { redrawWithRanges(); }
void mRedrawCallBack() { redrawWithRanges(); }

void zoomStyleCallBack(int style) {
  if (style < 0 || style > 3)
    return;
  chart.zoomStyle = style;
  windowScreen().setZoomStyle(style);
}

void alignDaysCallBack(bool on) {
  chart.alignDays = on;
  // Into or out of the aligned view the redraw sets the data ranges itself.
  update_chart(0);
}

void commonTimeCallBack(bool on) {
  chart.commonTime = on;
  update_chart(0);
}

void setCo2Bands(const int (&threshold)[3], bool shown) {
  std::copy(threshold, threshold + 3, co2Bands.threshold);
  co2Bands.shown = shown;
}

void co2BandsCallBack(bool shown) {
  co2Bands.shown = shown;
  windowScreen().setCo2BandsChecked(shown);
  update_chart(0);
}
