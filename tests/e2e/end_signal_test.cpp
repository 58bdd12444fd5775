// SPDX-License-Identifier: GPL-3.0-or-later
// The built program as the desktop ends it: a logout's SIGTERM or a closed
// terminal's SIGHUP ends it as Exit does, with its settings written.
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

#include "support/emulator_fixture.h"

namespace {

class EndSignalTest : public EmulatorProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndSignalTest, EndsTheProgramAsExitDoesAndWritesItsSettings) {
  const QString program = programDir.filePath("ventarium");
  ASSERT_TRUE(QFile::copy(VENTARIUM_PATH, program));
  // COM3 is absent, so the program settles on COM5, where the logger is;
  // only the end of the program writes that port into local.ini.
  std::string ini = defaultIni + "[COMPortNames]\r\n";
  for (int port = 1; port <= 16; ++port)
    ini += "COM" + std::to_string(port) + " = " + (port == 5 ? link() : programDir.filePath("absent")).toStdString() +
           "\r\n";
  writeIni(ini);
  startEmulator({"--records", "5"});

  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  process.setProcessEnvironment(env);
  process.start(program, {});
  ASSERT_TRUE(process.waitForStarted(5000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return commandsReceived().contains("M"); }, 10000)) << "no connect";
  QTest::qWait(300); // the status answer parsed: the session is over

  ::kill(static_cast<pid_t>(process.processId()), GetParam());
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

  QFile settings(programDir.filePath("local.ini"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains("COMPortNo = 5"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignalTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                           return std::string(info.param == SIGTERM ? "Term" : "Hangup");
                         });

} // namespace
