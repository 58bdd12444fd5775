// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/screen.h"

#include "data/state.h"

// Messages go through the installed session screen, so one must be installed first.
void sendUserMessage(const char *text, int colour) { sessionScreen().setStatusLine(text, colour); }

bool unsavedDownloadCheck() {
  if (!dataFlags.loggerDownloaded)
    return true;
  sendUserMessage("WARNING: Data is not store !", COLOUR_RED);
  // A yes leaves loggerDownloaded set; connectCompletion clears it once a logger has answered.
  return sessionScreen().confirm("Warning!", "The Data will be cleared! Are you Sure?");
}
