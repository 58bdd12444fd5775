// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/logic_fixture.h"

#include <fstream>

#include "base/bounded_copy.h"
#include "core/archive_place.h"
#include "core/session.h"
#include "core/startup.h"
#include "core/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "support/logger_lines.h"

const std::string LogicTest::defaultIni = "[General]\r\nDate Format = Y-M-D\r\n\r\n"
                                          "[COMPort]\r\nCOMPortNo = 3\r\n\r\n"
                                          "[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n";

void LogicTest::SetUp() {
  ASSERT_TRUE(programDir.isValid());
  resetProgramState();
  installedScreen = {&fakeScreen, &fakeScreen};
  installedSerialIo.io = &fakePorts;
  // The same folder that iniPath() points into, so the local.ini written below is the one start-up
  // finds.
  copyText(program.prjDirName, programDir.path().toLocal8Bit().constData());
  if (startAutomatically) {
    writeIni(defaultIni);
    startProgram();
  }
}

void LogicTest::TearDown() {
  // Closed while its database driver is still there, not among the statics.
  closeRunArchive();
  // The fakes are members of this fixture and die with it, so the installed pointers must not
  // outlast the test.
  installedScreen = {};
  installedSerialIo.io = nullptr;
}

void LogicTest::startProgram() { startUp_Init(); }

void LogicTest::tick(int count) {
  for (int i = 0; i < count; ++i)
    timeTickCallBack();
}

void LogicTest::tickUntilSent(const std::string &command, int port, int limit) {
  // Earlier writes of the same command do not count: with two of them already logged, the loop
  // below runs until there is a third.
  const std::size_t before = fakePorts.ticksOf(command, port).size();
  for (int i = 0; i < limit && fakePorts.ticksOf(command, port).size() == before; ++i)
    tick();
  ASSERT_GT(fakePorts.ticksOf(command, port).size(), before) << "no " << command << " within " << limit << " ticks";
}

void LogicTest::startDownload(const std::string &status) {
  cDownloadCallBack();
  // Each answer is fed only once its command has gone out: I, then M, then D. A failed wait ends
  // tickUntilSent() alone, and this method carries on to the state check at its end.
  tickUntilSent("I\r");
  fakePorts.receive(3, identity);
  tickUntilSent("M\r");
  fakePorts.receive(3, status);
  tickUntilSent("D\r");
  ASSERT_EQ(session.wState, SESSION_DOWNLOAD);
}

void LogicTest::selectFakePort(int port) {
  fakePorts.present[port] = true;
  ports.portNo = port;
  openCMPort(port);
}

// The temporary stream closes at the end of the statement, so the file is complete before
// start-up; binary mode keeps the line ends as given.
void LogicTest::writeIni(const std::string &text) { std::ofstream(iniPath(), std::ios::binary) << text; }

std::string LogicTest::iniPath() const { return programDir.filePath("local.ini").toStdString(); }

void LogicTest::expectUnsavedDownloadQuestion() const {
  // Ends the check here unless there is exactly one box, since boxes[0] does not exist in an empty
  // list.
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].kind, Box::Confirm);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Warning!");
  EXPECT_EQ(fakeScreen.boxes[0].text, "The Data will be cleared! Are you Sure?");
  EXPECT_EQ(fakeScreen.statusLine, "WARNING: Data is not store !");
  EXPECT_EQ(fakeScreen.statusLineColour, 0xFF0000);
}
