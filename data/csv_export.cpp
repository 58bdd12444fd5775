// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/csv_export.h"

#include <QLocale>
#include <QString>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "base/device_clock.h"
#include "data/csv_words.h"
#include "data/datasets.h"
#include "data/error_code.h"
#include "data/file_words.h"
#include "data/state.h"
#include "seams/file_writer.h"

// Quoted only where a reader would otherwise split or join cells. Either
// separator counts, whichever the file uses: a spreadsheet's import dialog
// (LibreOffice's by default) splits at "," and ";" alike, and would cut a
// number with a decimal comma in two.
void appendCsvCell(std::string &row, const std::string &text) {
  if (text.find_first_of(",;\"\r\n") == std::string::npos) {
    row += text;
    return;
  }
  row += '"';
  for (char c : text) {
    if (c == '"')
      row += '"';
    row += c;
  }
  row += '"';
}

// Locale-free on purpose: the GUI sets the C library's locale from the
// environment, which would change printf's decimal mark behind our back.
std::string fixedText(double value, int decimals, char decimalMark) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  std::string out(text, end);
  if (decimalMark != '.')
    for (char &c : out)
      if (c == '.')
        c = decimalMark;
  return out;
}

CsvFormat csvFormatFor(int style, const QLocale &locale) {
  switch (style) {
  case CSV_STYLE_COMMA:
    return {',', '.'};
  case CSV_STYLE_SEMICOLON:
    return {';', ','};
  default:
    return locale.decimalPoint() == QLatin1String(",") ? CsvFormat{';', ','} : CsvFormat{',', '.'};
  }
}

std::string csvText(const RecordsView &records, CsvFormat format) {
  const char sep = format.separator;
  std::string text = "\xEF\xBB\xBF";

  const char *const headings[5] = {CSV_DATE_AND_TIME,
                                   isFahrenheit(records.unit) ? CSV_TEMPERATURE_F : CSV_TEMPERATURE_C, CSV_CO2,
                                   CSV_HUMIDITY, CSV_ERRORS};
  for (int i = 0; i < 5; ++i) {
    if (i > 0)
      text += sep;
    appendCsvCell(text, headings[i]);
  }
  text += "\r\n";

  const int n = records.count;
  if (n <= 0)
    return text;
  // About a line's length per record, so that a long range is not copied
  // again at every doubling.
  text.reserve(text.size() + static_cast<std::size_t>(n) * 48);
  // Cell order and decimals as the table shows them; CO2 in whole ppm.
  static constexpr int decimals[3] = {1, 0, 1};
  for (int row = 0; row < n; ++row) {
    int year, month, day, hour, minute, second;
    cRtc2BRtc(records.times[row], &year, &month, &day, &hour, &minute, &second);
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    text += when;

    std::string errors;
    for (int channel = 0; channel < 3; ++channel) {
      text += sep;
      const double value = records.values[channel][row];
      if (isErrorValue(value)) {
        // In the files' own words and letter: the table's text may be translated.
        if (!errors.empty())
          errors += CSV_ERROR_SEPARATOR;
        errors += CSV_SERIES_NAME[channel];
        errors += ' ';
        errors += FILE_ERROR_LETTER;
        errors += errorCodeDigits(value);
        continue;
      }
      appendCsvCell(text, fixedText(value, decimals[channel], format.decimalMark));
    }
    text += sep;
    appendCsvCell(text, errors);
    text += "\r\n";
  }
  return text;
}

std::string csvText(int set, CsvFormat format) { return csvText(dataSetView(set), format); }

bool exportCsvFile(int set, const char *path, std::string &reason) {
  const std::string text = csvText(set, csvFormatFor(exportSettings.csvStyle, QLocale::system()));
  return writeWholeFile(path, text, reason);
}

bool exportCsvFile(const RecordsView &records, const char *path, std::string &reason) {
  return writeWholeFile(path, csvText(records, csvFormatFor(exportSettings.csvStyle, QLocale::system())), reason);
}

bool exportCsvFile(int set, const char *path) {
  std::string reason;
  return exportCsvFile(set, path, reason);
}
