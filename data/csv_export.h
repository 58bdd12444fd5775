// SPDX-License-Identifier: GPL-3.0-or-later
// A data set as a CSV file for spreadsheets: a header row, then one row per
// record with the logger's own date and time (ISO 8601, no zone), the three
// values and a last cell naming the logger error codes of that row. An error
// value leaves its own cell empty, so a spreadsheet never sums a code as a
// measurement. UTF-8 with a byte-order mark, every row ended by CR LF.
#pragma once

#include <cstdint>
#include <string>

#include "data/record.h"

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

// Records held anywhere, a range of the archive as well as a data set.
std::string csvText(const RecordsView &records, CsvFormat format);

// The whole file text of data set `set` (0 or 1) in the given format; only the
// header row for a set without records.
std::string csvText(int set, CsvFormat format);

// Writes data set `set` in exportSettings.csvStyle and the system locale, whole
// or not at all. False when the file could not be written; reason then says why.
bool exportCsvFile(int set, const char *path, std::string &reason);
bool exportCsvFile(int set, const char *path);
// The same for records held elsewhere.
bool exportCsvFile(const RecordsView &records, const char *path, std::string &reason);
