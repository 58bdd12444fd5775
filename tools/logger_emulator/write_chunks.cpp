// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_chunks.h"

namespace emu {

std::optional<size_t> straddledWrite(std::string_view pending, size_t into) {
  size_t lineEnd = pending.find('\r');
  while (lineEnd != std::string_view::npos) {
    const size_t end = lineEnd + 1 + into;
    if (end > pending.size())
      return std::nullopt;
    // A line too short to hold the cut would put the write's end on, or just
    // past, its CR: cut into the line after it instead.
    const size_t nextEnd = pending.find('\r', lineEnd + 1);
    if (nextEnd == std::string_view::npos || nextEnd >= end)
      return end;
    lineEnd = nextEnd;
  }
  return std::nullopt;
}

} // namespace emu
