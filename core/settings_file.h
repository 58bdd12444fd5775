// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings in local.ini, in the program's directory
// (program.prjDirName).
#pragma once

#include <string>

constexpr char LOAD_SETTINGS = 0;
constexpr char SAVE_SETTINGS = 1;

void load_iniFile(char mode);

// Copies the source text with its terminator into the destination and returns
// the position of the terminator. The destination must be large enough.
char *saveString(const char *source, char *destination);

// The full path of local.ini.
std::string iniFilePath();
