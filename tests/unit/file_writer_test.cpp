// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all, for local.ini and the data files; into
// a device or a FIFO as it is; through a link only where the kernel's own
// rule would follow it.
#include "platform/file_writer.h"

#include "support/fifo_reader.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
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
  ASSERT_TRUE(platform::writeWholeFile(path("a.txt"), "new\r\ntext\r\n", reason)) << reason;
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
      ok = platform::writeWholeFile(target, std::string(10000, 'x'), reason);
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
  ASSERT_TRUE(platform::writeWholeFile(path("link.ini"), "new", reason)) << reason;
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
  ASSERT_TRUE(platform::writeWholeFile(name, "new\r\n", reason)) << reason;
  EXPECT_EQ(contents(name), "new\r\n");
  EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::vector<std::string> names;
  for (const fs::directory_entry &e : fs::directory_iterator(dir.path().toStdString()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"m\xe4ssung.txt"}) << "that name, no other, no temporary file";

  const std::string link = path("l\xe4nk.txt");
  fs::create_symlink(name, link);
  ASSERT_TRUE(platform::writeWholeFile(link, "via the link", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contents(name), "via the link");

  bool ok;
  {
    const FileSizeLimit full(1000);
    ok = platform::writeWholeFile(name, std::string(10000, 'x'), reason);
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(contents(name), "via the link") << "the old file stays whole";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path().toStdString()), fs::directory_iterator()), 2);
  EXPECT_FALSE(platform::writeWholeFile(path("m\xe4ssing/a.txt"), "x", reason));
  EXPECT_FALSE(reason.empty());
  // Qt's temporary folder cannot name them to remove them.
  fs::remove(link);
  fs::remove(name);
}

TEST_F(FileWriter, AFolderThatIsNotThereGivesTheReason) {
  std::string reason;
  EXPECT_FALSE(platform::writeWholeFile(path("missing/a.txt"), "x", reason));
  EXPECT_FALSE(reason.empty());
}

// Special files are written into as they are, as any program writing to
// them would; replacing one would turn /dev/null into a file of root's data.
enum class Special { Fifo, FifoThroughALink, FifoWhoseReaderLeaves, NullDevice, FullDevice, Socket };

struct SpecialCase {
  const char *name;
  Special kind;
  bool written;
};

void PrintTo(const SpecialCase &c, std::ostream *os) { *os << c.name; }

class SpecialFiles : public FileWriter, public ::testing::WithParamInterface<SpecialCase> {
protected:
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const fs::directory_entry &e : fs::directory_iterator(dir.path().toStdString()))
      all.push_back(e.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  }
};

TEST_P(SpecialFiles, AreWrittenIntoAsTheyAreAndNeverReplaced) {
  const SpecialCase &c = GetParam();
  const std::string node = path("node");
  std::optional<FifoReader> reader;
  int socketFd = -1;
  switch (c.kind) {
  case Special::Fifo:
  case Special::FifoThroughALink:
    reader.emplace(node);
    ASSERT_TRUE(reader->ready()) << std::strerror(errno);
    break;
  case Special::FifoWhoseReaderLeaves:
    reader.emplace(node, 1);
    ASSERT_TRUE(reader->ready()) << std::strerror(errno);
    break;
  case Special::NullDevice:
  case Special::FullDevice: {
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, c.kind == Special::NullDevice ? 3 : 7)) != 0)
      GTEST_SKIP() << "no device node can be made here (" << std::strerror(errno) << "): that takes root";
    ASSERT_EQ(::chmod(node.c_str(), 0666), 0);
    const int probe = ::open(node.c_str(), O_WRONLY);
    if (probe < 0)
      GTEST_SKIP() << "the scratch folder's devices cannot be opened (" << std::strerror(errno) << ")";
    ::close(probe);
    break;
  }
  case Special::Socket: {
    socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(node.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, node.c_str());
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    break;
  }
  }
  std::string target = node;
  if (c.kind == Special::FifoThroughALink) {
    target = path("link");
    fs::create_symlink(node, target);
  }
  struct stat before {};
  ASSERT_EQ(::lstat(node.c_str(), &before), 0);
  // More than a pipe holds, where the reader leaves early: the writer must
  // find it gone.
  const std::string bytes =
      c.kind == Special::FifoWhoseReaderLeaves ? std::string(1 << 20, 'x') : std::string("   #23\r\nID= QX-314\r\n");

  std::string reason;
  const bool ok = platform::writeWholeFile(target, bytes, reason);
  const std::string read = reader ? reader->finish() : std::string();
  if (socketFd >= 0)
    ::close(socketFd);

  EXPECT_EQ(ok, c.written) << reason;
  if (!c.written) {
    EXPECT_FALSE(reason.empty());
  }
  struct stat after {};
  ASSERT_EQ(::lstat(node.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the very node, never one put in its place";
  EXPECT_EQ(after.st_mode, before.st_mode) << "of its kind and with its permissions";
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  if (c.kind == Special::Fifo || c.kind == Special::FifoThroughALink) {
    EXPECT_EQ(read, bytes);
  }
  if (c.kind == Special::FifoThroughALink) {
    EXPECT_TRUE(fs::is_symlink(target));
  }
  const std::vector<std::string> left =
      c.kind == Special::FifoThroughALink ? std::vector<std::string>{"link", "node"} : std::vector<std::string>{"node"};
  EXPECT_EQ(names(), left) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFiles,
                         ::testing::Values(SpecialCase{"AFifoWithItsReader", Special::Fifo, true},
                                           SpecialCase{"AFifoThroughALink", Special::FifoThroughALink, true},
                                           SpecialCase{"AFifoWhoseReaderLeaves", Special::FifoWhoseReaderLeaves, false},
                                           SpecialCase{"TheNullDevice", Special::NullDevice, true},
                                           SpecialCase{"AFullDevice", Special::FullDevice, false},
                                           SpecialCase{"ASocket", Special::Socket, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A link in a sticky folder everybody may write (/tmp) is followed only as
// the kernel's protected_symlinks rule follows it: by its owner, or where it
// belongs to the folder's owner. Root writing its report there must not be
// led by nobody's link into a folder only root may write.
struct LinkCase {
  const char *name;
  mode_t sharedMode;
  bool sharedIsNobodys;
  bool linkIsNobodys;
  bool throughOwnLink; // the user's own link, outside, leads to the one in the shared folder
  bool followed;
};

void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.name; }

class LinksInSharedFolders : public FileWriter, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinksInSharedFolders, AreFollowedOnlyAsTheKernelsRuleWouldFollowThem) {
  const LinkCase &c = GetParam();
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can give a link and a folder to another user";
  const passwd *nobody = ::getpwnam("nobody");
  if (nobody == nullptr)
    GTEST_SKIP() << "there is no user nobody";
  const std::string privateFolder = path("private"), shared = path("shared");
  const std::string secret = privateFolder + "/report.pdf", planted = shared + "/report.pdf";
  ASSERT_EQ(::mkdir(privateFolder.c_str(), 0700), 0);
  std::ofstream(secret) << "private";
  ASSERT_EQ(::chmod(secret.c_str(), 0640), 0);
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), c.sharedMode), 0);
  if (c.sharedIsNobodys) {
    ASSERT_EQ(::chown(shared.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  ASSERT_EQ(::symlink(secret.c_str(), planted.c_str()), 0);
  if (c.linkIsNobodys) {
    ASSERT_EQ(::lchown(planted.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  std::string target = planted;
  if (c.throughOwnLink) {
    target = path("mine.pdf");
    ASSERT_EQ(::symlink(planted.c_str(), target.c_str()), 0);
  }

  std::string reason;
  const bool ok = platform::writeWholeFile(target, "%PDF-1.4 root's report", reason);

  EXPECT_EQ(ok, c.followed) << reason;
  EXPECT_EQ(contents(secret), c.followed ? "%PDF-1.4 root's report" : "private");
  EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_symlink(planted));
  if (!c.followed) {
    EXPECT_NE(reason.find(planted), std::string::npos) << reason << ": names the link it did not follow";
  }
  for (const std::string &folder : {privateFolder, shared}) {
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << folder << ": no temporary file left";
  }
}

INSTANTIATE_TEST_SUITE_P(Owners, LinksInSharedFolders,
                         ::testing::Values(
                             //       shared folder's mode  nobody's  link nobody's  via own link  followed
                             LinkCase{"AnotherUsersLinkInAStickyFolderEverybodyMayWrite", 01777, false, true, false,
                                      false},
                             LinkCase{"TheSameReachedThroughTheUsersOwnLink", 01777, false, true, true, false},
                             LinkCase{"TheUsersOwnLinkThere", 01777, false, false, false, true},
                             LinkCase{"TheFolderOwnersLinkThere", 01777, true, true, false, true},
                             LinkCase{"AFolderThatIsNotSticky", 0777, false, true, false, true},
                             LinkCase{"AStickyFolderNotEverybodyMayWrite", 01775, false, true, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A new file gets what the user's umask leaves it, as any file the user makes.
TEST_F(FileWriter, ANewFileTakesTheUsersUmask) {
  for (const auto &[mask, mode] : {std::pair{mode_t(022), fs::perms(0644)}, std::pair{mode_t(077), fs::perms(0600)},
                                   std::pair{mode_t(027), fs::perms(0640)}}) {
    SCOPED_TRACE(mask);
    const mode_t previous = ::umask(mask);
    const std::string name = path(("new-" + std::to_string(mask) + ".txt").c_str());
    std::string reason;
    EXPECT_TRUE(platform::writeWholeFile(name, "x", reason)) << reason;
    ::umask(previous);
    EXPECT_EQ(fs::status(name).permissions() & fs::perms::all, mode);
  }
}

} // namespace
