// SPDX-License-Identifier: GPL-3.0-or-later
// The CO2 comfort bands on the real chart: four translucent rectangles in ppm
// on the CO2 scale behind the grid, following the user's zoom through the
// scale's link to the humidity axis; the chart menu's item and the legend row.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QWheelEvent>
#include <qcustomplot.h>

#include "base/series_style.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"
#include "ui/chart_view.h"
#include "ui/co2_band_legend.h"

namespace {

// CO2 from 400 to 2600 ppm, across every band.
std::vector<Record> acrossTheBands() {
  std::vector<Record> records;
  // 23 records in steps of 100 ppm: i = 0 gives 400 and i = 22 gives 2600, passing 1000 at i = 6,
  // 1400 at i = 10 and 2000 at i = 16.
  for (int i = 0; i <= 22; ++i)
    records.push_back({20.0 + i / 10.0, 400.0 + 100 * i, 40.0 + i});
  return records;
}

class Co2BandsView : public ProgramTest {
protected:
  ui::ChartView &chart() { return *mainWindow().graph; }
  ui::Co2BandLegend &legend() { return *mainWindow().findChild<ui::Co2BandLegend *>("CO2_BAND_LEGEND"); }

  // Pixel checks need a window with its real size and a finished layout, so the window is exposed
  // first, the data and ranges come before update_chart, and the replot comes last. A failed
  // ASSERT here leaves only this helper, not the calling test.
  void downloadShown() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    fillDataSet(0, acrossTheBands());
    deriveRanges();
    update_chart(1);
    QCoreApplication::processEvents();
    chart().replot();
  }

  // Each band's edges lie at the thresholds' pixels on the CO2 scale, its open
  // ends at the plot area's edges, and it spans the plot area's width.
  void expectBandsAt(const double (&threshold)[3]) {
    // Bands run from the lowest to the highest. With {1000, 1400, 2000}, band 1 has its top at
    // threshold[1] = 1400 and its bottom at threshold[0] = 1000; band 0 has no lower threshold and
    // band 3 no upper one.
    const auto &bands = chart().co2Bands();
    ASSERT_EQ(bands.size(), 4u);
    const QRect plot = chart().axisRect()->rect();
    QCPAxis *co2 = chart().co2Axis();
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(bands[i]);
      const QPointF top = bands[i]->topLeft->pixelPosition();
      const QPointF bottom = bands[i]->bottomRight->pixelPosition();
      EXPECT_NEAR(top.y(), i == 3 ? plot.top() : co2->coordToPixel(threshold[i]), 0.5);
      // QRect::bottom() is the last row inside the rectangle, so the edge itself lies one pixel
      // further; right() below is the same.
      EXPECT_NEAR(bottom.y(), i == 0 ? plot.bottom() + 1 : co2->coordToPixel(threshold[i - 1]), 1.0);
      EXPECT_NEAR(top.x(), plot.left(), 0.5);
      EXPECT_NEAR(bottom.x(), plot.right() + 1, 1.0);
    }
  }
};

TEST_F(Co2BandsView, FourTranslucentBandsBehindTheGridAtTheThresholdsOnTheCo2Scale) {
  downloadShown();
  expectBandsAt({1000, 1400, 2000});
  const auto &bands = chart().co2Bands();
  ASSERT_EQ(bands.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const QColor fill = bands[i]->brush().color();
    // rgb() carries the alpha in its top byte, which the mask removes before the colours are
    // compared.
    EXPECT_EQ(static_cast<int>(fill.rgb() & 0xFFFFFF), co2BandColour[i]) << i;
    EXPECT_LT(fill.alpha(), 128) << i;
    // Layers are drawn in index order, so a lower index than the grid's puts the band behind it.
    EXPECT_LT(bands[i]->layer()->index(), chart().layer("grid")->index()) << i;
  }
  // In ppm, not in humidity per cent: the moderate band is not where 1000 %
  // and 1400 % would be.
  EXPECT_EQ(bands[1]->topLeft->valueAxis(), chart().co2Axis());
  EXPECT_DOUBLE_EQ(bands[1]->bottomRight->value(), 1000);
  EXPECT_DOUBLE_EQ(bands[1]->topLeft->value(), 1400);
}

TEST_F(Co2BandsView, BandsStayAtTheirCo2ValuesWhenTheHumidityAxisIsZoomed) {
  downloadShown();
  // Kept as a pixel, because the ppm value of an edge stays the same under zoom and only its place
  // on the screen moves.
  const double before = chart().co2Axis()->coordToPixel(1400);
  qtScreen->setZoomStyle(3);
  const QPoint centre = chart().axisRect()->rect().center();
  // An angle delta of 240 is two notches of an ordinary wheel, at 120 each.
  QWheelEvent wheel(centre, chart().mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&chart(), &wheel);
  QCoreApplication::processEvents();
  chart().replot();

  // Without this check the band positions would also match if the wheel event had done nothing.
  ASSERT_NE(chart().co2Axis()->coordToPixel(1400), before) << "the zoom moved the CO2 scale with humidity";
  expectBandsAt({1000, 1400, 2000});
}

TEST_F(Co2BandsView, MenuItemTogglesTheBandsTheMarkAndTheLegend) {
  downloadShown();
  QAction *item = mainWindow().findChild<QAction *>("MENU_CO2_BANDS");
  ASSERT_EQ(item, mainWindow().co2BandsItem);
  EXPECT_EQ(item->text().remove('&'), "CO2 comfort bands");
  ASSERT_TRUE(item->isChecked());
  ASSERT_FALSE(legend().isHidden());

  // Remembered to show at the end that switching the bands off and on leaves the time axis where
  // it was.
  const QCPRange x = chart().xAxis->range();
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(chart().co2Bands().empty());
  // Searches the chart's own items, since a rectangle could be gone from co2Bands() and still be
  // drawn.
  for (int i = 0; i < chart().itemCount(); ++i)
    EXPECT_EQ(qobject_cast<QCPItemRect *>(chart().item(i)), nullptr) << "a band left on the chart";
  EXPECT_TRUE(legend().isHidden());
  EXPECT_EQ(co2Bands.shown, 0);

  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(chart().co2Bands().size(), 4u);
  EXPECT_FALSE(legend().isHidden());
  EXPECT_EQ(chart().xAxis->range(), x);
}

TEST_F(Co2BandsView, BandsAndLegendGoWithTheCo2Channel) {
  downloadShown();
  QCheckBox *co2 = mainWindow().findChild<QCheckBox *>("MAIN_SHOW_CO2");
  ASSERT_NE(co2, nullptr);
  // Hides the channel while the menu item stays untouched; the second click must bring bands and
  // legend back.
  co2->click();
  EXPECT_TRUE(chart().co2Bands().empty());
  EXPECT_TRUE(legend().isHidden());
  co2->click();
  EXPECT_EQ(chart().co2Bands().size(), 4u);
  EXPECT_FALSE(legend().isHidden());
}

class Co2BandsFromLocalIni : public Co2BandsView {
protected:
  // Set in the constructor, before SetUp runs, so that each test can write its ini file before it
  // calls startProgram().
  Co2BandsFromLocalIni() { startAutomatically = false; }
};

TEST_F(Co2BandsFromLocalIni, LegendAndBandsFollowTheThresholds) {
  writeIni(defaultIni + "[CO2Bands]\r\nShow = 1\r\nGood Below = 800\r\nModerate Below = 1200\r\nPoor Below = 1500\r\n");
  startProgram();
  EXPECT_TRUE(legend().isHidden()) << "no data, no bands to explain";
  downloadShown();
  // The three ini values are the band edges in order, so the poor band spans 1200 to 1500 ppm.
  expectBandsAt({800, 1200, 1500});
  EXPECT_FALSE(legend().isHidden());
  EXPECT_EQ(legend().text(),
            QString::fromUtf8("CO2: good < 800 ppm \u00b7 moderate 800\u20131200 \u00b7 poor 1200\u20131500 \u00b7 bad "
                              "\u2265 1500"));
}

TEST_F(Co2BandsFromLocalIni, SwitchedOffInLocalIniStartsUnchecked) {
  writeIni(defaultIni + "[CO2Bands]\r\nShow = 0\r\n");
  startProgram();
  downloadShown();
  EXPECT_FALSE(mainWindow().co2BandsItem->isChecked());
  EXPECT_TRUE(chart().co2Bands().empty());
  EXPECT_TRUE(legend().isHidden());
}

} // namespace
