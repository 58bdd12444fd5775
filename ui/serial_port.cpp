#include "ui/serial_port.h"

#include <QSerialPort>
#include <array>
#include <memory>

namespace ui {

namespace {

// Qt SerialPort on a real or pseudo terminal, addressed by our port numbers.
// Ports are opened by their device path, never looked up in Qt's port list
// (which does not list ptys).
class QtSerialPorts final : public SerialPorts {
public:
  bool open(int port, const LineSettings &s) override {
    if (!valid(port))
      return false;
    close(port);
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(QString::fromStdString(portDevicePath(port)));
    p->setBaudRate(s.baudRate);
    p->setParity(s.parity == 0 ? QSerialPort::NoParity : QSerialPort::EvenParity);
    p->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    p->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    p->setFlowControl(QSerialPort::NoFlowControl);
    if (!p->open(QIODevice::ReadWrite))
      return false;
    QSerialPort *raw = p.get();
    QObject::connect(raw, &QSerialPort::readyRead, raw, [this, port] {
      if (callbacks_[port])
        callbacks_[port](port);
    });
    // A pty whose far end went away floods ReadError instead of reporting a
    // lost resource: any read or resource error closes the port at once, so
    // nothing spins, and the next health check re-opens it.
    QObject::connect(raw, &QSerialPort::errorOccurred, raw, [this, port, raw](QSerialPort::SerialPortError e) {
      if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError || e == QSerialPort::WriteError) {
        failed_[port] = true;
        if (raw->isOpen())
          raw->close();
      }
    });
    failed_[port] = false;
    ports_[port] = std::move(p);
    return true;
  }

  void close(int port) override {
    if (!valid(port) || !ports_[port])
      return;
    // The port object may be the sender of the signal being handled: let the
    // event loop delete it.
    ports_[port]->close();
    ports_[port].release()->deleteLater();
  }

  bool healthy(int port) override {
    return valid(port) && ports_[port] && ports_[port]->isOpen() && !failed_[port];
  }

  void clear(int port) override {
    if (healthy(port)) {
      ports_[port]->clear(QSerialPort::AllDirections);
      ports_[port]->readAll();
    }
  }

  void write(int port, const char *bytes, int count) override {
    if (healthy(port))
      ports_[port]->write(bytes, count);
  }

  int bytesAvailable(int port) override {
    return healthy(port) ? static_cast<int>(ports_[port]->bytesAvailable()) : 0;
  }

  int read(int port, char *buffer, int max) override {
    if (!healthy(port))
      return -1;
    return static_cast<int>(ports_[port]->read(buffer, max));
  }

  void setDataArrived(int port, std::function<void(int)> callback) override {
    if (valid(port))
      callbacks_[port] = std::move(callback);
  }

private:
  static bool valid(int port) { return port >= 1 && port <= 16; }
  std::array<std::unique_ptr<QSerialPort>, 17> ports_;
  std::array<bool, 17> failed_{};
  std::array<std::function<void(int)>, 17> callbacks_;
};

SerialPorts *installed = nullptr;

std::array<std::string, 17> &overrides() {
  static std::array<std::string, 17> paths;
  return paths;
}

} // namespace

SerialPorts &serialPorts() {
  if (installed)
    return *installed;
  // Never destroyed: the ports must outlive every object that may still call
  // them while the application shuts down.
  static QtSerialPorts *real = new QtSerialPorts;
  return *real;
}

void setSerialPorts(SerialPorts *ports) { installed = ports; }

std::string portDevicePath(int port) {
  if (port < 1 || port > 16)
    return {};
  if (!overrides()[port].empty())
    return overrides()[port];
#ifdef Q_OS_WIN
  return "COM" + std::to_string(port);
#else
  if (port <= 4)
    return "/dev/ttyS" + std::to_string(port - 1);
  if (port <= 12)
    return "/dev/ttyUSB" + std::to_string(port - 5);
  return "/dev/ttyACM" + std::to_string(port - 13);
#endif
}

void setPortDevicePath(int port, const std::string &path) {
  if (port >= 1 && port <= 16)
    overrides()[port] = path;
}

void resetPortDevicePaths() {
  for (auto &p : overrides())
    p.clear();
}

} // namespace ui
