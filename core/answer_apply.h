// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the logger's answers: what a decoded answer changes in the logger's
// descriptor, in data set 0 and its value ranges, and in the session's
// acknowledge and resend bookkeeping.
//
// Nothing here does I/O: what must be shown or sent is handed back to the
// caller, which is the line handler the command link calls for every line.
#pragma once

#include <string_view>

#include "link/answer_decoder.h"

// What the caller of the parser must do after a line, in this order.
struct ParserActions {
  // Data set 0 got its first record, or the status of its download: refresh
  // its description.
  bool describeFirstSet = false;
  char statusText[32] = "";      // new text of the status pop-up; empty for none
  char send = 0;                 // command to send now ('Q' while quitting); 0 for none
};

// An answer that is neither awaited (session.ackCmdChar) nor the prompt
// changes nothing. The prompt stands in for any awaited answer except the
// status that a connect or a download waits for: it carries no count.
ParserActions applyAnswer(const Answer &answer);

// Decodes one received line and applies it.
ParserActions eiPaser(std::string_view line);

// The command link's line handler: eiPaser, then what it hands back is done.
void parseAnswerLine(std::string_view line);
