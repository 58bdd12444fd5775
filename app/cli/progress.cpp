// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/progress.h"

#include <algorithm>
#include <cmath>

#include "app/cli/texts.h"
#include "base/fill_text.h"

namespace cli {

namespace {

// Formats download progress and decides when a count is worth writing. update skips a count
// already shown, then redraws the bar or, off a terminal, holds lines back by tenth and time;
// finish brings out a last count that was held back.
constexpr int kBarWidth = 30;
constexpr double kPlainLineSeconds = 5.0;

} // namespace

// Rounding comes before the format is chosen, so 3599.6 reads "1:00:00" and not "59:60".
std::string clockText(double seconds) {
  const long total = std::lround(std::max(0.0, seconds));
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

// Only ever asked with records announced: update shows nothing before.
std::string DownloadProgress::figures(int received, int announced, double seconds) const {
  const int percent = static_cast<int>(100LL * std::min(received, announced) / announced);
  // The rate so far is the only guess there is: the logger paces the line.
  if (received > 0 && received < announced)
    return fillText(TEXT_PROGRESS_LEFT, received, announced, percent, clockText(seconds),
                    clockText(seconds * (announced - received) / received));
  return fillText(TEXT_PROGRESS, received, announced, percent, clockText(seconds));
}

void DownloadProgress::update(int received, int announced, double seconds) {
  if (announced <= 0 || received == lastReceived_)
    return;
  if (terminal_) {
    const int filled = static_cast<int>(static_cast<long long>(kBarWidth) * std::min(received, announced) / announced);
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    // Erase to the end of the line: the figures may grow shorter.
    std::fprintf(out_, "\r[%s] %s\x1b[K", bar.c_str(), figures(received, announced, seconds).c_str());
    drawn_ = true;
    lastReceived_ = received;
  } else {
    const int tenth = static_cast<int>(10LL * std::min(received, announced) / announced);
    if (tenth == lastTenth_ && seconds - lastLineAt_ < kPlainLineSeconds)
      return;
    lastTenth_ = tenth;
    lastLineAt_ = seconds;
    lastReceived_ = received;
    std::fprintf(out_, "%s\n", fillText(TEXT_PROGRESS_LINE, figures(received, announced, seconds)).c_str());
  }
  std::fflush(out_);
}

void DownloadProgress::finish(int received, int announced, double seconds) {
  if (terminal_) {
    update(received, announced, seconds);
    if (drawn_)
      std::fputc('\n', out_);
  } else if (announced > 0 && received != lastReceived_) {
    lastTenth_ = -1; // the final count is always written
    update(received, announced, seconds);
  }
  std::fflush(out_);
}

} // namespace cli
