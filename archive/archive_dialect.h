// SPDX-License-Identifier: GPL-3.0-or-later
// Where the archive's two databases part ways: every statement is written
// once, for both, and takes from its archive's dialect the few words that
// differ. A null statement is one that database has no need of.
#pragma once

struct ArchiveDialect {
  const char *driver; // Qt's driver
  const char *name;   // the database, as a message names it
  // The key of a row that the database numbers itself, as a column.
  const char *keyColumn;
  // Starts a transaction that will write.
  const char *beginWrite;
  // The tables of the database: how many, and whether one is named as the
  // bound value.
  const char *countTables;
  // Taken inside the transaction that gives an empty database the schema,
  // with the archive's lock space bound.
  const char *schemaLock;
  // Taken inside a store, with the lock space and the logger's key bound.
  const char *loggerLock;
  // The driver's error code for a file that is no database at all.
  const char *notADatabaseCode;
  // The database is a file, shared with other writers through a WAL journal.
  bool walJournal;
  // The connection's option that refuses every write.
  const char *readOnlyOption;
  // Sets how long a statement waits for a lock, in milliseconds, bound as
  // text, and whether for the transaction alone; null where the connection's
  // busy time-out does it.
  const char *lockWait;
  // The driver's codes of a statement that gave up waiting for a lock.
  const char *lockedCodes[2];
  // The smaller and the larger of two numbers.
  const char *least;
  const char *greatest;
  // The dashboards' views: a device time (%1, seconds since 2000-01-01 on the
  // logger's wall clock) as a timestamp of that wall clock, a day of it (%1,
  // days since 2000-01-01) as a date, and seconds since 1970 UTC as an
  // instant. SQLite keeps them as text, in the form its date functions read.
  const char *deviceTimestamp;
  const char *deviceDate;
  const char *utcTimestamp;
  // Where text %2 first stands in text %1, from 1; 0 where it does not.
  const char *find;
  // The driver's code of a statement its user has not the rights to; null
  // where the database has no users.
  const char *noRightsCode;
  // Taken inside the transaction of a read of a recording's records, so that
  // they come in the order of its part of the key rather than sorted after;
  // null where the planner walks the key of itself.
  const char *keyOrderRead;
};

// SQLite takes the write lock at the start, so that two writers queue behind
// the busy time-out instead of failing when a reader turns writer. That lock
// holds the whole file: there is nothing left for a lock of the archive's own.
inline constexpr ArchiveDialect SQLITE_DIALECT{
    .driver = "QSQLITE",
    .name = "SQLite",
    .keyColumn = "INTEGER PRIMARY KEY",
    .beginWrite = "BEGIN IMMEDIATE",
    .countTables = "SELECT count(*), coalesce(sum(name = ?), 0) FROM sqlite_master WHERE type = 'table'",
    .schemaLock = nullptr,
    .loggerLock = nullptr,
    .notADatabaseCode = "26", // SQLITE_NOTADB
    .walJournal = true,
    .readOnlyOption = "QSQLITE_OPEN_READONLY",
    .lockWait = nullptr,
    .lockedCodes = {"5", "6"}, // SQLITE_BUSY, SQLITE_LOCKED
    .least = "min",
    .greatest = "max",
    .deviceTimestamp = "datetime(%1 + 946684800, 'unixepoch')",
    .deviceDate = "date(%1 * 86400 + 946684800, 'unixepoch')",
    .utcTimestamp = "datetime(%1, 'unixepoch')",
    .find = "instr(%1, %2)",
    .noRightsCode = nullptr,
    .keyOrderRead = nullptr,
};

inline constexpr ArchiveDialect POSTGRES_DIALECT{
    .driver = "QPSQL",
    .name = "PostgreSQL",
    .keyColumn = "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY",
    .beginWrite = "BEGIN",
    .countTables = "SELECT count(*), count(*) FILTER (WHERE table_name = ?) FROM information_schema.tables"
                   " WHERE table_schema = current_schema()",
    .schemaLock = "SELECT pg_advisory_xact_lock(?)",
    .loggerLock = "SELECT pg_advisory_xact_lock(CAST(? AS INTEGER), CAST(? AS INTEGER))",
    .notADatabaseCode = nullptr,
    .walJournal = false,
    .readOnlyOption = "options='-c default_transaction_read_only=on'",
    .lockWait = "SELECT set_config('lock_timeout', ?, ?)",
    .lockedCodes = {"55P03", "55P03"}, // lock_not_available
    .least = "LEAST",
    .greatest = "GREATEST",
    .deviceTimestamp = "(TIMESTAMP '2000-01-01 00:00:00' + %1 * INTERVAL '1 second')",
    .deviceDate = "(DATE '2000-01-01' + CAST(%1 AS INTEGER))",
    .utcTimestamp = "to_timestamp(%1)",
    .find = "strpos(%1, %2)",
    .noRightsCode = "42501", // insufficient_privilege, "must be owner of" too
    // A recording's records lie among other rooms' in the table, so the
    // planner reads them through a bitmap and sorts them, on disk for a year;
    // the key walked gives them in order in a third of the time.
    .keyOrderRead = "SELECT set_config('enable_sort', 'off', true)",
};
