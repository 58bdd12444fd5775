// SPDX-License-Identifier: GPL-3.0-or-later
// Value ranges of the data sets and the chart axes derived from them.
//
// Each data set keeps the smallest and largest valid value of each channel,
// folded in record by record as a download receives them, or over the whole
// set by whoever filled it from elsewhere (a file). The chart ranges come from
// the data sets that are shown, and CO2 is drawn on the humidity axis through
// a linear mapping that lays the CO2 range exactly over the humidity range.
#pragma once

#include "display/state.h"

void fileMinMax_Init(unsigned char set);
void GetLogMaxMinVal(double temperature, double co2, double humidity, unsigned char set);
// The ranges of a data set from its records alone, as fileMinMax_Init and one
// GetLogMaxMinVal per record leave them.
void foldDataSetRanges(unsigned char set);
void allMinMax_Init();
// The chart ranges from the data sets that count as shown: those the data
// flags say, or the ones given (a download fills data set 0 before it counts
// as shown).
void allMinMax_process();
void allMinMax_process(bool firstShown, bool secondShown);
// The CO2 of the shown data sets laid over the humidity axis, as the flags say
// or as given (as allMinMax_process is given them during a download).
void CO2Value2Rh_yAxis();
void CO2Value2Rh_yAxis(bool firstShown, bool secondShown);
