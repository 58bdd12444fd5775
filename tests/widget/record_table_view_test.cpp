// SPDX-License-Identifier: GPL-3.0-or-later
// The record table of the main window: the model formats the cells of the
// data set a table plan names, straight from the data set, with red error
// cells, and the selector lists the plan's choices.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QTableView>
#include <string>
#include <vector>

#include "base/device_clock.h"
#include "data/record_table.h"
#include "data/state.h"
#include "support/program_fixture.h"

namespace {

// Checks the record table by writing values straight into the shared dataSets arrays, handing the
// screen a TablePlan and reading the cells back through the view's model. The plan carries the
// data set number, the row count, the heading and the selector's choices, but not the values,
// which the model takes from dataSets when a cell is asked for. The data set is therefore filled
// before its cells are read. Values from 10000 up stand for error codes in these tests and appear
// as E with two digits on red.
struct RowValues {
  double temperature, humidity, co2;
};

int cellRgb(const QVariant &v) { return rgbOf(v.value<QColor>()); }

class RecordTable : public ProgramTest {
protected:
  // Records one minute apart from 2010-05-17 13:00:00, as a download leaves them.
  void fill(int set, const std::vector<RowValues> &records) {
    char date[] = "2010-05-17";
    char time[] = "13:00:00";
    uint32_t start = 0;
    // On failure this leaves fill before a length is set, and the calling test continues.
    ASSERT_EQ(rtc2CRtc(date, time, &start), 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
      // Times are in seconds, so the third record lies 120 after the start and shows as 13:02:00.
      dataSets.rtcPtr[set][i] = start + 60 * static_cast<uint32_t>(i);
      dataSets.vTemPtr[set][i] = records[i].temperature;
      dataSets.vRhPtr[set][i] = records[i].humidity;
      // The CO2 values live in vTem2Ptr, whatever its name suggests.
      dataSets.vTem2Ptr[set][i] = records[i].co2;
    }
    dataSets.loggedLength[set] = static_cast<int>(records.size());
  }

  // Both files are offered whichever set is shown. A null heading asks for the temperature heading
  // to stay as it is.
  static TablePlan planFor(int set, int records, const char *heading) {
    TablePlan plan;
    plan.choices = {{"office.txt", 0}, {"lab.txt", 1}};
    plan.set = set;
    plan.records = records;
    // The table has at least five rows: 3 records give 5, the last two empty, while 6 records give
    // 6.
    plan.rows = records > 5 ? records : 5;
    plan.select = set;
    plan.temperatureHeading = heading;
    return plan;
  }

  const QAbstractItemModel &model() { return *mainWindow().table->model(); }
  QString cell(int row, int column) { return model().data(model().index(row, column)).toString(); }
  // An invalid QVariant means that the cell has no colour of its own.
  QVariant background(int row, int column) { return model().data(model().index(row, column), Qt::BackgroundRole); }
  QString heading(int column) { return model().headerData(column, Qt::Horizontal).toString(); }

  // Counts cells with a background of whatever colour, so a stray one on an ordinary cell also
  // upsets the totals.
  int redCells() {
    int red = 0;
    for (int r = 0; r < model().rowCount(); ++r)
      for (int c = 0; c < model().columnCount(); ++c)
        if (background(r, c).isValid())
          ++red;
    return red;
  }
};

TEST_F(RecordTable, ShowsTheCellsOfTheDataSetWithErrorsOnRed) {
  // Covers rounding and the error codes: 412.6 shows as 413, 10003 as E03, 10000 as E00 and 10012
  // as E12.
  fill(0, {{21.5, 45.0, 412.6}, {21.7, 10003.0, 420.0}, {10000.0, 46.2, 10012.0}});
  qtScreen->showTable(planFor(0, 3, "Temp.(F)"));

  ASSERT_EQ(model().rowCount(), 5);
  ASSERT_EQ(model().columnCount(), 6);
  const char *const headings[] = {"No.", "Date", "Time", "Temp.(F)", "RH(%)", "CO2(ppm)"};
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(heading(c), headings[c]);

  // Numbers and error codes end in two spaces, dates and times do not. The last two rows are the
  // padding up to five.
  const std::vector<std::vector<std::string>> rows = {
      {"1  ", "2010-05-17", "13:00:00", "21.5  ", "45.0  ", "413  "},
      {"2  ", "2010-05-17", "13:01:00", "21.7  ", "E03  ", "420  "},
      {"3  ", "2010-05-17", "13:02:00", "E00  ", "46.2  ", "E12  "},
      {"", "", "", "", "", ""},
      {"", "", "", "", "", ""},
  };
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(cell(r, c).toStdString(), rows[r][c]) << "row " << r << ", column " << c;

  // Row and column count from 0: the humidity of record 2, then the temperature and CO2 of record
  // 3.
  for (const auto &[row, column] : {std::pair{1, 4}, {2, 3}, {2, 5}})
    EXPECT_EQ(cellRgb(background(row, column)), 0xFF0000) << "row " << row << ", column " << column;
  EXPECT_EQ(redCells(), 3) << "only error cells are coloured";

  // Formatted when asked: a value changed in the data set shows without a new plan.
  dataSets.vTemPtr[0][0] = 23.4;
  EXPECT_EQ(cell(0, 3).toStdString(), "23.4  ");
}

TEST_F(RecordTable, AnotherPlanLeavesNothingOfTheOneBefore) {
  // Three records with errors in all three values make nine red cells, which the next plan must
  // clear.
  fill(0, {{10003, 10003, 10003}, {10003, 10003, 10003}, {10003, 10003, 10003}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
  fill(1, {{18.0, 50.0, 600.0}, {18.5, 51.0, 610.0}});
  qtScreen->showTable(planFor(0, 6, "Temp.(F)"));
  ASSERT_EQ(model().rowCount(), 6);
  ASSERT_EQ(redCells(), 9);

  // Data set 1, its heading left as it was.
  qtScreen->showTable(planFor(1, 2, nullptr));
  EXPECT_EQ(model().rowCount(), 5);
  EXPECT_EQ(redCells(), 0);
  EXPECT_EQ(cell(1, 3).toStdString(), "18.5  ");
  // Row 2 held the third record of data set 0 under the plan before.
  EXPECT_EQ(cell(2, 0).toStdString(), "") << "past the records of data set 1";
  EXPECT_EQ(heading(3), "Temp.(F)");

  // The empty table: five empty rows, even though data set 0 still holds records.
  TablePlan empty;
  // A default plan has no records, so the model must go by the plan and not by the logged length.
  qtScreen->showTable(empty);
  EXPECT_EQ(model().rowCount(), 5);
  EXPECT_EQ(redCells(), 0);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c)
      EXPECT_TRUE(cell(r, c).isEmpty()) << r << "," << c;
}

TEST_F(RecordTable, SelectorListsTheChoicesAndKeepsTheSelectionWhenTheLogicLeavesIt) {
  QComboBox *select = mainWindow().tableSelect;
  fill(1, {{18.0, 50.0, 600.0}});
  qtScreen->showTable(planFor(1, 1, "Temp.(C)"));
  ASSERT_EQ(select->count(), 2);
  EXPECT_EQ(select->itemText(0), "office.txt");
  // The item data carries the data set number, which identifies the choice independently of its
  // text and position.
  EXPECT_EQ(select->itemData(0).toInt(), 0);
  EXPECT_EQ(select->itemText(1), "lab.txt");
  EXPECT_EQ(select->itemData(1).toInt(), 1);
  EXPECT_EQ(select->currentData().toInt(), 1);

  // An empty table with the same choices and no selection asked for.
  TablePlan keep;
  // The select member keeps its default here, which leaves the current choice alone although the
  // list is given again.
  keep.choices = {{"office.txt", 0}, {"lab.txt", 1}};
  qtScreen->showTable(keep);
  EXPECT_EQ(select->count(), 2);
  EXPECT_EQ(select->currentData().toInt(), 1);

  // Only data set 0 is left.
  keep.choices = {{"*.txt", 0}};
  qtScreen->showTable(keep);
  ASSERT_EQ(select->count(), 1);
  EXPECT_EQ(select->currentText(), "*.txt");

  // With no choices in the plan the selector ends up empty, not with its last entry left over.
  qtScreen->showTable(TablePlan{});
  EXPECT_EQ(select->count(), 0);
}

TEST_F(RecordTable, AFullDataSetGivesOneRowPerRecord) {
  std::vector<RowValues> records(DATASET_RECORDS, RowValues{20.0, 50.0, 800.0});
  // An error only in the last record shows that formatting and colouring reach the end of the
  // arrays.
  records.back() = {10005.0, 50.0, 800.0};
  fill(0, records);
  qtScreen->showTable(planFor(0, DATASET_RECORDS, "Temp.(C)"));
  EXPECT_EQ(model().rowCount(), DATASET_RECORDS);
  // Records are numbered from 1, so the last row index, one less than the record count, shows the
  // count itself, 5333.
  EXPECT_EQ(cell(DATASET_RECORDS - 1, 0).toStdString(), "5333  ");
  EXPECT_EQ(cell(DATASET_RECORDS - 1, 3).toStdString(), "E05  ");
  EXPECT_EQ(cellRgb(background(DATASET_RECORDS - 1, 3)), 0xFF0000);
  // The row just above has an ordinary temperature, so the red must not spread to it.
  EXPECT_FALSE(background(DATASET_RECORDS - 2, 3).isValid());
}

} // namespace
