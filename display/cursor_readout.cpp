// SPDX-License-Identifier: GPL-3.0-or-later
// The text shown at the chart's cursor: which series, which point, when, and
// the value with its unit or the logger's error code.
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "base/fill_text.h"
#include "base/series_style.h"
#include "data/error_code.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "display/texts.h"
#include "seams/screen.h"

namespace {

// A value in printf's fixed notation, as the read-out has always shown it:
// the largest double has 309 digits.
std::string fixed(const char *format, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The values of a series as the logger gave them (CO2 in ppm), or null where
// the data set holds no such record.
const double *recordedValue(int set, int channel, int index) {
  if (!validSet(set) || channel < 0 || channel > 2 || index < 0 || !dataSets.vTemPtr[set])
    return nullptr;
  if (index >= dataSets.loggedLength[set] || index >= DATASET_RECORDS)
    return nullptr;
  const double *source = channel == CHANNEL_TEMPERATURE ? dataSets.vTemPtr[set]
                         : channel == CHANNEL_CO2       ? dataSets.vTem2Ptr[set]
                                                        : dataSets.vRhPtr[set];
  return &source[index];
}

} // namespace

void cursorReadoutText(int set, int channel, int index, char *text, std::size_t size) {
  if (size == 0)
    return;
  text[0] = '\0';
  const double *recorded = recordedValue(set, channel, index);
  if (!recorded)
    return;
  const double value = *recorded;
  char date[12], time[12];
  cRtc2Rtc(dataSets.rtcPtr[set][index], date, time);

  // The read-out is cut at the buffer, a long error code or a value far out
  // of range with it.
  const char *name = wSeriesName[channel];
  std::string readout;
  if (isErrorValue(value)) {
    readout = fillText(TEXT_READOUT_ERROR, name, index, date, time, errorCodeText(value));
  } else if (channel == CHANNEL_TEMPERATURE) {
    const char unit[2] = {dataSets.eUnit[set], '\0'};
    readout = fillText(TEXT_READOUT_TEMPERATURE, name, index, date, time, fixed("%.1f", value), unit);
  } else {
    readout = fillText(channel == CHANNEL_CO2 ? TEXT_READOUT_CO2 : TEXT_READOUT_HUMIDITY, name, index, date, time,
                       fixed(channel == CHANNEL_CO2 ? "%.0f" : "%.1f", value));
  }
  copyText(text, size, readout.c_str());
}

std::string chartErrorTip(int set, int channel, int index) {
  const double *recorded = recordedValue(set, channel, index);
  return recorded ? errorValueTip(*recorded) : std::string();
}

bool cursorReadoutTick() {
  chart.updateCursorText -= 1;
  const ChartCursor cursor = windowScreen().chartCursor();
  if (!cursor.active || !chart.cursorSwitch) {
    windowScreen().setChartCursorVisible(false);
    if (chart.plotTextHandle > 0)
      windowScreen().removeCursorText();
    chart.plotTextHandle = -2;
    return true;
  }
  windowScreen().setChartCursorVisible(true);
  if (cursor.handle <= 0)
    return true;

  for (int set = 0; set < DATASET_COUNT; ++set)
    for (int channel = 0; channel < 3; ++channel) {
      if (chart.arrPlotHandle[set][channel] != cursor.handle)
        continue;
      char text[80];
      cursorReadoutText(set, channel, cursor.index, text, sizeof text);
      // A point the data set no longer holds (the data changed since the
      // redraw) has nothing to show.
      if (text[0] == '\0')
        return true;
      windowScreen().showCursorText(text); // replaces the one shown before
      chart.plotTextHandle = 1;
      return true;
    }
  return false;
}
