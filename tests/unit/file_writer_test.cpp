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

namespace {

namespace fs = std::filesystem;

class FileWriter : public ::testing::Test {
protected:
  std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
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

TEST_F(FileWriter, AFolderThatIsNotThereGivesTheReason) {
  std::string reason;
  EXPECT_FALSE(writeWholeFile(path("missing/a.txt"), "x", reason));
  EXPECT_FALSE(reason.empty());
}

} // namespace
