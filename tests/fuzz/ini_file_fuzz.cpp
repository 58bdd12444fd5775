// SPDX-License-Identifier: GPL-3.0-or-later
// The INI reader on any text, then the writer: what the writer wrote must
// read back to the same sections, items and values, and writing that again
// must give the same bytes.
//
// Input: the text of the file, then optionally a NUL and a list of puts
// (section, item, value), made into the file before it is written, as the
// program changes its settings. The names of the puts keep to what
// IniFile::putString asks of them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_file.h"
#include "fuzz_check.h"

namespace {

// Every item of every section as "[section] name = value", in written order.
std::vector<std::string> contents(const IniFile &ini) {
  std::vector<std::string> all;
  for (const std::string &section : ini.sectionNames()) {
    const std::vector<std::string> items = ini.itemNames(section);
    FUZZ_CHECK(static_cast<int>(items.size()) == ini.itemCount(section), "item count of " + printable(section));
    for (const std::string &item : items) {
      const std::optional<std::string> value = ini.rawValue(section, item);
      FUZZ_CHECK(value.has_value(), "item " + printable(item) + " of " + printable(section) + " listed but not found");
      FUZZ_CHECK(!value->empty(), "item " + printable(item) + " of " + printable(section) + " has an empty value");
      ini.intValue(section, item);
      all.push_back("[" + section + "] " + item + " = " + *value);
    }
  }
  return all;
}

// The entries of one list that the other lacks, a few of them.
std::string missingFrom(const std::vector<std::string> &lines, const std::vector<std::string> &other) {
  std::string s;
  int shown = 0;
  for (const std::string &line : lines)
    if (std::find(other.begin(), other.end(), line) == other.end() && shown++ < 5)
      s += "\n  " + printable(line);
  return s.empty() ? "\n  (none; the order differs)" : s;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// What putString allows in a name: no ']', '=' or line break.
bool allowedName(std::string_view name) { return name.find_first_of("]=\r\n") == std::string_view::npos; }

// Two puts of names like "Path Line0001" and "Path Line0002" with no item
// "Path" read back as one joined item, as the reader's comment says; such
// names are left out.
bool looksLikePiece(std::string_view name) {
  name = trimmed(name);
  if (name.size() < 8)
    return false;
  const std::string_view digits = name.substr(name.size() - 4);
  std::string tag(name.substr(name.size() - 8, 4));
  std::transform(tag.begin(), tag.end(), tag.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return tag == "line" && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// An item line that begins with ';' reads as a comment, and one that begins
// with '[' as a (broken) section header: putString does not refuse such
// names, and the program never uses one.
bool readsAsItemLine(std::string_view item) {
  item = trimmed(item);
  return item.empty() || (item.front() != ';' && item.front() != '[');
}

void applyPuts(IniFile &ini, FuzzedDataProvider &puts) {
  while (puts.remaining_bytes() > 0) {
    const bool asInt = puts.ConsumeBool();
    const std::string section = puts.ConsumeRandomLengthString(40);
    const std::string item = puts.ConsumeRandomLengthString(40);
    if (!allowedName(section) || !allowedName(item) || looksLikePiece(item) || !readsAsItemLine(item))
      continue;
    if (asInt)
      ini.putInt(section, item, puts.ConsumeIntegral<long>());
    else
      ini.putString(section, item, puts.ConsumeRandomLengthString(300));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char *>(data), size);
  const std::size_t nul = input.find('\0');
  IniFile first;
  first.parse(input.substr(0, nul));
  if (nul != std::string_view::npos) {
    FuzzedDataProvider puts(data + nul + 1, size - nul - 1);
    applyPuts(first, puts);
  }
  const std::vector<std::string> read = contents(first);
  const std::string written = first.serialize();

  for (std::size_t at = written.find('\n'); at != std::string::npos; at = written.find('\n', at + 1))
    FUZZ_CHECK(at > 0 && written[at - 1] == '\r', "a line not ended by CR LF in " + printable(written, 4000));
  FUZZ_CHECK(written.empty() || written.ends_with("\r\n"), "no line end at the end of " + printable(written, 4000));

  IniFile second;
  second.parse(written);
  const std::vector<std::string> readBack = contents(second);
  FUZZ_CHECK(readBack == read, "held but not read back:" + missingFrom(read, readBack) + "\nread back but not held:" +
                                   missingFrom(readBack, read) + "\nfrom the file " + printable(written, 4000));

  const std::string again = second.serialize();
  FUZZ_CHECK(again == written, "written " + printable(written, 4000) + "\nwritten again " + printable(again, 4000));
  return 0;
}
