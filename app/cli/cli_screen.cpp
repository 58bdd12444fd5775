#include "app/cli/cli_screen.h"

namespace cli {

std::vector<CliScreen::Box> CliScreen::takeBoxes() {
  std::vector<Box> taken;
  taken.swap(boxes_);
  return taken;
}

void CliScreen::setStatusLine(std::string_view text, int colour) {
  statusLine_ = text;
  statusColour_ = colour;
}

void CliScreen::message(std::string_view title, std::string_view text) {
  boxes_.push_back({std::string(title), std::string(text)});
}

bool CliScreen::confirm(std::string_view title, std::string_view text) {
  boxes_.push_back({std::string(title), std::string(text)});
  return confirmAnswer_;
}

void CliScreen::setDataSetText(int set, std::string_view fileName, std::string_view) {
  if (set == 0 || set == 1)
    dataSetName_[set] = fileName;
}

std::string CliScreen::dataSetName(int set) { return set == 0 || set == 1 ? dataSetName_[set] : std::string(); }

AxisRange CliScreen::chartRange(ChartAxis axis) { return ranges_[static_cast<int>(axis)]; }

void CliScreen::setChartRange(ChartAxis axis, AxisRange range) { ranges_[static_cast<int>(axis)] = range; }

} // namespace cli
