// SPDX-License-Identifier: GPL-3.0-or-later
// What the recording of a golden capture (record_capture.cpp) and its replay
// (tests/session/golden_capture_test.cpp) must agree on: the settings the
// logic runs with, the PC's clock, and the outcome file written beside the
// capture. Both sides take them from here, so a capture replays under the
// conditions it was made in.
#pragma once

#include <ctime>
#include <string>

#include "core/state.h"

// local.ini for both sides: dates year first (they appear in every record
// line), the logger on COM3, and no archive, which would otherwise be written
// by every download and is no part of what the line brings.
inline const std::string kCaptureSettings = "[General]\r\nDate Format = Y-M-D\r\n\r\n"
                                            "[COMPort]\r\nCOMPortNo = 3\r\n\r\n"
                                            "[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n"
                                            "[Archive]\r\nDatabase = off\r\n\r\n";

// The PC's clock stands at 2024-03-06 09:15:00 on both sides: the data file's
// "Date:" line is the day it is written.
inline std::tm captureClock() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 6;
  t.tm_hour = 9;
  t.tm_min = 15;
  t.tm_isdst = -1;
  return t;
}

inline const char *sessionEndName(SessionEnd end) {
  switch (end) {
  case SessionEnd::None:
    return "None";
  case SessionEnd::Connected:
    return "Connected";
  case SessionEnd::ConnectFailed:
    return "ConnectFailed";
  case SessionEnd::DownloadComplete:
    return "DownloadComplete";
  case SessionEnd::DownloadIncomplete:
    return "DownloadIncomplete";
  case SessionEnd::DownloadStopped:
    return "DownloadStopped";
  case SessionEnd::DownloadTimedOut:
    return "DownloadTimedOut";
  case SessionEnd::SettingAcknowledged:
    return "SettingAcknowledged";
  case SessionEnd::SettingFailed:
    return "SettingFailed";
  }
  return "?";
}

// The outcome file: one "key = value" a line, the session's outcome value,
// the status line the user read when it ended, and the tick it ended on
// (counted from start-up, the button being pressed before the first). The
// tick is how long the user waits for the verdict: a silence limit that
// moved shows there even where the verdict stays the same.
inline std::string captureOutcomeText(const SessionOutcome &o, const std::string &statusLine, unsigned endTick) {
  std::string text = std::string("end = ") + sessionEndName(o.end) + "\n";
  text += "received = " + std::to_string(o.received) + "\n";
  text += "announced = " + std::to_string(o.announced) + "\n";
  text += "unreadable = " + std::to_string(o.unreadable) + "\n";
  text += "unreadable_after_first = " + std::to_string(o.unreadableAfterFirst) + "\n";
  text += "status = " + statusLine + "\n";
  text += "ended_on_tick = " + std::to_string(endTick) + "\n";
  return text;
}
