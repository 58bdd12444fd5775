// SPDX-License-Identifier: GPL-3.0-or-later
// Download of a full logger (5333 records) from the emulator paced at 9600 baud,
// compared with what the line itself allows; and the cost of parsing one
// record line. With --cli the download is ventarium-cli's instead, run as a
// subprocess from its start to its exit, file written.
//
//   build/bench/download_bench [records] [--cli]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/bounded_copy.h"
#include "core/answer_apply.h"
#include "core/file_commands.h"
#include "core/session.h"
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

std::string token(double stored, double scale) {
  if (stored >= 10000.0)
    return "E" + std::to_string(static_cast<long>(stored - 10000.0));
  return std::to_string(std::lround((stored - 0.00001) * scale));
}

// The bytes the logger sent for the download: identity, status twice, records.
long answerBytes(int records) {
  const DataSetState &d = dataSets;
  long bytes = static_cast<long>(std::strlen("i ") + std::strlen(logger.eIdDatalogger) + 1 +
                                 std::strlen(logger.eDeviceName) + 1);
  char status[64];
  std::snprintf(status, sizeof status, "m %d %d %c %04X %04X\r", d.eLength[0], d.eSampleRate[0], d.eUnit[0],
                d.rtcPtr[0][0] >> 16, d.rtcPtr[0][0] & 0xFFFF);
  bytes += 2 * static_cast<long>(std::strlen(status));
  for (int i = 0; i < records; ++i)
    bytes += static_cast<long>(
        ("d " + token(d.vTemPtr[0][i], 10) + " " + token(d.vTem2Ptr[0][i], 1) + " " + token(d.vRhPtr[0][i], 10) + "\r")
            .size());
  return bytes;
}

double parseMicrosecondsPerLine() {
  std::vector<std::string> lines;
  for (int i = 0; i < DATASET_RECORDS; ++i)
    lines.push_back("d " + std::to_string(200 + i % 50) + " " + std::to_string(420 + i % 2000) + " " +
                    std::to_string(350 + i % 200));
  const int rounds = 20;
  QElapsedTimer clock;
  clock.start();
  for (int r = 0; r < rounds; ++r) {
    session.wState = SESSION_DOWNLOAD;
    dataSets.loggedLength[0] = 0;
    dataSets.eLength[0] = 3 * DATASET_RECORDS + 3;
    for (const std::string &line : lines) {
      session.ackCmdChar = 'd';
      session.sendCmdChar = 'D';
      // What the parser hands back (a status text per record) is shown by
      // its caller; only the parsing is measured here.
      (void)eiPaser(line);
    }
  }
  return clock.nsecsElapsed() / 1000.0 / (rounds * static_cast<double>(lines.size()));
}

// The command as a script runs it, beside a local.ini of its own; the bytes on
// the wire are counted from the file it wrote, read back as the program
// loads it.
int cliDownload(const QTemporaryDir &dir, const QString &link) {
  const QString cli = dir.filePath("ventarium-cli");
  const QString out = dir.filePath("download.txt");
  if (!QFile::copy(VENTARIUM_CLI_PATH, cli)) {
    std::fprintf(stderr, "ventarium-cli cannot be copied\n");
    return 1;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  process.start(cli, {"download", "--port", link, "--out", out});
  const bool finished = process.waitForFinished(600000);
  const double wall = clock.nsecsElapsed() / 1e9;
  std::printf("%s", process.readAllStandardOutput().constData());

  // The identity is not in the file: the emulator's own, as info reports it.
  copyText(logger.eIdDatalogger, "QX-314");
  copyText(logger.eDeviceName, "CO2LOG");
  copyText(dataSets.fileName, out.toLocal8Bit().constData());
  load_file(0);
  const long bytes = answerBytes(dataSets.loggedLength[0]);
  const double lineRate = bytes * 10.0 / 9600.0;
  std::printf("cli download: %d records, exit status %d, %ld bytes\n", dataSets.loggedLength[0],
              finished ? process.exitCode() : -1, bytes);
  std::printf("cli download: wall %.2f s (start to exit), line-rate limit %.2f s, ratio %.3f (limit 1.050)\n", wall,
              lineRate, wall / lineRate);
  return finished && process.exitCode() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool viaCli = argc > 1 && std::strcmp(argv[argc - 1], "--cli") == 0;
  if (viaCli)
    --argc;
  const int records = argc > 1 ? std::atoi(argv[1]) : DATASET_RECORDS;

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
  screen.setResponder([](const ui::BoxRequest &r) {
    std::fprintf(stderr, "pop-up: %s\n", r.text.toLocal8Bit().constData());
    return true;
  });
  platform::QtSerialIo serial;

  QProcess emulator;
  emulator.start(LOGGER_EMULATOR_PATH,
                 {"--link", link, "--records", QString::number(records), "--pace", "baud", "--data", "realistic"});
  if (!emulator.waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(link); }, 5000)) {
    std::fprintf(stderr, "the emulator did not start\n");
    return 1;
  }

  installedScreen = {&screen, &screen};
  installedSerialIo.io = &serial;
  installedFileWriter.writer = &platform::systemFileWriter();
  if (viaCli) {
    // The command's local.ini is the one written above, beside it.
    startUp_Init();
    const int status = cliDownload(dir, link);
    emulator.terminate();
    emulator.waitForFinished();
    installedScreen = {};
    installedSerialIo.io = nullptr;
    return status;
  }

  // What runVentarium does up to its event loop; the loop here is qWaitFor.
  ui::connectCallbacks(screen);
  startUp_Init();
  screen.mainWindow().show();
  screen.mainWindow().timer->start();
  AutoConnectCallBack();
  if (!QTest::qWaitFor([] { return session.wState == SESSION_IDLE; }, 15000) || !dataFlags.loggerConnected) {
    std::fprintf(stderr, "the logger did not connect\n");
    return 1;
  }

  QElapsedTimer clock;
  clock.start();
  cDownloadCallBack();
  const bool done = QTest::qWaitFor([] { return session.wState == SESSION_IDLE; }, 600000);
  const double wall = clock.nsecsElapsed() / 1e9;
  const QString outcome = screen.mainWindow().message->text();

  const long bytes = answerBytes(dataSets.loggedLength[0]);
  const double lineRate = bytes * 10.0 / 9600.0;
  std::printf("download: %d records, %s, %ld bytes\n", dataSets.loggedLength[0], outcome.toLocal8Bit().constData(),
              bytes);
  std::printf("download: wall %.2f s, line-rate limit %.2f s, ratio %.3f (limit 1.050)\n", wall, lineRate,
              wall / lineRate);

  screen.mainWindow().timer->stop();
  serial.close(ports.portNo);
  emulator.terminate();
  emulator.waitForFinished();

  const double perLine = parseMicrosecondsPerLine();
  std::printf("parse: %.3f us per record line, ratio %.3f (limit 2 us)\n", perLine, perLine / 2.0);
  installedScreen = {};
  installedSerialIo.io = nullptr;
  return done ? 0 : 1;
}
