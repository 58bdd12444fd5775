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
  allMinMax_process(true, dataFlags.fileSecond);
  CO2Value2Rh_yAxis(true, dataFlags.fileSecond);
  update_chart(chart.viewChanged ? 0 : 1, true);
  update_download_table();
}

void restartDownloadRefresh() { refresh.downloadShown = 0; }

void refreshPanel() {
  showDownloadSoFar();
  if (chart.updateCursorText != 0 && !cursorReadoutTick())
    return;
  if (session.tick100msCnt % 5 != 0)
    return;
  windowScreen().refreshHoverLabels(dataFlags.fileFirst, dataFlags.fileSecond);
  windowScreen().setPortStatus(portStatusText());
}
