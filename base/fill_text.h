// SPDX-License-Identifier: GPL-3.0-or-later
// A text for people, built from one whole sentence and the values it names:
// %1 .. %9 in the sentence stand for the values in their order, so that a
// translation can put each value where its own language wants it, and never
// has to translate a piece of a sentence. "%%" is a percent sign; a number
// that names no value is left as it stands.
//
//   fillText("%1 of the %2 records its header declares are missing", 4, 10)
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace fill_text_detail {

inline std::string valueText(std::string_view v) { return std::string(v); }
inline std::string valueText(const char *v) { return v ? std::string(v) : std::string(); }
inline std::string valueText(const std::string &v) { return v; }
inline std::string valueText(char v) { return std::string(1, v); }
template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>)
std::string valueText(T v) {
  return std::to_string(v);
}

std::string fill(std::string_view sentence, const std::string *values, std::size_t count);

} // namespace fill_text_detail

template <typename... Values> std::string fillText(std::string_view sentence, const Values &...values) {
  static_assert(sizeof...(Values) <= 9, "a sentence names at most nine values");
  const std::array<std::string, sizeof...(Values)> texts{fill_text_detail::valueText(values)...};
  return fill_text_detail::fill(sentence, texts.data(), texts.size());
}
