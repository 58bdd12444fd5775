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

// The read-only views for dashboard tools that speak SQL, made after the
// tables: the records with their logger and each value in its unit
// (dashboard_records), and the day figures of each logger's occupied hours
// (dashboard_days). They hold nothing of their own, so an upgrade drops them
// first (a server refuses to change a table a view reads) and makes them
// again at its end.
std::vector<QString> schemaViews(const ArchiveDialect &dialect);
std::vector<QString> dropViews();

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
// one statement for many rows spares the driver's round for each, and a row
// binds no more than it must: a record of readings alone leaves its error
// columns to the statement, and only one with an error code binds them. A
// row that did not go in fails the write: it would be a record counted and
// kept nowhere. A writer of one download's records has its recording and
// download written into the statement (they are the database's own keys,
// never user text).
class RecordWriter {
public:
  RecordWriter(QSqlDatabase &db, const char *table) : db_(db), table_(table), batches_{{db, false}, {db, true}} {}
  RecordWriter(QSqlDatabase &db, const char *table, qlonglong recording, qlonglong download)
      : db_(db), table_(table), batches_{{db, false}, {db, true}}, keysBound_(false), recording_(recording),
        download_(download) {}
  // A row of the recording and download the writer was made for.
  bool add(const StoredRecord &record, std::string &reason) { return add(recording_, record, download_, reason); }
  bool add(qlonglong recording, const StoredRecord &record, qlonglong download, std::string &reason);
  // Writes the rows still waiting.
  bool finish(std::string &reason);

private:
  struct Batch {
    Batch(QSqlDatabase &db, bool withCodes) : full(db), codes(withCodes) {}
    QSqlQuery full; // of ROWS_PER_INSERT rows
    bool codes;     // its rows bind error codes
    bool prepared = false;
    size_t rows = 0; // bound into full, not yet written
  };
  bool finish(Batch &batch, std::string &reason);
  bool written(QSqlQuery &q, size_t rows, std::string &reason);
  QString statement(const Batch &batch, size_t rows) const;
  size_t valuesPerRow(const Batch &batch) const;
  QSqlDatabase &db_;
  const char *table_;
  Batch batches_[2]; // readings alone, and records with an error code
  bool keysBound_ = true;
  qlonglong recording_ = 0;
  qlonglong download_ = 0;
};
