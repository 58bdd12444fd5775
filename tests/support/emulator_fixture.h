// SPDX-License-Identifier: GPL-3.0-or-later
// The program window with the real serial-port adapter, talking to the logger
// emulator on a pseudo-terminal that local.ini maps to COM3.
#pragma once

#include <QProcess>
#include <QStringList>
#include <memory>

#include "support/program_fixture.h"

class EmulatorProgramTest : public ProgramTest {
protected:
  EmulatorProgramTest() {
    startAutomatically = false;
    useFakePorts = false;
  }
  void TearDown() override;

  QString link() const { return programDir.filePath("logger"); }
  QString commandLog() const { return programDir.filePath("commands.log"); }
  // Starts the emulator on link() with these options and its command log.
  void startEmulator(QStringList options);
  void stopEmulator();
  // local.ini maps COM3 to the emulator and every other port to nothing;
  // start-up, the window shown and the 100 ms timer running.
  void startProgramOnEmulator(const std::string &extraIni = "");
  // Waits for the session to be over.
  bool waitIdle(int ms);
  // What the emulator was sent, one command a line as it logged them.
  QString commandsReceived() const;

  std::unique_ptr<QProcess> emulator;
};
