// SPDX-License-Identifier: GPL-3.0-or-later
// Display work done on every timer tick after the session step: the cursor
// read-out, the hover labels of the file names, the port status, and the
// chart and table of a download in progress.
#pragma once

// Ticks between two redraws of a download in progress: at most one a second.
constexpr unsigned int DOWNLOAD_REDRAW_TICKS = 10;

void refreshPanel();
// The records of the running download so far on the chart and in the table,
// once a second while new ones came. The chart follows the data until the
// user zooms; then it keeps the user's view.
void showDownloadSoFar();
// A download starts: none of its records are shown yet.
void restartDownloadRefresh();
