// SPDX-License-Identifier: GPL-3.0-or-later
// Reader and writer of INI texts in the form local.ini keeps.
//
// Lines: "[name]" starts a section, "name = value" is an item, a line whose
// first non-blank is ';' is a comment, anything else is ignored. Names and
// values are trimmed; values are taken literally. A line with an empty value
// is not an item. Names are matched without regard to ASCII letter case.
//
// On writing, sections and items come out in case-insensitive alphabetical
// order, every line ends in CR LF and every section is followed by one empty
// line. A value longer than 80 characters is written as the items
// "<name> Line0001", "<name> Line0002", ..., and joined again on reading.
//
// Pieces have to come back as the value they were cut from, and no other item
// may be mistaken for one:
//  - reading trims every piece, so a cut lies between two non-blank bytes
//    (and not inside a UTF-8 character); a value that cannot be cut so, for
//    a run of blanks or of one-letter words, is written whole on one line;
//  - an item whose name is empty or already ends in " Line" and four digits
//    is never cut, nor is one whose pieces would meet an item of the same
//    section that already has a piece's name;
//  - reading joins "<name> Line0001", "<name> Line0002", ... only from 0001
//    on, consecutive, at least two of them, when <name> does not itself end
//    like a piece and the section holds no item called <name>; any other
//    such line is an item of its own name.
// A file this class wrote therefore reads back as what was written. Only a
// put of two or more piece names while their base item is missing makes a
// file that reads back differently: as one joined item.
//
// Comments travel with what they describe, so sorting cannot separate them
// from it; the writer puts an empty line after the top of the file and after
// each section, so the same rules place them again when the file is read back:
//  - comments before an item are written before that item;
//  - comments directly before a section header (no empty line between) are
//    written before that header;
//  - other comments before the first section stay at the top of the file;
//  - other comments after a section's last item, up to the next header or
//    the end of the file, close that section.
//
// A section that appears twice is merged into the first; of an item that
// appears twice in a section, the first one is kept.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
  // Replaces the contents by those of the text. Lines may end in LF or
  // CR LF; a UTF-8 byte order mark at the start is skipped.
  void parse(std::string_view text);
  std::string serialize() const;

  // A settings file holds a few hundred bytes. One far larger is no file a
  // user wrote by hand, and reading it whole would hold up the start for
  // seconds and take its size several times over in memory.
  static constexpr std::size_t kMaxFileSize = std::size_t(2) << 20;
  enum class ReadResult { Read, Unreadable, TooLarge };
  // Reads no more than limit + 1 bytes. Unless the result is Read, the object
  // is empty.
  ReadResult readFile(const std::string &path, std::size_t limit = kMaxFileSize);
  // The file is replaced whole or not at all (writeWholeFile): a symlink is
  // followed, the permissions are kept, and a failed write leaves the old
  // file as it was.
  bool writeFile(const std::string &path) const;

  int sectionCount() const;
  // In the order they are written.
  std::vector<std::string> sectionNames() const;
  // 0 when the section is missing or empty.
  int itemCount(std::string_view section) const;
  // In the order they are written.
  std::vector<std::string> itemNames(std::string_view section) const;

  std::optional<std::string> rawValue(std::string_view section, std::string_view item) const;
  // Only a value that is a whole decimal integer, optionally signed, that
  // fits a long.
  std::optional<long> intValue(std::string_view section, std::string_view item) const;

  // Creates the section and the item when missing; an existing item keeps
  // its spelling and its comments. The value is trimmed and ends at a line
  // break, since the file could not hold more; an empty value removes the
  // item, as an empty item would not be read back. Names must not hold
  // ']', '=' or line breaks.
  void putString(std::string_view section, std::string_view item, std::string_view value);
  void putInt(std::string_view section, std::string_view item, long value);

private:
  struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  struct Item {
    std::string value;
    std::vector<std::string> comments;
  };
  struct Section {
    std::vector<std::string> comments;
    std::map<std::string, Item, NoCaseLess> items;
    std::vector<std::string> trailing;
  };

  // An item line as it stood in the file, before pieces are joined.
  struct Line {
    std::string name;
    std::string value;
    std::vector<std::string> comments;
  };

  const Item *findItem(std::string_view section, std::string_view item) const;
  static void joinPieces(Section &section, std::vector<Line> &lines);
  static void appendSection(std::string &out, const Section &section);

  std::vector<std::string> top_;
  std::map<std::string, Section, NoCaseLess> sections_;
};
