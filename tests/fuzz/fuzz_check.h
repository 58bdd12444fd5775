// SPDX-License-Identifier: GPL-3.0-or-later
// What the harnesses share: a check that stops the run with a message (the
// fuzzer keeps the input that led there), and a PC clock that never moves, so
// that an input does the same thing every time it runs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

[[noreturn]] inline void fuzzFailure(const char *file, int line, const char *condition, const std::string &detail) {
  std::fprintf(stderr, "\n%s:%d: check failed: %s\n%s\n", file, line, condition, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                                                  \
  do {                                                                                                                 \
    if (!(condition))                                                                                                  \
      fuzzFailure(__FILE__, __LINE__, #condition, (detail));                                                           \
  } while (0)

// 2024-03-06 10:20:30, a Wednesday.
inline std::tm fixedPcTime() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 6;
  t.tm_hour = 10;
  t.tm_min = 20;
  t.tm_sec = 30;
  t.tm_wday = 3;
  t.tm_yday = 65;
  return t;
}

// Bytes as C escapes, for the message of a failed check.
inline std::string printable(const std::string &bytes, std::size_t limit = 400) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (bytes.size() > limit)
    out += "...";
  return "\"" + out + "\"";
}
