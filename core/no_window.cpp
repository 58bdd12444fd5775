// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/no_window.h"

#include "base/series_style.h"

// Stores names and axis ranges in member arrays, so a read returns the last value set.
void NoWindow::setDataSetText(int set, std::string_view fileName, std::string_view) {
  if (validSet(set))
    dataSetName_[set] = fileName;
}

// An invalid set reads like one never named: empty.
std::string NoWindow::dataSetName(int set) { return validSet(set) ? dataSetName_[set] : std::string(); }

// The axis value is the index, so it must lie in 0..3.
AxisRange NoWindow::chartRange(ChartAxis axis) { return ranges_[static_cast<int>(axis)]; }

void NoWindow::setChartRange(ChartAxis axis, AxisRange range) { ranges_[static_cast<int>(axis)] = range; }

ChartCursor NoWindow::chartCursor() { return {}; }
