// SPDX-License-Identifier: GPL-3.0-or-later
// local.ini's [General] Theme: a light or dark palette whatever the desktop
// uses, or the desktop's own.
#pragma once

#include <QPalette>

namespace ui {

// THEME_LIGHT and THEME_DARK put Fusion with that palette in place for the
// whole program; THEME_AUTO leaves the desktop's.
void useTheme(unsigned char theme);

// The program's dark palette.
QPalette darkPalette();

} // namespace ui
