// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_writer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "base/fill_text.h"
#include "platform/texts.h"

namespace platform {

namespace {

// The kernel gives up after as many links in one name.
constexpr int kMaxLinks = 40;

std::string systemReason(int error) { return std::strerror(error); }

// "a/b/c" -> "a/b/", "/c" -> "/", "c" -> "": what a relative link's target is
// read against, left as written so that the kernel walks it as it would
// walk the link itself.
std::string folderPrefix(const std::string &name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The kernel's protected_symlinks rule, kept whatever the system's setting:
// in a sticky folder everybody may write (/tmp), a link is followed only by
// its owner, or where it belongs to the folder's owner. Anybody else may have
// planted it there to send this user's file where only this user may write.
bool planted(const struct stat &link, const struct stat &folder) {
  if (link.st_uid == ::geteuid())
    return false;
  if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
    return false;
  return link.st_uid != folder.st_uid;
}

struct Target {
  WriteTarget seen;
  struct stat st {};
};

Target unreachable(WriteTargetKind kind, std::string reason) {
  Target t;
  t.seen.kind = kind;
  t.seen.reason = std::move(reason);
  return t;
}

// Follows the links at the end of the name one by one, as the kernel would,
// but looks at each before following it. The folders on the way are left to
// the kernel, which walks them with its own rules.
Target resolve(const std::string &path) {
  if (path.empty())
    return unreachable(WriteTargetKind::Unreachable, systemReason(ENOENT));
  std::string name = path;
  for (int hops = 0;; ++hops) {
    Target t;
    if (::lstat(name.c_str(), &t.st) != 0) {
      if (errno != ENOENT)
        return unreachable(WriteTargetKind::Unreachable, systemReason(errno));
      t.seen.kind = WriteTargetKind::Missing;
      t.seen.file = name;
      return t;
    }
    if (!S_ISLNK(t.st.st_mode)) {
      t.seen.kind = S_ISREG(t.st.st_mode)   ? WriteTargetKind::Regular
                    : S_ISDIR(t.st.st_mode) ? WriteTargetKind::Folder
                                            : WriteTargetKind::Special;
      t.seen.file = name;
      return t;
    }
    if (hops == kMaxLinks)
      return unreachable(WriteTargetKind::Unreachable, systemReason(ELOOP));
    const std::string prefix = folderPrefix(name);
    struct stat folder {};
    if (::stat(prefix.empty() ? "." : prefix.c_str(), &folder) != 0)
      return unreachable(WriteTargetKind::Unreachable, systemReason(errno));
    if (planted(t.st, folder))
      return unreachable(WriteTargetKind::PlantedLink, fillText(TEXT_LINK_NOT_FOLLOWED, name));
    std::string to(static_cast<std::size_t>(t.st.st_size > 0 ? t.st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(name.c_str(), to.data(), to.size());
    if (n < 0)
      return unreachable(WriteTargetKind::Unreachable, systemReason(errno));
    // Longer than lstat said: the link was changed meanwhile.
    if (static_cast<std::size_t>(n) == to.size())
      return unreachable(WriteTargetKind::Unreachable, fillText(TEXT_FILE_CHANGED, name));
    to.resize(static_cast<std::size_t>(n));
    name = !to.empty() && to[0] == '/' ? to : prefix + to;
  }
}

// Writing into a FIFO whose reader has gone raises SIGPIPE, which would end
// the program with the download unsaved: held back while this lives, so that
// the write fails with the reason instead.
class PipeSignalHeld {
public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~PipeSignalHeld() {
    if (raised_ && !wasPending_) {
      const timespec now{};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  void raised() { raised_ = true; }
  PipeSignalHeld(const PipeSignalHeld &) = delete;
  PipeSignalHeld &operator=(const PipeSignalHeld &) = delete;

private:
  sigset_t pipe_{}, previous_{};
  bool wasPending_ = false, raised_ = false;
};

bool writeAll(int fd, std::string_view bytes, int &error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Closes the file; a close that fails loses what was written (NFS).
bool closeFile(int fd, bool ok, int &error) {
  if (::close(fd) != 0 && ok) {
    error = errno;
    return false;
  }
  return ok;
}

// A name beside the file that nobody can guess to plant first.
std::string temporaryName(const std::string &file) {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::string name = file + ".ventarium-";
  for (int i = 0; i < 8; ++i)
    name += letters[random() % (sizeof letters - 1)];
  return name;
}

enum class Replaced { Done, Failed, NoTemporaryFile };

// The bytes into a new file beside the target, which then takes the target's
// name in one step. The new file is made by this program, so it never follows
// a name (O_EXCL, O_NOFOLLOW); the kernel gives it the umask's permissions,
// and a file it replaces passes its own on.
Replaced replaceWhole(const Target &t, std::string_view bytes, int &error) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = temporaryName(t.seen.file);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && (error = errno) != EEXIST)
      break;
  }
  if (fd < 0)
    return Replaced::NoTemporaryFile;
  bool ok = writeAll(fd, bytes, error);
  if (ok && t.seen.kind == WriteTargetKind::Regular && ::fchmod(fd, t.st.st_mode & 0777) != 0) {
    error = errno;
    ok = false;
  }
  if (ok && ::fdatasync(fd) != 0) {
    error = errno;
    ok = false;
  }
  ok = closeFile(fd, ok, error);
  if (ok && ::rename(temp.c_str(), t.seen.file.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok)
    ::unlink(temp.c_str());
  return ok ? Replaced::Done : Replaced::Failed;
}

// Into the file itself, opened by the name given, so that the kernel follows
// the links as it would for any program; what it opened must be what was
// looked at, or a link swapped in meanwhile would lead elsewhere.
bool writeInPlace(const std::string &path, const Target &t, std::string_view bytes, std::string &reason) {
  PipeSignalHeld held;
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = systemReason(errno);
    return false;
  }
  struct stat opened {};
  int error = 0;
  bool ok = ::fstat(fd, &opened) == 0;
  if (!ok)
    error = errno;
  if (ok && (opened.st_dev != t.st.st_dev || opened.st_ino != t.st.st_ino)) {
    ::close(fd);
    reason = fillText(TEXT_FILE_CHANGED, path);
    return false;
  }
  const bool regular = S_ISREG(opened.st_mode);
  if (ok && regular && ::ftruncate(fd, 0) != 0) {
    error = errno;
    ok = false;
  }
  ok = ok && writeAll(fd, bytes, error);
  if (!ok && error == EPIPE)
    held.raised();
  if (ok && regular && ::fdatasync(fd) != 0) {
    error = errno;
    ok = false;
  }
  ok = closeFile(fd, ok, error);
  if (!ok)
    reason = systemReason(error);
  return ok;
}

class SystemFileWriter final : public FileWriter {
public:
  bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason) override {
    return platform::writeWholeFile(path, bytes, reason);
  }
};

} // namespace

WriteTarget writeTargetOf(const std::string &path) { return resolve(path).seen; }

bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason) {
  const Target t = resolve(path);
  switch (t.seen.kind) {
  case WriteTargetKind::PlantedLink:
  case WriteTargetKind::Unreachable:
    reason = t.seen.reason;
    return false;
  case WriteTargetKind::Folder:
    reason = systemReason(EISDIR);
    return false;
  case WriteTargetKind::Special:
    return writeInPlace(path, t, bytes, reason);
  case WriteTargetKind::Regular:
    // A file its permissions keep from this user is not replaced behind them.
    if (::faccessat(AT_FDCWD, t.seen.file.c_str(), W_OK, AT_EACCESS) != 0) {
      reason = systemReason(errno);
      return false;
    }
    break;
  case WriteTargetKind::Missing:
    break;
  }
  int error = 0;
  switch (replaceWhole(t, bytes, error)) {
  case Replaced::Done:
    return true;
  case Replaced::NoTemporaryFile:
    // A folder where no file can be made: the file itself, in place.
    if (t.seen.kind == WriteTargetKind::Regular)
      return writeInPlace(path, t, bytes, reason);
    break;
  case Replaced::Failed:
    break;
  }
  reason = systemReason(error);
  return false;
}

FileWriter &systemFileWriter() {
  static SystemFileWriter writer;
  return writer;
}

} // namespace platform
