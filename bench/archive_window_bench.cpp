// SPDX-License-Identifier: GPL-3.0-or-later
// A year of one logger at one record a minute (525,600 records) in an
// archive that holds other rooms' years too, as a site's does, shown whole in
// the archive window, against the bare work in the same run:
//   year:   ArchiveWindow::showRange (records(), the rate, the three series
//           filled, the statistics, one replot at the window's size) vs. a
//           bare Qt SQL select of the same rows plus a bare QCustomPlot of
//           the same size given the same points and replotted once;
//   scroll: the longest replot while the time axis is dragged across the
//           year, with the whole year and with a week in view.
//
// On PostgreSQL through tests/archive/with_postgres.sh, on SQLite without a
// server (it says which):
//
//   tests/archive/with_postgres.sh build/bench/archive_window_bench [ROUNDS] [OTHER-ROOMS]
//   build/bench/archive_window_bench [ROUNDS] [OTHER-ROOMS]
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <qcustomplot.h>
#include <vector>

#include "archive/archive.h"
#include "base/bounded_copy.h"
#include "core/archive_place.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/state.h"
#include "fresh_archive.h"
#include "platform/qt_serial_io.h"
#include "seams/serial_io.h"
#include "ui/archive_window.h"
#include "ui/qt_screen.h"

namespace {

constexpr uint32_t kStart = 757382400; // 2024-01-01 00:00:00
constexpr int kYear = 525600;
constexpr int kDownload = 5256; // a full logger at a minute, give or take

// Office air over a year: days, weeks and seasons, every value a reading;
// another room's a little apart.
std::vector<ArchiveRecord> yearOfRecords(int room) {
  std::vector<ArchiveRecord> out;
  out.reserve(kYear);
  for (int i = 0; i < kYear; ++i) {
    const double day = i / 1440.0;
    const double t = 21.0 + 3 * std::sin(6.283 * day / 365) + 1.5 * std::sin(6.283 * day) + (i * 7 % 10) * 0.02;
    const double co2 = 650 + 10 * room + 450 * std::sin(6.283 * day) + 150 * std::sin(6.283 * day / 7) + (i * 13 % 40);
    const double rh = 45 + 10 * std::sin(6.283 * day / 365 + 1) + 6 * std::sin(3.1 * day) + (i * 3 % 10) * 0.05;
    out.push_back({kStart + 60u * static_cast<uint32_t>(i), std::round(t * 10) / 10 + 0.00001,
                   std::round(co2) + 0.00001, std::round(rh * 10) / 10 + 0.00001, 'C'});
  }
  return out;
}

// YEAR-1 is the room shown; the others' downloads come between its own, as
// a site's collection brings them.
bool fillArchive(const std::string &location, int others) {
  ArchiveResult opened = openArchive(location);
  if (!opened.ok()) {
    std::fprintf(stderr, "archive: %s\n", opened.reason.c_str());
    return false;
  }
  std::vector<std::vector<ArchiveRecord>> rooms;
  for (int room = 0; room <= others; ++room)
    rooms.push_back(yearOfRecords(room));
  for (int first = 0; first < kYear; first += kDownload)
    for (int room = 0; room <= others; ++room) {
      const std::vector<ArchiveRecord> &all = rooms[static_cast<size_t>(room)];
      const std::vector<ArchiveRecord> part(all.begin() + first, all.begin() + std::min(kYear, first + kDownload));
      DownloadInfo info;
      info.loggerId = "YEAR-" + std::to_string(room + 1);
      info.deviceName = "CO2 Logger";
      info.whenUtc = 1700000000 + first;
      info.announced = info.received = static_cast<int>(part.size());
      info.sampleRate = 60;
      info.startDeviceTime = part.front().deviceTime;
      const StoreResult stored = storeDownload(*opened.archive, info, part);
      if (!stored.ok()) {
        std::fprintf(stderr, "store: %s\n", stored.reason.c_str());
        return false;
      }
    }
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double timeMs(const std::function<void()> &work) {
  QElapsedTimer clock;
  clock.start();
  work();
  return clock.nsecsElapsed() / 1e6;
}

// The same rows as the window reads, by hand: one select, the values into
// the points a plot takes.
void bareSelect(QVector<QCPGraphData> (&points)[3], bool forwardOnly = true) {
  QSqlQuery q(QSqlDatabase::database("bare"));
  q.setForwardOnly(forwardOnly);
  // Each reading in its steps or its error code, the unit, and the download
  // that tells the record's rate, as the archive keeps them.
  q.prepare("SELECT r.device_time, r.temperature_tenths, r.temperature_error, r.co2_ppm, r.co2_error,"
            " r.humidity_tenths, r.humidity_error, r.unit, r.download_id FROM records r"
            " JOIN recordings g ON g.id = r.recording_id JOIN loggers l ON l.id = g.logger_id"
            " WHERE l.identifier = ? ORDER BY r.device_time");
  q.addBindValue(QString("YEAR-1"));
  q.exec();
  for (auto &p : points) {
    p.clear();
    p.reserve(kYear);
  }
  const double steps[3] = {10, 1, 10};
  while (q.next()) {
    const double key = q.value(0).toLongLong();
    for (int c = 0; c < 3; ++c) {
      const QVariant reading = q.value(1 + 2 * c);
      points[c].append(QCPGraphData(key, reading.isNull() ? VALUE_ERROR_BASE + q.value(2 + 2 * c).toLongLong()
                                                          : reading.toLongLong() / steps[c]));
    }
  }
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const int others = argc > 2 ? std::max(0, std::atoi(argv[2])) : 4;

  QTemporaryDir dir;
  QSqlDatabase bareDb;
  const std::string location = freshArchive(dir, "room_year", bareDb);
  std::printf("archive_window_bench: %s (%s), the year shown beside %d other rooms' years\n",
              onPostgres() ? "PostgreSQL" : "SQLite, no server was started", location.c_str(), others);
  resetProgramState();
  copyText(program.prjDirName, dir.path().toLocal8Bit().constData());
  {
    std::ofstream ini(dir.filePath("local.ini").toStdString(), std::ios::binary);
    ini << "[General]\r\nDate Format = Y-M-D\r\n\r\n[Archive]\r\nDatabase = " << location << "\r\n";
  }
  QElapsedTimer filling;
  filling.start();
  if (!fillArchive(location, others))
    return 1;
  std::printf("archive: %d records stored in %lld ms\n", kYear * (others + 1),
              static_cast<long long>(filling.elapsed()));
  if (!bareDb.open()) {
    std::fprintf(stderr, "bare: %s\n", bareDb.lastError().text().toUtf8().constData());
    return 1;
  }

  ui::QtScreen screen;
  screen.setResponder([](const ui::BoxRequest &) { return true; });
  platform::QtSerialIo serial;
  installedScreen = {&screen, &screen};
  installedSerialIo.io = &serial;
  startUp_Init();

  ui::ArchiveWindow window;
  window.resize(1200, 720);
  window.show();
  window.refresh();
  QCoreApplication::processEvents();
  const QSize size = window.chart->size();

  QCustomPlot bare;
  bare.resize(size);
  QCPAxis *bareCo2 = bare.axisRect()->addAxis(QCPAxis::atRight);
  QCPAxis *bareAxes[3] = {bare.yAxis, bareCo2, bare.yAxis2};
  for (int c = 0; c < 3; ++c)
    bare.addGraph(bare.xAxis, bareAxes[c]);
  bare.show();
  QCoreApplication::processEvents();

  std::vector<double> p, b, r;
  for (int round = 0; round <= rounds; ++round) {
    QVector<QCPGraphData> points[3];
    const double bareMs = timeMs([&] {
      bareSelect(points);
      for (int c = 0; c < 3; ++c)
        bare.graph(c)->data()->set(points[c], true);
      bare.xAxis->setRange(points[0].front().key, points[0].back().key);
      bare.yAxis->setRange(10, 30);
      bare.yAxis2->setRange(20, 70);
      bareCo2->setRange(0, 2200);
      bare.replot();
    });
    const double programMs = timeMs([&] { window.showRange(0, UINT32_MAX); });
    if (round == 0)
      continue; // warming up
    p.push_back(programMs);
    b.push_back(bareMs);
    r.push_back(programMs / bareMs);
  }
  const QList<QTableWidgetItem *> shown = window.loggerTable->selectedItems();
  if (window.range().count() != kYear || bare.graph(0)->data()->size() != kYear || shown.isEmpty() ||
      !shown.front()->text().contains("YEAR-1")) {
    std::fprintf(stderr, "the window or the bare select did not show YEAR-1's year\n");
    return 1;
  }
  std::printf("year: %d records drawn in %dx%d px (bare %d points per series)\n", window.range().count(), size.width(),
              size.height(), bare.graph(0)->data()->size());
  std::printf("year: archive window %.1f ms, bare select + QCustomPlot %.1f ms, ratio %.3f (goal at most 1.500, and "
              "under 500 ms)\n",
              median(p), median(b), median(r));

  // Where the time goes: the archive's read alone against the bare select
  // alone, the latter forward-only (as the program reads) and buffered.
  {
    std::vector<double> read, forward, buffered;
    for (int round = 0; round < rounds; ++round) {
      QVector<QCPGraphData> points[3];
      forward.push_back(timeMs([&] { bareSelect(points, true); }));
      buffered.push_back(timeMs([&] { bareSelect(points, false); }));
      const ArchiveAccess access = runArchiveToView();
      read.push_back(timeMs([&] { records(*access.archive, "YEAR-1", 0, UINT32_MAX, NEWEST_RECORDING); }));
    }
    std::printf("read: the archive's records() %.1f ms; bare select alone %.1f ms forward-only, %.1f ms buffered\n",
                median(read), median(forward), median(buffered));
  }

  // Dragging the time axis: what a mouse drag does, step by step.
  for (const double span : {0.0, 7 * 86400.0}) {
    window.showRange(0, UINT32_MAX);
    QCPAxis *x = window.chart->xAxis;
    if (span > 0)
      x->setRange(kStart, kStart + span);
    const double wide = x->range().size();
    const int steps = 120;
    const double step = (span > 0 ? (kYear * 60.0 - span) : wide) / steps;
    double longest = 0, total = 0;
    for (int i = 0; i < steps; ++i) {
      x->moveRange(i < steps / 2 || span > 0 ? step : -step);
      const double ms = timeMs([&] { window.chart->replot(QCustomPlot::rpImmediateRefresh); });
      longest = std::max(longest, ms);
      total += ms;
    }
    std::printf("scroll (%s in view): %d replots, mean %.1f ms, longest %.1f ms (goal under 50)\n",
                span > 0 ? "a week" : "the year", steps, total / steps, longest);
  }
  installedScreen = {};
  installedSerialIo.io = nullptr;
  closeRunArchive();
  return 0;
}
