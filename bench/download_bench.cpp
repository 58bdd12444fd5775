// Download of a full logger (5333 records) from the emulator paced at 9600 baud,
// compared with what the line itself allows; and the cost of parsing one
// record line.
//
//   build/bench/download_bench [records]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

#include "core/session.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "link/answer_parser.h"
#include "link/bounded_copy.h"
#include "link/serial_ports.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"

namespace {

std::string token(double stored, double scale) {
  if (stored >= 10000.0)
    return "E" + std::to_string(static_cast<long>(stored - 10000.0));
  return std::to_string(std::lround((stored - 0.00001) * scale));
}

// The bytes the logger sent for the download: identity, status twice, records.
long answerBytes(int records) {
  long bytes = static_cast<long>(std::strlen("i ") + std::strlen(eIdDatalogger) + 1 + std::strlen(eDeviceName) + 1);
  char status[64];
  std::snprintf(status, sizeof status, "m %d %d %c %04X %04X\r", eLength[0], eSampleRate[0], eUnit[0],
                rtcPtr[0][0] >> 16, rtcPtr[0][0] & 0xFFFF);
  bytes += 2 * static_cast<long>(std::strlen(status));
  for (int i = 0; i < records; ++i)
    bytes += static_cast<long>(("d " + token(vTemPtr[0][i], 10) + " " + token(vTem2Ptr[0][i], 1) + " " +
                                token(vRhPtr[0][i], 10) + "\r")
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
    wState = SESSION_DOWNLOAD;
    loggedLength[0] = 0;
    eLength[0] = 3 * DATASET_RECORDS + 3;
    for (const std::string &line : lines) {
      ackCmdChar = 'd';
      sendCmdChar = 'D';
      copyText(rxBuf, line.c_str());
      rxLen = static_cast<int>(line.size());
      eiPaser();
    }
  }
  return clock.nsecsElapsed() / 1000.0 / (rounds * static_cast<double>(lines.size()));
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int records = argc > 1 ? std::atoi(argv[1]) : DATASET_RECORDS;

  QTemporaryDir dir;
  copyText(prjDirName, dir.path().toLocal8Bit().constData());
  const QString link = dir.filePath("logger");
  {
    std::ofstream ini(dir.filePath("local.ini").toStdString(), std::ios::binary);
    ini << "[COMPort]\r\nCOMPortNo = 3\r\n\r\n[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n"
        << "[General]\r\nDate Format = Y-M-D\r\n\r\n[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port)
      ini << "COM" << port << " = " << (port == 3 ? link : dir.filePath("absent")).toStdString() << "\r\n";
  }
  ui::setPopupResponder([](const ui::PopupRequest &r) {
    std::fprintf(stderr, "pop-up: %s\n", r.text.toLocal8Bit().constData());
    return 1;
  });

  QProcess emulator;
  emulator.start(LOGGER_EMULATOR_PATH, {"--link", link, "--records", QString::number(records), "--pace", "baud",
                                        "--data", "realistic"});
  if (!emulator.waitForStarted() || !QTest::qWaitFor([&] { return QFile::exists(link); }, 5000)) {
    std::fprintf(stderr, "the emulator did not start\n");
    return 1;
  }

  loadPanels();
  startUp_Init();
  ui::displayPanel(mainPanel);
  ui::controlAs<QTimer>(mainPanel, MAIN_TIMER)->start();
  AutoConnectCallBack(MAIN_MENU_BAR, MENU_AUTO_CONNECT, nullptr, mainPanel);
  if (!QTest::qWaitFor([] { return wState == SESSION_IDLE; }, 15000) || loggerConnected != 1) {
    std::fprintf(stderr, "the logger did not connect\n");
    return 1;
  }

  QElapsedTimer clock;
  clock.start();
  cDownloadCallBack(mainPanel, MAIN_DOWNLOAD, EVENT_COMMIT);
  const bool done = QTest::qWaitFor([] { return wState == SESSION_IDLE; }, 600000);
  const double wall = clock.nsecsElapsed() / 1e9;
  const QString outcome = ui::ctrlText(mainPanel, MAIN_MESSAGE);

  const long bytes = answerBytes(loggedLength[0]);
  const double lineRate = bytes * 10.0 / 9600.0;
  std::printf("download: %d records, %s, %ld bytes\n", loggedLength[0], outcome.toLocal8Bit().constData(), bytes);
  std::printf("download: wall %.2f s, line-rate limit %.2f s, ratio %.3f (limit 1.050)\n", wall, lineRate,
              wall / lineRate);

  emulator.terminate();
  emulator.waitForFinished();

  const double perLine = parseMicrosecondsPerLine();
  std::printf("parse: %.3f us per record line, ratio %.3f (limit 2 us)\n", perLine, perLine / 2.0);
  return done ? 0 : 1;
}
