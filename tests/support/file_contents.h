// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes as the tests compare them: all of it, nothing changed.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline std::string contents(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
