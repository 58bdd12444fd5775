// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program writes (the data file, the CSV exports, the report's
// PDF and table, local.ini) is handed over whole to one writer. Following a
// link safely, telling a FIFO from a file and making a file beside another
// without following a planted name take system calls, which the logic has
// none of: the platform's writer does them, the program and the command line
// install it, and the logic only ever calls writeWholeFile below.
#pragma once

#include <string>
#include <string_view>

class FileWriter {
public:
  virtual ~FileWriter() = default;
  // Makes the bytes the file's whole new content, or says why not in reason.
  // A regular file is replaced only once every byte is written, so that a
  // failed write leaves the old one as it was, and it keeps its permissions;
  // a new file gets those the user's umask gives. A device or a FIFO is
  // written into as it is, never replaced. A symbolic link is followed as
  // the system follows it, but not one that another user planted in a folder
  // everybody may write. The path is the bytes the file is named by, whether
  // or not they are UTF-8.
  virtual bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason) = 0;
};

// Installed once and never taken away: it holds no state of its own.
struct InstalledFileWriter {
  FileWriter *writer = nullptr;
};
// Writer: ui/program.cpp, app/cli/commands.cpp
inline InstalledFileWriter installedFileWriter;

inline bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason) {
  return installedFileWriter.writer->writeWholeFile(path, bytes, reason);
}
