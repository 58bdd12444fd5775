// The whole program on the Qt screen: wiring, start-up, the automatic search,
// the event loop and the end.
#pragma once

class SerialIo;

namespace ui {

class QtScreen;

// Connects every control, menu item and the timer of the windows to its callback.
void connectCallbacks(QtScreen &screen);

// Installs the screen and the ports, starts up, shows the main window, searches
// for the logger and runs the event loop until the program ends; returns the
// exit status. A QApplication must exist.
int runVentarium(QtScreen &screen, SerialIo &ports);

} // namespace ui
