// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/decay_marks.h"

#include <cstring>
#include <string>

#include "data/air_change_days.h"
#include "data/datasets.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/state.h"
#include "seams/screen.h"

// Finds the CO2 decays in the shown data sets and stores each with its curve and label, then turns
// the stored ones into chart marks whenever update_chart builds a plan. A redraw only reads
// decayMarks.decays, so new records or report settings show up only after findShownDecays has run
// again.
void findShownDecays() {
  const bool shown[DATASET_COUNT] = {dataFlags.fileFirst || dataFlags.loggerConnected, dataFlags.fileSecond};
  DecayOptions options;
  options.outdoorCo2 = reportSettings.outdoorCo2;
  for (int set = 0; set < DATASET_COUNT; ++set) {
    std::vector<ShownDecay> &found = decayMarks.decays[set];
    // Emptied before the checks below, so a hidden or empty set keeps no decays of earlier data.
    found.clear();
    if (!shown[set])
      continue;
    const std::vector<DataRecord> records = dataSetRecords(set);
    if (records.empty())
      continue;
    // The array's size bounds the length, since an id may fill it without a terminating zero.
    const std::string logger(dataSets.eId[set], strnlen(dataSets.eId[set], sizeof dataSets.eId[set]));
    for (const Decay &d : findDecays(records, {}, dataSets.eSampleRate[set], reportSettings.hours, options,
                                     roomOfLogger(roomSettings, logger))) {
      found.push_back(
          {d.first, d.last, d.startCo2, d.estimable(), decayCurve(d, records, options.outdoorCo2), decayLabel(d)});
    }
  }
}

void decayMarksCallBack(bool shown) {
  decayMarks.shown = shown;
  windowScreen().setDecayMarksChecked(shown);
  update_chart(0);
}

// Leaves menu and chart alone; the next update_chart applies it.
void setDecayMarksShown(bool shown) { decayMarks.shown = shown; }

void planDecayMarks(std::vector<DecayMark> &marks, int set, int n, bool time, double shift, double a, double b) {
  if (!decayMarks.shown || !validSet(set))
    return;
  const auto xOf = [&](int i) {
    return time ? dataSets.rtcPtr[set][i] + shift : static_cast<double>(dataSets.xArrIdx[set][i]);
  };
  for (const ShownDecay &s : decayMarks.decays[set]) {
    // Records since replaced (a download still arriving) are not drawn.
    if (s.first < 0 || s.last >= n)
      continue;
    DecayMark mark;
    mark.set = set;
    mark.estimable = s.estimable;
    for (size_t k = 0; k < s.curve.size(); ++k) {
      // Curve point k belongs to record first + k: with first 40, point 3 takes the x of index 43.
      mark.x.push_back(xOf(s.first + static_cast<int>(k)));
      mark.y.push_back(a * s.curve[k] + b);
    }
    mark.labelX = xOf(s.first);
    mark.labelY = a * s.startCo2 + b;
    mark.label = s.label;
    marks.push_back(std::move(mark));
  }
}
