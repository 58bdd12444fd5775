// SPDX-License-Identifier: GPL-3.0-or-later
// A recording of every byte that passes between the program and the logger,
// so that a user's trouble with a real logger can be played back here (the
// logger emulator's --replay reads it). The recorder sits in front of the
// serial-port layer in use and forwards every call to it unchanged.
//
// The file is plain text, one line per chunk as the layer handed it over:
//
//   # Ventarium 1.1.0 wire transcript, started 2024-03-06T14:30:00.123+01:00
//   # ms wall-clock dir(> sent, < received) port device count hex... "text"
//   #        0 14:30:00.123 COM3 /dev/ttyS2 opened
//          0 14:30:00.123 > COM3 /dev/ttyS2 2 49 0D "I\r"
//         41 14:30:00.164 < COM3 /dev/ttyS2 9 49 44 3D 51 58 0D 0A 00 FF "ID=QX\r\n\x00\xFF"
//
// ms counts from the start of the recording; the wall clock is the PC's local
// time. ">" is sent to the logger, "<" received from it. The device path has
// blanks, quotes, backslashes and unprintable bytes written as \xNN, so every
// field but the text is one word. count hex words follow; they are what a
// reader goes by. The text repeats the bytes for a person: printable ASCII as
// it is, \r, \n, \\, \" and \xNN for the rest. Lines starting with "#" are
// comments (the header, ports opened and closed). Each line is handed to the
// file as soon as it is complete, one write per chunk: a crash loses nothing
// already on the wire, and nothing is written byte by byte.
#pragma once

#include <QFile>
#include <cstdint>
#include <functional>
#include <string>

#include "seams/serial_io.h"

class WireTranscript : public SerialIo {
public:
  // The PC's wall clock in milliseconds since 1970; tests pass their own.
  using Clock = std::function<std::int64_t()>;
  // The device path shown for port n.
  using DeviceName = std::function<std::string(int port)>;

  WireTranscript(SerialIo &recorded, Clock clock, DeviceName deviceName);

  // Replaces the file at path with a new transcript. False, with error(), when
  // it cannot be written.
  bool start(const std::string &path);
  // Writes what is buffered and closes the file; calls still pass through.
  void stop();
  // A write to the file failed: recording has stopped, calls pass through.
  bool failed() const { return failed_; }
  const std::string &error() const { return error_; }
  SerialIo &recorded() { return recorded_; }

  bool open(int port, const LineSettings &settings) override;
  void close(int port) override;
  bool healthy(int port) override { return recorded_.healthy(port); }
  void clear(int port) override { recorded_.clear(port); }
  void write(int port, const char *bytes, int count) override;
  int bytesAvailable(int port) override { return recorded_.bytesAvailable(port); }
  int read(int port, char *buffer, int max) override;
  void setDataArrived(int port, std::function<void(int port)> callback) override {
    recorded_.setDataArrived(port, std::move(callback));
  }
  void startLineQuiet(int port) override { recorded_.startLineQuiet(port); }
  // A recorded port explains itself as the real one does: the Port menu
  // must not call a refused port absent while a transcript runs.
  PortAccess lastOpenResult(int port) override { return recorded_.lastOpenResult(port); }
  std::string portDescription(int port) override { return recorded_.portDescription(port); }
  void stopLineQuiet(int port) override { recorded_.stopLineQuiet(port); }
  void setLineQuiet(int port, std::function<void(int port)> callback) override {
    recorded_.setLineQuiet(port, std::move(callback));
  }

private:
  void chunk(char direction, int port, const char *bytes, int count);
  void note(int port, const char *what);
  std::string prefix(int port, const char *direction) const;
  void put(const std::string &line);

  SerialIo &recorded_;
  Clock clock_;
  DeviceName deviceName_;
  QFile file_;
  std::int64_t startMs_ = 0;
  bool recording_ = false;
  bool failed_ = false;
  std::string error_;
};
