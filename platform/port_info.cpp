// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/port_info.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/texts.h"

namespace platform {

PortDetails portDetails(const QString &devicePath) {
  return portDetails(devicePath, QSerialPortInfo::availablePorts());
}

PortDetails portDetails(const QString &devicePath, const QList<QSerialPortInfo> &systemPorts) {
  PortDetails details;
  const QFileInfo node(devicePath);
  details.present = node.exists();
  if (!details.present)
    return details;
  details.systemLocation = node.canonicalFilePath();
  // Qt's list knows the adapters the system enumerates; ptys and plain UARTs
  // without a driver description are not in it.
  for (const QSerialPortInfo &info : systemPorts) {
    if (info.systemLocation() != details.systemLocation && info.systemLocation() != devicePath)
      continue;
    QStringList parts;
    if (!info.manufacturer().isEmpty())
      parts << info.manufacturer();
    if (!info.description().isEmpty() && info.description() != info.manufacturer())
      parts << info.description();
    if (!info.serialNumber().isEmpty())
      parts << QString(TEXT_ADAPTER_SERIAL).arg(info.serialNumber());
    details.description = parts.join(QStringLiteral(", "));
    break;
  }
  return details;
}

} // namespace platform
