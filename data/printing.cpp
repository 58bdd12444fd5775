// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/printing.h"

#include "seams/screen.h"

void PrintGraph() {
  if (windowScreen().printMainWindow() == PrintResult::Failed)
    sessionScreen().message("Warning!", "Occur Error in Printing!");
}
