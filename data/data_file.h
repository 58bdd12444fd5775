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

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/state.h"
#include "data/record.h"
#include "data/state.h"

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

// What the six header lines say.
struct DataFileHeader {
  int deviceId = DEVICE_TYPE_CODE; // read, never used
  char id[12] = "";                // at most 11 characters
  int sampleRate = 0;              // seconds
  int length = 0;                  // values declared, three to a record
  char unit = 'C';
};

// The whole file text of a header and its records, the Date line saying
// savedOn. Reads nothing but its arguments.
std::string buildDataFileText(const DataFileHeader &header, const RecordsView &records, std::string_view savedOn);

// The value of one value word: "E<digits>" is 10000 + the code, a decimal
// number (a decimal comma as well as a point) is itself; anything else is the
// error LARGEST_ERROR_CODE.
double GetFileVal(const char *token);

// A record line that is not among the records: its date and time do not read
// in the order the file was read in.
struct LeftOutLine {
  int line = 0;
  std::string date;
  std::string time;
};

// An order of dates (DATE_FORMAT_*) in the word that local.ini's Date
// Format names it by ("Y-M-D", "D-M-Y", "M-D-Y"), which is also what the
// user reads in the boxes and types after --date-order; and back, in any
// letter case, none for any other word.
const char *dateOrderWord(unsigned char order);
std::optional<unsigned char> dateOrderOfWord(std::string_view word);

// The order a file's dates are read in: the configured one wherever it reads
// as many of them as any other order does. Where it reads fewer and several
// other orders read them alike, the one the caller chose among them
// (whenAlike, asked of the user); without it the file is refused, naming
// those orders.
struct DateOrderChoice {
  DateOrderChoice(unsigned char configuredOrder, int chosen = -1) : configured(configuredOrder), whenAlike(chosen) {}
  unsigned char configured;
  int whenAlike; // DATE_FORMAT_*, or -1 for none
};

// A data file as its text says it. Every record whose time reads is here,
// however many: a data set takes at most DATASET_RECORDS of them when one is
// filled from it, the archive all of them.
struct ParsedDataFile {
  bool refused = false; // no data file, or none that can be read: nothing below is filled
  std::string refusal;  // why, in the user's words
  DataFileHeader header;
  std::vector<DataRecord> records;           // in the file's order, each with the header's unit
  unsigned char dateOrder = DATE_FORMAT_MDY; // the order its dates were read in
  std::string notice;                        // what the user should know: the dates were in another order
  std::vector<unsigned char> alike;          // refused for dates that read alike in these orders, none of them chosen
  std::vector<LeftOutLine> leftOut;          // record lines whose time does not read
  std::vector<int> nulLines;                 // lines left out for a NUL byte beside their words
  int stoppedAtLine = 0; // the first line that is no record line, which ends the records; 0 at the end of the file
};

// Reads a data file's text, its dates in the order DateOrderChoice gives.
// Reads nothing but its arguments.
ParsedDataFile parseDataFile(std::string_view bytes, DateOrderChoice orders);

// Of the file's records, the first `kept` are wherever they were stored:
// the records its header declares that are not among them, and what is
// wrong with the file in the user's words (empty when nothing is).
int missingRecords(const ParsedDataFile &file, int kept);
std::string dataFileProblem(const ParsedDataFile &file, int kept);
// Whether the file holds or declares records that are not among its records:
// lines left out, or records missing from what its header declares.
bool recordsLeftOut(const ParsedDataFile &file);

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
// Fills the data set from a read file, in place of what it held, unless the
// file was refused. The value ranges are left to the caller, who folds them
// over the filled set.
ReadResult storeDataFile(const ParsedDataFile &file, unsigned char set);
// The same from the rest of an open file.
ReadResult readDataFile(QIODevice &file, unsigned char set, DateOrderChoice orders);
