// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports as the logic sees them: a few calls per port number 1..16.
// The Qt adapter drives real ports through Qt SerialPort; tests install a fake
// that records what was written and delivers answers on demand.
#pragma once

#include <functional>
#include <string>

struct LineSettings {
  int baudRate;
  int parity; // 0 none
  int dataBits;
  int stopBits;
};

// What became of the last attempt to open a port. The Port menu and the
// warnings name the cause, since a port that is there but refused needs a
// different remedy from one that is not there at all.
enum class PortAccess {
  Absent,       // no such device
  Opened,       // present and opened
  NoPermission, // the device is there, but this user may not open it
  Busy,         // another program holds it
  Failed,       // there, but it would not open for another reason
};

class SerialIo {
public:
  virtual ~SerialIo() = default;
  // Opens the port (closing it first if open); true when it is open.
  virtual bool open(int port, const LineSettings &settings) = 0;
  virtual void close(int port) = 0;
  // Open and not in error.
  virtual bool healthy(int port) = 0;
  // Discards whatever is queued in both directions.
  virtual void clear(int port) = 0;
  virtual void write(int port, const char *bytes, int count) = 0;
  virtual int bytesAvailable(int port) = 0;
  // Reads up to max bytes that have arrived; never waits. Negative on error.
  virtual int read(int port, char *buffer, int max) = 0;

  // Called on the user-interface thread whenever bytes arrive on the port.
  virtual void setDataArrived(int port, std::function<void(int port)> callback) = 0;
  // The line-quiet deadline of the line being received: once started, the
  // line-quiet callback runs a second later, unless the deadline is started
  // again (which replaces it) or stopped first.
  virtual void startLineQuiet(int port) = 0;
  virtual void stopLineQuiet(int port) = 0;
  virtual void setLineQuiet(int port, std::function<void(int port)> callback) = 0;

  // Why the last open of the port failed, or Opened when it worked.
  virtual PortAccess lastOpenResult(int port) = 0;
  // What the system says of the device behind the port, UTF-8 ("FTDI, FT232R
  // USB UART, serial A50285BI"); empty for a pty or a plain UART.
  virtual std::string portDescription(int port) = 0;
};

// The port layer in use: the Qt adapter in the program, a fake in tests.
struct InstalledSerialIo {
  SerialIo *io = nullptr;
};
// Writer: ui/program.cpp, app/cli/commands.cpp, core/transcript_command.cpp
inline InstalledSerialIo installedSerialIo;
inline SerialIo &serialIo() { return *installedSerialIo.io; }
