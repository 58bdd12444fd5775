// Serial ports for session tests: which ports "exist", what was written to each
// and on which tick, and answers fed in by the test.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/serial_port.h"

struct Write {
  int port;
  unsigned tick; // tick100msCnt when it was written
  std::string bytes;
};

class FakeSerialPorts : public ui::SerialPorts {
public:
  FakeSerialPorts();
  ~FakeSerialPorts() override;

  // Ports that can be opened; all others fail to open.
  std::array<bool, 17> present{};
  // A port that is open but in error (a lost USB adapter).
  std::array<bool, 17> broken{};
  // Opening a broken port that is present repairs it (the adapter came back).
  bool healOnOpen = false;

  std::vector<Write> writes;
  std::array<bool, 17> open_{};
  int opens = 0;

  bool open(int port, const ui::LineSettings &settings) override;
  void close(int port) override;
  bool healthy(int port) override;
  void clear(int port) override;
  void write(int port, const char *bytes, int count) override;
  int bytesAvailable(int port) override;
  int read(int port, char *buffer, int max) override;
  void setDataArrived(int port, std::function<void(int)> callback) override;

  // Delivers bytes as if the logger had sent them (calls the data-arrived callback).
  void receive(int port, const std::string &bytes);
  // The commands written so far as one text, e.g. "I\rI\rM\r".
  std::string written(int port = 0) const;
  std::vector<std::string> commands(int port = 0) const;

private:
  std::array<std::string, 17> input_;
  std::array<std::function<void(int)>, 17> callbacks_;
};
