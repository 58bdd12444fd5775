// SPDX-License-Identifier: GPL-3.0-or-later
// Sending commands to the logger and cutting its answers into lines.
#pragma once

#include "link/state.h"

// What the commands that carry a value send (see link/protocol.h).
struct CommandValues {
  int sampleRate = 0;
  const char *identifier = nullptr;
};

// Builds the command of the letter and sends it. A command that cannot be
// built (a PC clock the logger cannot hold), or a letter the logger does not
// know, is not sent.
void sendCommand(char letter, const CommandValues &values = {});
void txCommand(const char *text, int length);
// Bytes have arrived on the port: every complete line is handed to the line
// handler (commandLink.lineHandler), in order.
void COMPortRxCallBack(int port);
// A second has passed since the line still waiting for its CR began: what
// has come of it goes to the line handler as it is, unless it is a record or
// an answer short of its fields, which waits for its CR.
void lineQuietCallBack(int port);
// Forgets a partly received line (the port's queues were emptied).
void resetReception();
// What is done with every line received from now on.
void setLineHandler(LineHandler handler);
