// SPDX-License-Identifier: GPL-3.0-or-later
// One main for every test executable: the widgets need an application object,
// and headless runs use the offscreen platform unless told otherwise. Files
// are written by the program's own writer, as in the program, whether or not
// a test starts the program's run.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/file_writer.h"
#include "support/scratch_home.h"

int main(int argc, char **argv) {
  // Before the application object, which reads the runtime folder.
  useScratchUserFolders(argv[0]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  installedFileWriter.writer = &platform::systemFileWriter();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
