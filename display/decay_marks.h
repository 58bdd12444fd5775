// SPDX-License-Identifier: GPL-3.0-or-later
// The decays of CO2 the chart marks: found in each shown data set where the
// data change, not at every redraw, and planned onto the chart with its
// mapping of the CO2 scale.
#pragma once

#include <vector>

#include "display/chart_plan.h"

// Finds the decays of the shown data sets anew, under the report's occupied
// hours and outdoor level and with the room of each set's logger.
void findShownDecays();
// Adds the marks of data set `set` (its first n records drawn) for a redraw:
// x the record's device time plus shift, or its record number; the curve's
// and the label's ppm put on the humidity axis as y = a ppm + b.
// Chart > CO2 decays: the marks shown or not, the menu's mark set and the
// chart redrawn; and the same as local.ini gives it, without a redraw.
void decayMarksCallBack(bool shown);
void setDecayMarksShown(bool shown);
void planDecayMarks(std::vector<DecayMark> &marks, int set, int n, bool time, double shift, double a, double b);
