// The record table of the main window and its data-set selector.
#pragma once

#include <string>
#include <vector>

// What the table shows: the records of one data set, or nothing.
struct TablePlan {
  int set = -1;                     // 0 or 1; -1 for an empty table
  std::vector<std::string> choices; // the entries of the data-set selector
};

// 0 or 1 shows that data set, 2 empties the table.
void update_table(int which);
// The user chose an entry of the data-set selector (0 or 1).
void tableSelectCallBack(int which);
