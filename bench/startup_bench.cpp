// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted window: the program as a whole process,
// beside its own local.ini naming a few present ports (emulated loggers),
// against a bare process that shows the same main window and nothing else
// (bench/bare_window.cpp). Both are started alike, in turns, and timed from
// the spawn to the line "first paint" each writes once its window is painted
// (the program when VENTARIUM_REPORT_FIRST_PAINT is set); then killed, so
// the program writes no settings.
//
//   build/bench/startup_bench [runs] [present ports]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kGoal = 1.2;
constexpr int kPatienceMs = 10000;

// Milliseconds from the start to the "first paint" line; negative when it
// never came.
double timeToFirstPaint(const QString &program) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  QByteArray seen;
  double ms = -1;
  while (ms < 0 && clock.elapsed() < kPatienceMs &&
         process.waitForReadyRead(static_cast<int>(kPatienceMs - clock.elapsed()))) {
    seen += process.readAllStandardOutput();
    if (seen.contains("first paint\n"))
      ms = clock.nsecsElapsed() / 1e6;
  }
  process.kill();
  process.waitForFinished();
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int present = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, 16) : 4;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("VENTARIUM_REPORT_FIRST_PAINT", "1");

  // The program reads the local.ini beside it: a copy of it in a folder of
  // the benchmark's own, beside settings that keep no archive and name as
  // many present ports (emulated loggers on ptys) as asked.
  QTemporaryDir dir;
  const QString program = dir.filePath("ventarium");
  if (!QFile::copy(VENTARIUM_PATH, program)) {
    std::fprintf(stderr, "startup_bench: cannot copy %s\n", VENTARIUM_PATH);
    return 2;
  }
  std::vector<std::unique_ptr<QProcess>> loggers;
  {
    std::ofstream ini(dir.filePath("local.ini").toStdString(), std::ios::binary);
    ini << "[General]\r\nDate Format = Y-M-D\r\nDefault Unit = C\r\n\r\n[COMPort]\r\nCOMPortNo = 1\r\n\r\n"
        << "[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n[Archive]\r\nDatabase = off\r\n\r\n[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port) {
      const QString link = dir.filePath(QStringLiteral("port%1").arg(port));
      if (port <= present) {
        loggers.push_back(std::make_unique<QProcess>());
        loggers.back()->start(LOGGER_EMULATOR_PATH, {"--link", link});
      }
      ini << "COM" << port << " = " << link.toStdString() << "\r\n";
    }
  }
  for (int port = 1; port <= present; ++port) {
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(dir.filePath(QStringLiteral("port%1").arg(port))) && waited.elapsed() < 5000)
      QThread::msleep(10);
  }

  // In turns, one round first to warm the caches of both.
  std::vector<double> withProgram, bare, ratios;
  for (int round = 0; round <= runs; ++round) {
    const double b = timeToFirstPaint(BARE_WINDOW_PATH);
    const double p = timeToFirstPaint(program);
    if (b < 0 || p < 0) {
      std::fprintf(stderr, "startup_bench: no first paint from the %s\n", b < 0 ? "bare window" : "program");
      return 2;
    }
    if (round > 0) {
      withProgram.push_back(p);
      bare.push_back(b);
      ratios.push_back(p / b);
    }
  }
  for (auto &logger : loggers) {
    logger->terminate();
    logger->waitForFinished();
  }

  const double ratio = median(withProgram) / median(bare);
  std::printf("startup: %d runs each, %d present ports, %d cores\n", runs, present, QThread::idealThreadCount());
  std::printf("startup: first paint: program %.1f ms, bare window %.1f ms (medians; fastest %.1f and %.1f)\n",
              median(withProgram), median(bare), *std::min_element(withProgram.begin(), withProgram.end()),
              *std::min_element(bare.begin(), bare.end()));
  std::printf("startup: ratio %.3f (median of the rounds' ratios %.3f), goal %.1f: %s\n", ratio, median(ratios), kGoal,
              ratio <= kGoal ? "met" : "NOT met");
  return ratio <= kGoal ? 0 : 1;
}
