#include "data/printing.h"

#include "core/screen.h"

void PrintGraph() {
  if (screen().printMainWindow() == PrintResult::Failed)
    screen().message("Warning!", "Occur Error in Printing!");
}
