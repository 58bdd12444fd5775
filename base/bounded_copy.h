// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of outside text (serial lines, files, settings, dialogs) into the fixed
// buffers of the program: never past the buffer, always terminated, cut when
// too long.
#pragma once

#include <cstring>

inline void copyText(char *destination, std::size_t size, const char *source) {
  if (size == 0)
    return;
  std::size_t n = source ? std::strlen(source) : 0;
  if (n >= size)
    n = size - 1;
  if (n)
    std::memcpy(destination, source, n);
  destination[n] = '\0';
}

template <std::size_t N> inline void copyText(char (&destination)[N], const char *source) {
  copyText(destination, N, source);
}
