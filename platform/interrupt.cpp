// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/interrupt.h"

#include <csignal>

namespace platform {

namespace {

// A signal handler may touch nothing but a flag like this.
volatile std::sig_atomic_t interruptRequested = 0;

void onInterrupt(int) {
  interruptRequested = 1;
  std::signal(SIGINT, SIG_DFL);
}

} // namespace

void installInterruptHandler() { std::signal(SIGINT, onInterrupt); }

bool interrupted() { return interruptRequested != 0; }

} // namespace platform
