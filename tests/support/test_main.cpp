// SPDX-License-Identifier: GPL-3.0-or-later
// One main for every test executable: the widgets need an application object,
// and headless runs use the offscreen platform unless told otherwise.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/scratch_home.h"

int main(int argc, char **argv) {
  // Before the application object, which reads the runtime folder.
  useScratchUserFolders(argv[0]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
