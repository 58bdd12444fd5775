// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of the logger emulator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logger_model.h"

namespace emu {

enum class Pace { Baud, Fast };

struct Options {
  std::string link;    // where the symlink to the pty's slave side goes
  std::string logPath; // empty: no command log
  Pace pace = Pace::Baud;
  int straddle = -1;      // bytes of the next line each write ends with; -1: writes follow the pace alone
  std::string replayPath; // a wire transcript to play instead of the logger model
  double replaySpeed = 1; // the transcript's pauses divided by this; 0: none
  LoggerConfig logger;
};

enum class ParseResult { Run, Help, Error };

// Fills options from argv; on Error, error says why.
ParseResult parseOptions(int argc, char **argv, Options &options, std::string &error);
std::string helpText();

// One of the room's options (--room-hours, --people, --generation, --volume,
// --outdoor, --air-change, --noise, --seed), by its name without the dashes,
// as the emulator and archive-month take them; false with error set when it
// is not valid. roomHelpText says them.
bool applyRoomOption(std::string_view name, std::string_view value, RoomModel &room, std::string &error);
std::string roomHelpText();

// "YYYY-MM-DD HH:MM:SS" as device time: seconds since 2000-01-01 00:00:00.
std::optional<uint32_t> parseDeviceTime(std::string_view text);

// "record:channel:code,..." with channel temp, co2 or rh, e.g. "5:co2:3".
std::optional<std::vector<ErrorMark>> parseErrorList(std::string_view text);

} // namespace emu
