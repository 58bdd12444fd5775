// SPDX-License-Identifier: GPL-3.0-or-later
// What a redraw with ranges hands the chart view, for the data sets the state
// holds: controls, axes, series, error markers and the unit warning.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/series_style.h"
#include "data/state.h"
#include "support/data_set_fill.h"
#include "display/chart.h"
#include "display/state.h"
#include "support/logic_fixture.h"

namespace {

using SeriesId = std::pair<int, int>; // data set, channel
// The order is the drawing order, temperature, humidity, CO2. It differs from the channel numbers
// used as array indexes, where CO2 comes before humidity.
const std::vector<SeriesId> firstSet = {{0, CHANNEL_TEMPERATURE}, {0, CHANNEL_HUMIDITY}, {0, CHANNEL_CO2}};
const std::vector<SeriesId> secondSet = {{1, CHANNEL_TEMPERATURE}, {1, CHANNEL_HUMIDITY}, {1, CHANNEL_CO2}};
const std::vector<SeriesId> bothSets = {{0, CHANNEL_TEMPERATURE}, {0, CHANNEL_HUMIDITY}, {0, CHANNEL_CO2},
                                        {1, CHANNEL_TEMPERATURE}, {1, CHANNEL_HUMIDITY}, {1, CHANNEL_CO2}};

// Finds a series by its set and channel, so a check need not know its place in the drawing order.
// If it is absent, the test is marked as failed and a static empty series is returned, which keeps
// the reference valid.
const ChartSeries &seriesOf(const ChartPlan &plan, int set, int channel) {
  for (const ChartSeries &s : plan.series)
    if (s.set == set && s.channel == channel)
      return s;
  static const ChartSeries none;
  ADD_FAILURE() << "no series of data set " << set << " channel " << channel;
  return none;
}

// One state of the data and what a redraw with ranges must make of it. The functions are plain
// pointers, so their lambdas capture nothing and work on the global state.
struct PlanCase {
  const char *name;
  void (*arrange)();
  bool shown; // the redraw reaches the view
  AxisRange x;
  bool legend[2];
  bool fileName[2];
  bool switchEnabled;
  std::vector<SeriesId> series; // in drawing order
  int unitWarnings;
  // May be null when the common checks of the test say enough.
  void (*check)(FakeScreen &screen); // what else the case shows
};

// GoogleTest finds this function by its name and prints the case with it; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const PlanCase &c, std::ostream *os) { *os << c.name; }

// The common part of each row is checked by the test below and the rest by the row's own check. A
// name also becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
const PlanCase planCases[] = {
    {"NoDataSet",
     [] {},
     true,
     {1, 1000},
     {false, false},
     {false, false},
     false,
     {},
     0,
     [](FakeScreen &s) {
       EXPECT_EQ(s.range[static_cast<int>(ChartAxis::Temperature)].max, 50.0);
       EXPECT_EQ(s.range[static_cast<int>(ChartAxis::Humidity)].max, 100.0);
       EXPECT_NEAR(s.range[static_cast<int>(ChartAxis::Co2)].min, 0.0, 1e-9);
       EXPECT_NEAR(s.range[static_cast<int>(ChartAxis::Co2)].max, 9999.0, 1e-9);
       EXPECT_STREQ(s.chart.temperatureTitle, "Temp.(C)");
     }},
    {"ConnectedNotDownloaded",
     [] {
       // A connected logger is enough to enable the first legend and the switch, even with no
       // records to draw. The file name stays dimmed, because nothing has been saved.
       dataFlags.loggerConnected = 1;
       dataFlags.file1Saved = 0;
     },
     true,
     {1, 1000},
     {true, false},
     {false, false},
     true,
     {},
     0,
     nullptr},
    {"OnlyTheComparisonSet",
     [] { fillDataSet(1, plainRecords(20)); },
     true,
     {1, 20},
     {false, true},
     {false, true},
     true,
     secondSet,
     0,
     nullptr},
    {"TwoSetsOf300And500Records",
     [] {
       // The lengths differ so that the x axis has to cover the longer set, 1..500, while the
       // shorter one still gets just its own 300 points.
       fillDataSet(0, plainRecords(300));
       fillDataSet(1, plainRecords(500));
       chart.xAxisMode = XAXIS_TIME; // two data sets always show record numbers
     },
     true,
     {1, 500},
     {true, true},
     {true, true},
     false,
     bothSets,
     0,
     [](FakeScreen &s) {
       const ChartSeries &a = seriesOf(s.chart, 0, CHANNEL_TEMPERATURE);
       const ChartSeries &b = seriesOf(s.chart, 1, CHANNEL_TEMPERATURE);
       ASSERT_EQ(a.x.size(), 300u);
       ASSERT_EQ(b.x.size(), 500u);
       EXPECT_EQ(a.x.front(), 1.0);
       EXPECT_EQ(a.x.back(), 300.0);
       EXPECT_EQ(b.x.back(), 500.0);
       // The plain records start at 20 degrees and rise by 0.1 each, so index 299 holds 49.9.
       EXPECT_EQ(a.y[299], 20.0 + 299 / 10.0);
       EXPECT_EQ(s.chart.xAxisLabels, XAXIS_RECORDS);
       EXPECT_EQ(s.xAxisDate, "");
     }},
    {"DownloadNotSaved",
     [] {
       fillDataSet(0, plainRecords(10));
       dataFlags.loggerConnected = 1;
       // Same records as a loaded file would give, but unsaved: the curves and the legend are
       // there and only the file name stays dimmed.
       dataFlags.file1Saved = 0;
     },
     true,
     {1, 10},
     {true, false},
     {false, false},
     true,
     firstSet,
     0,
     nullptr},
    // A single x value gets a range around it: the chart shows what is
    // loaded, never the curves of the data it replaced.
    {"OneRecord",
     [] { fillDataSet(0, plainRecords(1)); },
     true,
     {0, 2},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     [](FakeScreen &s) { EXPECT_EQ(seriesOf(s.chart, 0, CHANNEL_TEMPERATURE).y, (std::vector<double>{20})); }},
    {"OneRecordInTimeMode",
     [] {
       // The same rule as for one record number: the range reaches 1 to either side of the single
       // value, here one second.
       fillDataSet(1, plainRecords(1));
       chart.xAxisMode = XAXIS_TIME;
     },
     true,
     {T0 - 1, T0 + 1},
     {false, true},
     {false, true},
     true,
     secondSet,
     0,
     nullptr},
    {"TimesThatCouldNotBeReadInTimeMode",
     [] {
       // With start 0 and rate 0 all four points share one x value, so this too counts as a single
       // value and gets -1..1.
       fillDataSet(0, plainRecords(4), 'C', 0, 0); // every time 0
       chart.xAxisMode = XAXIS_TIME;
     },
     true,
     {-1, 1},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     nullptr},
    {"TimesRunningBackInTimeMode",
     [] {
       fillDataSet(0, plainRecords(4));
       // The smallest time is now in the last record and the largest, T0 + 120, in the third.
       // Taking the first and last record as the ends would give a reversed axis, so the range has
       // to come from a search over all times.
       dataSets.rtcPtr[0][3] = T0 - 600; // the logger's clock was set back
       chart.xAxisMode = XAXIS_TIME;
     },
     true,
     {T0 - 600, T0 + 120},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     nullptr},
    {"TimeMode",
     [] {
       // Five records at the default 60 s span four intervals, hence T0 + 240.
       fillDataSet(0, plainRecords(5));
       chart.xAxisMode = XAXIS_TIME;
     },
     true,
     {T0, T0 + 240},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     [](FakeScreen &s) {
       const ChartSeries &t = seriesOf(s.chart, 0, CHANNEL_TEMPERATURE);
       EXPECT_EQ(t.x, (std::vector<double>{T0, T0 + 60, T0 + 120, T0 + 180, T0 + 240}));
       EXPECT_EQ(s.chart.xAxisLabels, XAXIS_TIME);
       EXPECT_EQ(s.xAxisDate, "[2010-05-20]");
     }},
    {"UnitsDiffer",
     [] {
       fillDataSet(0, plainRecords(3), 'C');
       fillDataSet(1, plainRecords(3), 'F');
     },
     true,
     {1, 3},
     {true, true},
     {true, true},
     false,
     bothSets,
     1,
     [](FakeScreen &s) {
       EXPECT_STREQ(s.chart.temperatureTitle, "Temp.(C)");
       EXPECT_EQ(s.statusLine, "Unit is different!");
       EXPECT_EQ(s.statusLineColour, 0xFF0000);
       // A redraw without rescale warns as well. This runs after the common count of boxes, so the
       // second box does not disturb the expected 1.
       update_chart(0);
       EXPECT_EQ(s.boxes.size(), 2u) << "every redraw warns again";
     }},
    {"UnitLettersComparedExactly",
     [] {
       // Both letters give the same title, and still the warning comes: the units are compared as
       // characters, with no regard to their meaning.
       fillDataSet(0, plainRecords(3), 'f');
       fillDataSet(1, plainRecords(3), 'F');
     },
     true,
     {1, 3},
     {true, true},
     {true, true},
     false,
     bothSets,
     1,
     [](FakeScreen &s) { EXPECT_STREQ(s.chart.temperatureTitle, "Temp.(F)"); }},
    {"EmptySetBesideOtherUnitDoesNotWarn",
     [] {
       fillDataSet(0, plainRecords(3), 'C');
       // A set counts as loaded even with no records: its legend and file name are enabled and the
       // switch is locked. The warning, though, needs records in both sets, and only the first
       // set's series are drawn.
       fillDataSet(1, {}, 'F');
     },
     true,
     {1, 3},
     {true, true},
     {true, true},
     false,
     firstSet,
     0,
     nullptr},
    {"ThreeLeadingErrors",
     [] {
       // No good value comes before these errors, so they are drawn at the first good one after
       // them, 21. The run gets a marker at its first and its last point, 0 and 2.
       fillDataSet(0, {{err(1), 500, 40}, {err(2), 500, 40}, {err(3), 500, 40}, {21.0, 500, 40}, {22.0, 500, 40}});
     },
     true,
     {1, 5},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     [](FakeScreen &s) {
       const ChartSeries &t = seriesOf(s.chart, 0, CHANNEL_TEMPERATURE);
       EXPECT_EQ(t.y, (std::vector<double>{21, 21, 21, 21, 22}));
       EXPECT_EQ(t.markers, (std::vector<int>{0, 2}));
       EXPECT_TRUE(seriesOf(s.chart, 0, CHANNEL_HUMIDITY).markers.empty());
     }},
    {"RunOf25Errors",
     [] {
       std::vector<Record> r = plainRecords(40);
       // Errors at 10 to 34. They are drawn at the last good value, index 9, so the line runs
       // level and jumps to 43.5 at index 35.
       for (int i = 10; i < 35; ++i)
         r[i].humidity = err(7);
       fillDataSet(0, r);
     },
     true,
     {1, 40},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     [](FakeScreen &s) {
       const ChartSeries &h = seriesOf(s.chart, 0, CHANNEL_HUMIDITY);
       // The first error gets a marker, then every tenth one after it, 20 and 30, and the end of
       // the run at 34.
       EXPECT_EQ(h.markers, (std::vector<int>{10, 20, 30, 34}));
       for (int i = 10; i < 35; ++i)
         EXPECT_EQ(h.y[i], h.y[9]) << i;
       EXPECT_EQ(h.y[35], 40.0 + 35 / 10.0);
     }},
    {"ErrorCountRunsOnAcrossRuns",
     [] {
       std::vector<Record> r = plainRecords(40);
       for (int i = 10; i < 14; ++i)
         r[i].co2 = err(2);
       // The first run's last marker, at 13, starts the count again. Index 20 is then only the
       // first error after it and gets no marker, 29 is the tenth, and 34 ends the run.
       for (int i = 20; i < 35; ++i)
         r[i].co2 = err(2);
       fillDataSet(0, r);
     },
     true,
     {1, 40},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     [](FakeScreen &s) {
       // The second run's first marker is the tenth error point after the
       // marker that ended the first run.
       EXPECT_EQ(seriesOf(s.chart, 0, CHANNEL_CO2).markers, (std::vector<int>{10, 13, 29, 34}));
     }},
    {"OnlyErrors",
     [] {
       // The first set has no good temperature or CO2 at all, so the ranges of these come from the
       // second set: 5..8 degrees and 400..2000 ppm.
       fillDataSet(0, {{err(1), err(4), 40}, {err(1), err(4), 41}, {err(1), err(4), 42}});
       fillDataSet(1, {{5, 400, 30}, {8, 2000, 60}, {6, 900, 50}, {7, 700, 35}});
     },
     true,
     {1, 4},
     {true, true},
     {true, true},
     false,
     bothSets,
     0,
     [](FakeScreen &s) {
       const ChartSeries &t = seriesOf(s.chart, 0, CHANNEL_TEMPERATURE);
       // With no good value before or after, the errors are drawn at the lower end of the range,
       // here the other set's 5 degrees.
       EXPECT_EQ(t.y, (std::vector<double>{5, 5, 5}));
       EXPECT_EQ(t.markers, (std::vector<int>{0, 2}));
       // CO2 lies on its lower range value, mapped onto the humidity axis
       // like every CO2 value: 400 ppm at the humidity minimum.
       const ChartSeries &c = seriesOf(s.chart, 0, CHANNEL_CO2);
       ASSERT_EQ(c.y.size(), 3u);
       for (double y : c.y)
         EXPECT_NEAR(y, 30.0, 1e-9);
       EXPECT_EQ(c.markers, (std::vector<int>{0, 2}));
     }},
    {"OnlyCo2Errors",
     [] { fillDataSet(0, {{20, err(4), 40}, {21, err(4), 50}, {22, err(4), 45}}); },
     true,
     {1, 3},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     [](FakeScreen &s) {
       // Within the humidity axis the user sees (40..50), at its lower end.
       const ChartSeries &c = seriesOf(s.chart, 0, CHANNEL_CO2);
       // The size is checked first, because the loop below would pass without checking anything if
       // the series were empty.
       ASSERT_EQ(c.y.size(), 3u);
       for (double y : c.y)
         EXPECT_NEAR(y, s.chart.humidity.min, 1e-9);
       EXPECT_EQ(s.chart.humidity.min, 40.0);
       EXPECT_EQ(c.markers, (std::vector<int>{0, 2}));
     }},
    {"ExactlyTheErrorBaseIsAnError",
     [] {
       // A value equal to the error base already counts as an error, so the test for errors has to
       // include the base itself.
       fillDataSet(0, {{20, 500, 40}, {VALUE_ERROR_BASE, VALUE_ERROR_BASE, 41}, {21, 600, 42}});
     },
     true,
     {1, 3},
     {true, false},
     {true, false},
     true,
     firstSet,
     0,
     [](FakeScreen &s) {
       const ChartSeries &t = seriesOf(s.chart, 0, CHANNEL_TEMPERATURE);
       const ChartSeries &c = seriesOf(s.chart, 0, CHANNEL_CO2);
       // Error code 0 as a loaded file holds it: a marker at the last value.
       EXPECT_EQ(t.y[1], 20.0);
       // A run of one point is its own first and last point and gets one marker, not two.
       EXPECT_EQ(t.markers, (std::vector<int>{1}));
       EXPECT_EQ(c.y[1], c.y[0]);
       EXPECT_NEAR(c.y[0], 40.0, 1e-9) << "500 ppm, the CO2 minimum, on the humidity minimum";
       EXPECT_EQ(c.markers, (std::vector<int>{1}));
     }},
    {"AllCheckBoxesOff",
     [] {
       fillDataSet(0, plainRecords(8));
       chart.showChannel[0] = chart.showChannel[1] = chart.showChannel[2] = false;
       // Recognizable numbers in place of real handles. A redraw gives handles only to the series
       // it draws, so with every channel off these must survive.
       chart.arrPlotHandle[0][0] = 11, chart.arrPlotHandle[0][1] = 12, chart.arrPlotHandle[0][2] = 13;
     },
     true,
     {1, 8},
     {true, false},
     {true, false},
     true,
     {},
     0,
     [](FakeScreen &) {
       EXPECT_EQ(chart.arrPlotHandle[0][0], 11);
       EXPECT_EQ(chart.arrPlotHandle[0][1], 12);
       EXPECT_EQ(chart.arrPlotHandle[0][2], 13);
     }},
    {"OnlyCo2Checked",
     [] {
       fillDataSet(0, plainRecords(8));
       fillDataSet(1, plainRecords(8));
       // With two sets loaded, hiding channels must not change the rest: the legends, the file
       // names and the locked switch stay as if all were drawn.
       chart.showChannel[CHANNEL_TEMPERATURE] = chart.showChannel[CHANNEL_HUMIDITY] = false;
     },
     true,
     {1, 8},
     {true, true},
     {true, true},
     false,
     {{0, CHANNEL_CO2}, {1, CHANNEL_CO2}},
     0,
     nullptr},
};

class ChartPlanTest : public LogicTest, public ::testing::WithParamInterface<PlanCase> {};

// Runs one row of the table: arrange the data, derive the ranges, spoil the screen, redraw once,
// then compare the controls, axes, series and boxes with the row.
TEST_P(ChartPlanTest, RedrawWithRanges) {
  const PlanCase &c = GetParam();
  c.arrange();
  // Has to follow the row's arrangement, since the redraw takes its axes from these ranges and
  // they would otherwise belong to the state before it.
  deriveRanges();
  // The screen shows the opposite of what is expected and a zoomed chart, so
  // that whatever the redraw leaves alone stands out.
  for (int set = 0; set < 2; ++set) {
    fakeScreen.legendEnabled[set] = !c.legend[set];
    fakeScreen.fileNameEnabled[set] = !c.fileName[set];
  }
  // Neither of the two modes, so the switch can only match afterwards if the redraw has set it.
  fakeScreen.xAxisSwitch = -1;
  fakeScreen.xAxisSwitchEnabled = !c.switchEnabled;
  const AxisRange zoomed[4] = {{3, 7}, {1, 2}, {3, 4}, {5, 6}};
  for (int a = 0; a < 4; ++a)
    fakeScreen.range[a] = zoomed[a];
  const int chartsBefore = fakeScreen.chartsShown;
  // Handles are handed out in rising order, so any handle given out by this redraw is at least
  // this number.
  const int handlesBefore = chart.nextPlotHandle;

  update_chart(1);

  for (int set = 0; set < 2; ++set) {
    EXPECT_EQ(fakeScreen.legendEnabled[set], c.legend[set]) << "data set " << set;
    EXPECT_EQ(fakeScreen.fileNameEnabled[set], c.fileName[set]) << "data set " << set;
  }
  EXPECT_EQ(fakeScreen.xAxisSwitchEnabled, c.switchEnabled);
  EXPECT_EQ(fakeScreen.xAxisSwitch, chart.xAxisMode);
  // Where the switch is locked the user could not leave the time mode, so the mode must be record
  // numbers, even if the row asked for time.
  if (!c.switchEnabled) {
    EXPECT_EQ(chart.xAxisMode, XAXIS_RECORDS);
  }

  if (!c.shown) {
    EXPECT_EQ(fakeScreen.chartsShown, chartsBefore);
    for (int a = 0; a < 4; ++a) {
      EXPECT_EQ(fakeScreen.range[a].min, zoomed[a].min) << "axis " << a;
      EXPECT_EQ(fakeScreen.range[a].max, zoomed[a].max) << "axis " << a;
    }
    return;
  }

  // One redraw must reach the view exactly once. It is an ASSERT because the checks below would
  // otherwise read an older plan.
  ASSERT_EQ(fakeScreen.chartsShown, chartsBefore + 1);
  const ChartPlan &plan = fakeScreen.chart;
  EXPECT_TRUE(plan.rescale);
  EXPECT_EQ(plan.x.min, c.x.min);
  EXPECT_EQ(plan.x.max, c.x.max);
  // The range arrays are indexed by channel number: 0 temperature, 1 CO2, 2 humidity.
  EXPECT_EQ(plan.temperature.min, ranges.tmpMinVal[0]);
  EXPECT_EQ(plan.temperature.max, ranges.tmpMaxVal[0]);
  EXPECT_EQ(plan.humidity.min, ranges.tmpMinVal[2]);
  EXPECT_EQ(plan.humidity.max, ranges.tmpMaxVal[2]);
  // The CO2 scale follows the humidity axis at the end of the redraw.
  EXPECT_NEAR(fakeScreen.range[static_cast<int>(ChartAxis::Co2)].min, ranges.tmpMinVal[1], 1e-6);
  EXPECT_NEAR(fakeScreen.range[static_cast<int>(ChartAxis::Co2)].max, ranges.tmpMaxVal[1], 1e-6);
  EXPECT_EQ(chart.plotTextHandle, -2);

  std::vector<SeriesId> drawn;
  std::set<int> handles;
  std::set<int> setsDrawn;
  // Needs a pass of its own, because the name of even the first series depends on how many sets
  // are drawn. What counts is drawn, not loaded: an empty second set leaves the names of the first
  // without a number.
  for (const ChartSeries &s : plan.series)
    setsDrawn.insert(s.set);
  for (const ChartSeries &s : plan.series) {
    SCOPED_TRACE(::testing::Message() << "data set " << s.set << " channel " << s.channel);
    drawn.emplace_back(s.set, s.channel);
    handles.insert(s.handle);
    EXPECT_GE(s.handle, handlesBefore) << "a fresh handle";
    // The state must hold the same handle as the plan, as it is where the curve is looked up later
    // by set and channel.
    EXPECT_EQ(s.handle, chart.arrPlotHandle[s.set][s.channel]);
    EXPECT_EQ(s.colour, arrPlotColor[s.set][s.channel]);
    // CO2 has no axis of its own among the series. It is drawn against humidity, which is why its
    // values have to be mapped first.
    EXPECT_EQ(s.axis, s.channel == CHANNEL_TEMPERATURE ? ChartAxis::Temperature : ChartAxis::Humidity);
    // With both sets drawn each name says its set.
    const char *names[3][3] = {{"Air Temp.", "CO2", "Humidity"},
                               {"Air Temp. (1)", "CO2 (1)", "Humidity (1)"},
                               {"Air Temp. (2)", "CO2 (2)", "Humidity (2)"}};
    // Row 0 holds the plain names. With two sets drawn, set 0 takes row 1 and set 1 takes row 2,
    // so the second set's CO2 reads "CO2 (2)".
    EXPECT_STREQ(s.name, names[setsDrawn.size() == 2 ? s.set + 1 : 0][s.channel]);
    // Every record gives a point, errors included, as these are drawn at a substitute value and
    // not left out.
    EXPECT_EQ(s.x.size(), static_cast<std::size_t>(dataSets.loggedLength[s.set]));
    EXPECT_EQ(s.y.size(), s.x.size());
  }
  // Compared as a list, so a wrong order fails as well as a missing or extra series.
  EXPECT_EQ(drawn, c.series);
  // A set drops duplicates, so the two sizes agree only if no two series share a handle.
  EXPECT_EQ(handles.size(), plan.series.size());

  int warnings = 0;
  // Any other box fails here too, so a redraw may raise nothing but the unit warning.
  for (const Box &b : fakeScreen.boxes) {
    EXPECT_EQ(b.kind, Box::Message);
    EXPECT_EQ(b.title, "Warning! ");
    EXPECT_EQ(b.text, "Unit is different!");
    ++warnings;
  }
  EXPECT_EQ(warnings, c.unitWarnings);

  // Comes last because a row's check may redraw, which would change the boxes and the plan that
  // the checks above compare.
  if (c.check)
    c.check(fakeScreen);
}

// Names each test after its row, so that a single case can be picked with the test filter.
INSTANTIATE_TEST_SUITE_P(Cases, ChartPlanTest, ::testing::ValuesIn(planCases),
                         [](const ::testing::TestParamInfo<PlanCase> &info) { return std::string(info.param.name); });

using ChartRedraw = LogicTest;

// The ends 400 and 2000 ppm must land on 30 and 60 %. The middle value 1200 ppm gives 1200 *
// 0.01875 + 22.5 = 45, which shows that the mapping is linear in between.
TEST_F(ChartRedraw, SeriesMapCo2OntoTheHumidityAxis) {
  fillDataSet(0, {{20, 400, 30}, {21, 2000, 60}, {22, 1200, 45}});
  deriveRanges();
  update_chart(1);
  const ChartSeries &c = seriesOf(fakeScreen.chart, 0, CHANNEL_CO2);
  ASSERT_EQ(c.y.size(), 3u);
  EXPECT_NEAR(c.y[0], 30.0, 1e-9);
  EXPECT_NEAR(c.y[1], 60.0, 1e-9);
  EXPECT_NEAR(c.y[2], 45.0, 1e-9);
}

TEST_F(ChartRedraw, WithoutRescaleKeepsTheAxesAndDrawsAgain) {
  fillDataSet(0, plainRecords(50));
  deriveRanges();
  update_chart(1);
  const int firstHandle = chart.arrPlotHandle[0][0];
  // Both axes are moved with no event sent, so only the redraw itself can bring the CO2 scale into
  // line.
  fakeScreen.range[static_cast<int>(ChartAxis::X)] = {10, 20};
  fakeScreen.range[static_cast<int>(ChartAxis::Humidity)] = {41, 43};

  update_chart(0);
  EXPECT_FALSE(fakeScreen.chart.rescale);
  EXPECT_EQ(fakeScreen.range[static_cast<int>(ChartAxis::X)].min, 10);
  EXPECT_EQ(fakeScreen.chart.series.size(), 3u);
  EXPECT_GT(chart.arrPlotHandle[0][0], firstHandle) << "handles are never reused";
  // The CO2 scale still follows the zoomed humidity axis.
  EXPECT_NEAR(fakeScreen.range[static_cast<int>(ChartAxis::Co2)].min, (41 - ranges.coefB) / ranges.coefA, 1e-6);
}

TEST_F(ChartRedraw, ReusesTheBuffersOfTheLastRedraw) {
  // Both sets are filled to capacity, the case in which allocating the buffers anew at every
  // redraw would cost the most.
  fillDataSet(0, plainRecords(DATASET_RECORDS));
  fillDataSet(1, plainRecords(DATASET_RECORDS));
  deriveRanges();
  update_chart(1);
  // Only the addresses are kept, to be compared later and never read through. They are taken from
  // the chart's own plan, as that is where the buffers have to last.
  std::vector<const double *> buffers;
  for (const ChartSeries &s : chart.plan.series)
    buffers.push_back(s.y.data());

  // Through a redraw with nothing to draw and back.
  chart.showChannel[0] = chart.showChannel[1] = chart.showChannel[2] = false;
  // Just clearing the list of series would free their vectors here. The buffers have to be kept
  // elsewhere while nothing is drawn, or the addresses would not come back.
  update_chart(0);
  EXPECT_TRUE(chart.plan.series.empty());
  chart.showChannel[0] = chart.showChannel[1] = chart.showChannel[2] = true;
  update_chart(1);

  // Guards the loop below, which indexes both lists with the same counter.
  ASSERT_EQ(chart.plan.series.size(), buffers.size());
  for (std::size_t i = 0; i < buffers.size(); ++i)
    EXPECT_EQ(chart.plan.series[i].y.data(), buffers[i]) << i;
}

} // namespace
