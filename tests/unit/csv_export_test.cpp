// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export: separators by style and locale, the rows with their ISO
// times, empty error cells and the error column, quoting, the file on disk,
// and the file read back by an ordinary CSV parser (Python's csv module).
#include "data/csv_export.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "base/state.h"
#include "data/state.h"
#include "support/data_set_fill.h"
#include "support/device_time.h"
#include "support/file_contents.h"
#include "support/logic_fixture.h"

namespace {

// Across midnight and the turn of the year, with every kind of error cell.
const std::vector<Record> mixedRecords = {
    {21.4, 415, 48.2}, {21.5, err(3), 48.0}, {err(12), 1236, 47.9}, {-3.5, err(123), err(7)}};

// Exercises the CSV export at three depths: the format chosen for a style and a locale, the text
// built from a data set, and the file on disk. Most tests fill a data set and compare csvText with
// literal bytes; the file tests write through exportCsvFile below the program directory and
// compare what arrives there. CsvReadBack builds on this fixture and runs once for each fixed
// style.
class CsvExport : public LogicTest {
protected:
  // Four records 30 seconds apart starting at 23:59:00 on 31 December: the third falls on
  // 2011-01-01T00:00:00, so day, month and year all roll over inside the set.
  void fillMixed(int set = 0, char unit = 'C') {
    fillDataSet(set, mixedRecords, unit, deviceTime("2010-12-31", "23:59:00"), 30);
  }
  // Callers keep the returned string in a variable, because the export is given a C string pointer
  // into it.
  std::string path(const char *name) const { return programDir.filePath(name).toStdString(); }
};

struct FormatCase {
  int style;
  QLocale::Language language;
  char separator;
  char decimalMark;
};

TEST_F(CsvExport, FormatByStyleAndLocale) {
  // The two fixed styles are paired with a locale of the opposite habit, comma with German and
  // semicolon with English, so a format wrongly taken from the locale would show.
  const FormatCase cases[] = {
      {CSV_STYLE_LOCALE, QLocale::German, ';', ','},
      {CSV_STYLE_LOCALE, QLocale::French, ';', ','},
      {CSV_STYLE_LOCALE, QLocale::English, ',', '.'},
      {CSV_STYLE_LOCALE, QLocale::C, ',', '.'},
      {CSV_STYLE_COMMA, QLocale::German, ',', '.'},
      {CSV_STYLE_SEMICOLON, QLocale::English, ';', ','},
      {7 /* unknown: as the locale */, QLocale::German, ';', ','},
  };
  for (const FormatCase &c : cases) {
    const CsvFormat f = csvFormatFor(c.style, QLocale(c.language));
    EXPECT_EQ(f.separator, c.separator) << c.style << " " << QLocale::languageToString(c.language).toStdString();
    EXPECT_EQ(f.decimalMark, c.decimalMark) << c.style << " " << QLocale::languageToString(c.language).toStdString();
  }
}

TEST_F(CsvExport, RowsInBothStyles) {
  fillMixed();
  // The three leading bytes are the UTF-8 byte order mark. An error leaves its own cell empty and
  // appears in the last column with at least two digits: err(3) gives E03, err(123) gives E123.
  // Two errors are joined by a comma and a blank, which is why that cell is quoted.
  EXPECT_EQ(csvText(0, {',', '.'}), "\xEF\xBB\xBF"
                                    "Date and time,Air Temp. (°C),CO2 (ppm),Humidity (%),Errors\r\n"
                                    "2010-12-31T23:59:00,21.4,415,48.2,\r\n"
                                    "2010-12-31T23:59:30,21.5,,48.0,CO2 E03\r\n"
                                    "2011-01-01T00:00:00,,1236,47.9,Air Temp. E12\r\n"
                                    "2011-01-01T00:00:30,-3.5,,,\"CO2 E123, Humidity E07\"\r\n");
  // With a decimal comma the fractions are quoted even though the separator is a semicolon: 21,4
  // gets quotes, while 415 holds no comma and stays bare.
  EXPECT_EQ(csvText(0, {';', ','}), "\xEF\xBB\xBF"
                                    "Date and time;Air Temp. (°C);CO2 (ppm);Humidity (%);Errors\r\n"
                                    "2010-12-31T23:59:00;\"21,4\";415;\"48,2\";\r\n"
                                    "2010-12-31T23:59:30;\"21,5\";;\"48,0\";CO2 E03\r\n"
                                    "2011-01-01T00:00:00;;1236;\"47,9\";Air Temp. E12\r\n"
                                    "2011-01-01T00:00:30;\"-3,5\";;;\"CO2 E123, Humidity E07\"\r\n");
}

TEST_F(CsvExport, CellsHoldingTheSeparatorAreQuoted) {
  // The format below uses a comma both as separator and as decimal mark, so quoting alone keeps
  // 21,4 in one cell.
  fillDataSet(1, {{21.4, 415, 48.2}}, 'F');
  EXPECT_EQ(csvText(1, {',', ','}), "\xEF\xBB\xBF"
                                    "Date and time,Air Temp. (°F),CO2 (ppm),Humidity (%),Errors\r\n"
                                    "2010-05-20T14:30:00,\"21,4\",415,\"48,2\",\r\n");
}

// A row as a spreadsheet's import reads it when it splits at both "," and ";"
// (LibreOffice's default): quoted text is one cell, its quotes taken away.
std::vector<std::string> cellsSplitAtBoth(const std::string &row) {
  // Starting with one open cell means that a row has one cell more than it has unquoted
  // separators, and that a separator at the end leaves an empty last cell.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const char c = row[i];
    if (c == '"') {
      // Inside quoted text a doubled quote stands for one quote character. The increment steps
      // over the second one, which would otherwise close the cell.
      if (quoted && i + 1 < row.size() && row[i + 1] == '"')
        cells.back() += row[++i];
      else
        quoted = !quoted;
    } else if (!quoted && (c == ',' || c == ';')) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

TEST_F(CsvExport, AnImportSplittingAtBothSeparatorsGetsEveryCellWhole) {
  fillMixed();
  for (const CsvFormat format : {CsvFormat{',', '.'}, CsvFormat{';', ','}}) {
    SCOPED_TRACE(format.separator);
    std::stringstream text(csvText(0, format));
    std::vector<std::vector<std::string>> rows;
    // getline splits at the line feed and leaves the carriage return on the line, so it is checked
    // and then removed; left in place it would end up in the error cell.
    for (std::string line; std::getline(text, line);) {
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r');
      line.pop_back();
      rows.push_back(cellsSplitAtBoth(line));
    }
    ASSERT_EQ(rows.size(), mixedRecords.size() + 1);
    for (const std::vector<std::string> &row : rows)
      EXPECT_EQ(row.size(), 5u) << ::testing::PrintToString(row);
    const std::string mark(1, format.decimalMark);
    // Row 0 is the header and column 0 the time, so rows[1][1] is the first record's temperature
    // and rows[4] the fourth record.
    EXPECT_EQ(rows[1][1], "21" + mark + "4");
    EXPECT_EQ(rows[4][1], "-3" + mark + "5");
    EXPECT_EQ(rows[4][4], "CO2 E123, Humidity E07");
  }
}

TEST_F(CsvExport, AnEmptyDataSetGivesTheHeaderOnly) {
  EXPECT_EQ(csvText(0, {',', '.'}), "\xEF\xBB\xBF"
                                    "Date and time,Air Temp. (°C),CO2 (ppm),Humidity (%),Errors\r\n");
  // Set 2 is an index past the two data sets. The exported times start with the digit 2 of their
  // year, so a line break followed by 2 would betray a record row.
  EXPECT_EQ(csvText(2, {',', '.'}).find("\r\n2"), std::string::npos);
}

// ISO 8601 whatever order the program shows dates in, through leap days and
// up to the largest time the logger holds.
TEST_F(CsvExport, TimesAreIsoInEveryDateFormat) {
  // Device times count seconds from the start of 2000 in 32 bits, so 0 and 0xFFFFFFFF are the two
  // ends of the range. The fourth case is one second after the third and must step from 29
  // February to 1 March.
  const std::pair<uint32_t, const char *> cases[] = {
      {0, "2000-01-01T00:00:00"},
      {deviceTime("2010-05-17", "14:03:20"), "2010-05-17T14:03:20"},
      {deviceTime("2012-02-29", "23:59:59"), "2012-02-29T23:59:59"},
      {deviceTime("2012-02-29", "23:59:59") + 1, "2012-03-01T00:00:00"},
      {0xFFFFFFFFu, "2136-02-07T06:28:15"},
  };
  for (unsigned char order : {DATE_FORMAT_YMD, DATE_FORMAT_DMY, DATE_FORMAT_MDY}) {
    // The literals were turned into device times before this loop, so changing the order here can
    // affect only the export.
    sLocal.dateFormat = order;
    for (const auto &[rtc, iso] : cases) {
      fillDataSet(0, {{20.0, 500, 40.0}}, 'C', rtc);
      const std::string text = csvText(0, {',', '.'});
      // The line break in front ties the match to the start of a row, and the one at the end shows
      // that the error cell is empty.
      EXPECT_NE(text.find(std::string("\r\n") + iso + ",20.0,500,40.0,\r\n"), std::string::npos)
          << iso << " in date format " << int(order) << "\n"
          << text;
    }
  }
}

TEST_F(CsvExport, ErrorCodesAsTheTableNamesThem) {
  // The error base is 10000. A value equal to it is error code 0, shown as E00, whereas 9999.96
  // lies below it and is a CO2 reading, which rounds to 10000 for display. So 10000 in the second
  // row is a value and not an error.
  fillDataSet(0, {{VALUE_ERROR_BASE, err(99), err(100)}, {1e300, 9999.96, 0.0}});
  const std::string text = csvText(0, {';', ','});
  EXPECT_NE(text.find("\r\n2010-05-20T14:30:00;;;;\"Air Temp. E00, CO2 E99, Humidity E100\"\r\n"), std::string::npos)
      << text;
  // Far above the base still an error, its code in full; just below, a value.
  EXPECT_NE(text.find(";;10000;\"0,0\";Air Temp. E1"), std::string::npos) << text;
}

TEST_F(CsvExport, TheFileFollowsTheStyleOfLocalIni) {
  fillMixed();
  for (int style : {CSV_STYLE_COMMA, CSV_STYLE_SEMICOLON}) {
    exportSettings.csvStyle = style;
    const std::string file = path("office.csv");
    ASSERT_TRUE(exportCsvFile(0, file.c_str()));
    // The expected text comes from csvText itself, so this checks the way from setting to file;
    // the text is pinned in the tests above. The second pass reuses the file name, so remains of
    // the first would also fail here.
    EXPECT_EQ(contents(file), csvText(0, csvFormatFor(style, QLocale::system())));
  }
}

TEST_F(CsvExport, AFileThatCannotBeWrittenReportsWhyAndLeavesNothing) {
  fillMixed();
  // The folder in this path does not exist, so the file cannot be opened for writing.
  const std::string file = path("no such folder/office.csv");
  std::string reason;
  EXPECT_FALSE(exportCsvFile(0, file.c_str(), reason));
  EXPECT_FALSE(reason.empty());
  // The form without a reason must report the same failure.
  EXPECT_FALSE(exportCsvFile(0, file.c_str()));
  EXPECT_FALSE(std::ifstream(file).good());
}

// A spreadsheet's view of the file: Python's csv module reads it back, and
// every cell must give the data set's value as the table shows it.
class CsvReadBack : public CsvExport, public ::testing::WithParamInterface<int> {};

TEST_P(CsvReadBack, PythonsCsvModuleReadsTheDataSetsValues) {
  std::vector<Record> records = mixedRecords;
  records.push_back({21.46, 1999.6, 55.55}); // rounded as the table rounds
  // The F changes the heading only: the cells are compared below with the records' numbers,
  // without conversion.
  fillDataSet(1, records, 'F', deviceTime("2010-12-31", "23:59:00"), 30);
  exportSettings.csvStyle = GetParam();
  const CsvFormat format = csvFormatFor(GetParam(), QLocale::system());
  const std::string file = path("read back.csv");
  ASSERT_TRUE(exportCsvFile(1, file.c_str()));

  // The single quotes keep the shell from reading the semicolon as the end of the command and the
  // blank in the file name as a word break. Sending standard error into the pipe lets the pclose
  // check show the first line of a Python failure.
  const std::string command = std::string("'") + PYTHON3_EXECUTABLE + "' '" + CSV_READ_BACK_SCRIPT + "' '" + file +
                              "' '" + format.separator + "' '" + format.decimalMark + "' 2>&1";
  FILE *pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::vector<std::string>> rows;
  char line[1024];
  // One line stands for one row, its cells separated by tabs. A line of more than 1023 characters
  // would arrive in pieces and count as several rows.
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n')
      text.pop_back();
    std::vector<std::string> cells;
    std::stringstream split(text);
    for (std::string cell; std::getline(split, cell, '\t');)
      cells.push_back(cell);
    // getline gives no cell after a final tab. Without this a row that has no errors, and
    // therefore an empty last cell, would have four cells instead of five.
    if (!text.empty() && text.back() == '\t')
      cells.emplace_back();
    rows.push_back(cells);
  }
  // pclose gives the wait status, which is 0 only when the command ended normally with exit code
  // 0.
  ASSERT_EQ(pclose(pipe), 0) << (rows.empty() || rows[0].empty() ? "" : rows[0][0]);

  ASSERT_EQ(rows.size(), records.size() + 1);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"Date and time", "Air Temp. (°F)", "CO2 (ppm)", "Humidity (%)", "Errors"}));
  // For the appended record, 21.46 shown as 21.5 is 0.04 off and 1999.6 shown as 2000 is 0.4 off.
  // 55.55 lies on the very edge, where the added 1e-9 absorbs the error of binary fractions.
  const double tolerance[3] = {0.05 + 1e-9, 0.5 + 1e-9, 0.05 + 1e-9}; // half the last digit shown
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<std::string> &row = rows[i + 1];
    ASSERT_EQ(row.size(), 5u);
    // The expected time is taken from the stored device time and formatted here, independently of
    // csvText.
    const uint32_t rtc = dataSets.rtcPtr[1][i];
    int y, mo, d, h, mi, s;
    cRtc2BRtc(rtc, &y, &mo, &d, &h, &mi, &s);
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
    EXPECT_EQ(row[0], iso);
    const double values[3] = {records[i].temperature, records[i].co2, records[i].humidity};
    int errors = 0;
    for (int channel = 0; channel < 3; ++channel) {
      if (isErrorValue(values[channel])) {
        EXPECT_EQ(row[1 + channel], "") << channel;
        ++errors;
      } else {
        ASSERT_FALSE(row[1 + channel].empty()) << channel;
        EXPECT_NEAR(std::stod(row[1 + channel]), values[channel], tolerance[channel]) << channel;
      }
    }
    // The error column has to be filled exactly when at least one value cell of the row was left
    // empty.
    EXPECT_EQ(row[4].empty(), errors == 0) << row[4];
  }
  EXPECT_EQ(rows[4][4], "CO2 E123, Humidity E07");
}

// Without the lambda GoogleTest would name the two runs by index.
INSTANTIATE_TEST_SUITE_P(Styles, CsvReadBack, ::testing::Values(CSV_STYLE_COMMA, CSV_STYLE_SEMICOLON),
                         [](const auto &info) { return info.param == CSV_STYLE_COMMA ? "Comma" : "Semicolon"; });

} // namespace
