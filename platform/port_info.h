// SPDX-License-Identifier: GPL-3.0-or-later
// What the system tells about the device behind a port's path: whether it is
// there, and for a USB adapter who made it, what it is and its serial number.
#pragma once

#include <QList>
#include <QSerialPortInfo>
#include <QString>

namespace platform {

struct PortDetails {
  bool present = false;   // the device node exists
  QString systemLocation; // the node a link such as /dev/serial/by-id/... resolves to
  QString description;    // "FTDI, FT232R USB UART, serial A50285BI"; empty when the system says nothing
};

PortDetails portDetails(const QString &devicePath);
// The same from a list of the system's ports read before: reading it walks
// /sys for every port there is, some milliseconds each.
PortDetails portDetails(const QString &devicePath, const QList<QSerialPortInfo> &systemPorts);

} // namespace platform
