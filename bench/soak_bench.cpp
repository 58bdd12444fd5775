// SPDX-License-Identifier: GPL-3.0-or-later
// Many connect-and-download cycles in one program run, against the emulator
// at full speed: what the process holds after the second cycle and after the
// last must agree, or something is kept per cycle. Held is the heap in use
// (mallinfo2) and the open file descriptors; resident memory is printed
// beside them but not compared, since it swings as the allocator gives pages
// back. The first cycle fills caches that stay (fonts, the table's rows).
// A cycle is what a person does at the desk: Auto Connect (which probes every
// port, so the port is closed and opened again), then Download (which
// connects once more and downloads).
//
//   build/bench/soak_bench [cycles] [records]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>

#include "base/bounded_copy.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "platform/file_writer.h"
#include "platform/qt_serial_io.h"
#include "seams/screen.h"
#include "seams/serial_io.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/qt_screen.h"

namespace {

// What allocator bookkeeping can move between two equal states.
constexpr double kHeapMarginMb = 0.25;
constexpr int kFdMargin = 2;

struct Held {
  double heapMb = 0.0; // in use: allocated from the arenas and mapped directly
  double rssMb = 0.0;
  int fds = 0;
};

Held held() {
  Held h;
  const struct mallinfo2 heap = mallinfo2();
  h.heapMb = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      h.rssMb = std::atof(line.c_str() + 6) / 1024.0; // the kernel counts kB
  // The listing's own descriptor is among them every time alike.
  h.fds =
      static_cast<int>(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
  return h;
}

bool waitIdle(int ms) {
  return QTest::qWaitFor([] { return session.wState == SESSION_IDLE; }, ms);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 50;
  const int records = argc > 2 ? std::atoi(argv[2]) : DATASET_RECORDS;
  if (cycles < 3 || records < 1 || records > DATASET_RECORDS) {
    std::fprintf(stderr, "usage: soak_bench [cycles, at least 3] [records, 1..%d]\n", DATASET_RECORDS);
    return 2;
  }

  QTemporaryDir dir;
  resetProgramState();
  copyText(program.prjDirName, dir.path().toLocal8Bit().constData());
  const QString link = dir.filePath("logger");
  {
    std::ofstream ini(dir.filePath("local.ini").toStdString(), std::ios::binary);
    ini << "[COMPort]\r\nCOMPortNo = 3\r\n\r\n[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n"
        << "[General]\r\nDate Format = Y-M-D\r\n\r\n[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port)
      ini << "COM" << port << " = " << (port == 3 ? link : dir.filePath("absent")).toStdString() << "\r\n";
  }
  ui::QtScreen screen;
  int unexpectedBoxes = 0;
  // Each cycle after the first discards an unsaved download: that question is
  // answered yes; any other box is a fault.
  screen.setResponder([&](const ui::BoxRequest &r) {
    if (r.kind != ui::BoxRequest::Confirm) {
      ++unexpectedBoxes;
      std::fprintf(stderr, "pop-up: %s\n", r.text.toLocal8Bit().constData());
    }
    return true;
  });
  platform::QtSerialIo serial;

  QProcess emulator;
  emulator.start(LOGGER_EMULATOR_PATH,
                 {"--link", link, "--records", QString::number(records), "--pace", "fast", "--data", "realistic"});
  if (!emulator.waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(link); }, 5000)) {
    std::fprintf(stderr, "the emulator did not start\n");
    return 1;
  }

  // What runVentarium does up to its event loop; the loop here is qWaitFor.
  installedScreen = {&screen, &screen};
  installedSerialIo.io = &serial;
  installedFileWriter.writer = &platform::systemFileWriter();
  ui::connectCallbacks(screen);
  startUp_Init();
  ui::MainWindow &window = screen.mainWindow();
  window.show();
  window.timer->start();
  auto *autoConnect = window.findChild<QAction *>("MENU_AUTO_CONNECT");
  auto *downloadButton = window.findChild<QPushButton *>("MAIN_DOWNLOAD");
  if (!autoConnect || !downloadButton) {
    std::fprintf(stderr, "the controls are missing\n");
    return 1;
  }

  Held first, last;
  int good = 0;
  QElapsedTimer clock;
  clock.start();
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    autoConnect->trigger();
    const bool connected = waitIdle(15000) && window.message->text() == "Datalogger Connected.";
    QTest::mouseClick(downloadButton, Qt::LeftButton);
    const bool downloaded =
        waitIdle(60000) && window.message->text() == "Download OK!" && dataSets.loggedLength[0] == records;
    if (connected && downloaded)
      ++good;
    else
      std::fprintf(stderr, "cycle %d: %s\n", cycle, window.message->text().toLocal8Bit().constData());
    // Whatever the event loop still owes this cycle (deferred deletes) is
    // settled before counting.
    QTest::qWait(50);
    if (cycle == 2)
      first = held();
    if (cycle == cycles)
      last = held();
  }
  const double seconds = clock.nsecsElapsed() / 1e9;

  window.timer->stop();
  serial.close(ports.portNo);
  emulator.terminate();
  emulator.waitForFinished();
  installedScreen = {};
  installedSerialIo.io = nullptr;

  const double heapGrowth = last.heapMb - first.heapMb;
  const int fdGrowth = last.fds - first.fds;
  const bool agree = heapGrowth <= kHeapMarginMb && fdGrowth >= 0 && fdGrowth <= kFdMargin;
  std::printf("soak: %d cycles of connect and download, %d records each, %d of them \"Download OK!\"\n", cycles,
              records, good);
  std::printf("soak: %.2f s per cycle\n", seconds / cycles);
  std::printf("soak: after cycle 2: heap in use %.2f MB, resident %.1f MB, %d open file descriptors\n", first.heapMb,
              first.rssMb, first.fds);
  std::printf("soak: after cycle %d: heap in use %.2f MB, resident %.1f MB, %d open file descriptors\n", cycles,
              last.heapMb, last.rssMb, last.fds);
  std::printf("soak: heap in use grew %.3f MB (limit %.2f MB), descriptors %+d (limit 0..%d); resident %+.1f MB: %s\n",
              heapGrowth, kHeapMarginMb, fdGrowth, kFdMargin, last.rssMb - first.rssMb, agree ? "no growth" : "GROWTH");
  return good == cycles && unexpectedBoxes == 0 && agree ? 0 : 1;
}
