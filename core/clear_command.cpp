// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clear_command.h"

#include "core/unsaved_download.h"
#include "data/datasets.h"
#include "display/redraw.h"

void cClearCallBack() {
  if (!unsavedDownloadCheck())
    return;
  // The port stays open and the logger is not told; data set 0 counts as not
  // shown until the next connection all the same.
  dataSetsCleared();
  dataSetsChanged(2);
}
