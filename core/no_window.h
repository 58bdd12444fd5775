// SPDX-License-Identifier: GPL-3.0-or-later
// The window screen of a program without a window (the command line): it
// draws nothing, and gives back what the logic set and reads again, as a
// window would: the data sets' names and the chart's axis ranges.
#pragma once

#include <string>

#include "base/series_style.h"
#include "display/chart_plan.h"
#include "seams/screen.h"

class NoWindow final : public WindowScreen {
public:
  void setPortStatus(std::string_view) override {}
  void setPortChecked(int, bool) override {}
  void setPortAvailable(int, bool) override {}
  void setPortLabel(int, std::string_view, std::string_view) override {}
  void setDataSetText(int set, std::string_view fileName, std::string_view description) override;
  std::string dataSetName(int set) override;
  void setDataSetEnabled(int, bool, bool) override {}
  void setLegendColour(int, int, int) override {}
  void setHoverLabelsVisible(bool) override {}
  void refreshHoverLabels(bool, bool) override {}
  void setZoomStyle(int) override {}
  void setCo2BandsChecked(bool) override {}
  void setDecayMarksChecked(bool) override {}
  void setAlignDaysChecked(bool) override {}
  void showChart(const ChartPlan &) override {}
  AxisRange chartRange(ChartAxis axis) override;
  void setChartRange(ChartAxis axis, AxisRange range) override;
  void setXAxisSwitch(int, bool) override {}
  void setXAxisLabels(int) override {}
  void setXAxisDate(std::string_view) override {}
  ChartCursor chartCursor() override;
  void setChartCursorVisible(bool) override {}
  void showCursorText(std::string_view) override {}
  void removeCursorText() override {}
  void showTable(const TablePlan &) override {}
  PrintResult printMainWindow() override { return PrintResult::Cancelled; }
  void showSetupPanel() override {}
  void setSetupId(std::string_view) override {}
  void setSetupSampleRate(int) override {}
  void setSetupClock(int, int, int) override {}
  void setSetupMemory(std::string_view) override {}
  void setSetupLoggerClock(std::string_view) override {}
  void endProgram() override {}

private:
  std::string dataSetName_[DATASET_COUNT];
  AxisRange ranges_[4] = {};
};
