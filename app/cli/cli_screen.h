// The Screen seam for the command line: what the program would show becomes
// what the command reports. The status line and the boxes are kept for the
// command to read after each step; the chart, the table and the port menu
// have nothing to show on; no call ever waits for a person.
#pragma once

#include <string>
#include <vector>

#include "core/screen.h"
#include "display/chart_plan.h"

namespace cli {

class CliScreen final : public Screen {
public:
  struct Box {
    std::string title;
    std::string text;
  };

  // What the status line says now, and in which colour.
  const std::string &statusLine() const { return statusLine_; }
  int statusColour() const { return statusColour_; }
  // The boxes shown since the last takeBoxes, oldest first.
  std::vector<Box> takeBoxes();

  // The answer to every question: a tool that nobody watches says no unless
  // the command line said yes beforehand.
  void setConfirmAnswer(bool yes) { confirmAnswer_ = yes; }
  // The path the file dialogs "choose"; empty: the dialog is cancelled.
  void setChosenFile(std::string path) { chosenFile_ = std::move(path); }

  void setStatusLine(std::string_view text, int colour) override;
  void setPortStatus(std::string_view) override {}
  void showStatusPopup() override {}
  void setStatusPopupText(std::string_view) override {}
  // The command draws its own progress, from the counts it polls.
  void setStatusPopupProgress(int, int, int) override {}
  void removeTopPopup() override {}
  void message(std::string_view title, std::string_view text) override;
  bool confirm(std::string_view title, std::string_view text) override;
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
  void showChart(const ChartPlan &) override {}
  AxisRange chartRange(ChartAxis axis) override;
  void setChartRange(ChartAxis axis, AxisRange range) override;
  void setXAxisSwitch(int, bool) override {}
  void setXAxisLabels(int) override {}
  void setXAxisDate(std::string_view) override {}
  ChartCursor chartCursor() override { return {}; }
  void setChartCursorVisible(bool) override {}
  void showCursorText(std::string_view) override {}
  void removeCursorText() override {}
  void showTable(const TablePlan &) override {}
  std::string chooseFile(FileDialog, std::string_view, std::string_view) override { return chosenFile_; }
  PrintResult printMainWindow() override { return PrintResult::Cancelled; }
  void showSetupPanel() override {}
  void setSetupSampleRate(int) override {}
  void setSetupClock(int, int, int) override {}
  void endProgram() override {}

private:
  std::string statusLine_;
  int statusColour_ = COLOUR_BLUE;
  std::vector<Box> boxes_;
  bool confirmAnswer_ = false;
  std::string chosenFile_;
  std::string dataSetName_[2];
  // The logic reads back the ranges it set, as the chart view keeps them.
  AxisRange ranges_[4] = {};
};

} // namespace cli
