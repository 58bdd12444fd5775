// SPDX-License-Identifier: GPL-3.0-or-later
// Serial ports for logic tests: which ports "exist", what was written to each
// and on which tick, answers fed in by the test, and the line-quiet time-out
// fired on demand instead of after a real second.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "seams/serial_io.h"

struct Write {
  int port;
  unsigned tick; // session.tick100msCnt when it was written
  std::string bytes;
};

class FakeSerialIo : public SerialIo {
public:
  // Ports that can be opened; all others fail to open.
  std::array<bool, 17> present{};
  // Why a port that is not present fails to open: Absent unless a test says
  // the device is there but refused.
  std::array<PortAccess, 17> refusal{};
  // What the system would say of each device.
  std::array<std::string, 17> description;
  // A port that is open but in error (a lost USB adapter).
  std::array<bool, 17> broken{};
  // Opening a broken port that is present repairs it (the adapter came back).
  bool healOnOpen = false;

  std::vector<Write> writes;
  std::array<bool, 17> isOpen{};
  // Whether a line-quiet deadline runs, and how often one was (re)started:
  // a test that plays time knows from the count when the deadline moved.
  std::array<bool, 17> quietArmed{};
  std::array<int, 17> quietStarts{};
  int opens = 0;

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
  std::string portDescription(int port) override { return valid(port) ? description[port] : std::string(); }

  // Delivers bytes as if the logger had sent them (calls the data-arrived callback).
  void receive(int port, const std::string &bytes);
  // The running deadline has come: runs the line-quiet callback if armed.
  void passQuietSecond(int port);
  // The commands written so far as one text, e.g. "I\rI\rM\r".
  std::string written(int port = 0) const;
  std::vector<std::string> commands(int port = 0) const;
  // The ticks on which exactly this command was written.
  std::vector<unsigned> ticksOf(const std::string &command, int port = 0) const;

private:
  static bool valid(int port) { return port >= 1 && port <= 16; }
  std::array<std::string, 17> input_;
  std::array<PortAccess, 17> lastOpen_{};
  std::array<std::function<void(int)>, 17> dataArrived_;
  std::array<std::function<void(int)>, 17> lineQuiet_;
};
