// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all.
#pragma once

#include <string>
#include <string_view>

// Makes the bytes the file's whole new content. They go to a temporary file
// beside it that replaces the old one only once everything was written, so a
// failed write leaves the old file as it was; a symlink is followed to its
// target and the file keeps its permissions. In a folder where no temporary
// file can be made, a file that exists and may be written is written in place.
// On failure, reason says why, in the system's words. The path is the bytes
// the file is named by, whether or not they are UTF-8.
bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason);
