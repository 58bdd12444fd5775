// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the logic tests: no application object, no event loop.
#include <gtest/gtest.h>

#include "support/scratch_home.h"

int main(int argc, char **argv) {
  useScratchUserFolders(argv[0]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
