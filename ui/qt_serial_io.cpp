#include "ui/qt_serial_io.h"

#include <QSerialPort>
#include <QTimer>

#include "link/serial_ports.h"

namespace ui {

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

} // namespace ui
