// SPDX-License-Identifier: GPL-3.0-or-later
// The decays of CO2 in the chart plan: found where the data change, planned
// on the CO2 line's mapping, switched off and on by the chart menu's item,
// which local.ini keeps only once it was switched off.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "base/bounded_copy.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/state.h"
#include "display/decay_marks.h"
#include "display/redraw.h"
#include "display/state.h"
#include "support/data_set_fill.h"
#include "support/logic_fixture.h"

namespace {

// An hour at 1400 ppm, then a fall at 2 air changes an hour towards 420 ppm
// for three hours, a record a minute from 2010-05-20 14:30, a Thursday: the
// decay starts at 15:30, in the occupied hours.
std::vector<Record> emptyingRoom() {
  std::vector<Record> r(60, Record{21.5, 1400, 45});
  for (int minute = 0; minute <= 180; ++minute)
    r.push_back({21.5, std::round(420 + 980 * std::exp(-2.0 * minute / 60.0)), 45});
  return r;
}

std::string fileText(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class DecayMarksPlan : public LogicTest {};

TEST_F(DecayMarksPlan, MarksFollowTheDataAndTheMenuItemAndKeepTheZoom) {
  fillDataSet(0, emptyingRoom());
  dataSetsChanged(0);
  ASSERT_EQ(fakeScreen.chart.decays.size(), 1u);
  const DecayMark &mark = fakeScreen.chart.decays[0];
  EXPECT_TRUE(mark.estimable);
  EXPECT_EQ(mark.label, "2.0 /h");
  ASSERT_FALSE(mark.y.empty());
  // On the humidity axis as the CO2 line: back in ppm it starts near the
  // occupied level.
  EXPECT_NEAR((mark.y.front() - ranges.coefB) / ranges.coefA, 1400, 60);
  EXPECT_EQ(mark.x.front(), mark.labelX);

  for (bool on : {false, true}) {
    const int charts = fakeScreen.chartsShown;
    decayMarksCallBack(on);
    EXPECT_EQ(fakeScreen.decayMarksChecked, on ? 1 : 0);
    EXPECT_EQ(fakeScreen.chartsShown, charts + 1) << "the chart is redrawn at once";
    EXPECT_EQ(fakeScreen.chart.decays.size(), on ? 1u : 0u);
    EXPECT_FALSE(fakeScreen.chart.rescale) << "the user's zoom stays";
  }

  // Data without a fall leave no mark of the one before.
  fillDataSet(0, plainRecords(20));
  dataSetsChanged(0);
  EXPECT_TRUE(fakeScreen.chart.decays.empty());
}

TEST_F(DecayMarksPlan, SwitchedOffStaysOffAtTheNextStartAndOnIsNeverWritten) {
  end_saveInformation();
  EXPECT_EQ(fileText(iniPath()).find("Show Decays"), std::string::npos) << "nothing changed, nothing written";

  decayMarksCallBack(false);
  end_saveInformation();
  const std::string saved = fileText(iniPath());
  EXPECT_NE(saved.find("Show Decays = 0"), std::string::npos) << saved;
  resetProgramState();
  copyText(program.prjDirName, programDir.path().toLocal8Bit().constData());
  startProgram();
  EXPECT_FALSE(decayMarks.shown) << saved;
  EXPECT_EQ(fakeScreen.decayMarksChecked, 0);
}

} // namespace
