// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_screen.h"

#include <algorithm>

// Stands in for the window by keeping what the program asked it to show in fields that tests read.
// Single fields hold the latest value, while lists such as boxes and dialogs grow with each call.
// Questions are answered at once from values the test sets beforehand. Ports index their arrays
// directly as 1 to 16 and data sets as 0 or 1; setters ignore numbers outside those ranges.
std::vector<int> FakeScreen::checkedPorts() const {
  std::vector<int> checked;
  for (int port = 1; port <= 16; ++port)
    if (portChecked[port])
      checked.push_back(port);
  return checked;
}

void FakeScreen::setStatusLine(std::string_view text, int colour) {
  statusLine = text;
  statusLineColour = colour;
  hint.clear(); // a hint follows the line it was shown after
}

void FakeScreen::showStatusPopup() {
  // Erased first, so a popup shown again is listed once and moves to the top: status, setup
  // becomes setup, status.
  std::erase(popups, "status");
  popups.push_back("status");
  // Set rather than incremented, so showing the popup twice still takes one removal to reach 0.
  popupDepth = 1;
}

void FakeScreen::setStatusPopupProgress(int done, int total, int secondsLeft) {
  statusProgress = {done, total, secondsLeft};
  // statusProgress is only the latest step; this list keeps the whole sequence.
  progressShown.push_back(statusProgress);
}

void FakeScreen::showSetupPanel() {
  std::erase(popups, "setup");
  popups.push_back("setup");
  setupPanelShown = true;
}

// The top name decides which flag to clear, so it is read before the pop. With no popup open this
// does nothing.
void FakeScreen::removeTopPopup() {
  if (popups.empty())
    return;
  if (popups.back() == "status")
    popupDepth = 0;
  else
    setupPanelShown = false;
  popups.pop_back();
}

// The dialog's arguments are only recorded. An empty chosenFile plays the user cancelling.
std::string FakeScreen::chooseFile(FileDialog kind, std::string_view title, std::string_view folder) {
  dialogs.push_back({kind, std::string(title), std::string(folder)});
  return chosenFile;
}

void FakeScreen::setSetupClock(int hours, int minutes, int seconds) {
  setupClock[0] = hours;
  setupClock[1] = minutes;
  setupClock[2] = seconds;
}

void FakeScreen::message(std::string_view title, std::string_view text) {
  boxes.push_back({Box::Message, std::string(title), std::string(text)});
}

bool FakeScreen::confirm(std::string_view title, std::string_view text) {
  boxes.push_back({Box::Confirm, std::string(title), std::string(text)});
  return confirmAnswer;
}

int FakeScreen::chooseAnswer(std::string_view title, std::string_view text, const std::vector<std::string> &answers) {
  boxes.push_back({Box::Choice, std::string(title), std::string(text), answers});
  // An index that fits no answer becomes -1: with two answers, 0 and 1 pass and 2 gives -1.
  return choiceAnswer >= 0 && choiceAnswer < static_cast<int>(answers.size()) ? choiceAnswer : -1;
}

void FakeScreen::setPortChecked(int port, bool checked) {
  if (port >= 1 && port <= 16)
    portChecked[port] = checked;
}

void FakeScreen::setPortAvailable(int port, bool available) {
  if (port >= 1 && port <= 16)
    portAvailable[port] = available;
}

void FakeScreen::setPortLabel(int port, std::string_view label, std::string_view explanation) {
  if (port < 1 || port > 16)
    return;
  portLabel[port] = label;
  portExplanation[port] = explanation;
}

void FakeScreen::setDataSetText(int set, std::string_view fileName, std::string_view description) {
  if (set < 0 || set > 1)
    return;
  dataSetFile[set] = fileName;
  dataSetDescription[set] = description;
}

void FakeScreen::setLegendColour(int set, int channel, int colour) {
  if (set >= 0 && set <= 1 && channel >= 0 && channel <= 2)
    legendColour[set][channel] = colour;
}

void FakeScreen::setDataSetEnabled(int set, bool legendAndInfo, bool fileName) {
  if (set < 0 || set > 1)
    return;
  legendEnabled[set] = legendAndInfo;
  fileNameEnabled[set] = fileName;
}

void FakeScreen::refreshHoverLabels(bool first, bool second) {
  ++hoverRefreshes;
  hoverFirst = first;
  hoverSecond = second;
}

void FakeScreen::showChart(const ChartPlan &plan) {
  chart = plan;
  ++chartsShown;
  // A new chart drops the cursor text, but cursorTextsShown keeps its count.
  cursorTextShown = false;
  cursorText.clear();
  // Without rescale the plan's ranges are not taken over, so range keeps those of the last chart
  // that did rescale.
  if (plan.rescale) {
    range[static_cast<int>(ChartAxis::X)] = plan.x;
    range[static_cast<int>(ChartAxis::Temperature)] = plan.temperature;
    range[static_cast<int>(ChartAxis::Humidity)] = plan.humidity;
  }
}

void FakeScreen::setXAxisSwitch(int mode, bool enabled) {
  xAxisSwitch = mode;
  xAxisSwitchEnabled = enabled;
}

void FakeScreen::showCursorText(std::string_view text) {
  cursorTextShown = true;
  cursorText = text;
  ++cursorTextsShown;
}

void FakeScreen::removeCursorText() {
  cursorTextShown = false;
  cursorText.clear();
}

void FakeScreen::showTable(const TablePlan &plan) {
  table = plan;
  ++tablesShown;
}
