// SPDX-License-Identifier: GPL-3.0-or-later
// The longest time the event loop of the real program goes without coming
// round, over a full-speed download from the emulator: the program as main()
// runs it (runVentarium: start-up, the automatic search, the event loop),
// with a precise 1 ms timer inside it whose late firings are the gaps. Timed
// from the Download press to one second after the session ended (the
// completion, the closing pop-up, the chart and the table filled). The goal is
// one frame at 60 Hz.
//
//   build/bench/frame_gap_bench [records] [downloads]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/bounded_copy.h"
#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "link/state.h"
#include "platform/qt_serial_io.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/qt_screen.h"

namespace {

constexpr double kGoalMs = 1000.0 / 60.0;
constexpr int kAfterMs = 1000;

const char *kindName(int wState) {
  switch (sessionKind(wState)) {
  case SessionKind::Idle:
    return "idle";
  case SessionKind::Connect:
    return "connecting";
  case SessionKind::Download:
    return "downloading";
  case SessionKind::Setting:
    return "setting";
  default:
    return "other";
  }
}

// What the program was at: the session, the records in, the pop-up.
struct Moment {
  int wState = SESSION_IDLE;
  int records = 0;
  bool popup = false;
  double sinceEndMs = -1; // after the session's end; negative before it
};

std::string describe(const Moment &m) {
  char text[160];
  if (m.sinceEndMs >= 0)
    std::snprintf(text, sizeof text, "%s, %d records, pop-up %s, %.0f ms after the session ended", kindName(m.wState),
                  m.records, m.popup ? "up" : "closed", m.sinceEndMs);
  else
    std::snprintf(text, sizeof text, "%s, %d records, pop-up %s", kindName(m.wState), m.records,
                  m.popup ? "up" : "closed");
  return text;
}

// Every event the loop hands out, timed: the longest ones inside the longest
// gap say what filled it.
class TimedApplication : public QApplication {
public:
  using QApplication::QApplication;
  struct Dispatch {
    double ms = 0;
    qint64 endedAt = 0;
    std::string what;
  };
  std::vector<Dispatch> dispatches; // the outermost ones and those they send, while recording
  bool recording = false;
  QElapsedTimer *clock = nullptr;

  bool notify(QObject *receiver, QEvent *event) override {
    if (!recording || depth_ > 1)
      return QApplication::notify(receiver, event);
    ++depth_;
    const qint64 start = clock->nsecsElapsed();
    const bool result = QApplication::notify(receiver, event);
    const qint64 end = clock->nsecsElapsed();
    --depth_;
    if (end - start > 1000000) {
      char what[200];
      std::snprintf(what, sizeof what, "%s event %d to %s '%s'",
                    depth_ == 0 ? "loop:" : "  within:", static_cast<int>(event->type()),
                    receiver->metaObject()->className(), receiver->objectName().toLocal8Bit().constData());
      dispatches.push_back({(end - start) / 1e6, end, what});
    }
    return result;
  }

private:
  int depth_ = 0;
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  TimedApplication app(argc, argv);
  const int records = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, DATASET_RECORDS) : DATASET_RECORDS;
  const int downloads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

  QTemporaryDir dir;
  copyText(program.prjDirName, dir.path().toLocal8Bit().constData());
  const QString link = dir.filePath("logger");
  {
    std::ofstream ini(dir.filePath("local.ini").toStdString(), std::ios::binary);
    ini << "[General]\r\nDate Format = Y-M-D\r\nDefault Unit = C\r\n\r\n[COMPort]\r\nCOMPortNo = 3\r\n\r\n"
        << "[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n[Archive]\r\nDatabase = off\r\n\r\n[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port)
      ini << "COM" << port << " = " << (port == 3 ? link : dir.filePath("absent")).toStdString() << "\r\n";
  }
  QProcess emulator;
  emulator.start(LOGGER_EMULATOR_PATH,
                 {"--link", link, "--records", QString::number(records), "--pace", "fast", "--data", "realistic"});
  if (!emulator.waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(link); }, 5000)) {
    std::fprintf(stderr, "the emulator did not start\n");
    return 2;
  }

  ui::QtScreen screen;
  int unexpected = 0;
  // Each download after the first replaces an unsaved one: that question is
  // answered yes, as the end's; any other box is a fault.
  screen.setResponder([&](const ui::BoxRequest &r) {
    if (r.kind != ui::BoxRequest::Confirm) {
      ++unexpected;
      std::fprintf(stderr, "pop-up: %s\n", r.text.toLocal8Bit().constData());
    }
    return true;
  });
  platform::QtSerialIo serial;

  QElapsedTimer clock;
  clock.start();
  app.clock = &clock;
  bool measuring = false;
  qint64 last = 0, endedAt = -1, worstFrom = 0, worstTo = 0;
  double worstMs = 0;
  int over = 0, done = 0;
  long firings = 0;
  Moment before, worstBefore, worstAfter;
  const auto now = [&] {
    Moment m{session.wState, dataSets.loggedLength[0], screen.statusPopup().isVisible(), -1};
    if (endedAt >= 0)
      m.sinceEndMs = (clock.nsecsElapsed() - endedAt) / 1e6;
    return m;
  };

  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(1);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 t = clock.nsecsElapsed();
    const Moment m = now();
    if (measuring) {
      const double gapMs = (t - last) / 1e6;
      ++firings;
      if (gapMs > kGoalMs)
        ++over;
      if (gapMs > worstMs) {
        worstMs = gapMs;
        worstBefore = before;
        worstAfter = m;
        worstFrom = last;
        worstTo = t;
      }
    }
    last = t;
    before = m;
  });

  // The person at the desk: once the search has found the logger, Download;
  // when that ends, a second for what follows, then the next, then Exit.
  QTimer driver;
  driver.setInterval(20);
  bool started = false, failed = false;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    if (screen.endRequested())
      return;
    const bool idle = session.wState == SESSION_IDLE;
    if (!started) {
      if (!idle)
        return;
      if (!dataFlags.loggerConnected) {
        std::fprintf(stderr, "the search did not find the logger\n");
        failed = true;
        QApplication::quit();
        return;
      }
      started = true;
      endedAt = -1;
      last = clock.nsecsElapsed();
      measuring = true;
      app.recording = true;
      cDownloadCallBack();
      return;
    }
    if (!idle)
      return;
    if (endedAt < 0) {
      endedAt = clock.nsecsElapsed();
      if (dataSets.loggedLength[0] != records) {
        std::fprintf(stderr, "the download ended with %d of %d records\n", dataSets.loggedLength[0], records);
        failed = true;
      }
      return;
    }
    if (clock.nsecsElapsed() - endedAt < kAfterMs * 1000000LL)
      return;
    measuring = false;
    app.recording = false;
    started = false;
    if (++done == downloads || failed)
      QApplication::quit();
  });
  QTimer::singleShot(0, [&] {
    probe.start();
    driver.start();
  });
  const int status = ui::runVentarium(screen, serial);
  emulator.terminate();
  emulator.waitForFinished();

  std::printf("frame gap: %d download(s) of %d records at full speed, %ld probe firings, %ld cores\n", done, records,
              firings, static_cast<long>(QThread::idealThreadCount()));
  std::printf("frame gap: longest %.2f ms, from (%s) to (%s)\n", worstMs, describe(worstBefore).c_str(),
              describe(worstAfter).c_str());
  for (const auto &d : app.dispatches)
    if (d.endedAt > worstFrom && d.endedAt <= worstTo)
      std::printf("frame gap:   in it: %.2f ms, %s\n", d.ms, d.what.c_str());
  std::printf("frame gap: %d gap(s) over %.1f ms, goal none: %s\n", over, kGoalMs, over == 0 ? "met" : "NOT met");
  if (failed || unexpected > 0 || status != 0)
    return 2;
  return over == 0 ? 0 : 1;
}
