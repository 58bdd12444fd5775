// SPDX-License-Identifier: GPL-3.0-or-later
// Answer lines of a logger, as the session tests feed them to the fake port.
#pragma once

#include <string>

// Records first .. first + count - 1: temperature (200 + i) / 10, CO2 400 + i,
// humidity (450 + i) / 10.
inline std::string records(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i)
    text += "d " + std::to_string(200 + i) + " " + std::to_string(400 + i) + " " + std::to_string(450 + i) + "\r";
  return text;
}

inline const std::string identity = "i QX-314 CO2LOG\r";
// 300 values (100 records) every 60 s from 2010-05-20 14:30:00.
inline const std::string status100 = "m 300 60 C 1388 03E8\r";
