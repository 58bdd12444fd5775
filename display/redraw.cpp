// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/redraw.h"

#include "data/record_table.h"
#include "display/chart.h"
#include "display/decay_marks.h"
#include "display/ranges.h"

// Refreshes the display; ranges come before the CO2 mapping because that reads the coefficients
// they leave behind.
void redrawWithRanges() {
  allMinMax_process();
  CO2Value2Rh_yAxis();
  update_chart(1);
}

void dataSetsChanged(int set) {
  findShownDecays();
  redrawWithRanges();
  update_table(set);
}
