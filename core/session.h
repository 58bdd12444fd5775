// SPDX-License-Identifier: GPL-3.0-or-later
// The session controller: every exchange with the logger (connect, download,
// one setting) is driven from the 100 ms timer. The answer parser and the timer
// never call each other; they meet only in the session state (core/state.h).
#pragma once

#include "core/state.h"

// Sends the command of the letter and makes it the session's command in
// progress, sent or not: one that could not go out is waited for until the
// session times out.
void sendSessionCommand(char letter);

// One tick of the 100 ms timer.
void timeTickCallBack();
// The Connect button.
void dataloggerInfoCallBack();
// The Download button.
void cDownloadCallBack();
// The automatic search: the selected port, then every other port that opens,
// until a logger answers (at start-up and from the port menu).
void AutoConnectCallBack();
// The Quit button (and the close box) of the status pop-up.
void QuitDownloadCallBack();

// The transitions the other modules ask of the session (session, which only
// the controller and the answer parser change):
// the settings panel is shown or closed,
void setupPanelOpened();
void setupPanelClosed();
// one of its buttons sends `letter` on the next ticks until the logger
// acknowledges it,
void startSetting(char letter);
// the program ends once the running session has, which is quit now,
void endAfterSession();
// and the session goes back to idle with no outcome, as before the first one
// (start-up, and the command line between two loggers).
void resetSession();
