// SPDX-License-Identifier: GPL-3.0-or-later
// The guard in front of every command that would discard a download nobody
// saved: connect, download, the automatic search, both loads, clear and exit.
#pragma once

// Warns and asks when data set 0 holds a download that was not saved. True
// when the command may go ahead.
bool unsavedDownloadCheck();
