// SPDX-License-Identifier: GPL-3.0-or-later
// The axes of the chart: the ranges from the data, the CO2 scale linked to the
// humidity axis both ways, the x-axis switch converting the visible interval,
// and the date label of the time axis.
#include <algorithm>
#include <limits>
#include <string>

#include "base/state.h"
#include "core/state.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace {

// Fixture for the axis tests. A test writes a range into the fake screen as the user's edit would,
// calls the callback the chart would call, and reads the ranges back from the same place.
class ChartAxes : public LogicTest {
protected:
  // One data set with CO2 400..2000 ppm and humidity 30..60 %.
  void loadCo2Example() {
    // Each record is temperature, CO2, humidity. The extremes lie in the first two records and the
    // third is in between, so the ranges become 20..25, 400..2000 and 30..60.
    fillDataSet(0, {{20, 400, 30}, {25, 2000, 60}, {22, 900, 45}});
    // The ranges have to be derived before the redraw, because update_chart(1) takes the axes from
    // them; update_chart(0) would leave the axes where they are.
    deriveRanges();
    update_chart(1);
  }
};

// Nothing is loaded or redrawn here: the picture is what the fixture's set-up leaves.
TEST_F(ChartAxes, StartUpShowsTheDefaultRanges) {
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).min, 1);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).max, 1000);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Temperature).min, 0);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Temperature).max, 50);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Humidity).min, 0);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Humidity).max, 100);
  // The CO2 limits are calculated back from the humidity axis through the two coefficients, so
  // they are compared with a tolerance while the other axes are compared exactly.
  EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).min, 0, 1e-9);
  EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).max, 9999, 1e-9);
  // The mapping is humidity = coefA * CO2 + coefB. Laying 0..9999 ppm over 0..100 % gives the
  // slope 100/9999 and no offset.
  EXPECT_NEAR(ranges.coefA, 100.0 / 9999.0, 1e-15);
  EXPECT_NEAR(ranges.coefB, 0.0, 1e-12);
  // Nothing shown: every control dimmed, the switch at record numbers.
  EXPECT_FALSE(fakeScreen.legendEnabled[0] || fakeScreen.legendEnabled[1]);
  EXPECT_FALSE(fakeScreen.fileNameEnabled[0] || fakeScreen.fileNameEnabled[1]);
  EXPECT_EQ(fakeScreen.xAxisSwitch, XAXIS_RECORDS);
  EXPECT_FALSE(fakeScreen.xAxisSwitchEnabled);
  EXPECT_TRUE(fakeScreen.chart.series.empty());
  EXPECT_EQ(fakeScreen.xAxisDate, "");
}

TEST_F(ChartAxes, Co2RangeIsLaidOverTheHumidityRange) {
  loadCo2Example();
  // The slope is the humidity span over the CO2 span, (60 - 30) / (2000 - 400) = 0.01875. The
  // offset puts 400 ppm on 30 %: 30 - 400 * 0.01875 = 22.5.
  EXPECT_DOUBLE_EQ(ranges.coefA, 0.01875);
  EXPECT_DOUBLE_EQ(ranges.coefB, 22.5);
  EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).min, 400, 1e-9);
  EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).max, 2000, 1e-9);
}

// One edit of a linked axis: the range written to the edited axis, the callback that reports it,
// and the range the other axis must then have.
struct LinkCase {
  const char *name;
  ChartAxis edited;
  AxisRange to;
  void (*event)();
  ChartAxis follower;
  AxisRange expected;
};

// With coefA 0.01875 and coefB 22.5, humidity 40 reads as (40 - 22.5) / 0.01875 = 933.33 ppm and
// 50 as 1466.67 ppm. The other way, 800 ppm lies at 800 * 0.01875 + 22.5 = 37.5 % and 1200 ppm at
// 45 %.
const LinkCase linkCases[] = {
    {"zoom of the chart",
     ChartAxis::Humidity,
     {40, 50},
     [] { mDataChartCallBack(ChartEvent::Zoom); },
     ChartAxis::Co2,
     {933.333333, 1466.666667}},
    {"humidity axis edited",
     ChartAxis::Humidity,
     {40, 50},
     [] { mDataChartCallBack(ChartEvent::AxisChange); },
     ChartAxis::Co2,
     {933.333333, 1466.666667}},
    {"CO2 scale edited",
     ChartAxis::Co2,
     {800, 1200},
     [] { mDataChart_2CallBack(); },
     ChartAxis::Humidity,
     {37.5, 45.0}},
};

TEST_F(ChartAxes, Co2ScaleAndHumidityAxisFollowEachOther) {
  for (const LinkCase &c : linkCases) {
    SCOPED_TRACE(c.name);
    // Loading again puts back the axes the previous case moved, so every case starts from
    // 400..2000 ppm over 30..60 %.
    loadCo2Example();
    const AxisRange temperature = rangeOf(fakeScreen, ChartAxis::Temperature);
    // rangeOf gives a reference, so this assignment moves the axis on the fake screen. Nothing
    // follows until the event is sent.
    rangeOf(fakeScreen, c.edited) = c.to;
    c.event();
    EXPECT_NEAR(rangeOf(fakeScreen, c.follower).min, c.expected.min, 1e-6);
    EXPECT_NEAR(rangeOf(fakeScreen, c.follower).max, c.expected.max, 1e-6);
    EXPECT_EQ(rangeOf(fakeScreen, c.edited).min, c.to.min) << "the edited axis leads";
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Temperature).min, temperature.min) << "not linked";
    // Following moves axes only. If an edit changed the coefficients, the CO2 curve already mapped
    // with them would no longer fit its scale.
    EXPECT_DOUBLE_EQ(ranges.coefA, 0.01875) << "the mapping stays";
  }
}

TEST_F(ChartAxes, ClicksOnTheChartStartTheCursorReadOut) {
  for (ChartEvent e : {ChartEvent::LeftClick, ChartEvent::LeftRelease}) {
    chart.updateCursorText = 0;
    mDataChartCallBack(e);
    EXPECT_EQ(chart.updateCursorText, 3);
  }
  chart.updateCursorText = 0;
  mDataChartCallBack(ChartEvent::Zoom);
  EXPECT_EQ(chart.updateCursorText, 0);
}

struct SwitchCase {
  const char *name;
  int rate;
  int to; // the switch's new position
  AxisRange from;
  int mode; // the x axis's mode afterwards: the switch's, or records where it cannot be honoured
  AxisRange expected;
  bool refused; // the axis stays on record numbers and the status line says why
};

// Record numbers start at 1, so record n lies at T0 + (n - 1) * rate, and 600 records span 599
// intervals.
constexpr double T599 = T0 + 599 * 60.0; // the last record's time at 60 s

// Record 101 is 100 intervals after the first, T0 + 6000 at 60 s, and record 200 is at T0 + 11940.
// Backwards the number is (t - T0) / rate + 1: T0 - 600 gives -9 and T0 + 30 gives 1.5, so results
// are neither clamped to the data nor rounded. The range 5..5 has no width, so the whole set is
// shown instead.
const SwitchCase switchCases[] = {
    {"records 101..200 to time", 60, XAXIS_TIME, {101, 200}, XAXIS_TIME, {T0 + 6000, T0 + 11940}, false},
    {"and back", 60, XAXIS_RECORDS, {T0 + 6000, T0 + 11940}, XAXIS_RECORDS, {101, 200}, false},
    {"records 1..500 to time at 10 s", 10, XAXIS_TIME, {1, 500}, XAXIS_TIME, {T0, T0 + 4990}, false},
    {"and back at 10 s", 10, XAXIS_RECORDS, {T0, T0 + 4990}, XAXIS_RECORDS, {1, 500}, false},
    {"time before the first record", 60, XAXIS_RECORDS, {T0 - 600, T0 + 600}, XAXIS_RECORDS, {-9, 11}, false},
    {"fractions are kept", 60, XAXIS_RECORDS, {T0 + 30, T0 + 90}, XAXIS_RECORDS, {1.5, 2.5}, false},
    // Without a sample rate no record has a place on a time axis.
    {"no sample rate", 0, XAXIS_TIME, {101, 200}, XAXIS_RECORDS, {101, 200}, true},
    // Where the visible interval cannot be converted, the axis shows all the data.
    {"back to records without a sample rate", 0, XAXIS_RECORDS, {T0, T0 + 60}, XAXIS_RECORDS, {1, 600}, false},
    {"a range that converts to nothing", 60, XAXIS_TIME, {5, 5}, XAXIS_TIME, {T0, T599}, false},
};

TEST_F(ChartAxes, XAxisSwitchKeepsTheVisibleInterval) {
  for (const SwitchCase &c : switchCases) {
    SCOPED_TRACE(c.name);
    fillDataSet(0, plainRecords(600), 'C', T0, c.rate);
    deriveRanges();
    // Starts in the mode opposite to the one asked for, so that each case is a real change of the
    // switch.
    chart.xAxisMode = c.to == XAXIS_TIME ? XAXIS_RECORDS : XAXIS_TIME;
    // Puts the starting mode on the screen. The visible interval is written only after this
    // redraw.
    update_chart(0);
    rangeOf(fakeScreen, ChartAxis::X) = c.from;
    // The control has already moved when its callback runs, so a refused change has to put the
    // switch back as well as leave the mode alone.
    fakeScreen.xAxisSwitch = c.to; // where the user's click left it
    // Without this the message of the refused case would still stand when the next case expects an
    // empty line.
    fakeScreen.statusLine.clear();

    xAxisTimeRecordsCallBack(c.to);

    EXPECT_EQ(chart.xAxisMode, c.mode);
    EXPECT_EQ(fakeScreen.xAxisLabels, c.mode) << "the labels follow the axis";
    EXPECT_EQ(fakeScreen.xAxisSwitch, c.mode) << "and so does the switch";
    EXPECT_TRUE(fakeScreen.xAxisSwitchEnabled);
    EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::X).min, c.expected.min, 1e-9);
    EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::X).max, c.expected.max, 1e-9);
    if (c.refused) {
      EXPECT_EQ(fakeScreen.statusLine, "No sample rate: the time axis cannot be shown!");
      EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_RED);
    } else {
      EXPECT_EQ(fakeScreen.statusLine, "");
    }
    // A redraw with rescale would take the ranges of the data and throw the converted interval
    // away.
    EXPECT_FALSE(fakeScreen.chart.rescale);
    const ChartSeries &t = fakeScreen.chart.series.front();
    // The second record shows the mode best: its x is one interval after T0 on a time axis and 2
    // on a record axis.
    EXPECT_EQ(t.x[1], c.mode == XAXIS_TIME ? T0 + c.rate : 2.0) << "x values of the axis's mode";

    // The next redraw (a check box) still draws into the visible interval.
    cShowChannelCallBack(CHANNEL_HUMIDITY, true);
    const AxisRange x = rangeOf(fakeScreen, ChartAxis::X);
    const std::vector<double> &xs = fakeScreen.chart.series.front().x;
    // Holds for the narrowest interval too: in 1.5..2.5 only record 2 is in view. Had the redraw
    // left the x values in the other mode, none would be.
    EXPECT_TRUE(std::any_of(xs.begin(), xs.end(), [&](double v) { return v >= x.min && v <= x.max; }))
        << "every line out of view";
  }
}

TEST_F(ChartAxes, SwitchConvertsWithTheShownDataSet) {
  // Only the comparison set is shown: it is the reference.
  fillDataSet(1, plainRecords(100), 'C', T0 + 1000, 30);
  deriveRanges();
  update_chart(1);
  // The full view 1..100 has to be converted with the second set's own start and its 30 s
  // interval, as the first set holds no records.
  xAxisTimeRecordsCallBack(XAXIS_TIME);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).min, T0 + 1000);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).max, T0 + 1000 + 99 * 30);
}

struct DateCase {
  const char *name;
  double xMin;
  unsigned char dateFormat;
  const char *expected;
};

// Times are seconds from 2000-01-01. Midnight falls between T0 + 30000 and T0 + 37800, hence the
// two dates. 86399.9 is just short of a full day of 86400 s, so rounding up would show the wrong
// date. Negative values and NaN show the first date, and 1e12 shows the day on which an unsigned
// 32-bit count of seconds ends.
const DateCase dateCases[] = {
    {"left end's date", T0 + 30000.0, DATE_FORMAT_YMD, "[2010-05-20]"},
    {"configured order", T0 + 37800.0, DATE_FORMAT_DMY, "[21-05-2010]"},
    {"a fraction is cut", 86399.9, DATE_FORMAT_YMD, "[2000-01-01]"},
    {"zero", 0, DATE_FORMAT_YMD, "[2000-01-01]"},
    {"below zero", -5e9, DATE_FORMAT_MDY, "[01-01-2000]"},
    {"beyond the counter", 1e12, DATE_FORMAT_YMD, "[2136-02-07]"},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), DATE_FORMAT_YMD, "[2000-01-01]"},
};

TEST_F(ChartAxes, DateLabelShowsTheLeftEndInTimeMode) {
  fillDataSet(0, plainRecords(10));
  deriveRanges();
  chart.xAxisMode = XAXIS_TIME;
  update_chart(1);
  for (const DateCase &c : dateCases) {
    SCOPED_TRACE(c.name);
    sLocal.dateFormat = c.dateFormat;
    // Only the left end changes from case to case; the right end stays fixed because the label
    // must not depend on it.
    rangeOf(fakeScreen, ChartAxis::X) = {c.xMin, 4e9};
    mDataChartCallBack(ChartEvent::Zoom);
    EXPECT_EQ(fakeScreen.xAxisDate, c.expected);
  }
  // The last case left NaN as the left end, so a real interval, the 9 * 60 s of the ten records,
  // is put back before the switch converts it.
  rangeOf(fakeScreen, ChartAxis::X) = {T0, T0 + 540};
  xAxisTimeRecordsCallBack(XAXIS_RECORDS);
  EXPECT_EQ(fakeScreen.xAxisDate, "") << "record mode";
}

// Aligned by time of day, the label says how far data set 2 was moved: one
// day, or any other count of days.
TEST_F(ChartAxes, DateLabelOfAlignedSetsSaysTheShift) {
  const struct {
    int laterDays; // data set 2's first day after data set 1's
    const char *expected;
  } cases[] = {
      {-1, "[2010-05-20]  data set 2 shifted +1 day"},   {1, "[2010-05-20]  data set 2 shifted -1 day"},
      {0, "[2010-05-20]  data set 2 shifted +0 days"},   {-2, "[2010-05-20]  data set 2 shifted +2 days"},
      {12, "[2010-05-20]  data set 2 shifted -12 days"},
  };
  fillDataSet(0, plainRecords(10));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.laterDays);
    fillDataSet(1, plainRecords(10), 'C', T0 + static_cast<uint32_t>(c.laterDays * 86400));
    deriveRanges();
    alignDaysCallBack(true);
    EXPECT_EQ(fakeScreen.xAxisDate, c.expected);
  }
}

TEST_F(ChartAxes, TwoDataSetsForceRecordNumbers) {
  fillDataSet(0, plainRecords(10));
  deriveRanges();
  chart.xAxisMode = XAXIS_TIME;
  update_chart(1);
  // The date must be there first, otherwise the empty label at the end would prove nothing.
  ASSERT_EQ(fakeScreen.xAxisDate, "[2010-05-20]");
  fillDataSet(1, plainRecords(10));
  deriveRanges();
  update_chart(1);
  // The redraw changes the mode in the state, not just on the screen, so the time mode asked for
  // earlier is given up.
  EXPECT_EQ(chart.xAxisMode, XAXIS_RECORDS);
  EXPECT_EQ(fakeScreen.xAxisSwitch, XAXIS_RECORDS);
  EXPECT_FALSE(fakeScreen.xAxisSwitchEnabled);
  EXPECT_EQ(fakeScreen.chart.xAxisLabels, XAXIS_RECORDS);
  EXPECT_EQ(fakeScreen.xAxisDate, "");
}

} // namespace
