// The program as the tests see it: panels loaded, start-up done in a folder of
// the test's own, pop-ups answered and recorded, serial ports faked unless the
// test uses real ones.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_serial_ports.h"
#include "ui/toolkit.h"

struct Popup {
  ui::PopupRequest::Kind kind;
  QString title;
  QString text;
};

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the panels and runs start-up; call once per test (SetUp does it
  // unless startAutomatically is false).
  void startProgram();
  // One timer tick of the session controller.
  void tick(int count = 1);
  // Makes the fake port present, selects it and opens it, as the probe would.
  void selectFakePort(int port);
  // Writes local.ini into the program folder before start-up.
  void writeIni(const std::string &text);

  // A complete local.ini: the one SetUp writes before an automatic start.
  static const std::string defaultIni;

  bool startAutomatically = true;
  bool useFakePorts = true;
  int confirmAnswer = 1; // what the person answers to a confirmation
  std::vector<Popup> popups;
  std::unique_ptr<FakeSerialPorts> ports;
  QTemporaryDir programDir;

  // The one question asked before a command discards an unsaved download.
  void expectUnsavedDownloadQuestion() const;

  QString message() const;
  int messageColour() const;
};
