/*
 * Stands in for the serial ports behind the ui calls: received bytes queue up per port, and writes
 * on all ports go into one log in the order they were made. Construction installs the object and
 * destruction uninstalls it, so keep one alive at a time. Traffic passes while healthy() holds;
 * otherwise writes are dropped and read() fails. Ports are numbered 1 to 16 in arrays of 17.
 */
#include "support/fake_serial_ports.h"

#include <cstring>

#include "core/session.h"

FakeSerialPorts::FakeSerialPorts() { ui::setSerialPorts(this); }
FakeSerialPorts::~FakeSerialPorts() { ui::setSerialPorts(nullptr); }

bool FakeSerialPorts::open(int port, const ui::LineSettings &) {
  if (port < 1 || port > 16)
    return false;
  // Opening an absent port also closes it if it was open before.
  open_[port] = present[port];
  if (healOnOpen && present[port])
    broken[port] = false;
  // Failed attempts count too, except for port numbers outside 1 to 16.
  ++opens;
  return open_[port];
}

void FakeSerialPorts::close(int port) {
  if (port >= 1 && port <= 16)
    open_[port] = false;
}

bool FakeSerialPorts::healthy(int port) { return port >= 1 && port <= 16 && open_[port] && !broken[port]; }

void FakeSerialPorts::clear(int port) {
  if (port >= 1 && port <= 16)
    input_[port].clear();
}

void FakeSerialPorts::write(int port, const char *bytes, int count) {
  if (healthy(port))
    writes.push_back({port, tick100msCnt, std::string(bytes, static_cast<std::size_t>(count))});
}

int FakeSerialPorts::bytesAvailable(int port) {
  return healthy(port) ? static_cast<int>(input_[port].size()) : 0;
}

int FakeSerialPorts::read(int port, char *buffer, int max) {
  if (!healthy(port))
    return -1;
  const int n = std::min(max, static_cast<int>(input_[port].size()));
  std::memcpy(buffer, input_[port].data(), static_cast<std::size_t>(n));
  input_[port].erase(0, static_cast<std::size_t>(n));
  return n;
}

void FakeSerialPorts::setDataArrived(int port, std::function<void(int)> callback) {
  if (port >= 1 && port <= 16)
    callbacks_[port] = std::move(callback);
}

void FakeSerialPorts::receive(int port, const std::string &bytes) {
  if (!healthy(port))
    return;
  // Queued before the callback runs, so that the callback can read these bytes at once.
  input_[port] += bytes;
  if (callbacks_[port])
    callbacks_[port](port);
}

std::string FakeSerialPorts::written(int port) const {
  std::string all;
  for (const Write &w : writes)
    if (port == 0 || w.port == port)
      all += w.bytes;
  return all;
}

std::vector<std::string> FakeSerialPorts::commands(int port) const {
  std::vector<std::string> list;
  for (const Write &w : writes)
    if (port == 0 || w.port == port)
      list.push_back(w.bytes);
  return list;
}
