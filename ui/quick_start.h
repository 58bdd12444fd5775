// SPDX-License-Identifier: GPL-3.0-or-later
// Help > Quick Start: the first steps with the program, from the start to a
// saved download and a comparison, for a user without the README at hand.
#pragma once

class QWidget;

namespace ui {

// The steps as the box shows them (plain text, one step a paragraph).
const char *quickStartText();
// Shows the box (QUICK_START_DIALOG) without waiting for it, or raises the one
// that is already open.
void showQuickStart(QWidget *parent);

} // namespace ui
