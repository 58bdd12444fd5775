// SPDX-License-Identifier: GPL-3.0-or-later
// The archive's tables, and how an archive of an earlier schema becomes one
// of this: both run inside the caller's write transaction, so an archive is
// either upgraded whole or left as it was.
#pragma once

#include <string>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct ArchiveDialect;

// The statements that make every table of ARCHIVE_SCHEMA_VERSION but the
// one that holds the version.
std::vector<QString> schemaTables(const ArchiveDialect &dialect);

// Brings an archive of schema `version` to ARCHIVE_SCHEMA_VERSION, every
// record kept; the caller writes the new version. False with the reason
// when a statement failed: the caller rolls back.
bool upgradeSchema(QSqlDatabase &db, const ArchiveDialect &dialect, int version, std::string &reason);

// The columns of a record's values in records and record_conflicts, in the
// order recordValues reads and RecordWriter writes them.
inline constexpr const char *RECORD_VALUE_COLUMNS =
    "temperature_tenths, temperature_error, co2_ppm, co2_error, humidity_tenths, humidity_error, unit";

struct StoredRecord;

// The values of a record from RECORD_VALUE_COLUMNS, selected from column
// `at` on.
void readRecordValues(const QSqlQuery &q, int at, StoredRecord &record);

// Records written into records or record_conflicts, many rows to a statement:
// one statement for many rows spares the driver's round for each. A row that
// did not go in fails the write: it would be a record counted and kept
// nowhere.
class RecordWriter {
public:
  RecordWriter(QSqlDatabase &db, const char *table) : db_(db), table_(table), full_(db) {}
  bool add(qlonglong recording, const StoredRecord &record, qlonglong download, std::string &reason);
  // Writes the rows still waiting.
  bool finish(std::string &reason);

private:
  bool write(QSqlQuery &q, size_t rows, std::string &reason);
  QString statement(size_t rows) const;
  QSqlDatabase &db_;
  const char *table_;
  std::vector<QVariant> pending_;
  QSqlQuery full_;
  bool fullPrepared_ = false;
};
