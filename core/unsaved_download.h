// SPDX-License-Identifier: GPL-3.0-or-later
// The guard in front of every command that would discard a download nobody
// saved: connect, download, the automatic search, both loads, clear and exit.
#pragma once

// Warns and asks when data set 0 holds a download that was not saved. True
// when the command may go ahead.
bool unsavedDownloadCheck();

// The same at exit, with a third answer: save first. True when the program
// may end: nothing unsaved, a yes, or a save that wrote the download.
bool unsavedDownloadCheckOfferingSave();
