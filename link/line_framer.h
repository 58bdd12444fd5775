// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts the bytes received from the logger into lines ended by CR.
//
// A line of more than 1024 bytes is thrown away up to and with its CR: no
// piece of it is an answer, and a piece handed on could read as one. A line
// whose CR does not arrive in time is taken out as it is (takePartial). Empty
// lines are dropped: they carry no answer.
#pragma once

#include <cstring>

class LineFramer {
public:
  static constexpr int kMaxLine = 1024;
  static constexpr int kCapacity = 2 * kMaxLine;

  // Room for more bytes; callers read from the port at most this many.
  int room() const { return kCapacity - len_; }

  // Bytes beyond the room that complete lines leave are cut.
  void append(const char *bytes, int count) {
    while (count > 0 && room() > 0) {
      const int n = count < room() ? count : room();
      std::memcpy(buf_ + len_, bytes, static_cast<std::size_t>(n));
      len_ += n;
      bytes += n;
      count -= n;
      dropOverlong();
    }
  }

  // Takes the next complete line (without its CR) into line, which must hold
  // kMaxLine + 1 bytes; returns its length, or -1 when no complete line waits.
  int takeLine(char *line) {
    for (;;) {
      dropOverlong();
      const void *cr = std::memchr(buf_, '\r', static_cast<std::size_t>(len_));
      if (!cr)
        return -1;
      const int n = static_cast<int>(static_cast<const char *>(cr) - buf_);
      copyOut(line, n, n + 1);
      ++linesEnded_;
      if (n > 0)
        return n;
    }
  }

  // Takes whatever waits, complete or not; returns its length (0 when empty).
  int takePartial(char *line) {
    const int n = len_;
    copyOut(line, n, n);
    return n;
  }

  // What waits of the line still being received, without taking it.
  int peekPartial(char *line) const {
    std::memcpy(line, buf_, static_cast<std::size_t>(len_));
    line[len_] = '\0';
    return len_;
  }

  // How many lines have ended so far, taken or thrown away: a part line that
  // waits behind a count that moved is a new line.
  unsigned linesEnded() const { return linesEnded_; }

  // Nothing waits. A line being thrown away leaves nothing waiting either.
  bool empty() const { return len_ == 0; }
  void clear() {
    len_ = 0;
    discarding_ = false;
  }

private:
  // At most kMaxLine bytes of one line are ever held: past that the line is
  // over-long, and its bytes are dropped until its CR has gone too.
  void dropOverlong() {
    for (;;) {
      if (discarding_) {
        const void *cr = std::memchr(buf_, '\r', static_cast<std::size_t>(len_));
        if (!cr) {
          len_ = 0;
          return;
        }
        const int n = static_cast<int>(static_cast<const char *>(cr) - buf_);
        copyOut(nullptr, 0, n + 1);
        discarding_ = false;
        ++linesEnded_;
      }
      const int scan = len_ < kMaxLine + 1 ? len_ : kMaxLine + 1;
      if (len_ <= kMaxLine || std::memchr(buf_, '\r', static_cast<std::size_t>(scan)))
        return;
      discarding_ = true;
    }
  }

  void copyOut(char *line, int n, int consumed) {
    if (line) {
      std::memcpy(line, buf_, static_cast<std::size_t>(n));
      line[n] = '\0';
    }
    std::memmove(buf_, buf_ + consumed, static_cast<std::size_t>(len_ - consumed));
    len_ -= consumed;
  }

  char buf_[kCapacity];
  int len_ = 0;
  bool discarding_ = false; // the line being received is over-long
  unsigned linesEnded_ = 0;
};
