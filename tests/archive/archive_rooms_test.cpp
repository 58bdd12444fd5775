// SPDX-License-Identifier: GPL-3.0-or-later
// What a site keeps of its loggers, on both databases: their rooms, a logger
// joined to its earlier identifier, and loggers hidden from the lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_query.h"
#include "archive/fresh_location.h"
#include "archive/rooms.h"
#include "core/archive_range.h"
#include "core/site_rooms.h"
#include "data/site_report.h"
#include "support/logic_fixture.h"

namespace {

// Checks what the archive keeps about loggers beyond their records: rooms, names joined into one
// history, and hiding. minutes makes records a minute apart, store writes them as a download, and
// listed turns the site list into short strings that show order and joined names at once. A logger
// must have been stored before it can be given a room, joined or hidden, so the tests store first.
// Joins are given as later name, then earlier name, and after one, either name leads to the same
// history. The last test carries all of this into the site report.
const uint32_t START = 820000000;

// CO2 rises by 1 a record from the given start, so runs with different starts can be told apart by
// value even where their times overlap.
std::vector<ArchiveRecord> minutes(uint32_t start, int count, double co2 = 800) {
  std::vector<ArchiveRecord> out;
  for (int i = 0; i < count; ++i)
    out.push_back({start + 60u * static_cast<uint32_t>(i), 21.0, co2 + i, 45.0, 'C'});
  return out;
}

class ArchiveRoomsTest : public FreshArchiveTest {
protected:
  void store(const char *logger, const std::vector<ArchiveRecord> &recs, int64_t when = 1760000000) {
    DownloadInfo info;
    info.loggerId = logger;
    info.deviceName = "CO2 Logger";
    info.whenUtc = when;
    info.pcName = "lab-pc";
    info.port = "/dev/ttyUSB0";
    info.announced = info.received = static_cast<int>(recs.size());
    info.sampleRate = 60;
    // front() of an empty vector is undefined, hence the 0 for a download without records.
    info.startDeviceTime = recs.empty() ? 0 : recs.front().deviceTime;
    const StoreResult stored = storeDownload(*archive, info, recs);
    // This ends store only, not the calling test, which goes on without the records.
    ASSERT_TRUE(stored.ok()) << stored.reason;
  }
  // Writes each history as its present name followed by its earlier ones, each after a "<": L2
  // joined to L1 reads "L2<L1". By default all buildings are listed and hidden loggers are left
  // out.
  std::vector<std::string> listed(std::string_view building = {}, HiddenLoggers hidden = HiddenLoggers::LeftOut) {
    const SiteLoggersResult r = siteLoggers(*archive, building, hidden);
    // EXPECT, because the ASSERT macros return without a value and so cannot stand in a function
    // that returns one.
    EXPECT_TRUE(r.ok()) << r.reason;
    std::vector<std::string> names;
    for (const SiteLogger &l : r.loggers) {
      std::string name = l.identifier;
      for (const std::string &e : l.earlier)
        name += "<" + e;
      names.push_back(name);
    }
    return names;
  }
};

TEST_P(ArchiveRoomsTest, ARoomIsSetReadReplacedAndListedByBuilding) {
  for (const char *logger : {"L1", "L2", "L3", "L4"})
    store(logger, minutes(START, 3));
  // The values go in by position: room, building, volume, area, occupants, days, hours, profile,
  // note. Swapping volume and area would still compile.
  Room fourB{"4B", "North", 180.0, 60.0, 28, "Mon-Fri", "08:00-15:00", "school-natural", "by the window"};
  ASSERT_TRUE(setRoom(*archive, "L2", fourB).ok());
  ASSERT_TRUE(setRoom(*archive, "L1", Room{"Hall", "South", std::nullopt, 250.0}).ok());
  ASSERT_TRUE(setRoom(*archive, "L3", Room{"1A", "North", 150.0, std::nullopt, 25}).ok());

  const RoomResult read = roomOf(*archive, "L2");
  ASSERT_TRUE(read.ok()) << read.reason;
  // Both the logger and its room are optional; testing them here keeps the dereferences below from
  // reading an empty one.
  ASSERT_TRUE(read.logger && read.logger->room);
  EXPECT_EQ(*read.logger->room, fourB);
  EXPECT_EQ(read.logger->room->size(), (RoomSize{180, 28}));
  // Only a volume gives the per-person rate: an area alone does not.
  EXPECT_FALSE(roomOf(*archive, "L1").logger->room->size().known());
  // A logger without a room is known, with none.
  ASSERT_TRUE(roomOf(*archive, "L4").logger);
  EXPECT_FALSE(roomOf(*archive, "L4").logger->room);
  // An identifier the archive does not have gives no logger at all, unlike L4, which is there but
  // has no room.
  EXPECT_FALSE(roomOf(*archive, "NOPE").logger);

  // Replaced whole: what the new room leaves out is gone.
  fourB.volumeM3.reset();
  fourB.note.clear();
  fourB.days.clear();
  ASSERT_TRUE(setRoom(*archive, "L2", fourB).ok());
  // Comparing the whole room shows both that the three cleared fields are gone and that the others
  // are still there.
  EXPECT_EQ(*roomOf(*archive, "L2").logger->room, fourB);

  // By building and room, those without a room last.
  EXPECT_EQ(listed(), (std::vector<std::string>{"L3", "L2", "L1", "L4"}));
  EXPECT_EQ(listed("North"), (std::vector<std::string>{"L3", "L2"}));
  EXPECT_TRUE(listed("West").empty());
}

TEST_P(ArchiveRoomsTest, AChangeThatCannotBeMadeIsRefusedAndWritesNothing) {
  store("L1", minutes(START, 3));
  store("L2", minutes(START, 3));
  store("L3", minutes(START, 3));
  // Sets up the join that the later cases run into: L1 is now an earlier name of L2.
  ASSERT_TRUE(joinLogger(*archive, "L2", "L1").ok());
  // refused is the reason expected, and names the logger the refusal must point to. That is not
  // always the one being changed: joining L3 to L1 names L2, the logger L1 already belongs to.
  struct Case {
    const char *what;
    SiteChangeResult result;
    SiteRefusal refused;
    const char *names;
  };
  // The calls run here, from top to bottom, while the table is filled; the loop only looks at
  // their results. Since each must change nothing, none can upset the next.
  const Case cases[] = {
      {"room of an unknown logger", setRoom(*archive, "NOPE", Room{"1"}), SiteRefusal::UnknownLogger, "NOPE"},
      {"a volume of 0", setRoom(*archive, "L3", Room{"1", "", 0.0}), SiteRefusal::BadRoom, "L3"},
      {"a negative area", setRoom(*archive, "L3", Room{"1", "", std::nullopt, -2.0}), SiteRefusal::BadRoom, "L3"},
      {"negative occupants", setRoom(*archive, "L3", Room{"1", "", 10.0, std::nullopt, -1}), SiteRefusal::BadRoom,
       "L3"},
      {"join to an unknown logger", joinLogger(*archive, "NOPE", "L3"), SiteRefusal::UnknownLogger, "NOPE"},
      {"join of an unknown earlier", joinLogger(*archive, "L3", "NOPE"), SiteRefusal::UnknownLogger, "NOPE"},
      {"join to itself", joinLogger(*archive, "L3", "L3"), SiteRefusal::SameHistory, "L3"},
      {"join again", joinLogger(*archive, "L2", "L1"), SiteRefusal::SameHistory, "L1"},
      {"join the other way round", joinLogger(*archive, "L1", "L2"), SiteRefusal::SameHistory, "L2"},
      {"join an earlier name elsewhere", joinLogger(*archive, "L3", "L1"), SiteRefusal::JoinedElsewhere, "L2"},
      {"hide an unknown logger", hideLogger(*archive, "NOPE"), SiteRefusal::UnknownLogger, "NOPE"},
  };
  for (const Case &c : cases) {
    // A refusal is not a database failure: the status is still Done, and refused carries the
    // reason. ok() is false for a refusal too, so it alone does not tell the two apart.
    EXPECT_EQ(c.result.status, ArchiveStatus::Done) << c.what << ": " << c.result.reason;
    EXPECT_EQ(c.result.refused, c.refused) << c.what;
    EXPECT_EQ(c.result.refusedLogger, c.names) << c.what;
    EXPECT_FALSE(c.result.ok()) << c.what;
  }
  // L3 was the target of the bad rooms and of several joins, and still has neither a room nor an
  // earlier name.
  EXPECT_FALSE(roomOf(*archive, "L3").logger->room);
  EXPECT_EQ(listed(), (std::vector<std::string>{"L2<L1", "L3"}));
}

TEST_P(ArchiveRoomsTest, AJoinedLoggerIsOneHistoryWithBothNamesAndTheEarlierRoom) {
  // QX-314 was set to R-4B; then R-4B to ROOM-4B: one logger, three names.
  store("QX-314", minutes(START, 10), 1760000000);
  store("R-4B", minutes(START + 600, 10), 1760100000);
  store("ROOM-4B", minutes(START + 1200, 10), 1760200000);
  store("OTHER", minutes(START, 10), 1760000000);
  const Room room{"4B", "North", 180.0, std::nullopt, 28};
  // The room is given to the oldest name before any join, so the checks below show that it passes
  // to the whole history.
  ASSERT_TRUE(setRoom(*archive, "QX-314", room).ok());
  ASSERT_TRUE(joinLogger(*archive, "R-4B", "QX-314").ok());
  // R-4B already has an earlier name of its own, so this join must bring QX-314 along as well. The
  // earlier names then stand oldest first.
  ASSERT_TRUE(joinLogger(*archive, "ROOM-4B", "R-4B").ok());

  // OTHER comes last although its name sorts first, since it has no room.
  EXPECT_EQ(listed(), (std::vector<std::string>{"ROOM-4B<QX-314<R-4B", "OTHER"}));
  for (const char *name : {"QX-314", "R-4B", "ROOM-4B"}) {
    const RoomResult r = roomOf(*archive, name);
    ASSERT_TRUE(r.ok() && r.logger) << name;
    EXPECT_EQ(r.logger->identifier, "ROOM-4B") << name;
    EXPECT_EQ(r.logger->earlier, (std::vector<std::string>{"QX-314", "R-4B"})) << name;
    ASSERT_TRUE(r.logger->room) << name;
    EXPECT_EQ(*r.logger->room, room) << name;
  }
  // A room set by any name is the history's.
  ASSERT_TRUE(setRoom(*archive, "QX-314", Room{"4C", "North"}).ok());
  EXPECT_EQ(roomOf(*archive, "ROOM-4B").logger->room->room, "4C");

  // Its clock ran on under the three names: one recording of 30 records,
  // by whichever name it is asked for.
  std::vector<ArchiveRecord> all = minutes(START, 10);
  for (const uint32_t from : {START + 600, START + 1200}) {
    const std::vector<ArchiveRecord> more = minutes(from, 10);
    all.insert(all.end(), more.begin(), more.end());
  }
  for (const char *name : {"ROOM-4B", "QX-314"}) {
    const RangeResult range = records(*archive, name, 0, UINT32_MAX);
    ASSERT_TRUE(range.ok()) << range.reason;
    EXPECT_EQ(range.records, all) << name;
    EXPECT_EQ(range.rates, std::vector<int32_t>(30, 60)) << name;
    EXPECT_EQ(range.recording, 1) << name;
  }
  // Both ends count: (1500 - 300) / 60 + 1 = 21 records, taken from all three names.
  EXPECT_EQ(recordCount(*archive, "ROOM-4B", START + 300, START + 1500).count, 21);
  EXPECT_EQ(sampleRateOf(*archive, "ROOM-4B", START, START + 300).sampleRate, 60);
  const RecordingsResult recordings = recordingsOf(*archive, "ROOM-4B");
  ASSERT_EQ(recordings.recordings.size(), 1u);
  EXPECT_EQ(recordings.recordings[0].records, 30);
  EXPECT_EQ(recordings.recordings[0].firstDeviceTime, START);
  EXPECT_EQ(recordings.recordings[0].lastDeviceTime, START + 29 * 60);

  const LoggersResult list = loggers(*archive);
  ASSERT_TRUE(list.ok()) << list.reason;
  ASSERT_EQ(list.loggers.size(), 2u);
  const LoggerSummary &room4b = list.loggers[0];
  EXPECT_EQ(room4b.identifier, "ROOM-4B");
  EXPECT_EQ(room4b.earlier, (std::vector<std::string>{"QX-314", "R-4B"}));
  EXPECT_EQ(room4b.records, 30);
  EXPECT_EQ(room4b.recordings, 1);
  EXPECT_EQ(room4b.firstDeviceTime, START);
  EXPECT_EQ(room4b.lastDeviceTime, START + 29 * 60);
  // First seen is the download under the oldest name, last seen the one under the newest.
  EXPECT_EQ(room4b.firstSeenUtc, 1760000000);
  EXPECT_EQ(room4b.lastSeenUtc, 1760200000);
  ASSERT_TRUE(room4b.room);
  EXPECT_EQ(room4b.room->room, "4C");
}

// A later name whose records reach back among the earlier name's is a clock
// set back: a recording of its own, numbered on from the earlier name's.
TEST_P(ArchiveRoomsTest, ALaterNameWhoseClockWasSetBackIsARecordingOfItsOwn) {
  store("OLD", minutes(START, 10), 1760000000);
  store("OLD", minutes(START + 600, 5, 2000), 1760050000);
  // The two OLD runs cover START to START + 840; this one starts at START + 300, inside them,
  // which marks the clock as set back. Its CO2 starts at 500, so its records cannot be mistaken
  // for theirs.
  store("NEW", minutes(START + 300, 10, 500), 1760100000);
  ASSERT_TRUE(joinLogger(*archive, "NEW", "OLD").ok());
  const RecordingsResult recordings = recordingsOf(*archive, "NEW");
  ASSERT_EQ(recordings.recordings.size(), 1u + 1u);
  // Both OLD downloads belong to the first recording, since the second carries on where the first
  // stopped: 10 + 5 = 15.
  EXPECT_EQ(recordings.recordings[0].records, 15);
  EXPECT_EQ(recordings.recordings[1].number, 2);
  EXPECT_EQ(recordings.recordings[1].records, 10);
  // With no recording number the newest is read, even when asked for by the earlier name; the 1 in
  // the next call picks the older recording.
  EXPECT_EQ(records(*archive, "OLD", 0, UINT32_MAX).records, minutes(START + 300, 10, 500));
  EXPECT_EQ(records(*archive, "NEW", 0, UINT32_MAX, 1).records.size(), 15u);
  EXPECT_EQ(recordingCount(*archive, "NEW").count, 2);
}

TEST_P(ArchiveRoomsTest, AHiddenLoggerIsLeftOutOfListsAndComesBack) {
  store("L1", minutes(START, 3));
  store("L2", minutes(START, 3));
  store("L3", minutes(START, 3));
  ASSERT_TRUE(setRoom(*archive, "L1", Room{"1", "North"}).ok());
  ASSERT_TRUE(joinLogger(*archive, "L3", "L2").ok());
  ASSERT_TRUE(hideLogger(*archive, "L1").ok());
  // Hidden by its earlier name: the history is.
  ASSERT_TRUE(hideLogger(*archive, "L2").ok());
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(listed("North").empty());
  // L1 comes first because it has a room; the joined pair has none.
  EXPECT_EQ(listed({}, HiddenLoggers::Included), (std::vector<std::string>{"L1", "L3<L2"}));
  EXPECT_TRUE(roomOf(*archive, "L1").logger->hidden);
  // Nothing of it is gone.
  EXPECT_EQ(records(*archive, "L1", 0, UINT32_MAX).records.size(), 3u);
  // It was hidden by its earlier name L2 and comes back by its present name L3, so the mark
  // belongs to the history and not to one name.
  ASSERT_TRUE(hideLogger(*archive, "L3", false).ok());
  EXPECT_EQ(listed(), (std::vector<std::string>{"L3<L2"}));
  ASSERT_TRUE(hideLogger(*archive, "L1", false).ok());
  EXPECT_EQ(listed("North"), (std::vector<std::string>{"L1"}));
}

// The site report's rooms: every history not hidden, or one building's,
// each with all its names' records over the period and the settings of its
// room; a period over two recordings judged by the newest, and said so.
TEST_P(ArchiveRoomsTest, TheSiteReportReadsEachRoomWithItsWholeHistory) {
  uint32_t monday = 0, tuesday = 0, from = 0, to = 0;
  ASSERT_TRUE(deviceTimeOf(2024, 3, 4, 8, 0, 0, monday));
  ASSERT_TRUE(deviceTimeOf(2024, 3, 5, 8, 0, 0, tuesday));
  ASSERT_TRUE(parseRangeEnd("2024-03-04", false, from));
  // The true makes this the last second of Friday, so the period covers five whole days, Monday to
  // Friday.
  ASSERT_TRUE(parseRangeEnd("2024-03-08", true, to));
  // 480 minutes from 08:00 reach 15:59. CO2 climbs from 1100 to 1579, so each value of the day
  // lies above 1000.
  store("QX-314", minutes(monday, 480, 1100), 1760000000);
  store("ROOM-4B", minutes(tuesday, 480, 1100), 1760100000);
  store("HALL", minutes(monday, 480, 600));
  // Its air is the worst of all, but it is hidden below, so it must not turn up among the rooms.
  store("GONE", minutes(monday, 480, 2500));
  store("TWICE", minutes(monday, 480, 700));
  store("TWICE", minutes(monday, 60, 900)); // its clock set back: recording 2
  ASSERT_TRUE(joinLogger(*archive, "ROOM-4B", "QX-314").ok());
  ASSERT_TRUE(
      setRoom(*archive, "ROOM-4B", Room{"4B", "North", 180.0, std::nullopt, 28, "", "", "school-mechanical"}).ok());
  ASSERT_TRUE(setRoom(*archive, "HALL", Room{"Hall", "South"}).ok());
  ASSERT_TRUE(setRoom(*archive, "TWICE", Room{"1A", "North"}).ok());
  ASSERT_TRUE(hideLogger(*archive, "GONE").ok());

  const ReportPeriod period{from, to};
  const SiteRoomsResult all = readSiteRooms(*archive, {}, period, ReportSettings{}, RoomSettings{});
  ASSERT_TRUE(all.ok()) << all.reason;
  // Ordered by building and room: 1A and 4B in North, then Hall in South. The indexes below rely
  // on that order.
  ASSERT_EQ(all.rooms.size(), 3u);
  const SiteRoomInput &fourB = all.rooms[1];
  EXPECT_EQ(fourB.room, "4B");
  EXPECT_EQ(fourB.building, "North");
  EXPECT_EQ(fourB.logger, "ROOM-4B / QX-314");
  // 480 records of Monday and 480 of Tuesday, each day stored under a different name.
  EXPECT_EQ(fourB.records.size(), 960u); // Monday's under its earlier name too
  EXPECT_EQ(fourB.settings.profile, ReportProfile::SchoolMechanical);
  EXPECT_EQ(fourB.size, (RoomSize{180, 28}));
  EXPECT_TRUE(fourB.notes.empty());
  const SiteRoomInput &twice = all.rooms[0];
  EXPECT_EQ(twice.room, "1A");
  // Only recording 2, with its 60 records, is used; the 480 of recording 1 are left out, and the
  // single note names both recordings.
  EXPECT_EQ(twice.records.size(), 60u);
  ASSERT_EQ(twice.notes.size(), 1u);
  EXPECT_NE(twice.notes[0].find("1, 2"), std::string::npos) << twice.notes[0];
  // The hall's room names no profile, so it keeps the one from the default settings passed in.
  EXPECT_EQ(all.rooms[2].settings.profile, ReportProfile::Custom);

  const SiteRoomsResult north = readSiteRooms(*archive, "North", period, ReportSettings{}, RoomSettings{});
  ASSERT_TRUE(north.ok()) << north.reason;
  ASSERT_EQ(north.rooms.size(), 2u);
  // Two days of 1100 ppm fail the mechanical schools' 1000; the hall meets.
  const SiteReport site = siteReport(all.rooms, period);
  // 4B is second in the input but first in the report, which puts the rooms in an order of its
  // own. Of the five days two fail and three have no records.
  EXPECT_EQ(site.rooms[0].room, "4B");
  EXPECT_EQ(site.rooms[0].daysFailing, 2);
  EXPECT_EQ(site.rooms[0].daysNoData, 3);
}

// Runs the suite once per database, with the database in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ArchiveRoomsTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace
