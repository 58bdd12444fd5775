// SPDX-License-Identifier: GPL-3.0-or-later
// Which loggers of the archive are one history: a logger joined to the one
// it became (loggers.joined_to) belongs to that one's history, and so on to
// the newest, the head, which has no logger it became. A site has tens of
// loggers, so the few rows are read whole and followed here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QSqlDatabase>

struct LoggerRow {
  long long id = 0;
  std::string name; // as the archive keeps it (archive/logger_name.h)
  long long joinedTo = 0;
  bool hidden = false;
  long long firstSeenUtc = 0;
};

struct LoggerRows {
  std::vector<LoggerRow> rows; // by name
  const LoggerRow *byName(std::string_view name) const;
  const LoggerRow *byId(long long id) const;
  // The newest logger of the history `row` belongs to.
  const LoggerRow &headOf(const LoggerRow &row) const;
  // A head's history: the loggers joined to it, earliest seen first, and
  // the head last.
  std::vector<const LoggerRow *> historyOf(const LoggerRow &head) const;
};

bool readLoggerRows(QSqlDatabase &db, LoggerRows &out, std::string &reason);
