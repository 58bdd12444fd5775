// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu's Save, Export and Load commands: dialogs, questions, the data file,
// and everything a saved or loaded data set redraws.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/data_file.h"

// What became of a Save, Load or Export: the status line and the boxes tell
// the user; whoever acts on it (the command line) reads this.
enum class FileStatus {
  Done,
  Cancelled,       // no file chosen
  NotReplaced,     // the file exists and the user kept it
  PathTooLong,     // the path does not fit the data set's name
  NothingToExport, // no data set holds records
  CannotOpen,      // the file could not be opened for reading
  NotADataFile,    // no data file, or none that can be read: no data set changed
  CountDiffers,    // read, but records are missing or left out: what was read is loaded
  NotWritten,      // the write failed; the old file is as it was
  OrderNotChosen,  // its dates read in several orders alike and none was chosen: no data set changed
};
struct FileResult {
  FileResult(FileStatus s = FileStatus::Done, std::string r = {}, std::string n = {})
      : status(s), reason(std::move(r)), notice(std::move(n)) {}
  FileStatus status = FileStatus::Done;
  std::string reason; // the system's words where it gave some, or what is wrong with the file
  std::string notice; // what the user was told beside a load that worked: the date order it used
  bool ok() const { return status == FileStatus::Done; }
};

// The Save command: data set 0 into a file the user chooses.
FileResult SaveFileCallBack();
// The two Load commands: set 0 for the first file, 1 for the comparison file.
FileResult LoadFileCallBack(int set);
// The Export CSV command: data set 0 into a CSV file the user chooses; when
// data set 0 holds no records, the comparison set instead, so that a file
// loaded only for comparison can be exported too. With records in both, the
// user is asked which, and the status line names the one written.
FileResult ExportCsvCallBack();
// Reads the file named by dataSets.fileName into the data set and shows it.
FileResult load_file(unsigned char set);
// A data file's text read as a load reads it: its dates in the order of
// Date Format where it fits, and where several other orders fit alike, in
// the one the user chooses when asked (the file at path, named in the
// question); refused when the user chooses none.
ParsedDataFile parseDataFileAsking(std::string_view bytes, const std::string &path);
// Before a file is written: true when there is none at path, or the user
// said to replace it.
bool mayWriteFile(const std::string &path);
