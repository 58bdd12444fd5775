#include "platform/port_info.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

namespace platform {

PortDetails portDetails(const QString &devicePath) {
  PortDetails details;
  const QFileInfo node(devicePath);
  details.present = node.exists();
  if (!details.present)
    return details;
  details.systemLocation = node.canonicalFilePath();
  // Qt's list knows the adapters the system enumerates; ptys and plain UARTs
  // without a driver description are not in it.
  for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
    if (info.systemLocation() != details.systemLocation && info.systemLocation() != devicePath)
      continue;
    QStringList parts;
    if (!info.manufacturer().isEmpty())
      parts << info.manufacturer();
    if (!info.description().isEmpty() && info.description() != info.manufacturer())
      parts << info.description();
    if (!info.serialNumber().isEmpty())
      parts << QStringLiteral("serial %1").arg(info.serialNumber());
    details.description = parts.join(QStringLiteral(", "));
    break;
  }
  return details;
}

} // namespace platform
