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
