// SPDX-License-Identifier: GPL-3.0-or-later
// What every change of the data is followed by, in this order: the decays of
// CO2 the chart marks, the value ranges of the shown data sets, the CO2 mapping over the humidity axis, the
// chart redrawn with those ranges, and the table.
#pragma once

// The chart redrawn with the data's ranges: the user's zoom and axis edits
// give way (the Redraw command).
void redrawWithRanges();
// The data sets changed: redrawn with their ranges, and the table shows data
// set `set` (0 or 1), or nothing (2).
void dataSetsChanged(int set);
