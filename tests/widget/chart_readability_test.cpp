// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the chart can be read: the series' names never cover one another,
// every series stands out from the CO2 bands, the chart's paper and the panel
// behind the legend, under a light and a dark palette, and lines keep their
// width at any scale factor.
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <cmath>
#include <map>
#include <qcustomplot.h>

#include "base/device_clock.h"
#include "base/series_style.h"
#include "data/datasets.h"
#include "data_generator.h"
#include "display/chart.h"
#include "display/state.h"
#include "seams/screen.h"
#include "support/contrast.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"
#include "ui/chart_view.h"

namespace {

// The colour most pixels of the region have: a band's or the paper's, whatever
// line or grid dot crosses it.
QColor mostCommon(const QImage &image, const QRect &region) {
  std::map<QRgb, int> counts;
  const QRect r = region.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      ++counts[image.pixel(x, y) | 0xFF000000u];
  QRgb best = 0;
  int most = -1;
  for (const auto &[rgb, n] : counts)
    if (n > most) {
      best = rgb;
      most = n;
    }
  return QColor(best);
}

QPalette darkPalette() {
  QPalette p;
  const QColor window(0x35, 0x35, 0x35), base(0x2A, 0x2A, 0x2A), text(0xF0, 0xF0, 0xF0);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Window, window);
    p.setColor(g, QPalette::WindowText, g == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : text);
    p.setColor(g, QPalette::Base, base);
    p.setColor(g, QPalette::AlternateBase, window);
    p.setColor(g, QPalette::Text, g == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : text);
    p.setColor(g, QPalette::Button, window);
    p.setColor(g, QPalette::ButtonText, text);
    p.setColor(g, QPalette::Mid, QColor(0x50, 0x50, 0x50));
  }
  return p;
}

// The emulator's default logger as the quick start downloads it: 720 records
// of an office day, every 120 s from 2026-12-01 08:00.
std::vector<Record> officeDay(int records) {
  emu::LoggerConfig config;
  config.records = 720;
  config.rate = 120;
  config.data = emu::DataKind::Realistic;
  std::vector<Record> out;
  for (const emu::Sample &s : emu::generateSamples(config))
    if (static_cast<int>(out.size()) < records)
      out.push_back({s.temperature / 10.0, double(s.co2), s.humidity / 10.0});
  return out;
}

uint32_t firstRecordTime() {
  char date[] = "2026-12-01", time[] = "08:00:00";
  uint32_t rtc = 0;
  EXPECT_EQ(rtc2CRtcInOrder(DATE_FORMAT_YMD, date, time, &rtc), 0);
  return rtc;
}

class ChartReadability : public ProgramTest {
protected:
  void TearDown() override {
    QApplication::setPalette(lightPalette_);
    ProgramTest::TearDown();
  }

  ui::ChartView &chart() { return *mainWindow().graph; }

  QCPGraph *lineWithHandle(int handle) {
    for (int i = 0; i < chart().graphCount(); ++i)
      if (chart().graph(i)->property("plotHandle").toInt() == handle)
        return chart().graph(i);
    return nullptr;
  }

  // Data set 0 as a download leaves it (of the announced 720, `records` are
  // in), and the same day loaded for comparison when asked.
  void show(int records, bool comparison) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    fillDataSet(0, officeDay(records), 'C', firstRecordTime(), 120);
    dataSets.eLength[0] = 3 * 720;
    dataFlags.loggerConnected = 1;
    if (comparison)
      fillDataSet(1, officeDay(720), 'C', firstRecordTime() + 86400, 120);
    deriveRanges();
    update_chart(1);
    QCoreApplication::processEvents();
    chart().replot();
  }

  void useDarkPalette() {
    QApplication::setPalette(darkPalette());
    QCoreApplication::processEvents();
    update_chart(1);
    chart().replot();
  }

  QImage shot() { return chart().toPixmap(chart().width(), chart().height(), 1.0).toImage(); }

  // Every series' colour as drawn, against every band, the chart's paper and
  // the panel behind the legend entries, as they are painted.
  void expectReadable(double minimum) {
    // Every band in sight.
    qtScreen->setChartRange(ChartAxis::Co2, {0, 3000});
    chart().replot();
    const QImage image = shot();
    const QRect plot = chart().axisRect()->rect();
    QCPAxis *co2 = chart().co2Axis();
    // The middle of each band, in a strip down the plot area's right quarter.
    std::vector<std::pair<std::string, QColor>> grounds;
    const double edges[] = {co2->range().lower, 1000, 1400, 2000, co2->range().upper};
    for (int band = 0; band < 4; ++band) {
      const double low = std::max(edges[band], co2->range().lower),
                   high = std::min(edges[band + 1], co2->range().upper);
      ASSERT_LT(low, high) << "band " << band << " is on the scale";
      const int y = int(co2->coordToPixel((low + high) / 2));
      grounds.push_back({"band " + std::to_string(band),
                         mostCommon(image, QRect(plot.right() - plot.width() / 4, y - 2, plot.width() / 4, 5))});
    }
    grounds.push_back({"paper", mostCommon(image, QRect(0, 0, plot.left() / 2, plot.top()))});
    const QImage window = mainWindow().grab().toImage();
    const QLabel *entry = mainWindow().legendName[1][CHANNEL_CO2];
    grounds.push_back(
        {"legend panel", mostCommon(window, QRect(entry->mapTo(&mainWindow(), QPoint(0, 0)), entry->size()))});

    int series = 0;
    for (int i = 0; i < chart().graphCount(); ++i) {
      QCPGraph *g = chart().graph(i);
      if (g->lineStyle() == QCPGraph::lsNone)
        continue; // the error crosses
      ++series;
      for (const auto &[name, ground] : grounds)
        EXPECT_GE(contrast(g->pen().color(), ground), minimum)
            << g->pen().color().name().toStdString() << " on the " << name << " " << ground.name().toStdString();
    }
    EXPECT_EQ(series, 6);
    // The legend's own text wears the series' colours.
    for (int set = 0; set < 2; ++set)
      for (int channel = 0; channel < 3; ++channel) {
        const QColor text = mainWindow().legendName[set][channel]->palette().color(QPalette::WindowText);
        EXPECT_GE(contrast(text, grounds.back().second), minimum) << set << " " << channel;
      }
  }

  // The pixel boxes of the names as the chart draws them, none over another.
  void expectNamesApart(std::size_t count) {
    const std::vector<QCPItemText *> names = chart().seriesNames();
    ASSERT_EQ(names.size(), count);
    std::vector<QRectF> boxes;
    for (QCPItemText *n : names)
      boxes.emplace_back(n->topLeft->pixelPosition(), n->bottomRight->pixelPosition());
    const QRect plot = chart().axisRect()->rect();
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      EXPECT_TRUE(QRectF(plot).contains(boxes[a])) << names[a]->text().toStdString() << " lies in the plot area";
      EXPECT_GT(boxes[a].height(), 5);
      for (std::size_t b = a + 1; b < boxes.size(); ++b)
        EXPECT_FALSE(boxes[a].intersects(boxes[b]))
            << names[a]->text().toStdString() << " and " << names[b]->text().toStdString();
    }
  }

  QPalette lightPalette_ = QApplication::palette();
};

TEST_F(ChartReadability, NamesAtTheFirstPointsAreStackedApart) {
  const struct {
    const char *what;
    int records;
    bool comparison;
    std::size_t names;
  } cases[] = {
      {"the quick start's download", 720, false, 3},
      {"a download two records in", 2, false, 3},
      {"a download beside a comparison file", 720, true, 6},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    dataFlags.fileSecond = 0;
    show(c.records, c.comparison);
    expectNamesApart(c.names);
  }
  // Each name says its set when two are drawn.
  QStringList texts;
  for (QCPItemText *n : chart().seriesNames())
    texts << n->text();
  EXPECT_TRUE(texts.contains("CO2 (2)") && texts.contains("Air Temp. (1)")) << texts.join(", ").toStdString();

  // A zoom lays the chart out anew: the names stay apart.
  qtScreen->setChartRange(ChartAxis::Humidity, {30, 60});
  chart().replot();
  expectNamesApart(6);
}

// Without colour the sets are told apart by their dashes, in the chart and
// in the legend's swatches, and in the dark theme as in the light one.
TEST_F(ChartReadability, DataSetTwoIsDashedOnTheChartAndInTheLegend) {
  show(720, true);
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    if (dark)
      useDarkPalette();
    int lines[2] = {};
    for (int set = 0; set < 2; ++set)
      for (int channel = 0; channel < 3; ++channel) {
        QCPGraph *g = lineWithHandle(::chart.arrPlotHandle[set][channel]);
        ASSERT_NE(g, nullptr) << set << " " << channel;
        EXPECT_EQ(g->pen().style(), set == 1 ? Qt::DashLine : Qt::SolidLine) << set << " " << channel;
        ++lines[set];
        const QString sheet = mainWindow().legendFrame[set][channel]->styleSheet();
        EXPECT_TRUE(sheet.contains(set == 1 ? "dashed" : "solid")) << sheet.toStdString();
      }
    EXPECT_EQ(lines[0] + lines[1], 6);
  }
  QApplication::setPalette(lightPalette_);
}

// Zoomed in past the first records, every line is still named, at the left
// edge of the view beside its first point in sight.
TEST_F(ChartReadability, NamesStayAtTheLeftEdgeWhenTheViewStartsAfterTheFirstRecords) {
  show(720, true);
  qtScreen->setChartRange(ChartAxis::X, {300, 400});
  chart().replot();
  expectNamesApart(6);
  const QRect plot = chart().axisRect()->rect();
  for (QCPItemText *n : chart().seriesNames())
    EXPECT_NEAR(n->topLeft->pixelPosition().x(), plot.left(), 3.0) << n->text().toStdString();
}

TEST_F(ChartReadability, EverySeriesStandsOutOnTheBandsThePaperAndTheLegend) {
  show(720, true);
  EXPECT_FALSE(chart().darkTheme());
  expectReadable(3.0);
}

// Each band as drawn, in the middle of its stretch of the CO2 scale, and
// the paper, light or dark: the cross of an error code stands out on all of
// them, and in the dark each band keeps its swatch's hue and most of its
// colour, not a grey.
TEST_F(ChartReadability, TheErrorCrossStandsOutOnEveryBandAndTheDarkBandsKeepTheirSwatchesHue) {
  std::vector<Record> day = officeDay(720);
  for (int i : {100, 400})
    day[static_cast<std::size_t>(i)].co2 = err(3);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
  fillDataSet(0, day, 'C', firstRecordTime(), 120);
  deriveRanges();
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    if (dark)
      useDarkPalette();
    update_chart(1);
    qtScreen->setChartRange(ChartAxis::Co2, {0, 3000});
    chart().replot();
    const QImage image = shot();
    const QRect plot = chart().axisRect()->rect();
    QCPAxis *co2 = chart().co2Axis();
    const double edges[] = {0, 1000, 1400, 2000, 3000};
    std::vector<std::pair<std::string, QColor>> grounds;
    for (int band = 0; band < 4; ++band) {
      const int y = int(co2->coordToPixel((edges[band] + edges[band + 1]) / 2));
      const QColor drawn = mostCommon(image, QRect(plot.right() - plot.width() / 4, y - 2, plot.width() / 4, 5));
      grounds.push_back({"band " + std::to_string(band), drawn});
      const QColor swatch =
          mainWindow().findChild<QFrame *>(QString("CO2_BAND_%1_SWATCH").arg(band))->palette().color(QPalette::Window);
      const double turn = std::abs(drawn.hsvHueF() - swatch.hsvHueF());
      EXPECT_LE(std::min(turn, 1 - turn), 10.0 / 360) << band << " " << drawn.name().toStdString();
      if (dark)
        EXPECT_GE(drawn.hsvSaturationF(), 0.8 * swatch.hsvSaturationF()) << band << " " << drawn.name().toStdString();
    }
    grounds.push_back({"paper", mostCommon(image, QRect(0, 0, plot.left() / 2, plot.top()))});
    QColor cross;
    for (int i = 0; i < chart().graphCount(); ++i)
      if (chart().graph(i)->lineStyle() == QCPGraph::lsNone)
        cross = chart().graph(i)->scatterStyle().pen().color();
    ASSERT_TRUE(cross.isValid()) << "the error codes are marked";
    for (const auto &[name, ground] : grounds)
      EXPECT_GE(contrast(cross, ground), 3.0)
          << cross.name().toStdString() << " on the " << name << " " << ground.name().toStdString();
  }
}

TEST_F(ChartReadability, ADarkPaletteDarkensTheChartAndKeepsTheSeriesReadable) {
  show(720, true);
  const QImage light = shot();
  useDarkPalette();
  ASSERT_TRUE(chart().darkTheme());
  const QImage dark = shot();
  const QRect corner(0, 0, chart().axisRect()->rect().left() / 2, chart().axisRect()->rect().top());
  EXPECT_GT(luminance(mostCommon(light, corner)), 0.8);
  EXPECT_LT(luminance(mostCommon(dark, corner)), 0.05);
  // Tick labels and the x axis in the palette's text; the grid between paper and text.
  const QColor text = QApplication::palette().color(QPalette::Text);
  EXPECT_EQ(chart().xAxis->tickLabelColor(), text);
  EXPECT_EQ(chart().xAxis->basePen().color(), text);
  const double grid = luminance(chart().xAxis->grid()->pen().color());
  EXPECT_GT(grid, luminance(QApplication::palette().color(QPalette::Base)));
  EXPECT_LT(grid, luminance(text));
  expectReadable(3.0);
  // The status line's blue and red as well.
  for (int rgb : {COLOUR_BLUE, COLOUR_RED}) {
    sessionScreen().setStatusLine("Download OK!", rgb);
    EXPECT_GE(contrast(mainWindow().message->palette().color(QPalette::WindowText),
                       QApplication::palette().color(QPalette::Window)),
              3.0)
        << std::hex << rgb;
  }

  // And back.
  QApplication::setPalette(lightPalette_);
  QCoreApplication::processEvents();
  chart().replot();
  EXPECT_FALSE(chart().darkTheme());
  EXPECT_GT(luminance(mostCommon(shot(), corner)), 0.8);
}

// Every pen of the chart has a width in logical pixels, so that a screen of
// twice the density (QT_SCALE_FACTOR=2, a run of its own) draws each line
// twice as many device pixels wide.
TEST_F(ChartReadability, LinesKeepTheirWidthInLogicalPixels) {
  show(720, false);
  chart().placeCursor(QPointF(chart().axisRect()->rect().center()));
  std::vector<std::pair<std::string, QPen>> pens;
  for (QCPAxis *a : chart().axisRect()->axes()) {
    const std::string name = a->label().toStdString();
    pens.push_back({name + " base", a->basePen()});
    pens.push_back({name + " tick", a->tickPen()});
    pens.push_back({name + " grid", a->grid()->pen()});
  }
  for (int i = 0; i < chart().graphCount(); ++i)
    pens.push_back({"graph " + std::to_string(i), chart().graph(i)->lineStyle() == QCPGraph::lsNone
                                                      ? chart().graph(i)->scatterStyle().pen()
                                                      : chart().graph(i)->pen()});
  if (chart().tracer())
    pens.push_back({"cursor", chart().tracer()->pen()});
  for (const auto &[name, pen] : pens)
    EXPECT_FALSE(pen.isCosmetic()) << name;

  const double ratio = chart().devicePixelRatioF();
  EXPECT_DOUBLE_EQ(chart().bufferDevicePixelRatio(), ratio);
  // The x axis's line, counted in device pixels down a few columns between ticks.
  const QImage image = chart().grab().toImage();
  ASSERT_DOUBLE_EQ(image.devicePixelRatio(), ratio);
  const QRect plot = chart().axisRect()->rect();
  int thinnest = 1 << 20;
  for (int k = 1; k <= 7; ++k) {
    const int x = int((plot.left() + plot.width() * k / 8.0 + 2) * ratio);
    int run = 0;
    for (int y = int((plot.bottom() - 3) * ratio); y <= int((plot.bottom() + 4) * ratio); ++y)
      run += luminance(image.pixelColor(x, y)) < 0.3 ? 1 : 0;
    thinnest = std::min(thinnest, run);
  }
  EXPECT_EQ(thinnest, int(std::lround(ratio)));
}

} // namespace
