// SPDX-License-Identifier: GPL-3.0-or-later
// The built logger emulator on a real pty, talked to the way the PC program
// talks to the logger: through the symlink, raw 9600 8N1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#ifndef LOGGER_EMULATOR_PATH
#error "LOGGER_EMULATOR_PATH must name the built logger-emulator"
#endif

extern char **environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Owns a temporary folder, the child process and the read end of its stdout. The destructor gives
// up all three, so a test that stops at a failed assertion leaves no emulator running.
class Emulator {
public:
  explicit Emulator(std::vector<std::string> args) {
    char tmpl[] = "/tmp/emulator-pty-XXXXXX";
    // mkdtemp fills in the X's of tmpl itself, so each instance gets its own folder, link and log.
    dir = mkdtemp(tmpl) ? tmpl : "";
    link = dir / "ttyLOGGER";
    log = dir / "commands.log";
    args.insert(args.begin(), {LOGGER_EMULATOR_PATH, "--link", link.string(), "--log", log.string()});
    // argv only points into the strings of args, so args must not change from here until the
    // spawn. The null pointer ends the list.
    std::vector<char *> argv;
    for (std::string &a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, reading stdout meets its end once the
    // emulator exits, instead of waiting out the timeout.
    close(out[1]);
    stdoutFd = out[0];
  }

  ~Emulator() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (stdoutFd >= 0)
      close(stdoutFd);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // What the emulator printed on stdout within timeoutMs, up to the first line end.
  std::string firstLine(int timeoutMs = 5000) const { return readUntil(stdoutFd, "\n", 1, timeoutMs); }

  // Exit status after SIGTERM (or after its own exit when signal is 0).
  int stop(int signal = SIGTERM) {
    if (signal)
      kill(pid, signal);
    int status = 0;
    // Looks every 10 ms for about 5 s. A signal's death gives 128 plus its number, SIGTERM 143; -1
    // means still running, and the destructor then kills it.
    for (int waited = 0; waited < 5000; waited += 10) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        // The process is reaped, so its number may be reused; -1 keeps the destructor from
        // signalling a stranger.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10000);
    }
    return -1;
  }

  // Reads until the first character of end has come count times. One byte at a time, so that what
  // follows stays for the next call. The timeout covers the whole call; on timeout, hang-up or
  // error the text so far is returned.
  static std::string readUntil(int fd, const char *end, int count, int timeoutMs) {
    std::string text;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int seen = 0;
    while (seen < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd p{fd, POLLIN, 0};
      // A negative timeout would make poll wait forever, so a passed deadline is caught first.
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
        break;
      char c;
      if (read(fd, &c, 1) != 1)
        break;
      text += c;
      seen += c == *end;
    }
    return text;
  }

  fs::path dir, link, log;
  pid_t pid = -1;
  int stdoutFd = -1;
};

int openLine(const fs::path &path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return -1;
  termios tio{};
  tcgetattr(fd, &tio);
  // Without raw mode the terminal could echo input or turn the CR that ends each answer into a
  // newline, and readUntil would miss it.
  cfmakeraw(&tio);
  tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  cfsetispeed(&tio, B9600);
  cfsetospeed(&tio, B9600);
  tcsetattr(fd, TCSANOW, &tio);
  return fd;
}

std::string ask(int fd, const std::string &command, int lines) {
  EXPECT_EQ(write(fd, command.data(), command.size()), static_cast<ssize_t>(command.size()));
  return Emulator::readUntil(fd, "\r", lines, 5000);
}

// The status line, then the ramp: record 0 is "d 200 400 400", record 3 "d 203 403 403", each
// ended by CR.
std::string expectedDownload(const std::string &status, int records) {
  std::string text = status;
  for (int i = 0; i < records; ++i)
    text += "d " + std::to_string(200 + i) + ' ' + std::to_string(400 + i) + ' ' + std::to_string(400 + i) + '\r';
  return text;
}

} // namespace

TEST(EmulatorOnPty, AnswersOverTheLineAndLogsEachCommand) {
  Emulator emulator({"--pace", "fast", "--records", "4", "--start", "2010-05-20 14:30:00"});
  ASSERT_GT(emulator.pid, 0);
  // READY must be read before the link is opened.
  ASSERT_EQ(emulator.firstLine(), "READY " + emulator.link.string() + "\n");
  ASSERT_TRUE(fs::is_symlink(emulator.link));

  const int line = openLine(emulator.link);
  ASSERT_GE(line, 0);
  EXPECT_EQ(ask(line, "I\r", 1), "i QX-314 CO2LOG\r");
  EXPECT_EQ(ask(line, "M\r", 1), "m 12 60 C 1388 03E8\r");
  // Five lines: the status and four records.
  EXPECT_EQ(ask(line, "D\r", 5), expectedDownload("m 12 60 C 1388 03E8\r", 4));
  close(line);

  EXPECT_EQ(emulator.stop(SIGTERM), 0);
  // symlink_status looks at the link itself; a link left dangling would otherwise pass as gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(emulator.link))) << "the link goes with the emulator";

  std::ifstream log(emulator.log);
  const std::regex entry(R"((\d+\.\d{3}) (.*))");
  std::vector<std::string> commands;
  double previous = 0.0;
  for (std::string text; std::getline(log, text);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, entry)) << text;
    EXPECT_GE(std::stod(m[1]), previous);
    previous = std::stod(m[1]);
    commands.push_back(m[2]);
  }
  EXPECT_EQ(commands, (std::vector<std::string>{"I\\r", "M\\r", "D\\r"}));
}

TEST(EmulatorOnPty, ServesAgainAfterReopenPacesAtLineRateAndHangsUpWhenTold) {
  Emulator emulator({"--records", "30", "--close-after", "20"});
  ASSERT_GT(emulator.pid, 0);
  ASSERT_EQ(emulator.firstLine(), "READY " + emulator.link.string() + "\n");

  int line = openLine(emulator.link);
  ASSERT_GE(line, 0);
  EXPECT_EQ(ask(line, "I\r", 1), "i QX-314 CO2LOG\r");
  close(line);
  line = openLine(emulator.link);
  ASSERT_GE(line, 0);
  EXPECT_EQ(ask(line, "I\r", 1), "i QX-314 CO2LOG\r") << "the emulator must survive the PC closing the port";

  const auto started = Clock::now();
  // The status still announces 90 values for 30 records, but the line closes after 20, hence 21
  // lines.
  const std::string download = ask(line, "D\r", 21);
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  EXPECT_EQ(download, expectedDownload("m 90 60 C 32A1 3B00\r", 20));
  // 960 bytes a second at most; a little slack for the first bytes and the clock.
  EXPECT_GE(seconds, 0.9 * download.size() / 960.0) << download.size() << " bytes in " << seconds << " s";

  // After the 20th record the logger goes away: no more bytes, then the line ends.
  EXPECT_EQ(Emulator::readUntil(line, "\r", 1, 1000), "");
  // No signal is sent: the emulator must have ended by itself.
  EXPECT_EQ(emulator.stop(0), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(emulator.link)));
  close(line);
}
