// SPDX-License-Identifier: GPL-3.0-or-later
// Pseudo-terminals for the tests of the real serial-port adapter, the probe
// program that opens a path the way the program does (tests/support/port_probe.cpp),
// and a second program that holds a port through that adapter.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

// A pty whose slave end the tests open by path.
class Pty {
public:
  Pty();
  ~Pty();
  Pty(const Pty &) = delete;
  Pty &operator=(const Pty &) = delete;
  // Empty when the system gave no pty.
  const std::string &path() const { return path_; }
  // Another program's plain open(), without Qt's lock file; exclusive adds
  // TIOCEXCL, which refuses every later open but root's.
  bool holdPlainly(bool exclusive);

private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// The probe program in the build folder.
QString probeProgram();
// Runs the probe (or a program that runs it) and returns the state it found:
// "present", "absent", "no-permission", "busy" or "failed".
std::string runProbe(const QString &program, const QStringList &args);
// The probe, run as the test's own user.
std::string probe(const std::string &path);

// A second program holding a port through the same adapter, until destroyed.
class QtHolder {
public:
  explicit QtHolder(const std::string &path);
  ~QtHolder();
  bool holds() const { return firstLine_.rfind("present", 0) == 0; }

private:
  QProcess process_;
  std::string firstLine_;
};
