// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/logger_session.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "app/cli/exit_status.h"
#include "base/ascii_case.h"
#include "core/logger_settings.h"
#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "platform/interrupt.h"
#include "seams/serial_io.h"

namespace cli {

namespace {

// Sessions end within seconds of a quit, so the message says why it waits.
void quitOnInterrupt(bool &quitSent) {
  if (!platform::interrupted() || quitSent)
    return;
  quitSent = true;
  std::fputs("ventarium-cli: quitting the session (Ctrl+C again ends at once)\n", stderr);
  QuitDownloadCallBack();
}

std::string oneLine(std::string text) {
  for (std::size_t at; (at = text.find("\n\n")) != std::string::npos;)
    text.replace(at, 2, ": ");
  for (char &c : text)
    if (c == '\n' || c == '\r')
      c = ' ';
  return text;
}

} // namespace

std::optional<PortChoice> parsePort(std::string_view text, std::string &error) {
  PortChoice choice;
  choice.given = true;
  if (text.size() > 3 && startsWithNoCase(text, "COM") &&
      text.substr(3).find_first_not_of("0123456789") == std::string_view::npos) {
    const std::string digits(text.substr(3));
    const long n = digits.size() <= 3 ? std::stol(digits) : 0;
    if (n < 1 || n > 16) {
      error = "--port: " + std::string(text) + " is not one of COM1..COM16";
      return std::nullopt;
    }
    choice.port = static_cast<int>(n);
    return choice;
  }
  if (text.empty()) {
    error = "--port needs COM1..COM16 or a device path";
    return std::nullopt;
  }
  choice.path = text;
  return choice;
}

std::string portName(int port) { return "COM" + std::to_string(port) + " (" + portDevicePath(port) + ")"; }

LoggerSession::~LoggerSession() {
  if (ports.portNo >= 1 && ports.portNo <= 16)
    serialIo().close(ports.portNo);
}

int LoggerSession::fail(int status, std::string text) {
  error_ = oneLine(std::move(text));
  return status;
}

int LoggerSession::usePort(const PortChoice &choice) {
  explicitPort_ = choice.given;
  if (!choice.given)
    return EXIT_OK;
  int port = choice.port;
  std::string path;
  if (port == 0) {
    // A path that local.ini already names keeps its port number; any other
    // takes the place of the selected port for this run only.
    port = ports.portNo;
    for (int n = 1; n <= 16; ++n)
      if (portDevicePath(n) == choice.path)
        port = n;
    path = choice.path;
  }
  if (!openPortForRun(port, path))
    return fail(EXIT_PORT, "cannot open " + portName(port));
  return EXIT_OK;
}

bool LoggerSession::runSession(const std::function<void()> &eachTick) {
  QEventLoop loop;
  QTimer timer;
  timer.setInterval(100);
  timer.setTimerType(Qt::PreciseTimer);
  bool quitSent = false;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    quitOnInterrupt(quitSent);
    timeTickCallBack();
    if (eachTick)
      eachTick();
    if (!sessionRunning())
      loop.quit();
  });
  timer.start();
  if (sessionRunning())
    loop.exec();
  return !quitSent;
}

// A search finds only the ports local.ini maps; a logger elsewhere is named.
static const std::string kNamePortHint = "name the logger's port with --port COMn|PATH (see ventarium-cli ports)";

int LoggerSession::connect() {
  if (connected_)
    return EXIT_OK;
  screen_.takeBoxes();
  if (explicitPort_) {
    dataloggerInfoCallBack();
  } else {
    // The program's own start: the port of local.ini first, then every
    // other port that opens.
    AutoConnectCallBack();
    if (!ports.COMPortOpened) {
      QuitDownloadCallBack();
      runSession();
      return fail(EXIT_PORT, "no serial port can be opened (COM" + std::to_string(ports.portNo) + " is " +
                                 portDevicePath(ports.portNo) + "); " + kNamePortHint);
    }
  }
  const bool finished = runSession();
  if (!finished)
    return fail(EXIT_INTERRUPTED, "interrupted");
  if (session.outcome.end != SessionEnd::Connected)
    return fail(EXIT_NO_LOGGER,
                screen_.statusLine() + (explicitPort_ ? " No logger answered on " + portName(ports.portNo)
                                                      : " No logger answered on any port; " + kNamePortHint));
  connected_ = true;
  return EXIT_OK;
}

int LoggerSession::download(const std::function<void()> &eachTick) {
  // With --port the Download button's own session connects first; the
  // search is a session of its own, as at the program's start.
  if (!explicitPort_)
    if (const int status = connect(); status != EXIT_OK)
      return status;
  screen_.takeBoxes();
  cDownloadCallBack();
  const bool finished = runSession(eachTick);
  const SessionOutcome &outcome = session.outcome;
  if (outcome.end == SessionEnd::ConnectFailed || outcome.end == SessionEnd::None)
    return fail(finished ? EXIT_NO_LOGGER : EXIT_INTERRUPTED,
                screen_.statusLine() + " No logger answered on " + portName(ports.portNo));
  connected_ = true;
  const std::string counts =
      std::to_string(outcome.received) + " of " + std::to_string(outcome.announced) + " records received";
  if (!finished)
    return fail(EXIT_INTERRUPTED, "download quit: " + counts);
  // The status line has gone on to the archive by now; the end is the value.
  if (outcome.end != SessionEnd::DownloadComplete)
    return fail(EXIT_DOWNLOAD, "Download failed! " + counts);
  return EXIT_OK;
}

int LoggerSession::writeSetting(const std::function<void()> &start) {
  if (const int status = connect(); status != EXIT_OK)
    return status;
  screen_.takeBoxes();
  LoggerSetting();
  start();
  const bool finished = runSession();
  const bool ok = session.outcome.end == SessionEnd::SettingAcknowledged;
  cLogExitCallBack();
  if (!finished)
    return fail(EXIT_INTERRUPTED, "interrupted; the setting may not have been taken");
  if (!ok)
    return fail(EXIT_SETTING, screen_.statusLine());
  return EXIT_OK;
}

} // namespace cli
