// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program on the Qt screen: wiring, start-up, the automatic search,
// the event loop and the end.
#pragma once

#include <functional>

class QWidget;
class SerialIo;

namespace ui {

class QtScreen;

// Connects every control, menu item and the timer of the windows to its callback.
void connectCallbacks(QtScreen &screen);

// Calls `call` once after the first paint of the widget, in a later pass of the
// event loop (after a second at the latest, painted or not). The call is
// dropped with the widget.
void afterFirstPaint(QWidget &widget, std::function<void()> call);

// Installs the screen and the ports, starts up, shows the main window, searches
// for the logger once the window is painted, and runs the event loop until the program ends; returns the
// exit status. A QApplication must exist.
int runVentarium(QtScreen &screen, SerialIo &ports);

} // namespace ui
