// SPDX-License-Identifier: GPL-3.0-or-later
// Help > About: the program, its version, the settings file in use and where
// each port COMn leads on this system, for a user who must tell support.
#pragma once

class QWidget;

namespace ui {

// Shows the box (ABOUT_DIALOG) without waiting for it, or raises the one that
// is already open.
void showAboutDialog(QWidget *parent);

} // namespace ui
