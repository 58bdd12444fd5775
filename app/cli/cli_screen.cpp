// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/cli_screen.h"

namespace cli {

// Records what a session shows: message and confirm append boxes until takeBoxes swaps them out,
// leaving the list empty, while each setStatusLine overwrites the text and colour before it.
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

} // namespace cli
