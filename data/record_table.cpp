// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record_table.h"

#include <cstdio>
#include <string>

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "base/series_style.h"
#include "data/error_code.h"
#include "data/state.h"
#include "seams/screen.h"

// Builds a TablePlan from the flags and the data sets, hands it to the window's showTable, and
// answers for the text, tip and error state of single cells. The plan carries counts and choices,
// not cell contents: those are read from dataSets by set, row and column at each call. Plans and
// cells share one limit, the logged length held between 0 and DATASET_RECORDS, so the rows that
// only pad the table come out empty.
static int recordCount(int set) {
  const int n = dataSets.loggedLength[set];
  return n < 0 ? 0 : n < DATASET_RECORDS ? n : DATASET_RECORDS;
}

void update_table(int which) {
  // With only the second file loaded, a request for 0 becomes 1 and stays there. With neither
  // loaded, 0 becomes 1 and then 0 again, and the empty choices decide. A request for 2 passes
  // both tests unchanged and empties the table, though the selector keeps its entries.
  TablePlan plan;
  // A request for a data set that is not shown falls back to the other one.
  if (dataFlags.fileFirst)
    plan.choices.push_back({windowScreen().dataSetName(0), 0});
  else if (which == 0)
    which = 1;
  if (dataFlags.fileSecond)
    plan.choices.push_back({windowScreen().dataSetName(1), 1});
  else if (which == 1)
    which = 0;

  // The empty table: five empty rows, the selection left as it is.
  if (plan.choices.empty() || (which != 0 && which != 1)) {
    windowScreen().showTable(plan);
    return;
  }

  plan.set = which;
  plan.records = recordCount(which);
  // Three records give five rows, two of them blank; eight records give eight.
  plan.rows = plan.records > 5 ? plan.records : 5;
  plan.select = which;
  const char unit = dataSets.eUnit[which];
  plan.temperatureHeading = isFahrenheit(unit) ? wTempF : wTempC;
  windowScreen().showTable(plan);
}

void update_download_table() {
  TablePlan plan;
  plan.choices.push_back({windowScreen().dataSetName(0), 0});
  if (dataFlags.fileSecond)
    plan.choices.push_back({windowScreen().dataSetName(1), 1});
  plan.set = 0;
  plan.records = recordCount(0);
  plan.rows = plan.records > 5 ? plan.records : 5;
  plan.select = 0;
  const char unit = dataSets.eUnit[0];
  plan.temperatureHeading = isFahrenheit(unit) ? wTempF : wTempC;
  windowScreen().showTable(plan);
}

void tableSelectCallBack(int which) {
  if (which >= 0)
    update_table(which);
}

// The value of a value column (3 temperature, 4 humidity, 5 CO2), or null.
static const double *cellValue(int set, int row, int column) {
  if (!validSet(set) || row < 0 || row >= recordCount(set) || !dataSets.vTemPtr[set])
    return nullptr;
  // The column order is not the channel order: humidity comes before CO2 here, and CO2 lies in
  // vTem2Ptr.
  switch (column) {
  case 3:
    return &dataSets.vTemPtr[set][row];
  case 4:
    return &dataSets.vRhPtr[set][row];
  case 5:
    return &dataSets.vTem2Ptr[set][row];
  default:
    return nullptr;
  }
}

void recordCellText(int set, int row, int column, char *text, std::size_t size) {
  if (size == 0)
    return;
  // Emptied before the checks, so that every early return below leaves a terminated string.
  text[0] = '\0';
  if (!validSet(set) || row < 0 || row >= recordCount(set) || !dataSets.vTemPtr[set])
    return;

  if (column == 0) {
    std::snprintf(text, size, "%i  ", static_cast<int>(dataSets.xArrIdx[set][row]));
    return;
  }
  if (column == 1 || column == 2) {
    char date[12], time[12];
    cRtc2Rtc(dataSets.rtcPtr[set][row], date, time);
    copyText(text, size, column == 1 ? date : time);
    return;
  }
  const double *value = cellValue(set, row, column);
  if (!value)
    return;
  // Every cell keeps two blanks to its right; a long code is cut at the buffer.
  if (isErrorValue(*value)) {
    copyText(text, size, (errorCodeText(*value) + "  ").c_str());
    return;
  }
  std::snprintf(text, size, column == 5 ? "%.0f  " : "%.1f  ", *value);
}

std::string recordCellTip(int set, int row, int column) {
  const double *value = cellValue(set, row, column);
  return value ? errorValueTip(*value) : std::string();
}

bool recordCellIsError(int set, int row, int column) {
  const double *value = cellValue(set, row, column);
  return value && isErrorValue(*value);
}
