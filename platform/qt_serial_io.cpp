// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_serial_io.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QTimer>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "link/serial_ports.h"
#include "platform/port_info.h"

namespace platform {

namespace {

// Qt 6 on Linux says PermissionError both when the user may not open the
// device (EACCES) and when another program holds it: through Qt's lock file
// (LCK..ttyUSB0 in /var/lock, /run/lock or /tmp), or through TIOCEXCL, which
// makes the kernel answer EBUSY. The device's own access bits tell the two
// apart; root passes access() and TIOCEXCL, so for root a refusal is a lock.
PortAccess openFailure(QSerialPort::SerialPortError error, const std::string &path) {
#ifdef _WIN32
  (void)path;
  switch (error) {
  case QSerialPort::DeviceNotFoundError:
    return PortAccess::Absent;
  case QSerialPort::PermissionError:
    return PortAccess::Busy; // Windows opens serial ports exclusively
  default:
    return PortAccess::Failed;
  }
#else
  struct stat node {};
  if (error == QSerialPort::DeviceNotFoundError || ::stat(path.c_str(), &node) != 0)
    return PortAccess::Absent;
  if (error == QSerialPort::PermissionError) {
    if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES)
      return PortAccess::NoPermission;
    return PortAccess::Busy;
  }
  return PortAccess::Failed;
#endif
}

} // namespace

QtSerialIo::QtSerialIo() {
  for (int port = 1; port <= 16; ++port) {
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(kLineQuietMs);
    QObject::connect(timer.get(), &QTimer::timeout, [this, port] {
      if (lineQuiet_[port])
        lineQuiet_[port](port);
    });
    quietTimers_[port] = std::move(timer);
  }
}

QtSerialIo::~QtSerialIo() {
  for (int port = 1; port <= 16; ++port)
    if (ports_[port]) {
      ports_[port]->close();
      ports_[port].reset();
    }
}

// Ports are opened by their device path, never looked up in Qt's port list
// (which does not list ptys).
bool QtSerialIo::open(int port, const LineSettings &s) {
  if (!valid(port))
    return false;
  close(port);
  const std::string path = portDevicePath(port);
  auto p = std::make_unique<QSerialPort>();
  p->setPortName(QString::fromStdString(path));
  p->setBaudRate(s.baudRate);
  p->setParity(s.parity == 0 ? QSerialPort::NoParity : QSerialPort::EvenParity);
  p->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
  p->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  p->setFlowControl(QSerialPort::NoFlowControl);
  if (!p->open(QIODevice::ReadWrite)) {
    lastOpen_[port] = openFailure(p->error(), path);
    return false;
  }
  lastOpen_[port] = PortAccess::Opened;
  QSerialPort *raw = p.get();
  QObject::connect(raw, &QSerialPort::readyRead, raw, [this, port] {
    if (dataArrived_[port])
      dataArrived_[port](port);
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

void QtSerialIo::close(int port) {
  if (!valid(port))
    return;
  quietTimers_[port]->stop();
  if (!ports_[port])
    return;
  // The port object may be the sender of the signal being handled: let the
  // event loop delete it.
  ports_[port]->close();
  ports_[port].release()->deleteLater();
}

bool QtSerialIo::healthy(int port) { return valid(port) && ports_[port] && ports_[port]->isOpen() && !failed_[port]; }

void QtSerialIo::clear(int port) {
  if (healthy(port)) {
    ports_[port]->clear(QSerialPort::AllDirections);
    ports_[port]->readAll();
  }
}

void QtSerialIo::write(int port, const char *bytes, int count) {
  if (healthy(port))
    ports_[port]->write(bytes, count);
}

int QtSerialIo::bytesAvailable(int port) {
  return healthy(port) ? static_cast<int>(ports_[port]->bytesAvailable()) : 0;
}

int QtSerialIo::read(int port, char *buffer, int max) {
  if (!healthy(port))
    return -1;
  return static_cast<int>(ports_[port]->read(buffer, max));
}

void QtSerialIo::setDataArrived(int port, std::function<void(int)> callback) {
  if (valid(port))
    dataArrived_[port] = std::move(callback);
}

// start() on a running timer restarts it: the new line gets a whole second.
void QtSerialIo::startLineQuiet(int port) {
  if (valid(port))
    quietTimers_[port]->start();
}

void QtSerialIo::stopLineQuiet(int port) {
  if (valid(port))
    quietTimers_[port]->stop();
}

void QtSerialIo::setLineQuiet(int port, std::function<void(int)> callback) {
  if (valid(port))
    lineQuiet_[port] = std::move(callback);
}

PortAccess QtSerialIo::lastOpenResult(int port) { return valid(port) ? lastOpen_[port] : PortAccess::Absent; }

std::string QtSerialIo::portDescription(int port) {
  if (!valid(port))
    return {};
  const QString path = QString::fromStdString(portDevicePath(port));
  if (!QFileInfo::exists(path))
    return {};
  if (!systemPortsAge_.isValid() || systemPortsAge_.hasExpired(kPortListFreshMs)) {
    systemPorts_ = QSerialPortInfo::availablePorts();
    systemPortsAge_.start();
  }
  return portDetails(path, systemPorts_).description.toStdString();
}

} // namespace platform
