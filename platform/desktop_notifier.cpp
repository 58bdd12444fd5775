// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {

constexpr const char *kService = "org.freedesktop.Notifications";
constexpr const char *kPath = "/org/freedesktop/Notifications";
constexpr const char *kInterface = "org.freedesktop.Notifications";
// A service that takes longer than this holds a timer's run up for nothing.
constexpr int kReplyMilliseconds = 5000;

NoticeResult failed(const QDBusError &error) {
  const bool absent = error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::Disconnected ||
                      error.name() == "org.freedesktop.DBus.Error.NameHasNoOwner";
  return {absent ? NoticeEnd::NoService : NoticeEnd::Failed, error.message().toStdString()};
}

} // namespace

NoticeResult DbusNotifier::show(const DesktopNotice &notice) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return {NoticeEnd::NoService, bus.lastError().message().toStdString()};
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
  // The application's name, no notification replaced, the desktop entry's
  // icon, the texts, no actions, no hints, the service's own time-out.
  call << QString("Ventarium") << 0u << QString("ventarium") << QString::fromStdString(notice.summary)
       << QString::fromStdString(notice.body) << QStringList() << QVariantMap() << -1;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyMilliseconds);
  if (reply.type() == QDBusMessage::ErrorMessage)
    return failed(QDBusError(reply));
  return {};
}

} // namespace platform
