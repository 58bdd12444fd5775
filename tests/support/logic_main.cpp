// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the logic tests: no application object, no event loop.
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
