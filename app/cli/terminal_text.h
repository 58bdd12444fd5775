// SPDX-License-Identifier: GPL-3.0-or-later
// Everything ventarium-cli prints passes here on its way to a terminal. The
// logger's answers, the data files, the archive, local.ini and the system's
// port descriptions may hold control bytes; written raw, an identity answer
// could clear the screen, set the window's title or type into the shell. Each
// control byte is written \xNN instead, as the logger's name for the bytes of
// its identifier writes them, and nothing else is changed: a file name in the
// bytes given stays those bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

// The C0 controls and DEL, the C1 controls (U+0080..U+009F, or such a byte
// that is no part of a UTF-8 character) as \xNN; the line ends and the tabs
// that lay out what the command prints are kept.
std::string terminalText(std::string_view text);
// One value within a line: its line ends and tabs too, so that a field of a
// line scripts read never splits it, and a line on stderr stays one line.
std::string terminalField(std::string_view text);

// To stdout: the text, and the text with a line end after it.
void printText(std::string_view text);
void printLine(std::string_view text);
// printf's format filled with its values, printed as printText prints it.
void printFormatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
// One line on a stream, written as a field: one line whatever it holds.
void printOneLine(std::FILE *out, std::string_view text);

} // namespace cli
