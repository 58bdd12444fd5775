// SPDX-License-Identifier: GPL-3.0-or-later
// The user's commands on the chart: clear, redraw, the channel check boxes and
// the zoom style.
#include "core/clear_command.h"
#include "core/state.h"
#include "data/record_table.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace {

// Drives the chart commands as callbacks against the fake screen. One helper builds the state a
// command starts from, the other checks the whole state that a completed clear must leave behind
// in flags, data sets, chart, axes and table.
class ChartCommands : public LogicTest {
protected:
  // A download of 20 records that was not saved, shown in time mode.
  void downloadNotSaved() {
    fillDataSet(0, plainRecords(20));
    dataFlags.loggerConnected = 1;
    // Downloaded but with file1Saved at 0 is the combination that makes a clear ask first. Both
    // flags are needed for that question.
    dataFlags.loggerDownloaded = 1;
    dataFlags.file1Saved = 0;
    deriveRanges();
    // Must be set before update_chart, which draws with the mode it finds. Time mode survives here
    // because only one data set is loaded; two would force record numbers.
    chart.xAxisMode = XAXIS_TIME;
    update_chart(1);
    update_table(0);
    // A failed ASSERT leaves only this helper, so the calling test would still go on.
    ASSERT_EQ(fakeScreen.chart.series.size(), 3u);
  }

  void expectStartUpPicture() {
    EXPECT_EQ(dataFlags.fileFirst, 0);
    EXPECT_EQ(dataFlags.fileSecond, 0);
    EXPECT_EQ(dataFlags.file1Saved, 1);
    EXPECT_EQ(dataFlags.loggerConnected, 0);
    EXPECT_EQ(dataFlags.loggerDownloaded, 0);
    EXPECT_EQ(dataFlags.downloadCmd, 0);
    EXPECT_EQ(dataSets.loggedLength[0], 0);
    EXPECT_EQ(dataSets.loggedLength[1], 0);
    EXPECT_TRUE(fakeScreen.chart.series.empty());
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).min, 1);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).max, 1000);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Temperature).min, 0);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Temperature).max, 50);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Humidity).min, 0);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Humidity).max, 100);
    // The CO2 limits are computed back through the linear mapping onto the humidity axis, hence
    // the tolerance, while the other axes are compared exactly.
    EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).min, 0, 1e-9);
    EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).max, 9999, 1e-9);
    for (int set = 0; set < 2; ++set) {
      EXPECT_FALSE(fakeScreen.legendEnabled[set]) << set;
      EXPECT_FALSE(fakeScreen.fileNameEnabled[set]) << set;
    }
    EXPECT_EQ(fakeScreen.xAxisSwitch, XAXIS_RECORDS);
    EXPECT_FALSE(fakeScreen.xAxisSwitchEnabled);
    EXPECT_EQ(fakeScreen.xAxisDate, "");
    EXPECT_TRUE(fakeScreen.table.choices.empty());
    EXPECT_EQ(fakeScreen.table.set, -1);
    EXPECT_EQ(fakeScreen.table.rows, 5);
  }
};

TEST_F(ChartCommands, ClearAnsweredNoKeepsEverything) {
  downloadNotSaved();
  // Counted after the helper has drawn, so any later difference comes from the clear itself.
  const int charts = fakeScreen.chartsShown, tables = fakeScreen.tablesShown;
  fakeScreen.confirmAnswer = false;

  cClearCallBack();

  expectUnsavedDownloadQuestion();
  EXPECT_EQ(dataFlags.fileFirst, 1);
  EXPECT_EQ(dataFlags.loggerDownloaded, 1);
  EXPECT_EQ(dataFlags.loggerConnected, 1);
  EXPECT_EQ(dataSets.loggedLength[0], 20);
  EXPECT_EQ(fakeScreen.chartsShown, charts);
  EXPECT_EQ(fakeScreen.tablesShown, tables);
}

TEST_F(ChartCommands, ClearAnsweredYesReturnsToTheStartUpPicture) {
  downloadNotSaved();
  // Filled after the last draw, so the clear has to empty a second set that the chart has not
  // shown yet.
  fillDataSet(1, plainRecords(30));
  dataFlags.downloadCmd = 1;

  cClearCallBack();

  expectUnsavedDownloadQuestion();
  expectStartUpPicture();
}

TEST_F(ChartCommands, ClearWithoutUnsavedDownloadAsksNothing) {
  fillDataSet(0, plainRecords(20));
  fillDataSet(1, plainRecords(30), 'F');
  deriveRanges();
  update_chart(1);
  // Empties the record of message boxes, so that the check below speaks for the clear alone.
  fakeScreen.boxes.clear();
  // Put out of step with the humidity axis and without an event, so the clear has to set the CO2
  // scale itself.
  rangeOf(fakeScreen, ChartAxis::Co2) = {1, 2};

  cClearCallBack();

  EXPECT_TRUE(fakeScreen.boxes.empty());
  expectStartUpPicture();
}

TEST_F(ChartCommands, RedrawReturnsTheAxesToTheDataRanges) {
  for (void (*redraw)() : {cRedrawCallBack, mRedrawCallBack}) {
    fillDataSet(0, {{18.3, 400, 30}, {24.9, 2000, 60}, {20, 900, 45}});
    deriveRanges();
    update_chart(1);
    rangeOf(fakeScreen, ChartAxis::X) = {1.5, 2};
    rangeOf(fakeScreen, ChartAxis::Temperature) = {19, 20};
    rangeOf(fakeScreen, ChartAxis::Humidity) = {40, 50};
    // The zoom event carries the humidity range over to the CO2 scale. With coefA = 30 / 1600 =
    // 0.01875 and coefB = 30 - 0.01875 * 400 = 22.5, 40..50 % becomes about 933..1467 ppm, so all
    // four axes are off their data ranges before the redraw.
    mDataChartCallBack(ChartEvent::Zoom);
    dataSets.vCO2Ptr[0][0] = -1; // stale: the redraw maps the CO2 series again

    redraw();

    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).min, 1);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).max, 3);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Temperature).min, 18.3);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Temperature).max, 24.9);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Humidity).min, 30);
    EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::Humidity).max, 60);
    EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).min, 400, 1e-9);
    EXPECT_NEAR(rangeOf(fakeScreen, ChartAxis::Co2).max, 2000, 1e-9);
    // The CO2 series comes last and holds values on the humidity scale: 400 ppm gives 0.01875 *
    // 400 + 22.5 = 30, which must have replaced the -1.
    EXPECT_NEAR(fakeScreen.chart.series.back().y[0], 30.0, 1e-9);
  }
}

TEST_F(ChartCommands, AOneRecordFileLoadedOverADownloadReplacesItsCurves) {
  downloadNotSaved();
  // What a load leaves: the new data set, its ranges and a redraw with them.
  fillDataSet(0, {{18.5, 700, 35}});
  dataFlags.loggerConnected = 0;
  dataFlags.file1Saved = 1;
  deriveRanges();
  update_chart(1);
  for (void (*redraw)() : {cRedrawCallBack, mRedrawCallBack}) {
    redraw();
    ASSERT_EQ(fakeScreen.chart.series.size(), 3u);
    for (const ChartSeries &series : fakeScreen.chart.series) {
      // Still in time mode from the download, so x is the record's time and not 1. Comparing the
      // whole vector also proves that none of the 20 earlier points is left.
      EXPECT_EQ(series.x, (std::vector<double>{T0})) << series.channel;
      ASSERT_EQ(series.y.size(), 1u);
    }
    EXPECT_EQ(fakeScreen.chart.series[0].y[0], 18.5);
    // A single record has equal first and last times. The strict comparisons demand a range
    // widened on both sides, so the point lies inside the axis.
    EXPECT_LT(rangeOf(fakeScreen, ChartAxis::X).min, T0);
    EXPECT_GT(rangeOf(fakeScreen, ChartAxis::X).max, T0);
  }
}

TEST_F(ChartCommands, ChannelCheckBoxRedrawsWithoutRescale) {
  fillDataSet(0, plainRecords(20));
  deriveRanges();
  update_chart(1);
  // Narrower than the data's 1..20, so a rescale by the check box would show up as a changed
  // minimum.
  rangeOf(fakeScreen, ChartAxis::X) = {5, 9};

  cShowChannelCallBack(CHANNEL_HUMIDITY, false);
  ASSERT_EQ(fakeScreen.chart.series.size(), 2u);
  EXPECT_EQ(fakeScreen.chart.series[0].channel, CHANNEL_TEMPERATURE);
  EXPECT_EQ(fakeScreen.chart.series[1].channel, CHANNEL_CO2);
  EXPECT_FALSE(fakeScreen.chart.rescale);
  EXPECT_EQ(rangeOf(fakeScreen, ChartAxis::X).min, 5);

  cShowChannelCallBack(CHANNEL_HUMIDITY, true);
  EXPECT_EQ(fakeScreen.chart.series.size(), 3u);
}

TEST_F(ChartCommands, ZoomStyleTwoAlone) {
  zoomStyleCallBack(2);
  EXPECT_EQ(fakeScreen.zoomStyle, 2);
  EXPECT_EQ(chart.zoomStyle, 2);
  // A rejected value must leave both the screen and the stored style at the previous 2.
  zoomStyleCallBack(4); // no such menu item
  EXPECT_EQ(fakeScreen.zoomStyle, 2);
  EXPECT_EQ(chart.zoomStyle, 2);
}

} // namespace
