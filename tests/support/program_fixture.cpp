// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/program_fixture.h"

#include <QLabel>
#include <fstream>

#include "base/bounded_copy.h"
#include "core/archive_place.h"
#include "core/startup.h"
#include "core/state.h"
#include "ui/program.h"

const std::string ProgramTest::defaultIni = "[General]\r\nDate Format = Y-M-D\r\n\r\n"
                                            "[COMPort]\r\nCOMPortNo = 3\r\n\r\n"
                                            "[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n"
                                            // A program run by a test never archives beside itself
                                            // or in the user's folders: a test that archives says where.
                                            "[Archive]\r\nDatabase = off\r\n\r\n";

std::string ProgramTest::iniWithArchive(const std::string &database) {
  std::string ini = defaultIni;
  const std::string off = "Database = off";
  // Relies on defaultIni holding this exact text: find() would otherwise give npos and replace()
  // would throw. With "runs.db" the line becomes "Database = runs.db".
  ini.replace(ini.find(off), off.size(), "Database = " + database);
  return ini;
}

void ProgramTest::SetUp() {
  ASSERT_TRUE(programDir.isValid());
  resetProgramState();
  copyText(program.prjDirName, programDir.path().toLocal8Bit().constData());
  qtScreen = std::make_unique<ui::QtScreen>();
  // Records the request before answering it. confirmAnswer is read when the box comes up, so a
  // test may change it between two questions; boxes of other kinds get true.
  qtScreen->setResponder([this](const ui::BoxRequest &r) {
    boxes.push_back(r);
    return r.kind == ui::BoxRequest::Confirm ? confirmAnswer : true;
  });
  qtScreen->setFileChooser([this](FileDialog kind, const QString &title, const QString &folder) {
    fileDialogs.push_back({kind, title, folder});
    return chosenFile;
  });
  qtScreen->setPrintDialogStep([this](QPrinter &) {
    ++printDialogs;
    return false;
  });
  ui::connectCallbacks(*qtScreen);
  installedScreen = {qtScreen.get(), qtScreen.get()};
  // Read once, here, so a test has to choose its ports before SetUp() runs, for instance in its
  // constructor. The same goes for startAutomatically below.
  if (useFakePorts) {
    installedSerialIo.io = &fakePorts;
  } else {
    realPorts = std::make_unique<platform::QtSerialIo>();
    installedSerialIo.io = realPorts.get();
  }
  if (startAutomatically) {
    writeIni(defaultIni);
    startProgram();
  }
}

void ProgramTest::TearDown() {
  // Closed while its database driver is still there, not among the statics.
  closeRunArchive();
  // Pointers go first, objects after: the screen and the real ports are destroyed below and must
  // no longer be installed by then.
  installedScreen = {};
  installedSerialIo.io = nullptr;
  qtScreen.reset();
  realPorts.reset();
}

void ProgramTest::startProgram() {
  startUp_Init();
  mainWindow().show();
}

void ProgramTest::writeIni(const std::string &text) {
  std::ofstream(programDir.filePath("local.ini").toStdString(), std::ios::binary) << text;
}

QString ProgramTest::message() const { return qtScreen->mainWindow().message->text(); }

int ProgramTest::messageColour() const {
  // rgb() carries the alpha in its top byte. The mask drops it, so that opaque red, 0xFFFF0000,
  // compares equal to 0xFF0000.
  return static_cast<int>(qtScreen->mainWindow().message->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF);
}

void ProgramTest::expectUnsavedDownloadQuestion() const {
  // Guards boxes[0] below: with no box, or more than one, the check ends here.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, ui::BoxRequest::Confirm);
  EXPECT_EQ(boxes[0].title, "Warning!");
  EXPECT_EQ(boxes[0].text, "The Data will be cleared! Are you Sure?");
  EXPECT_EQ(message(), "WARNING: Data is not store !");
  EXPECT_EQ(messageColour(), 0xFF0000);
}
