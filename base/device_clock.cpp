// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/device_clock.h"

#include <cstddef>
#include <cstdio>

#include "base/bounded_copy.h"

namespace {

constexpr uint32_t SECONDS_PER_DAY = 86400;

// A uint32 device time never reaches past 2136-02-07, so the year walk stops here.
constexpr int LAST_YEAR = 2136;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int monthLength(bool leap, int month) { return mMonthTab[12 * (leap ? 1 : 0) + month - 1]; }

// Three numeric fields of a text split at runs of `separator`, the way strtok
// splits it, without altering the text: cuts[i] is the separator after field
// i, where strtok would put its NUL, or null. A field is 1 to 10 digits, as
// isNumStr allows, which fit in a long long; a value beyond int is returned as
// -1 so that every range check rejects it (atoi would be undefined there).
bool scanThree(const char *text, char separator, int values[3], const char *cuts[3]) {
  const char *p = text;
  bool valid = true;
  for (int i = 0; i < 3; ++i) {
    while (*p == separator)
      ++p;
    cuts[i] = nullptr;
    if (*p == '\0') {
      valid = false;
      continue;
    }
    const char *field = p;
    long long v = 0;
    for (; *p != '\0' && *p != separator; ++p)
      if (*p < '0' || *p > '9')
        valid = false;
      else if (p - field < 10)
        v = v * 10 + (*p - '0');
    if (p - field > 10)
      valid = false;
    values[i] = v > 2147483647LL ? -1 : static_cast<int>(v);
    if (*p != '\0')
      cuts[i] = p++;
  }
  return valid;
}

// The same, cutting the text in place as strtok does: callers of the in-place
// conversion may look at the pieces afterwards.
bool splitThree(char *text, char separator, int values[3]) {
  const char *cuts[3];
  const bool ok = scanThree(text, separator, values, cuts);
  for (const char *cut : cuts)
    if (cut)
      text[cut - text] = '\0';
  return ok;
}

int dayOf(unsigned char order, const int d[3]) {
  int year, month, day;
  switch (order) {
  case DATE_FORMAT_YMD:
    year = d[0], month = d[1], day = d[2];
    break;
  case DATE_FORMAT_DMY:
    day = d[0], month = d[1], year = d[2];
    break;
  default:
    month = d[0], day = d[1], year = d[2];
    break;
  }
  // Within 2000..2099 "divisible by 4" is the whole Gregorian rule.
  if (year < 2000 || year > 2099 || month < 1 || month > 12 || day < 1 || day > monthLength(year % 4 == 0, month))
    return -1;
  return bRtc2Days(year, month, day) - 1;
}

int secondOfDay(const int t[3]) {
  const int hour = t[0], minute = t[1], second = t[2];
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
    return -1;
  return (hour * 60 + minute) * 60 + second;
}

// The PC date as MM-DD-YYYY, each field cut to its width so the text is always
// exactly 10 characters.
void pcDateText(const std::tm &now, char text[11]) {
  unsigned month = static_cast<unsigned>(now.tm_mon + 1) % 100;
  unsigned day = static_cast<unsigned>(now.tm_mday) % 100;
  unsigned year = static_cast<unsigned>(now.tm_year + 1900) % 10000;
  const unsigned digits[8] = {month / 10,  month % 10,      day / 10,       day % 10,
                              year / 1000, year / 100 % 10, year / 10 % 10, year % 10};
  const int where[8] = {0, 1, 3, 4, 6, 7, 8, 9};
  for (int i = 0; i < 8; ++i)
    text[where[i]] = static_cast<char>('0' + digits[i]);
  text[2] = text[5] = '-';
  text[10] = '\0';
}

} // namespace

int rtc2CRtc(char *date, char *time, uint32_t *rtc) { return rtc2CRtcInOrder(sLocal.dateFormat, date, time, rtc); }

int rtc2CRtcInOrder(unsigned char order, char *date, char *time, uint32_t *rtc) {
  int d[3];
  if (!splitThree(date, '-', d))
    return -1;
  const int day = dayOf(order, d);
  if (day < 0)
    return -1;
  int t[3];
  if (!splitThree(time, ':', t))
    return -2;
  const int second = secondOfDay(t);
  if (second < 0)
    return -2;
  *rtc = static_cast<uint32_t>(day) * SECONDS_PER_DAY + static_cast<uint32_t>(second);
  return 0;
}

int readDeviceDay(unsigned char order, const char *date) {
  int d[3];
  const char *cuts[3];
  return scanThree(date, '-', d, cuts) ? dayOf(order, d) : -1;
}

int readDeviceSecondOfDay(const char *time) {
  int t[3];
  const char *cuts[3];
  return scanThree(time, ':', t, cuts) ? secondOfDay(t) : -1;
}

void cRtc2Rtc(uint32_t rtc, char *date, char *time) {
  int year, month, day, hour, minute, second;
  cRtc2BRtc(rtc, &year, &month, &day, &hour, &minute, &second);
  switch (sLocal.dateFormat) {
  case DATE_FORMAT_YMD:
    std::snprintf(date, 11, "%4d-%02d-%02d", year, month, day);
    break;
  case DATE_FORMAT_DMY:
    std::snprintf(date, 11, "%02d-%02d-%4d", day, month, year);
    break;
  default:
    std::snprintf(date, 11, "%02d-%02d-%4d", month, day, year);
    break;
  }
  std::snprintf(time, 9, "%02d:%02d:%02d", hour, minute, second);
}

int bRtc2Days(int year, int month, int day) {
  if (year < 2000)
    return 0;
  // Whole years by counting leap years rather than walking them, in a wide
  // type: any int argument is cheap and cannot overflow on the way.
  auto leapsBefore = [](long long y) { return (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400; };
  long long days = 365LL * (year - 2000) + leapsBefore(year) - leapsBefore(2000);
  // A month above 12 is not validated either; it counts the whole year and no
  // more, so the table is never read past its end.
  bool leap = isLeapYear(year);
  for (int m = 1; m < month && m <= 12; ++m)
    days += monthLength(leap, m);
  return static_cast<int>(days + day);
}

// Device times after 2100-12-31 23:59:59 (3187296000 and up) go on in the
// Gregorian calendar, 2101-01-01 00:00:00 onwards, to 2136-02-07 06:28:15 for
// the largest value, so every device time has a real date to show.
void cRtc2BRtc(uint32_t rtc, int *year, int *month, int *day, int *hour, int *minute, int *second) {
  *hour = *minute = *second = 0;
  uint32_t rest = rtc;
  int y = 2000;
  for (; y < LAST_YEAR; ++y) {
    uint32_t yearLength = (isLeapYear(y) ? 366u : 365u) * SECONDS_PER_DAY;
    if (rest < yearLength)
      break;
    rest -= yearLength;
  }
  bool leap = isLeapYear(y);
  int m = 1;
  for (; m < 12; ++m) {
    uint32_t length = static_cast<uint32_t>(monthLength(leap, m)) * SECONDS_PER_DAY;
    if (rest < length)
      break;
    rest -= length;
  }
  *year = y;
  *month = m;
  *day = static_cast<int>(rest / SECONDS_PER_DAY + 1);
  rest %= SECONDS_PER_DAY;
  *hour = static_cast<int>(rest / 3600);
  *minute = static_cast<int>(rest % 3600 / 60);
  *second = static_cast<int>(rest % 60);
}

char *dateStr() {
  copyText(deviceClock.sDate, dateStrOf(deviceClock.pcLocalTime()).c_str());
  return deviceClock.sDate;
}

std::string dateStrOf(const std::tm &now) {
  char pc[11];
  pcDateText(now, pc);
  char date[11];
  switch (sLocal.dateFormat) {
  case DATE_FORMAT_YMD: // YYYY-MM-DD
    std::snprintf(date, sizeof date, "%.4s-%.5s", pc + 6, pc);
    break;
  case DATE_FORMAT_DMY: // DD-MM-YYYY
    std::snprintf(date, sizeof date, "%.2s-%.2s%.5s", pc + 3, pc, pc + 5);
    break;
  default:
    std::snprintf(date, sizeof date, "%s", pc);
    break;
  }
  return date;
}

bool isNumStr(const char *text) {
  int n = 0;
  for (; text[n] != '\0'; ++n)
    if (n >= 10 || text[n] < '0' || text[n] > '9')
      return false;
  return true;
}

std::tm systemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local;
}
