// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notifications through the freedesktop notification service on the
// session's D-Bus (org.freedesktop.Notifications.Notify).
#pragma once

#include "seams/desktop_notice.h"

namespace platform {

class DbusNotifier : public DesktopNotifier {
public:
  NoticeResult show(const DesktopNotice &notice) override;
};

} // namespace platform
