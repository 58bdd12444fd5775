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

// What became of opening a port, in a word or two ("in use"), for people, as
// the Port menu says it: a text that may be translated, so a word that a
// script reads is none of these.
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
// Before a command goes out: a port in error is closed and opened again, and
// the menu and the user learn what became of it.
void checkPortHealth(int port);

// The device path local.ini gives COMn; empty for the system's default name.
void setPortDevicePath(int port, const std::string &path);
// The port local.ini names, as it stands: start-up makes it a port.
void portFromSettings(int port);
// Start-up: a port outside 1..16 becomes COM3, and it is the one local.ini
// keeps; the line settings are the logger's.
void portsStartedUp();
// The automatic search asks port n; local.ini keeps the port it had.
void searchPort(int port);
// A logger answered on the port in use: local.ini keeps it.
void portAnswered();
// The command line's port for this run, opened: COMn, or `path` in COMn's
// place when one is given. False when it does not open.
bool openPortForRun(int port, const std::string &path);
// The port status beside the status line.
std::string portStatusText();
