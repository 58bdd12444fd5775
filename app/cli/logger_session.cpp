// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/logger_session.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "app/cli/exit_status.h"
#include "app/cli/options.h"
#include "base/ascii_case.h"
#include "base/fill_text.h"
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
  report(0, platform::interruptedByCtrlC() ? TEXT_QUITTING : TEXT_QUITTING_ASKED);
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
  const std::size_t prefix = kPortPrefix.size();
  if (text.size() > prefix && startsWithNoCase(text, kPortPrefix) &&
      text.substr(prefix).find_first_not_of("0123456789") == std::string_view::npos) {
    const std::string digits(text.substr(prefix));
    const long n = digits.size() <= 3 ? std::stol(digits) : 0;
    if (n < 1 || n > 16) {
      error = fillText(TEXT_PORT_OUT_OF_RANGE, text);
      return std::nullopt;
    }
    choice.port = static_cast<int>(n);
    return choice;
  }
  if (text.empty()) {
    error = TEXT_PORT_EMPTY;
    return std::nullopt;
  }
  choice.path = text;
  return choice;
}

std::string portName(int port) { return fillText(kPortWithDevice, port, portDevicePath(port)); }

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
    return fail(EXIT_PORT, fillText(TEXT_CANNOT_OPEN, portName(port)));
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
      // A search finds only the ports local.ini maps: the message names the
      // way to a logger elsewhere.
      return fail(EXIT_PORT, fillText(TEXT_NO_PORT_OPENS, ports.portNo, portDevicePath(ports.portNo)));
    }
  }
  const bool finished = runSession();
  if (!finished)
    return fail(EXIT_INTERRUPTED, TEXT_INTERRUPTED);
  if (session.outcome.end != SessionEnd::Connected)
    return fail(EXIT_NO_LOGGER, explicitPort_
                                    ? fillText(TEXT_NO_LOGGER_ON, screen_.statusLine(), portName(ports.portNo))
                                    : fillText(TEXT_NO_LOGGER_FOUND, screen_.statusLine()));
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
                fillText(TEXT_NO_LOGGER_ON, screen_.statusLine(), portName(ports.portNo)));
  connected_ = true;
  if (!finished)
    return fail(EXIT_INTERRUPTED, fillText(TEXT_DOWNLOAD_QUIT, outcome.received, outcome.announced));
  // The status line has gone on to the archive by now; the end is the value.
  if (outcome.end != SessionEnd::DownloadComplete)
    return fail(EXIT_DOWNLOAD, fillText(TEXT_DOWNLOAD_FAILED, outcome.received, outcome.announced));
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
    return fail(EXIT_INTERRUPTED, TEXT_SETTING_INTERRUPTED);
  if (!ok)
    return fail(EXIT_SETTING, screen_.statusLine());
  return EXIT_OK;
}

} // namespace cli
