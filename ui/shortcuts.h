// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard shortcuts of the main window's commands, in one place so that
// no two commands share a key and every window that adds a command finds the
// keys that are taken.
#pragma once

#include <QKeyCombination>

namespace ui::shortcut {

inline constexpr QKeyCombination exportCsv{Qt::CTRL, Qt::Key_E};
inline constexpr QKeyCombination statistics{Qt::CTRL, Qt::Key_T};
inline constexpr QKeyCombination loggerSettings{Qt::CTRL, Qt::Key_L};
inline constexpr QKeyCombination connect{Qt::CTRL, Qt::Key_K};
inline constexpr QKeyCombination download{Qt::CTRL, Qt::Key_D};
// Logger > Archive...
inline constexpr QKeyCombination archive{Qt::CTRL | Qt::SHIFT, Qt::Key_A};
// Steps back over the last zoom or pan; a right click on the chart does the same.
inline constexpr QKeyCombination zoomBack{Qt::NoModifier, Qt::Key_Backspace};

} // namespace ui::shortcut
