// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal.h"

#include <unistd.h>

namespace platform {

bool stderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

} // namespace platform
