// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/terminal_text.h"

#include <algorithm>
#include <cstdarg>

namespace cli {

namespace {

constexpr char HEX[] = "0123456789abcdef";

// The upper four bits give the first digit and the lower four the second: 0x1B becomes \x1b. The
// byte is unsigned so that one above 0x7F cannot give a negative index.
void escape(std::string &out, unsigned char byte) {
  out += "\\x";
  out += HEX[byte >> 4];
  out += HEX[byte & 0xF];
}

// How many bytes of a UTF-8 character start at text[i], or 0 where none does.
std::size_t characterLength(std::string_view text, std::size_t i) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  // 80 to BF continue a character, C0 and C1 could only begin overlong forms, and from F5 on the
  // value would pass U+10FFFF.
  const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  // A character cut off by the end of the text counts as none; this also keeps the reads below
  // inside the text.
  if (length == 0 || i + length > text.size())
    return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80)
      return 0;
  const unsigned char second = byte(i + 1);
  // Overlong forms, the surrogates and what lies beyond U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

std::string escaped(std::string_view text, bool keepLayout) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte >= 0x20 && byte != 0x7F) || (keepLayout && (byte == '\n' || byte == '\t')))
        out += text[i];
      else
        escape(out, byte);
      ++i;
      continue;
    }
    const std::size_t length = characterLength(text, i);
    // U+0080..U+009F, written C2 80..C2 9F.
    if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // Both bytes are escaped: U+009B comes out as \xc2\x9b.
      escape(out, byte);
      escape(out, static_cast<unsigned char>(text[i + 1]));
    } else if (length > 0) {
      out.append(text, i, length);
    } else if (byte < 0xA0) {
      // A terminal that reads its bytes one by one takes this for a C1 control.
      escape(out, byte);
    } else {
      // A stray byte from A0 up, such as E9 in a Latin-1 file name, is no control and stays as it
      // is.
      out += text[i];
    }
    // Where no character starts, one byte is passed over, so the next character is found again.
    i += length > 0 ? length : 1;
  }
  return out;
}

} // namespace

std::string terminalText(std::string_view text) { return escaped(text, true); }

std::string terminalField(std::string_view text) { return escaped(text, false); }

void printText(std::string_view text) {
  const std::string shown = terminalText(text);
  std::fwrite(shown.data(), 1, shown.size(), stdout);
}

void printLine(std::string_view text) {
  printText(text);
  std::fputc('\n', stdout);
}

void printFormatted(const char *format, ...) {
  std::va_list values, again;
  va_start(values, format);
  va_copy(again, values);
  // The first pass only measures. It uses up its argument list, so the second pass needs the copy.
  const int size = std::vsnprintf(nullptr, 0, format, values);
  va_end(values);
  // One more for the terminating zero, removed below. A negative size, an error, gives an empty
  // text.
  std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  printText(text);
}

void printOneLine(std::FILE *out, std::string_view text) {
  // The line end is added after the escaping, which would turn it into \x0a.
  const std::string shown = terminalField(text) + '\n';
  std::fwrite(shown.data(), 1, shown.size(), out);
}

} // namespace cli
