// SPDX-License-Identifier: GPL-3.0-or-later
// Data files of the program's own format kept in the archive, each as a
// download that ended "imported". The files are read beside the data sets:
// what the window shows stays as it is.
#pragma once

#include <string>
#include <vector>

#include "core/state.h"

struct UnreadableFile {
  std::string path;
  std::string why;
  bool datesAlike = false; // its dates read in several orders alike, and none was chosen
};
// A file whose records went in, but not all that it declares or holds.
struct LeftOutFile {
  std::string path;
  std::string why; // what was left out, in the words of a load
};

// A file whose logger's clock had been set back: its records began a
// recording of their own.
struct NewRecording {
  std::string path;
  std::string loggerId; // its bytes
  int recording = 0;    // the number it began
  int records = 0;      // kept in it
};

struct ImportSummary {
  // Stored when every file read went in; Failed when the archive could not
  // be opened or refused a file (reason says why); Off when there is none.
  ArchiveEnd archive = ArchiveEnd::NotTried;
  std::string location; // as messages name it: no password
  std::string reason;
  int filesRead = 0; // files whose records are in the archive
  int records = 0;   // their records
  int added = 0;
  int alreadyKept = 0;
  int conflicting = 0;
  std::vector<NewRecording> newRecordings;
  std::vector<UnreadableFile> unreadable;
  std::vector<LeftOutFile> leftOut; // among those read
};

ImportSummary importIntoArchive(const std::vector<std::string> &paths);

// The summary in lines, the first of them the counts: "3 files read: 700
// records new, 12 duplicate, 0 in conflict.", then one line per file whose
// records began a new recording, one per file read with records left out,
// and one per file that could not be read.
std::vector<std::string> importSummaryLines(const ImportSummary &summary);

// File > Import into archive...: the files the user chose, imported, and the
// summary in a box.
void ImportIntoArchiveCallBack(const std::vector<std::string> &paths);
