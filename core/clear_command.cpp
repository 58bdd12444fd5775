// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clear_command.h"

#include "core/unsaved_download.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/ranges.h"

void cClearCallBack() {
  if (!unsavedDownloadCheck())
    return;
  // The port stays open and the logger is not told; data set 0 counts as not
  // shown until the next connection all the same.
  dataFlags.fileFirst = false;
  dataFlags.fileSecond = false;
  dataFlags.file1Saved = true;
  dataFlags.loggerConnected = false;
  dataFlags.loggerDownloaded = false;
  dataFlags.downloadCmd = false;
  clearFile_InfoData(0);
  clearFile_InfoData(1);
  allMinMax_process();
  CO2Value2Rh_yAxis();
  update_chart(1);
  update_table(2);
}
