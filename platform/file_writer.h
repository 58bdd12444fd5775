// SPDX-License-Identifier: GPL-3.0-or-later
// The writer every file of the program goes through (seams/file_writer.h
// says what it promises), with the system's own calls: a link is looked at
// before it is followed, a temporary file is made without following any name
// planted in its place, and what was opened is checked to be what was looked
// at. Run as root into a folder everybody may write (/tmp), it must neither
// replace a device nor be led by another user's link into a private folder.
#pragma once

#include <string>
#include <string_view>

#include "seams/file_writer.h"

namespace platform {

// What a write at a path meets once the links at its end are followed.
enum class WriteTargetKind {
  Missing,     // nothing there yet, or a link to nothing: a new file is made
  Regular,     // replaced whole
  Special,     // a device, a FIFO or a socket: written into as it is
  Folder,      // never written
  PlantedLink, // a link another user made in a folder everybody may write
  Unreachable, // the path cannot be looked at (a folder that may not be read)
};

struct WriteTarget {
  WriteTargetKind kind = WriteTargetKind::Missing;
  std::string file;   // the name the links lead to
  std::string reason; // PlantedLink and Unreachable: why, as a write says it
};

// What writeWholeFile would meet at path, asked before any work is done.
WriteTarget writeTargetOf(const std::string &path);

bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason);

// The writer the program installs; it lives as long as the program.
FileWriter &systemFileWriter();

} // namespace platform
