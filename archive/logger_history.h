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

// A recording of a history: the recordings of its loggers that are one run
// of the clock. A logger's identifier changes while its clock runs on, so the
// first recording of a later name goes on in the newest one of the name
// before it where its records all lie after that one's; any other is a
// recording of its own, numbered on from the earlier name's.
struct HistoryRecording {
  int number = 0;              // from 1, over the whole history
  std::vector<long long> keys; // of the recordings table, at least one
};

// The recordings of the history the logger of `name` belongs to, by number;
// none where the archive knows no such logger.
bool historyRecordings(QSqlDatabase &db, std::string_view name, std::vector<HistoryRecording> &out,
                       std::string &reason);

// The keys of a history's recording, as a statement lists them for IN (...):
// the database's own numbers, never user text.
std::string keyList(const std::vector<long long> &keys);
