// SPDX-License-Identifier: GPL-3.0-or-later
// The serial ports through Qt SerialPort, on real or pseudo terminals,
// addressed by the logic's port numbers.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSerialPortInfo>
#include <array>
#include <functional>
#include <memory>

#include "seams/serial_io.h"

class QSerialPort;
class QTimer;

namespace platform {

class QtSerialIo final : public SerialIo {
public:
  QtSerialIo();
  ~QtSerialIo() override;

  bool open(int port, const LineSettings &settings) override;
  void close(int port) override;
  bool healthy(int port) override;
  void clear(int port) override;
  void write(int port, const char *bytes, int count) override;
  int bytesAvailable(int port) override;
  int read(int port, char *buffer, int max) override;
  void setDataArrived(int port, std::function<void(int)> callback) override;
  void startLineQuiet(int port) override;
  void stopLineQuiet(int port) override;
  void setLineQuiet(int port, std::function<void(int)> callback) override;
  PortAccess lastOpenResult(int port) override;
  std::string portDescription(int port) override;

  // A line whose end has not come within this time of its start is taken as it is.
  static constexpr int kLineQuietMs = 1000;
  // A search labels all sixteen ports at once: the system's port list is read
  // once for them. An adapter plugged in later is described at the next
  // search.
  static constexpr int kPortListFreshMs = 2000;

private:
  static bool valid(int port) { return port >= 1 && port <= 16; }
  std::array<std::unique_ptr<QSerialPort>, 17> ports_;
  std::array<bool, 17> failed_{};
  std::array<PortAccess, 17> lastOpen_{};
  std::array<std::function<void(int)>, 17> dataArrived_;
  std::array<std::function<void(int)>, 17> lineQuiet_;
  std::array<std::unique_ptr<QTimer>, 17> quietTimers_;
  QList<QSerialPortInfo> systemPorts_;
  QElapsedTimer systemPortsAge_;
};

} // namespace platform
