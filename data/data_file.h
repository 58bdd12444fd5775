// SPDX-License-Identifier: GPL-3.0-or-later
// The text data file: six header lines and one line per record, every line
// ended by CR LF on every system. Data set 0 is saved; a file loads into data
// set 0 or, for comparison, data set 1.
//
//    #23
// Date: 2024-03-06
// ID= QX-314
// Sample_Rate= 00:01:00
// Total_Records= 9
// Unit: C
//     1  2024-03-05 14:30:00   21.4    415   48.2
//     2  2024-03-05 14:31:00   21.5  E03   48.0
//
// A record line is "%5d  %10s %8s " and three value fields (temperature, CO2,
// humidity), each a blank, the value and a blank; an error value is "E" and its
// code. The reader splits lines into words; the header is known by the first
// word of each of its six lines. Numbers are written and read with a decimal
// point whatever the locale says.
#pragma once

#include <string>

class QIODevice;

// The largest error code a value field holds: what the logger's ten-character
// answer field can carry. A value word that is no value the logger can produce
// (no number, not finite, a reading beyond any the logger sends, a longer
// code) reads as this code, so that it is shown as an error, never as a reading.
constexpr double LARGEST_ERROR_CODE = 999999999.0;
// Readings lie above this; a lower number is no reading the logger sends.
constexpr double LOWEST_READING = -1e9;

// Appends one value field: " E03 " for an error, else " %5.1f " (oneDecimal
// 1, temperature and humidity) or " %5.0f " (CO2). A value that its own reader
// would not take back as written is written as the error LARGEST_ERROR_CODE.
void BuildFileValStr(std::string &out, double value, char oneDecimal);
// Data set 0 as its file holds it, dated today.
std::string buildDataFileText();

// The value of one value word: "E<digits>" is 10000 + the code, a decimal
// number (a decimal comma as well as a point) is itself; anything else is the
// error LARGEST_ERROR_CODE.
double GetFileVal(const char *token);

enum class ReadOutcome {
  CountMatches, // every record the header declares, each with its time
  CountDiffers, // records are missing or left out: what was read is in the data set
  Refused,      // no data file, or none that can be read: the data set is as it was
};
struct ReadResult {
  ReadOutcome outcome = ReadOutcome::CountMatches;
  std::string problem; // why it is not CountMatches, in the user's words
  std::string notice;  // what the user should know beside a load: the date order used
  int missing = 0;     // records the header declares that the data set did not get
};
// Fills the data set from the file's lines, in place of what it held, unless
// the file is refused. The record times are read in the configured date order,
// or in the one order in which they read and advance by the sample rate when
// the configured one does not fit. The value ranges are left to the caller,
// who folds them over the filled set.
ReadResult readDataFile(QIODevice &file, unsigned char set);
