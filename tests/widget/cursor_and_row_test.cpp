// SPDX-License-Identifier: GPL-3.0-or-later
// The table's row and the chart's cursor stand on one record, whichever of
// them the person moved; an error value says what its code means, in the
// table and at its marker on the chart.
#include <QAbstractItemModel>
#include <QApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <qcustomplot.h>

#include "display/chart.h"
#include "display/redraw.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"
#include "ui/chart_view.h"

namespace {

class CursorAndRow : public ProgramTest {
protected:
  ui::ChartView &chart() { return *mainWindow().graph; }
  QTableView &table() { return *mainWindow().table; }

  // Data set 1 with errors at record 4 (CO2 code 3, humidity code 117), data
  // set 2 beside it; the table shows data set 1.
  void showTwoSets() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    // The lines run apart: CO2 falls while humidity rises, and data set 2's
    // temperature falls while data set 1's rises.
    std::vector<Record> first, second;
    for (int i = 0; i < 40; ++i)
      first.push_back({20.0 + i / 10.0, 900.0 - 10 * i, 40.0 + i / 10.0});
    for (int i = 0; i < 30; ++i)
      second.push_back({26.0 - i / 10.0, 600.0, 45.0});
    first[4].co2 = err(3);
    first[4].humidity = err(117);
    fillDataSet(0, first);
    fillDataSet(1, second, 'C', T0 + 86400);
    dataSetsChanged(0);
    QCoreApplication::processEvents();
    chart().replot();
  }

  QCPGraph *lineOf(int set, int channel) {
    for (int i = 0; i < chart().graphCount(); ++i)
      if (chart().graph(i)->property("plotHandle").toInt() == ::chart.arrPlotHandle[set][channel])
        return chart().graph(i);
    return nullptr;
  }

  QPointF pixelOf(QCPGraph *g, int i) {
    const auto p = g->data()->at(i);
    return {g->keyAxis()->coordToPixel(p->key), g->valueAxis()->coordToPixel(p->value)};
  }

  int cursorSet() { return chart().tracer()->graph()->property("set").toInt(); }
};

TEST_F(CursorAndRow, ChoosingARowPutsTheCursorOnItsRecordAndAClickSelectsTheRow) {
  showTwoSets();
  cCursorCallBack(true);
  table().setFocus();
  table().selectionModel()->setCurrentIndex(table().model()->index(12, 2), QItemSelectionModel::ClearAndSelect);
  ASSERT_TRUE(chart().tracer());
  EXPECT_EQ(chart().cursor().index, 12);
  EXPECT_EQ(cursorSet(), 0);
  EXPECT_EQ(chart().tracer()->graph(), lineOf(0, CHANNEL_CO2)) << "CO2 first, with no line chosen before";
  // The read-out follows as after a click on the chart.
  ASSERT_EQ(::chart.updateCursorText, 3);
  while (::chart.updateCursorText > 0)
    cursorReadoutTick();
  ASSERT_TRUE(chart().cursorText());
  EXPECT_TRUE(chart().cursorText()->text().contains("12#")) << chart().cursorText()->text().toStdString();

  // A click on a humidity point selects that record's row; the cursor stays
  // on the humidity line when the next row is chosen.
  QCPGraph *humidity = lineOf(0, CHANNEL_HUMIDITY);
  ASSERT_TRUE(humidity);
  QTest::mouseClick(&chart(), Qt::LeftButton, Qt::NoModifier, pixelOf(humidity, 30).toPoint());
  EXPECT_EQ(chart().cursor().index, 30);
  EXPECT_EQ(table().currentIndex().row(), 30);
  EXPECT_TRUE(table().selectionModel()->isRowSelected(30, QModelIndex()));
  table().selectionModel()->setCurrentIndex(table().model()->index(31, 0), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(chart().tracer()->graph(), humidity);
  EXPECT_EQ(chart().cursor().index, 31);

  // The cursor on data set 2, which the table does not show: the row stays.
  QCPGraph *second = lineOf(1, CHANNEL_TEMPERATURE);
  ASSERT_TRUE(second);
  QTest::mouseClick(&chart(), Qt::LeftButton, Qt::NoModifier, pixelOf(second, 20).toPoint());
  ASSERT_EQ(cursorSet(), 1);
  EXPECT_EQ(table().currentIndex().row(), 31);
}

TEST_F(CursorAndRow, AnErrorValueSaysWhatItsCodeMeansInTheTableAndAtItsMarker) {
  showTwoSets();
  const QAbstractItemModel &model = *table().model();
  const auto tip = [&model](int row, int column) {
    return model.data(model.index(row, column), Qt::ToolTipRole).toString().toStdString();
  };
  // Columns: number, date, time, temperature, humidity, CO2.
  EXPECT_EQ(tip(4, 5), "E03: the logger reported error 3 for this reading");
  EXPECT_EQ(tip(4, 4), "E117: the logger reported error 117 for this reading");
  EXPECT_EQ(tip(4, 3), "") << "a measurement";
  EXPECT_EQ(tip(4, 1), "") << "a date";
  EXPECT_EQ(tip(5, 5), "");

  // On the chart, at the red cross and nowhere else.
  QCPGraph *co2 = lineOf(0, CHANNEL_CO2);
  ASSERT_TRUE(co2);
  const QPointF cross = pixelOf(co2, 4);
  EXPECT_EQ(chart().errorTipAt(cross).toStdString(), "E03: the logger reported error 3 for this reading");
  EXPECT_EQ(chart().errorTipAt(pixelOf(co2, 20)).toStdString(), "");
  QHelpEvent help(QEvent::ToolTip, cross.toPoint(), chart().mapToGlobal(cross.toPoint()));
  QApplication::sendEvent(&chart(), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), "E03: the logger reported error 3 for this reading");
  QToolTip::hideText();
}

} // namespace
