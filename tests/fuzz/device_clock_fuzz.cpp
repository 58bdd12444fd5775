// SPDX-License-Identifier: GPL-3.0-or-later
// The device clock's conversions there and back, against the calendar of the
// standard library.
//
// The first four bytes of the input are a device time: in every date order,
// its texts must name the calendar's date and time of it, and up to the end
// of 2099 they must read back to the same time (later ones are refused as
// dates). The input as a whole is a date text, a line feed and a time text:
// reading them must accept exactly what the calendar accepts, give the time
// the calendar gives, and that time must be written back as the same date
// and time.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/device_clock.h"
#include "fuzz_check.h"
#include "link/state.h"

namespace {

using namespace std::chrono;

constexpr uint32_t LAST_READABLE = 3155759999; // 2099-12-31 23:59:59
constexpr uint32_t UNTOUCHED = 0xA5A5A5A5;
constexpr sys_days EPOCH = sys_days{year{2000} / January / 1};

struct Moment {
  int year, month, day, hour, minute, second;
};

Moment calendarOf(uint32_t rtc) {
  const year_month_day ymd{EPOCH + days{rtc / 86400}};
  const uint32_t rest = rtc % 86400;
  return {int(ymd.year()),
          int(unsigned(ymd.month())),
          int(unsigned(ymd.day())),
          static_cast<int>(rest / 3600),
          static_cast<int>(rest % 3600 / 60),
          static_cast<int>(rest % 60)};
}

std::string dateText(const Moment &m, unsigned char order) {
  char text[32];
  if (order == DATE_FORMAT_YMD)
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", m.year, m.month, m.day);
  else if (order == DATE_FORMAT_DMY)
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", m.day, m.month, m.year);
  else
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", m.month, m.day, m.year);
  return text;
}

std::string timeText(const Moment &m) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", m.hour, m.minute, m.second);
  return text;
}

// A text in a buffer of exactly its size, so that a write past it is seen.
std::vector<char> buffer(std::string_view text) {
  std::vector<char> b(text.begin(), text.end());
  b.push_back('\0');
  return b;
}

// The first three fields between runs of the separator, each 1 to 10
// digits; nothing when there are fewer or one is not that.
std::optional<std::vector<long long>> threeFields(std::string_view text, char separator) {
  std::vector<long long> fields;
  std::size_t at = 0;
  while (fields.size() < 3) {
    while (at < text.size() && text[at] == separator)
      ++at;
    if (at == text.size())
      return std::nullopt;
    const std::size_t end = std::min(text.find(separator, at), text.size());
    const std::string_view field = text.substr(at, end - at);
    if (field.size() > 10 || field.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    long long v = 0;
    for (char c : field)
      v = v * 10 + (c - '0');
    fields.push_back(v);
    at = end;
  }
  return fields;
}

struct Expected {
  int result;
  uint32_t rtc;
};

Expected whatTheCalendarSays(std::string_view date, std::string_view time, unsigned char order) {
  const std::optional<std::vector<long long>> d = threeFields(date, '-');
  if (!d)
    return {-1, 0};
  const auto [y, m, dd] = order == DATE_FORMAT_YMD   ? std::tuple((*d)[0], (*d)[1], (*d)[2])
                          : order == DATE_FORMAT_DMY ? std::tuple((*d)[2], (*d)[1], (*d)[0])
                                                     : std::tuple((*d)[2], (*d)[0], (*d)[1]);
  if (y < 2000 || y > 2099 || m < 1 || m > 12 || dd < 1 || dd > 31)
    return {-1, 0};
  const year_month_day ymd{year{int(y)}, month{unsigned(m)}, day{unsigned(dd)}};
  if (!ymd.ok())
    return {-1, 0};
  const std::optional<std::vector<long long>> t = threeFields(time, ':');
  if (!t || (*t)[0] >= 24 || (*t)[1] >= 60 || (*t)[2] >= 60)
    return {-2, 0};
  const long long seconds = (sys_days{ymd} - EPOCH).count() * 86400LL + (*t)[0] * 3600 + (*t)[1] * 60 + (*t)[2];
  return {0, static_cast<uint32_t>(seconds)};
}

std::string shown(const std::vector<char> &date, const std::vector<char> &time) {
  return printable(date.data()) + " " + printable(time.data());
}

void checkDeviceTime(uint32_t rtc) {
  const Moment m = calendarOf(rtc);
  for (unsigned char order : {DATE_FORMAT_MDY, DATE_FORMAT_DMY, DATE_FORMAT_YMD}) {
    sLocal.dateFormat = order;
    std::vector<char> date(11), time(9);
    cRtc2Rtc(rtc, date.data(), time.data());
    const std::string expectedDate = dateText(m, order), expectedTime = timeText(m);
    FUZZ_CHECK(expectedDate == date.data() && expectedTime == time.data(),
               std::to_string(rtc) + " written as " + shown(date, time) + ", the calendar says " + expectedDate + " " +
                   expectedTime);
    uint32_t back = UNTOUCHED;
    const int result = rtc2CRtc(date.data(), time.data(), &back);
    if (rtc <= LAST_READABLE)
      FUZZ_CHECK(result == 0 && back == rtc, std::to_string(rtc) + " as " + expectedDate + " " + expectedTime +
                                                 " read back as " + std::to_string(result) + ", " +
                                                 std::to_string(back));
    else
      FUZZ_CHECK(result == -1 && back == UNTOUCHED, expectedDate + " " + expectedTime + " was not refused");
  }
}

void checkTexts(std::string_view dateIn, std::string_view timeIn) {
  // The functions see C texts: they end at the first NUL.
  dateIn = dateIn.substr(0, dateIn.find('\0'));
  timeIn = timeIn.substr(0, timeIn.find('\0'));
  for (unsigned char order : {DATE_FORMAT_MDY, DATE_FORMAT_DMY, DATE_FORMAT_YMD}) {
    sLocal.dateFormat = order;
    const Expected expected = whatTheCalendarSays(dateIn, timeIn, order);
    std::vector<char> date = buffer(dateIn), time = buffer(timeIn);
    uint32_t rtc = UNTOUCHED;
    const int result = rtc2CRtc(date.data(), time.data(), &rtc);
    const std::string input =
        printable(std::string(dateIn)) + " " + printable(std::string(timeIn)) + " in order " + std::to_string(order);
    FUZZ_CHECK(result == expected.result,
               input + " gave " + std::to_string(result) + ", the calendar says " + std::to_string(expected.result));
    if (result != 0) {
      FUZZ_CHECK(rtc == UNTOUCHED, input + " was refused but its destination written");
      continue;
    }
    FUZZ_CHECK(rtc == expected.rtc,
               input + " read as " + std::to_string(rtc) + ", the calendar says " + std::to_string(expected.rtc));
    // Written back, it is the same date and time, with leading zeros.
    std::vector<char> dateOut(11), timeOut(9);
    cRtc2Rtc(rtc, dateOut.data(), timeOut.data());
    const Moment m = calendarOf(rtc);
    FUZZ_CHECK(dateText(m, order) == dateOut.data() && timeText(m) == timeOut.data(),
               input + " written back as " + shown(dateOut, timeOut));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  uint32_t rtc = 0;
  for (std::size_t i = 0; i < 4 && i < size; ++i)
    rtc |= static_cast<uint32_t>(data[i]) << (8 * i);
  checkDeviceTime(rtc);

  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const std::size_t lineFeed = text.find('\n');
  if (lineFeed == std::string_view::npos)
    checkTexts(text, "");
  else
    checkTexts(text.substr(0, lineFeed), text.substr(lineFeed + 1));
  return 0;
}
