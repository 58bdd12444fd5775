// SPDX-License-Identifier: GPL-3.0-or-later
// The record table of the main window and its data-set selector.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TableChoice {
  std::string label; // the data set's file name as its name control shows it
  int set = 0;
};

// What the table shows: the records of one data set, or nothing.
struct TablePlan {
  std::vector<TableChoice> choices;         // the entries of the data-set selector
  int set = -1;                             // 0 or 1; -1 for an empty table
  int rows = 5;                             // never fewer than 5
  int records = 0;                          // rows that hold a record
  int select = -1;                          // the choice to select; -1 leaves the selection
  const char *temperatureHeading = nullptr; // column 4's heading; nullptr leaves it
};

// 0 or 1 shows that data set, 2 empties the table.
void update_table(int which);
// The table of a download in progress: data set 0's records so far, under
// its name, though it is not yet a data set to choose.
void update_download_table();
// The user chose an entry of the data-set selector (its set, 0 or 1).
void tableSelectCallBack(int which);

// Column 0..5 of a record row as the table shows it: number, date, time,
// temperature, humidity, CO2. Never longer than size - 1, whatever the value.
void recordCellText(int set, int row, int column, char *text, std::size_t size);
// What an error cell's code means; empty for any other cell.
std::string recordCellTip(int set, int row, int column);
// An error cell: shown as "E" and the code on red.
bool recordCellIsError(int set, int row, int column);
