// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the program's session logic from the command line: the port the
// command names (or the program's own search), the 100 ms ticks from a timer,
// and what the session ended with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/cli_screen.h"

namespace cli {

// What --port named: COMn, or a device path used as it is.
struct PortChoice {
  bool given = false;
  int port = 0;     // 1..16 for COMn; 0 for a path
  std::string path; // for a path
};
// Nullopt with error set when the text is COMn with n outside 1..16.
std::optional<PortChoice> parsePort(std::string_view text, std::string &error);

// "COM3 (/dev/ttyS2)"
std::string portName(int port);

class LoggerSession {
public:
  explicit LoggerSession(CliScreen &screen) : screen_(screen) {}
  ~LoggerSession();

  // Opens the port that --port names; without it, nothing yet (the search
  // opens the ports). An exit status other than EXIT_OK on failure.
  int usePort(const PortChoice &choice);
  // Identity and status of the logger, as the Connect button or (without
  // --port) the automatic search gets them.
  int connect();
  // Connects when still needed and downloads into data set 0; each tick is
  // also handed to the observer. EXIT_OK when every announced record came.
  int download(const std::function<void()> &eachTick);
  // Connects, then sends one setting as the settings panel does; start is
  // the panel's button.
  int writeSetting(const std::function<void()> &start);

  // The failure message of the last step, one line.
  const std::string &error() const { return error_; }

private:
  // Ticks until the session is over; false when Ctrl+C ended it.
  bool runSession(const std::function<void()> &eachTick = {});
  int fail(int status, std::string text);

  CliScreen &screen_;
  bool explicitPort_ = false;
  bool connected_ = false;
  std::string error_;
};

} // namespace cli
