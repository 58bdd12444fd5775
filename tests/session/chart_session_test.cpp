// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart shows after an exchange with the logger, driven tick by tick.
#include <string>
#include <vector>

#include "core/session.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "support/logic_fixture.h"
#include "support/data_set_fill.h"

namespace {

const std::string identity = "i QX-314 CO2LOG\r";
const std::string status100 = "m 300 60 C 1388 03E8\r";

using ChartSession = LogicTest;

TEST_F(ChartSession, ConnectionMapsTheComparisonSetsCo2Anew) {
  selectFakePort(3);
  fillDataSet(0, {{20, 400, 30}, {21, 2000, 60}});
  fillDataSet(1, {{20, 500, 40}, {21, 600, 50}, {22, 550, 45}});
  deriveRanges();
  update_chart(1);

  dataloggerInfoCallBack();
  tick();
  fakePorts.receive(3, identity);
  tick();
  fakePorts.receive(3, status100);
  tick();
  ASSERT_EQ(session.wState, SESSION_IDLE);
  ASSERT_EQ(dataFlags.loggerConnected, 1);

  // Data set 0 was emptied, so the ranges come from data set 1 alone: its CO2
  // 500..600 ppm now lies over humidity 40..50.
  ASSERT_EQ(dataSets.loggedLength[0], 0);
  EXPECT_DOUBLE_EQ(ranges.tmpMinVal[CHANNEL_CO2], 500);
  EXPECT_DOUBLE_EQ(ranges.tmpMaxVal[CHANNEL_HUMIDITY], 50);
  const ChartPlan &plan = fakeScreen.chart;
  ASSERT_EQ(plan.series.size(), 3u);
  const ChartSeries &co2 = plan.series.back();
  ASSERT_EQ(co2.set, 1);
  ASSERT_EQ(co2.channel, CHANNEL_CO2);
  ASSERT_EQ(co2.y.size(), 3u);
  EXPECT_NEAR(co2.y[0], 40.0, 1e-9);
  EXPECT_NEAR(co2.y[1], 50.0, 1e-9);
  EXPECT_NEAR(co2.y[2], 45.0, 1e-9);
  EXPECT_NEAR(fakeScreen.range[static_cast<int>(ChartAxis::Co2)].min, 500, 1e-9);
  EXPECT_NEAR(fakeScreen.range[static_cast<int>(ChartAxis::Co2)].max, 600, 1e-9);
}

} // namespace
