// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/logger_history.h"

#include <algorithm>

#include <QSqlQuery>
#include <QVariant>

#include "archive/archive_sql.h"

using namespace archive_sql;

// Follows the joinedTo links among logger rows held in memory, and strings the recordings of one
// history's loggers together under numbers of their own. historyRecordings reads the rows, looks
// the name up, climbs with headOf to the newest logger, and queries the recordings logger by
// logger in the order historyOf gives. The pointers and references handed out point into rows, so
// they hold only while that vector is neither changed nor destroyed.
const LoggerRow *LoggerRows::byName(std::string_view name) const {
  const auto at = std::find_if(rows.begin(), rows.end(), [&](const LoggerRow &r) { return r.name == name; });
  return at == rows.end() ? nullptr : &*at;
}

const LoggerRow *LoggerRows::byId(long long id) const {
  const auto at = std::find_if(rows.begin(), rows.end(), [&](const LoggerRow &r) { return r.id == id; });
  return at == rows.end() ? nullptr : &*at;
}

const LoggerRow &LoggerRows::headOf(const LoggerRow &row) const {
  // A join never closes a ring (joinLogger refuses one), but a database
  // edited by hand might: a walk longer than the rows stops where it is.
  const LoggerRow *at = &row;
  // A joinedTo of 0 ends the walk. Three rows allow a chain of two links at most, so the bound
  // never cuts a sound one short.
  for (size_t steps = 0; at->joinedTo != 0 && steps < rows.size(); ++steps) {
    const LoggerRow *next = byId(at->joinedTo);
    if (!next)
      break;
    at = next;
  }
  return *at;
}

std::vector<const LoggerRow *> LoggerRows::historyOf(const LoggerRow &head) const {
  std::vector<const LoggerRow *> members;
  for (const LoggerRow &r : rows)
    if (r.id != head.id && headOf(r).id == head.id)
      members.push_back(&r);
  // Loggers first seen at the same time keep the order of rows. The head is added after the sort,
  // so it stays last even where its own first time is earlier.
  std::stable_sort(members.begin(), members.end(),
                   [](const LoggerRow *a, const LoggerRow *b) { return a->firstSeenUtc < b->firstSeenUtc; });
  members.push_back(&head);
  return members;
}

bool readLoggerRows(QSqlDatabase &db, LoggerRows &out, std::string &reason) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!run(q, "SELECT id, identifier, joined_to, hidden, first_seen_utc FROM loggers ORDER BY identifier", {}, reason))
    return false;
  // Cleared only once the query has run: a failed one leaves the caller's rows as they were.
  out.rows.clear();
  while (q.next())
    out.rows.push_back({q.value(0).toLongLong(), q.value(1).toString().toStdString(),
                        q.value(2).isNull() ? 0 : q.value(2).toLongLong(), q.value(3).toLongLong() != 0,
                        q.value(4).toLongLong()});
  return true;
}

bool historyRecordings(QSqlDatabase &db, std::string_view name, std::vector<HistoryRecording> &out,
                       std::string &reason) {
  out.clear();
  LoggerRows rows;
  if (!readLoggerRows(db, rows, reason))
    return false;
  const LoggerRow *row = rows.byName(name);
  if (!row)
    return true;
  const std::vector<const LoggerRow *> history = rows.historyOf(rows.headOf(*row));
  // Where the last recording so far holds records, and to which device time.
  bool lastHasRecords = false;
  long long lastEnd = 0;
  for (size_t m = 0; m < history.size(); ++m) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The ends of each recording come from its part of the records' key; a
    // logger alone needs none of them.
    const bool ends = history.size() > 1;
    if (!run(q,
             ends ? "SELECT g.id, (SELECT min(device_time) FROM records r WHERE r.recording_id = g.id),"
                    " (SELECT max(device_time) FROM records r WHERE r.recording_id = g.id)"
                    " FROM recordings g WHERE g.logger_id = ? ORDER BY g.number"
                  : "SELECT g.id FROM recordings g WHERE g.logger_id = ? ORDER BY g.number",
             {history[m]->id}, reason))
      return false;
    bool first = true;
    while (q.next()) {
      const bool hasRecords = ends && !q.value(1).isNull();
      const long long start = hasRecords ? q.value(1).toLongLong() : 0;
      const long long end = hasRecords ? q.value(2).toLongLong() : 0;
      // Only a later logger's first recording can go on in the one before. After a recording of
      // times 100 to 500, one of 600 to 900 adds its key to the same number and lastEnd becomes
      // 900; one starting at 500 gets the next number. A logger without recordings changes nothing
      // here, so the one after it is measured against the name before both.
      if (first && m > 0 && !out.empty() && lastHasRecords && hasRecords && start > lastEnd) {
        out.back().keys.push_back(q.value(0).toLongLong());
        lastEnd = end;
      } else {
        out.push_back({static_cast<int>(out.size()) + 1, {q.value(0).toLongLong()}});
        lastHasRecords = hasRecords;
        lastEnd = end;
      }
      first = false;
    }
  }
  return true;
}

std::string keyList(const std::vector<long long> &keys) {
  std::string list;
  for (const long long key : keys)
    list += (list.empty() ? "" : ", ") + std::to_string(key);
  return list;
}
