// SPDX-License-Identifier: GPL-3.0-or-later
// The logger link's variables, one owner each, with their first values as at
// start-up. Reset is assigning {}.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/line_framer.h"
#include "seams/serial_io.h"

constexpr int RX_BUFFER_SIZE = 1024;

// The port of a local.ini that names none from 1 to 16.
constexpr int DEFAULT_PORT_NO = 3;

// The serial ports COM1..COM16 and the line settings the logger speaks.
struct PortState {
  int portNo = 0; // the selected port, 1..16
  // The port local.ini keeps: the one it gave at start-up (made 3 outside
  // 1..16), the one the user then chose in the port menu, or the one a logger
  // answered on. The probe and the search stand in for an absent port without
  // changing it. 0 before start-up.
  int configuredPortNo = 0;
  bool arrCOMPortAvail[17] = {}; // which ports the last probe could open
  bool COMPortOpened = false;
  int baudRate = 9600;
  int parity = 0;
  int dataBits = 8;
  int stopBits = 1;
  // Device paths given in local.ini; empty for the system's default name.
  std::string devicePath[17];
  // What became of the last attempt to open each port.
  PortAccess portAccess[17] = {};
};
// Writer: link/serial_ports.cpp
inline PortState ports;

// What is done with each line received; the core installs its answer parser.
using LineHandler = void (*)(std::string_view line);

// Commands going out and answer lines coming in.
struct LinkState {
  char txBuf[64] = "";
  int32_t rtcValue = 0; // the device time the last clock command carried
  char rxBuf[RX_BUFFER_SIZE + 1] = "";
  int rxLen = 0;
  LineFramer framer;
  // The part line's second passed and left it waiting for its CR: more of it
  // gets a second of its own.
  bool partLeftWaiting = false;
  LineHandler lineHandler = nullptr; // none: lines are taken and dropped
};
// Writer: link/command_link.cpp
inline LinkState commandLink; // not "link": that is a POSIX function
