// SPDX-License-Identifier: GPL-3.0-or-later
// The logger's clock: device time is an unsigned 32-bit count of seconds since
// 2000-01-01 00:00:00 local time, with no time zone and no daylight saving.
// Dates are written and read in the order of sLocal.dateFormat.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "base/state.h"

// Month lengths of a common year, then of a leap year.
inline constexpr unsigned char mMonthTab[24] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31,
                                                31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Date and time texts (both altered in place) to a device time.
// 0 on success, -1 for an invalid date, -2 for an invalid time; the destination
// is written only on success.
int rtc2CRtc(char *date, char *time, uint32_t *rtc);
// The same in a date order of its own (DATE_FORMAT_*), for a text whose order
// is not known to be the configured one.
int rtc2CRtcInOrder(unsigned char order, char *date, char *time, uint32_t *rtc);
// The two halves of that conversion, for a reader that meets one date on many
// records; the texts are left as they are. The day of a date text counted
// from 2000-01-01 as day 0, or -1 for an invalid date; the seconds since
// midnight of a time text, or -1 for an invalid time. A device time is
// day * 86400 + seconds.
int readDeviceDay(unsigned char order, const char *date);
int readDeviceSecondOfDay(const char *time);

// Device time to a date text (at least 11 characters) and a time text (at least 9).
void cRtc2Rtc(uint32_t rtc, char *date, char *time);

// Day number counted from 2000-01-01 as day 1; 0 for a year before 2000.
int bRtc2Days(int year, int month, int day);

// Splits a device time into its calendar fields.
void cRtc2BRtc(uint32_t rtc, int *year, int *month, int *day, int *hour, int *minute, int *second);

// Today's date (from deviceClock.pcLocalTime) in the configured order, in
// deviceClock.sDate (10 characters + NUL).
char *dateStr();
// The same for a moment already read from the PC clock, as a text of its own.
std::string dateStrOf(const std::tm &now);

// True when the text has at most 10 characters, all decimal digits.
bool isNumStr(const char *text);
