// SPDX-License-Identifier: GPL-3.0-or-later
// Which recording of its logger a download belongs to. A recording is one run
// of the logger's clock: a logger whose clock was set back logs device times
// it has logged before, and those records are a recording of their own, kept
// beside the first and never mixed into it.
#pragma once

#include <cstdint>
#include <span>

// What one recording holds where a download's records lie.
struct RecordingOverlap {
  int number = 0;     // 1, 2, ... in the order the recordings began
  int64_t shared = 0; // the download's records at device times the recording holds
  int64_t equal = 0;  // of them, the same record the recording holds
  bool empty = true;  // the recording holds no record at all
  uint32_t first = 0; // its first and last record, where it holds any
  uint32_t last = 0;
};

enum class RecordingVerdict {
  First,        // the logger has no recording yet: this one is its first
  Same,         // the download is that recording again: it holds its records
  Continues,    // it goes on before or after the newest recording, beside none of its times
  ClockSetBack, // it reaches back among the newest recording's times without being its records
};

struct RecordingChoice {
  RecordingVerdict verdict = RecordingVerdict::First;
  int number = 1; // the recording it goes to; a new one's number where it begins one
  bool begins() const { return verdict == RecordingVerdict::First || verdict == RecordingVerdict::ClockSetBack; }
};

// `recordings` in the order of their numbers; first and last are the device
// times of the download's first and last record, and records whether it has
// any at all.
RecordingChoice chooseRecording(std::span<const RecordingOverlap> recordings, bool records, uint32_t first,
                                uint32_t last);
