// SPDX-License-Identifier: GPL-3.0-or-later
// The CO2 comfort bands in the chart plan: their thresholds as local.ini gives
// them, when they are drawn at all, and the chart menu's item.
#include <fstream>
#include <sstream>
#include <string>

#include "base/bounded_copy.h"
#include "base/series_style.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace {

// Follows the CO2 comfort bands from the text of local.ini to the chart plan that the fake screen
// receives. Each BandCase is one row for a single parameterised test, which writes the ini, starts
// the program, arranges data, derives the ranges and redraws, in that order. The tests after it
// drive the menu's callback directly, once over a drawn chart and once across a save and a
// restart. All of them work on the same global program state.
struct BandCase {
  const char *name;
  const char *ini;     // appended to the default local.ini
  void (*arrange)();   // after start-up, before the redraw
  bool shown;          // the plan carries the bands
  int menuChecked;     // the chart menu's mark after start-up
  double threshold[3]; // in the plan whether shown or not
  const char *legend[4];
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const BandCase &c, std::ostream *os) { *os << c.name; }

// fillDataSet takes arguments, so this wrapper makes it fit the arrange pointer; the lambdas in
// the table fit too because they capture nothing.
void fillFirstSet() { fillDataSet(0, plainRecords(20)); }

// Rows that expect no bands still list thresholds and legends, as the plan carries them either
// way. A key left out of the ini keeps its default: with only Good Below = 600 given, the next
// band reads 600–1400.
const BandCase bandCases[] = {
    {"DefaultsWithData",
     "",
     fillFirstSet,
     true,
     1,
     {1000, 1400, 2000},
     {"good < 1000 ppm", "moderate 1000\u20131400", "poor 1400\u20132000", "bad \u2265 2000"}},
    {"ThresholdsFromLocalIni",
     "[CO2Bands]\r\nShow = 1\r\nGood Below = 800\r\nModerate Below = 1200\r\nPoor Below = 1500\r\n",
     fillFirstSet,
     true,
     1,
     {800, 1200, 1500},
     {"good < 800 ppm", "moderate 800\u20131200", "poor 1200\u20131500", "bad \u2265 1500"}},
    {"SwitchedOffInLocalIni",
     "[CO2Bands]\r\nShow = 0\r\nGood Below = 600\r\n",
     fillFirstSet,
     false,
     0,
     {600, 1400, 2000},
     {"good < 600 ppm", "moderate 600\u20131400", "poor 1400\u20132000", "bad \u2265 2000"}},
    {"Co2ChannelHidden",
     "",
     [] {
       // The data goes in first, so the hidden channel is the one reason left for the bands to be
       // missing.
       fillFirstSet();
       chart.showChannel[CHANNEL_CO2] = false;
     },
     false,
     1,
     {1000, 1400, 2000},
     {"good < 1000 ppm", "moderate 1000\u20131400", "poor 1400\u20132000", "bad \u2265 2000"}},
    // An empty chart's CO2 scale is a placeholder: no bands over it.
    {"NoData",
     "",
     [] {},
     false,
     1,
     {1000, 1400, 2000},
     {"good < 1000 ppm", "moderate 1000\u20131400", "poor 1400\u20132000", "bad \u2265 2000"}},
    {"ConnectedButNothingDownloaded",
     "",
     [] { dataFlags.loggerConnected = 1; },
     false,
     1,
     {1000, 1400, 2000},
     {"good < 1000 ppm", "moderate 1000\u20131400", "poor 1400\u20132000", "bad \u2265 2000"}},
    {"OnlyTheComparisonSet",
     "",
     [] { fillDataSet(1, plainRecords(20)); },
     true,
     1,
     {1000, 1400, 2000},
     {"good < 1000 ppm", "moderate 1000\u20131400", "poor 1400\u20132000", "bad \u2265 2000"}},
};

class Co2BandPlanTest : public LogicTest, public ::testing::WithParamInterface<BandCase> {
protected:
  // Start-up reads local.ini, so it has to wait until the test body has written the case's text.
  Co2BandPlanTest() { startAutomatically = false; }
};

TEST_P(Co2BandPlanTest, PlanCarriesTheBandsAsLocalIniAndTheChannelsSay) {
  const BandCase &c = GetParam();
  writeIni(defaultIni + c.ini);
  startProgram();
  // Checked before arrange runs: the mark follows the setting and not the data, so rows without
  // data still expect 1.
  EXPECT_EQ(fakeScreen.co2BandsChecked, c.menuChecked);
  c.arrange();
  deriveRanges();
  update_chart(1);
  const Co2BandPlan &bands = fakeScreen.chart.co2Bands;
  EXPECT_EQ(bands.shown, c.shown);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(bands.threshold[i], c.threshold[i]) << i;
  for (int i = 0; i < CO2_BAND_COUNT; ++i)
    EXPECT_STREQ(bands.legend[i], c.legend[i]) << i;
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Bands, Co2BandPlanTest, ::testing::ValuesIn(bandCases),
                         [](const auto &info) { return std::string(info.param.name); });

class Co2BandsMenu : public LogicTest {};

TEST_F(Co2BandsMenu, TogglesTheBandsAndTheMarkAndKeepsTheZoom) {
  fillDataSet(0, plainRecords(20));
  deriveRanges();
  update_chart(1);
  ASSERT_TRUE(fakeScreen.chart.co2Bands.shown);
  const std::size_t series = fakeScreen.chart.series.size();

  // The bands are on at this point, so off comes first and both passes are real changes.
  for (bool on : {false, true}) {
    // Counted anew in each pass, so that one toggle must cause exactly one redraw.
    const int charts = fakeScreen.chartsShown;
    co2BandsCallBack(on);
    EXPECT_EQ(co2Bands.shown, on ? 1 : 0);
    EXPECT_EQ(fakeScreen.co2BandsChecked, on ? 1 : 0);
    EXPECT_EQ(fakeScreen.chartsShown, charts + 1) << "the chart is redrawn at once";
    EXPECT_EQ(fakeScreen.chart.co2Bands.shown, on);
    EXPECT_FALSE(fakeScreen.chart.rescale) << "the user's zoom stays";
    EXPECT_EQ(fakeScreen.chart.series.size(), series) << "the lines stay";
  }
}

TEST_F(Co2BandsMenu, SwitchedOffStaysOffAtTheNextStart) {
  co2BandsCallBack(false);
  // This writes the setting to local.ini. The reset further down then clears the memory, so a 0
  // after the restart has to come from the file.
  end_saveInformation();

  std::ifstream file(iniPath(), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::string saved = text.str();
  resetProgramState();
  // The directory is set again after the reset, so that the start finds the local.ini just saved.
  copyText(program.prjDirName, programDir.path().toLocal8Bit().constData());
  startProgram();
  EXPECT_EQ(co2Bands.shown, 0) << saved;
  EXPECT_EQ(fakeScreen.co2BandsChecked, 0);
}

} // namespace
