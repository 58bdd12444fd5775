// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_serial_io.h"

#include <algorithm>
#include <cstring>

#include "core/state.h"

// Simulates sixteen ports in memory, with the test playing both the logger and the clock. Writes
// go to a log stamped with the session tick; receive() queues input and calls the data-arrived
// callback, and passQuietSecond() fires an armed deadline. Transfers need a healthy port: opened,
// present at that time and not broken.
bool FakeSerialIo::open(int port, const LineSettings &) {
  if (!valid(port))
    return false;
  isOpen[port] = present[port];
  lastOpen_[port] = present[port] ? PortAccess::Opened : refusal[port];
  quietArmed[port] = false;
  // Without healOnOpen a broken port still opens and returns true, but healthy() stays false.
  if (healOnOpen && present[port])
    broken[port] = false;
  ++opens;
  return isOpen[port];
}

PortAccess FakeSerialIo::lastOpenResult(int port) { return valid(port) ? lastOpen_[port] : PortAccess::Absent; }

void FakeSerialIo::close(int port) {
  if (valid(port)) {
    isOpen[port] = false;
    quietArmed[port] = false;
  }
}

bool FakeSerialIo::healthy(int port) { return valid(port) && isOpen[port] && !broken[port]; }

void FakeSerialIo::clear(int port) {
  if (valid(port))
    input_[port].clear();
}

void FakeSerialIo::write(int port, const char *bytes, int count) {
  // Writes to an unhealthy port vanish without a log entry.
  if (healthy(port))
    writes.push_back({port, session.tick100msCnt, std::string(bytes, static_cast<std::size_t>(count))});
}

int FakeSerialIo::bytesAvailable(int port) { return healthy(port) ? static_cast<int>(input_[port].size()) : 0; }

int FakeSerialIo::read(int port, char *buffer, int max) {
  // -1 means the port is in error; 0 means that it is healthy but has nothing waiting.
  if (!healthy(port))
    return -1;
  const int n = std::min(max, static_cast<int>(input_[port].size()));
  std::memcpy(buffer, input_[port].data(), static_cast<std::size_t>(n));
  input_[port].erase(0, static_cast<std::size_t>(n));
  return n;
}

void FakeSerialIo::setDataArrived(int port, std::function<void(int)> callback) {
  if (valid(port))
    dataArrived_[port] = std::move(callback);
}

void FakeSerialIo::startLineQuiet(int port) {
  if (!valid(port))
    return;
  // An unhealthy port is not armed, yet the start is still counted.
  quietArmed[port] = healthy(port);
  ++quietStarts[port];
}

void FakeSerialIo::stopLineQuiet(int port) {
  if (valid(port))
    quietArmed[port] = false;
}

void FakeSerialIo::setLineQuiet(int port, std::function<void(int)> callback) {
  if (valid(port))
    lineQuiet_[port] = std::move(callback);
}

void FakeSerialIo::receive(int port, const std::string &bytes) {
  if (!healthy(port))
    return;
  input_[port] += bytes;
  // Called after the bytes are queued, so the callback can read them straight away.
  if (dataArrived_[port])
    dataArrived_[port](port);
}

void FakeSerialIo::passQuietSecond(int port) {
  if (!valid(port) || !quietArmed[port])
    return;
  // Disarmed before the callback runs, so that a callback which calls startLineQuiet() leaves the
  // new deadline armed.
  quietArmed[port] = false;
  if (lineQuiet_[port])
    lineQuiet_[port](port);
}

std::string FakeSerialIo::written(int port) const {
  std::string all;
  // Port 0 stands for all ports, whose writes are then joined in the order they were made.
  for (const Write &w : writes)
    if (port == 0 || w.port == port)
      all += w.bytes;
  return all;
}

std::vector<std::string> FakeSerialIo::commands(int port) const {
  std::vector<std::string> list;
  for (const Write &w : writes)
    if (port == 0 || w.port == port)
      list.push_back(w.bytes);
  return list;
}

std::vector<unsigned> FakeSerialIo::ticksOf(const std::string &command, int port) const {
  std::vector<unsigned> ticks;
  for (const Write &w : writes)
    if (w.bytes == command && (port == 0 || w.port == port))
      ticks.push_back(w.tick);
  return ticks;
}
