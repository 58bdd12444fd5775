// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/logger_commands.h"

#include <QElapsedTimer>
#include <charconv>
#include <cstdio>
#include <functional>

#include "app/cli/archive_commands.h"
#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/logger_session.h"
#include "app/cli/options.h"
#include "app/cli/progress.h"
#include "core/archive_place.h"
#include "core/logger_settings.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "platform/port_info.h"
#include "platform/terminal.h"
#include "seams/serial_io.h"

namespace cli {

namespace {

// A port that exists is tried as the program tries it at its start, so the
// list says what the Port menu would: present, or why it cannot be opened.
const char *accessWord(int port) {
  SerialIo &io = serialIo();
  const LineSettings settings{ports.baudRate, ports.parity, ports.dataBits, ports.stopBits};
  const PortAccess access = io.open(port, settings) ? PortAccess::Opened : io.lastOpenResult(port);
  io.close(port);
  return portAccessWord(access);
}

// Opens the port of --port, and connects when asked to.
int openAndConnect(const Invocation &call, LoggerSession &talk, bool connectNow) {
  std::string error;
  const auto choice = portOf(call, error);
  if (!choice)
    return usage(nullptr, error);
  if (const int status = talk.usePort(*choice); status != EXIT_OK)
    return report(status, talk.error());
  if (connectNow)
    if (const int status = talk.connect(); status != EXIT_OK)
      return report(status, talk.error());
  return EXIT_OK;
}

int writeSetting(const Invocation &call, CliScreen &screen, const std::function<void()> &start,
                 const std::string &done) {
  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, false); status != EXIT_OK)
    return status;
  if (const int status = talk.writeSetting(start); status != EXIT_OK)
    return report(status, talk.error());
  std::printf("Setting OK! %s\n", done.c_str());
  return EXIT_OK;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width)
    text.append(width - text.size(), ' ');
  return text;
}

} // namespace

int runPorts(const Invocation &call, CliScreen &) {
  std::string error;
  const auto choice = portOf(call, error);
  if (!choice)
    return usage(nullptr, error);
  // One reading of the system's port list serves every line.
  const QList<QSerialPortInfo> systemPorts = QSerialPortInfo::availablePorts();
  auto show = [&systemPorts](const std::string &name, const std::string &path, const char *state) {
    const platform::PortDetails details = platform::portDetails(QString::fromLocal8Bit(path.c_str()), systemPorts);
    if (!state)
      state = portAccessWord(details.present ? PortAccess::Opened : PortAccess::Absent);
    // Columns padded only up to the last one a line has: a port without an
    // adapter's description ends at its state.
    std::string line = padded(name, 6) + " " + padded(path, 28) + " " + padded(state, 15) + " " +
                       details.description.toLocal8Bit().toStdString();
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    std::printf("%s\n", line.c_str());
  };
  if (choice->given && choice->port == 0) {
    show("-", choice->path, nullptr);
    return EXIT_OK;
  }
  for (int port = 1; port <= 16; ++port)
    if (!choice->given || port == choice->port)
      show("COM" + std::to_string(port) + (port == ports.portNo ? "*" : ""), portDevicePath(port), accessWord(port));
  return EXIT_OK;
}

int runInfo(const Invocation &call, CliScreen &screen) {
  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, true); status != EXIT_OK)
    return status;
  const LoggerState &l = logger;
  std::printf("Port:        %s\n", portName(ports.portNo).c_str());
  std::printf("ID:          %s\n", l.eIdDatalogger);
  std::printf("Device:      %s\n", l.eDeviceName);
  std::printf("Sample rate: %s\n", rateText(l.eSampleRateDatalogger).c_str());
  std::printf("Records:     %d (%d values)\n", l.eLengthDatalogger / 3, l.eLengthDatalogger);
  std::printf("Unit:        %c\n", l.eUnitDatalogger);
  std::printf("Start time:  %s\n", deviceTimeText(l.eStartTime).c_str());
  return EXIT_OK;
}

int runDownload(const Invocation &call, CliScreen &screen) {
  const Command *self = findCommand("download");
  if (!call.has("--out") || call.value("--out").empty())
    return usage(self, "download needs --out FILE");
  const std::string out = call.value("--out");
  const bool force = call.has("--force");
  if (const int status = checkTarget(out, force); status != EXIT_OK)
    return status;
  const std::string csv = call.value("--csv");
  if (call.has("--csv") && csv.empty())
    return usage(self, "--csv needs FILE.csv");
  if (!csv.empty())
    if (const int status = checkTarget(csv, force); status != EXIT_OK)
      return status;
  if (out.size() >= sizeof dataSets.fileName)
    return report(EXIT_FILE, out + ": the path is too long");

  skipArchive(call.has("--no-archive"));
  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, false); status != EXIT_OK)
    return status;
  DownloadProgress progress(stderr, platform::stderrIsTerminal());
  QElapsedTimer clock;
  auto showProgress = [&] {
    if (!clock.isValid())
      clock.start();
    progress.update(dataSets.loggedLength[0], announcedRecords(dataSets.eLength[0]), clock.elapsed() / 1000.0);
  };
  const int status = talk.download(showProgress);
  if (clock.isValid())
    progress.finish(dataSets.loggedLength[0], announcedRecords(dataSets.eLength[0]), clock.elapsed() / 1000.0);
  if (status != EXIT_OK) {
    report(status, talk.error());
    // What came is in the archive all the same; the status stays the download's.
    reportArchived();
    // What came is kept on request; the file's record count stays the one
    // announced, so the program loads it as incomplete.
    if ((status == EXIT_DOWNLOAD || status == EXIT_INTERRUPTED) && call.has("--partial") &&
        dataSets.loggedLength[0] > 0 && saveDownload(screen, out, force) == EXIT_OK) {
      std::printf("%d records written to %s (incomplete)\n", dataSets.loggedLength[0], out.c_str());
      // The CSV asked for is written too; the status stays the download's.
      if (!csv.empty())
        writeCsv(0, csv);
    }
    return status;
  }
  // The file is written whatever became of the archive: it may be the only
  // copy of the records now.
  const int archived = reportArchived();
  if (const int saved = saveDownload(screen, out, force); saved != EXIT_OK)
    return saved;
  std::printf("%d records written to %s\n", dataSets.loggedLength[0], out.c_str());
  if (const int written = csv.empty() ? EXIT_OK : writeCsv(0, csv); written != EXIT_OK)
    return written;
  return archived;
}
int runSetRate(const Invocation &call, CliScreen &screen) {
  const std::string &text = call.arguments[0];
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The settings panel's range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 1)
    return usage(findCommand("set-rate"),
                 "the sample rate must be a whole number of seconds from 1 to 2147483647, not '" + text + "'");
  return writeSetting(
      call, screen, [seconds] { setSampleRateCallBack(seconds); }, "Sample rate " + rateText(seconds) + ".");
}

int runSetId(const Invocation &call, CliScreen &screen) {
  const std::string &id = call.arguments[0];
  // The settings panel's rule, told before any port is opened.
  if (const std::string fault = identifierFault(id); !fault.empty())
    return usage(findCommand("set-id"), fault);
  return writeSetting(
      call, screen, [&id] { setIDCallBack(id); }, "ID " + id + ".");
}

int runSyncTime(const Invocation &call, CliScreen &screen) {
  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, false); status != EXIT_OK)
    return status;
  if (const int status = talk.writeSetting([] { synPCTimeCallBack(); }); status != EXIT_OK)
    return report(status, talk.error());
  std::printf("Setting OK! Clock %s.\n", deviceTimeText(static_cast<uint32_t>(commandLink.rtcValue)).c_str());
  return EXIT_OK;
}

} // namespace cli
