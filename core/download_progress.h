// SPDX-License-Identifier: GPL-3.0-or-later
// How far a download has come and how long it has left, for the status
// pop-up's progress bar.
#pragma once

#include <string>

// A record line as the logger sends it ("d 215 415 482" and CR LF) and the
// line's pace: ten bits a byte at 9600 baud. A full logger takes about 80 s.
constexpr int RECORD_LINE_BYTES = 15;
constexpr int LINE_BITS_PER_SECOND = 9600;
constexpr int BITS_PER_BYTE = 10;

// Below these the pace of the download is too young to measure, and the
// line's rate stands in for it.
constexpr unsigned int PACE_MIN_TICKS = 20; // 2 s of 100 ms ticks
constexpr int PACE_MIN_RECORDS = 20;

// The whole seconds left for the records total - done, at the pace done
// records took in ticks (100 ms each) so far. 0 when nothing is left.
int downloadSecondsLeft(int done, int total, unsigned int ticks);

// "About 1 min 12 s left", "About 40 s left", "Almost done".
std::string timeLeftText(int seconds);
