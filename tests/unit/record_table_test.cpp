// SPDX-License-Identifier: GPL-3.0-or-later
// The record table: which data set it shows, with how many rows and which
// heading, and the text of every cell.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/state.h"
#include "data/record_table.h"
#include "data/state.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace {

class RecordTable : public LogicTest {
protected:
  // The file names are set after the base set-up. They become the labels in the table's selector,
  // so the two differ to show which data set a choice stands for.
  void SetUp() override {
    LogicTest::SetUp();
    fakeScreen.dataSetFile[0] = "*.txt";
    fakeScreen.dataSetFile[1] = "/data/office.txt";
  }

  std::string cell(int set, int row, int column) {
    // The longest text expected here is "E3000000000  ", 13 characters and the terminator, so 16
    // bytes hold it.
    char text[16];
    recordCellText(set, row, column, text, sizeof text);
    return text;
  }
};

TEST_F(RecordTable, StartUpShowsTheEmptyTable) {
  EXPECT_TRUE(fakeScreen.table.choices.empty());
  // -1 stands for no data set. The table still has 5 blank rows, and the heading pointer is null.
  EXPECT_EQ(fakeScreen.table.set, -1);
  EXPECT_EQ(fakeScreen.table.rows, 5);
  EXPECT_EQ(fakeScreen.table.records, 0);
  EXPECT_EQ(fakeScreen.table.select, -1);
  EXPECT_EQ(fakeScreen.table.temperatureHeading, nullptr);
}

TEST_F(RecordTable, CellTexts) {
  // The values are given as temperature, CO2, humidity, but the columns show temperature (3),
  // humidity (4) and CO2 (5). CO2 is rounded to a whole number, 412.6 to 413, and the others keep
  // one decimal. 45.25 is exact in binary, so the tie goes to the even digit: 45.2.
  fillDataSet(0, {{21.5, 412.6, 45.25}, {err(3), err(12), err(0)}, {VALUE_ERROR_BASE, 10000.9, -0.04}});
  fillDataSet(1, {{err(123), 9999.4, 100.0}});
  const struct {
    int set, row, column;
    const char *text;
    bool error;
  } cases[] = {
      {0, 0, 0, "1  ", false},
      {0, 2, 0, "3  ", false},
      {0, 0, 1, "2010-05-20", false},
      {0, 2, 2, "14:32:00", false},
      {0, 0, 3, "21.5  ", false},
      {0, 0, 4, "45.2  ", false},
      {0, 0, 5, "413  ", false},
      {0, 1, 3, "E03  ", true},
      {0, 1, 4, "E00  ", true},
      {0, 1, 5, "E12  ", true},
      {0, 2, 3, "E00  ", true}, // the base itself is an error code here
      {0, 2, 5, "E00  ", true},
      {0, 2, 4, "-0.0  ", false},
      {1, 0, 3, "E123  ", true},
      {1, 0, 5, "9999  ", false},
      {1, 0, 4, "100.0  ", false},
      // Rows past the records, and no such set or column: empty.
      {0, 3, 0, "", false},
      {0, 3, 3, "", false},
      {1, 1, 1, "", false},
      {0, -1, 0, "", false},
      {2, 0, 0, "", false},
      {0, 0, 6, "", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.set << "/" << c.row << "/" << c.column);
    EXPECT_EQ(cell(c.set, c.row, c.column), c.text);
    EXPECT_EQ(recordCellIsError(c.set, c.row, c.column), c.error);
  }
}

TEST_F(RecordTable, DateOrderFollowsTheSettings) {
  fillDataSet(0, plainRecords(1));
  // The format is read whenever a cell is asked for, so changing it takes effect without filling
  // the data set again.
  sLocal.dateFormat = DATE_FORMAT_DMY;
  EXPECT_EQ(cell(0, 0, 1), "20-05-2010");
  sLocal.dateFormat = DATE_FORMAT_MDY;
  EXPECT_EQ(cell(0, 0, 1), "05-20-2010");
}

TEST_F(RecordTable, AnyValueStaysInsideTheCell) {
  fillDataSet(0, plainRecords(1));
  const double values[] = {1e300,
                           -1e300,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           VALUE_ERROR_BASE + 1e300,
                           VALUE_ERROR_BASE + 3e9};
  for (double v : values)
    for (int column = 3; column < 6; ++column) {
      SCOPED_TRACE(::testing::Message() << v << " column " << column);
      // The same value goes into all three series, so each column meets it. 1e300 alone would
      // print over 300 digits.
      dataSets.vTemPtr[0][0] = dataSets.vTem2Ptr[0][0] = dataSets.vRhPtr[0][0] = v;
      // Size 1 has room for the terminator only, so the text must come out empty. The byte just
      // past the given size must still hold its filler, whatever the value.
      for (std::size_t size : {std::size_t{1}, std::size_t{12}}) {
        char text[32];
        std::memset(text, '#', sizeof text);
        recordCellText(0, 0, column, text, size);
        EXPECT_LT(std::strlen(text), size);
        EXPECT_EQ(text[size], '#') << "written past the cell";
      }
    }
  // 3e9 is above 2147483647, so the code can't pass through a 32-bit int on its way to the text.
  dataSets.vTemPtr[0][0] = VALUE_ERROR_BASE + 3e9; // a code beyond any int
  EXPECT_EQ(cell(0, 0, 3), "E3000000000  ");
}

struct ShowCase {
  const char *name;
  bool first, second;
  int which;
  int expectedSet; // -1: the empty table
  std::vector<int> choices;
};

// Asking for a set that isn't shown falls back to the other one if that is shown. 2 and -1 name no
// data set and give the empty table even when files are loaded, yet the choices still list what is
// loaded.
const ShowCase showCases[] = {
    {"data set 0", true, true, 0, 0, {0, 1}},
    {"data set 1", true, true, 1, 1, {0, 1}},
    {"0 asked, only 1 shown", false, true, 0, 1, {1}},
    {"1 asked, only 0 shown", true, false, 1, 0, {0}},
    {"nothing shown", false, false, 0, -1, {}},
    {"empty table asked with files loaded", true, true, 2, -1, {0, 1}},
    {"no such data set", true, false, -1, -1, {0}},
};

TEST_F(RecordTable, ShowsTheAskedDataSetOrTheOtherOne) {
  for (const ShowCase &c : showCases) {
    SCOPED_TRACE(c.name);
    // Both sets are filled in every case, so only the two flags decide what counts as shown. The
    // lengths 7 and 12 and the units C and F tell the sets apart in the checks below.
    fillDataSet(0, plainRecords(7), 'C');
    fillDataSet(1, plainRecords(12), 'F');
    dataFlags.fileFirst = c.first;
    dataFlags.fileSecond = c.second;

    update_table(c.which);

    const TablePlan &t = fakeScreen.table;
    std::vector<int> choices;
    for (const TableChoice &choice : t.choices) {
      choices.push_back(choice.set);
      EXPECT_EQ(choice.label, fakeScreen.dataSetFile[choice.set]);
    }
    EXPECT_EQ(choices, c.choices);
    EXPECT_EQ(t.set, c.expectedSet);
    EXPECT_EQ(t.select, c.expectedSet) << "an empty table leaves the selection";
    if (c.expectedSet < 0) {
      EXPECT_EQ(t.rows, 5);
      EXPECT_EQ(t.records, 0);
      EXPECT_EQ(t.temperatureHeading, nullptr);
    } else {
      EXPECT_EQ(t.records, dataSets.loggedLength[c.expectedSet]);
      // Both sets are longer than five records, so the minimum row count doesn't come into play
      // here.
      EXPECT_EQ(t.rows, dataSets.loggedLength[c.expectedSet]);
      EXPECT_STREQ(t.temperatureHeading, c.expectedSet == 0 ? "Temp.(C)" : "Temp.(F)");
    }
  }
}

TEST_F(RecordTable, NeverFewerThanFiveRows) {
  const struct {
    int records;
    char unit;
    int rows;
    const char *heading;
  } cases[] = {{0, 'C', 5, "Temp.(C)"}, {3, 'f', 5, "Temp.(F)"}, {5, 'F', 5, "Temp.(F)"}, {6, 'x', 6, "Temp.(C)"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.records);
    fillDataSet(0, plainRecords(c.records), c.unit);
    update_table(0);
    EXPECT_EQ(fakeScreen.table.set, 0);
    EXPECT_EQ(fakeScreen.table.select, 0);
    EXPECT_EQ(fakeScreen.table.records, c.records);
    EXPECT_EQ(fakeScreen.table.rows, c.rows);
    EXPECT_STREQ(fakeScreen.table.temperatureHeading, c.heading);
  }
}

TEST_F(RecordTable, SelectorChoiceFillsTheTable) {
  fillDataSet(0, plainRecords(7));
  fillDataSet(1, plainRecords(12));
  // Asking for 2 leaves the table empty although both sets are loaded, so what it shows afterwards
  // can only come from the selector callback.
  update_table(2);
  ASSERT_EQ(fakeScreen.table.set, -1);
  tableSelectCallBack(1);
  EXPECT_EQ(fakeScreen.table.set, 1);
  EXPECT_EQ(fakeScreen.table.rows, 12);
}

} // namespace
