// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown of the program.
#pragma once

// Events of the main window that the logic acts on.
enum class PanelEvent { Close, Resize };

// Every piece of state back to its first value, the data sets pointed into
// their storage and the received lines going to the answer parser (the state
// before start-up).
void resetProgramState();

void startUp_Init();
void end_saveInformation();
// The Exit command: ends the program after the unsaved-download check.
void ExitProgram();
void pMonitorCallBack(PanelEvent event);
