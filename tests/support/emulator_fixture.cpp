// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/emulator_fixture.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include "core/state.h"

// Runs the logger emulator as a child process and points the program's COM3 at it through
// local.ini. A test calls startEmulator() first, then startProgramOnEmulator(), and waits with
// waitIdle() while the main timer drives the session. The link path joins the two sides, and the
// command log shows what arrived.
void EmulatorProgramTest::TearDown() {
  stopEmulator();
  ProgramTest::TearDown();
}

void EmulatorProgramTest::startEmulator(QStringList options) {
  stopEmulator();
  emulator = std::make_unique<QProcess>();
  emulator->setProcessChannelMode(QProcess::MergedChannels);
  options << "--link" << link() << "--log" << commandLog();
  emulator->start(LOGGER_EMULATOR_PATH, options);
  ASSERT_TRUE(emulator->waitForStarted(5000));
  // A started process has not necessarily made its link yet, and the program needs that path to
  // open COM3.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(link()); }, 5000));
}

void EmulatorProgramTest::stopEmulator() {
  if (!emulator)
    return;
  emulator->terminate();
  // Asks politely first; after three seconds without an exit the process is killed.
  if (!emulator->waitForFinished(3000))
    emulator->kill();
  emulator.reset();
}

void EmulatorProgramTest::startProgramOnEmulator(const std::string &extraIni) {
  std::string ini = defaultIni + extraIni + "[COMPortNames]\r\n";
  for (int port = 1; port <= 16; ++port)
    ini += "COM" + std::to_string(port) + " = " +
           (port == 3 ? link().toStdString() : programDir.filePath("absent").toStdString()) + "\r\n";
  writeIni(ini);
  startProgram();
  auto *timer = mainWindow().findChild<QTimer *>("MAIN_TIMER");
  ASSERT_NE(timer, nullptr);
  timer->start();
}

bool EmulatorProgramTest::waitIdle(int ms) {
  const bool idle =
      QTest::qWaitFor([] { return session.wState == SESSION_IDLE || session.wState == SESSION_SETUP; }, ms);
  // The boxes that the last tick raised are shown once it has returned.
  QCoreApplication::processEvents();
  return idle;
}

QString EmulatorProgramTest::commandsReceived() const {
  QFile log(commandLog());
  if (!log.open(QIODevice::ReadOnly))
    return {};
  return QString::fromLatin1(log.readAll());
}
