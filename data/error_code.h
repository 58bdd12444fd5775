// SPDX-License-Identifier: GPL-3.0-or-later
// How a logger error code is named wherever a value stands: the record
// table, the cursor read-out and the CSV's Errors cell.
#pragma once

#include <string>

// The code of an error value (isErrorValue) as digits: two at least ("03"),
// a longer code in full, however far beyond an int a file's value lies.
std::string errorCodeDigits(double value);
// The same as people read it in place of a value ("E03").
std::string errorCodeText(double value);
// What an error value means, as a tip beside it; empty for a measurement.
std::string errorValueTip(double value);
