// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: a process that builds the program's
// main window (the same widgets, laid out alike) with nothing of the program
// behind it, no settings, no data sets, no ports, and says when that window
// is first painted, the way the program does.
#include <QApplication>
#include <cstdio>

#include "ui/main_window.h"
#include "ui/program.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  ui::MainWindow window;
  ui::afterFirstPaint(window, [] {
    std::fputs("first paint\n", stdout);
    std::fflush(stdout);
  });
  window.show();
  return QApplication::exec();
}
