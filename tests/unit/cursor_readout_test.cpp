// SPDX-License-Identifier: GPL-3.0-or-later
// The read-out at the chart's cursor and the periodic refresh that draws it,
// the hover labels of the file names and the port status.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/state.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "link/state.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace {

class CursorReadout : public LogicTest {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    // Each record is temperature, CO2, humidity. Errors are spread so that every channel of this
    // set has one, with codes of one and of three digits.
    fillDataSet(0, {{21.5, 412.6, 45.3}, {-3.25, 399.4, err(5)}, {err(123), err(7), 50.0}});
    fillDataSet(1, {{70.1, 1500, 33.3}, {71.0, 1499.5, 34.0}}, 'F');
    deriveRanges();
  }

  std::string readout(int set, int channel, int index) {
    // The buffer starts uninitialised, so the cases that expect an empty text also check that a
    // terminator is written when there is no such point.
    char text[80];
    cursorReadoutText(set, channel, index, text, sizeof text);
    return text;
  }
};

TEST_F(CursorReadout, TextNamesSeriesPointTimeAndValue) {
  // The point's index follows the series name without a space, so " CO20#" is CO2 at point 0. CO2
  // is shown in whole ppm (412.6 as 413), the other channels with one decimal, and an error code
  // with at least two digits.
  const struct {
    int set, channel, index;
    const char *expected;
  } cases[] = {
      {0, CHANNEL_TEMPERATURE, 0, " Air Temp.0# 2010-05-20 14:30:00 21.5C"},
      {0, CHANNEL_CO2, 0, " CO20# 2010-05-20 14:30:00 413ppm"},
      {0, CHANNEL_HUMIDITY, 0, " Humidity0# 2010-05-20 14:30:00 45.3%"},
      {0, CHANNEL_TEMPERATURE, 1, " Air Temp.1# 2010-05-20 14:31:00 -3.2C"},
      {0, CHANNEL_CO2, 1, " CO21# 2010-05-20 14:31:00 399ppm"},
      {0, CHANNEL_HUMIDITY, 1, " Humidity1# 2010-05-20 14:31:00 E05"},
      {0, CHANNEL_TEMPERATURE, 2, " Air Temp.2# 2010-05-20 14:32:00 E123"},
      {0, CHANNEL_CO2, 2, " CO22# 2010-05-20 14:32:00 E07"},
      {1, CHANNEL_TEMPERATURE, 1, " Air Temp.1# 2010-05-20 14:31:00 71.0F"},
      {1, CHANNEL_CO2, 1, " CO21# 2010-05-20 14:31:00 1500ppm"},
      // Outside the data sets: nothing.
      {0, CHANNEL_TEMPERATURE, 3, ""},
      {1, CHANNEL_TEMPERATURE, -1, ""},
      {2, CHANNEL_TEMPERATURE, 0, ""},
      {0, 3, 0, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(readout(c.set, c.channel, c.index), c.expected) << c.set << "/" << c.channel << "/" << c.index;
}

TEST_F(CursorReadout, AnyValueStaysInsideTheBuffer) {
  const double values[] = {1e300,
                           -1e300,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           VALUE_ERROR_BASE + 3e9,
                           1e19};
  for (double v : values) {
    for (int channel = 0; channel < 3; ++channel) {
      SCOPED_TRACE(::testing::Message() << v << " channel " << channel);
      // All three channels get the value, so whichever one the loop reads out meets it.
      dataSets.vTemPtr[0][0] = dataSets.vTem2Ptr[0][0] = dataSets.vRhPtr[0][0] = v;
      // Size 1 has room for the terminator alone, 20 is shorter than a usual read-out, and 80 is
      // what the other tests pass.
      for (std::size_t size : {std::size_t{1}, std::size_t{20}, std::size_t{80}}) {
        char text[100];
        // The array is longer than any size tried, and the filling makes a write to text[size],
        // the first byte past the buffer, visible.
        std::memset(text, '#', sizeof text);
        cursorReadoutText(0, channel, 0, text, size);
        EXPECT_LT(std::strlen(text), size);
        EXPECT_EQ(text[size], '#') << "written past the buffer";
      }
    }
  }
  char text[80];
  dataSets.vRhPtr[0][0] = VALUE_ERROR_BASE + 3e9; // a code beyond any int
  cursorReadoutText(0, CHANNEL_HUMIDITY, 0, text, sizeof text);
  EXPECT_EQ(std::string(text), " Humidity0# 2010-05-20 14:30:00 E3000000000");
}

class CursorRefresh : public CursorReadout {
protected:
  void SetUp() override {
    CursorReadout::SetUp();
    // The chart must be drawn before any click, because clickOn() takes its plot handles from
    // arrPlotHandle.
    update_chart(1);
    chart.cursorSwitch = true;
    session.tick100msCnt = 1; // the next refresh of hover labels and port is four ticks away
  }
  // Puts the fake cursor on a point and calls the chart's callback directly. The click only sets
  // the count of ticks to show; the text itself appears with the next tick().
  void clickOn(int set, int channel, int index) {
    fakeScreen.cursor = {true, chart.arrPlotHandle[set][channel], index};
    mDataChartCallBack(ChartEvent::LeftClick);
  }
};

TEST_F(CursorRefresh, ClickShowsTheReadOutForThreeTicks) {
  clickOn(0, CHANNEL_CO2, 0);
  tick();
  EXPECT_TRUE(fakeScreen.cursorVisible);
  EXPECT_EQ(fakeScreen.cursorText, " CO20# 2010-05-20 14:30:00 413ppm");
  EXPECT_GT(chart.plotTextHandle, 0);

  // The cursor moves along; the read-out follows it.
  fakeScreen.cursor.index = 1;
  tick();
  EXPECT_EQ(fakeScreen.cursorText, " CO21# 2010-05-20 14:31:00 399ppm");
  // Two of the three ticks are used up, so the first of these draws the last read-out and the
  // other two draw none, which leaves the total at 3.
  tick(3);
  EXPECT_EQ(fakeScreen.cursorTextsShown, 3);
  EXPECT_EQ(chart.updateCursorText, 0);

  // Once the count has run out, a new click starts the read-out again, here on the Fahrenheit set.
  clickOn(1, CHANNEL_TEMPERATURE, 0);
  tick();
  EXPECT_EQ(fakeScreen.cursorText, " Air Temp.0# 2010-05-20 14:30:00 70.1F");
}

TEST_F(CursorRefresh, SwitchOffHidesTheCursorAndRemovesTheText) {
  clickOn(0, CHANNEL_TEMPERATURE, 0);
  tick();
  ASSERT_TRUE(fakeScreen.cursorTextShown);

  chart.cursorSwitch = false;
  // One tick has already lowered the count to 2, so the 3 expected next can only come from this
  // click.
  clickOn(0, CHANNEL_TEMPERATURE, 0);
  EXPECT_EQ(chart.updateCursorText, 3) << "the click counts all the same";
  tick();
  EXPECT_FALSE(fakeScreen.cursorVisible);
  EXPECT_FALSE(fakeScreen.cursorTextShown);
  // -2 marks that no read-out text is on the chart; a text that is shown has a handle above 0.
  EXPECT_EQ(chart.plotTextHandle, -2);
}

TEST_F(CursorRefresh, ChartNotActiveHidesTheCursor) {
  clickOn(0, CHANNEL_TEMPERATURE, 0);
  tick();
  // The switch stays on and ticks are left from the click, so the inactive chart alone has to hide
  // the cursor.
  fakeScreen.cursor.active = false;
  tick();
  EXPECT_FALSE(fakeScreen.cursorVisible);
  EXPECT_FALSE(fakeScreen.cursorTextShown);
}

TEST_F(CursorRefresh, RedrawDropsTheReadOut) {
  clickOn(0, CHANNEL_TEMPERATURE, 0);
  tick();
  // No tick follows, so the redraw itself must reset the text's handle.
  update_chart(0);
  EXPECT_EQ(chart.plotTextHandle, -2);
}

TEST_F(CursorRefresh, PlotOutsideTheSeriesSkipsTheTick) {
  session.tick100msCnt = 4; // the next tick is a fifth one
  // This handle lies beyond those given out so far, so it matches no series.
  fakeScreen.cursor = {true, chart.nextPlotHandle + 100, 0};
  mDataChartCallBack(ChartEvent::LeftRelease);
  const int hoverRefreshes = fakeScreen.hoverRefreshes;
  // Cleared so that a refresh would show: with no port selected it would write "Invalid port
  // number!" again.
  fakeScreen.portStatus = "";
  tick();
  EXPECT_EQ(fakeScreen.hoverRefreshes, hoverRefreshes);
  EXPECT_EQ(fakeScreen.portStatus, "");
  EXPECT_EQ(fakeScreen.cursorTextsShown, 0);

  // With no plot under the cursor only the read-out ends.
  session.tick100msCnt = 4;
  // Handle 0 means no plot at all, unlike the unknown handle above: the tick goes on to the hover
  // labels and the port status.
  fakeScreen.cursor.handle = 0;
  tick();
  EXPECT_EQ(fakeScreen.hoverRefreshes, hoverRefreshes + 1);
  EXPECT_EQ(fakeScreen.portStatus, "Invalid port number!");
  EXPECT_EQ(fakeScreen.cursorTextsShown, 0);
}

TEST_F(CursorRefresh, HoverLabelsAndPortStatusEveryFifthTick) {
  // From 0 the first four ticks must leave the labels alone and the fifth refresh them.
  session.tick100msCnt = 0;
  dataFlags.fileSecond = 0;
  const int before = fakeScreen.hoverRefreshes;
  tick(4);
  EXPECT_EQ(fakeScreen.hoverRefreshes, before);
  tick();
  EXPECT_EQ(fakeScreen.hoverRefreshes, before + 1);
  EXPECT_TRUE(fakeScreen.hoverFirst);
  EXPECT_FALSE(fakeScreen.hoverSecond);
  EXPECT_EQ(fakeScreen.portStatus, "Invalid port number!");

  selectFakePort(3);
  ports.COMPortOpened = 1;
  // The two file flags are swapped, so the labels must follow the flags at each refresh and not
  // keep their first state. Five more ticks are needed, as the count begins anew.
  dataFlags.fileFirst = 0;
  dataFlags.fileSecond = 1;
  tick(5);
  EXPECT_EQ(fakeScreen.hoverRefreshes, before + 2);
  EXPECT_FALSE(fakeScreen.hoverFirst);
  EXPECT_TRUE(fakeScreen.hoverSecond);
  EXPECT_EQ(fakeScreen.portStatus, "COM3 opened.");
}

} // namespace
