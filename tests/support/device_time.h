// SPDX-License-Identifier: GPL-3.0-or-later
// A date and time in year-month-day order as the logger's device time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>

#include "base/device_clock.h"
#include "link/state.h"

inline uint32_t deviceTime(const char *date, const char *time) {
  char d[16], t[16];
  std::snprintf(d, sizeof d, "%s", date);
  std::snprintf(t, sizeof t, "%s", time);
  const unsigned char saved = sLocal.dateFormat;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  uint32_t rtc = 0;
  EXPECT_EQ(rtc2CRtc(d, t, &rtc), 0) << date << " " << time;
  sLocal.dateFormat = saved;
  return rtc;
}
