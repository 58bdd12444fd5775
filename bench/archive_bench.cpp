// SPDX-License-Identifier: GPL-3.0-or-later
// Archiving a full download (5333 records) through storeDownload, against a
// bare insert of the same rows into the same table with SQLite's C interface,
// in one transaction, in the same run. Each round writes into a new archive,
// so that every record is new.
//
//   build/bench/archive_bench
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "data/state.h"

namespace {

double medianMs(const std::function<double()> &round, int rounds = 21) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r)
    times.push_back(round());
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::vector<ArchiveRecord> fullDownload() {
  std::vector<ArchiveRecord> out;
  for (int i = 0; i < DATASET_RECORDS; ++i)
    out.push_back({327681000u + 60u * static_cast<uint32_t>(i), 20.0 + (i % 50) / 10.0, 420.0 + i % 2000,
                   35.0 + (i % 200) / 10.0, 'C'});
  return out;
}

// An archive with its schema, in WAL as the program keeps it, and nothing
// in it.
std::string freshArchive(QTemporaryDir &dir, int &count) {
  const std::string path = dir.filePath(QString("archive-%1.sqlite").arg(count++)).toStdString();
  ArchiveResult made = openArchive(path);
  if (!made.ok())
    std::fprintf(stderr, "archive_bench: %s\n", made.reason.c_str());
  return path;
}

bool check(int rc, sqlite3 *db) {
  if (rc == SQLITE_OK || rc == SQLITE_DONE)
    return true;
  std::fprintf(stderr, "archive_bench: %s\n", sqlite3_errmsg(db));
  return false;
}

// The rows alone: one prepared INSERT, stepped once per record, between
// BEGIN IMMEDIATE and COMMIT, as the same kind of connection; each value in
// its steps, as the archive keeps it.
double bareInsertMs(const std::string &path, const std::vector<ArchiveRecord> &recs) {
  sqlite3 *db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_busy_timeout(db, ARCHIVE_WAIT_MS);
  sqlite3_exec(db,
               "INSERT INTO loggers (identifier, device_name, first_seen_utc, last_seen_utc) VALUES ('B', '', 0, 0)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "INSERT INTO recordings (logger_id, number) VALUES (1, 1)", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "INSERT INTO downloads (logger_id, recording_id, downloaded_at_utc, utc_offset_seconds, pc_name, port,"
               " announced, received, sample_rate, start_device_time, outcome)"
               " VALUES (1, 1, 0, 0, '', '', 0, 0, 0, 0, 'complete')",
               nullptr, nullptr, nullptr);
  QElapsedTimer clock;
  clock.start();
  sqlite3_stmt *insert = nullptr;
  check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
  check(sqlite3_prepare_v2(db,
                           "INSERT INTO records (recording_id, device_time, temperature_tenths, co2_ppm,"
                           " humidity_tenths, unit, download_id) VALUES (1, ?, ?, ?, ?, ?, 1)",
                           -1, &insert, nullptr),
        db);
  for (const ArchiveRecord &r : recs) {
    const char unit[2] = {r.unit, '\0'};
    sqlite3_bind_int64(insert, 1, r.deviceTime);
    sqlite3_bind_int64(insert, 2, std::llround(r.temperature * 10));
    sqlite3_bind_int64(insert, 3, std::llround(r.co2));
    sqlite3_bind_int64(insert, 4, std::llround(r.humidity * 10));
    sqlite3_bind_text(insert, 5, unit, 1, SQLITE_TRANSIENT);
    if (!check(sqlite3_step(insert), db))
      break;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
  const double ms = clock.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  return ms;
}

} // namespace

int main() {
  const std::vector<ArchiveRecord> recs = fullDownload();
  DownloadInfo info;
  info.loggerId = "QX-314";
  info.deviceName = "CO2LOG";
  info.whenUtc = 1760000000;
  info.pcName = "bench";
  info.port = "/dev/ttyUSB0";
  info.announced = info.received = DATASET_RECORDS;
  info.sampleRate = 60;
  info.startDeviceTime = recs.front().deviceTime;

  QTemporaryDir dir;
  int count = 0;
  int added = 0;
  const double ours = medianMs([&] {
    const std::string path = freshArchive(dir, count);
    ArchiveResult opened = openArchive(path);
    QElapsedTimer clock;
    clock.start();
    const StoreResult r = storeDownload(*opened.archive, info, recs);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!r.ok())
      std::fprintf(stderr, "archive_bench: %s\n", r.reason.c_str());
    added = r.added;
    return ms;
  });
  const double bare = medianMs([&] { return bareInsertMs(freshArchive(dir, count), recs); });

  std::printf("archive: %d records, %d new per round, SQLite %s\n", DATASET_RECORDS, added, sqlite3_libversion());
  std::printf("store: %.2f ms (budget 100 ms), bare sqlite3 insert %.2f ms, ratio %.2f (goal 1.5)\n", ours, bare,
              ours / bare);
  return 0;
}
