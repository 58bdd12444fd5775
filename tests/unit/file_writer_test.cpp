// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all, for local.ini and the data files.
#include "data/file_writer.h"

#include "support/file_contents.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileWriter : public ::testing::Test {
protected:
  // The name's bytes as they are, UTF-8 or not.
  std::string path(const char *name) const { return dir.path().toStdString() + "/" + name; }
  QTemporaryDir dir;
};

TEST_F(FileWriter, WritesTheWholeTextAndReplacesTheOldOne) {
  std::ofstream(path("a.txt")) << "old";
  std::string reason;
  ASSERT_TRUE(writeWholeFile(path("a.txt"), "new\r\ntext\r\n", reason)) << reason;
  EXPECT_EQ(contents(path("a.txt")), "new\r\ntext\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

// Qt's buffered save file reports a failing write only in its commit, and
// then still puts the cut file in place of the old one.
TEST_F(FileWriter, AWriteThatRunsOutOfRoomLeavesTheOldFileWhole) {
  for (bool exists : {true, false}) {
    SCOPED_TRACE(exists);
    const std::string target = path(exists ? "kept.txt" : "new.txt");
    if (exists)
      std::ofstream(target) << "keep me";
    std::string reason;
    bool ok;
    {
      const FileSizeLimit full(1000);
      ok = writeWholeFile(target, std::string(10000, 'x'), reason);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(reason, "Unknown error");
    if (exists)
      EXPECT_EQ(contents(target), "keep me");
    else
      EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"})
        << "no temporary file left";
  }
}

TEST_F(FileWriter, ASymlinkIsFollowedAndTheFileKeepsItsPermissions) {
  std::ofstream(path("target.ini")) << "old";
  fs::permissions(path("target.ini"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(path("target.ini"), path("link.ini"));
  std::string reason;
  ASSERT_TRUE(writeWholeFile(path("link.ini"), "new", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(path("link.ini")));
  EXPECT_EQ(contents(path("target.ini")), "new");
  EXPECT_EQ(fs::status(path("target.ini")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A name is the bytes it is: one with a byte that is no UTF-8 (a Latin-1 "ä")
// names that very file, with every promise a UTF-8 name has.
TEST_F(FileWriter, ANameThatIsNoUtf8IsWrittenAsItsOwnBytes) {
  const std::string name = path("m\xe4ssung.txt");
  std::ofstream(name) << "old";
  fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string reason;
  ASSERT_TRUE(writeWholeFile(name, "new\r\n", reason)) << reason;
  EXPECT_EQ(contents(name), "new\r\n");
  EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::vector<std::string> names;
  for (const fs::directory_entry &e : fs::directory_iterator(dir.path().toStdString()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"m\xe4ssung.txt"}) << "that name, no other, no temporary file";

  const std::string link = path("l\xe4nk.txt");
  fs::create_symlink(name, link);
  ASSERT_TRUE(writeWholeFile(link, "via the link", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contents(name), "via the link");

  bool ok;
  {
    const FileSizeLimit full(1000);
    ok = writeWholeFile(name, std::string(10000, 'x'), reason);
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(contents(name), "via the link") << "the old file stays whole";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 2);
  EXPECT_FALSE(writeWholeFile(path("m\xe4ssing/a.txt"), "x", reason));
  EXPECT_FALSE(reason.empty());
  // Qt's temporary folder cannot name them to remove them.
  fs::remove(link);
  fs::remove(name);
}

TEST_F(FileWriter, AFolderThatIsNotThereGivesTheReason) {
  std::string reason;
  EXPECT_FALSE(writeWholeFile(path("missing/a.txt"), "x", reason));
  EXPECT_FALSE(reason.empty());
}

} // namespace
