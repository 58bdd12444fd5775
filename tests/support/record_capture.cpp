// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a golden capture (tests/fixtures/captures): one press of the Download
// button against a logger on a real serial device, with the wire transcript
// recording as the Logger menu's item records it, and beside the transcript
// the data file that File > Save writes afterwards and the session's outcome.
//
//   record-capture --port PATH --out DIR/NAME
//
// writes NAME.capture, NAME.txt and NAME.outcome, once the session is over
// and the logger has been quiet for a while after it. The session runs on the Qt
// serial-port adapter and a 100 ms precise timer, as ventarium-cli's
// "download --port PATH" runs it; the screen is the tests' recording one,
// which shows nothing and changes nothing on the wire.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "base/bounded_copy.h"
#include "base/state.h"
#include "core/session.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/transcript_command.h"
#include "data/datasets.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "platform/file_writer.h"
#include "platform/qt_serial_io.h"
#include "seams/screen.h"
#include "seams/serial_io.h"
#include "support/fake_screen.h"
#include "support/golden_capture.h"

namespace {

constexpr int kQuietAfterMs = 3000;

int usage() {
  std::fputs("usage: record-capture --port PATH --out DIR/NAME\n", stderr);
  return 2;
}

bool writeFile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out)
    std::fprintf(stderr, "record-capture: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  std::string device, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port") == 0)
      device = argv[i + 1];
    else if (std::strcmp(argv[i], "--out") == 0)
      out = argv[i + 1];
    else
      return usage();
  }
  if (device.empty() || out.empty() || argc % 2 == 0)
    return usage();

  QTemporaryDir programDir;
  if (!programDir.isValid() || !writeFile(programDir.filePath("local.ini").toStdString(),
                                          kCaptureSettings + "[COMPortNames]\r\nCOM3 = " + device + "\r\n"))
    return 1;

  FakeScreen screen;
  platform::QtSerialIo serial;
  resetProgramState();
  installedScreen = {&screen, &screen};
  installedSerialIo.io = &serial;
  installedFileWriter.writer = &platform::systemFileWriter();
  copyText(program.prjDirName, programDir.path().toLocal8Bit().constData());
  startUp_Init();
  deviceClock.pcLocalTime = captureClock;

  screen.chosenFile = out + ".capture";
  WireTranscriptCallBack();
  if (!wireTranscriptRecording()) {
    std::fprintf(stderr, "record-capture: cannot record to %s\n", screen.chosenFile.c_str());
    return 1;
  }
  // As the command line's --port: the port is opened before the button.
  openCMPort(ports.portNo);
  if (!serialIo().healthy(ports.portNo)) {
    std::fprintf(stderr, "record-capture: cannot open %s\n", device.c_str());
    return 1;
  }
  ports.COMPortOpened = true;

  cDownloadCallBack();
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(100);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timeTickCallBack();
    wireTranscriptTick();
    if (!sessionRunning())
      loop.quit();
  });
  timer.start();
  if (sessionRunning())
    loop.exec();
  const unsigned endTick = session.tick100msCnt;
  // The logger may not be done when the session is: what it sends after a
  // time-out is on the wire too, and must stay out of the data set. The
  // recording goes on, the program's timer with it, until the line has been
  // quiet for kQuietAfterMs (the recorder writes every chunk at once, so the
  // file grows with each).
  QFileInfo capture(QString::fromStdString(screen.chosenFile));
  qint64 size = -1;
  int quietTicks = 0;
  QObject::disconnect(&timer, nullptr, &loop, nullptr);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timeTickCallBack();
    wireTranscriptTick();
    capture.refresh();
    quietTicks = capture.size() == size ? quietTicks + 1 : 0;
    size = capture.size();
    if (quietTicks * 100 >= kQuietAfterMs)
      loop.quit();
  });
  loop.exec();
  timer.stop();

  // Before the recording stops, which writes a status line of its own.
  const std::string outcome = captureOutcomeText(session.outcome, screen.statusLine, endTick);
  WireTranscriptCallBack();
  const bool written = writeFile(out + ".txt", buildDataFileText()) && writeFile(out + ".outcome", outcome);
  std::fputs(outcome.c_str(), stdout);

  serialIo().close(ports.portNo);
  installedScreen = {};
  installedSerialIo.io = nullptr;
  return written ? 0 : 1;
}
