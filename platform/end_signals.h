// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask a desktop program to end (a logout's SIGTERM, a closed
// terminal's SIGHUP, Ctrl+C): the program ends as its Exit ends it, so the
// settings are written, instead of dying where it stands.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform {

class EndSignals : public QObject {
  Q_OBJECT
public:
  // While this lives, SIGTERM, SIGHUP and SIGINT call onEnd from the event
  // loop; a second one while the first is handled ends the process at once.
  explicit EndSignals(std::function<void()> onEnd);
  ~EndSignals() override;

private:
  std::function<void()> onEnd_;
  QSocketNotifier *notifier_ = nullptr;
};

} // namespace platform
