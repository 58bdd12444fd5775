// SPDX-License-Identifier: GPL-3.0-or-later
// Which local.ini a program uses: the one beside the executable when it can be
// written (a build, an unpacked folder), else the user's own copy, made once
// from the shipped default. Paths are a scratch tree, and writability is told
// by the test, since as root every file would count as writable.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <utility>

#include "platform/settings_location.h"

namespace {

// Runs chooseSettingsFolder on a scratch directory tree and checks the folder it returns, the
// files it leaves behind and whether it reports a problem. The fixture holds the three paths and
// the set of paths declared read-only; a test first writes files and fills that set, then calls
// choose(), then reads the files back. A table of cases covers the mixes of present, missing and
// read-only files, and two single tests cover a second start and the content of the problem text.
enum class Where { Program, User, Share };
// The values index the contents array in the test body, so both must keep the same order; None
// matches the marker that read() gives for a missing file.
enum class Content { None, Shipped, Beside, Own };

struct LocationCase {
  const char *name;
  bool besideExists, besideWritable, userCopyExists, shippedExists, userFolderWritable;
  Where folder;
  Content userFile; // what the user's local.ini holds afterwards
  bool problem;
};

// gtest prints the parameter through this function; without it a failing case would be shown as
// raw bytes.
void PrintTo(const LocationCase &c, std::ostream *os) { *os << c.name; }

class SettingsLocationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a scratch
    // folder.
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath("bin");
    QDir(root.path()).mkpath("share/ventarium");
    // bin and share exist from the start but the user's folder does not, so a copy can succeed
    // only if the chooser creates that folder.
    paths = {root.filePath("bin"), root.filePath("config/Ventarium"), root.filePath("share/ventarium/local.ini")};
  }
  // Creates missing parent folders and replaces the old content, since WriteOnly truncates. It has
  // to return void, because ASSERT_TRUE leaves the function without a value.
  static void write(const QString &path, const QByteArray &text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  // The marker keeps a missing file apart from an empty one.
  static QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  platform::SettingsLocation choose() {
    // A path counts as writable unless it is in readOnly. The lookup compares strings, so an entry
    // works only if it is spelled as the chooser passes it.
    return platform::chooseSettingsFolder(paths, [this](const QString &p) { return !readOnly.contains(p); });
  }
  QString beside() const { return paths.programFolder + "/local.ini"; }
  QString userFile() const { return paths.userFolder + "/local.ini"; }

  QTemporaryDir root;
  platform::SettingsPaths paths;
  QSet<QString> readOnly;
};

class SettingsLocationCases : public SettingsLocationTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(SettingsLocationCases, ChoosesTheFolderAndCopiesOnlyWhenNeeded) {
  const LocationCase &c = GetParam();
  if (c.besideExists)
    write(beside(), "beside");
  if (!c.besideWritable)
    readOnly << beside();
  if (c.userCopyExists)
    write(userFile(), "own");
  if (c.shippedExists)
    write(paths.shippedDefault, "shipped");
  if (!c.userFolderWritable)
    readOnly << userFile();

  const platform::SettingsLocation chosen = choose();

  const QString folders[] = {paths.programFolder, paths.userFolder, root.filePath("share/ventarium")};
  // Where serves as the index, Program 0, User 1, Share 2, so folders must list its entries in
  // that order.
  EXPECT_EQ(chosen.folder, folders[static_cast<int>(c.folder)]);
  EXPECT_EQ(!chosen.problem.isEmpty(), c.problem) << chosen.problem.toStdString();
  const char *contents[] = {"<missing>", "shipped", "beside", "own"};
  EXPECT_EQ(read(userFile()), contents[static_cast<int>(c.userFile)]);
  // Neither default is ever touched.
  if (c.besideExists) {
    EXPECT_EQ(read(beside()), "beside");
  }
  if (c.shippedExists) {
    EXPECT_EQ(read(paths.shippedDefault), "shipped");
  }
}

// Two rows show the order of the defaults: with a read-only file beside the program and a shipped
// one, the user's copy reads "shipped"; with the shipped one gone, it reads "beside".
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLocationCases,
    ::testing::Values(
        //            beside  writable  user   shipped userWritable
        LocationCase{"BuildFolder", true, true, false, true, true, Where::Program, Content::None, false},
        LocationCase{"BuildFolderBeatsUserCopy", true, true, true, false, true, Where::Program, Content::Own, false},
        LocationCase{"InstalledFirstStart", false, true, false, true, true, Where::User, Content::Shipped, false},
        LocationCase{"ReadOnlyBesideShippedWins", true, false, false, true, true, Where::User, Content::Shipped, false},
        LocationCase{"ReadOnlyUnpackedFolder", true, false, false, false, true, Where::User, Content::Beside, false},
        LocationCase{"UserCopyKept", false, true, true, true, true, Where::User, Content::Own, false},
        LocationCase{"NoDefaultAnywhere", false, true, false, false, true, Where::User, Content::None, true},
        LocationCase{"UserFolderNotWritable", false, true, false, true, false, Where::Share, Content::None, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsLocationTest, CopiesTheDefaultOnceAndKeepsTheUsersChanges) {
  write(paths.shippedDefault, "shipped");
  // An installed default is often read-only; the user's copy must still take
  // the settings written at exit.
  QFile::setPermissions(paths.shippedDefault, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

  ASSERT_EQ(choose().folder, paths.userFolder);
  EXPECT_TRUE(QFileInfo(userFile()).permissions() & QFileDevice::WriteOwner);
  write(userFile(), "changed at exit");
  write(paths.shippedDefault, "a newer default");

  // The second start finds the user's file in place and has to leave its text alone.
  const platform::SettingsLocation next = choose();
  EXPECT_EQ(next.folder, paths.userFolder);
  EXPECT_TRUE(next.problem.isEmpty());
  EXPECT_EQ(read(userFile()), "changed at exit");
}

// The copy is a new file of the user's like any other: what the umask leaves
// of read and write for all, whatever the shipped default's own mode.
TEST_F(SettingsLocationTest, TheFirstCopyTakesTheUsersUmask) {
  write(paths.shippedDefault, "shipped");
  QFile::setPermissions(paths.shippedDefault, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  for (const auto &[mask, mode] :
       {std::pair{mode_t(077), 0600}, std::pair{mode_t(027), 0640}, std::pair{mode_t(022), 0644}}) {
    SCOPED_TRACE(mask);
    QFile::remove(userFile());
    const mode_t previous = ::umask(mask);
    const platform::SettingsLocation chosen = choose();
    ::umask(previous);
    ASSERT_EQ(chosen.folder, paths.userFolder) << chosen.problem.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(userFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(mode));
    EXPECT_EQ(read(userFile()), "shipped");
  }
}

TEST_F(SettingsLocationTest, MissingDefaultNamesTheFileAndTheFolder) {
  const platform::SettingsLocation chosen = choose();
  EXPECT_TRUE(chosen.problem.contains(paths.shippedDefault)) << chosen.problem.toStdString();
  EXPECT_TRUE(chosen.problem.contains(paths.userFolder)) << chosen.problem.toStdString();
  EXPECT_FALSE(QFileInfo::exists(paths.userFolder)) << "nothing is created without a default";
  EXPECT_TRUE(chosen.problem.contains("Reinstall")) << chosen.problem.toStdString();
}

// A program run from its build is built again, not reinstalled: the message
// names the file the build puts beside it and the build folder.
TEST_F(SettingsLocationTest, MissingDefaultInABuildSaysToBuildIt) {
  write(root.filePath("CMakeCache.txt"), "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n");
  const platform::SettingsLocation chosen = choose();
  EXPECT_TRUE(chosen.problem.contains(beside())) << chosen.problem.toStdString();
  EXPECT_TRUE(chosen.problem.contains("cmake --build " + QDir::cleanPath(root.path()))) << chosen.problem.toStdString();
  EXPECT_FALSE(chosen.problem.contains(paths.shippedDefault)) << "no package ships it in a build";
}

} // namespace
