// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/fill_text.h"

namespace fill_text_detail {

std::string fill(std::string_view sentence, const std::string *values, std::size_t count) {
  std::string out;
  out.reserve(sentence.size() + 16 * count);
  for (std::size_t i = 0; i < sentence.size(); ++i) {
    const char c = sentence[i];
    // A percent sign ending the sentence has no next character to read, so it is copied.
    if (c != '%' || i + 1 == sentence.size()) {
      out += c;
      continue;
    }
    const char next = sentence[i + 1];
    if (next == '%') {
      out += '%';
      ++i;
    } else if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < count) {
      // Inserted values are never scanned again: a "%2" inside one stays literal.
      out += values[next - '1'];
      ++i;
    } else {
      // Only the percent goes out here; the next round copies what follows.
      out += c;
    }
  }
  return out;
}

} // namespace fill_text_detail
