// SPDX-License-Identifier: GPL-3.0-or-later
// A data set as a CSV file for spreadsheets: a header row, then one row per
// record with the logger's own date and time (ISO 8601, no zone), the three
// values and a last cell naming the logger error codes of that row. An error
// value leaves its own cell empty, so a spreadsheet never sums a code as a
// measurement. UTF-8 with a byte-order mark, every row ended by CR LF.
#pragma once

#include <cstdint>
#include <string>

class QLocale;

// What separates the cells and what marks the decimals in a number.
struct CsvFormat {
  char separator = ',';
  char decimalMark = '.';
};

// The format of a CSV style (CSV_STYLE_*): a style of its own as it says; the
// locale style, and any unknown one, gives "," and "." unless the locale writes
// numbers with a decimal comma, where spreadsheets expect ";" and ",".
CsvFormat csvFormatFor(int style, const QLocale &locale);

// One cell appended to a row (the caller puts the separator): quoted only
// where either separator, a quote or a line end would split or join cells.
void appendCsvCell(std::string &row, const std::string &text);
// A number with a fixed count of decimals and the format's decimal mark,
// whatever the C library's locale says.
std::string fixedText(double value, int decimals, char decimalMark);

// Records held elsewhere (a range of the archive, which may be longer than a
// data set): count device times and the three channels' values, with their
// temperature unit ('C' or 'F').
struct CsvRecords {
  const uint32_t *times = nullptr;
  const double *values[3] = {}; // temperature, CO2, humidity
  int count = 0;
  char unit = 'C';
};
std::string csvText(const CsvRecords &records, CsvFormat format);

// The whole file text of data set `set` (0 or 1) in the given format; only the
// header row for a set without records.
std::string csvText(int set, CsvFormat format);

// Writes data set `set` in exportSettings.csvStyle and the system locale, whole
// or not at all. False when the file could not be written; reason then says why.
bool exportCsvFile(int set, const char *path, std::string &reason);
bool exportCsvFile(int set, const char *path);
// The same for records held elsewhere.
bool exportCsvFile(const CsvRecords &records, const char *path, std::string &reason);
