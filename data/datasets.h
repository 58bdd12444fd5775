// The two data sets: their storage, reset and description.
#pragma once

#include <string>

#include "data/state.h"

// Points the arrays of both data sets into their storage (data set 0 first).
void allocateDataSets();

// Empties data set `set`; an index of 2 or more does nothing.
void clearFile_InfoData(unsigned char set);

// The four-line description of a data set, as shown in its description box.
std::string describeDataSet(int set);

// Shows the file name and the description of a data set.
void setFile_description(unsigned char set);
