// The record table of the main panel and its data-set selector.
#pragma once

// 0 or 1 shows that data set, 2 empties the table.
void update_table(int which);
int tableSelectCallBack(int panel, int control, int event);
