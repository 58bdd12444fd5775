// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>

#include "base/ascii_case.h"
#include "seams/file_writer.h"

namespace {

// Holds INI text as sorted maps of sections and items, answers lookups and edits on them, and
// writes them back as text. Reading takes two steps: parse gathers the item lines of each section,
// then joinPieces joins the pieces of long values and fills the section's items. Writing walks the
// same maps through appendSection and appendItem, which cuts a long value as cutPlan tells. Both
// directions decide by pieceBase and pieceOf what counts as a piece, so a change to either one
// alters reading and writing together.
constexpr std::size_t kMaxValueLength = 80;
constexpr std::string_view kPieceTag = " line"; // compared without case
constexpr std::size_t kPieceDigits = 4;
constexpr std::size_t kMaxPieces = 9999; // what four digits can count

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the characters passed in and lives no longer than they do.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// "Path Line0002" -> "Path": the name without a piece's suffix, when it has
// one and something is left before it.
std::optional<std::string_view> pieceBase(std::string_view name) {
  const std::size_t suffix = kPieceTag.size() + kPieceDigits;
  // The suffix takes 9 characters, so a name of 9 or fewer has no base; this also keeps the
  // subtractions below from wrapping.
  if (name.size() <= suffix)
    return std::nullopt;
  const std::string_view tag = name.substr(name.size() - suffix, kPieceTag.size());
  const std::string_view digits = name.substr(name.size() - kPieceDigits);
  if (!equalsNoCase(tag, kPieceTag) ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::string_view base = trim(name.substr(0, name.size() - suffix));
  if (base.empty())
    return std::nullopt;
  return base;
}

struct Piece {
  std::string_view base;
  int number;
};

// A name that may be a piece of a longer value. The writer never cuts an item
// whose own name looks like a piece, so "A Line0001 Line0002" is a name of
// its own and not the second piece of "A Line0001".
std::optional<Piece> pieceOf(std::string_view name) {
  const std::optional<std::string_view> base = pieceBase(name);
  if (!base || pieceBase(*base))
    return std::nullopt;
  int number = 0;
  // This cannot fail, as pieceBase has found four digits here. "0000" gives 0, which joinPieces
  // passes over because it counts from 1.
  std::from_chars(name.data() + name.size() - kPieceDigits, name.data() + name.size(), number);
  return Piece{*base, number};
}

// A piece must neither begin nor end with a blank, since reading trims it,
// and should not split a UTF-8 sequence.
bool mayCutAt(std::string_view value, std::size_t at) {
  // Bytes on both sides of the cut are read, so at must lie above 0 and below the value's size;
  // cutPlan keeps to that.
  const auto c = static_cast<unsigned char>(value[at]);
  return !isBlank(value[at - 1]) && !isBlank(value[at]) && (c & 0xC0) != 0x80;
}

// The lengths of the pieces a long value is written in; empty when it cannot
// be cut so that reading gives it back. Taking the farthest cut each time
// finds a way whenever there is one.
std::vector<std::size_t> cutPlan(std::string_view value) {
  std::vector<std::size_t> lengths;
  std::size_t from = 0;
  // 200 letters without a blank give 80, 80 and 40: the loop cuts while more than 80 bytes are
  // left, and the rest becomes the last piece.
  while (value.size() - from > kMaxValueLength) {
    std::size_t length = kMaxValueLength;
    while (length > 0 && !mayCutAt(value, from + length))
      --length;
    // The rest needs one more piece after this one, hence the + 1: the total stays within 9999 and
    // each number within four digits.
    if (length == 0 || lengths.size() + 1 >= kMaxPieces)
      return {};
    lengths.push_back(length);
    from += length;
  }
  lengths.push_back(value.size() - from);
  return lengths;
}

void appendLine(std::string &out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void appendComments(std::string &out, const std::vector<std::string> &comments) {
  for (const std::string &c : comments)
    appendLine(out, c);
}

// mayCut: false for a name the reader would not join back (see pieceOf).
void appendItem(std::string &out, const std::string &name, std::string_view value, bool mayCut) {
  const std::vector<std::size_t> lengths =
      value.size() > kMaxValueLength && mayCut ? cutPlan(value) : std::vector<std::size_t>();
  // Empty for a short value, for a name that must not be cut, and for a value without a usable
  // cut: all three go out whole.
  if (lengths.empty()) {
    appendLine(out, name + " = " + std::string(value));
    return;
  }
  std::size_t from = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    char tag[32];
    std::snprintf(tag, sizeof tag, " Line%04d = ", int(i + 1));
    appendLine(out, name + tag + std::string(value.substr(from, lengths[i])));
    from += lengths[i];
  }
}

void moveInto(std::vector<std::string> &to, std::vector<std::string> &from) {
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
}

} // namespace

// Names that differ only in ASCII case are neither less than the other, so the maps take them as
// one key and keep the spelling inserted first.
bool IniFile::NoCaseLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
}

// The keys of both maps are views into the names in lines, so lines must not grow and its names
// must not be moved from while the maps are in use.
void IniFile::joinPieces(Section &section, std::vector<Line> &lines) {
  std::map<std::string_view, std::map<int, std::size_t>, NoCaseLess> chains; // base -> number -> line
  std::map<std::string_view, std::size_t, NoCaseLess> named;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    named.try_emplace(lines[i].name, i);
    // Two spellings such as "A Line0001" and "A  Line0001" share base and number; the first takes
    // the place in the chain, the other stays an item of its own name.
    if (const std::optional<Piece> piece = pieceOf(lines[i].name))
      chains[piece->base].try_emplace(piece->number, i);
  }
  std::vector<std::string> joinedInto(lines.size());
  for (const auto &[base, numbers] : chains) {
    if (named.count(base))
      continue;
    int count = 0;
    // Numbers 1, 2 and 4 give a count of 2: the first two are joined and the line numbered 4 stays
    // an item.
    while (numbers.count(count + 1))
      ++count;
    if (count < 2) // the writer cuts nothing into a single piece
      continue;
    // The spelling comes from piece 1, since the key of the chain has that of whichever piece
    // stood first in the file.
    const std::string name(pieceOf(lines[numbers.at(1)].name)->base);
    Item &item = section.items[name];
    for (int number = 1; number <= count; ++number) {
      item.value += lines[numbers.at(number)].value;
      joinedInto[numbers.at(number)] = name;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty string can mark a line as not joined because pieceBase never gives an empty base.
    const bool joined = !joinedInto[i].empty();
    Item &item = section.items[joined ? joinedInto[i] : lines[i].name];
    if (!joined)
      item.value = std::move(lines[i].value);
    moveInto(item.comments, lines[i].comments);
  }
}

void IniFile::parse(std::string_view text) {
  top_.clear();
  sections_.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    text.remove_prefix(3);

  // The item lines of each section, duplicates merged, until pieces are joined.
  struct Lines {
    std::vector<Line> lines;
    std::map<std::string, std::size_t, NoCaseLess> index;
  };
  // Section pointers can serve as keys because a std::map does not move its elements when others
  // are inserted. A repeated header finds the same section, so its lines are added to the earlier
  // ones.
  std::map<Section *, Lines> read;
  Section *current = nullptr;
  std::vector<std::string> pending; // comments waiting for what follows them
  std::size_t beforeGap = 0;        // how many of them precede the last empty line
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    if (line.empty()) {
      beforeGap = pending.size();
      continue;
    }
    if (line.front() == ';') {
      pending.emplace_back(line);
      continue;
    }
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos)
        continue;
      std::vector<std::string> &previous = current ? current->trailing : top_;
      // With "; a", an empty line, "; b" and then "[S]", beforeGap is 1: "; a" stays with what
      // came before, and "; b" goes to S.
      previous.insert(previous.end(), pending.begin(), pending.begin() + beforeGap);
      pending.erase(pending.begin(), pending.begin() + beforeGap);
      beforeGap = 0;
      current = &sections_[std::string(trim(line.substr(1, close - 1)))];
      moveInto(current->comments, pending);
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !current)
      continue;
    // A line skipped here leaves pending alone, so the comments above it go to whatever follows.
    // It does not count as the first of its name either: after "a =", a line "a = 1" sets a to 1.
    const std::string_view value = trim(line.substr(equals + 1));
    if (value.empty())
      continue;
    Lines &lines = read[current];
    const auto [at, fresh] = lines.index.try_emplace(std::string(trim(line.substr(0, equals))), lines.lines.size());
    if (fresh)
      lines.lines.push_back({at->first, std::string(value), {}});
    // A duplicate line loses its value, but its comments are added to those of the first.
    moveInto(lines.lines[at->second].comments, pending);
    beforeGap = 0;
  }
  moveInto(current ? current->trailing : top_, pending);
  // Joining waits for the end of the text, as a section's pieces may be spread over several
  // headers of the same name.
  for (auto &[section, lines] : read)
    joinPieces(*section, lines.lines);
}

std::string IniFile::serialize() const {
  std::string out;
  if (!top_.empty()) {
    appendComments(out, top_);
    // Without this empty line, the comments at the top would be read back as those of the first
    // section.
    appendLine(out, "");
  }
  for (const auto &[name, section] : sections_) {
    appendComments(out, section.comments);
    appendLine(out, "[" + name + "]");
    appendSection(out, section);
    appendComments(out, section.trailing);
    appendLine(out, "");
  }
  return out;
}

void IniFile::appendSection(std::string &out, const Section &section) {
  // Pieces of an item would run into these on reading.
  std::set<std::string_view, NoCaseLess> taken;
  // An item named "Path Line0001" puts "Path" into taken, so a long value of "Path" is written
  // whole.
  for (const auto &entry : section.items)
    if (const std::optional<Piece> piece = pieceOf(entry.first))
      taken.insert(piece->base);
  for (const auto &[name, item] : section.items) {
    // This asks pieceBase and not pieceOf: pieces of "A Line0001 Line0002" would not be joined
    // again either, though pieceOf does not count that name as a piece.
    const bool mayCut = !name.empty() && !pieceBase(name) && !taken.count(name);
    appendComments(out, item.comments);
    appendItem(out, name, item.value, mayCut);
  }
}

IniFile::ReadResult IniFile::readFile(const std::string &path, std::size_t limit) {
  parse({});
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (!file)
    return ReadResult::Unreadable;
  std::string text;
  char buffer[4096];
  std::size_t got;
  while (text.size() <= limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before the file is closed.
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed)
    return ReadResult::Unreadable;
  if (text.size() > limit)
    return ReadResult::TooLarge;
  parse(text);
  return ReadResult::Read;
}

bool IniFile::writeFile(const std::string &path) const {
  std::string reason;
  return writeWholeFile(path, serialize(), reason);
}

int IniFile::sectionCount() const { return int(sections_.size()); }

std::vector<std::string> IniFile::sectionNames() const {
  std::vector<std::string> names;
  for (const auto &entry : sections_)
    names.push_back(entry.first);
  return names;
}

int IniFile::itemCount(std::string_view section) const {
  const auto it = sections_.find(trim(section));
  return it == sections_.end() ? 0 : int(it->second.items.size());
}

std::vector<std::string> IniFile::itemNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const auto it = sections_.find(trim(section)); it != sections_.end())
    for (const auto &entry : it->second.items)
      names.push_back(entry.first);
  return names;
}

// The pointer leads into the map, so it is good only until the item is removed or the contents are
// parsed anew.
const IniFile::Item *IniFile::findItem(std::string_view section, std::string_view item) const {
  const auto s = sections_.find(trim(section));
  if (s == sections_.end())
    return nullptr;
  const auto i = s->second.items.find(trim(item));
  return i == s->second.items.end() ? nullptr : &i->second;
}

std::optional<std::string> IniFile::rawValue(std::string_view section, std::string_view item) const {
  const Item *found = findItem(section, item);
  return found ? std::optional<std::string>(found->value) : std::nullopt;
}

std::optional<long> IniFile::intValue(std::string_view section, std::string_view item) const {
  const Item *found = findItem(section, item);
  if (!found)
    return std::nullopt;
  std::string_view digits = found->value;
  // from_chars takes a '-' but not a '+'; a second sign must still fail.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
    digits.remove_prefix(1);
  long value = 0;
  const char *end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  // "12 min" stops before the end and a number too large for a long sets error; both give no
  // value.
  if (error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

void IniFile::putString(std::string_view section, std::string_view item, std::string_view value) {
  value = trim(value.substr(0, value.find_first_of("\r\n")));
  section = trim(section);
  item = trim(item);
  if (value.empty()) {
    // Removing an item takes its comments along but leaves the section, even when that is now
    // empty; a missing section is not created.
    if (const auto s = sections_.find(section); s != sections_.end())
      if (const auto i = s->second.items.find(item); i != s->second.items.end())
        s->second.items.erase(i);
    return;
  }
  auto s = sections_.find(section);
  if (s == sections_.end())
    s = sections_.try_emplace(std::string(section)).first;
  auto i = s->second.items.find(item);
  if (i == s->second.items.end())
    i = s->second.items.try_emplace(std::string(item)).first;
  i->second.value = value;
}

void IniFile::putInt(std::string_view section, std::string_view item, long value) {
  putString(section, item, std::to_string(value));
}
