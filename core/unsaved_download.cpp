// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/unsaved_download.h"

#include "core/file_commands.h"
#include "core/texts.h"
#include "data/state.h"
#include "seams/screen.h"

bool unsavedDownloadCheck() {
  if (!dataFlags.loggerDownloaded)
    return true;
  sendUserMessage(TEXT_DOWNLOAD_NOT_SAVED, COLOUR_RED);
  return sessionScreen().confirm(TEXT_WARNING, TEXT_CLEAR_DOWNLOAD);
}

bool unsavedDownloadCheckOfferingSave() {
  if (!dataFlags.loggerDownloaded)
    return true;
  sendUserMessage(TEXT_DOWNLOAD_NOT_SAVED, COLOUR_RED);
  switch (sessionScreen().confirmOrOffer(TEXT_WARNING, TEXT_CLEAR_DOWNLOAD, TEXT_SAVE_THEN_EXIT)) {
  case ConfirmAnswer::Yes:
    return true;
  case ConfirmAnswer::No:
    return false;
  case ConfirmAnswer::Offer:
    break;
  }
  // A save cancelled, refused or failed leaves the download unsaved: the
  // program stays, as it says why where it failed.
  SaveFileCallBack();
  return !dataFlags.loggerDownloaded;
}
