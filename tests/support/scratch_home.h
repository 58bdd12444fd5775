// SPDX-License-Identifier: GPL-3.0-or-later
// A home of the test binary's own. What the tests do through the user's
// folders (Qt's file dialog keeps its history in ~/.config/QtProject.conf;
// an installed program keeps its settings and archive under ~/.config and
// ~/.local/share) lands in a folder made for the run, whoever starts the
// binary: CTest, the test command, or someone at a shell whose desktop set
// the XDG variables.
#pragma once

#include <string>

// Makes a new folder in the temporary folder, points HOME and every XDG base
// folder of the user into it, and removes it when the process ends. The
// first thing main does, before any Qt object has read them. A binary that
// cannot make the folder stops rather than run in the user's own.
void useScratchUserFolders(const char *program);

// That folder: empty before the call.
const std::string &scratchUserFolder();
