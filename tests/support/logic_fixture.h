// SPDX-License-Identifier: GPL-3.0-or-later
// The logic as the logic tests see it: every piece of state fresh, a recording
// screen and fake ports installed, local.ini in a folder of the test's own,
// and start-up done unless the test asks otherwise. No window, no waiting.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

#include "support/fake_screen.h"
#include "support/fake_serial_io.h"

class LogicTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs start-up; SetUp does it with defaultIni unless startAutomatically is false.
  void startProgram();
  // One timer tick of the session controller.
  void tick(int count = 1);
  // Ticks until the controller writes the command on the port (0: on any
  // port); fails the test after limit ticks.
  void tickUntilSent(const std::string &command, int port = 0, int limit = 30);
  // The Download button on port 3, with the identity and this status answered
  // at once: the download under way.
  void startDownload(const std::string &status);
  // Makes the fake port present, selects it and opens it, as the probe would.
  void selectFakePort(int port);
  // Writes local.ini into the program folder before start-up.
  void writeIni(const std::string &text);
  std::string iniPath() const;

  // A complete local.ini: the one SetUp writes before an automatic start.
  static const std::string defaultIni;

  // The one question asked before a command discards an unsaved download.
  void expectUnsavedDownloadQuestion() const;

  bool startAutomatically = true;
  FakeScreen fakeScreen;
  FakeSerialIo fakePorts;
  QTemporaryDir programDir;
};
