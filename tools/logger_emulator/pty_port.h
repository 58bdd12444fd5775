// SPDX-License-Identifier: GPL-3.0-or-later
// The emulator's end of the serial line: a pseudo-terminal whose slave side
// the PC program opens through a symlink, as if it were the logger's port.
#pragma once

#include <string>

namespace emu {

struct PtyPort {
  int master = -1;       // non-blocking; the emulator reads and writes here
  std::string slaveName; // e.g. /dev/pts/7
  std::string link;      // symlink to slaveName
};

// Opens the pty (slave raw, 9600 8N1) and points link at it, replacing an old
// symlink there. The slave is not held open: the master then reports a hang-up
// whenever the PC side has closed the port.
bool openPort(PtyPort &port, const std::string &link, std::string &error);

// Closes the master and removes the link, if it still points at our slave.
void closePort(PtyPort &port);

// Waits until the PC side has read what was written, or timeoutMs has passed.
// Bytes still unread when the master closes are lost.
void waitUntilRead(const PtyPort &port, int timeoutMs);

} // namespace emu
