// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/screen.h"

void sendUserMessage(const char *text, int colour) { sessionScreen().setStatusLine(text, colour); }
