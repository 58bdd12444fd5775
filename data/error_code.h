// SPDX-License-Identifier: GPL-3.0-or-later
// How a logger error code is named wherever a value stands: the CSV's Errors
// cell, and the record table and the cursor read-out.
#pragma once

#include <string>

// The code of an error value (isErrorValue) as digits: two at least ("03"),
// a longer code in full, however far beyond an int a file's value lies.
std::string errorCodeDigits(double value);
