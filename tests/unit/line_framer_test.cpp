// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/line_framer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string a1024(LineFramer::kMaxLine, 'a');
const std::string a476(476, 'a');

struct FramerCase {
  const char *name;
  std::vector<std::string> chunks;
  // The lines that can be taken after each chunk has been appended.
  std::vector<std::vector<std::string>> linesAfterChunk;
  // What takePartial finds at the end.
  std::string partial;
};

const FramerCase framerCases[] = {
    {"one line ended by CR", {"i QX-314 CO2LOG\r"}, {{"i QX-314 CO2LOG"}}, ""},
    {"two lines in one chunk", {"i QX-314 CO2LOG\r>\r"}, {{"i QX-314 CO2LOG", ">"}}, ""},
    {"line split over chunks", {"m 300 6", "0 C 1388", " 03E8\r"}, {{}, {}, {"m 300 60 C 1388 03E8"}}, ""},
    {"CR arriving alone", {"d 1 2 3", "\r"}, {{}, {"d 1 2 3"}}, ""},
    {"line completed and next one begun in one chunk",
     {"d 1", " 2 3\rd 4", " 5 6\r"},
     {{}, {"d 1 2 3"}, {"d 4 5 6"}},
     ""},
    {"empty lines dropped", {"\r\r>\r\r", "\r"}, {{">"}, {}}, ""},
    {"LF is part of the line", {"\n>\r", "d 1\n2\r\n"}, {{"\n>"}, {"d 1\n2"}}, "\n"},
    {"text without CR waits", {">"}, {{}}, ">"},
    // A line longer than 1024 bytes is no answer: none of it goes on, and
    // what follows its CR is a line of its own.
    {"1500 bytes without CR: thrown away, nothing waits", {a1024 + a476}, {{}}, ""},
    {"1500 bytes, then their CR and a line", {a1024 + a476, "\r>\r"}, {{}, {">"}}, ""},
    {"1500 bytes, their CR and a record in one chunk", {a1024 + a476 + "\rd 1 2 3\r"}, {{"d 1 2 3"}}, ""},
    {"a record that ends a long line is thrown away with it",
     {a1024, "d 999 999 999", "\rd 1 2 3\r"},
     {{}, {}, {"d 1 2 3"}},
     ""},
    {"a line before a long one is kept", {"i QX-314 CO2LOG\r" + a1024 + "b", "\r"}, {{"i QX-314 CO2LOG"}, {}}, ""},
    {"exactly 1024 bytes then CR", {a1024 + "\r>\r"}, {{a1024, ">"}}, ""},
    {"exactly 1024 bytes wait for their CR", {a1024, "\r"}, {{}, {a1024}}, ""},
    {"1023 bytes then CR", {std::string(1023, 'a') + "\r"}, {{std::string(1023, 'a')}}, ""},
    {"a long line is thrown away however long it is", {a1024 + a1024 + std::string(952, 'b') + "\r>\r"}, {{">"}}, ""},
    // The buffer holds 2048 bytes; what complete lines leave no room for is cut.
    {"append beyond the room of complete lines is cut",
     {std::string(1023, 'a') + "\r" + std::string(1023, 'b') + "\r>\r"},
     {{std::string(1023, 'a'), std::string(1023, 'b')}},
     ""},
};

// Takes a line into a buffer full of junk, so a missing terminator shows.
std::string taken(int length, const char *line) {
  EXPECT_EQ(std::strlen(line), static_cast<std::size_t>(length)) << "the line is NUL-terminated at its length";
  return std::string(line, static_cast<std::size_t>(length));
}

TEST(LineFramer, ChunksToLines) {
  for (const FramerCase &c : framerCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.chunks.size(), c.linesAfterChunk.size());
    LineFramer framer;
    char line[LineFramer::kMaxLine + 1];
    for (std::size_t k = 0; k < c.chunks.size(); ++k) {
      framer.append(c.chunks[k].data(), static_cast<int>(c.chunks[k].size()));
      std::vector<std::string> lines;
      for (;;) {
        std::memset(line, 'x', sizeof line);
        const int n = framer.takeLine(line);
        if (n < 0)
          break;
        ASSERT_GT(n, 0) << "an empty line is never handed out";
        lines.push_back(taken(n, line));
        ASSERT_LE(lines.size(), 8u) << "takeLine does not stop";
      }
      EXPECT_EQ(lines, c.linesAfterChunk[k]) << "after chunk " << k;
    }
    std::memset(line, 'x', sizeof line);
    const int n = framer.takePartial(line);
    EXPECT_EQ(taken(n, line), c.partial);
    EXPECT_TRUE(framer.empty());
    EXPECT_EQ(framer.room(), LineFramer::kCapacity);
  }
}

TEST(LineFramer, ClearForgetsAPartLine) {
  LineFramer framer;
  framer.append("i QX-3", 6);
  framer.clear();
  framer.append("14 CO2LOG\r", 10);
  char line[LineFramer::kMaxLine + 1];
  const int n = framer.takeLine(line);
  EXPECT_EQ(taken(n, line), "14 CO2LOG");

  // A long line being thrown away ends there too: the next line is whole.
  framer.append(a1024.data(), LineFramer::kMaxLine);
  framer.append("bb", 2);
  framer.clear();
  framer.append("i QX-314 CO2LOG\r", 16);
  const int m = framer.takeLine(line);
  EXPECT_EQ(taken(m, line), "i QX-314 CO2LOG");
}

} // namespace
