// SPDX-License-Identifier: GPL-3.0-or-later
// A logger's name in the archive: every identifier has its own, and every
// name reads back into the bytes it was made from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "archive/logger_name.h"

namespace {

TEST(LoggerName, EachIdentifierHasANameOfItsOwnThatReadsBack) {
  const struct {
    std::string identifier;
    std::string name;
  } cases[] = {
      {"QX-314", "QX-314"},
      {"LAB\xff", "LAB\\xff"},
      {"LAB\xfe", "LAB\\xfe"},
      {"", "\\empty"},
      {"\\empty", "\\\\empty"}, // an identifier that spells the name of none
      {"a\\xff", "a\\\\xff"},   // one that spells an escape
      {"Q%3 x", "Q%3 x"},       // printable ASCII and the blank stand as they are
      {std::string("\x00\x1f\x7f\x80", 4), "\\x00\\x1f\\x7f\\x80"},
      {"B\xc3\xbcro", "B\\xc3\\xbcro"},
  };
  std::set<std::string> names;
  for (const auto &c : cases) {
    EXPECT_EQ(loggerName(c.identifier), c.name) << c.name;
    EXPECT_EQ(identifierOfName(c.name), c.identifier) << c.name;
    names.insert(c.name);
  }
  EXPECT_EQ(names.size(), std::size(cases));
}

// What a user types is read kindly: hex in either case, and a backslash that
// starts no escape is itself.
TEST(LoggerName, ATypedNameIsReadAsItsBytes) {
  const struct {
    const char *typed;
    std::string identifier;
  } cases[] = {
      {"LAB\\xFF", "LAB\xff"}, {"LAB\\xf", "LAB\\xf"}, {"LAB\\xfg", "LAB\\xfg"},
      {"A\\B", "A\\B"},        {"A\\", "A\\"},         {"\\emptyish", "\\emptyish"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(identifierOfName(c.typed), c.identifier) << c.typed;
}

} // namespace
