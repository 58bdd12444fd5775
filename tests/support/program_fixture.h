// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the widget and end-to-end tests see it: the real windows on
// the Qt screen with every callback connected, every piece of state fresh,
// start-up done in a folder of the test's own, boxes answered and recorded,
// serial ports faked unless the test uses the real adapter.
#pragma once

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_serial_io.h"
#include "support/fake_serial_io.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/path_field.h"
#include "ui/qt_screen.h"

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs start-up and shows the main window; call once per test (SetUp does
  // it unless startAutomatically is false).
  void startProgram();
  // Writes local.ini into the program folder before start-up.
  void writeIni(const std::string &text);

  // A complete local.ini: the one SetUp writes before an automatic start.
  static const std::string defaultIni;
  // defaultIni with the archive at `database` in place of none.
  static std::string iniWithArchive(const std::string &database);

  // The one question asked before a command discards an unsaved download.
  void expectUnsavedDownloadQuestion() const;

  QString message() const;
  // The colour the status line is painted in, 0xRRGGBB.
  int messageColour() const;

  ui::MainWindow &mainWindow() { return qtScreen->mainWindow(); }

  // A file dialog as the fixture's person saw it.
  struct FileRequest {
    FileDialog kind;
    QString title;
    QString folder;
  };

  bool startAutomatically = true;
  bool useFakePorts = true;
  bool confirmAnswer = true; // what the person answers to a confirmation
  std::vector<ui::BoxRequest> boxes;
  QString chosenFile; // what the person picks in a file dialog; empty: cancel
  std::vector<FileRequest> fileDialogs;
  int printDialogs = 0; // print dialogs shown; the person cancels them
  std::unique_ptr<ui::QtScreen> qtScreen;
  FakeSerialIo fakePorts;
  std::unique_ptr<platform::QtSerialIo> realPorts;
  QTemporaryDir programDir;
};

// Answers the real dialog of type D that the next modal call shows, once its
// own event loop runs. A dialog that never appears is a failure, and whatever
// modal window appeared instead is closed, so the test never hangs on it.
template <class D> void answerWhenShown(std::function<void(D &)> answer) {
  QTimer::singleShot(0, qApp, [answer] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *dialog = qobject_cast<D *>(w); dialog && dialog->isVisible()) {
        answer(*dialog);
        return;
      }
    ADD_FAILURE() << "the dialog was not shown";
    if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
      other->reject();
  });
}

// A colour as 0xRRGGBB, as the program's colours are written.
inline int rgbOf(const QColor &c) { return static_cast<int>(c.rgb() & 0xFFFFFF); }
