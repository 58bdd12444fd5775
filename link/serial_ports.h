// The serial ports COM1..COM16: which of them can be opened, the port menu, and
// opening the selected one with the logger's line settings.
#pragma once

extern int portNo;
extern bool arrCOMPortAvail[17];
extern const int arrCOMPortMenuItem[17];
extern char COMPortOpened;
extern int baudRate;
extern int parity;
extern int dataBits;
extern int stopBits;

void openCMPort(int port);
void check_COMPort_available(int flag);
void COMPortSelectCallBack(int menuBar, int menuItem, void *callbackData, int panel);
void AutoConnectCallBack(int menuBar, int menuItem, void *callbackData, int panel);
