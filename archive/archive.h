// SPDX-License-Identifier: GPL-3.0-or-later
// The archive: every record the loggers ever sent, kept in one database, a
// SQLite file on this PC or a PostgreSQL database shared by a site. Device
// time stays the key, as the logger tells it; a download also keeps the PC's
// offset from UTC at the time, so that an instant can be told where one is
// needed.
//
// A logger's records are kept in recordings, one for each run of its clock:
// records at device times it had logged before, after its clock was set back,
// are a recording of their own (archive/recording_rule.h). Each value is kept
// as the logger sent it (archive/stored_record.h), each logger under the name
// of its identifier's bytes (archive/logger_name.h).
//
// Results are values with a reason in the database's own words; the caller
// decides what the user is told.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/record.h"

constexpr int ARCHIVE_SCHEMA_VERSION = 4;

enum class ArchiveStatus {
  Done,
  Off,          // the location says "off": there is no archive
  BadLocation,  // the location cannot be read, or carries a password
  CannotOpen,   // the file or the server could not be reached
  NoArchive,    // opened to read, the place holds no archive yet: nothing was made
  NotAnArchive, // the database holds something else: left untouched
  NewerSchema,  // written by a later version of the program: left untouched
  OlderSchema,  // opened to read, written by an earlier version: left for the next writer to upgrade
  Failed,       // a statement failed; a write was rolled back whole
};

// Records go in as a data set holds them and come back as a file holds them:
// the reading itself, an error as VALUE_ERROR_BASE + its code.
using ArchiveRecord = DataRecord;

// How a download ended, as it is kept.
enum class DownloadEnd { Complete, Incomplete, Stopped, TimedOut, Imported };

struct DownloadInfo {
  std::string loggerId;     // the logger's identifier, its bytes as it sent them: the records' owner
  std::string deviceName;   // what the logger calls itself
  int64_t whenUtc = 0;      // seconds since 1970-01-01 00:00 UTC
  int utcOffsetSeconds = 0; // the PC's local time minus UTC at that moment
  std::string pcName;
  std::string port;
  int announced = 0;
  int received = 0;
  int sampleRate = 0; // seconds between records
  uint32_t startDeviceTime = 0;
  DownloadEnd end = DownloadEnd::Complete;
  // What the download's status answer told of the logger's clock, where one
  // came (a file tells none): when it came, by the PC's clock in seconds
  // since 1970 UTC, and the device time of the newest record the logger
  // held then, which its clock had passed and not yet by a sample.
  std::optional<int64_t> statusUtc;
  std::optional<uint32_t> loggerClock;
};

struct ArchiveDialect;

constexpr int ARCHIVE_WAIT_MS = 10000;

// How long a statement waits for another writer before it fails, and what
// else ends that wait: a request to end the run (Ctrl+C, a stop) that comes
// while it waits. A write waits in short steps and asks between two.
struct ArchiveWait {
  int ms = ARCHIVE_WAIT_MS;
  std::function<bool()> endAsked;
};

// An open archive: one database connection of its own, closed with it, and
// the dialect of its database. Used from the thread that opened it.
class Archive {
public:
  Archive(std::string connection, const ArchiveDialect &dialect, ArchiveWait wait = {})
      : connection_(std::move(connection)), dialect_(&dialect), wait_(std::move(wait)) {}
  ~Archive();
  Archive(const Archive &) = delete;
  Archive &operator=(const Archive &) = delete;
  const std::string &connection() const { return connection_; }
  const ArchiveDialect &dialect() const { return *dialect_; }
  const ArchiveWait &wait() const { return wait_; }

private:
  std::string connection_;
  const ArchiveDialect *dialect_;
  ArchiveWait wait_;
};

struct ArchiveResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::unique_ptr<Archive> archive; // set only when status is Done
  bool ok() const { return status == ArchiveStatus::Done; }
};

// Opens the archive a location names: "off", "postgresql://user@host:port/dbname"
// (the password comes from the PostgreSQL password file or the environment, as
// for any libpq program), or else the path of a SQLite file. A new database
// gets the schema; one that holds anything else, or a newer schema, is
// refused and not written to.
//
// waitMs is how long a statement waits for another writer's lock, on either
// database, before it gives up, and (in whole seconds, at least one) how long
// a server gets to answer the connection; endAsked, when it turns true while
// a write waits, ends the wait at once (ArchiveWait).
//
// Opened to write, an archive of an earlier schema is upgraded to this one in
// one transaction, whole or not at all. Opened to read, the archive is neither
// made nor changed: a place that holds none yet is NoArchive, one of an
// earlier schema OlderSchema, and every write fails. A SQLite file in a folder
// nobody may write (so that nobody can change it) is read as it is.
//
// A server on another host in plain text (sslmode=disable) is refused unless
// allowPlain; on this machine nobody else is on the way.
//
// A role that may not change the tables (a site's collecting role, see
// archive/archive_site.h) that meets an archive of an earlier schema is
// refused with TEXT_UPGRADE_BY_OWNER: its owner upgrades it.
enum class ArchiveMode { Write, Read };
ArchiveResult openArchive(std::string_view location, int waitMs = ARCHIVE_WAIT_MS,
                          ArchiveMode mode = ArchiveMode::Write, std::function<bool()> endAsked = {},
                          bool allowPlain = false);

// What a location to a server on another host warns of, whom TLS does not
// check, or (where allowPlain lets it be used at all) reaches in plain text;
// empty for every other. The sslmode the environment gives the server
// library (PGSSLMODE) counts where the location names none.
std::string archiveServerWarning(std::string_view location, bool allowPlain);

struct StoreResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  int added = 0;       // records the archive did not have
  int alreadyKept = 0; // records it had with the same values
  int conflicting = 0; // records that differ from the one it has at that time: kept beside it
  int recording = 0;   // the number of the recording the download went to
  // The logger's clock was set back: the download began that recording, and
  // every record it added is that recording's.
  bool clockSetBack = false;
  bool ok() const { return status == ArchiveStatus::Done; }
};

// Stores a download and its records in one transaction: all of them or, when
// anything fails, none. A stored record is never overwritten. Records the
// download's recording already holds, or holds beside, are already kept.
StoreResult storeDownload(Archive &archive, const DownloadInfo &info, const std::vector<ArchiveRecord> &records);

struct RangeResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  std::vector<ArchiveRecord> records; // by device time, each in the unit it came in
  // Parallel to records: the sample rate of the download each record came
  // with, in seconds; empty where the query does not tell it.
  std::vector<int32_t> rates;
  int recording = 0;     // its number; 0 when the logger has none
  char latestUnit = 'C'; // of the records of the latest download among them
  bool ok() const { return status == ArchiveStatus::Done; }
};

// A recording of its number, or the newest one the logger has.
constexpr int NEWEST_RECORDING = 0;

// A logger's records of one recording from `from` to `to`, both device times
// included.
RangeResult records(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to,
                    int recording = NEWEST_RECORDING);
// The records kept beside a recording's own because they differed from them.
RangeResult conflicts(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to,
                      int recording = NEWEST_RECORDING);
