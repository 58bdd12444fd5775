// SPDX-License-Identifier: GPL-3.0-or-later
// What the user sees of a data set, through the logic and onto the real
// window: the chart's lines and axes, the table's rows, a click's read-out,
// and Clear back to the start-up picture.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <qcustomplot.h>

#include "core/session.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "display/chart.h"
#include "display/redraw.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"
#include "ui/chart_view.h"

namespace {

class SeeTheData : public ProgramTest {
protected:
  QCustomPlot &plot() { return *mainWindow().graph; }
  QCPAxis *co2Axis() { return plot().findChild<QCPAxis *>("MAIN_CO2_AXIS"); }

  // Ten records of data set 0 as a download leaves them, with a CO2 error
  // in record 4 and a temperature error in record 7. Temperature rises while
  // CO2 and humidity fall, so the lines part on the screen.
  void download() {
    std::vector<Record> records;
    for (int i = 0; i < 10; ++i)
      records.push_back({20.0 + i / 10.0, 509.0 - i, 40.9 - i / 10.0});
    records[3].co2 = err(3);
    records[6].temperature = err(12);
    fillDataSet(0, records);
    dataFlags.loggerDownloaded = 1;
    dataFlags.loggerConnected = 1;
    dataFlags.file1Saved = 0;
    deriveRanges();
    update_chart(1);
    update_table(0);
    QCoreApplication::processEvents(); // the queued replot
  }

  QCPGraph *lineOf(int set, int channel) {
    for (int i = 0; i < plot().graphCount(); ++i)
      if (plot().graph(i)->property("plotHandle").toInt() == chart.arrPlotHandle[set][channel])
        return plot().graph(i);
    return nullptr;
  }

  QString cell(int row, int column) {
    const QAbstractItemModel *m = mainWindow().table->model();
    return m->data(m->index(row, column)).toString();
  }
  bool redCell(int row, int column) {
    const QAbstractItemModel *m = mainWindow().table->model();
    const QVariant v = m->data(m->index(row, column), Qt::BackgroundRole);
    return v.isValid() && rgbOf(v.value<QBrush>().color()) == 0xFF0000;
  }
};

TEST_F(SeeTheData, DownloadedRecordsAreDrawnOnTheirAxesAndListedInTheTable) {
  download();
  ASSERT_NE(co2Axis(), nullptr);

  const struct {
    int channel;
    int colour;
    QCPAxis *axis;
  } lines[] = {{CHANNEL_TEMPERATURE, 0x800000, plot().yAxis},
               {CHANNEL_CO2, 0x808000, plot().yAxis2},
               {CHANNEL_HUMIDITY, 0x0000FF, plot().yAxis2}};
  for (const auto &l : lines) {
    SCOPED_TRACE(l.channel);
    QCPGraph *g = lineOf(0, l.channel);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(rgbOf(g->pen().color()), l.colour);
    EXPECT_EQ(g->valueAxis(), l.axis);
    ASSERT_EQ(g->data()->size(), 10);
    EXPECT_DOUBLE_EQ(g->data()->at(9)->key, 10.0) << "record numbers on the x axis";
  }
  // Errors sit at the value before them; CO2 is drawn in humidity units.
  EXPECT_DOUBLE_EQ(lineOf(0, CHANNEL_TEMPERATURE)->data()->at(6)->value, 20.5);
  EXPECT_DOUBLE_EQ(lineOf(0, CHANNEL_CO2)->data()->at(3)->value, ranges.coefA * 507 + ranges.coefB);
  EXPECT_NEAR(lineOf(0, CHANNEL_CO2)->data()->at(0)->value, 40.9, 1e-9) << "the highest CO2 at the top of humidity";

  // The axes run exactly over the data; the CO2 scale lies over humidity.
  EXPECT_DOUBLE_EQ(plot().xAxis->range().lower, 1);
  EXPECT_DOUBLE_EQ(plot().xAxis->range().upper, 10);
  EXPECT_DOUBLE_EQ(plot().yAxis->range().lower, 20.0);
  EXPECT_DOUBLE_EQ(plot().yAxis->range().upper, 20.9);
  EXPECT_DOUBLE_EQ(plot().yAxis2->range().lower, 40.0);
  EXPECT_DOUBLE_EQ(plot().yAxis2->range().upper, 40.9);
  EXPECT_NEAR(co2Axis()->range().lower, 500, 1e-9);
  EXPECT_NEAR(co2Axis()->range().upper, 509, 1e-9);

  // The table: ten rows of texts, the two error cells on red, nothing else red.
  EXPECT_EQ(mainWindow().table->model()->rowCount(), 10);
  EXPECT_EQ(cell(0, 0), "1  ");
  EXPECT_EQ(cell(0, 1), "2010-05-20");
  EXPECT_EQ(cell(0, 2), "14:30:00");
  EXPECT_EQ(cell(0, 3), "20.0  ");
  EXPECT_EQ(cell(0, 4), "40.9  ");
  EXPECT_EQ(cell(0, 5), "509  ");
  EXPECT_EQ(cell(3, 5), "E03  ");
  EXPECT_EQ(cell(6, 3), "E12  ");
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(redCell(row, column), (row == 3 && column == 5) || (row == 6 && column == 3)) << row << "," << column;
  EXPECT_EQ(mainWindow().tableSelect->count(), 1);
  EXPECT_EQ(mainWindow().tableSelect->itemData(0).toInt(), 0);
}

TEST_F(SeeTheData, ClickOnAPointShowsItsReadOutForThreeTicks) {
  download();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
  plot().replot();
  QTest::mouseClick(mainWindow().cursorSwitch, Qt::LeftButton);
  ASSERT_TRUE(chart.cursorSwitch);

  QCPGraph *temperature = lineOf(0, CHANNEL_TEMPERATURE);
  ASSERT_NE(temperature, nullptr);
  const auto point = temperature->data()->at(2);
  const QPoint at(qRound(plot().xAxis->coordToPixel(point->key)), qRound(plot().yAxis->coordToPixel(point->value)));
  QTest::mouseClick(&plot(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(chart.updateCursorText, 3);

  timeTickCallBack();
  QCPItemText *readOut = nullptr;
  for (int i = 0; i < plot().itemCount(); ++i)
    if (auto *t = qobject_cast<QCPItemText *>(plot().item(i)); t && t->text().contains('#'))
      readOut = t;
  ASSERT_NE(readOut, nullptr);
  EXPECT_EQ(readOut->text(), " Air Temp.2# 2010-05-20 14:32:00 20.2C");
  EXPECT_EQ(rgbOf(readOut->brush().color()), 0xFFFF00);
  EXPECT_EQ(rgbOf(readOut->color()), 0x000000);
  timeTickCallBack();
  timeTickCallBack();
  EXPECT_EQ(chart.updateCursorText, 0);
}

TEST_F(SeeTheData, ClearReturnsEverythingToTheStartUpPicture) {
  download();
  dataFlags.loggerDownloaded = 0; // saved: Clear asks nothing
  QTest::mouseClick(mainWindow().clearButton, Qt::LeftButton);
  QCoreApplication::processEvents();

  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(plot().graphCount(), 0);
  EXPECT_DOUBLE_EQ(plot().xAxis->range().lower, 1);
  EXPECT_DOUBLE_EQ(plot().xAxis->range().upper, 1000);
  EXPECT_DOUBLE_EQ(plot().yAxis->range().upper, 50);
  EXPECT_DOUBLE_EQ(plot().yAxis2->range().upper, 100);
  EXPECT_NEAR(co2Axis()->range().upper, 9999, 1e-6);
  EXPECT_EQ(mainWindow().table->model()->rowCount(), 5);
  EXPECT_TRUE(cell(0, 0).isEmpty());
  EXPECT_EQ(mainWindow().tableSelect->count(), 0);
  EXPECT_FALSE(mainWindow().xAxisMode->isEnabled());
  EXPECT_FALSE(mainWindow().xAxisMode->isChecked());
  for (int set = 0; set < 2; ++set) {
    EXPECT_FALSE(mainWindow().legendName[set][0]->isEnabled()) << set;
    EXPECT_FALSE(mainWindow().fileInfo[set]->isEnabled()) << set;
    EXPECT_FALSE(mainWindow().fileName[set]->isEnabled()) << set;
  }
}

// Two rooms on different days, compared hour by hour: data set 2 is laid on
// data set 1's first day by whole days, both on one time axis; its table and
// its read-out keep its own times. Off again, two data sets share record numbers.
TEST_F(SeeTheData, AlignByTimeOfDayOverlaysTheSecondDataSetOnTheFirstsDay) {
  const uint32_t day = 86400;
  fillDataSet(0, plainRecords(10), 'C', T0, 600);                 // 14:30 .. 16:00
  fillDataSet(1, plainRecords(8), 'C', T0 + 3 * day - 3600, 900); // three days on, 13:30 .. 15:15
  dataFlags.fileFirst = 1;
  dataFlags.file1Saved = 1;
  deriveRanges();
  update_chart(1);
  update_table(1);
  QAction *align = mainWindow().findChild<QAction *>("MENU_ALIGN_DAYS");
  ASSERT_NE(align, nullptr);
  EXPECT_FALSE(align->isChecked());
  EXPECT_EQ(plot().xAxis->range(), QCPRange(1, 10));

  align->trigger();
  QCoreApplication::processEvents();
  // From data set 2's 13:30 to data set 1's 16:00, on data set 1's day.
  EXPECT_EQ(plot().xAxis->range(), QCPRange(T0 - 3600, T0 + 9 * 600));
  QCPGraph *second = lineOf(1, CHANNEL_CO2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->data()->at(0)->key, T0 - 3600.0);
  EXPECT_EQ(second->data()->at(7)->key, T0 - 3600.0 + 7 * 900);
  EXPECT_EQ(lineOf(0, CHANNEL_CO2)->data()->at(0)->key, double(T0));
  EXPECT_TRUE(mainWindow().xAxisMode->isChecked());
  EXPECT_FALSE(mainWindow().xAxisMode->isEnabled());
  EXPECT_EQ(mainWindow().xAxisDate->text(), "[2010-05-20]  data set 2 shifted -3 days");
  EXPECT_EQ(cell(0, 1), "2010-05-23");
  EXPECT_EQ(cell(0, 2), "13:30:00");
  char readout[80];
  cursorReadoutText(1, CHANNEL_CO2, 0, readout, sizeof readout);
  EXPECT_NE(std::string(readout).find("2010-05-23 13:30:00"), std::string::npos) << readout;

  // Redraw keeps the alignment.
  mainWindow().redrawButton->click();
  EXPECT_EQ(plot().xAxis->range(), QCPRange(T0 - 3600, T0 + 9 * 600));

  align->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(plot().xAxis->range(), QCPRange(1, 10));
  EXPECT_EQ(lineOf(1, CHANNEL_CO2)->data()->at(0)->key, 1.0);
  EXPECT_FALSE(mainWindow().xAxisMode->isChecked());
  EXPECT_EQ(mainWindow().xAxisDate->text(), "");
}

// Two recordings compared on their own dates and times: Chart > Common Time
// Axis, off at first. Both ways of sharing a time axis want two data sets, and
// a new download that empties data set 1 ends the alignment, saying so.
TEST_F(SeeTheData, CommonTimeAxisShowsBothDataSetsAtTheirOwnTimes) {
  const uint32_t day = 86400;
  QAction *align = mainWindow().findChild<QAction *>("MENU_ALIGN_DAYS");
  QAction *common = mainWindow().findChild<QAction *>("MENU_COMMON_TIME");
  ASSERT_NE(common, nullptr);
  fillDataSet(0, plainRecords(10), 'C', T0, 600);
  dataFlags.fileFirst = 1;
  dataFlags.file1Saved = 1;
  deriveRanges();
  update_chart(1);
  EXPECT_FALSE(align->isEnabled()) << "one data set";
  EXPECT_FALSE(common->isEnabled());

  fillDataSet(1, plainRecords(8), 'C', T0 + 3 * day - 3600, 900);
  deriveRanges();
  update_chart(1);
  EXPECT_TRUE(align->isEnabled());
  EXPECT_TRUE(common->isEnabled());
  EXPECT_FALSE(common->isChecked());
  EXPECT_EQ(plot().xAxis->range(), QCPRange(1, 10)) << "record numbers stay the default";

  common->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(plot().xAxis->range(), QCPRange(T0, T0 + 3 * day - 3600 + 7 * 900));
  EXPECT_EQ(lineOf(1, CHANNEL_CO2)->data()->at(0)->key, double(T0 + 3 * day - 3600)) << "unshifted";
  EXPECT_EQ(lineOf(0, CHANNEL_CO2)->data()->at(9)->key, double(T0 + 9 * 600));
  EXPECT_TRUE(mainWindow().xAxisMode->isChecked());
  EXPECT_FALSE(mainWindow().xAxisMode->isEnabled());
  EXPECT_EQ(mainWindow().xAxisDate->text(), "[2010-05-20]");
  common->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(plot().xAxis->range(), QCPRange(1, 10));

  // Aligned, then a download begins: data set 1 is emptied.
  align->trigger();
  ASSERT_TRUE(align->isChecked());
  connectCompleted({"QX-314", 600, 0, 'C', T0});
  dataSetsChanged(2);
  EXPECT_FALSE(align->isChecked());
  EXPECT_FALSE(chart.alignDays) << "the next records do not bring it back unasked";
  EXPECT_EQ(message(), "Align by Time of Day ended: it needs records in both data sets.");
}

} // namespace
