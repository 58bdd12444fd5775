// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pty_ports.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

Pty::Pty() {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  // The path is set only when all three steps succeed; otherwise it stays empty, which is how a
  // caller sees that there is no pty.
  if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
    path_ = ::ptsname(master_);
}

Pty::~Pty() {
  if (slave_ >= 0)
    ::close(slave_);
  if (master_ >= 0)
    ::close(master_);
}

bool Pty::holdPlainly(bool exclusive) {
  slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
  return slave_ >= 0 && (!exclusive || ::ioctl(slave_, TIOCEXCL) == 0);
}

QString probeProgram() { return QStringLiteral(PORT_PROBE_PATH); }

std::string runProbe(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  // After ten seconds the probe is killed and waited for, and the text returned matches none of
  // its states.
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(1000);
    return "probe did not finish";
  }
  // Keeps what stands before the tab: "busy", a tab and a description give "busy".
  return QString::fromLocal8Bit(p.readAllStandardOutput()).section('\t', 0, 0).trimmed().toStdString();
}

std::string probe(const std::string &path) { return runProbe(PORT_PROBE_PATH, {QString::fromStdString(path)}); }

QtHolder::QtHolder(const std::string &path) {
  process_.start(PORT_PROBE_PATH, {"--hold", QString::fromStdString(path)});
  // The probe flushes its line once the open is decided. If none comes in time, firstLine_ stays
  // empty and holds() is false.
  if (process_.waitForReadyRead(10000))
    firstLine_ = process_.readLine().trimmed().toStdString();
}

QtHolder::~QtHolder() {
  process_.closeWriteChannel(); // the probe lets go when its input ends
  if (!process_.waitForFinished(3000))
    process_.kill();
  process_.waitForFinished(1000);
}
