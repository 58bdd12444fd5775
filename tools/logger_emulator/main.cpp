// SPDX-License-Identifier: GPL-3.0-or-later
// logger-emulator: plays the CO2 data logger on a pseudo-terminal, for trying
// the PC program without the device and for its end-to-end tests.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "emulator_options.h"
#include "logger_model.h"
#include "pty_port.h"
#include "transcript_replay.h"
#include "write_chunks.h"

using namespace emu;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t maxCommand = 1024;                                   // characters of one command line kept
constexpr int awayRetryMs = 50;                                       // how often to look whether the PC is back
constexpr auto byteTime = std::chrono::nanoseconds(1000000000 / 960); // 9600 8N1
constexpr int maxBurst = 8;                                           // bytes written at once at line rate

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const int saved = errno;
  const char c = 's';
  [[maybe_unused]] const ssize_t n = write(signalPipe[1], &c, 1);
  errno = saved;
}

bool installSignals() {
  if (pipe(signalPipe) != 0)
    return false;
  for (int fd : signalPipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return true;
}

int msUntil(Clock::time_point when, Clock::time_point now) {
  if (when <= now)
    return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(when - now).count());
}

int minTimeout(int a, int b) { return a < 0 ? b : (b < 0 ? a : (a < b ? a : b)); }

struct Emulator {
  Options options;
  PtyPort port;
  Logger logger;
  FILE *log = nullptr;
  Clock::time_point started = Clock::now();

  std::string command; // received so far, without CR and LF
  std::string out;     // bytes for the PC; out[0, outAt) already written
  size_t outAt = 0;
  Clock::time_point nextByte = Clock::now(); // line rate: earliest next byte
  std::optional<Clock::time_point> pauseEnd;
  bool hangingUp = false; // a configured hang-up waits for the bytes still queued
  bool peerAway = false;
  // --replay: the transcript in place of the logger model, and the answer
  // chunks still to come, each written whole once due.
  std::optional<Replay> replay;
  std::deque<std::pair<Clock::time_point, std::string>> replayDue;

  std::string_view pending() const { return std::string_view(out).substr(outAt); }

  void logCommand() {
    if (!log)
      return;
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::string text;
    for (unsigned char c : command) {
      char escaped[8];
      if (c >= 0x20 && c < 0x7F)
        text += static_cast<char>(c);
      else if (std::snprintf(escaped, sizeof escaped, "\\x%02X", c) > 0)
        text += escaped;
    }
    std::fprintf(log, "%.3f %s\\r\n", seconds, text.c_str());
    std::fflush(log);
  }

  void logNote(const std::string &note) {
    std::fprintf(stderr, "logger-emulator: replay: %s\n", note.c_str());
    if (!log)
      return;
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::fprintf(log, "%.3f # %s\n", seconds, note.c_str());
    std::fflush(log);
  }

  // An answered command replaces what was still to come, as a real logger
  // ends or restarts a transfer.
  void replayCommand() {
    std::string note;
    const std::vector<ReplayAnswer> answers = replay->answer(command, note);
    if (!note.empty())
      logNote(note);
    if (answers.empty())
      return;
    replayDue.clear();
    out.clear();
    outAt = 0;
    const bool wait = options.pace == Pace::Baud && options.replaySpeed > 0;
    Clock::time_point when = Clock::now();
    for (const ReplayAnswer &a : answers) {
      if (wait)
        when += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::milli>(static_cast<double>(a.delayMs) / options.replaySpeed));
      replayDue.emplace_back(when, a.bytes);
    }
  }

  // One recorded chunk at a time, so that each goes out in a write of its own.
  void releaseReplay(Clock::time_point now) {
    if (out.empty() && !replayDue.empty() && replayDue.front().first <= now) {
      out = std::move(replayDue.front().second);
      outAt = 0;
      replayDue.pop_front();
    }
  }

  void queue(const std::string &bytes) {
    // A line that had gone quiet starts again at line rate, without credit
    // for the quiet spell.
    if (out.empty())
      nextByte = std::max(nextByte, Clock::now());
    out.erase(0, outAt);
    outAt = 0;
    out += bytes;
  }

  void received(const char *bytes, ssize_t n) {
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[i] == '\n')
        continue;
      if (bytes[i] != '\r') {
        if (command.size() < maxCommand)
          command += bytes[i];
        continue;
      }
      logCommand();
      if (replay) {
        replayCommand();
        command.clear();
        continue;
      }
      const std::string answer = answerCommand(logger, command);
      command.clear();
      if (!answer.empty()) {
        pauseEnd.reset(); // an answered command ends or restarts the transfer
        queue(answer);
      }
    }
  }

  // Nobody holds the port: what the logger says now would reach no one, and
  // a PC that opens the port again starts a new conversation.
  void lostPeer() {
    peerAway = true;
    out.clear();
    outAt = 0;
    command.clear();
    pauseEnd.reset();
    logger.downloading = false;
    replayDue.clear();
  }

  void readCommands() {
    char buf[512];
    for (;;) {
      const ssize_t n = read(port.master, buf, sizeof buf);
      if (n > 0) {
        received(buf, n);
        continue;
      }
      if (n < 0 && errno == EIO)
        lostPeer();
      return;
    }
  }

  void writeAnswers(Clock::time_point now) {
    size_t allowed = out.size() - outAt;
    if (replay) {
      // The recorded chunk as it is: its pace is in the recorded pauses.
    } else if (options.straddle >= 0) {
      // One write per cut, all at once as an adapter's buffer arrives; the
      // pace holds between writes. A write that the pty takes only in part
      // leaves a rest that is cut the same way.
      if (const auto cut = straddledWrite(pending(), static_cast<size_t>(options.straddle)))
        allowed = *cut;
      if (options.pace == Pace::Baud && nextByte < now - maxBurst * byteTime)
        nextByte = now - maxBurst * byteTime;
    } else if (options.pace == Pace::Baud) {
      // poll() wakes in whole milliseconds and sometimes late: send what
      // has fallen due since, but never more than a few bytes at once.
      if (nextByte < now - maxBurst * byteTime)
        nextByte = now - maxBurst * byteTime;
      const size_t due = 1 + static_cast<size_t>((now - nextByte) / byteTime);
      allowed = std::min(allowed, due);
    }
    const ssize_t n = write(port.master, out.data() + outAt, allowed);
    if (n > 0) {
      outAt += static_cast<size_t>(n);
      nextByte += n * byteTime;
      if (outAt == out.size()) {
        out.clear();
        outAt = 0;
      }
    } else if (n < 0 && errno == EIO) {
      lostPeer();
    }
  }

  // Whether the running download is to hand over its next record now: once
  // the previous one has been written, or, when writes are straddled, as soon
  // as the queue cannot end a write a few bytes into a line without it.
  bool wantsRecord() const {
    if (out.empty())
      return true;
    return options.straddle >= 0 && !straddledWrite(pending(), static_cast<size_t>(options.straddle));
  }

  // The next record goes out only when the previous one has been written (or
  // is about to be, see wantsRecord): a "Q" then stops the transfer within a
  // line or two, and a pause or a hang-up comes after the records already on
  // the wire. Returns false to hang up.
  bool stepDownload(Clock::time_point now) {
    while (!hangingUp && !pauseEnd && !peerAway && logger.downloading && wantsRecord()) {
      DownloadStep step = nextDownloadStep(logger);
      switch (step.kind) {
      case DownloadStep::Send:
        queue(step.bytes);
        break;
      case DownloadStep::Pause:
        pauseEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step.seconds));
        break;
      case DownloadStep::Close:
        hangingUp = true;
        break;
      case DownloadStep::Done:
        break;
      }
    }
    return !(hangingUp && out.empty());
  }

  // Serves until a signal (result 0), a configured hang-up (0) or an error (1).
  int serve() {
    for (;;) {
      Clock::time_point now = Clock::now();
      if (pauseEnd && now >= *pauseEnd)
        pauseEnd.reset();
      if (replay)
        releaseReplay(now);
      if (!stepDownload(now)) {
        waitUntilRead(port, 2000);
        return 0;
      }

      pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {port.master, POLLIN, 0}};
      int timeout = -1;
      if (peerAway) {
        timeout = awayRetryMs; // a hung-up master polls ready at once: sleep instead
      } else if (!out.empty()) {
        const int wait = options.pace == Pace::Fast || replay ? 0 : msUntil(nextByte, now);
        if (wait == 0)
          fds[1].events |= POLLOUT;
        else
          timeout = wait;
      }
      if (pauseEnd)
        timeout = minTimeout(timeout, msUntil(*pauseEnd, now));
      if (!peerAway && out.empty() && !replayDue.empty())
        timeout = minTimeout(timeout, msUntil(replayDue.front().first, now));

      if (poll(fds, peerAway ? 1 : 2, timeout) < 0) {
        if (errno == EINTR)
          continue;
        std::perror("logger-emulator: poll");
        return 1;
      }
      if (fds[0].revents & POLLIN)
        return 0;
      if (peerAway) {
        peerAway = false; // look again on the next round
        continue;
      }
      if (fds[1].revents & POLLIN)
        readCommands();
      if (fds[1].revents & (POLLHUP | POLLERR))
        lostPeer();
      if (!peerAway && (fds[1].revents & POLLOUT) && !out.empty())
        writeAnswers(Clock::now());
    }
  }
};

} // namespace

int main(int argc, char **argv) {
  Emulator emulator;
  std::string error;
  switch (parseOptions(argc, argv, emulator.options, error)) {
  case ParseResult::Help:
    std::fputs(helpText().c_str(), stdout);
    return 0;
  case ParseResult::Error:
    std::fprintf(stderr, "logger-emulator: %s\nTry 'logger-emulator --help'.\n", error.c_str());
    return 2;
  case ParseResult::Run:
    break;
  }
  const Options &options = emulator.options;
  if (!options.logPath.empty() && !(emulator.log = std::fopen(options.logPath.c_str(), "a"))) {
    std::fprintf(stderr, "logger-emulator: %s: %s\n", options.logPath.c_str(), std::strerror(errno));
    return 1;
  }
  if (!installSignals()) {
    std::perror("logger-emulator: pipe");
    return 1;
  }
  emulator.logger = makeLogger(options.logger);
  if (!options.replayPath.empty()) {
    std::ifstream file(options.replayPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
      std::fprintf(stderr, "logger-emulator: %s: %s\n", options.replayPath.c_str(), std::strerror(errno));
      return 1;
    }
    const auto chunks = parseTranscript(text.str(), error);
    if (!chunks) {
      std::fprintf(stderr, "logger-emulator: %s: %s\n", options.replayPath.c_str(), error.c_str());
      return 1;
    }
    emulator.replay.emplace(exchangesOf(*chunks));
    if (emulator.replay->size() == 0)
      std::fprintf(stderr, "logger-emulator: %s: no command with an answer to replay\n", options.replayPath.c_str());
  }
  if (!openPort(emulator.port, options.link, error)) {
    std::fprintf(stderr, "logger-emulator: %s\n", error.c_str());
    return 1;
  }
  std::printf("READY %s\n", options.link.c_str());
  std::fflush(stdout);

  const int result = emulator.serve();
  closePort(emulator.port);
  if (emulator.log)
    std::fclose(emulator.log);
  return result;
}
