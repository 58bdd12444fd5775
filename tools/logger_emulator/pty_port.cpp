// SPDX-License-Identifier: GPL-3.0-or-later
#include "pty_port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace emu {
namespace {

bool setLine(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0)
    return false;
  cfmakeraw(&tio);
  tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  cfsetispeed(&tio, B9600);
  cfsetospeed(&tio, B9600);
  return tcsetattr(fd, TCSANOW, &tio) == 0;
}

std::string linkTarget(const std::string &link) {
  char target[512];
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

} // namespace

bool openPort(PtyPort &port, const std::string &link, std::string &error) {
  int slave = -1;
  if (openpty(&port.master, &slave, nullptr, nullptr, nullptr) != 0) {
    error = std::string("openpty: ") + std::strerror(errno);
    return false;
  }
  char name[256];
  const int nameError = ttyname_r(slave, name, sizeof name);
  // The line settings stay with the pty when the slave is closed and opened again.
  const bool lineSet = setLine(slave);
  close(slave);
  if (nameError != 0 || !lineSet) {
    error = std::string("setting up the pty: ") + std::strerror(nameError != 0 ? nameError : errno);
    close(port.master);
    port.master = -1;
    return false;
  }
  port.slaveName = name;
  fcntl(port.master, F_SETFL, fcntl(port.master, F_GETFL) | O_NONBLOCK);
  fcntl(port.master, F_SETFD, FD_CLOEXEC);

  struct stat st {};
  if (lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      error = link + " exists and is not a symlink";
      closePort(port);
      return false;
    }
    unlink(link.c_str());
  }
  if (symlink(port.slaveName.c_str(), link.c_str()) != 0) {
    error = "symlink " + link + ": " + std::strerror(errno);
    closePort(port);
    return false;
  }
  port.link = link;
  return true;
}

void closePort(PtyPort &port) {
  if (!port.link.empty() && linkTarget(port.link) == port.slaveName)
    unlink(port.link.c_str());
  port.link.clear();
  if (port.master >= 0)
    close(port.master);
  port.master = -1;
}

void waitUntilRead(const PtyPort &port, int timeoutMs) {
  // The slave's input queue is only visible from the slave side. A PC that
  // holds the port exclusively keeps us out: then give it a moment instead.
  const int probe = open(port.slaveName.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) {
    poll(nullptr, 0, timeoutMs < 200 ? timeoutMs : 200);
    return;
  }
  // Bytes written to the master reach the slave's queue a little later, so
  // an empty queue counts only when it stays empty for a few looks.
  int emptyLooks = 0;
  for (int waited = 0; waited < timeoutMs && emptyLooks < 3; waited += 10) {
    poll(nullptr, 0, 10);
    int unread = 0;
    if (ioctl(probe, FIONREAD, &unread) != 0)
      break;
    emptyLooks = unread == 0 ? emptyLooks + 1 : 0;
  }
  close(probe);
}

} // namespace emu
