// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences of platform/ that reach people: why the settings cannot be
// kept where they belong, why a file is not written, and the words of a
// port's adapter. Whole, with numbered placeholders, so that a translation
// can reorder the values.
#pragma once

#include <QtGlobal>

namespace platform {

inline constexpr const char *TEXT_NO_DEFAULT_SETTINGS = QT_TRANSLATE_NOOP(
    "platform", "The default settings file %1 is missing, so the program starts with its built-in settings. "
                "Reinstall the program, or put a local.ini into %2.");
// The same of a program run from its build folder %2, where no package ships
// the default: the build puts it beside the program as %1.
inline constexpr const char *TEXT_NO_DEFAULT_SETTINGS_IN_BUILD = QT_TRANSLATE_NOOP(
    "platform", "The default settings file %1 is missing, so the program starts with its built-in settings. "
                "The program runs from its build: build it again (cmake --build %2), which puts the default "
                "there; an installed program is reinstalled instead.");
inline constexpr const char *TEXT_SETTINGS_NOT_CREATED = QT_TRANSLATE_NOOP(
    "platform", "Your settings file %1 cannot be created (%2). The settings are read from %3, and changes made "
                "in this session are not saved.");
// Why the user's settings file cannot be created, inside the sentence above.
inline constexpr const char *TEXT_NO_CONFIGURATION_FOLDER =
    QT_TRANSLATE_NOOP("platform", "the system names no configuration folder for this user");
inline constexpr const char *TEXT_FOLDER_NOT_WRITABLE =
    QT_TRANSLATE_NOOP("platform", "the folder %1 cannot be written");

// Why a file is not written, inside the sentence that names the file: %1
// the link, or the file.
inline constexpr const char *TEXT_LINK_NOT_FOLLOWED =
    QT_TRANSLATE_NOOP("platform", "%1 is a symbolic link that another user made in a folder everybody may write, "
                                  "and is not followed");
inline constexpr const char *TEXT_FILE_CHANGED =
    QT_TRANSLATE_NOOP("platform", "%1 was replaced by another file while it was being opened");

// An adapter's serial number, among its maker and its model.
inline constexpr const char *TEXT_ADAPTER_SERIAL = QT_TRANSLATE_NOOP("platform", "serial %1");

} // namespace platform
