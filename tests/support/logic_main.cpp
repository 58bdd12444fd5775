// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the logic tests: no application object, no event loop. Files
// are written by the program's own writer, since what the tests read back is
// what it made of them.
#include <gtest/gtest.h>

#include "platform/file_writer.h"
#include "support/scratch_home.h"

int main(int argc, char **argv) {
  useScratchUserFolders(argv[0]);
  installedFileWriter.writer = &platform::systemFileWriter();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
