// SPDX-License-Identifier: GPL-3.0-or-later
// The download's progress on stderr: a bar redrawn in place on a terminal,
// and where stderr goes to a file or a pipe, a plain line at every tenth of
// the records and at least every few seconds.
#pragma once

#include <cstdio>
#include <string>

namespace cli {

class DownloadProgress {
public:
  DownloadProgress(std::FILE *out, bool terminal) : out_(out), terminal_(terminal) {}

  // Records received of those announced, after this many seconds.
  void update(int received, int announced, double seconds);
  // The last figure, ending the bar's line.
  void finish(int received, int announced, double seconds);

private:
  std::string figures(int received, int announced, double seconds) const;

  std::FILE *out_;
  bool terminal_;
  bool drawn_ = false;
  int lastReceived_ = -1; // the count shown last
  int lastTenth_ = -1;
  double lastLineAt_ = 0.0;
};

// m:ss, or h:mm:ss from an hour on.
std::string clockText(double seconds);

} // namespace cli
