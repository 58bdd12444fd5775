// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/unsaved_download.h"

#include "core/texts.h"
#include "data/state.h"
#include "seams/screen.h"

bool unsavedDownloadCheck() {
  if (!dataFlags.loggerDownloaded)
    return true;
  sendUserMessage(TEXT_DOWNLOAD_NOT_SAVED, COLOUR_RED);
  return sessionScreen().confirm(TEXT_WARNING, TEXT_CLEAR_DOWNLOAD);
}
