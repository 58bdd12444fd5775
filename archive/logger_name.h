// SPDX-License-Identifier: GPL-3.0-or-later
// A logger's name in the archive: its identifier's bytes as the logger sent
// them, written so that every byte stays itself and two identifiers never
// share a name. Printable ASCII and the blank stand as they are, a backslash
// is doubled, and every other byte is \xNN (lower-case hex): "LAB\xff" and
// "LAB\xfe" are two loggers. A logger that sent no identifier is "\empty",
// which no identifier's name can be, so that a command can name it too.
//
// The archive keeps the name, every list and sentence shows it, and a name
// typed on the command line is read back into the bytes it stands for.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view LOGGER_WITHOUT_IDENTIFIER = "\\empty";

std::string loggerName(std::string_view identifier);

// The identifier a name stands for. A name as loggerName writes it reads back
// exactly; \xNN in either case of hex is that byte, and any other character
// (a backslash before anything else too) is itself.
std::string identifierOfName(std::string_view name);
