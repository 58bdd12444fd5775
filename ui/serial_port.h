// The serial ports as the logic sees them: a few calls per port number. One
// implementation drives real ports through Qt SerialPort; tests may install a
// fake that records what was written.
#pragma once

#include <functional>
#include <string>

namespace ui {

struct LineSettings {
  int baudRate;
  int parity;   // 0 none
  int dataBits;
  int stopBits;
};

class SerialPorts {
public:
  virtual ~SerialPorts() = default;
  // Opens port 1..16 (closing it first if open); true when it is open.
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
};

SerialPorts &serialPorts();
// Installs another implementation (tests); nullptr restores the real ports.
void setSerialPorts(SerialPorts *ports);

// The device path of COMn on this system (default map, overridable by local.ini).
std::string portDevicePath(int port);
void setPortDevicePath(int port, const std::string &path);
void resetPortDevicePaths();

} // namespace ui
