// SPDX-License-Identifier: GPL-3.0-or-later
// File names between the windows and the logic: the logic names a file by
// the bytes the system names it by, whatever they are, and the windows hold
// text. Every crossing goes through these two, so that a name shown, chosen
// and opened is always the same file.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

QString qtFileName(std::string_view systemName);
std::string systemFileName(const QString &name);

} // namespace ui
