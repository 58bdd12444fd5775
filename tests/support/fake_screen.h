// A screen that records what the logic showed, and answers boxes as the test
// tells it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/screen.h"
#include "data/record_table.h"
#include "display/chart_plan.h"

struct Box {
  enum Kind { Message, Confirm } kind;
  std::string title;
  std::string text;
};

class FakeScreen : public Screen {
public:
  // What the person answers to a confirmation.
  bool confirmAnswer = true;

  std::string statusLine;
  int statusLineColour = -1;
  std::string portStatus;
  int popupDepth = 0; // the status pop-up shown and not yet taken away
  std::string statusPopupText;
  std::vector<Box> boxes;
  std::array<bool, 17> portChecked{};
  std::array<bool, 17> portAvailable{};
  std::string dataSetName[2];
  std::string dataSetDescription[2];
  int legendColour[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
  bool hoverLabelsVisible = false;
  int zoomStyle = -1;
  int chartsShown = 0;
  ChartPlan chart;
  int tablesShown = 0;
  TablePlan table;
  bool ended = false;

  // The ports whose check mark is set.
  std::vector<int> checkedPorts() const;

  void setStatusLine(std::string_view text, int colour) override;
  void setPortStatus(std::string_view text) override { portStatus = text; }
  void showStatusPopup() override { popupDepth = 1; }
  void setStatusPopupText(std::string_view text) override { statusPopupText = text; }
  void removeTopPopup() override;
  void message(std::string_view title, std::string_view text) override;
  bool confirm(std::string_view title, std::string_view text) override;
  void setPortChecked(int port, bool checked) override;
  void setPortAvailable(int port, bool available) override;
  void setDataSetText(int set, std::string_view fileName, std::string_view description) override;
  void setLegendColour(int set, int channel, int colour) override;
  void setHoverLabelsVisible(bool visible) override { hoverLabelsVisible = visible; }
  void setZoomStyle(int style) override { zoomStyle = style; }
  void showChart(const ChartPlan &plan) override;
  void showTable(const TablePlan &plan) override;
  void endProgram() override { ended = true; }
};
