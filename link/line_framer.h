// Cuts the bytes received from the logger into lines ended by CR.
//
// A line of more than 1024 bytes comes out in pieces of 1024; a line whose CR
// does not arrive in time is taken out as it is (takePartial). Empty lines are
// dropped: they carry no answer.
#pragma once

#include <cstring>

class LineFramer {
public:
  static constexpr int kMaxLine = 1024;
  static constexpr int kCapacity = 2 * kMaxLine;

  // Room for more bytes; callers read from the port at most this many.
  int room() const { return kCapacity - len_; }

  void append(const char *bytes, int count) {
    if (count > room())
      count = room();
    if (count <= 0)
      return;
    std::memcpy(buf_ + len_, bytes, static_cast<std::size_t>(count));
    len_ += count;
  }

  // Takes the next complete line (without its CR) into line, which must hold
  // kMaxLine + 1 bytes; returns its length, or -1 when no complete line waits.
  int takeLine(char *line) {
    for (;;) {
      const int scan = len_ < kMaxLine ? len_ : kMaxLine;
      const void *cr = std::memchr(buf_, '\r', static_cast<std::size_t>(scan));
      if (cr) {
        const int n = static_cast<int>(static_cast<const char *>(cr) - buf_);
        copyOut(line, n, n + 1);
        if (n == 0)
          continue;
        return n;
      }
      if (len_ >= kMaxLine) {
        copyOut(line, kMaxLine, kMaxLine);
        return kMaxLine;
      }
      return -1;
    }
  }

  // Takes whatever waits, complete or not; returns its length (0 when empty).
  int takePartial(char *line) {
    const int n = len_ < kMaxLine ? len_ : kMaxLine;
    copyOut(line, n, n);
    return n;
  }

  bool empty() const { return len_ == 0; }
  void clear() { len_ = 0; }

private:
  void copyOut(char *line, int n, int consumed) {
    std::memcpy(line, buf_, static_cast<std::size_t>(n));
    line[n] = '\0';
    std::memmove(buf_, buf_ + consumed, static_cast<std::size_t>(len_ - consumed));
    len_ -= consumed;
  }

  char buf_[kCapacity];
  int len_ = 0;
};
