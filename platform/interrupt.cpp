// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/interrupt.h"

#include <csignal>

namespace platform {

namespace {

// A signal handler may touch nothing but a flag like this.
volatile std::sig_atomic_t interruptSignal = 0;
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onInterrupt(int number) {
  interruptSignal = number;
  // Asked again, of whatever kind: the orderly end is stuck, so the next one
  // ends the process where it stands.
  for (int other : kEndSignals)
    std::signal(other, SIG_DFL);
}

// A signal the process was started to ignore (nohup, a background job of a
// shell) stays ignored.
void catchUnlessIgnored(int number) {
  if (std::signal(number, onInterrupt) == SIG_IGN)
    std::signal(number, SIG_IGN);
}

} // namespace

void installInterruptHandler() { catchUnlessIgnored(SIGINT); }

void quitOnEndSignals() {
  // Not when one came already: it reset them to end the process.
  if (interruptSignal != 0)
    return;
  catchUnlessIgnored(SIGTERM);
  catchUnlessIgnored(SIGHUP);
}

bool interrupted() { return interruptSignal != 0; }

int interruptExitStatus() { return interruptSignal != 0 ? 128 + interruptSignal : 0; }

bool interruptedByCtrlC() { return interruptSignal == SIGINT; }

} // namespace platform
