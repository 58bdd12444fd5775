#include "data/record_table.h"

#include "core/screen.h"

void update_table(int) {
  // Until the table learns its rows, every request leaves it empty.
  screen().showTable(TablePlan{});
}

void tableSelectCallBack(int which) {
  if (which >= 0)
    update_table(which);
}

// Still to be filled.
void recordCellText(int, int, int, char *text, std::size_t size) {
  if (size > 0)
    text[0] = '\0';
}
bool recordCellIsError(int, int, int) { return false; }
