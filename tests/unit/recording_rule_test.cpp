// SPDX-License-Identifier: GPL-3.0-or-later
// Which recording a download belongs to: the same one where it holds its
// records, the newest where it goes on beside none of its times, a new one
// where it reaches back among them with records of its own.
#include <gtest/gtest.h>

#include <vector>

#include "archive/recording_rule.h"

namespace {

// Takes the span before the counts, the reverse of the order in RecordingOverlap, so that a case
// sharing no times can leave both counts at 0. The false marks a recording that has records; the
// case of an empty one spells out its braces with true instead.
RecordingOverlap held(int number, uint32_t first, uint32_t last, int64_t shared = 0, int64_t equal = 0) {
  return {number, shared, equal, false, first, last};
}

// The cases sit on the edges of the rule: of 50 shared times, 25 equal records still give Same and
// 24 give ClockSetBack. Ends count as inside, so after a recording of 0 to 300 a start at 301
// continues it and a start at 300 does not. Only the newest recording's span blocks continuing:
// 200 to 280 lies inside recording 1 but goes on after recording 2, which ends at 150.
TEST(RecordingRule, TellsASetBackClockFromAChangedRecord) {
  using V = RecordingVerdict;
  const struct {
    const char *what;
    std::vector<RecordingOverlap> recordings;
    // False for a download without records, whose first and last are then just 0.
    bool records;
    uint32_t first, last;
    RecordingVerdict verdict;
    int number;
  } cases[] = {
      {"the logger's first download", {}, true, 100, 200, V::First, 1},
      {"the same records again", {held(1, 0, 300, 50, 50)}, true, 100, 200, V::Same, 1},
      {"one record of fifty changed", {held(1, 0, 300, 50, 49)}, true, 100, 200, V::Same, 1},
      {"half of them changed", {held(1, 0, 300, 50, 25)}, true, 100, 200, V::Same, 1},
      {"more than half changed", {held(1, 0, 300, 50, 24)}, true, 100, 200, V::ClockSetBack, 2},
      {"between its records, at none of its times", {held(1, 0, 300)}, true, 100, 200, V::ClockSetBack, 2},
      {"after its last record", {held(1, 0, 300)}, true, 301, 400, V::Continues, 1},
      {"before its first record", {held(1, 300, 400)}, true, 100, 299, V::Continues, 1},
      {"touching its last record's time", {held(1, 0, 300)}, true, 300, 400, V::ClockSetBack, 2},
      {"after the newest, among the first's times",
       {held(1, 0, 300, 20, 0), held(2, 50, 150)},
       true,
       200,
       280,
       V::Continues,
       2},
      {"the first's records again, the newest beside them",
       {held(1, 0, 300, 40, 40), held(2, 50, 150, 10, 0)},
       true,
       100,
       250,
       V::Same,
       1},
      {"as much of both: the newer", {held(1, 0, 300, 10, 10), held(2, 50, 150, 10, 10)}, true, 100, 200, V::Same, 2},
      {"no records at all", {held(1, 0, 300), held(2, 50, 150)}, false, 0, 0, V::Continues, 2},
      {"a recording that holds none", {{1, 0, 0, true, 0, 0}}, true, 100, 200, V::Continues, 1},
  };
  for (const auto &c : cases) {
    const RecordingChoice choice = chooseRecording(c.recordings, c.records, c.first, c.last);
    EXPECT_EQ(choice.verdict, c.verdict) << c.what;
    // The verdict alone can't tell recordings apart: with 10 of 10 equal in both, Same fits
    // either, and only the number shows that the newer was chosen.
    EXPECT_EQ(choice.number, c.number) << c.what;
  }
}

} // namespace
