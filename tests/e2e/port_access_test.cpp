// SPDX-License-Identifier: GPL-3.0-or-later
// What the real serial-port adapter finds on a device that is there, not
// there, refused to this user, or held by another program, on pseudo-terminals.
// A probe program opens the path the way the program does; run as nobody it
// meets the permission checks that root passes.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/pty_ports.h"

namespace {

TEST(PortAccess, WhatTheTestsOwnUserFinds) {
  enum Setup { Free, Missing, RegularFile, HeldByQt, HeldPlainly };
  struct Case {
    const char *name;
    Setup setup;
    const char *state;
  };
  const Case cases[] = {
      {"a pty nobody holds", Free, "present"},
      {"a path with no device", Missing, "absent"},
      {"a file that is not a terminal", RegularFile, "failed"},
      {"held by another program through Qt's lock file", HeldByQt, "busy"},
      // Without a lock file or TIOCEXCL there is nothing to tell by: Qt opens
      // it, and the two programs share the line.
      {"held by another program's plain open()", HeldPlainly, "present"},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Pty pty;
    ASSERT_FALSE(pty.path().empty()) << "no pseudo-terminal";
    std::string path = pty.path();
    std::unique_ptr<QtHolder> holder;
    switch (c.setup) {
    case Free:
      break;
    case Missing:
      path = dir.filePath("ttyUSB9").toStdString();
      break;
    case RegularFile:
      path = dir.filePath("plain.txt").toStdString();
      ASSERT_TRUE(QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly));
      break;
    case HeldByQt:
      holder = std::make_unique<QtHolder>(path);
      ASSERT_TRUE(holder->holds());
      break;
    case HeldPlainly:
      ASSERT_TRUE(pty.holdPlainly(false));
      break;
    }
    EXPECT_EQ(probe(path), c.state);
  }
}

// Root may open any device, so the permission checks are met by the probe run
// as nobody, from a copy nobody can reach (the build folder's parents need not
// be open to other users).
class UnprivilegedPortAccess : public ::testing::Test {
protected:
  void SetUp() override {
    if (::geteuid() != 0)
      GTEST_SKIP() << "only root can run the probe as another user";
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
      GTEST_SKIP() << "setpriv (util-linux) is not installed";
    const passwd *nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
      GTEST_SKIP() << "there is no user nobody";
    ASSERT_TRUE(copyDir.isValid());
    const QString copy = copyDir.filePath("port_probe");
    ASSERT_TRUE(QFile::copy(probeProgram(), copy));
    ASSERT_EQ(::chmod(copyDir.path().toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::chmod(copy.toLocal8Bit().constData(), 0755), 0);
    program = setpriv;
    prefix = {QStringLiteral("--reuid=%1").arg(nobody->pw_uid), QStringLiteral("--regid=%1").arg(nobody->pw_gid),
              "--clear-groups", copy};
  }

  std::string probeAsNobody(const std::string &path) {
    return runProbe(program, QStringList(prefix) << QString::fromStdString(path));
  }

  QTemporaryDir copyDir{QDir::tempPath() + "/port-probe-XXXXXX"};
  QString program;
  QStringList prefix;
};

TEST_F(UnprivilegedPortAccess, RefusedForPermissionOrForAnotherProgramsExclusiveHold) {
  {
    SCOPED_TRACE("a device only root may open");
    Pty pty;
    ASSERT_EQ(::chmod(pty.path().c_str(), 0600), 0);
    EXPECT_EQ(probeAsNobody(pty.path()), "no-permission");
    EXPECT_EQ(probe(pty.path()), "present") << "root may";
  }
  {
    SCOPED_TRACE("a device anyone may open");
    Pty pty;
    ASSERT_EQ(::chmod(pty.path().c_str(), 0666), 0);
    EXPECT_EQ(probeAsNobody(pty.path()), "present");
  }
  {
    // TIOCEXCL makes the kernel answer EBUSY, which Qt reports as a
    // permission error like the one above. (Root is let through, and Qt's
    // close clears the other program's TIOCEXCL: root is not asked here.)
    SCOPED_TRACE("held exclusively by another program's plain open()");
    Pty pty;
    ASSERT_EQ(::chmod(pty.path().c_str(), 0666), 0);
    ASSERT_TRUE(pty.holdPlainly(true));
    EXPECT_EQ(probeAsNobody(pty.path()), "busy");
  }
}

} // namespace
