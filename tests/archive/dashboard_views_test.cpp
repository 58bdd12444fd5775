// SPDX-License-Identifier: GPL-3.0-or-later
// The views a dashboard tool reads, on both databases: the records with each
// value in its unit, and the day figures, which must be the day report's for
// the same records.
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "archive/archive.h"
#include "archive/archive_sql.h"
#include "archive/fresh_location.h"
#include "archive/rooms.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "support/logic_fixture.h"

namespace {

const uint32_t MONDAY = 9137u * 86400u; // 2025-01-06 00:00:00

uint32_t at(int day, int hour, int minute, int second = 0) {
  return MONDAY + static_cast<uint32_t>(day * 86400 + hour * 3600 + minute * 60 + second);
}

// One record every `rate` seconds from `from` up to `to`, CO2 rising and
// falling between 600 and 2400 ppm so that it crosses the peak level, and
// every `errorEvery`th CO2 an error code.
std::vector<ArchiveRecord> recordsEvery(uint32_t from, uint32_t to, uint32_t rate, int errorEvery = 0) {
  std::vector<ArchiveRecord> out;
  int i = 0;
  for (uint32_t t = from; t <= to; t += rate, ++i) {
    const int step = i % 60;
    const double co2 = 600 + 60 * (step < 30 ? step : 60 - step);
    out.push_back({t, (200 + i % 50) / 10.0, co2, (400 + i % 30) / 10.0, 'C'});
    if (errorEvery && i % errorEvery == errorEvery - 1)
      out.back().co2 = VALUE_ERROR_BASE + 3;
  }
  return out;
}

DownloadInfo downloadOf(const char *logger, const std::vector<ArchiveRecord> &recs, int rate, int64_t when,
                        bool withClock) {
  DownloadInfo info;
  info.loggerId = logger;
  info.deviceName = "CO2 Logger";
  info.whenUtc = when;
  info.utcOffsetSeconds = 3600;
  info.pcName = "lab-pc";
  info.port = "/dev/ttyUSB0";
  info.announced = info.received = static_cast<int>(recs.size());
  info.sampleRate = rate;
  info.startDeviceTime = recs.front().deviceTime;
  if (withClock) {
    info.statusUtc = when;
    info.loggerClock = recs.back().deviceTime;
  }
  return info;
}

class DashboardViewsTest : public FreshArchiveTest {
protected:
  void store(const char *logger, const std::vector<ArchiveRecord> &recs, int rate, int64_t when,
             bool withClock = false) {
    const StoreResult stored = storeDownload(*archive, downloadOf(logger, recs, rate, when, withClock), recs);
    ASSERT_TRUE(stored.ok()) << stored.reason;
  }
  // The rows of a statement on the archive's own connection.
  std::vector<std::vector<QVariant>> select(const QString &sql) {
    QSqlDatabase db = archive_sql::databaseOf(*archive);
    QSqlQuery q(db);
    std::vector<std::vector<QVariant>> rows;
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    while (q.next()) {
      std::vector<QVariant> row;
      for (int i = 0; i < q.record().count(); ++i)
        row.push_back(q.value(i));
      rows.push_back(std::move(row));
    }
    return rows;
  }
  // A timestamp column as seconds since 1970, as the database counts them.
  QString seconds(const char *column) const {
    return GetParam() == "sqlite" ? QString("CAST(strftime('%s', %1) AS INTEGER)").arg(column)
                                  : QString("CAST(extract(epoch FROM %1) AS BIGINT)").arg(column);
  }
};

TEST_P(DashboardViewsTest, TheRecordsViewGivesEachValueInItsUnitAndErrorsAsCodes) {
  std::vector<ArchiveRecord> recs = recordsEvery(at(0, 9, 0), at(0, 9, 4), 60);
  recs[1].temperature = VALUE_ERROR_BASE + 2;
  recs[2].co2 = VALUE_ERROR_BASE;
  recs[3].humidity = VALUE_ERROR_BASE + 5;
  recs[4].unit = 'F';
  recs[4].temperature = 71.6;
  // The download knows the logger's clock: its status came at 1736152000
  // UTC with the logger at its last record, give or take half a sample.
  store("A0001", recs, 60, 1736152000, true);
  // B0002 became C0003 (Set ID): one history, shown under the newer name,
  // in the room of that history. A hidden logger's records are left out.
  const std::vector<ArchiveRecord> others = recordsEvery(at(0, 9, 0), at(0, 9, 1), 60);
  store("B0002", others, 60, 1736152000);
  store("C0003", recordsEvery(at(0, 9, 2), at(0, 9, 2), 60), 60, 1736153000);
  store("D0004", others, 60, 1736152000);
  Room room;
  room.room = "4B";
  room.building = "North";
  ASSERT_TRUE(setRoom(*archive, "A0001", room).ok());
  room.room = "Library";
  room.building = "";
  ASSERT_TRUE(setRoom(*archive, "C0003", room).ok());
  ASSERT_TRUE(joinLogger(*archive, "C0003", "B0002").ok());
  ASSERT_TRUE(hideLogger(*archive, "D0004").ok());

  const auto rows = select(QString("SELECT logger, recording, %1, %2, temperature, temperature_unit,"
                                   " temperature_error, co2_ppm, co2_error, humidity_percent, humidity_error,"
                                   " logged_as, room, building FROM dashboard_records"
                                   " WHERE logged_as <> 'C0003' ORDER BY logger, device_time")
                               .arg(seconds("device_time"), seconds("time_utc")));
  ASSERT_EQ(rows.size(), 7u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto &row = rows[i];
    const bool first = i < 5;
    const ArchiveRecord &r = first ? recs[i] : others[i - 5];
    SCOPED_TRACE(i);
    EXPECT_EQ(row[0].toString(), first ? "A0001" : "C0003");
    EXPECT_EQ(row[11].toString(), first ? "A0001" : "B0002");
    EXPECT_EQ(row[12].toString(), first ? "4B" : "Library");
    EXPECT_EQ(row[13].toString(), first ? "North" : "");
    EXPECT_EQ(row[1].toInt(), 1);
    EXPECT_EQ(row[2].toLongLong(), int64_t(r.deviceTime) + 946684800);
    if (first)
      EXPECT_EQ(row[3].toLongLong(), 1736152000 - (int64_t(at(0, 9, 4)) + 30 - int64_t(r.deviceTime)));
    else
      EXPECT_TRUE(row[3].isNull()) << "a download that read no clock tells no UTC";
    EXPECT_EQ(row[5].toString(), QString(QChar(r.unit)));
    const double *values[3] = {&r.temperature, &r.co2, &r.humidity};
    const std::pair<int, int> columns[3] = {{4, 6}, {7, 8}, {9, 10}};
    for (int channel = 0; channel < 3; ++channel) {
      const QVariant &value = row[columns[channel].first], &code = row[columns[channel].second];
      if (isErrorValue(*values[channel])) {
        EXPECT_TRUE(value.isNull()) << channel;
        EXPECT_EQ(code.toInt(), int(*values[channel] - VALUE_ERROR_BASE)) << channel;
      } else {
        EXPECT_DOUBLE_EQ(value.toDouble(), *values[channel]) << channel;
        EXPECT_TRUE(code.isNull()) << channel;
      }
    }
  }
}

// The day figures of the view, for every day the records count on, against
// the day report of the same records by the room's hours and profile, or
// the site's (the program's defaults) where the room has none: two sample
// rates, a first record that counts only in part, error values, a gap,
// records a slower download already covers, nights and a weekend.
TEST_P(DashboardViewsTest, TheDayViewGivesTheDayReportsFigures) {
  const struct {
    const char *logger;
    bool room;
    const char *days, *hours, *profile;
  } cases[] = {
      {"A0001", false, "", "", ""},                                  // no room: the site's hours
      {"B0002", true, "", "", ""},                                   // a room without hours of its own
      {"C0003", true, "Mon,Wed", "22:00-06:00", ""},                 // nights, on the day they start
      {"D0004", true, "all", "all", ""},                             // all hours run on across midnight
      {"E0005", true, "Sat-Mon", "7:30-12:30", "school-mechanical"}, // a range across the weekend, its peak level
      {"F0006", true, "Tue - Thu", "08:00 - 24:00", "Categories"},   // blanks and capitals as local.ini takes them
  };
  for (const auto &c : cases) {
    store(c.logger, recordsEvery(at(0, 7, 50, 30), at(0, 12, 0), 60, 17), 60, 1736150000);
    store(c.logger, recordsEvery(at(0, 13, 0), at(0, 16, 10), 60), 60, 1736160000);
    store(c.logger, recordsEvery(at(1, 8, 0), at(1, 11, 55), 300, 9), 300, 1736240000);
    store(c.logger, recordsEvery(at(1, 11, 57), at(3, 2, 30), 60), 60, 1736250000);
    store(c.logger, recordsEvery(at(3, 6, 0), at(6, 18, 0), 600, 7), 600, 1736500000);
    // Across Sunday's midnight, the last record's span reaching into Monday.
    store(c.logger, recordsEvery(at(6, 23, 50, 30), at(7, 0, 10), 60), 60, 1736600000);
    if (c.room) {
      Room room;
      room.room = c.logger;
      room.days = c.days;
      room.hours = c.hours;
      room.profile = c.profile;
      ASSERT_TRUE(setRoom(*archive, c.logger, room).ok());
    }
  }

  std::map<std::tuple<std::string, std::string>, std::pair<DayFigures, int>> expected;
  for (const auto &c : cases) {
    ReportSettings settings;
    if (*c.days)
      ASSERT_TRUE(parseWeekdays(c.days, settings.hours.weekday)) << c.days;
    if (*c.hours)
      ASSERT_TRUE(parseHours(c.hours, settings.hours)) << c.hours;
    if (*c.profile)
      ASSERT_TRUE(parseProfile(c.profile, settings.profile)) << c.profile;
    const VentilationCriteria criteria = criteriaOf(settings);
    const int threshold[3] = {1000, 1400, criteria.peakAbove};
    const RangeResult range = records(*archive, c.logger, 0, UINT32_MAX);
    ASSERT_TRUE(range.ok()) << range.reason;
    const VentilationReport report =
        ventilationReport(range.records, range.rates, 60, settings.hours, criteria, threshold);
    for (const DayFigures &day : report.days)
      if (day.records > 0)
        expected[{c.logger, QDate(2000, 1, 1).addDays(day.dayStart / 86400).toString(Qt::ISODate).toStdString()}] = {
            day, criteria.peakAbove};
  }

  const auto rows = select("SELECT logger, recording, day, records, co2_mean_ppm, co2_max_ppm, peak_ppm,"
                           " minutes_above_peak, coverage_percent FROM dashboard_days ORDER BY logger, day");
  EXPECT_EQ(rows.size(), expected.size());
  std::map<std::string, int> days;
  for (const auto &row : rows) {
    const std::string logger = row[0].toString().toStdString(), day = row[2].toString().left(10).toStdString();
    SCOPED_TRACE(logger + " " + day);
    ++days[logger];
    const auto found = expected.find({logger, day});
    ASSERT_NE(found, expected.end());
    const DayFigures &f = found->second.first;
    EXPECT_EQ(row[1].toInt(), 1);
    EXPECT_EQ(row[3].toInt(), f.records);
    EXPECT_NEAR(row[4].toDouble(), f.channel[CHANNEL_CO2].mean, 1e-9);
    EXPECT_EQ(row[5].toDouble(), f.channel[CHANNEL_CO2].max);
    EXPECT_EQ(row[6].toInt(), found->second.second);
    EXPECT_NEAR(row[7].toDouble() * 60, double(f.secondsAbove[2]), 1e-6);
    EXPECT_NEAR(row[8].toDouble(), 100 * f.coverage, 1e-9);
  }
  // Each case's days, as its hours lay them on the week from Monday.
  const std::map<std::string, int> weekdays = {{"A0001", 5}, {"B0002", 5}, {"C0003", 1},
                                               {"D0004", 8}, {"E0005", 3}, {"F0006", 3}};
  EXPECT_EQ(days, weekdays);
}

INSTANTIATE_TEST_SUITE_P(Backends, DashboardViewsTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace
