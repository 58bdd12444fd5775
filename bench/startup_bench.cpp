// Start-up to the first painted window: the program as a whole process,
// beside its own local.ini naming a few present ports (ptys), against a bare
// process that shows the same main window and nothing else
// (bench/bare_window.cpp). Both are started alike, in turns, and timed from
// the spawn to the line "first paint" each writes once its window is painted
// (the program when VENTARIUM_REPORT_FIRST_PAINT is set); then killed, so the
// program writes no settings.
//
//   build/bench/startup_bench [runs] [present ports]
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kGoal = 1.2;
constexpr int kPatienceMs = 10000;

// Milliseconds from the spawn to the "first paint" line; negative when it
// never came.
double timeToFirstPaint(const std::string &program) {
  int out[2];
  if (pipe(out) != 0)
    return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  std::string seen;
  double ms = -1;
  while (ms < 0) {
    pollfd p{out[0], POLLIN, 0};
    const int left = kPatienceMs - static_cast<int>(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (left <= 0 || poll(&p, 1, left) <= 0)
      break;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0)
      break;
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find("first paint\n") != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(out[0]);
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int present = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, 16) : 4;
  setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
  setenv("VENTARIUM_REPORT_FIRST_PAINT", "1", 1);

  // The program reads the local.ini beside it: a copy of it in a folder of
  // the benchmark's own, beside settings that name the ptys and keep no archive.
  char pattern[] = "/tmp/ventarium-startup.XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("startup_bench: mkdtemp");
    return 2;
  }
  const fs::path dir = pattern;
  const fs::path program = dir / "ventarium";
  std::error_code error;
  fs::copy_file(VENTARIUM_PATH, program, error);
  if (error) {
    std::fprintf(stderr, "startup_bench: cannot copy %s: %s\n", VENTARIUM_PATH, error.message().c_str());
    return 2;
  }
  std::vector<int> masters;
  {
    std::ofstream ini(dir / "local.ini", std::ios::binary);
    ini << "[General]\r\nDate Format = Y-M-D\r\nDefault Unit = C\r\n\r\n[COMPort]\r\nCOMPortNo = 1\r\n\r\n"
        << "[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n[Archive]\r\nDatabase = off\r\n\r\n[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port) {
      std::string path = (dir / "absent").string();
      int master = -1, slave = -1;
      char name[128];
      if (port <= present && openpty(&master, &slave, name, nullptr, nullptr) == 0) {
        masters.push_back(master);
        close(slave);
        path = name;
      }
      ini << "COM" << port << " = " << path << "\r\n";
    }
  }

  // In turns, one round first to warm the caches of both.
  std::vector<double> withProgram, bare, ratios;
  bool failed = false;
  for (int round = 0; round <= runs && !failed; ++round) {
    const double b = timeToFirstPaint(BARE_WINDOW_PATH);
    const double p = timeToFirstPaint(program.string());
    if (b < 0 || p < 0) {
      std::fprintf(stderr, "startup_bench: no first paint from the %s\n", b < 0 ? "bare window" : "program");
      failed = true;
    } else if (round > 0) {
      withProgram.push_back(p);
      bare.push_back(b);
      ratios.push_back(p / b);
    }
  }
  for (int m : masters)
    close(m);
  fs::remove_all(dir, error);
  if (failed)
    return 2;

  const double ratio = median(withProgram) / median(bare);
  std::printf("startup: %d runs each, %d present ports, %ld cores\n", runs, present, sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("startup: first paint: program %.1f ms, bare window %.1f ms (medians; fastest %.1f and %.1f)\n",
              median(withProgram), median(bare), *std::min_element(withProgram.begin(), withProgram.end()),
              *std::min_element(bare.begin(), bare.end()));
  std::printf("startup: ratio %.3f (median of the rounds' ratios %.3f), goal %.1f: %s\n", ratio, median(ratios), kGoal,
              ratio <= kGoal ? "met" : "NOT met");
  return ratio <= kGoal ? 0 : 1;
}
