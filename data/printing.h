// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the main window.
#pragma once

// The Print command: the main window as it is on the screen, after the print
// dialog; a failure is reported, a cancel is not.
void PrintGraph();
