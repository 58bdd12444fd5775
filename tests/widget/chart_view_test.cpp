// SPDX-License-Identifier: GPL-3.0-or-later
// The chart view on the real main window: what a chart plan becomes in
// QCustomPlot, the axes the logic sets without hearing back, the user's zoom
// and axis edits, the cursor and its read-out.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <qcustomplot.h>

#include "data/state.h"
#include "display/state.h"
#include "support/program_fixture.h"
#include "ui/axis_range_dialog.h"
#include "ui/chart_view.h"

namespace {

ChartSeries series(int handle, int colour, ChartAxis axis, const char *name, std::vector<double> y,
                   std::vector<int> markers = {}) {
  ChartSeries s;
  s.handle = handle;
  s.colour = colour;
  s.axis = axis;
  s.name = name;
  for (std::size_t i = 0; i < y.size(); ++i)
    s.x.push_back(static_cast<double>(i + 1));
  s.y = std::move(y);
  s.markers = std::move(markers);
  return s;
}

constexpr int TEMPERATURE_HANDLE = 11;
constexpr int HUMIDITY_HANDLE = 12;

// Five records: temperature on the left axis with two error markers, humidity
// on the right axis. The two lines lie far apart on the screen.
ChartPlan twoSeriesPlan() {
  ChartPlan plan;
  plan.rescale = true;
  plan.x = {1, 5};
  plan.temperature = {10, 30};
  plan.humidity = {0, 100};
  plan.temperatureTitle = "Temp.(F)";
  plan.series.push_back(
      series(TEMPERATURE_HANDLE, 0x800000, ChartAxis::Temperature, "Air Temp.", {20, 22, 25, 21, 19}, {1, 4}));
  plan.series.push_back(series(HUMIDITY_HANDLE, 0x0000FF, ChartAxis::Humidity, "Humidity", {40, 45, 50, 35, 30}));
  return plan;
}

class Chart : public ProgramTest {
protected:
  ui::ChartView &chart() { return *mainWindow().graph; }

  // Laid out and drawn, so that pixel positions are those of the screen.
  void show(const ChartPlan &plan) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    qtScreen->showChart(plan);
    QCoreApplication::processEvents();
    chart().replot();
  }

  QPoint pixelOf(const QCPGraph *g, int i) const {
    const auto point = g->data()->at(i);
    return QPointF(g->keyAxis()->coordToPixel(point->key), g->valueAxis()->coordToPixel(point->value)).toPoint();
  }

  QCPGraph *lineWithHandle(int handle) {
    for (int i = 0; i < chart().graphCount(); ++i)
      if (chart().graph(i)->property("plotHandle").toInt() == handle)
        return chart().graph(i);
    return nullptr;
  }

  QList<QCPItemText *> texts() {
    QList<QCPItemText *> found;
    for (int i = 0; i < chart().itemCount(); ++i)
      if (auto *t = qobject_cast<QCPItemText *>(chart().item(i)))
        found.append(t);
    return found;
  }

  void click(QPoint at) { QTest::mouseClick(&chart(), Qt::LeftButton, Qt::NoModifier, at); }

  void drag(QPoint from, QPoint to) {
    QTest::mousePress(&chart(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&chart(), from + QPoint(5, 5));
    QTest::mouseMove(&chart(), to);
    QTest::mouseRelease(&chart(), Qt::LeftButton, Qt::NoModifier, to);
  }

  // One notch of the wheel, away from the user: zooms in.
  void wheel(QPoint at) {
    QWheelEvent event(at, chart().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart(), &event);
  }
};

// ---------------------------------------------------------------------------
// Drawing a plan

TEST_F(Chart, PlanBecomesOneLinePerSeriesWithItsMarkersAndNameOnItsAxis) {
  show(twoSeriesPlan());
  const ChartPlan plan = twoSeriesPlan();

  EXPECT_EQ(chart().xAxis->range(), QCPRange(1, 5));
  EXPECT_EQ(chart().yAxis->range(), QCPRange(10, 30));
  EXPECT_EQ(chart().yAxis2->range(), QCPRange(0, 100));
  EXPECT_EQ(chart().yAxis->label(), "Temp.(F)");

  // Two lines and one marker graph: humidity has no error points.
  ASSERT_EQ(chart().graphCount(), 3);
  for (const ChartSeries &s : plan.series) {
    SCOPED_TRACE(s.name);
    QCPGraph *line = lineWithHandle(s.handle);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->valueAxis(), s.axis == ChartAxis::Temperature ? chart().yAxis : chart().yAxis2);
    EXPECT_EQ(line->keyAxis(), chart().xAxis);
    EXPECT_EQ(rgbOf(line->pen().color()), s.colour);
    EXPECT_EQ(line->lineStyle(), QCPGraph::lsLine);
    ASSERT_EQ(line->dataCount(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(line->data()->at(i)->key, s.x[i]);
      EXPECT_EQ(line->data()->at(i)->value, s.y[i]);
    }
  }

  QCPGraph *markers = nullptr;
  for (int i = 0; i < chart().graphCount(); ++i)
    if (chart().graph(i)->lineStyle() == QCPGraph::lsNone)
      markers = chart().graph(i);
  ASSERT_NE(markers, nullptr);
  EXPECT_EQ(markers->valueAxis(), chart().yAxis);
  EXPECT_EQ(markers->scatterStyle().shape(), QCPScatterStyle::ssCross);
  EXPECT_EQ(rgbOf(markers->scatterStyle().pen().color()), 0xFF0000);
  EXPECT_EQ(markers->selectable(), QCP::stNone);
  ASSERT_EQ(markers->dataCount(), 2);
  EXPECT_EQ(markers->data()->at(0)->key, 2);
  EXPECT_EQ(markers->data()->at(0)->value, 22);
  EXPECT_EQ(markers->data()->at(1)->key, 5);
  EXPECT_EQ(markers->data()->at(1)->value, 19);

  // The names at the first point of their series, in the series' colour.
  const QList<QCPItemText *> names = texts();
  ASSERT_EQ(names.size(), 2);
  for (int k = 0; k < 2; ++k) {
    const ChartSeries &s = plan.series[static_cast<std::size_t>(k)];
    SCOPED_TRACE(s.name);
    QCPItemText *name = names[k];
    EXPECT_EQ(name->text(), s.name);
    EXPECT_EQ(rgbOf(name->color()), s.colour);
    EXPECT_EQ(name->brush().style(), Qt::NoBrush);
    // The first name stands on its point; the second, whose point is near,
    // may be moved off it, but not sideways.
    QCPGraph *line = lineWithHandle(s.handle);
    const QPointF point(line->keyAxis()->coordToPixel(s.x[0]), line->valueAxis()->coordToPixel(s.y[0]));
    const QPointF corner = name->bottomLeft->pixelPosition();
    EXPECT_NEAR(corner.x(), point.x(), 1.0);
    if (k == 0) {
      EXPECT_NEAR(corner.y(), point.y(), 1.0);
    }
  }
}

TEST_F(Chart, EveryPlanReplacesThePlotsAndTheCursorAndKeepsTheRangesWithoutRescale) {
  show(twoSeriesPlan());
  click(pixelOf(lineWithHandle(HUMIDITY_HANDLE), 1));
  qtScreen->showCursorText(" Humidity1# 2010-05-17 13:00:00 45.0%");
  ASSERT_NE(chart().cursorText(), nullptr);
  qtScreen->setChartRange(ChartAxis::X, {2, 4});

  ChartPlan next;
  next.rescale = false;
  next.x = {100, 200}; // not applied
  next.series.push_back(series(21, 0xFF00FF, ChartAxis::Temperature, "Air Temp.", {15, 16}));
  show(next);

  EXPECT_EQ(chart().xAxis->range(), QCPRange(2, 4));
  EXPECT_EQ(chart().yAxis->range(), QCPRange(10, 30));
  ASSERT_EQ(chart().graphCount(), 1);
  EXPECT_EQ(chart().graph(0)->property("plotHandle").toInt(), 21);
  EXPECT_EQ(chart().itemCount(), 1) << "only the new name: cursor and read-out are gone";
  EXPECT_EQ(qtScreen->chartCursor().handle, 0);

  // A plan without series leaves an empty chart.
  show(ChartPlan{});
  EXPECT_EQ(chart().graphCount(), 0);
  EXPECT_EQ(chart().itemCount(), 0);
}

// ---------------------------------------------------------------------------
// Axis ranges: the logic's are quiet, the user's are reported

TEST_F(Chart, RangesTheLogicSetsAreNeverReportedBack) {
  show(twoSeriesPlan());
  QSignalSpy zoomed(&chart(), &ui::ChartView::userZoomed);
  QSignalSpy co2Changed(&chart(), &ui::ChartView::co2AxisChanged);
  const AxisRange humidity = qtScreen->chartRange(ChartAxis::Humidity);

  qtScreen->setChartRange(ChartAxis::Co2, {400, 2000});
  qtScreen->setChartRange(ChartAxis::Temperature, {-5, 5});
  qtScreen->setChartRange(ChartAxis::X, {10, 20});
  show(twoSeriesPlan());

  EXPECT_EQ(zoomed.count(), 0);
  EXPECT_EQ(co2Changed.count(), 0);
  // Had the CO2 change come back, the logic would have moved the humidity axis.
  const AxisRange co2 = qtScreen->chartRange(ChartAxis::Co2);
  EXPECT_EQ(co2.min, 400);
  EXPECT_EQ(co2.max, 2000);
  EXPECT_EQ(qtScreen->chartRange(ChartAxis::Humidity).min, humidity.min);
  EXPECT_EQ(qtScreen->chartRange(ChartAxis::Humidity).max, humidity.max);
  EXPECT_EQ(chart().findChild<QCPAxis *>("MAIN_CO2_AXIS")->range(), QCPRange(400, 2000));
}

struct ZoomCase {
  int style;
  bool x, temperature, humidity; // the axes the user's gesture moves
};

void PrintTo(const ZoomCase &c, std::ostream *os) { *os << "style " << c.style; }

class ChartZoom : public Chart, public ::testing::WithParamInterface<ZoomCase> {};

// Styles 0 to 2 zoom to a rectangle dragged over the plot, style 3 pans by
// dragging; the CO2 scale is never moved by the gesture itself, only through
// its link to the humidity axis.
TEST_P(ChartZoom, GestureMovesTheAxesOfTheStyleAndTheCo2ScaleFollowsHumidity) {
  const ZoomCase c = GetParam();
  show(twoSeriesPlan());
  qtScreen->setZoomStyle(c.style);
  QSignalSpy zoomed(&chart(), &ui::ChartView::userZoomed);
  const QCPRange x = chart().xAxis->range(), t = chart().yAxis->range(), h = chart().yAxis2->range();

  const QRect plot = chart().axisRect()->rect();
  const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
  const QPoint to = plot.topLeft() + QPoint(plot.width() / 2, plot.height() / 2);
  QTest::mousePress(&chart(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&chart(), from + QPoint(5, 5));
  QTest::mouseMove(&chart(), to);
  QTest::mouseRelease(&chart(), Qt::LeftButton, Qt::NoModifier, to);

  EXPECT_EQ(chart().xAxis->range() != x, c.x);
  EXPECT_EQ(chart().yAxis->range() != t, c.temperature);
  EXPECT_EQ(chart().yAxis2->range() != h, c.humidity);
  EXPECT_GE(zoomed.count(), 1);
  // The logic's link: humidity = coefA x ppm + coefB.
  const QCPRange co2 = chart().co2Axis()->range();
  EXPECT_NEAR(ranges.coefA * co2.lower + ranges.coefB, chart().yAxis2->range().lower, 1e-9);
  EXPECT_NEAR(ranges.coefA * co2.upper + ranges.coefB, chart().yAxis2->range().upper, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Styles, ChartZoom,
                         ::testing::Values(ZoomCase{0, true, true, true}, ZoomCase{1, true, false, false},
                                           ZoomCase{2, false, true, true}, ZoomCase{3, true, true, true}),
                         [](const ::testing::TestParamInfo<ZoomCase> &info) {
                           return "Style" + std::to_string(info.param.style);
                         });

// The wheel zooms in every style, along the axes the style's gesture zooms
// (style 3's pan moves them all, so its wheel does too).
TEST_P(ChartZoom, WheelZoomsTheAxesOfTheStyle) {
  const ZoomCase c = GetParam();
  show(twoSeriesPlan());
  qtScreen->setZoomStyle(c.style);
  const QCPRange x = chart().xAxis->range(), t = chart().yAxis->range(), h = chart().yAxis2->range();
  wheel(chart().axisRect()->rect().center());
  EXPECT_EQ(chart().xAxis->range().size() < x.size(), c.x);
  EXPECT_EQ(chart().yAxis->range().size() < t.size(), c.temperature);
  EXPECT_EQ(chart().yAxis2->range().size() < h.size(), c.humidity);
  EXPECT_EQ(chart().xAxis->range() == x, !c.x);
}

// Every zoom and pan is a step back to the view before it, exactly, down to
// the view the redraw set; one turn of the wheel is one step.
TEST_F(Chart, StepBackRestoresEachEarlierViewExactlyDownToTheRedrawnOne) {
  show(twoSeriesPlan());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
  QSignalSpy zoomed(&chart(), &ui::ChartView::userZoomed);
  const QRect plot = chart().axisRect()->rect();
  std::vector<ui::ChartView::View> views{chart().view()};

  drag(plot.topLeft() + QPoint(plot.width() / 5, plot.height() / 5), plot.center()); // a rectangle
  views.push_back(chart().view());
  wheel(plot.center());
  wheel(plot.center());
  views.push_back(chart().view());
  qtScreen->setZoomStyle(3);
  drag(plot.center(), plot.center() + QPoint(40, -30)); // a pan
  views.push_back(chart().view());
  for (std::size_t i = 1; i < views.size(); ++i)
    ASSERT_FALSE(views[i] == views[i - 1]) << "gesture " << i << " changed nothing";
  ASSERT_EQ(chart().stepsBack(), 3);
  // The chart says it is zoomed and how far back Backspace goes, inside the
  // plot area's corner.
  QLabel *said = chart().zoomSteps();
  EXPECT_TRUE(said->isVisible());
  EXPECT_EQ(said->text().toStdString(), "Zoomed: Backspace goes back 3 steps");
  chart().replot();
  EXPECT_TRUE(chart().axisRect()->rect().contains(said->geometry())) << "beside the axes, not over them";
  const char *const left[] = {"Zoomed: Backspace goes back 2 steps", "Zoomed: Backspace goes back 1 step", nullptr};

  const std::function<void()> steps[] = {
      [&] { QTest::keyClick(&mainWindow(), Qt::Key_Backspace); },
      [&] { QTest::mouseClick(&chart(), Qt::RightButton, Qt::NoModifier, plot.center()); },
      [&] { mainWindow().findChild<QAction *>("MENU_ZOOM_BACK")->trigger(); },
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const qsizetype reported = zoomed.count();
    steps[i]();
    const ui::ChartView::View &back = views[views.size() - 2 - i];
    EXPECT_EQ(chart().xAxis->range(), back.x);
    EXPECT_EQ(chart().yAxis->range(), back.temperature);
    EXPECT_EQ(chart().yAxis2->range(), back.humidity);
    // The logic heard of it as of a zoom, and the CO2 scale follows humidity.
    EXPECT_EQ(zoomed.count(), reported + 1);
    EXPECT_NEAR(chart().co2Axis()->range().lower, back.co2.lower, 1e-9 * back.co2.size());
    EXPECT_NEAR(chart().co2Axis()->range().upper, back.co2.upper, 1e-9 * back.co2.size());
    if (left[i])
      EXPECT_EQ(said->text().toStdString(), left[i]);
    EXPECT_EQ(said->isVisible(), left[i] != nullptr);
  }
  // At the redrawn view there is nothing left to step back to.
  EXPECT_FALSE(chart().stepBack());
  QTest::keyClick(&mainWindow(), Qt::Key_Backspace);
  EXPECT_TRUE(chart().view() == views.front());
}

TEST_F(Chart, ARedrawWithRescaleStartsTheStepsAnewAndOneWithoutKeepsThem) {
  show(twoSeriesPlan());
  const QRect plot = chart().axisRect()->rect();
  drag(plot.topLeft() + QPoint(10, 10), plot.center());
  const ui::ChartView::View zoomedIn = chart().view();
  ChartPlan keep = twoSeriesPlan();
  keep.rescale = false;
  show(keep); // a channel switched off, say: the zoom stays and can be undone
  EXPECT_TRUE(chart().view() == zoomedIn);
  EXPECT_EQ(chart().stepsBack(), 1);

  ChartPlan other = twoSeriesPlan();
  other.x = {2, 4};
  show(other);
  EXPECT_EQ(chart().stepsBack(), 0);
  EXPECT_FALSE(chart().zoomSteps()->isVisible()) << "the redrawn view is no zoom";
  const ui::ChartView::View redrawn = chart().view();
  QTest::mouseClick(&chart(), Qt::RightButton, Qt::NoModifier, plot.center());
  EXPECT_TRUE(chart().view() == redrawn);
  EXPECT_EQ(chart().xAxis->range(), QCPRange(2, 4));
}

TEST_F(Chart, ZoomMenuItemsStayExclusive) {
  for (int style : {2, 3, 0, 1, 1}) {
    SCOPED_TRACE(style);
    mainWindow().zoom[style]->trigger();
    for (int z = 0; z < 4; ++z)
      EXPECT_EQ(mainWindow().zoom[z]->isChecked(), z == style) << "MENU_ZOOM_" << z;
    EXPECT_EQ(chart().property("zoomStyle").toInt(), style);
  }
  // Radio items: one group that lets one be chosen.
  QActionGroup *group = mainWindow().zoom[0]->actionGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
  EXPECT_EQ(group->actions().size(), 4);
}

// The axis edit: a double click on an axis opens the range dialog.
struct AxisEditCase {
  const char *name;
  bool co2;
};

void PrintTo(const AxisEditCase &c, std::ostream *os) { *os << c.name; }

class ChartAxisEdit : public Chart, public ::testing::WithParamInterface<AxisEditCase> {
protected:
  // Answers the dialog the double click opens, as the person would.
  void answerDialog(double min, double max, bool accept) {
    QTimer::singleShot(0, [=] {
      auto *dialog = qobject_cast<ui::AxisRangeDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr) << "no axis dialog open";
      dialog->minimum->setValue(min);
      dialog->maximum->setValue(max);
      if (accept)
        dialog->buttons->button(QDialogButtonBox::Ok)->click();
      else
        dialog->reject();
    });
  }

  QPoint onAxisLine(QCPAxis *axis) {
    const QRect plot = chart().axisRect()->rect();
    if (axis == chart().xAxis)
      return {plot.center().x(), plot.bottom() + 2};
    return {plot.right() + axis->offset() + 2, plot.center().y()};
  }
};

TEST_P(ChartAxisEdit, AcceptedRangeIsSetAndReportedOnce) {
  show(twoSeriesPlan());
  QCPAxis *axis = GetParam().co2 ? chart().co2Axis() : chart().xAxis;
  QSignalSpy edited(&chart(), &ui::ChartView::axisEdited);
  QSignalSpy co2Changed(&chart(), &ui::ChartView::co2AxisChanged);
  QSignalSpy zoomed(&chart(), &ui::ChartView::userZoomed);

  answerDialog(800, 1200, false);
  QTest::mouseDClick(&chart(), Qt::LeftButton, Qt::NoModifier, onAxisLine(axis));
  EXPECT_NE(axis->range(), QCPRange(800, 1200)) << "cancelled";

  answerDialog(800, 1200, true);
  QTest::mouseDClick(&chart(), Qt::LeftButton, Qt::NoModifier, onAxisLine(axis));
  EXPECT_EQ(axis->range(), QCPRange(800, 1200));
  EXPECT_EQ(edited.count(), GetParam().co2 ? 0 : 1);
  EXPECT_EQ(co2Changed.count(), GetParam().co2 ? 1 : 0);
  EXPECT_EQ(zoomed.count(), 0);
  if (GetParam().co2) {
    // The humidity axis follows the CO2 scale through the logic's link.
    EXPECT_NEAR(chart().yAxis2->range().lower, ranges.coefA * 800 + ranges.coefB, 1e-9);
    EXPECT_NEAR(chart().yAxis2->range().upper, ranges.coefA * 1200 + ranges.coefB, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, ChartAxisEdit,
                         ::testing::Values(AxisEditCase{"XAxis", false}, AxisEditCase{"Co2Scale", true}),
                         [](const ::testing::TestParamInfo<AxisEditCase> &info) { return info.param.name; });

TEST_F(Chart, AxisDialogTakesOnlyARangeThatRunsUpwards) {
  ui::AxisRangeDialog dialog("CO2 (ppm)", 0, 9999);
  QPushButton *ok = dialog.buttons->button(QDialogButtonBox::Ok);
  EXPECT_TRUE(ok->isEnabled());
  dialog.minimum->setValue(9999);
  EXPECT_FALSE(ok->isEnabled());
  dialog.minimum->setValue(10000);
  EXPECT_FALSE(ok->isEnabled());
  dialog.maximum->setValue(10000.5);
  EXPECT_TRUE(ok->isEnabled());
}

// ---------------------------------------------------------------------------
// The cursor and its read-out

TEST_F(Chart, ClickSnapsTheCursorToTheNearestPointOfTheNearestLine) {
  show(twoSeriesPlan());
  QCPGraph *temperature = lineWithHandle(TEMPERATURE_HANDLE);
  QCPGraph *humidity = lineWithHandle(HUMIDITY_HANDLE);
  ASSERT_TRUE(temperature && humidity);
  EXPECT_FALSE(qtScreen->chartCursor().active) << "nothing clicked yet";

  const struct {
    QCPGraph *line;
    int index;
    QPoint nudge; // off the point, still nearest to it
    int handle;
  } clicks[] = {
      {humidity, 2, {3, -2}, HUMIDITY_HANDLE},
      {temperature, 3, {-4, 3}, TEMPERATURE_HANDLE},
      {temperature, 1, {0, 0}, TEMPERATURE_HANDLE}, // an error point: the line, not its marker
      {humidity, 4, {-2, 0}, HUMIDITY_HANDLE},
  };
  for (const auto &c : clicks) {
    SCOPED_TRACE(c.handle * 100 + c.index);
    click(pixelOf(c.line, c.index) + c.nudge);
    const ChartCursor cursor = qtScreen->chartCursor();
    EXPECT_TRUE(cursor.active);
    EXPECT_EQ(cursor.handle, c.handle);
    EXPECT_EQ(cursor.index, c.index);
    QCPItemTracer *tracer = chart().tracer();
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->graph(), c.line);
    EXPECT_FALSE(tracer->interpolating());
    EXPECT_EQ(rgbOf(tracer->pen().color()), 0x000000);
    EXPECT_EQ(tracer->position->key(), c.line->data()->at(c.index)->key);
    EXPECT_EQ(tracer->position->value(), c.line->data()->at(c.index)->value);
  }

  // Outside the plot area (on the temperature axis' labels) the cursor stays.
  const QRect plot = chart().axisRect()->rect();
  click({plot.left() - 20, plot.center().y()});
  EXPECT_EQ(qtScreen->chartCursor().handle, HUMIDITY_HANDLE);
  EXPECT_EQ(qtScreen->chartCursor().index, 4);
}

TEST_F(Chart, ClickOnAnEmptyChartFindsNoSeries) {
  show(ChartPlan{});
  click(chart().axisRect()->rect().center());
  const ChartCursor cursor = qtScreen->chartCursor();
  EXPECT_TRUE(cursor.active);
  EXPECT_LE(cursor.handle, 0);
}

TEST_F(Chart, ChartStopsBeingActiveWhenAnotherControlTakesTheFocus) {
  show(twoSeriesPlan());
  mainWindow().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
  click(pixelOf(lineWithHandle(TEMPERATURE_HANDLE), 0));
  EXPECT_TRUE(qtScreen->chartCursor().active);

  mainWindow().cursorSwitch->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(mainWindow().cursorSwitch->hasFocus());
  EXPECT_FALSE(qtScreen->chartCursor().active);
  EXPECT_EQ(qtScreen->chartCursor().handle, TEMPERATURE_HANDLE) << "the cursor itself stays where it was";

  click(pixelOf(lineWithHandle(TEMPERATURE_HANDLE), 0));
  EXPECT_TRUE(qtScreen->chartCursor().active);
}

TEST_F(Chart, ReadOutIsBlackOnYellowAtTheCursorOneAtATime) {
  show(twoSeriesPlan());
  qtScreen->showCursorText("no cursor yet");
  EXPECT_EQ(chart().cursorText(), nullptr);
  EXPECT_EQ(chart().itemCount(), 2);

  QCPGraph *humidity = lineWithHandle(HUMIDITY_HANDLE);
  click(pixelOf(humidity, 3));
  qtScreen->showCursorText(" Humidity3# 2010-05-17 13:03:00 35.0%");
  qtScreen->showCursorText(" Humidity3# 2010-05-17 13:03:00 35.0%");
  chart().replot();

  QCPItemText *text = chart().cursorText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(texts().size(), 3) << "two names and one read-out";
  EXPECT_EQ(text->text(), " Humidity3# 2010-05-17 13:03:00 35.0%");
  EXPECT_EQ(rgbOf(text->color()), 0x000000);
  EXPECT_EQ(text->brush().style(), Qt::SolidPattern);
  EXPECT_EQ(rgbOf(text->brush().color()), 0xFFFF00);
  EXPECT_EQ(text->position->pixelPosition().toPoint(), pixelOf(humidity, 3));
  // Near the right edge the text turns to the left, so it stays in the plot.
  EXPECT_TRUE(text->positionAlignment() & Qt::AlignRight);
  EXPECT_TRUE(chart().axisRect()->rect().contains(text->bottomRight->pixelPosition().toPoint() - QPoint(1, 1)));

  qtScreen->removeCursorText();
  EXPECT_EQ(chart().cursorText(), nullptr);
  EXPECT_EQ(texts().size(), 2);
  qtScreen->removeCursorText(); // nothing left to remove
  EXPECT_EQ(texts().size(), 2);
}

TEST_F(Chart, CursorIsShownOnlyWhileTheLogicSaysSo) {
  show(twoSeriesPlan());
  click(pixelOf(lineWithHandle(TEMPERATURE_HANDLE), 2));
  ASSERT_NE(chart().tracer(), nullptr);
  qtScreen->setChartCursorVisible(true);
  EXPECT_TRUE(chart().tracer()->visible());
  qtScreen->setChartCursorVisible(false);
  EXPECT_FALSE(chart().tracer()->visible());
  // A new click moves the cursor but leaves it hidden.
  click(pixelOf(lineWithHandle(TEMPERATURE_HANDLE), 3));
  EXPECT_FALSE(chart().tracer()->visible());
  EXPECT_EQ(qtScreen->chartCursor().index, 3);
}

// ---------------------------------------------------------------------------
// The x-axis switch

// The controls of the chart reach their callbacks when the user works them,
// and only then: the logic's own state tells which callbacks ran.
TEST_F(Chart, XAxisSwitchCallsBackOnlyWhenTheUserFlipsIt) {
  QCheckBox *mode = mainWindow().xAxisMode;
  qtScreen->setXAxisSwitch(XAXIS_TIME, true);
  EXPECT_TRUE(mode->isChecked());
  EXPECT_TRUE(mode->isEnabled());
  EXPECT_EQ(::chart.xAxisMode, XAXIS_RECORDS) << "called back";

  mode->click(); // to records
  EXPECT_EQ(::chart.xAxisMode, XAXIS_RECORDS);
  mode->click(); // to time
  EXPECT_EQ(::chart.xAxisMode, XAXIS_TIME);
  EXPECT_EQ(chart().xAxis->label(), "Time");

  qtScreen->setXAxisSwitch(XAXIS_RECORDS, false);
  EXPECT_FALSE(mode->isChecked());
  EXPECT_FALSE(mode->isEnabled());
  EXPECT_EQ(::chart.xAxisMode, XAXIS_TIME) << "called back";
}

TEST_F(Chart, ChannelBoxesAndCursorSwitchReachTheirCallbacks) {
  const struct {
    QCheckBox *box;
    bool *state;
  } controls[] = {
      {mainWindow().showChannel[0], &::chart.showChannel[CHANNEL_TEMPERATURE]},
      {mainWindow().showChannel[1], &::chart.showChannel[CHANNEL_CO2]},
      {mainWindow().showChannel[2], &::chart.showChannel[CHANNEL_HUMIDITY]},
      {mainWindow().cursorSwitch, &::chart.cursorSwitch},
  };
  for (const auto &b : controls) {
    SCOPED_TRACE(b.box->objectName().toStdString());
    const bool before = *b.state;
    ASSERT_EQ(b.box->isChecked(), before) << "box and logic start apart";
    b.box->click();
    EXPECT_EQ(*b.state, !before);
    for (const auto &other : controls) {
      if (other.box != b.box) {
        EXPECT_EQ(*other.state, other.box->isChecked()) << other.box->objectName().toStdString();
      }
    }
    b.box->click();
    EXPECT_EQ(*b.state, before);
  }
}

TEST_F(Chart, RedrawAndClearCommandsReturnTheAxesToTheDataRanges) {
  const std::function<void()> commands[] = {
      [&] { mainWindow().redrawButton->click(); },
      [&] { mainWindow().redraw->trigger(); },
      [&] { mainWindow().clearButton->click(); },
  };
  for (const auto &command : commands) {
    qtScreen->setChartRange(ChartAxis::X, {5, 6});
    qtScreen->setChartRange(ChartAxis::Temperature, {1, 2});
    command();
    EXPECT_EQ(chart().xAxis->range(), QCPRange(1, 1000));
    EXPECT_EQ(chart().yAxis->range(), QCPRange(0, 50));
  }
  EXPECT_TRUE(boxes.empty()) << "nothing downloaded: no question";
}

} // namespace
