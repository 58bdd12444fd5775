// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/end_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// A handler may only write a byte; the event loop does the rest.
int wakeFd[2] = {-1, -1};
volatile std::sig_atomic_t pending = 0;
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void onSignal(int number) {
  if (pending) {
    // Asked twice: the orderly end is stuck somewhere, so end now.
    std::signal(number, SIG_DFL);
    // The signal being handled stays blocked until this handler returns, so the raised one waits
    // and then ends the process by its default action.
    std::raise(number);
    return;
  }
  pending = 1;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFd[1], &byte, 1);
}

} // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
  // Without the socket pair no handler is installed, so the signals keep the action they had.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFd) != 0)
    return;
  ::fcntl(wakeFd[1], F_SETFL, O_NONBLOCK);
  notifier_ = new QSocketNotifier(wakeFd[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char byte;
    [[maybe_unused]] const ssize_t read = ::read(wakeFd[0], &byte, 1);
    // One signal is enough: pending stays 1 until the destructor, so a later signal takes the
    // handler's immediate exit and never writes a second byte.
    notifier_->setEnabled(false);
    if (onEnd_)
      onEnd_();
  });
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals)
    ::sigaction(number, &action, nullptr);
}

EndSignals::~EndSignals() {
  // The handlers must go before the descriptors are closed, or a late signal would write to a
  // closed or reused one.
  for (int number : kSignals)
    std::signal(number, SIG_DFL);
  delete notifier_;
  for (int &fd : wakeFd)
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
  pending = 0;
}

} // namespace platform
