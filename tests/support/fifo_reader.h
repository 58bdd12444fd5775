// SPDX-License-Identifier: GPL-3.0-or-later
// The other end of a FIFO that a test has a file written into. It is opened
// before the writer comes, so that the writer's open need not wait for it,
// and read on a thread of its own until the writer closes its end, or until
// the test stops waiting: a writer that put a file in the FIFO's place never
// comes, and the test must not hang on it.
#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoReader {
public:
  // leaveAfter: the reader goes away once it has read that many bytes, as a
  // pipeline's reader that stops early does; 0 reads to the end.
  explicit FifoReader(const std::string &path, std::size_t leaveAfter = 0) : leaveAfter_(leaveAfter) {
    if (::mkfifo(path.c_str(), 0600) == 0)
      fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0)
      thread_ = std::thread([this] { read(); });
  }
  ~FifoReader() { finish(); }
  FifoReader(const FifoReader &) = delete;
  FifoReader &operator=(const FifoReader &) = delete;

  bool ready() const { return fd_ >= 0; }

  // Everything read, once the writer is done.
  std::string finish() {
    done_ = true;
    if (thread_.joinable())
      thread_.join();
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
    return got_;
  }

private:
  void read() {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        got_.append(buffer, static_cast<std::size_t>(n));
        if (leaveAfter_ > 0 && got_.size() >= leaveAfter_) {
          ::close(fd_);
          fd_ = -1;
          return;
        }
        continue;
      }
      // No writer holds the FIFO: one came and went, or none has come yet.
      if (n == 0 && (!got_.empty() || done_))
        return;
      if (n < 0 && errno != EAGAIN && errno != EINTR)
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::size_t leaveAfter_;
  int fd_ = -1;
  std::string got_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};
