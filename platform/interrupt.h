// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C for the command line: the first asks the running session to quit, as
// the status pop-up's Quit does; a second ends the process at once. A command
// that keeps what it has (a download, a collection) takes a stop of its
// systemd unit, a logout or a shutdown (SIGTERM) and a closed terminal
// (SIGHUP) the same way, so that what arrived is written and archived.
#pragma once

namespace platform {

void installInterruptHandler();
// SIGTERM and SIGHUP too, from now on, as Ctrl+C.
void quitOnEndSignals();
// Whether Ctrl+C (or one of those) came since the handler was installed.
bool interrupted();
// The exit status that tells which one came, as a shell tells a process
// killed by it: 128 + its number (130 for Ctrl+C); 0 when none came.
int interruptExitStatus();
// Whether the one that came is Ctrl+C.
bool interruptedByCtrlC();

} // namespace platform
