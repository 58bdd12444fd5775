// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Builds a fresh object for each text, so no case sees sections left over from another.
IniFile parsed(std::string_view text) {
  IniFile ini;
  ini.parse(text);
  return ini;
}

struct LineCase {
  const char *what;
  const char *text;
  // Empty means that the item is not there at all. An item without a value counts as absent too,
  // so no case expects an empty string.
  std::optional<std::string> expected; // of S / A
};

TEST(IniFileTest, LineRules) {
  // Each text differs in one rule, and the answer is always looked up as S / A. Names match
  // without regard to case, which is why "a = 2" is a duplicate of A and "[s]" adds to S.
  const LineCase cases[] = {
      {"LF line ends", "[S]\nA = 1\n", "1"},
      {"CR LF line ends", "[S]\r\nA = 1\r\n", "1"},
      {"no line end at the end", "[S]\nA = 1", "1"},
      {"byte order mark", "\xEF\xBB\xBF[S]\nA = 1\n", "1"},
      {"blanks around everything", "  [ S\t]  \n \tA\t=  x  y \t\r\n", "x  y"},
      {"no blanks at all", "[S]\nA=1\n", "1"},
      {"value after the first =", "[S]\nA = b = c\n", "b = c"},
      {"value taken literally", "[S]\nA = C:\\new\\tab \"q\"\n", "C:\\new\\tab \"q\""},
      {"text after ] ignored", "[S] x\nA = 1\n", "1"},
      {"empty value is no item", "[S]\nA =  \n", std::nullopt},
      {"comment", "[S]\n;A = 1\n", std::nullopt},
      {"indented comment", "[S]\n  ; A = 1\n", std::nullopt},
      {"line without =", "[S]\nA\n", std::nullopt},
      {"item before any section", "A = 1\n[S]\n", std::nullopt},
      {"section without ]", "[T]\n[S\nA = 1\n", std::nullopt},
      {"first duplicate item wins", "[S]\nA = 1\na = 2\n", "1"},
      {"duplicate section merges", "[S]\n[T]\nA = 2\n[s]\nA = 3\n", "3"},
      {"continuation pieces join", "[S]\nA Line0001 = ab\nA line0002 = cd\n", "abcd"},
      {"pieces need not be adjacent", "[S]\nA Line0001 = ab\nB = x\nA Line0002 = cd\n", "abcd"},
  };
  for (const LineCase &c : cases) {
    const IniFile ini = parsed(c.text);
    EXPECT_EQ(ini.rawValue("S", "A"), c.expected) << c.what;
  }
}

// Every item of every section, "[section] name = value", in written order.
std::vector<std::string> contents(const IniFile &ini) {
  // Gives a whole file as a flat list, so that one comparison catches lost, added, renamed and
  // reordered items. Comments do not appear in it.
  std::vector<std::string> all;
  for (const std::string &section : ini.sectionNames())
    for (const std::string &item : ini.itemNames(section))
      all.push_back("[" + section + "] " + item + " = " + ini.rawValue(section, item).value_or("<missing>"));
  return all;
}

using Contents = std::vector<std::string>;

// Only what the writer could have cut is joined; every other line that looks
// like a piece is an item of its own name.
TEST(IniFileTest, PiecesJoinOnlyAsTheWriterCutsThem) {
  // Pieces join only if they run from Line0001 without a gap, are at least two, have a name before
  // the tag that is not itself tagged, and no item of that plain name exists. With pieces 1, 2 and
  // 4, the first two become A and the fourth stays an item called "A Line0004".
  const struct {
    const char *what;
    const char *text;
    Contents expected;
  } cases[] = {
      {"pieces in any order", "[S]\nA Line0002 = cd\nB = x\nA Line0001 = ab\n", {"[S] A = abcd", "[S] B = x"}},
      {"a lone first piece", "[S]\nA Line0001 = ab\n", {"[S] A Line0001 = ab"}},
      {"a gap ends the chain",
       "[S]\nA Line0001 = ab\nA Line0002 = cd\nA Line0004 = ef\n",
       {"[S] A = abcd", "[S] A Line0004 = ef"}},
      {"a chain not from 0001", "[S]\nA Line0002 = x\nA Line0003 = y\n", {"[S] A Line0002 = x", "[S] A Line0003 = y"}},
      {"the item itself is there",
       "[S]\na = 1\nA Line0001 = x\nA Line0002 = y\n",
       {"[S] a = 1", "[S] A Line0001 = x", "[S] A Line0002 = y"}},
      {"no name before the tag", "[S]\nLine0001 = x\nLine0002 = y\n", {"[S] Line0001 = x", "[S] Line0002 = y"}},
      {"a piece of a piece",
       "[S]\nA Line0001 Line0001 = x\nA Line0001 Line0002 = y\n",
       {"[S] A Line0001 Line0001 = x", "[S] A Line0001 Line0002 = y"}},
      {"three digits are no tag", "[S]\nA Line001 = x\nA Line002 = y\n", {"[S] A Line001 = x", "[S] A Line002 = y"}},
      {"a duplicate piece: the first counts",
       "[S]\nA Line0001 = ab\nA LINE0001 = zz\nA Line0002 = cd\n",
       {"[S] A = abcd"}},
      {"pieces across a repeated section", "[S]\nA Line0001 = ab\n[T]\n[s]\nA Line0002 = cd\n", {"[S] A = abcd"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(contents(parsed(c.text)), c.expected) << c.what;
}

TEST(IniFileTest, CountsAndNames) {
  // S ends up with two items: B, whose second value under [s] is dropped, and A, joined from two
  // lines. The item without a value is not counted, while T counts as a section although it is
  // empty.
  const IniFile ini = parsed("[S]\nB = 1\nempty =\nA Line0001 = x\nA Line0002 = y\n[s]\nb = 2\n[T]\n");
  EXPECT_EQ(ini.sectionCount(), 2);
  EXPECT_EQ(ini.itemCount("S"), 2);
  // Names come back sorted, not in the order of the file, where B stands first.
  EXPECT_EQ(ini.itemNames("S"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ini.itemCount("T"), 0);
  // Asking for a section that does not exist gives 0, the same as for an empty one.
  EXPECT_EQ(ini.itemCount("missing"), 0);
  EXPECT_EQ(parsed("; only a comment\nA = 1\n").sectionCount(), 0);
}

TEST(IniFileTest, IntValue) {
  // The whole value must be one decimal number with at most one sign. A number beyond the range of
  // long gives no value rather than the nearest limit, and trailing text is not cut off.
  const struct {
    const char *value;
    std::optional<long> expected;
  } cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"007", 7},
      {"0", 0},
      {"9223372036854775807", LONG_MAX},
      {"-9223372036854775808", LONG_MIN},
      {"9223372036854775808", std::nullopt},
      {"4 2", std::nullopt},
      {"12abc", std::nullopt},
      {"0x10", std::nullopt},
      {"1.5", std::nullopt},
      {"+-1", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"three", std::nullopt},
  };
  static_assert(sizeof(long) == 8, "the limits above are those of a 64-bit long");
  for (const auto &c : cases)
    EXPECT_EQ(parsed(std::string("[S]\nV = ") + c.value + "\n").intValue("S", "V"), c.expected) << c.value;
  EXPECT_EQ(parsed("[S]\n").intValue("S", "V"), std::nullopt);
}

TEST(IniFileTest, NamesIgnoreCaseAndBlanks) {
  IniFile ini = parsed("[COMPort]\nCOMPortNo = 3\n");
  // The names asked for are trimmed and compared without case, so callers need not know how the
  // file spells them.
  EXPECT_EQ(ini.intValue(" comport ", "COMPORTNO "), 3);
  EXPECT_EQ(ini.itemCount("COMPORT"), 1);

  ini.putInt("comport", "comportno", 5);
  // Putting a value under another spelling changes the existing item and keeps the file's own
  // spelling. A second item would otherwise appear beside the first.
  EXPECT_EQ(ini.serialize(), "[COMPort]\r\nCOMPortNo = 5\r\n\r\n");
}

TEST(IniFileTest, PutCreatesMissingSectionAndItem) {
  IniFile ini = parsed("[General]\nDate Format = Y-M-D\n");
  ini.putInt("General", "Count", -12);
  ini.putInt("DataLoggerSET", "SampleRate", 60);
  // New sections and items are put in their sorted places, not at the end: DataLoggerSET before
  // General, and Count before Date Format.
  EXPECT_EQ(ini.serialize(), "[DataLoggerSET]\r\nSampleRate = 60\r\n\r\n"
                             "[General]\r\nCount = -12\r\nDate Format = Y-M-D\r\n\r\n");
}

TEST(IniFileTest, PutStringKeepsWhatTheFileCanHold) {
  IniFile ini = parsed("[S]\n; about A\nA = 1\nB = 2\n");
  // The value is cut at its first line end and then trimmed. If the rest were kept, "C = 3" would
  // come back as an item of its own on the next read.
  ini.putString("S", "B", "  two \r\nC = 3");
  EXPECT_EQ(ini.rawValue("S", "B"), "two");
  EXPECT_EQ(ini.itemCount("S"), 2);

  // A blank value cannot be told from no item when read, so putting one removes the item. The
  // comment above it goes too, as the text below shows.
  ini.putString("S", "A", " ");
  EXPECT_EQ(ini.rawValue("S", "A"), std::nullopt);
  EXPECT_EQ(ini.serialize(), "[S]\r\nB = two\r\n\r\n");
}

// Unsorted input with comments in every place they can stand, an empty value
// and a stray line, all of which the writer must handle.
constexpr const char *kFixture = "; Settings\n"
                                 "\n"
                                 "[General]\n"
                                 "; where files go\n"
                                 "File Save Path = C:\\data\n"
                                 "File Retrieve Path =\n"
                                 "Date Format = Y-M-D\n"
                                 "stray line\n"
                                 "; end of General\n"
                                 "\n"
                                 "; the port\n"
                                 "[COMPort]\n"
                                 "COMPortNo = 3\n"
                                 "\n"
                                 "[DataLoggerSET]\n"
                                 "SampleRate = 2\n"
                                 "; last words\n";

TEST(IniFileTest, WritesSortedWithCommentsAndCrLf) {
  IniFile ini = parsed(kFixture);
  ini.putInt("COMPort", "COMPortNo", 7);
  // Comments move with what follows them: "; the port" goes up with [COMPort], and "; where files
  // go" stays above File Save Path. A comment after the last item, such as "; end of General",
  // stays at the end of its section. The line without = and the item without a value are not
  // written.
  EXPECT_EQ(ini.serialize(), "; Settings\r\n"
                             "\r\n"
                             "; the port\r\n"
                             "[COMPort]\r\n"
                             "COMPortNo = 7\r\n"
                             "\r\n"
                             "[DataLoggerSET]\r\n"
                             "SampleRate = 2\r\n"
                             "; last words\r\n"
                             "\r\n"
                             "[General]\r\n"
                             "Date Format = Y-M-D\r\n"
                             "; where files go\r\n"
                             "File Save Path = C:\\data\r\n"
                             "; end of General\r\n"
                             "\r\n");
}

// Texts of awkward shapes, each with what makes it awkward for the writer.
std::vector<std::string> awkwardTexts() {
  // Longer than the 80 characters that the writer puts on one line, so it has to be cut or
  // deliberately left whole.
  const std::string x100(100, 'x');
  std::vector<std::string> texts = {
      kFixture,
      "; about Z, the first section\n[Z]\nA = 1\n; Z's tail\n\n; about B\n[B]\nx = 1\n",
      "; only comments\n; and no section\n",
      "[S]\nP Line0001 = ab \nP Line0002 = cd\nA = 1\na = 2\n[s]\n; dup\nB = 3\n",
      // one-letter words and runs of blanks leave no cut reading could restore
      "[S]\nk = " +
          [] {
            // Builds 81 characters, one more than fits a line, in which each possible cut has a
            // blank on one side.
            std::string v;
            for (int i = 0; i < 40; ++i)
              v += "a ";
            return v + "a";
          }() +
          "\n",
      "[S]\nV = x" + std::string(100, ' ') + "y\n",
      "[S]\nV = " + std::string(79, 'a') + "\t\t" + std::string(79, 'b') + "\n",
      "[S]\nV =      \n",
      // UTF-8 names and values
      "[Ümlaut]\nNäme = " +
          [] {
            // An é takes two bytes in UTF-8, so each half is 120 bytes long and the cuts must fall
            // between characters.
            std::string v;
            for (int i = 0; i < 60; ++i)
              v += "é";
            return v + " ü " + v;
          }() +
          "\n",
      // names that look like pieces, or have nothing before the tag
      "[S]\nA Line0001 = x\n",
      "[S]\nA Line0001 = " + x100 + "\n",
      "[S]\nA = " + x100 + "\nA Line0001 = 2\nA Line0002 = 3\n",
      "[S]\nA = " + x100 + "\nA Line0007 = 7\n",
      "[S]\nB Line0001 Line0001 = " + x100 + "\nB Line0001 Line0002 = 1\nB Line0002 = 3\n",
      "[S]\nP Line0001 = " + std::string(80, 'a') + "\nP Line0002 = " + std::string(80, 'b') + "\nP Line0004 = c\n",
      "[S]\nLine0001 = " + x100 + "\n",
      // empty names, an empty section name
      "[S]\n= " + x100 + "\n = short\n",
      "[]\n= x\n",
      // duplicates of sections and items, comments before, between and after pieces
      "[S]\nA = 1\n[T]\n[s]\na = 2\nB Line0001 = x\n[S]\nB Line0002 = y\n",
      "; top\n\n; before S\n[S]\n; before A\nA Line0001 = " + std::string(80, 'x') +
          "\n; between pieces\nA Line0002 = y\n; after\n",
      "[S]\nA = x\ry\n",
  };
  // a run of blanks of every awkward length, reaching every awkward place
  for (std::size_t run : {1, 2, 5, 79, 80, 81, 100})
    for (std::size_t at : {1, 40, 78, 79, 80, 81, 120})
      texts.push_back("[S]\nV = " + std::string(at, 'a') + std::string(run, ' ') + std::string(60, 'b') + "\n");
  // The two loops add 49 texts, from a single blank near the start to 100 blanks that begin well
  // after the first possible cut.
  return texts;
}

TEST(IniFileTest, WrittenTextReadsBackAsRead) {
  for (const std::string &text : awkwardTexts()) {
    const IniFile read = parsed(text);
    const std::string once = read.serialize();
    const IniFile back = parsed(once);
    // Compares items, not text, because the first writing may sort, merge and drop lines.
    EXPECT_EQ(contents(back), contents(read)) << text << "\n--- written as ---\n" << once;
    // Writing again what was just read must give the same bytes, so that repeated saving does not
    // slowly change a file. This also covers the comments, which contents leaves out.
    EXPECT_EQ(back.serialize(), once) << text;
  }
}

// The writer's three ways of losing a value: a cut beside a blank, pieces
// of an empty name, pieces of a name that already looks like a piece.
TEST(IniFileTest, LongValueCutOnlyWhereReadingRestoresIt) {
  std::string words;
  for (int i = 0; i < 40; ++i)
    words += "a ";
  words += "a";
  const std::string x100(100, 'x');
  // A value is left whole on one long line where reading could not put its pieces together again.
  // With 75 letters, 10 blanks and a letter, the cut at 80 would fall among the blanks, so it
  // moves back to 74: the first piece then ends in a letter and the second begins with one.
  const struct {
    const char *what;
    Contents items;        // "name=value" put into section S
    std::string firstLine; // the first line written for the first item
  } cases[] = {
      {"one-letter words", {"k=" + words}, "k = " + words},
      {"a run of blanks longer than a piece",
       {"k=x" + std::string(90, ' ') + "y"},
       "k = x" + std::string(90, ' ') + "y"},
      {"blanks across the limit move the cut into the word before",
       {"k=" + std::string(75, 'a') + std::string(10, ' ') + "b"},
       "k Line0001 = " + std::string(74, 'a')},
      {"an empty name", {"=" + x100}, " = " + x100},
      {"a name that ends like a piece", {"A Line0001=" + x100}, "A Line0001 = " + x100},
      {"a name that ends like a piece, short", {"A LINE0042=x"}, "A LINE0042 = x"},
      {"pieces would meet an item", {"A=" + x100, "A Line0003=3"}, "A = " + x100},
      {"pieces would meet an item of other case", {"A=" + x100, "a line0001=1"}, "A = " + x100},
      {"nothing before the tag is cut as usual", {"Line0001=" + x100}, "Line0001 Line0001 = " + std::string(80, 'x')},
  };
  for (const auto &c : cases) {
    IniFile ini;
    Contents expected;
    for (const std::string &item : c.items) {
      // Splits at the first =, so an item that begins with = has an empty name.
      const std::size_t equals = item.find('=');
      ini.putString("S", item.substr(0, equals), item.substr(equals + 1));
      expected.push_back("[S] " + item.substr(0, equals) + " = " + item.substr(equals + 1));
    }
    // The written file is sorted by name without regard to case, so the expected list must be too,
    // whatever order the items were put in.
    std::sort(expected.begin(), expected.end(),
              [](const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    const std::string text = ini.serialize();
    EXPECT_EQ(contents(parsed(text)), expected) << c.what << "\n" << text;
    // The search text includes the section header and the closing line end, so it finds only a
    // complete first line, not a longer one that starts the same way.
    EXPECT_NE(text.find("[S]\r\n" + c.firstLine + "\r\n"), std::string::npos) << c.what << "\n" << text;
  }
}

TEST(IniFileTest, LongValueSplitsAndRejoins) {
  // Exactly 80 characters still fit on one line, and one more would start a second piece.
  const std::string exact(80, 'x');
  IniFile ini;
  ini.putString("S", "Short", exact);
  EXPECT_EQ(ini.serialize(), "[S]\r\nShort = " + exact + "\r\n\r\n");

  // 161 characters make pieces of 80, 80 and 1. The different letters would show a cut in the
  // wrong place or pieces in the wrong order.
  const std::string path = std::string(80, 'a') + std::string(80, 'b') + "c";
  ini.putString("S", "Path", path);
  const std::string text = ini.serialize();
  EXPECT_EQ(text, "[S]\r\n"
                  "Path Line0001 = " +
                      std::string(80, 'a') +
                      "\r\n"
                      "Path Line0002 = " +
                      std::string(80, 'b') +
                      "\r\n"
                      "Path Line0003 = c\r\n"
                      "Short = " +
                      exact + "\r\n\r\n");

  const IniFile back = parsed(text);
  EXPECT_EQ(back.rawValue("S", "Path"), path);
  // Three lines of pieces count as one item, so Path and Short make two.
  EXPECT_EQ(back.itemCount("S"), 2);
  EXPECT_EQ(back.serialize(), text);
}

// Reading trims each piece, so a cut beside a blank would lose it; a cut
// inside a UTF-8 sequence would leave lines that are not valid text.
TEST(IniFileTest, LongValueNeverCutBesideABlankOrInsideACharacter) {
  // With 79 letters before the blank, a cut at 80 leaves the blank at the end of the first piece
  // and a cut at 79 puts it at the start of the second, so 78 is the first that works. In the last
  // value the é takes bytes 80 and 81, so the cut moves back to 79.
  const struct {
    std::string value;
    std::size_t firstPiece;
  } cases[] = {
      {std::string(79, 'a') + " " + std::string(30, 'b'), 78},
      {std::string(80, 'a') + " " + std::string(30, 'b'), 79},
      {"C:\\" + std::string(76, 'd') + "\xC3\xA9z", 79},
  };
  for (const auto &c : cases) {
    IniFile ini;
    ini.putString("S", "V", c.value);
    const std::string text = ini.serialize();
    // The line end is part of the search, so a piece that is longer than expected does not match.
    EXPECT_NE(text.find("V Line0001 = " + c.value.substr(0, c.firstPiece) + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(parsed(text).rawValue("S", "V"), c.value) << text;
  }
}

class IniFileDiskTest : public testing::Test {
protected:
  void SetUp() override {
    // The folder carries the test's name, so different tests of this class do not touch each
    // other's files.
    dir = std::filesystem::temp_directory_path() /
          (std::string("ini_file_test_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that was broken off may have left, since the tests count the entries in
    // this folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Runs after a failed ASSERT as well, so a failing test does not leave its folder behind.
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string slurp(const std::filesystem::path &p) {
    // Binary mode keeps the line ends as they are on disk, which the comparison with serialize
    // depends on.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir;
};

TEST_F(IniFileDiskTest, MissingOrUnreadableFile) {
  // Starts with an item in memory, so that the next lines can show that a failed read empties the
  // object instead of keeping the old settings.
  IniFile ini = parsed("[S]\nA = 1\n");
  EXPECT_EQ(ini.readFile((dir / "local.ini").string()), IniFile::ReadResult::Unreadable);
  EXPECT_EQ(ini.sectionCount(), 0);
  // A folder can be found by its name but not read as a file, and it gives the same result as a
  // missing one.
  EXPECT_EQ(ini.readFile(dir.string()), IniFile::ReadResult::Unreadable);
}

// A file past the limit is refused whole, not read in part: its first items
// would otherwise pass for all of it.
TEST_F(IniFileDiskTest, FileOverTheSizeLimitIsNotRead) {
  const auto file = dir / "local.ini";
  const std::string items = "[S]\r\nA = 1\r\n";
  constexpr std::size_t kLimit = 100;
  // The items take 12 bytes, so 88 bytes of padding reach the limit of 100 exactly and are still
  // read, while 89 are too many. The padding is one long comment and adds no items.
  const struct {
    std::size_t padding; // comment bytes after the items
    IniFile::ReadResult result;
  } cases[] = {
      {0, IniFile::ReadResult::Read},
      {kLimit - items.size(), IniFile::ReadResult::Read}, // exactly the limit
      {kLimit - items.size() + 1, IniFile::ReadResult::TooLarge},
      {20000, IniFile::ReadResult::TooLarge}, // several reads past it
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.padding);
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << items << std::string(c.padding, ';');
    IniFile ini = parsed("[T]\nB = 2\n");
    EXPECT_EQ(ini.readFile(file.string(), kLimit), c.result);
    const bool read = c.result == IniFile::ReadResult::Read;
    // Section T, which was there before, must be gone in both outcomes: a good read replaces it
    // and a refused one leaves nothing.
    EXPECT_EQ(ini.sectionNames(), read ? std::vector<std::string>{"S"} : std::vector<std::string>{});
  }
  // A device that never ends is refused too, once the limit is passed.
  IniFile endless;
  // This device has no end and no useful size to ask for beforehand, so the limit has to be
  // applied while reading.
  EXPECT_EQ(endless.readFile("/dev/zero", 1000), IniFile::ReadResult::TooLarge);
}

TEST_F(IniFileDiskTest, WriteReplacesFileAndReadsBack) {
  const auto file = dir / "local.ini";
  { std::ofstream(file, std::ios::binary) << kFixture; }

  IniFile ini;
  ASSERT_EQ(ini.readFile(file.string()), IniFile::ReadResult::Read);
  ini.putInt("DataLoggerSET", "SampleRate", 30);
  ASSERT_TRUE(ini.writeFile(file.string()));

  // The file holds exactly what serialize returns, with nothing left of the longer or shorter text
  // that stood there.
  EXPECT_EQ(slurp(file), ini.serialize());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1); // no temporary left
  IniFile back;
  ASSERT_EQ(back.readFile(file.string()), IniFile::ReadResult::Read);
  // Read through a second object, so the value comes from the disk and not from memory.
  EXPECT_EQ(back.intValue("DataLoggerSET", "SampleRate"), 30);
}

// A folder is no file to replace, and a missing folder has no room for one.
TEST_F(IniFileDiskTest, FailedWriteLeavesTargetAndNoTemporary) {
  const auto target = dir / "local.ini";
  // The target name is taken by a folder that is not empty, so no file can be put in its place.
  std::filesystem::create_directories(target / "inside");
  EXPECT_FALSE(parsed("[S]\nA = 1\n").writeFile(target.string()));
  EXPECT_TRUE(std::filesystem::exists(target / "inside"));
  // Counts only the top level, where the target folder itself is the one entry. A temporary file
  // left by the failed write would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  // Fails because the parent folder is missing; the caller has to create it before writing.
  EXPECT_FALSE(parsed("[S]\nA = 1\n").writeFile((dir / "no such folder" / "local.ini").string()));
}

} // namespace
