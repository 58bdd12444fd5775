// SPDX-License-Identifier: GPL-3.0-or-later
// Whether stderr is a terminal: the command line's progress is then a bar
// redrawn in place, and plain lines for a file or a pipe.
#pragma once

namespace platform {

bool stderrIsTerminal();

} // namespace platform
