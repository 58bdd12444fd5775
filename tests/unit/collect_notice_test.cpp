// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop notice after a collection: the rooms whose new days failed,
// each with those days, and none at all when no day failed.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "core/collected_room.h"
#include "support/device_time.h"

namespace collect_notice_test {

// Sets only the day's midnight, weekday and verdict; the other figures keep their defaults.
DayFigures judged(const char *date, DayVerdict verdict) {
  DayFigures d;
  d.dayStart = deviceTime(date, "00:00:00");
  // Whole days since 2000-01-01, shifted so that day 0 gives 6 and Sunday is 0: 2024-03-05 is day
  // 8830, and 8836 % 7 is 2, a Tuesday as the expected texts have it.
  d.weekday = (deviceTime(date, "00:00:00") / 86400 + 6) % 7; // 2000-01-01 was a Saturday
  d.verdict = verdict;
  return d;
}

TEST(CollectNotice, NamesTheRoomsWhoseNewDaysFailed) {
  const CollectedRoom north{"4B North",
                            {judged("2024-03-04", DayVerdict::Meets), judged("2024-03-05", DayVerdict::Fails),
                             judged("2024-03-06", DayVerdict::Fails)}};
  const CollectedRoom lab{"LAB-2", {judged("2024-03-05", DayVerdict::Fails)}};
  // An Incomplete day is no failure, so this room must stay out of the summary, the body and the
  // count of rooms.
  const CollectedRoom good{"5A",
                           {judged("2024-03-05", DayVerdict::Meets), judged("2024-03-06", DayVerdict::Incomplete)}};
  const CollectedRoom nothingNew{"6C", {}};
  const struct {
    std::vector<CollectedRoom> rooms;
    std::optional<std::pair<std::string, std::string>> notice; // summary, body
  } cases[] = {
      {{good, nothingNew}, std::nullopt},
      {{}, std::nullopt},
      {{good, north, nothingNew},
       std::pair{"Ventilation failed in 4B North", "4B North: failed on Tue 2024-03-05, Wed 2024-03-06"}},
      {{north, good, lab},
       std::pair{"Ventilation failed in 2 rooms",
                 "4B North: failed on Tue 2024-03-05, Wed 2024-03-06\nLAB-2: failed on Tue 2024-03-05"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rooms.size());
    const std::optional<DesktopNotice> notice = failedRoomsNotice(c.rooms);
    // An assert, not an expectation: a mismatch ends the test here, so inside the if c.notice is
    // known to hold a value too.
    ASSERT_EQ(notice.has_value(), c.notice.has_value());
    if (notice) {
      EXPECT_EQ(notice->summary, c.notice->first);
      EXPECT_EQ(notice->body, c.notice->second);
    }
  }
}

} // namespace collect_notice_test
