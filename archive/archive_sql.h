// SPDX-License-Identifier: GPL-3.0-or-later
// The few steps every statement of the archive takes: its connection, its
// values bound in order, a transaction and the reason when one fails.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include "archive/archive.h"
#include "archive/archive_dialect.h"
#include "archive/logger_history.h"
#include "archive/logger_name.h"

namespace archive_sql {

inline QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// One line, as a message or a log shows it: the drivers' texts come in lines.
// A number unknown: NULL, of the number's type, which both databases bind.
inline QVariant noNumber() { return QVariant(QMetaType::fromType<qlonglong>()); }
// A number that may be unknown.
template <typename T> QVariant numberOrNull(const std::optional<T> &v) {
  return v ? QVariant(qlonglong(*v)) : noNumber();
}

inline std::string errorText(const QSqlError &e) { return e.text().simplified().toStdString(); }

// The archive's own connection, opened with it.
inline QSqlDatabase databaseOf(const Archive &archive) {
  return QSqlDatabase::database(QString::fromStdString(archive.connection()), false);
}

// The driver's code of the statement that last failed on this thread: a
// write that failed because another writer held its lock past one step of
// the wait is tried again (see the dialect's lockedCodes), any other is not.
inline QString &lastFailureCode() {
  thread_local QString code;
  return code;
}

inline bool failed(const QSqlQuery &q, std::string &reason) {
  reason = errorText(q.lastError());
  lastFailureCode() = q.lastError().nativeErrorCode();
  return false;
}

// One statement with its values bound in order; false with the reason set
// when it fails.
inline bool run(QSqlQuery &q, const QString &sql, std::initializer_list<QVariant> values, std::string &reason) {
  if (!q.prepare(sql))
    return failed(q, reason);
  for (const QVariant &v : values)
    q.addBindValue(v);
  if (!q.exec())
    return failed(q, reason);
  return true;
}

inline bool runPlain(QSqlDatabase &db, const QString &sql, std::string &reason) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    return failed(q, reason);
  return true;
}

inline bool begin(QSqlDatabase &db, const ArchiveDialect &dialect, std::string &reason) {
  return runPlain(db, dialect.beginWrite, reason);
}
inline bool commit(QSqlDatabase &db, std::string &reason) { return runPlain(db, "COMMIT", reason); }
inline void rollback(QSqlDatabase &db) {
  std::string ignored;
  runPlain(db, "ROLLBACK", ignored);
}

// The space of the archive's advisory locks ("VENT"), apart from those of
// other programs on the same server.
inline constexpr qlonglong LOCK_SPACE = 0x56454e54;

// The keys and number of a recording of a logger's history
// (archive/logger_history.h), or of its newest for NEWEST_RECORDING; no keys
// where the history has no such recording.
inline bool findRecording(QSqlDatabase &db, std::string_view loggerId, int recording, std::vector<long long> &keys,
                          int &number, std::string &reason) {
  keys.clear();
  number = 0;
  std::vector<HistoryRecording> all;
  if (!historyRecordings(db, loggerName(loggerId), all, reason))
    return false;
  for (auto at = all.rbegin(); at != all.rend(); ++at)
    if (recording == NEWEST_RECORDING || at->number == recording) {
      keys = at->keys;
      number = at->number;
      break;
    }
  return true;
}

// A statement with the keys of a recording in the place of %1.
inline QString withKeys(const QString &sql, const std::vector<long long> &keys) {
  return sql.arg(QString::fromStdString(keyList(keys)));
}

} // namespace archive_sql
