// SPDX-License-Identifier: GPL-3.0-or-later
// A room that empties once, as a data file the program loads: an hour at
// 1400 ppm, the occupants gone and CO2 falling at EMPTYING_RATE air changes
// an hour towards 420 ppm for three hours (the mass balance, whole ppm), then
// an hour of them back; a record a minute of logger QX-314 from 10:00 on
// Monday 2024-03-04, so that the fall starts at 11:00, in the occupied hours.
#pragma once

#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/device_clock.h"

constexpr uint32_t EMPTYING_LEAVES = 762865200; // 2024-03-04 11:00:00
constexpr uint32_t EMPTYING_FIRST = EMPTYING_LEAVES - 3600;
constexpr double EMPTYING_RATE = 2.0;

inline std::vector<double> emptyingRoomCo2() {
  std::vector<double> co2(60, 1400);
  for (int minute = 0; minute <= 180; ++minute)
    co2.push_back(std::round(420 + 980 * std::exp(-EMPTYING_RATE * minute / 60.0)));
  co2.insert(co2.end(), 60, 1400);
  return co2;
}

// The data file at path; false where it could not be written.
inline bool writeEmptyingRoomFile(const QString &path) {
  const std::vector<double> co2 = emptyingRoomCo2();
  std::string text = "   #23\r\nDate: 2024-03-04\r\nID= QX-314\r\nSample_Rate= 00:01:00\r\nTotal_Records= " +
                     std::to_string(3 * co2.size()) + "\r\nUnit: C\r\n";
  for (size_t i = 0; i < co2.size(); ++i) {
    char date[16], time[16], line[96];
    cRtc2Rtc(EMPTYING_FIRST + 60 * static_cast<uint32_t>(i), date, time);
    std::snprintf(line, sizeof line, "%5zu  %s %s   21.5  %5.0f   45.0 \r\n", i + 1, date, time, co2[i]);
    text += line;
  }
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.c_str()) == static_cast<qint64>(text.size());
}
