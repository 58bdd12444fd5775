// SPDX-License-Identifier: GPL-3.0-or-later
// The variables every logic folder reads: the program's own settings record
// and the PC side of the logger's clock, one owner each, with their first
// values as at start-up. Reset is assigning {}.
#pragma once

#include <ctime>

constexpr unsigned char DATE_FORMAT_MDY = 0;
constexpr unsigned char DATE_FORMAT_DMY = 1;
constexpr unsigned char DATE_FORMAT_YMD = 2;

constexpr unsigned char THEME_AUTO = 0;
constexpr unsigned char THEME_LIGHT = 1;
constexpr unsigned char THEME_DARK = 2;

// The program's own settings record, filled from local.ini at start-up.
struct LocalSettings {
  char retrievePath[260] = "";
  char savePath[260] = "";
  char exportPath[260] = "";                  // the folder of the last CSV export; empty: savePath
  unsigned char theme = THEME_AUTO;           // the windows' palette: the desktop's, or light or dark
  unsigned char dateFormat = DATE_FORMAT_MDY; // order of day, month and year in every date text
  bool searchAtStart = true;                  // the window looks for the logger on every port at start
};
// Writer: core/settings_file.cpp
inline LocalSettings sLocal;

std::tm systemLocalTime();
using PcClock = std::tm (*)();

// The PC side of the logger's clock.
struct ClockState {
  char sDate[11] = ""; // today's date as dateStr returns it
  // The PC's local time; tests put a fixed moment here.
  PcClock pcLocalTime = systemLocalTime;
};
// Writer: base/device_clock.cpp
inline ClockState deviceClock;
