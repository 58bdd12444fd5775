// SPDX-License-Identifier: GPL-3.0-or-later
// The session screen of the command line: what a session would show becomes
// what the command reports. The status line and the boxes are kept for the
// command to read after each step; no call ever waits for a person. The
// window screen of the command line is a NoWindow.
#pragma once

#include <string>
#include <vector>

#include "seams/screen.h"

namespace cli {

class CliScreen final : public SessionScreen {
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
  // The answer to a question of several: the one of these words, in any
  // letter case; empty, or a word that is none of them, answers none.
  void setAnswerWord(std::string word) { answerWord_ = std::move(word); }

  void setStatusLine(std::string_view text, int colour) override;
  void showStatusPopup() override {}
  void setStatusPopupText(std::string_view) override {}
  // The command draws its own progress, from the counts it polls.
  void setStatusPopupProgress(int, int, int) override {}
  void removeTopPopup() override {}
  void message(std::string_view title, std::string_view text) override;
  bool confirm(std::string_view title, std::string_view text) override;
  std::string chooseFile(FileDialog, std::string_view, std::string_view) override { return chosenFile_; }
  int chooseAnswer(std::string_view title, std::string_view text, const std::vector<std::string> &answers) override;

private:
  std::string statusLine_;
  int statusColour_ = COLOUR_BLUE;
  std::vector<Box> boxes_;
  bool confirmAnswer_ = false;
  std::string chosenFile_;
  std::string answerWord_;
};

} // namespace cli
