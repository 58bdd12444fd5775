// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/logger_history.h"

#include <algorithm>

#include <QSqlQuery>
#include <QVariant>

#include "archive/archive_sql.h"

using namespace archive_sql;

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
  out.rows.clear();
  while (q.next())
    out.rows.push_back({q.value(0).toLongLong(), q.value(1).toString().toStdString(),
                        q.value(2).isNull() ? 0 : q.value(2).toLongLong(), q.value(3).toLongLong() != 0,
                        q.value(4).toLongLong()});
  return true;
}
