// SPDX-License-Identifier: GPL-3.0-or-later
// What collect tells of a logger's room, on both databases: the days a
// download ended, from what its recording held of them before it was stored,
// judged by the room's own hours; and a download that began a recording of
// its own, whose days the first recording's never hide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/fresh_location.h"
#include "archive/rooms.h"
#include "core/collected_room.h"
#include "support/device_time.h"

namespace collected_room_test {

// One record a minute from `date` `time` up to `until` on `untilDate`.
std::vector<ArchiveRecord> minutes(const char *date, const char *time, const char *untilDate, const char *until,
                                   double co2) {
  std::vector<ArchiveRecord> out;
  for (uint32_t t = deviceTime(date, time); t < deviceTime(untilDate, until); t += 60)
    out.push_back({t, 21.0, co2, 45.0, 'C'});
  return out;
}

class CollectedRoomTest : public FreshArchiveTest {
protected:
  // The download stored as collect stores it, and what it told of its room:
  // its line's text, the days with their verdicts.
  std::string collected(const std::vector<ArchiveRecord> &recs) {
    const HeldBefore before = heldBefore(*archive, "L1", recs.front().deviceTime, recs.back().deviceTime);
    EXPECT_TRUE(before.ok()) << before.reason;
    DownloadInfo info;
    info.loggerId = "L1";
    info.deviceName = "CO2 Logger";
    info.whenUtc = 1760000000 + static_cast<int64_t>(recs.front().deviceTime);
    info.announced = info.received = static_cast<int>(recs.size());
    info.sampleRate = 60;
    info.startDeviceTime = recs.front().deviceTime;
    const StoreResult stored = storeDownload(*archive, info, recs);
    EXPECT_TRUE(stored.ok()) << stored.reason;
    const CollectedRoomResult r = collectedRoom(*archive, before, stored.recording);
    EXPECT_TRUE(r.ok()) << r.reason;
    std::string text = r.room.room + ":";
    for (const DayFigures &d : r.room.days)
      text += " " + dayDateText(d.dayStart) + " " + verdictText(d.verdict);
    return text;
  }
};

TEST_P(CollectedRoomTest, TellsTheDaysADownloadEndedByTheRoomsHours) {
  // Monday's morning, then the rest of it up to Tuesday 07:00: by the site's
  // hours (08:00 to 16:00) Monday ends with the second download, and Tuesday
  // has no record of its hours yet.
  EXPECT_EQ(collected(minutes("2024-03-04", "06:00:00", "2024-03-04", "12:00:00", 800)), "L1:");
  EXPECT_EQ(collected(minutes("2024-03-04", "11:00:00", "2024-03-05", "07:00:00", 800)), "L1: 2024-03-04 meets");

  // A room occupied from 06:00 to 09:00: Tuesday's early hour counts with
  // the download that ends its hours, two hours above 2000 ppm.
  Room room;
  room.room = "4B";
  room.building = "North";
  room.hours = "06:00-09:00";
  ASSERT_TRUE(setRoom(*archive, "L1", room).ok());
  EXPECT_EQ(collected(minutes("2024-03-05", "07:00:00", "2024-03-05", "09:30:00", 2100)), "4B North: 2024-03-05 fails");
  // Again, already kept: nothing new.
  EXPECT_EQ(collected(minutes("2024-03-05", "07:00:00", "2024-03-05", "09:30:00", 2100)), "4B North:");

  // The clock set back: the same times again with other values go to a
  // recording of their own, which held none of those days before.
  EXPECT_EQ(collected(minutes("2024-03-04", "05:00:00", "2024-03-05", "10:00:00", 1200)),
            "4B North: 2024-03-04 meets 2024-03-05 meets");
}

INSTANTIATE_TEST_SUITE_P(Backends, CollectedRoomTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace collected_room_test
