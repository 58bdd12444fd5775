// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/screen.h"

// Passes status text to the installed session screen, which must be set beforehand.
void sendUserMessage(std::string_view text, int colour) { sessionScreen().setStatusLine(text, colour); }
