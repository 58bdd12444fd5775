// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_query.h"
#include "archive/archive_sql.h"
#include "archive/logger_history.h"
#include "archive/logger_name.h"
#include "archive/texts.h"

#include <algorithm>

using namespace archive_sql;

namespace {

// The keys of a recording of a logger's history, none where it has none
// such; false with the result failed when the statement failed.
template <class Result>
bool recordingKeys(QSqlDatabase &db, std::string_view loggerId, int recording, std::vector<long long> &keys, Result &r,
                   int *numberOut = nullptr) {
  int number = 0;
  // The out-parameter is filled only when the statement ran. A recording that is not there also
  // returns true, with `keys` empty, so callers test both: false leaves `r` Failed, while empty
  // keys let them return `r` as Done with nothing in it.
  if (findRecording(db, loggerId, recording, keys, number, r.reason)) {
    if (numberOut)
      *numberOut = number;
    return true;
  }
  r.status = ArchiveStatus::Failed;
  return false;
}

// What one statement counts.
CountResult counted(QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values) {
  CountResult r;
  QSqlQuery q(db);
  // A statement that ran but gave no row leaves the reason empty, and only then is the general
  // text filled in; the database's own words are kept otherwise.
  if (!run(q, sql, values, r.reason) || !q.next()) {
    if (r.reason.empty())
      r.reason = TEXT_NO_COUNT;
    r.status = ArchiveStatus::Failed;
    return r;
  }
  r.count = q.value(0).toLongLong();
  return r;
}

} // namespace

// Builds one summary per history by querying each of its names in turn and folding the rows
// together; only the number of recordings is asked for the history as a whole. The first failure
// ends the call, with the summaries finished so far still in the list, so `status` has to be read
// first.
LoggersResult loggers(Archive &archive, HiddenLoggers hidden) {
  LoggersResult r;
  QSqlDatabase db = databaseOf(archive);
  // Each history with its room, in the site's order, then each by name.
  const SiteLoggersResult site = siteLoggers(archive, {}, hidden);
  if (!site.ok()) {
    r.status = site.status;
    r.reason = site.reason;
    return r;
  }
  for (const SiteLogger &history : site.loggers) {
    LoggerSummary s;
    s.identifier = history.identifier;
    s.earlier = history.earlier;
    s.room = history.room;
    s.hidden = history.hidden;
    // The current identifier goes last because the loop below overwrites the device name each time
    // round, and the last one written stays.
    std::vector<std::string> names = history.earlier;
    names.push_back(history.identifier);
    for (size_t member = 0; member < names.size(); ++member) {
      const std::string &name = names[member];
      QSqlQuery q(db);
      // The first and last record come from the ends of the key, the count
      // from its part of each recording.
      if (!run(q,
               "SELECT l.device_name, l.first_seen_utc, l.last_seen_utc,"
               " (SELECT count(*) FROM records r JOIN recordings g ON g.id = r.recording_id WHERE g.logger_id = l.id),"
               " (SELECT min(r.device_time) FROM records r JOIN recordings g ON g.id = r.recording_id"
               "  WHERE g.logger_id = l.id),"
               " (SELECT max(r.device_time) FROM records r JOIN recordings g ON g.id = r.recording_id"
               "  WHERE g.logger_id = l.id)"
               " FROM loggers l WHERE l.identifier = ?",
               {qtext(loggerName(name))}, r.reason) ||
          !q.next()) {
        r.status = ArchiveStatus::Failed;
        return r;
      }
      // The newest name's device name, the widest spans.
      s.deviceName = q.value(0).toString().toStdString();
      const int64_t firstSeen = q.value(1).toLongLong(), lastSeen = q.value(2).toLongLong();
      // The first name sets the value outright: the field starts at 0, which would win every min.
      // The max below needs no such case.
      s.firstSeenUtc = member == 0 ? firstSeen : std::min(s.firstSeenUtc, firstSeen);
      s.lastSeenUtc = std::max(s.lastSeenUtc, lastSeen);
      const int64_t count = q.value(3).toLongLong();
      // Without records the min and max are NULL and would read as 0, pulling the first device
      // time down to 0, so such a name leaves the span alone.
      if (count > 0) {
        const auto first = static_cast<uint32_t>(q.value(4).toLongLong());
        const auto last = static_cast<uint32_t>(q.value(5).toLongLong());
        // `s.records` still holds the total of the names before this one, so 0 means that no first
        // time is set yet. With first times 500 and then 300 the field goes 500, 300. The count
        // must therefore be added after this line, not before.
        s.firstDeviceTime = s.records ? std::min(s.firstDeviceTime, first) : first;
        s.lastDeviceTime = std::max(s.lastDeviceTime, last);
      }
      s.records += count;
    }
    // Asked once under the newest identifier, since recordingCount already counts over the whole
    // history; adding it up per name would count recordings repeatedly.
    const CountResult recordings = recordingCount(archive, history.identifier);
    if (!recordings.ok()) {
      r.status = recordings.status;
      r.reason = recordings.reason;
      return r;
    }
    s.recordings = static_cast<int>(recordings.count);
    r.loggers.push_back(std::move(s));
  }
  return r;
}

RecordingsResult recordingsOf(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to) {
  RecordingsResult r;
  QSqlDatabase db = databaseOf(archive);
  std::vector<HistoryRecording> history;
  if (!historyRecordings(db, loggerName(loggerId), history, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  for (const HistoryRecording &g : history) {
    QSqlQuery q(db);
    // The placeholders are positional, so the pair `from`, `to` is bound once for each of the four
    // subqueries; another subquery with a range needs another pair. They are bound as 64-bit
    // numbers because the default end, UINT32_MAX, does not fit a signed 32-bit one.
    if (!run(q,
             withKeys("SELECT (SELECT count(*) FROM records WHERE recording_id IN (%1) AND device_time >= ?"
                      "  AND device_time <= ?),"
                      " (SELECT min(device_time) FROM records WHERE recording_id IN (%1) AND device_time >= ?"
                      "  AND device_time <= ?),"
                      " (SELECT max(device_time) FROM records WHERE recording_id IN (%1) AND device_time >= ?"
                      "  AND device_time <= ?),"
                      " (SELECT count(*) FROM record_conflicts WHERE recording_id IN (%1) AND device_time >= ?"
                      "  AND device_time <= ?)",
                      g.keys),
             {qlonglong(from), qlonglong(to), qlonglong(from), qlonglong(to), qlonglong(from), qlonglong(to),
              qlonglong(from), qlonglong(to)},
             r.reason) ||
        !q.next()) {
      r.status = ArchiveStatus::Failed;
      return r;
    }
    RecordingSummary s;
    s.number = g.number;
    s.records = q.value(0).toLongLong();
    // With no record in the range these are NULL and read as 0; the recording is still listed,
    // with a count of 0.
    s.firstDeviceTime = static_cast<uint32_t>(q.value(1).toLongLong());
    s.lastDeviceTime = static_cast<uint32_t>(q.value(2).toLongLong());
    s.keptBeside = q.value(3).toLongLong();
    r.recordings.push_back(s);
  }
  return r;
}

CountResult recordCount(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to, int recording) {
  CountResult r;
  QSqlDatabase db = databaseOf(archive);
  std::vector<long long> keys;
  // An unknown recording ends here as Done with a count of 0, before an empty key list could reach
  // the IN clause.
  if (!recordingKeys(db, loggerId, recording, keys, r) || keys.empty())
    return r;
  return counted(db,
                 withKeys("SELECT count(*) FROM records WHERE recording_id IN (%1) AND device_time >= ?"
                          " AND device_time <= ?",
                          keys),
                 {qlonglong(from), qlonglong(to)});
}

CountResult recordingCount(Archive &archive, std::string_view loggerId) {
  CountResult r;
  QSqlDatabase db = databaseOf(archive);
  std::vector<HistoryRecording> history;
  if (!historyRecordings(db, loggerName(loggerId), history, r.reason))
    r.status = ArchiveStatus::Failed;
  // Set after a failure too, so the count means something only when ok() holds.
  r.count = static_cast<int64_t>(history.size());
  return r;
}

// Weighs each download by roughly how many of its records fall in the range, worked out from its
// start, count and rate without reading the records themselves.
RateResult sampleRateOf(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to, int recording) {
  RateResult r;
  QSqlDatabase db = databaseOf(archive);
  std::vector<long long> keys;
  if (!recordingKeys(db, loggerId, recording, keys, r) || keys.empty())
    return r;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // A recording has few downloads beside its records: they are weighed here.
  if (!run(q,
           withKeys("SELECT start_device_time, received, sample_rate FROM downloads WHERE recording_id IN (%1)"
                    " AND start_device_time <= ? AND received > 0 AND sample_rate > 0 ORDER BY id",
                    keys),
           {qlonglong(to)}, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  int64_t best = 0;
  while (q.next()) {
    const int64_t start = q.value(0).toLongLong();
    const int64_t received = q.value(1).toLongLong();
    const int64_t rate = q.value(2).toLongLong();
    // The last record lies received - 1 steps after the first: 10 records at 60 s from 1000 end at
    // 1540. Signed 64-bit numbers keep the sum from wrapping and let the overlap below go negative
    // when the two spans do not meet.
    const int64_t end = start + (received - 1) * rate;
    const int64_t overlap = std::min<int64_t>(end, to) - std::max<int64_t>(start, from);
    // A later download of as much wins: the logger's newer setting.
    if (overlap >= 0 && (r.sampleRate == 0 || overlap / rate + 1 >= best)) {
      // The weight is records, not seconds: an hour at 60 s gives 3600 / 60 + 1 = 61 and beats
      // five hours at 600 s, which give 18000 / 600 + 1 = 31. An overlap of 0 s still counts as
      // one record.
      best = overlap / rate + 1;
      r.sampleRate = static_cast<int>(rate);
    }
  }
  return r;
}

ClockReadingsResult clockReadings(Archive &archive, std::string_view loggerId, int recording) {
  ClockReadingsResult r;
  QSqlDatabase db = databaseOf(archive);
  std::vector<long long> keys;
  // Each reading carries the number that findRecording gave, not the argument, which may be
  // NEWEST_RECORDING.
  int number = 0;
  if (!recordingKeys(db, loggerId, recording, keys, r, &number) || keys.empty())
    return r;
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!run(q,
           withKeys("SELECT status_at_utc, utc_offset_seconds, logger_clock, sample_rate FROM downloads"
                    " WHERE recording_id IN (%1) AND status_at_utc IS NOT NULL AND logger_clock IS NOT NULL"
                    " ORDER BY status_at_utc, id",
                    keys),
           {}, r.reason)) {
    r.status = ArchiveStatus::Failed;
    return r;
  }
  // The columns fill ClockReading by position, so the SELECT list, these reads and the order of
  // its fields have to change together.
  while (q.next())
    r.readings.push_back({q.value(0).toLongLong(), q.value(1).toInt(), static_cast<uint32_t>(q.value(2).toLongLong()),
                          q.value(3).toInt(), number});
  return r;
}
