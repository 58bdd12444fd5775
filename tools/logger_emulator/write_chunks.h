// SPDX-License-Identifier: GPL-3.0-or-later
// How the bytes for the PC are cut into writes. A USB-serial adapter hands
// the PC whatever its buffer holds when its latency timer runs out, so a read
// on the PC side almost never ends at a line end: the straddled delivery
// plays that, each write ending a few bytes into the next line.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace emu {

// The length of the next write when every write is to end `into` bytes into
// a line: past the first line end in pending and, should the following line
// be no longer than `into`, past that one too. With `into` 0 each write is
// one line. Empty when pending does not reach that far yet: then more bytes
// are needed first, or, with nothing more to come, all of pending goes out.
std::optional<size_t> straddledWrite(std::string_view pending, size_t into);

} // namespace emu
