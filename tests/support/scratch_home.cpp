// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scratch_home.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Gives the test process a home folder of its own: useScratchUserFolders makes it, records its
// path and the process id here, and points the environment into it. The exit handler reads both
// values to decide whether to delete the folder. The order matters, since the handler is
// registered as soon as the folder exists, and the environment must be set before Qt looks at it.
// The test at the end asks Qt for the user's folders and checks where they lead.
std::string folder;
pid_t owner = 0;

void removeScratchUserFolders() {
  // A forked child that ends through exit() leaves its parent's home alone.
  if (folder.empty() || ::getpid() != owner)
    return;
  // With an error_code remove_all reports a failure instead of throwing, and an exception leaving
  // an exit handler would terminate the process.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Leaves through exit, so a folder already made and registered is still removed; before that no
// handler is registered.
[[noreturn]] void refuse(const std::string &why) {
  std::fprintf(stderr, "tests: %s; not run, so as not to run in the user's own folders\n", why.c_str());
  std::exit(2);
}

} // namespace

void useScratchUserFolders(const char *program) {
  const char *tmp = std::getenv("TMPDIR");
  const std::string name = std::filesystem::path(program != nullptr ? program : "tests").filename().string();
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + name + "-home-XXXXXX";
  // mkdtemp writes the chosen name over the six X in place, so it needs a writable, terminated
  // copy; pattern keeps the X for the message.
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  if (::mkdtemp(path.data()) == nullptr)
    refuse("cannot make a home folder " + pattern);
  folder = path.data();
  owner = ::getpid();
  // Registered ahead of the steps below that can refuse, so that their exit also cleans up.
  std::atexit(removeScratchUserFolders);
  // Qt takes a runtime folder only when it exists and is the user's alone.
  const std::string runtime = folder + "/runtime";
  if (::mkdir(runtime.c_str(), 0700) != 0)
    refuse("cannot make " + runtime);
  const struct {
    const char *variable;
    std::string value;
  } folders[] = {
      {"HOME", folder},
      {"XDG_CONFIG_HOME", folder + "/.config"},
      {"XDG_DATA_HOME", folder + "/.local/share"},
      {"XDG_STATE_HOME", folder + "/.local/state"},
      {"XDG_CACHE_HOME", folder + "/.cache"},
      {"XDG_RUNTIME_DIR", runtime},
  };
  // The 1 overwrites values the desktop has set. setenv copies the strings, so the array may go
  // out of scope.
  for (const auto &f : folders)
    if (::setenv(f.variable, f.value.c_str(), 1) != 0)
      refuse(std::string("cannot set ") + f.variable);
}

const std::string &scratchUserFolder() { return folder; }

namespace {

// Each way the code under test finds a user's folder leads into the
// binary's own, whatever HOME and the XDG variables said when it started.
TEST(ScratchUserFolders, EveryUserFolderLeadsIntoTheBinarysOwn) {
  const QString scratch = QString::fromStdString(scratchUserFolder());
  ASSERT_FALSE(scratch.isEmpty()) << "main did not call useScratchUserFolders";
  // The added slash keeps a sibling such as "/tmp/a-home-xyz2" from passing as inside
  // "/tmp/a-home-xyz".
  const auto inside = [&scratch](const QString &path) { return path == scratch || path.startsWith(scratch + '/'); };
  EXPECT_TRUE(inside(QDir::homePath())) << QDir::homePath().toStdString();
  // Qt's file dialogs keep their state in these settings.
  const QSettings dialogs(QSettings::UserScope, "QtProject");
  EXPECT_TRUE(inside(dialogs.fileName())) << dialogs.fileName().toStdString();
  for (const QStandardPaths::StandardLocation location :
       {QStandardPaths::HomeLocation, QStandardPaths::ConfigLocation, QStandardPaths::GenericConfigLocation,
        QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation, QStandardPaths::AppLocalDataLocation,
        QStandardPaths::GenericDataLocation, QStandardPaths::CacheLocation, QStandardPaths::GenericCacheLocation,
        QStandardPaths::RuntimeLocation, QStandardPaths::DocumentsLocation, QStandardPaths::DesktopLocation,
        QStandardPaths::DownloadLocation, QStandardPaths::FontsLocation, QStandardPaths::ApplicationsLocation}) {
    const QString path = QStandardPaths::writableLocation(location);
    EXPECT_TRUE(inside(path)) << "location " << location << ": " << path.toStdString();
  }
}

} // namespace
