// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panel_refresh.h"

#include "core/state.h"
#include "data/record_table.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "display/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/screen.h"

// The read-out at the chart's cursor, drawn anew on each of the ticks after a
// click. False when the cursor stands on a plot that is none of the series
// (an error marker, say): the rest of the tick is then skipped.
static bool cursorReadout() {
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

  for (int set = 0; set < 2; ++set)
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

void showDownloadSoFar() {
  if (session.wState != SESSION_DOWNLOAD)
    return;
  const unsigned int ticks = session.tick100msCnt - session.downloadStartTick;
  const int received = dataSets.loggedLength[0];
  if (ticks == 0 || ticks % DOWNLOAD_REDRAW_TICKS != 0 || received <= refresh.downloadShown)
    return;
  refresh.downloadShown = received;
  // The ranges grow record by record with the download; a view the user
  // chose stays. Data set 1 counts as shown while it fills: without it the
  // ranges would be those of no data set, and working them out would empty
  // the ranges its records have gathered so far.
  const bool shownBefore = dataFlags.fileFirst;
  dataFlags.fileFirst = true;
  allMinMax_process();
  dataFlags.fileFirst = shownBefore;
  CO2Value2Rh_yAxis();
  chart.quietRedraw = true;
  update_chart(chart.viewChanged ? 0 : 1);
  chart.quietRedraw = false;
  update_download_table();
}

void refreshPanel() {
  showDownloadSoFar();
  if (refresh.updateCursorText != 0) {
    refresh.updateCursorText -= 1;
    if (!cursorReadout())
      return;
  }
  if (session.tick100msCnt % 5 != 0)
    return;
  windowScreen().refreshHoverLabels(dataFlags.fileFirst, dataFlags.fileSecond);
  windowScreen().setPortStatus(portStatusText());
}
