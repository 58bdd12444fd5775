// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/cli_screen.h"

#include "base/ascii_case.h"

namespace cli {

// Keeps what a session shows and answers its questions from values set beforehand: message,
// confirm and chooseAnswer each add a box, and takeBoxes hands the boxes over and leaves the list
// empty.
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

int CliScreen::chooseAnswer(std::string_view title, std::string_view text, const std::vector<std::string> &answers) {
  boxes_.push_back({std::string(title), std::string(text)});
  // An empty word matches no answer, not even an empty one; -1 says that none was chosen.
  for (std::size_t i = 0; i < answers.size(); ++i)
    if (!answerWord_.empty() && equalsNoCase(answers[i], answerWord_))
      return static_cast<int>(i);
  return -1;
}

} // namespace cli
