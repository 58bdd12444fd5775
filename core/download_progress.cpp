// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/download_progress.h"

#include <cstdint>

#include "base/fill_text.h"
#include "core/texts.h"

// Estimates the seconds a download has left, from its measured pace once there is enough of it and
// from the line's nominal rate before that, and words the result for display.
int downloadSecondsLeft(int done, int total, unsigned int ticks) {
  if (total <= 0 || done >= total)
    return 0;
  const int64_t left = total - (done < 0 ? 0 : done);
  int64_t seconds;
  if (done >= PACE_MIN_RECORDS && ticks >= PACE_MIN_TICKS) {
    // At the pace so far, rounded up: a stalled line slows it down by itself.
    const int64_t perTenSeconds = int64_t{done} * 10;
    // Ten ticks make a second, hence done * 10: 100 records in 205 ticks with 50 left give (10250
    // + 999) / 1000 = 11.
    seconds = (left * ticks + perTenSeconds - 1) / perTenSeconds;
  } else {
    const int64_t bits = left * RECORD_LINE_BYTES * BITS_PER_BYTE;
    seconds = (bits + LINE_BITS_PER_SECOND - 1) / LINE_BITS_PER_SECOND;
  }
  return seconds > INT32_MAX ? INT32_MAX : static_cast<int>(seconds);
}

std::string timeLeftText(int seconds) {
  if (seconds <= 0)
    return TEXT_ALMOST_DONE;
  if (seconds < 60)
    return fillText(TEXT_SECONDS_LEFT, seconds);
  return fillText(TEXT_MINUTES_LEFT, seconds / 60, seconds % 60);
}
