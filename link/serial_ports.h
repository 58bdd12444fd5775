// The serial ports COM1..COM16: which of them can be opened, the port menu, and
// opening the selected one with the logger's line settings.
#pragma once

#include <string>

void openCMPort(int port);
void check_COMPort_available(int flag);
// The user chose port n (1..16) in the port menu.
void COMPortSelectCallBack(int port);
void AutoConnectCallBack();

// The device path of COMn on this system: the one local.ini gives, or the
// system's default name.
std::string portDevicePath(int port);
