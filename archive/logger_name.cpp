// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/logger_name.h"

namespace {

// Writes an identifier's bytes as printable text and reads such text back into bytes, one
// left-to-right pass each way.
constexpr char HEX[] = "0123456789abcdef";

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

std::string loggerName(std::string_view identifier) {
  if (identifier.empty())
    return std::string(LOGGER_WITHOUT_IDENTIFIER);
  std::string name;
  name.reserve(identifier.size());
  for (const char c : identifier) {
    // A plain char may be signed: byte 0xE9 would then be negative and index outside HEX.
    // Unsigned, it gives digits 14 and 9, hence "e9".
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\')
      name += "\\\\";
    else if (byte >= 0x20 && byte < 0x7F)
      name += c;
    else {
      name += "\\x";
      name += HEX[byte >> 4];
      name += HEX[byte & 0xF];
    }
  }
  return name;
}

std::string identifierOfName(std::string_view name) {
  if (name == LOGGER_WITHOUT_IDENTIFIER)
    return {};
  std::string identifier;
  identifier.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // Tested before the hex form, and both characters are consumed: a doubled backslash followed
    // by x41 reads as one backslash and the text x41, not as byte 0x41.
    if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == '\\') {
      identifier += '\\';
      ++i;
    } else if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hexValue(name[i + 2]) >= 0 &&
               hexValue(name[i + 3]) >= 0) {
      identifier += static_cast<char>(hexValue(name[i + 2]) * 16 + hexValue(name[i + 3]));
      i += 3;
    } else
      identifier += name[i];
  }
  return identifier;
}
