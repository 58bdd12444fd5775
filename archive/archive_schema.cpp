// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_schema.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "archive/archive.h"
#include "archive/archive_dialect.h"
#include "archive/archive_sql.h"
#include "archive/logger_name.h"
#include "archive/stored_record.h"
#include "archive/texts.h"
#include "data/file_words.h"
#include "data/state.h"
#include "data/ventilation.h"

using namespace archive_sql;

namespace {

// What a download tells of the logger's clock, where it tells it: when its
// status answer came by the PC's clock (seconds since 1970 UTC), and the
// device time the logger's clock had reached then, that of its newest
// record. Unknown (NULL) for an imported file, and for the downloads an
// archive of the second schema kept.
const QString DOWNLOAD_CLOCK_COLUMNS = "status_at_utc BIGINT, logger_clock BIGINT";

// Rows per INSERT, well inside both databases' limits on bound values.
constexpr size_t ROWS_PER_INSERT = 16;

// What a site knows of a logger beyond its downloads. joined_to: the logger
// this one became when its identifier was changed (Set ID), whose history
// holds this one's records too; hidden: left out of lists, kept whole.
const char *const LOGGER_SITE_COLUMNS[] = {"joined_to BIGINT REFERENCES loggers (id)",
                                           "hidden INTEGER NOT NULL DEFAULT 0"};

// The room a logger stands in: its size in m3 (volume) or m2 (floor area),
// its usual occupants, and the occupied hours and criteria profile where they
// differ from the site's, in the words of local.ini's [Report] (Days, Hours,
// Profile); NULL where the site's hold.
const char *const ROOMS_TABLE =
    "CREATE TABLE rooms (logger_id BIGINT PRIMARY KEY REFERENCES loggers (id), room TEXT NOT NULL,"
    " building TEXT NOT NULL, volume_m3 DOUBLE PRECISION, area_m2 DOUBLE PRECISION, occupants INTEGER,"
    " days TEXT, hours TEXT, profile TEXT, note TEXT NOT NULL,"
    " CHECK (volume_m3 IS NULL OR volume_m3 > 0), CHECK (area_m2 IS NULL OR area_m2 > 0),"
    " CHECK (occupants IS NULL OR occupants > 0))";

const char *const CHANNEL_COLUMN[3][2] = {
    {"temperature_tenths", "temperature_error"}, {"co2_ppm", "co2_error"}, {"humidity_tenths", "humidity_error"}};

} // namespace

std::vector<QString> schemaTables(const ArchiveDialect &dialect) {
  const QString key = dialect.keyColumn;
  // Each value is a reading in its channel's steps or an error code, never
  // both: a query of the readings alone leaves the codes out by itself.
  QString values, checks;
  for (const auto &column : CHANNEL_COLUMN) {
    values += QString("%1 BIGINT, %2 BIGINT, ").arg(column[0], column[1]);
    checks += QString(", CHECK ((%1 IS NULL) <> (%2 IS NULL))").arg(column[0], column[1]);
  }
  values += "unit TEXT NOT NULL, ";
  checks += ", CHECK (unit IN ('C', 'F'))";
  return {
      // identifier: the logger's name, its identifier's bytes as
      // archive/logger_name.h writes them.
      "CREATE TABLE loggers (id " + key +
          ", identifier TEXT NOT NULL UNIQUE, device_name TEXT NOT NULL,"
          " first_seen_utc BIGINT NOT NULL, last_seen_utc BIGINT NOT NULL, " +
          QString(LOGGER_SITE_COLUMNS[0]) + ", " + LOGGER_SITE_COLUMNS[1] + ")",
      // One run of a logger's clock, numbered from 1 in the order they began.
      "CREATE TABLE recordings (id " + key +
          ", logger_id BIGINT NOT NULL REFERENCES loggers (id), number INTEGER NOT NULL,"
          " UNIQUE (logger_id, number))",
      "CREATE TABLE downloads (id " + key +
          ", logger_id BIGINT NOT NULL REFERENCES loggers (id),"
          " recording_id BIGINT NOT NULL REFERENCES recordings (id),"
          " downloaded_at_utc BIGINT NOT NULL, utc_offset_seconds INTEGER NOT NULL,"
          " pc_name TEXT NOT NULL, port TEXT NOT NULL, announced INTEGER NOT NULL, received INTEGER NOT NULL,"
          " sample_rate INTEGER NOT NULL, start_device_time BIGINT NOT NULL, outcome TEXT NOT NULL, " +
          DOWNLOAD_CLOCK_COLUMNS + ")",
      "CREATE TABLE records (recording_id BIGINT NOT NULL REFERENCES recordings (id), device_time BIGINT NOT NULL, " +
          values + "download_id BIGINT NOT NULL REFERENCES downloads (id), PRIMARY KEY (recording_id, device_time)" +
          checks + ")",
      // A record that differs from the one its recording holds at that time,
      // where the rest of its download agrees: kept beside it, once.
      "CREATE TABLE record_conflicts (recording_id BIGINT NOT NULL REFERENCES recordings (id),"
      " device_time BIGINT NOT NULL, " +
          values + "download_id BIGINT NOT NULL REFERENCES downloads (id)" + checks + ")",
      ROOMS_TABLE,
      "CREATE INDEX downloads_by_logger ON downloads (logger_id)",
      "CREATE INDEX downloads_by_recording ON downloads (recording_id)",
      "CREATE INDEX record_conflicts_by_time ON record_conflicts (recording_id, device_time)",
  };
}

namespace {

// The occupied hours as the day view reads them: a bit for each weekday
// (Sunday the lowest), and where they start and end in the day, in seconds,
// as the day report lays them on the calendar.
int weekdayBits(const bool (&weekday)[7]) {
  int bits = 0;
  for (int d = 0; d < 7; ++d)
    bits |= weekday[d] ? 1 << d : 0;
  return bits;
}

struct HoursColumns {
  int weekdays = 0;
  int64_t from = 0;
  int64_t to = 0;
};

HoursColumns hoursColumns(const OccupiedHours &hours) {
  return {weekdayBits(hours.weekday), std::clamp(hours.fromMinute, 0, 1440) * int64_t(60),
          std::clamp(hours.toMinute, 0, 1440) * int64_t(60)};
}

// A room's words of local.ini ([Report] Days, Hours, Profile) as the views
// compare them: in small letters, without blanks.
QString wordsOf(const char *column) { return QString("replace(lower(%1), ' ', '')").arg(column); }

// The weekdays of a room's Days as bits: each day named, and each range of
// two days (Monday first, so that "Fri-Mon" is the long weekend), as
// parseWeekdays reads them, or all of them; the site's where it has none.
QString weekdaysOf(const QString &days, int site) {
  QString any;
  for (int a = 0; a < 7; ++a)
    for (int b = -1; b < 7; ++b) {
      const std::string item =
          b < 0 ? INI_WORD_WEEKDAY[a] : std::string(INI_WORD_WEEKDAY[a]) + "-" + INI_WORD_WEEKDAY[b];
      bool weekday[7] = {};
      parseWeekdays(item, weekday);
      any += QString("%1(CASE WHEN ',' || %2 || ',' LIKE '%,%3,%' THEN %4 ELSE 0 END)")
                 .arg(any.isEmpty() ? "" : " | ", days, QString::fromStdString(item).toLower(),
                      QString::number(weekdayBits(weekday)));
    }
  return QString("CASE WHEN %1 IS NULL THEN %2 WHEN %1 = '%3' THEN 127 ELSE %4 END")
      .arg(days, QString::number(site), INI_WORD_ALL, any);
}

// Seconds of the day of a clock time "8:00" or "08:00" (24:00 the day's end).
QString secondsOf(const QString &clock) {
  return QString("(CAST(substr(%1, 1, length(%1) - 3) AS INTEGER) * 3600"
                 " + CAST(substr(%1, length(%1) - 1) AS INTEGER) * 60)")
      .arg(clock);
}

// The CO2 level above which a profile's peak criterion counts, by its word;
// the site's for none.
QString peakOf(const QString &profile, const ReportSettings &site) {
  QString peak = "CASE " + profile;
  for (int p = 0; p < REPORT_PROFILE_COUNT; ++p) {
    ReportSettings room = site;
    room.profile = static_cast<ReportProfile>(p);
    peak += QString(" WHEN '%1' THEN %2").arg(profileWord(room.profile), QString::number(criteriaOf(room).peakAbove));
  }
  return peak + QString(" ELSE %1 END").arg(criteriaOf(site).peakAbove);
}

// Each logger with the name of its history's head (the newest of the
// identifiers joined into one history), the room of that history, and the
// hours and the peak level its days are counted by: the room's own where it
// has them, else the site's. The site's are its PCs' local.ini, which the
// database never sees: the views take the program's defaults for them.
// Read from the histories' heads (siteTables).
QString loggerSite(const ArchiveDialect &dialect) {
  const ReportSettings site;
  const HoursColumns siteHours = hoursColumns(site.hours);
  const QString dash = QString(dialect.find).arg("hours", "'-'");
  const QString histories =
      QString("SELECT s.id AS logger_id, head.identifier AS logger, own.identifier AS logged_as, head.hidden,"
              " m.room, m.building, %1 AS weekdays, %2 AS hours, %3 AS peak_ppm"
              " FROM heads s JOIN loggers own ON own.id = s.id JOIN loggers head ON head.id = s.head_id"
              " LEFT JOIN rooms m ON m.logger_id = s.head_id")
          .arg(weekdaysOf(wordsOf("m.days"), siteHours.weekdays), wordsOf("m.hours"),
               peakOf(wordsOf("m.profile"), site));
  // Hours that do not read as hours are the site's.
  const QString clock = QString("CASE WHEN hours = '%1' THEN %2 WHEN hours LIKE '%_:__-%_:__' THEN %3 ELSE %4 END");
  const QString ends =
      QString("SELECT logger_id, logger, logged_as, hidden, room, building, weekdays, %1 AS hours_from, %2 AS hours_to,"
              " peak_ppm FROM (%3) n")
          .arg(clock.arg(INI_WORD_ALL, "0", secondsOf(QString("substr(hours, 1, %1 - 1)").arg(dash)),
                         QString::number(siteHours.from)),
               clock.arg(INI_WORD_ALL, "86400", secondsOf(QString("substr(hours, %1 + 1)").arg(dash)),
                         QString::number(siteHours.to)),
               histories);
  return QString("SELECT e.*, CASE WHEN hours_to > hours_from THEN hours_to - hours_from"
                 " WHEN hours_to < hours_from THEN 86400 - hours_from + hours_to ELSE 0 END AS hours_length"
                 " FROM (%1) e")
      .arg(ends);
}

// The day report's rules (data/ventilation.cpp) in SQL, over the columns of
// a record with its logger's hours: which day's hours a record counts on,
// and how long it stands for in them.
class DayRules {
public:
  explicit DayRules(const ArchiveDialect &dialect) : d_(dialect) {}
  QString least(const QString &a, const QString &b) const { return QString("%1(%2, %3)").arg(d_.least, a, b); }
  QString greatest(const QString &a, const QString &b) const { return QString("%1(%2, %3)").arg(d_.greatest, a, b); }
  // Day 0 is 2000-01-01, a Saturday.
  static QString occupied(const QString &day) {
    return QString("(hours_length > 0 AND %1 >= 0 AND (weekdays >> CAST((%1 + 6) % 7 AS INTEGER)) & 1 = 1)").arg(day);
  }
  static QString start(const QString &day) { return QString("((%1) * 86400 + hours_from)").arg(day); }
  static QString holds(const QString &day) {
    return QString("(%1 AND %2 <= t AND t < %2 + hours_length)").arg(occupied(day), start(day));
  }
  // The day whose hours hold the record's time, else the next whose hours
  // its span reaches into; NULL for none. A span is at most a day long, so
  // only the day before, its own and the next can be it.
  static QString home() {
    return QString("CASE WHEN %1 THEN day0 - 1 WHEN %2 THEN day0"
                   " WHEN %3 AND %4 > t THEN CASE WHEN %4 < t + rate THEN day0 END"
                   " WHEN %5 AND %6 < t + rate THEN day0 + 1 END")
        .arg(holds("day0 - 1"), holds("day0"), occupied("day0"), start("day0"), occupied("day0 + 1"),
             start("day0 + 1"));
  }
  // Its part of its day's hours; with all hours, those of an occupied next
  // day run on from them.
  QString part() const {
    return QString("%1 - %2").arg(
        least("t + rate", QString("%1 + hours_length + CASE WHEN hours_length = 86400 AND %2 THEN 86400 ELSE 0 END")
                              .arg(start("home"), occupied("home + 1"))),
        greatest("t", start("home")));
  }

private:
  const ArchiveDialect &d_;
};

QString asDouble(const QString &value) { return QString("CAST(%1 AS DOUBLE PRECISION)").arg(value); }

// The tables every view starts from: the head of each logger's history, and
// each logger's site (loggerSite). The site is worked out once, apart: taken
// into the statement, each of its hours' and levels' expressions would
// stand again wherever a rule names them.
QString siteTables(const ArchiveDialect &dialect) {
  return QString("WITH RECURSIVE heads (id, head_id) AS (SELECT id, id FROM loggers WHERE joined_to IS NULL"
                 " UNION ALL SELECT l.id, h.head_id FROM loggers l JOIN heads h ON l.joined_to = h.id),"
                 " site AS MATERIALIZED (%1) ")
      .arg(loggerSite(dialect));
}

} // namespace

std::vector<QString> schemaViews(const ArchiveDialect &dialect) {
  const DayRules rules(dialect);
  const QString site = "site";
  const QString with = siteTables(dialect);
  // A record stands for the time from its own to the next sample, at the
  // rate of the download it came with.
  const QString spans =
      QString("SELECT g.logger_id, r.recording_id, r.device_time AS t, %1 AS rate, r.co2_ppm AS co2,"
              " r.device_time / 86400 AS day0, h.weekdays, h.hours_from, h.hours_length, h.peak_ppm"
              " FROM records r JOIN recordings g ON g.id = r.recording_id JOIN downloads d ON d.id = r.download_id"
              " JOIN %2 h ON h.logger_id = g.logger_id WHERE h.hidden = 0")
          .arg(rules.greatest("d.sample_rate", "1"), site);
  const QString placed = QString("SELECT s.*, %1 AS home FROM (%2) s").arg(DayRules::home(), spans);
  const QString weighed =
      QString("SELECT p.*, %1 AS part FROM (%2) p WHERE home IS NOT NULL").arg(rules.part(), placed);
  const QString days =
      QString("SELECT logger_id, recording_id, home AS day, count(*) AS records,"
              " %1 / %2 AS co2_mean, max(co2) AS co2_max, max(peak_ppm) AS peak_ppm,"
              " sum(CASE WHEN co2 > peak_ppm THEN part ELSE 0 END) AS above, max(hours_length) AS hours_length"
              " FROM (%3) w GROUP BY logger_id, recording_id, home")
          .arg(asDouble("sum(CASE WHEN co2 IS NOT NULL THEN co2 * part END)"),
               asDouble("sum(CASE WHEN co2 IS NOT NULL THEN part END)"), weighed);
  // What valid CO2 records cover of each day's hours, whichever day they
  // count on; seconds an earlier record covers already are not covered
  // again.
  const QString from = QString("SELECT s.*, %1 AS covered_from FROM (%2) s WHERE co2 IS NOT NULL")
                           .arg(rules.greatest("t", "coalesce(max(t + rate) OVER (PARTITION BY recording_id ORDER BY t"
                                                    " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)"),
                                spans);
  // A record's span reaches no further than the hours of the day before
  // its own (a night), of its own and of the next: what it covers of each
  // is summed by the day it lies in, and a day's coverage gathered from its
  // own and its neighbours' sums.
  const auto overlap = [&](const QString &day) {
    return QString("CASE WHEN %1 THEN %2 ELSE 0 END")
        .arg(DayRules::occupied(day),
             rules.greatest("0",
                            QString("%1 - %2").arg(rules.least("t + rate", DayRules::start(day) + " + hours_length"),
                                                   rules.greatest("covered_from", DayRules::start(day)))));
  };
  const QString covered = QString("SELECT recording_id, day0, sum(%1) AS night_before, sum(%2) AS own, sum(%3) AS next"
                                  " FROM (%4) f GROUP BY recording_id, day0")
                              .arg(overlap("day0 - 1"), overlap("day0"), overlap("day0 + 1"), from);
  const QString coverage = "coalesce(c.own, 0) + coalesce(n.night_before, 0) + coalesce(p.next, 0)";
  return {
      // Every record its recording holds, as the logger read it; a record
      // kept beside, differing from it, is not among them. The PC's UTC is
      // where the download that brought it read the logger's clock: the
      // middle of the sample its clock stood in then.
      "CREATE VIEW dashboard_records AS " + with +
          QString("SELECT h.logger, h.logged_as, h.room, h.building,"
                  " g.number AS recording, %1 AS device_time,"
                  " CASE WHEN d.status_at_utc IS NOT NULL AND d.logger_clock IS NOT NULL THEN %2 END AS time_utc,"
                  " %3 / 10 AS temperature, r.unit AS temperature_unit, r.temperature_error,"
                  " r.co2_ppm, r.co2_error, %4 / 10 AS humidity_percent, r.humidity_error"
                  " FROM records r JOIN recordings g ON g.id = r.recording_id JOIN %5 h ON h.logger_id = g.logger_id"
                  " JOIN downloads d ON d.id = r.download_id WHERE h.hidden = 0")
              .arg(QString(dialect.deviceTimestamp).arg("r.device_time"),
                   QString(dialect.utcTimestamp)
                       .arg("(d.status_at_utc - d.logger_clock + r.device_time - d.sample_rate / 2)"),
                   asDouble("r.temperature_tenths"), asDouble("r.humidity_tenths"), site),
      // The day figures of each day a record counts on.
      "CREATE VIEW dashboard_days AS " + with + ", covered AS (" + covered + ") " +
          QString("SELECT h.logger, h.logged_as, h.room, h.building,"
                  " g.number AS recording, %1 AS day, y.records, y.co2_mean AS co2_mean_ppm, y.co2_max AS co2_max_ppm,"
                  " y.peak_ppm, %2 / 60 AS minutes_above_peak, 100 * %3 AS coverage_percent"
                  " FROM (%4) y JOIN recordings g ON g.id = y.recording_id JOIN %5 h ON h.logger_id = y.logger_id"
                  " LEFT JOIN covered c ON c.recording_id = y.recording_id AND c.day0 = y.day"
                  " LEFT JOIN covered n ON n.recording_id = y.recording_id AND n.day0 = y.day + 1"
                  " LEFT JOIN covered p ON p.recording_id = y.recording_id AND p.day0 = y.day - 1")
              .arg(QString(dialect.deviceDate).arg("y.day"), asDouble("y.above"),
                   rules.least(asDouble(coverage) + " / y.hours_length", "1.0"), days, site),
  };
}

std::vector<QString> dropViews() {
  return {"DROP VIEW IF EXISTS dashboard_days", "DROP VIEW IF EXISTS dashboard_records"};
}

void readRecordValues(const QSqlQuery &q, int at, StoredRecord &record) {
  for (int channel = 0; channel < 3; ++channel) {
    const QVariant reading = q.value(at + 2 * channel);
    record.error[channel] = reading.isNull();
    record.value[channel] = (record.error[channel] ? q.value(at + 2 * channel + 1) : reading).toLongLong();
  }
  const QString unit = q.value(at + 6).toString();
  record.unit = unit == "F" ? 'F' : 'C';
}

size_t RecordWriter::valuesPerRow(const Batch &batch) const {
  // Device time, the readings (and codes) and the unit; the keys where bound.
  return (batch.codes ? 8 : 5) + (keysBound_ ? 2 : 0);
}

QString RecordWriter::statement(const Batch &batch, size_t rows) const {
  QString sql =
      QString("INSERT INTO %1 (recording_id, device_time, %2, download_id) VALUES ").arg(table_, RECORD_VALUE_COLUMNS);
  const QString values = batch.codes ? "?, ?, ?, ?, ?, ?, ?" : "?, NULL, ?, NULL, ?, NULL, ?";
  const QString row = keysBound_ ? QString("(?, ?, %1, ?)").arg(values)
                                 : QString("(%1, ?, %2, %3)").arg(recording_).arg(values).arg(download_);
  for (size_t i = 0; i < rows; ++i)
    sql += i ? ", " + row : row;
  return sql;
}

bool RecordWriter::add(qlonglong recording, const StoredRecord &r, qlonglong download, std::string &reason) {
  static const QVariant units[2] = {QString("C"), QString("F")};
  static const QVariant none = noNumber();
  Batch &batch = batches_[r.error[0] || r.error[1] || r.error[2] ? 1 : 0];
  // Bound where they go: a full statement takes them at once, and only the
  // rows of the last, shorter one are bound again.
  if (!batch.prepared) {
    if (!batch.full.prepare(statement(batch, ROWS_PER_INSERT))) {
      reason = errorText(batch.full.lastError());
      return false;
    }
    batch.prepared = true;
  }
  QSqlQuery &q = batch.full;
  if (keysBound_)
    q.addBindValue(recording);
  q.addBindValue(qlonglong(r.deviceTime));
  for (int channel = 0; channel < 3; ++channel) {
    const QVariant number = qlonglong(r.value[channel]);
    q.addBindValue(r.error[channel] ? none : number);
    if (batch.codes)
      q.addBindValue(r.error[channel] ? number : none);
  }
  q.addBindValue(units[r.unit == 'F' ? 1 : 0]);
  if (keysBound_)
    q.addBindValue(download);
  if (++batch.rows < ROWS_PER_INSERT)
    return true;
  batch.rows = 0;
  return written(q, ROWS_PER_INSERT, reason);
}

bool RecordWriter::finish(std::string &reason) { return finish(batches_[0], reason) && finish(batches_[1], reason); }

bool RecordWriter::finish(Batch &batch, std::string &reason) {
  if (batch.rows == 0)
    return true;
  const QVariantList values = batch.full.boundValues();
  const size_t rows = batch.rows;
  batch.rows = 0;
  QSqlQuery q(db_);
  if (!q.prepare(statement(batch, rows))) {
    reason = errorText(q.lastError());
    return false;
  }
  for (qsizetype i = 0; i < static_cast<qsizetype>(rows * valuesPerRow(batch)); ++i)
    q.addBindValue(values[i]);
  return written(q, rows, reason);
}

bool RecordWriter::written(QSqlQuery &q, size_t rows, std::string &reason) {
  if (!q.exec()) {
    reason = errorText(q.lastError());
    return false;
  }
  if (q.numRowsAffected() != static_cast<int>(rows)) {
    reason = TEXT_STORED_MEANWHILE;
    return false;
  }
  return true;
}

namespace {

// The first schema kept each value as the double a data set holds (a
// download's a little above the reading), an identifier as the text its
// bytes made as UTF-8, every record of a logger in one series, and a record
// that differed from the one kept at its time beside it.
struct OldDownload {
  qlonglong id = 0;
  qlonglong logger = 0;
  int64_t received = 0;
  int64_t own = 0;       // records it brought that the archive did not have
  int64_t differing = 0; // records kept beside, which differ from the kept one as records of this schema
  bool setBack = false;
  qlonglong key = 0; // in the new tables
  qlonglong recording = 0;
};

using RecordKey = std::tuple<qlonglong, uint32_t, int64_t, int64_t, int64_t, bool, bool, bool, char>;
RecordKey keyOf(qlonglong recording, const StoredRecord &r) {
  return {recording, r.deviceTime, r.value[0], r.value[1], r.value[2], r.error[0], r.error[1], r.error[2], r.unit};
}

// A record of the first schema: its device time, then temperature, CO2,
// humidity and unit from column `at` on.
StoredRecord oldRecord(const std::vector<QVariant> &row, size_t at, uint32_t deviceTime) {
  const QString unit = row[at + 3].toString();
  return storedRecord({deviceTime, row[at].toDouble(), row[at + 1].toDouble(), row[at + 2].toDouble(),
                       unit.isEmpty() ? 'C' : unit.at(0).toLatin1()});
}

// Every row a statement gives, read before the next statement runs: a server
// hands a forward query's rows over while it runs, and no other statement
// of the connection may run meanwhile.
bool selectAll(QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values, int columns,
               std::vector<std::vector<QVariant>> &rows, std::string &reason) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!run(q, sql, values, reason))
    return false;
  while (q.next()) {
    std::vector<QVariant> row;
    for (int i = 0; i < columns; ++i)
      row.push_back(q.value(i));
    rows.push_back(std::move(row));
  }
  return true;
}

bool insertReturningKey(QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values, qlonglong &key,
                        std::string &reason) {
  QSqlQuery q(db);
  if (!run(q, sql, values, reason) || !q.next())
    return false;
  key = q.value(0).toLongLong();
  return true;
}

bool upgradeFromVersion1(QSqlDatabase &db, const ArchiveDialect &dialect, std::string &reason) {
  // The old tables step aside, the new ones take their names, and the old
  // ones go once everything is copied.
  for (const char *sql : {"DROP INDEX downloads_by_logger", "ALTER TABLE records RENAME TO v1_records",
                          "ALTER TABLE record_conflicts RENAME TO v1_record_conflicts",
                          "ALTER TABLE downloads RENAME TO v1_downloads", "ALTER TABLE loggers RENAME TO v1_loggers"})
    if (!runPlain(db, sql, reason))
      return false;
  for (const QString &sql : schemaTables(dialect))
    if (!runPlain(db, sql, reason))
      return false;

  // Each logger under the name of the bytes it had, with its first recording.
  std::map<qlonglong, qlonglong> loggerKey, firstRecording;
  std::map<qlonglong, int> recordingsOf;
  {
    std::vector<std::vector<QVariant>> rows;
    if (!selectAll(db, "SELECT id, identifier, device_name, first_seen_utc, last_seen_utc FROM v1_loggers ORDER BY id",
                   {}, 5, rows, reason))
      return false;
    for (const auto &row : rows) {
      const QByteArray bytes = row[1].toString().toUtf8();
      const std::string name = loggerName(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      qlonglong key = 0, recording = 0;
      if (!insertReturningKey(db,
                              "INSERT INTO loggers (identifier, device_name, first_seen_utc, last_seen_utc)"
                              " VALUES (?, ?, ?, ?) RETURNING id",
                              {qtext(name), row[2].toString(), row[3].toLongLong(), row[4].toLongLong()}, key,
                              reason) ||
          !insertReturningKey(db, "INSERT INTO recordings (logger_id, number) VALUES (?, 1) RETURNING id", {key},
                              recording, reason))
        return false;
      const qlonglong old = row[0].toLongLong();
      loggerKey[old] = key;
      firstRecording[old] = recording;
      recordingsOf[old] = 1;
    }
  }

  // Each download judged by the rule of recordings (archive/recording_rule.cpp)
  // from what was kept of it: one whose records differed from those kept at
  // their times more often than they agreed came from a clock set back, and
  // its records become a recording of their own. Its records that agreed are
  // the rest of what it received.
  std::vector<OldDownload> downloads;
  std::map<qlonglong, size_t> downloadAt;
  {
    std::vector<std::vector<QVariant>> rows;
    if (!selectAll(db, "SELECT id, logger_id, received FROM v1_downloads ORDER BY id", {}, 3, rows, reason))
      return false;
    for (const auto &row : rows) {
      downloadAt[row[0].toLongLong()] = downloads.size();
      downloads.push_back({row[0].toLongLong(), row[1].toLongLong(), row[2].toLongLong()});
    }
    rows.clear();
    if (!selectAll(db, "SELECT download_id, count(*) FROM v1_records GROUP BY download_id", {}, 2, rows, reason))
      return false;
    for (const auto &row : rows)
      if (const auto d = downloadAt.find(row[0].toLongLong()); d != downloadAt.end())
        downloads[d->second].own = row[1].toLongLong();
  }
  // The records kept beside, each with the one kept at its time.
  std::vector<std::vector<QVariant>> beside;
  if (!selectAll(db,
                 "SELECT c.device_time, c.temperature, c.co2, c.humidity, c.unit, c.download_id,"
                 " r.temperature, r.co2, r.humidity, r.unit, r.download_id"
                 " FROM v1_record_conflicts c JOIN v1_records r"
                 " ON r.logger_id = c.logger_id AND r.device_time = c.device_time"
                 " ORDER BY c.download_id, c.device_time, c.temperature, c.co2, c.humidity, c.unit",
                 {}, 11, beside, reason))
    return false;
  struct Beside {
    StoredRecord record, kept;
    size_t download = 0, keptBy = 0;
  };
  std::vector<Beside> differing;
  for (const auto &row : beside) {
    const auto d = downloadAt.find(row[5].toLongLong());
    const auto k = downloadAt.find(row[10].toLongLong());
    if (d == downloadAt.end() || k == downloadAt.end())
      continue;
    Beside b;
    const auto time = static_cast<uint32_t>(row[0].toLongLong());
    b.record = oldRecord(row, 1, time);
    b.kept = oldRecord(row, 6, time);
    // The same reading, once a download's offset is gone: the same record.
    if (b.record == b.kept)
      continue;
    b.download = d->second;
    b.keptBy = k->second;
    ++downloads[b.download].differing;
    differing.push_back(b);
  }
  beside.clear();
  for (OldDownload &d : downloads) {
    const int64_t agreed = std::max<int64_t>(0, d.received - d.own - d.differing);
    d.setBack = d.differing > 0 && 2 * agreed < d.differing;
  }

  {
    std::vector<std::vector<QVariant>> rows;
    if (!selectAll(db,
                   "SELECT id, downloaded_at_utc, utc_offset_seconds, pc_name, port, announced, received, sample_rate,"
                   " start_device_time, outcome FROM v1_downloads ORDER BY id",
                   {}, 10, rows, reason))
      return false;
    for (const auto &row : rows) {
      OldDownload &d = downloads[downloadAt[row[0].toLongLong()]];
      d.recording = firstRecording[d.logger];
      if (d.setBack && !insertReturningKey(db, "INSERT INTO recordings (logger_id, number) VALUES (?, ?) RETURNING id",
                                           {loggerKey[d.logger], ++recordingsOf[d.logger]}, d.recording, reason))
        return false;
      if (!insertReturningKey(db,
                              "INSERT INTO downloads (logger_id, recording_id, downloaded_at_utc, utc_offset_seconds,"
                              " pc_name, port, announced, received, sample_rate, start_device_time, outcome)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
                              {loggerKey[d.logger], d.recording, row[1], row[2], row[3], row[4], row[5], row[6], row[7],
                               row[8], row[9]},
                              d.key, reason))
        return false;
    }
  }

  // The records, a page of each logger at a time, each in its download's
  // recording.
  constexpr int PAGE = 4096;
  RecordWriter records(db, "records");
  for (const auto &[old, key] : loggerKey) {
    qlonglong after = -1;
    for (;;) {
      std::vector<std::vector<QVariant>> rows;
      if (!selectAll(db,
                     QString("SELECT device_time, temperature, co2, humidity, unit, download_id FROM v1_records"
                             " WHERE logger_id = ? AND device_time > ? ORDER BY device_time LIMIT %1")
                         .arg(PAGE),
                     {old, after}, 6, rows, reason))
        return false;
      for (const auto &row : rows) {
        const auto d = downloadAt.find(row[5].toLongLong());
        if (d == downloadAt.end())
          continue;
        const StoredRecord r = oldRecord(row, 1, static_cast<uint32_t>(row[0].toLongLong()));
        const OldDownload &from = downloads[d->second];
        if (!records.add(from.recording, r, from.key, reason))
          return false;
      }
      if (rows.size() < static_cast<size_t>(PAGE))
        break;
      after = rows.back()[0].toLongLong();
    }
  }
  if (!records.finish(reason))
    return false;

  // A set-back clock's records kept beside are its recording's own; every
  // other one stays beside the record it differs from, once.
  RecordWriter own(db, "records"), conflicts(db, "record_conflicts");
  std::map<std::pair<qlonglong, uint32_t>, StoredRecord> placed;
  std::set<RecordKey> kept;
  for (const Beside &b : differing) {
    const OldDownload &d = downloads[b.download];
    qlonglong recording = downloads[b.keptBy].recording;
    if (d.setBack) {
      recording = d.recording;
      const auto at = placed.find({recording, b.record.deviceTime});
      if (at == placed.end()) {
        placed[{recording, b.record.deviceTime}] = b.record;
        if (!own.add(recording, b.record, d.key, reason))
          return false;
        continue;
      }
      if (at->second == b.record)
        continue;
    }
    if (kept.insert(keyOf(recording, b.record)).second && !conflicts.add(recording, b.record, d.key, reason))
      return false;
  }
  if (!own.finish(reason) || !conflicts.finish(reason))
    return false;
  for (const char *sql :
       {"DROP TABLE v1_record_conflicts", "DROP TABLE v1_records", "DROP TABLE v1_downloads", "DROP TABLE v1_loggers"})
    if (!runPlain(db, sql, reason))
      return false;
  return true;
}

// The second schema did not keep what a download tells of the logger's
// clock: its downloads leave it unknown.
bool upgradeFromVersion2(QSqlDatabase &db, std::string &reason) {
  for (const char *sql : {"ALTER TABLE downloads ADD COLUMN status_at_utc BIGINT",
                          "ALTER TABLE downloads ADD COLUMN logger_clock BIGINT"})
    if (!runPlain(db, sql, reason))
      return false;
  return true;
}

// The third schema knew loggers by their identifiers alone: no rooms, no
// logger joined to another, none hidden.
bool upgradeFromVersion3(QSqlDatabase &db, std::string &reason) {
  for (const char *column : LOGGER_SITE_COLUMNS)
    if (!runPlain(db, QString("ALTER TABLE loggers ADD COLUMN %1").arg(column), reason))
      return false;
  return runPlain(db, ROOMS_TABLE, reason);
}

} // namespace

bool upgradeSchema(QSqlDatabase &db, const ArchiveDialect &dialect, int version, std::string &reason) {
  // The views came with the fourth schema.
  for (const QString &sql : dropViews())
    if (version >= 4 && !runPlain(db, sql, reason))
      return false;
  // The first schema's upgrade makes this schema's tables whole; every later
  // one takes the steps from its version on.
  if (version == 1) {
    if (!upgradeFromVersion1(db, dialect, reason))
      return false;
  } else if ((version == 2 && !upgradeFromVersion2(db, reason)) || (version <= 3 && !upgradeFromVersion3(db, reason)))
    return false;
  for (const QString &sql : schemaViews(dialect))
    if (!runPlain(db, sql, reason))
      return false;
  return true;
}
