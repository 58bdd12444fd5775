// Sending commands to the logger and cutting its answers into lines.
#pragma once

#include <cstdint>

extern char txBuf[64];
extern int32_t rtcValue;

// Builds the command of the letter and sends it; leaves sendCmdChar at the letter.
void sendCommand(char letter);
void txCommand(const char *text, int length);
// Called when bytes have arrived on the port: every complete line is handed
// to the answer parser, in order.
void COMPortRxCallBack(int port, int eventMask, void *callbackData);
// Forgets a partly received line (the port's queues were emptied).
void resetReception();
