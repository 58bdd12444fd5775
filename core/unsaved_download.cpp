// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/unsaved_download.h"

#include "data/state.h"
#include "seams/screen.h"

bool unsavedDownloadCheck() {
  if (!dataFlags.loggerDownloaded)
    return true;
  sendUserMessage("WARNING: Data is not store !", COLOUR_RED);
  return sessionScreen().confirm("Warning!", "The Data will be cleared! Are you Sure?");
}
