// SPDX-License-Identifier: GPL-3.0-or-later
// A screen that records what the logic showed, and answers boxes as the test
// tells it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/record_table.h"
#include "display/chart_plan.h"
#include "seams/screen.h"

struct Box {
  enum Kind { Message, Confirm, Choice } kind;
  std::string title;
  std::string text;
  std::vector<std::string> answers = {}; // of a choice
};

class FakeScreen : public SessionScreen, public WindowScreen {
public:
  // What the person answers to a confirmation, and the index of the answer
  // chosen in a question of several (-1: Cancel).
  bool confirmAnswer = true;
  int choiceAnswer = -1;

  std::string statusLine;
  std::string hint; // what to try, shown after the status line
  int statusLineColour = -1;
  std::string portStatus;
  // The pop-ups shown and not yet taken away, the most recent last.
  std::vector<std::string> popups;
  int popupDepth = 0; // the status pop-up shown and not yet taken away
  std::string statusPopupText;
  // The pop-up's progress bar as last set, and every (done, total) it showed.
  struct Progress {
    int done = 0, total = 0, secondsLeft = 0;
  };
  Progress statusProgress;
  std::vector<Progress> progressShown;
  std::vector<Box> boxes;
  std::array<bool, 17> portChecked{};
  std::array<bool, 17> portAvailable{};
  // The menu text of each port and its tooltip.
  std::array<std::string, 17> portLabel;
  std::array<std::string, 17> portExplanation;
  std::string dataSetFile[2];
  std::string dataSetDescription[2];
  bool legendEnabled[2] = {true, true}; // legend and description of a data set
  bool fileNameEnabled[2] = {true, true};
  int legendColour[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
  bool hoverLabelsVisible = false;
  int zoomStyle = -1;
  int co2BandsChecked = -1; // the menu mark as last set: 0, 1, or -1 for never
  int alignDaysChecked = -1;
  int decayMarksChecked = -1;
  int hoverRefreshes = 0;
  bool hoverFirst = false, hoverSecond = false; // the arguments of the last refresh
  int chartsShown = 0;
  ChartPlan chart; // the plan last shown
  // What each axis shows (ChartAxis order); a redraw with rescale sets x, the
  // temperature and the humidity axis, as the chart view does. A test sets
  // them to stand for the user's zoom.
  AxisRange range[4] = {{1, 1000}, {0, 50}, {0, 100}, {0, 9999}};
  int xAxisSwitch = XAXIS_RECORDS;
  bool xAxisSwitchEnabled = true;
  int xAxisLabels = XAXIS_RECORDS;
  std::string xAxisDate;
  ChartCursor cursor; // where the test put the chart's cursor
  bool cursorVisible = false;
  bool cursorTextShown = false;
  std::string cursorText;
  int cursorTextsShown = 0;
  int tablesShown = 0;
  TablePlan table;
  bool ended = false;
  // File dialogs: what the user picks (empty: cancel), and what was asked.
  std::string chosenFile;
  struct Dialog {
    FileDialog kind;
    std::string title;
    std::string folder;
  };
  std::vector<Dialog> dialogs;
  PrintResult printResult = PrintResult::Printed;
  int prints = 0;
  bool setupPanelShown = false; // shown and not yet taken away
  std::string setupId = "(not set)";
  int setupSampleRate = -1;
  int setupClock[3] = {-1, -1, -1};
  std::string setupMemory;
  std::string setupLoggerClock;

  // The ports whose check mark is set.
  std::vector<int> checkedPorts() const;

  void setStatusLine(std::string_view text, int colour) override;
  void showHint(std::string_view text) override { hint = text; }
  void setPortStatus(std::string_view text) override { portStatus = text; }
  void showStatusPopup() override;
  void setStatusPopupText(std::string_view text) override { statusPopupText = text; }
  void setStatusPopupProgress(int done, int total, int secondsLeft) override;
  void removeTopPopup() override;
  void message(std::string_view title, std::string_view text) override;
  bool confirm(std::string_view title, std::string_view text) override;
  int chooseAnswer(std::string_view title, std::string_view text, const std::vector<std::string> &answers) override;
  void setPortChecked(int port, bool checked) override;
  void setPortAvailable(int port, bool available) override;
  void setPortLabel(int port, std::string_view label, std::string_view explanation) override;
  void setDataSetText(int set, std::string_view fileName, std::string_view description) override;
  std::string dataSetName(int set) override { return set == 0 || set == 1 ? dataSetFile[set] : std::string(); }
  void setDataSetEnabled(int set, bool legendAndInfo, bool fileName) override;
  void setLegendColour(int set, int channel, int colour) override;
  void setHoverLabelsVisible(bool visible) override { hoverLabelsVisible = visible; }
  void refreshHoverLabels(bool first, bool second) override;
  void setZoomStyle(int style) override { zoomStyle = style; }
  void setCo2BandsChecked(bool checked) override { co2BandsChecked = checked ? 1 : 0; }
  void setDecayMarksChecked(bool checked) override { decayMarksChecked = checked ? 1 : 0; }
  void setAlignDaysChecked(bool checked) override { alignDaysChecked = checked ? 1 : 0; }
  void showChart(const ChartPlan &plan) override;
  AxisRange chartRange(ChartAxis axis) override { return range[static_cast<int>(axis)]; }
  void setChartRange(ChartAxis axis, AxisRange r) override { range[static_cast<int>(axis)] = r; }
  void setXAxisSwitch(int mode, bool enabled) override;
  void setXAxisLabels(int mode) override { xAxisLabels = mode; }
  void setXAxisDate(std::string_view text) override { xAxisDate = text; }
  ChartCursor chartCursor() override { return cursor; }
  void setChartCursorVisible(bool visible) override { cursorVisible = visible; }
  void showCursorText(std::string_view text) override;
  void removeCursorText() override;
  void showTable(const TablePlan &plan) override;
  void endProgram() override { ended = true; }
  std::string chooseFile(FileDialog kind, std::string_view title, std::string_view folder) override;
  PrintResult printMainWindow() override {
    ++prints;
    return printResult;
  }
  void showSetupPanel() override;
  void setSetupId(std::string_view id) override { setupId = id; }
  void setSetupSampleRate(int seconds) override { setupSampleRate = seconds; }
  void setSetupClock(int hours, int minutes, int seconds) override;
  void setSetupMemory(std::string_view text) override { setupMemory = text; }
  void setSetupLoggerClock(std::string_view text) override { setupLoggerClock = text; }
};

// The range the chart shows on one axis, to read or to set in a test.
inline AxisRange &rangeOf(FakeScreen &s, ChartAxis axis) { return s.range[static_cast<int>(axis)]; }
