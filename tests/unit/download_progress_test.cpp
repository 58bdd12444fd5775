// SPDX-License-Identifier: GPL-3.0-or-later
// The time a download has left: the pace measured so far once there is enough
// of it, the line's rate before that.
#include <string>

#include "core/download_progress.h"
#include <gtest/gtest.h>

namespace {

struct PaceCase {
  const char *name;
  int done;
  int total;
  unsigned int ticks; // 100 ms each, since the download began
  int secondsLeft;
};

void PrintTo(const PaceCase &c, std::ostream *os) { *os << c.name; }

const PaceCase paceCases[] = {
    // A full logger at 15 bytes a record line, 9600 baud: 5333 x 150 / 9600 s.
    {"StartAtTheLineRate", 0, 5333, 0, 84},
    {"FewRecordsStillAtTheLineRate", 10, 5333, 30, 84},
    {"ShortTimeStillAtTheLineRate", 100, 5333, 19, 82},
    {"MiddleAtThePaceSoFar", 2666, 5333, 400, 41},
    {"FasterThanTheLineRate", 1000, 5333, 50, 22},
    {"NearlyDoneRoundsUp", 5330, 5333, 800, 1},
    {"Done", 5333, 5333, 800, 0},
    {"MoreThanAnnounced", 5340, 5333, 800, 0},
    // Records trickling in slowly: the estimate grows with the silence.
    {"StalledLine", 100, 5333, 600, 3140},
    {"NothingAnnounced", 0, 0, 0, 0},
    {"OneRecordAnnounced", 0, 1, 0, 1},
};

class DownloadPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(DownloadPace, SecondsLeft) {
  const PaceCase &c = GetParam();
  EXPECT_EQ(downloadSecondsLeft(c.done, c.total, c.ticks), c.secondsLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, DownloadPace, ::testing::ValuesIn(paceCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DownloadPace, HugeTickCountsDoNotOverflow) {
  EXPECT_GT(downloadSecondsLeft(PACE_MIN_RECORDS, 2000000000, 4000000000u), 0);
}

TEST(DownloadPace, TimeLeftTexts) {
  const std::pair<int, const char *> cases[] = {
      {-3, "Almost done"},
      {0, "Almost done"},
      {1, "About 1 s left"},
      {59, "About 59 s left"},
      {60, "About 1 min 0 s left"},
      {72, "About 1 min 12 s left"},
      {3140, "About 52 min 20 s left"},
  };
  for (const auto &[seconds, text] : cases)
    EXPECT_EQ(timeLeftText(seconds), text) << seconds;
}

} // namespace
