// SPDX-License-Identifier: GPL-3.0-or-later
// A notification on the user's desktop, for what an unattended run found
// that somebody should see. Showing one takes the desktop's message bus,
// which the logic has nothing of: the platform shows it, and the logic only
// says what it holds.
#pragma once

#include <string>

struct DesktopNotice {
  std::string summary; // one line, UTF-8
  std::string body;    // lines, UTF-8
};

// A desktop without a notification service (a server, a timer's session
// with no bus) is no failure of the run that wanted to tell it.
enum class NoticeEnd { Shown, NoService, Failed };
struct NoticeResult {
  NoticeEnd end = NoticeEnd::Shown;
  std::string reason; // in the bus's words
};

class DesktopNotifier {
public:
  virtual ~DesktopNotifier() = default;
  virtual NoticeResult show(const DesktopNotice &notice) = 0;
};
