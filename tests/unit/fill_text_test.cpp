// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/fill_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FillText, PutsEachValueWhereTheSentenceNamesIt) {
  const std::string id = "QX-314";
  struct Case {
    std::string got, expected;
  } cases[] = {
      {fillText("%1 of the %2 records are missing", 4, 10), "4 of the 10 records are missing"},
      // A translation may name the values in another order, or one twice.
      {fillText("%2 records, %1 missing (%1)", 4, 10), "10 records, 4 missing (4)"},
      {fillText("Logger %1, unit %2", id, 'F'), "Logger QX-314, unit F"},
      {fillText("%1%%", 95), "95%"},
      // A value that looks like a placeholder stays as it is.
      {fillText("[%1] [%2]", "%2", "x"), "[%2] [x]"},
      // A number that names no value, and a lone percent sign at the end.
      {fillText("%1 and %3, 100%", "a"), "a and %3, 100%"},
      {fillText("none"), "none"},
      {fillText("%1", static_cast<long long>(-2147483649LL)), "-2147483649"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.got, c.expected);
}

} // namespace
