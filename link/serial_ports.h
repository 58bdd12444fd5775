// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports COM1..COM16: which of them can be opened, the port menu, and
// opening the selected one with the logger's line settings.
#pragma once

#include <string>
#include <string_view>

#include "seams/serial_io.h"

void openCMPort(int port);
void check_COMPort_available(int flag);
// The user chose port n (1..16) in the port menu.
void COMPortSelectCallBack(int port);

// The device path of COMn on this system: the one local.ini gives, or the
// system's default name.
std::string portDevicePath(int port);

// What became of opening a port, in a word or two ("in use"), as the Port
// menu, the status line and the command line's port list say it.
const char *portAccessWord(PortAccess access);

// The Port menu's text of COMn: its device path, what the system says of the
// device, and why it cannot be opened; and the explanation beside it.
std::string portLabel(int port, PortAccess access, std::string_view description);
std::string portExplanation(int port, PortAccess access, std::string_view description);
// Why the port could not be opened, for the status line after "Warning! " and
// for the warning box; empty when the cause has no remedy to tell of (an absent
// port keeps the general warning).
std::string portRefusal(int port, PortAccess access);
// The health check before a command found the port in error and opened it
// again: the menu shows what became of it, and a refusal is told.
void portHealthFailed(int port);
// The port status beside the status line.
std::string portStatusText();
