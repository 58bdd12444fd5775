// SPDX-License-Identifier: GPL-3.0-or-later
// The two data sets: their storage, reset and description.
#pragma once

#include <string>
#include <string_view>

#include "data/state.h"

// Points the arrays of both data sets into their storage (data set 0 first).
void allocateDataSets();

// Empties data set `set`; an index of 2 or more does nothing.
void clearFile_InfoData(unsigned char set);

// The four-line description of a data set, as shown in its description box.
std::string describeDataSet(int set);

// Shows the file name and the description of a data set.
void setFile_description(unsigned char set);

// The file name a Save, an export or a printed PDF suggests for the data set:
// the logger's identifier and the device date and time of its first record,
// "QX-314_2026-12-01_0800" and then the extension (".txt"), so that the files
// of one logger sort by the time they start. Characters that a file name
// cannot hold on one of the usual systems become '_'; a data set without an
// identifier is called "data", one without records has no date.
std::string suggestedFileName(int set, std::string_view extension);

// The last part of a path, after its last '/' or '\\'.
std::string_view fileNameOf(std::string_view path);

// The folder of a path: what comes before its last '/' or '\\' ("/" for a
// file at the root), empty for a bare name.
std::string folderOf(std::string_view path);

// What the main window's title names: "unsaved download" while data set 0
// holds logger records that are not saved (a download running or done),
// otherwise the file name of data set 0
// (nameFirst, as its name control shows it), or of the comparison set when it
// is the only one; empty with neither.
std::string windowTitleName(std::string_view nameFirst, std::string_view nameSecond);
