// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of link/ that a person reads: the port menu's labels and
// explanations, the port status, the warnings about a port. Each is one whole
// sentence; fillText (base/fill_text.h) puts the values in place of %1 ..
// %9. A text that differs by a condition (the system describes the device or
// not) is written once for each. A port's name (COM5), its device path and
// the words of local.ini are values, never translated.
#pragma once

#include <QtGlobal>

// What became of opening a port, in a word or two, as the port menu says it
// (portAccessWord). They may be translated: words that a program reads
// must be words of their own.
inline constexpr const char *TEXT_PORT_PRESENT = QT_TRANSLATE_NOOP("link", "present");
inline constexpr const char *TEXT_PORT_NO_PERMISSION = QT_TRANSLATE_NOOP("link", "no permission");
inline constexpr const char *TEXT_PORT_IN_USE = QT_TRANSLATE_NOOP("link", "in use");
inline constexpr const char *TEXT_PORT_CANNOT_BE_OPENED = QT_TRANSLATE_NOOP("link", "cannot be opened");
inline constexpr const char *TEXT_PORT_ABSENT = QT_TRANSLATE_NOOP("link", "absent");

// A port's item in the port menu: %1 its name, %2 its device path, then
// what the system says of the device and, in brackets, what became of
// opening it.
inline constexpr const char *TEXT_PORT_LABEL = QT_TRANSLATE_NOOP("link", "%1  %2");
inline constexpr const char *TEXT_PORT_LABEL_DESCRIBED = QT_TRANSLATE_NOOP("link", "%1  %2 \u2014 %3");
inline constexpr const char *TEXT_PORT_LABEL_REFUSED = QT_TRANSLATE_NOOP("link", "%1  %2 (%3)");
inline constexpr const char *TEXT_PORT_LABEL_DESCRIBED_REFUSED = QT_TRANSLATE_NOOP("link", "%1  %2 \u2014 %3 (%4)");

// The explanation beside a port's item: %1 its name, %2 its device path, %3
// what the system says of the device; where the remedy is a command, %3 (%4
// beside a description) is that command.
inline constexpr const char *TEXT_PORT_OPENS = QT_TRANSLATE_NOOP("link", "%1: %2 can be opened.");
inline constexpr const char *TEXT_PORT_DESCRIBED_OPENS = QT_TRANSLATE_NOOP("link", "%1: %2 (%3) can be opened.");
inline constexpr const char *TEXT_PORT_NOT_PERMITTED =
    QT_TRANSLATE_NOOP("link", "%1: you may not open %2: add yourself to the dialout group (%3), then log in again.");
inline constexpr const char *TEXT_PORT_DESCRIBED_NOT_PERMITTED = QT_TRANSLATE_NOOP(
    "link", "%1: you may not open %2 (%3): add yourself to the dialout group (%4), then log in again.");
inline constexpr const char *TEXT_PORT_BUSY =
    QT_TRANSLATE_NOOP("link", "%1: %2 is in use by another program. Close it there, then choose %1 again.");
inline constexpr const char *TEXT_PORT_DESCRIBED_BUSY =
    QT_TRANSLATE_NOOP("link", "%1: %2 (%3) is in use by another program. Close it there, then choose %1 again.");
inline constexpr const char *TEXT_PORT_FAILED =
    QT_TRANSLATE_NOOP("link", "%1: %2 is there but cannot be opened as a serial port.");
inline constexpr const char *TEXT_PORT_DESCRIBED_FAILED =
    QT_TRANSLATE_NOOP("link", "%1: %2 (%3) is there but cannot be opened as a serial port.");
// %3 local.ini, %4 its section of device paths, whose item is the port's name.
inline constexpr const char *TEXT_PORT_MISSING =
    QT_TRANSLATE_NOOP("link", "%1: there is no %2. %3 can give %1 another device path (section [%4], item %1).");

// Why no port could be opened: %1 the device path, %2 the command that
// gives the permission.
inline constexpr const char *TEXT_NO_PERMISSION_FOR =
    QT_TRANSLATE_NOOP("link", "No permission for %1: add yourself to the dialout group (%2), then log in again.");
inline constexpr const char *TEXT_DEVICE_IN_USE = QT_TRANSLATE_NOOP("link", "%1 is in use by another program.");

// The port status beside the status line; %1 the port's name.
inline constexpr const char *TEXT_PORT_OPENED = QT_TRANSLATE_NOOP("link", "%1 opened.");
inline constexpr const char *TEXT_PORT_STATUS_NO_PERMISSION = QT_TRANSLATE_NOOP("link", "%1: no permission!");
inline constexpr const char *TEXT_PORT_STATUS_IN_USE = QT_TRANSLATE_NOOP("link", "%1 in use!");
inline constexpr const char *TEXT_INVALID_PORT = QT_TRANSLATE_NOOP("link", "Invalid port number!");

inline constexpr const char *TEXT_PORT_CONNECTED = QT_TRANSLATE_NOOP("link", "COM Port Connected.");
// The title of the box that warns of a port, and the status line's warning,
// %1 the sentence the box shows. (core/ has its own for its warnings: the
// names differ, so that a source may include both headers.)
inline constexpr const char *TEXT_PORT_WARNING = QT_TRANSLATE_NOOP("link", "Warning!");
inline constexpr const char *TEXT_PORT_WARNING_LINE = QT_TRANSLATE_NOOP("link", "Warning! %1");
