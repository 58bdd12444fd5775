// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C for the command line: the first asks the running session to quit, as
// the status pop-up's Quit does; a second ends the process at once.
#pragma once

namespace platform {

void installInterruptHandler();
// Whether Ctrl+C came since the handler was installed.
bool interrupted();

} // namespace platform
