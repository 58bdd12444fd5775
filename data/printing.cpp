// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/printing.h"

#include "data/texts.h"
#include "seams/screen.h"

// Prints the main window; only a Failed result raises a message, any other returns silently.
void PrintGraph() {
  if (windowScreen().printMainWindow() == PrintResult::Failed)
    sessionScreen().message(TEXT_PRINT_FAILED_TITLE, TEXT_PRINT_FAILED);
}
