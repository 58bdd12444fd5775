// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/device_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/startup.h"

namespace {

// Every test here reads or writes the date order and may replace the PC clock.
class DeviceClock : public ::testing::Test {
protected:
  // The tests below set sLocal.dateFormat and deviceClock.pcLocalTime, which outlive a single
  // test, so the state is reset before each one runs.
  void SetUp() override { resetProgramState(); }

  // Parses copies, since the texts are altered in place.
  int parse(const std::string &date, const std::string &time, uint32_t *rtc, unsigned char order = DATE_FORMAT_YMD) {
    // rtc2CRtc takes no order argument. It goes by the global date order, so this must be set
    // before the call.
    sLocal.dateFormat = order;
    // strncpy fills the rest of its range with zeros, so nothing of an earlier, longer text stays
    // behind. It writes at most 63 bytes, and the last byte keeps the zero it was initialised
    // with, so the text is always terminated.
    std::strncpy(dateBuf, date.c_str(), sizeof dateBuf - 1);
    std::strncpy(timeBuf, time.c_str(), sizeof timeBuf - 1);
    // The tests expect 0 for success, -1 for a bad date and -2 for a good date with a bad time.
    return rtc2CRtc(dateBuf, timeBuf, rtc);
  }

  std::pair<std::string, std::string> format(uint32_t rtc, unsigned char order) {
    sLocal.dateFormat = order;
    // Ten characters of date and eight of time, each with its terminator. The years reached here
    // have four digits, the last being 2136, so the date always fits.
    char date[11], time[9];
    cRtc2Rtc(rtc, date, time);
    return {date, time};
  }

  // Members rather than locals, so that a test can look at how the texts were cut after parse has
  // returned.
  char dateBuf[64] = {};
  char timeBuf[64] = {};
};

// One moment both as texts and as a device time, which counts seconds from 2000-01-01 00:00:00.
struct WorkedValue {
  const char *date; // year-month-day
  const char *time;
  uint32_t rtc;
  bool parsable; // within the years a date text may give
};

// The values sit on edges: the last second of a leap day and the one after it, both sides of 2^31,
// where a signed 32-bit count would turn negative, and the last second of 2099. For 2010-05-20
// 14:30:05 there are 3792 whole days, so 3792 * 86400 + 52205 = 327681005.
const WorkedValue workedValues[] = {
    {"2000-01-01", "00:00:00", 0u, true},          {"2004-02-29", "23:59:59", 131414399u, true},
    {"2004-03-01", "00:00:00", 131414400u, true},  {"2010-05-20", "14:30:05", 327681005u, true},
    {"2068-01-19", "03:14:07", 2147483647u, true}, {"2068-01-19", "03:14:08", 2147483648u, true},
    {"2099-12-31", "23:59:59", 3155759999u, true}, {"2100-12-31", "23:59:59", 3187295999u, false},
};

TEST_F(DeviceClock, WorkedValuesInBothDirections) {
  for (const WorkedValue &w : workedValues) {
    SCOPED_TRACE(std::string(w.date) + " " + w.time);
    EXPECT_EQ(format(w.rtc, DATE_FORMAT_YMD), std::make_pair(std::string(w.date), std::string(w.time)));
    // A start value that no row expects, so a parse that reports success without storing a result
    // is noticed.
    uint32_t rtc = 0xDEADBEEF;
    if (w.parsable) {
      ASSERT_EQ(parse(w.date, w.time, &rtc), 0);
      EXPECT_EQ(rtc, w.rtc);
    } else {
      // Writing goes further than reading: the year 2100 can be formatted, but its text is refused
      // as a date.
      EXPECT_EQ(parse(w.date, w.time, &rtc), -1);
    }
  }
}

TEST_F(DeviceClock, DateOrderOfWrittenAndReadTexts) {
  struct Case {
    unsigned char order;
    const char *date;
  };
  for (const Case &c : {Case{DATE_FORMAT_YMD, "2010-05-20"}, Case{DATE_FORMAT_DMY, "20-05-2010"},
                        Case{DATE_FORMAT_MDY, "05-20-2010"}}) {
    SCOPED_TRACE(c.date);
    // The three texts name the same moment, so only the order of the fields may change, never the
    // number or the time text.
    EXPECT_EQ(format(327681005u, c.order), std::make_pair(std::string(c.date), std::string("14:30:05")));
    uint32_t rtc = 0;
    ASSERT_EQ(parse(c.date, "14:30:05", &rtc, c.order), 0);
    EXPECT_EQ(rtc, 327681005u);
  }
}

TEST_F(DeviceClock, DayNumbers) {
  EXPECT_EQ(bRtc2Days(2000, 1, 1), 1);
  // Days count from 1. Ten years give 3650 days plus 3 leap days (2000, 2004, 2008), January to
  // April 2010 add 120, and the 20th makes 3793.
  EXPECT_EQ(bRtc2Days(2010, 5, 20), 3793);
  EXPECT_EQ(bRtc2Days(1999, 12, 31), 0);
  EXPECT_EQ(bRtc2Days(2001, 1, 1), 367);   // 2000 is a leap year
  EXPECT_EQ(bRtc2Days(2001, 0, 1), 367);   // month 0 adds no months
  EXPECT_EQ(bRtc2Days(2100, 3, 1), 36585); // 2100 is not
  EXPECT_EQ(bRtc2Days(2101, 1, 1), 36891);
  EXPECT_EQ(bRtc2Days(2000, 13, 1), 367); // a month past 12 counts the year once
}

struct Accepted {
  const char *date;
  const char *time;
  unsigned char order;
  uint32_t rtc;
};

TEST_F(DeviceClock, LooseButValidTextsAreAccepted) {
  // Runs of separators count as one, leading separators are skipped, text after the third field is
  // ignored, and leading zeros are allowed up to ten digits. The number 327628800 is midnight of
  // 2010-05-20, or 3792 * 86400.
  const Accepted cases[] = {
      {"2010-05-20", "7:5:3", DATE_FORMAT_YMD, 327628800u + 7 * 3600 + 5 * 60 + 3},
      {"--2010--05---20--", "::14::30:05:", DATE_FORMAT_YMD, 327681005u},
      {"2010-05-20-xyz", "14:30:05:nonsense", DATE_FORMAT_YMD, 327681005u},
      {"0020-05-2010", "0014:00030:05", DATE_FORMAT_DMY, 327681005u},
      {"2008-02-29", "00:00:00", DATE_FORMAT_YMD, 257558400u},
  };
  for (const Accepted &c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    uint32_t rtc = 0;
    ASSERT_EQ(parse(c.date, c.time, &rtc, c.order), 0);
    EXPECT_EQ(rtc, c.rtc);
  }
}

struct Rejected {
  const char *date;
  const char *time;
  int result;
  unsigned char order;
};

TEST_F(DeviceClock, RejectedTextsLeaveTheDestinationUntouched) {
  // Covers years outside 2000 to 2099, days and months that do not exist, fields that are missing,
  // too long or not all digits, and numbers past the range of int. The hour 4294967296 is 2^32,
  // which would pass for 0 if it wrapped at 32 bits.
  const Rejected cases[] = {
      {"2005-02-29", "00:00:00", -1, DATE_FORMAT_YMD},
      {"1999-12-31", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2100-01-01", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-13-01", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-00-10", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-04-31", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-05-00", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-05-00000000020", "00:00:00", -1, DATE_FORMAT_YMD}, // 11 digits
      {"2010-0a-20", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-+5-20", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-05", "00:00:00", -1, DATE_FORMAT_YMD},
      {"", "00:00:00", -1, DATE_FORMAT_YMD},
      {"---", "00:00:00", -1, DATE_FORMAT_YMD},
      // 10 digits pass the digit check but exceed int; atoi would wrap this to 5.
      {"2010-4294967301-20", "00:00:00", -1, DATE_FORMAT_YMD},
      {"2010-05-20", "24:00:00", -2, DATE_FORMAT_YMD},
      {"2010-05-20", "12:60:00", -2, DATE_FORMAT_YMD},
      {"2010-05-20", "12:00:60", -2, DATE_FORMAT_YMD},
      {"2010-05-20", "14:30", -2, DATE_FORMAT_YMD},
      {"2010-05-20", "14:3x:00", -2, DATE_FORMAT_YMD},
      {"2010-05-20", "", -2, DATE_FORMAT_YMD},
      {"2010-05-20", "4294967296:00:00", -2, DATE_FORMAT_YMD},
      {"2010-05-20", "00:00:00", -1, DATE_FORMAT_DMY}, // day 2010 of month 5 of year 20
      {"2010-05-20", "00:00:00", -1, DATE_FORMAT_MDY},
      {"2010-05-20x", "25:00:00", -1, DATE_FORMAT_YMD}, // the date is judged first
  };
  for (const Rejected &c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time + " order " + std::to_string(c.order));
    // A recognisable value that must still be there afterwards: a refused text may not store even
    // a partial result.
    uint32_t rtc = 0xDEADBEEF;
    EXPECT_EQ(parse(c.date, c.time, &rtc, c.order), c.result);
    EXPECT_EQ(rtc, 0xDEADBEEFu);
  }
}

// The date and the time read apart, as a reader that meets one date on many
// records does, say what the whole conversion says, and alter nothing.
TEST_F(DeviceClock, DateAndTimeReadApartAgreeWithTheWholeConversion) {
  // Which of these are valid depends on the order: 2010-05-20 is a date only as year-month-day,
  // 0020-05-2010 only as day-month-year and 05-20-2010 only as month-day-year. Each order
  // therefore meets both good and bad dates.
  const char *dates[] = {
      "2010-05-20", "--2010--05---20--", "2010-05-20-xyz",      "0020-05-2010",      "05-20-2010", "2008-02-29",
      "2099-12-31", "2005-02-29",        "1999-12-31",          "2010-13-01",        "2010-05",    "",
      "---",        "2010-0a-20",        "2010-05-00000000020", "2010-4294967301-20"};
  const char *times[] = {"14:30:05", "7:5:3",    "::14::30:05:",    "14:30:05:nonsense",
                         "23:59:59", "24:00:00", "12:60:00",        "14:30",
                         "14:3x:00", "",         "4294967296:00:00"};
  for (unsigned char order : {DATE_FORMAT_YMD, DATE_FORMAT_DMY, DATE_FORMAT_MDY})
    for (const char *date : dates)
      for (const char *time : times) {
        SCOPED_TRACE(std::string(date) + " " + time + " order " + std::to_string(order));
        uint32_t whole = 0;
        // parse works on copies, so the texts handed to the two separate readers below are still
        // uncut.
        const int result = parse(date, time, &whole, order);
        const std::string dateBefore = date, timeBefore = time;
        const int day = readDeviceDay(order, date);
        const int second = readDeviceSecondOfDay(time);
        EXPECT_EQ(date, dateBefore);
        EXPECT_EQ(time, timeBefore);
        // A bad date ends the whole conversion before the time is judged, so nothing can be said
        // here about the second.
        if (result == -1) {
          EXPECT_EQ(day, -1);
          continue;
        }
        ASSERT_GE(day, 0);
        if (result == -2) {
          EXPECT_EQ(second, -1);
          continue;
        }
        ASSERT_GE(second, 0);
        // The day counts from 0 here, unlike bRtc2Days. The casts come before the multiplication
        // because 2099-12-31 is day 36524, and 36524 * 86400 is more than an int can hold.
        EXPECT_EQ(static_cast<uint32_t>(day) * 86400u + static_cast<uint32_t>(second), whole);
      }
}

// Callers may look at the texts afterwards, so they must be cut exactly as the
// standard library's strtok would cut them.
TEST_F(DeviceClock, TextsAreSplitInPlaceLikeStrtok) {
  const char *dates[] = {"2010-05-20", "--2010--05---20--x-y", "2010-05", "a-b-c-d", "---", ""};
  for (const char *text : dates) {
    SCOPED_TRACE(text);
    char expected[32] = {};
    std::strncpy(expected, text, sizeof expected - 1);
    // One strtok call per field. Each puts a zero over the first separator after its field and
    // leaves the others, so "2010--05" becomes "2010", a zero, "-05".
    std::strtok(expected, "-");
    std::strtok(nullptr, "-");
    std::strtok(nullptr, "-");
    uint32_t rtc = 0;
    // The result is ignored on purpose: a refused text such as "2010-05" must be cut the same way
    // as a good one.
    parse(text, "00:00:00", &rtc);
    // Compares all 32 bytes, since a string comparison would stop at the first zero and miss the
    // later cuts.
    EXPECT_EQ(std::memcmp(dateBuf, expected, sizeof expected), 0);
  }
  uint32_t rtc = 0;
  ASSERT_EQ(parse("2010-05-20", "::14::30:05:99", &rtc), 0);
  // The leading colons are skipped, not overwritten. Zeros land at offsets 4, 8 and 11, so the
  // fields start at 2, 6 and 9, and the unused fourth text at 12.
  EXPECT_STREQ(timeBuf, "::14");
  EXPECT_STREQ(timeBuf + 6, "30");
  EXPECT_STREQ(timeBuf + 9, "05");
  EXPECT_STREQ(timeBuf + 12, "99");
}

TEST_F(DeviceClock, SampleRatesSplitIntoHoursMinutesSeconds) {
  int y, mo, d, h, mi, s;
  // 3725 is 3600 + 2 * 60 + 5. A span shorter than a day leaves the date at 2000-01-01, so its day
  // reads 1, not 0.
  cRtc2BRtc(3725u, &y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ((std::array{y, mo, d, h, mi, s}), (std::array{2000, 1, 1, 1, 2, 5}));
  cRtc2BRtc(90000u, &y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ((std::array{y, mo, d, h, mi, s}), (std::array{2000, 1, 2, 1, 0, 0}));
}

TEST_F(DeviceClock, PastTheYear2100TheCalendarGoesOn) {
  // One second after the last worked value, which also shows that 2100 was given 365 days.
  EXPECT_EQ(format(3187296000u, DATE_FORMAT_YMD), std::make_pair(std::string("2101-01-01"), std::string("00:00:00")));
  EXPECT_EQ(format(UINT32_MAX, DATE_FORMAT_YMD), std::make_pair(std::string("2136-02-07"), std::string("06:28:15")));
  EXPECT_EQ(format(UINT32_MAX, DATE_FORMAT_DMY).first, "07-02-2136");
  EXPECT_EQ(format(3287001600u, DATE_FORMAT_YMD).first, "2104-02-29");
}

// The whole uint32 range against the standard library's civil calendar.
TEST_F(DeviceClock, SplitAgreesWithTheStandardCalendar) {
  using namespace std::chrono;
  const sys_days epoch = year{2000} / January / 1;
  // The counter has 64 bits because a 32-bit one could never pass UINT32_MAX and the loop would
  // not end. The step is 11 days and 49583 seconds, so the time of day shifts from probe to probe.
  for (uint64_t v = 0; v <= UINT32_MAX; v += 999983u) {
    for (uint64_t probe : {v, v + 86399}) {
      // The last v is 4294926985, and adding 86399 to it goes past what a device time can hold.
      if (probe > UINT32_MAX)
        continue;
      const uint32_t rtc = static_cast<uint32_t>(probe);
      const sys_seconds when = epoch + seconds{rtc};
      const year_month_day ymd{floor<days>(when)};
      const hh_mm_ss hms{when - floor<days>(when)};
      int y, mo, d, h, mi, s;
      cRtc2BRtc(rtc, &y, &mo, &d, &h, &mi, &s);
      ASSERT_EQ((std::array{y, mo, d, h, mi, s}),
                (std::array{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                            int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count())}))
          << "device time " << rtc;
    }
  }
}

TEST_F(DeviceClock, WrittenTextsReadBackInEveryOrder) {
  for (unsigned char order : {DATE_FORMAT_MDY, DATE_FORMAT_DMY, DATE_FORMAT_YMD}) {
    // Stops at 2099-12-31 23:59:59, the last moment whose text can be read back. The step is 81
    // days and 1621 seconds, so dates and times both vary.
    for (uint64_t v = 0; v <= 3155759999u; v += 1000003u * 7) {
      const auto [date, time] = format(static_cast<uint32_t>(v), order);
      uint32_t rtc = 0;
      ASSERT_EQ(parse(date, time, &rtc, order), 0) << date << " " << time;
      ASSERT_EQ(rtc, v) << date << " " << time;
    }
  }
}

// Stands in for the PC clock. tm counts years from 1900 and months from 0. The one-digit month and
// day show whether the texts are padded with zeros.
std::tm fixedMoment() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 3 - 1;
  t.tm_mday = 7;
  t.tm_hour = 9;
  return t;
}

TEST_F(DeviceClock, TodaysDateInEveryOrder) {
  deviceClock.pcLocalTime = fixedMoment;
  struct Case {
    unsigned char order;
    const char *text;
  };
  for (const Case &c : {Case{DATE_FORMAT_MDY, "03-07-2024"}, Case{DATE_FORMAT_DMY, "07-03-2024"},
                        Case{DATE_FORMAT_YMD, "2024-03-07"}}) {
    sLocal.dateFormat = c.order;
    EXPECT_EQ(dateStr(), deviceClock.sDate);
    EXPECT_STREQ(deviceClock.sDate, c.text);
    uint32_t rtc = 0;
    ASSERT_EQ(parse(deviceClock.sDate, "00:00:00", &rtc, c.order), 0) << c.text;
    // bRtc2Days gives 1 for 2000-01-01, so one day is taken off to get the days that have passed:
    // 8832 for this date.
    EXPECT_EQ(rtc, (bRtc2Days(2024, 3, 7) - 1) * 86400u);
  }
}

TEST_F(DeviceClock, SystemClockGivesAPlausibleDate) {
  // Uses the real clock, so this test passes only while the PC's year lies within 2000 to 2099.
  deviceClock.pcLocalTime = systemLocalTime;
  sLocal.dateFormat = DATE_FORMAT_YMD;
  uint32_t rtc = 0;
  EXPECT_EQ(parse(dateStr(), "00:00:00", &rtc), 0) << deviceClock.sDate;
}

TEST_F(DeviceClock, NumericTexts) {
  // An empty text counts as numeric, so this check alone does not tell that a field is there. Ten
  // digits are the most it accepts, and a sign, blank or point fails it.
  EXPECT_TRUE(isNumStr(""));
  EXPECT_TRUE(isNumStr("0123456789"));
  EXPECT_FALSE(isNumStr("01234567890"));
  EXPECT_FALSE(isNumStr("12a"));
  EXPECT_FALSE(isNumStr("-1"));
  EXPECT_FALSE(isNumStr(" 1"));
  EXPECT_FALSE(isNumStr("1."));
}

} // namespace
