// SPDX-License-Identifier: GPL-3.0-or-later
// The text shown at the chart's cursor: which series, which point, when, and
// the value with its unit or the logger's error code.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/device_clock.h"
#include "base/series_style.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "seams/screen.h"

void cursorReadoutText(int set, int channel, int index, char *text, std::size_t size) {
  if (size == 0)
    return;
  text[0] = '\0';
  if (!validSet(set) || channel < 0 || channel > 2 || index < 0 || !dataSets.vTemPtr[set])
    return;
  if (index >= dataSets.loggedLength[set] || index >= DATASET_RECORDS)
    return;

  const double *source = channel == CHANNEL_TEMPERATURE ? dataSets.vTemPtr[set]
                         : channel == CHANNEL_CO2       ? dataSets.vTem2Ptr[set]
                                                        : dataSets.vRhPtr[set];
  const double value = source[index];
  char date[12], time[12];
  cRtc2Rtc(dataSets.rtcPtr[set][index], date, time);

  if (isErrorValue(value)) {
    // The code is kept as a double: a value read from a file may be far beyond
    // any int. Two digits at least, a longer code in full (cut at the buffer).
    const double code = std::trunc(value - VALUE_ERROR_BASE);
    if (code < 100)
      std::snprintf(text, size, " %s%i# %s %s E%02d", wSeriesName[channel], index, date, time, static_cast<int>(code));
    else
      std::snprintf(text, size, " %s%i# %s %s E%.0f", wSeriesName[channel], index, date, time, code);
    return;
  }
  switch (channel) {
  case CHANNEL_TEMPERATURE: {
    const char unit[2] = {dataSets.eUnit[set], '\0'};
    std::snprintf(text, size, " %s%i# %s %s %.1f%s", wSeriesName[channel], index, date, time, value, unit);
    break;
  }
  case CHANNEL_CO2:
    std::snprintf(text, size, " %s%i# %s %s %.0fppm", wSeriesName[channel], index, date, time, value);
    break;
  default:
    std::snprintf(text, size, " %s%i# %s %s %.1f%%", wSeriesName[channel], index, date, time, value);
    break;
  }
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
