#include "core/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t kMaxValueLength = 80;
constexpr std::string_view kPieceTag = " line"; // compared without case
constexpr std::size_t kPieceDigits = 4;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// "Path Line0002" -> {"Path", 2}; {name, 0} for a name without the suffix.
std::pair<std::string_view, int> splitPieceName(std::string_view name) {
  const std::size_t suffix = kPieceTag.size() + kPieceDigits;
  if (name.size() <= suffix)
    return {name, 0};
  const std::string_view tag = name.substr(name.size() - suffix, kPieceTag.size());
  const std::string_view digits = name.substr(name.size() - kPieceDigits);
  if (!equalsNoCase(tag, kPieceTag) ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {name, 0};
  int number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  const std::string_view base = trim(name.substr(0, name.size() - suffix));
  return {base.empty() ? name : base, base.empty() ? 0 : number};
}

// A piece must neither begin nor end with a blank, since reading trims it,
// and should not split a UTF-8 sequence.
bool mayCutAt(std::string_view value, std::size_t at) {
  const auto c = static_cast<unsigned char>(value[at]);
  return !isBlank(value[at - 1]) && !isBlank(value[at]) && (c & 0xC0) != 0x80;
}

std::size_t pieceLength(std::string_view value, std::size_t from) {
  const std::size_t rest = value.size() - from;
  if (rest <= kMaxValueLength)
    return rest;
  for (std::size_t length = kMaxValueLength; length > 0; --length)
    if (mayCutAt(value, from + length))
      return length;
  return kMaxValueLength; // a run of blanks longer than a piece: cannot be kept
}

void appendLine(std::string &out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void appendComments(std::string &out, const std::vector<std::string> &comments) {
  for (const std::string &c : comments)
    appendLine(out, c);
}

void appendItem(std::string &out, const std::string &name, std::string_view value) {
  if (value.size() <= kMaxValueLength) {
    appendLine(out, name + " = " + std::string(value));
    return;
  }
  int number = 1;
  for (std::size_t from = 0; from < value.size(); ++number) {
    const std::size_t length = pieceLength(value, from);
    char tag[32];
    std::snprintf(tag, sizeof tag, " Line%04d = ", number);
    appendLine(out, name + tag + std::string(value.substr(from, length)));
    from += length;
  }
}

void moveInto(std::vector<std::string> &to, std::vector<std::string> &from) {
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
}

} // namespace

bool IniFile::NoCaseLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

IniFile::Item &IniFile::addReadItem(Section &section, std::string_view name, std::string_view value) {
  const auto [base, number] = splitPieceName(name);
  if (number == 1) {
    const auto [it, fresh] = section.items.try_emplace(std::string(base));
    if (fresh) {
      it->second.value = value;
      it->second.pieces = 1;
    }
    return it->second;
  }
  if (number > 1) {
    const auto it = section.items.find(base);
    if (it != section.items.end() && it->second.pieces == number - 1) {
      it->second.value += value;
      it->second.pieces = number;
      return it->second;
    }
  }
  const auto [it, fresh] = section.items.try_emplace(std::string(name));
  if (fresh)
    it->second.value = value;
  return it->second;
}

void IniFile::parse(std::string_view text) {
  top_.clear();
  sections_.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    text.remove_prefix(3);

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
    const std::string_view value = trim(line.substr(equals + 1));
    if (value.empty())
      continue;
    moveInto(addReadItem(*current, trim(line.substr(0, equals)), value).comments, pending);
    beforeGap = 0;
  }
  moveInto(current ? current->trailing : top_, pending);
}

std::string IniFile::serialize() const {
  std::string out;
  if (!top_.empty()) {
    appendComments(out, top_);
    appendLine(out, "");
  }
  for (const auto &[name, section] : sections_) {
    appendComments(out, section.comments);
    appendLine(out, "[" + name + "]");
    for (const auto &[itemName, item] : section.items) {
      appendComments(out, item.comments);
      appendItem(out, itemName, item.value);
    }
    appendComments(out, section.trailing);
    appendLine(out, "");
  }
  return out;
}

bool IniFile::readFile(const std::string &path) {
  parse({});
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (!file)
    return false;
  std::string text;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed)
    return false;
  parse(text);
  return true;
}

bool IniFile::writeFile(const std::string &path) const {
  const std::string temporary = path + ".tmp";
  const std::string text = serialize();
  std::FILE *file = std::fopen(temporary.c_str(), "wb");
  if (!file)
    return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok;
  std::error_code error;
  if (ok)
    std::filesystem::rename(temporary, path, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

int IniFile::sectionCount() const { return int(sections_.size()); }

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
  if (error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

void IniFile::putString(std::string_view section, std::string_view item, std::string_view value) {
  value = trim(value.substr(0, value.find_first_of("\r\n")));
  section = trim(section);
  item = trim(item);
  if (value.empty()) {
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
