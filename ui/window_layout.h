// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the screen it opens on: as large as it likes to be, but
// never larger than the screen's free area, and as the user left it in the
// last run (local.ini's [Window]).
#pragma once

class QScreen;

namespace ui {

class MainWindow;

// Before the window is shown: the kept layout, then fitted into `screen`
// (the primary one when none is given).
void openMainWindowOnScreen(MainWindow &window, QScreen *screen = nullptr);

// Once the window is on the screen, in the frame the window manager gave it:
// the layout a change is told from.
void noteMainWindowShown(MainWindow &window);

// At the exit: what the user changed since the window was shown, for
// local.ini.
void keepMainWindowLayout(MainWindow &window);

} // namespace ui
