// SPDX-License-Identifier: GPL-3.0-or-later
// One piece of work timed over rounds: its median and its worst, in ms.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

struct Timing {
  double median, worst;
};

inline Timing timeRounds(const std::function<void()> &work, int rounds) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    QElapsedTimer clock;
    clock.start();
    work();
    times.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}
