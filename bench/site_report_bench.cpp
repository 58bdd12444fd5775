// SPDX-License-Identifier: GPL-3.0-or-later
// An emulated school in the archive: 30 rooms, a logger in each, a term at
// one record a minute from the emulator's room model, each room with its
// own ventilation (air changes per hour in the occupied hours from 0.6 to
// 5), occupants and volume, in two buildings. Timed against the bare work in
// the same run:
//   site report: the rooms read from the archive (core), their figures and
//                ranking (data), the PDF and the CSV, vs. a bare Qt SQL
//                select of the same rows, logger by logger.
// The PDF and CSV are left where the third and fourth arguments say, to be
// looked at.
//
//   tests/archive/with_postgres.sh build/bench/site_report_bench [DAYS] [ROUNDS] [OUT.pdf] [OUT.csv]
//   build/bench/site_report_bench ...   (without the server: SQLite, saying so)
#include <QApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "core/site_rooms.h"
#include "data/site_report.h"
#include "data_generator.h"
#include "fresh_archive.h"
#include "platform/file_writer.h"
#include "report/site_pdf.h"
#include "seams/file_writer.h"
#include "timing.h"

namespace {

// Builds a school's records, stores them through the archive's own download path, and then times
// two readings of them. Each timed report round takes rows from readSiteRooms through siteReport
// to the PDF and CSV writers, and the bare select then reads the same period through a separate Qt
// SQL handle. The constant below ties the parts together, since the samples, the report period and
// the select's bounds all count from it. Filling has to come first, because both timings read what
// it stored. The exit status depends on the report's time, not on its ratio to the select.
constexpr uint32_t kTermStart = 778550400; // 2024-09-02 00:00:00, a Monday
constexpr int kRooms = 30;

void fillSchool(Archive &archive, int days) {
  for (int k = 0; k < kRooms; ++k) {
    emu::LoggerConfig config;
    config.data = emu::DataKind::Room;
    config.id = "SCH-" + std::to_string(k + 1);
    config.records = days * 1440;
    config.rate = 60;
    config.startTime = kTermStart;
    config.room.people = 20 + k % 10;
    config.room.volume = 150 + 10 * (k % 6);
    config.room.seed = static_cast<uint32_t>(k + 1);
    // 7 shares no factor with 30, so the remainders run through 0 to 29 once each, and
    // neighbouring rooms get very different rates. Room 0 gets 0.6, room 1 gets 0.6 + 4.4 * 7 /
    // 29, about 1.66, and room 17 (119 % 30 = 29) gets the full 5.0.
    const double inHours = 0.6 + 4.4 * ((k * 7) % kRooms) / (kRooms - 1);
    for (int h = 0; h < 24; ++h)
      config.room.airChange[h] = h >= 7 && h < 17 ? inHours : 0.5;
    const std::vector<emu::Sample> samples = emu::generateSamples(config);
    // A term is stored as consecutive downloads of at most DATASET_RECORDS records, the last one
    // taking the remainder. The loop condition keeps n at 1 or more, which records.front() below
    // relies on.
    for (int first = 0; first < config.records; first += DATASET_RECORDS) {
      const int n = std::min(DATASET_RECORDS, config.records - first);
      std::vector<ArchiveRecord> records;
      records.reserve(static_cast<size_t>(n));
      for (int i = first; i < first + n; ++i) {
        const emu::Sample &s = samples[static_cast<size_t>(i)];
        records.push_back(
            {kTermStart + 60u * static_cast<uint32_t>(i), s.temperature / 10.0, double(s.co2), s.humidity / 10.0, 'C'});
      }
      DownloadInfo info;
      info.loggerId = config.id;
      info.deviceName = config.device;
      // The Unix time of kTermStart, taken as UTC: device time counts seconds from 2000-01-01, and
      // 946684800 + 778550400 = 1725235200. Adding the minutes up to the end of the chunk dates
      // each download just after its last record, so a logger's downloads have rising times.
      info.whenUtc = 1725235200 + static_cast<int64_t>(first + n) * 60;
      info.pcName = "school";
      info.port = "emulator";
      info.announced = info.received = n;
      info.sampleRate = 60;
      info.startDeviceTime = records.front().deviceTime;
      const StoreResult r = storeDownload(archive, info, records);
      if (!r.ok()) {
        std::fprintf(stderr, "site_report_bench: %s\n", r.reason.c_str());
        std::exit(1);
      }
    }
    Room room;
    // Ten rooms to a leading digit: k = 0 is 1A, 13 is 2D and 29 is 3J.
    room.room = std::to_string(1 + k / 10) + static_cast<char>('A' + k % 10);
    room.building = k < 18 ? "North" : "South";
    room.volumeM3 = config.room.volume;
    room.occupants = config.room.people;
    // A few rooms keep other hours or judge by the mechanical schools.
    if (k % 11 == 3)
      room.hours = "08:00-13:00";
    // Independent of the hours above: k = 14 meets both conditions and gets both settings, while 5
    // and 23 get only the profile.
    if (k % 9 == 5)
      room.profile = "school-mechanical";
    setRoom(archive, config.id, room);
  }
}

} // namespace

int main(int argc, char **argv) {
  // Set before QApplication is constructed, which is when Qt picks its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  installedFileWriter.writer = &platform::systemFileWriter();
  const int days = argc > 1 ? std::atoi(argv[1]) : 110;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  QTemporaryDir dir;
  const std::string pdf = argc > 3 ? argv[3] : dir.filePath("site.pdf").toStdString();
  const std::string csvPath = argc > 4 ? argv[4] : dir.filePath("site.csv").toStdString();
  QSqlDatabase bare;
  const std::string location = freshArchive(dir, "school", bare);
  const bool postgres = onPostgres();
  std::printf("site_report_bench: %s (%s), %d rooms, %d days at one record a minute\n",
              postgres ? "PostgreSQL" : "SQLite, no server was started", location.c_str(), kRooms, days);
  ArchiveResult opened = openArchive(location);
  if (!opened.ok()) {
    std::fprintf(stderr, "site_report_bench: %s\n", opened.reason.c_str());
    return 1;
  }
  QElapsedTimer filling;
  filling.start();
  fillSchool(*opened.archive, days);
  std::printf("filled in %.1f s\n", filling.elapsed() / 1000.0);

  // Both ends are inclusive, hence the - 1: 110 days end at 788054399, the last second of the last
  // day, and midnight of the next day stays out.
  const ReportPeriod period{kTermStart, kTermStart + static_cast<uint32_t>(days) * 86400 - 1};
  ReportSettings site;
  site.profile = ReportProfile::SchoolNatural;
  int rooms = 0;
  size_t records = 0;
  const Timing ours = timeRounds(
      [&] {
        const SiteRoomsResult read = readSiteRooms(*opened.archive, {}, period, site, RoomSettings{});
        if (!read.ok()) {
          std::fprintf(stderr, "site_report_bench: %s\n", read.reason.c_str());
          std::exit(1);
        }
        // Reset each round, so the printed count is that of one round and not the sum over all.
        records = 0;
        for (const SiteRoomInput &r : read.rooms)
          records += r.records.size();
        const SiteReport figures = siteReport(read.rooms, period);
        rooms = static_cast<int>(figures.rooms.size());
        report::SiteOrigin origin{{}, site, "the archive " + location, QDateTime::currentDateTime()};
        const report::PdfResult written = report::writeSitePdf(pdf, figures, origin, QPageSize::A4);
        std::string reason;
        // The || stops at a failed PDF, so the CSV is then not attempted and reason is still empty
        // in the message below.
        if (!written.ok || !writeWholeFile(csvPath, siteCsvText(figures, CsvFormat{}), reason)) {
          std::fprintf(stderr, "site_report_bench: %s%s\n", written.reason.c_str(), reason.c_str());
          std::exit(1);
        }
      },
      rounds);

  // Opened outside the timed work, so connecting is not counted in the select's time.
  if (!bare.open()) {
    std::fprintf(stderr, "site_report_bench: %s\n", bare.lastError().text().toUtf8().constData());
    return 1;
  }
  size_t bareRows = 0;
  const Timing select = timeRounds(
      [&] {
        bareRows = 0;
        for (int k = 0; k < kRooms; ++k) {
          QSqlQuery q(bare);
          // Has to precede execution; it lets the driver hand rows over without caching them for
          // moving backwards.
          q.setForwardOnly(true);
          q.prepare("SELECT r.device_time, r.temperature_tenths, r.co2_ppm, r.humidity_tenths FROM records r"
                    " JOIN recordings c ON c.id = r.recording_id JOIN loggers l ON l.id = c.logger_id"
                    " WHERE l.identifier = ? AND r.device_time BETWEEN ? AND ? ORDER BY r.device_time");
          q.addBindValue(QString::fromStdString("SCH-" + std::to_string(k + 1)));
          q.addBindValue(static_cast<qlonglong>(period.from));
          q.addBindValue(static_cast<qlonglong>(period.to));
          if (!q.exec()) {
            std::fprintf(stderr, "site_report_bench: %s\n", q.lastError().text().toUtf8().constData());
            std::exit(1);
          }
          double sink = 0;
          while (q.next()) {
            sink += q.value(0).toDouble() + q.value(2).toDouble();
            ++bareRows;
          }
          // Gives the sum a use, so the values read above count as needed.
          if (sink < 0)
            std::puts("");
        }
      },
      rounds);
  std::printf("site report (%d rooms, %zu records, PDF and CSV): median %.0f ms, worst %.0f ms (limit 5000 ms)\n",
              rooms, records, ours.median, ours.worst);
  std::printf("bare select of the same rows (%zu): median %.0f ms, worst %.0f ms\n", bareRows, select.median,
              select.worst);
  // Judged by the slowest round: times of 4200, 4300 and 5100 ms fail although their median is
  // within the limit.
  return ours.worst < 5000 ? 0 : 1;
}
