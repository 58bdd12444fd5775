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
#include "app/cli/terminal_text.h"
#include "base/fill_text.h"
#include "core/archive_download.h"
#include "core/archive_place.h"
#include "core/logger_settings.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "platform/interrupt.h"
#include "platform/port_info.h"
#include "platform/terminal.h"
#include "seams/serial_io.h"

namespace cli {

namespace {

// A port that exists is tried as the program tries it at its start, so the
// list says what the Port menu would: present, or why it cannot be opened.
// In the command line's own words, which a script reads.
const char *accessWord(int port) {
  SerialIo &io = serialIo();
  const LineSettings settings{ports.baudRate, ports.parity, ports.dataBits, ports.stopBits};
  const PortAccess access = io.open(port, settings) ? PortAccess::Opened : io.lastOpenResult(port);
  io.close(port);
  return portStateWord(access);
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

// done: the sentence that says the logger took it.
int writeSetting(const Invocation &call, CliScreen &screen, const std::function<void()> &start,
                 const std::string &done) {
  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, false); status != EXIT_OK)
    return status;
  if (const int status = talk.writeSetting(start); status != EXIT_OK)
    return report(status, talk.error());
  printLine(done);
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
      state = portStateWord(details.present ? PortAccess::Opened : PortAccess::Absent);
    // Columns padded only up to the last one a line has: a port without an
    // adapter's description ends at its state.
    std::string line = padded(name, 6) + " " + padded(terminalField(path), 28) + " " + padded(state, 15) + " " +
                       terminalField(details.description.toLocal8Bit().toStdString());
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    printLine(line);
  };
  if (choice->given && choice->port == 0) {
    show(std::string(kPortGivenByPath), choice->path, nullptr);
    return EXIT_OK;
  }
  for (int port = 1; port <= 16; ++port)
    if (!choice->given || port == choice->port)
      show(std::string(kPortPrefix) + std::to_string(port) +
               (port == ports.portNo ? std::string(kPortSelectedMark) : ""),
           portDevicePath(port), accessWord(port));
  return EXIT_OK;
}

int runInfo(const Invocation &call, CliScreen &screen) {
  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, true); status != EXIT_OK)
    return status;
  const LoggerState &l = logger;
  // The logger's words as fields: one of them never makes two lines, and a
  // unit the logger left unset, a NUL byte, is shown as one.
  for (const std::string &line :
       {fillText(kInfoPort, terminalField(portName(ports.portNo))), fillText(kInfoId, terminalField(l.eIdDatalogger)),
        fillText(kInfoDevice, terminalField(l.eDeviceName)),
        fillText(kInfoSampleRate, rateText(l.eSampleRateDatalogger)),
        fillText(kInfoRecords, announcedRecords(l.eLengthDatalogger), l.eLengthDatalogger),
        fillText(kInfoUnit, terminalField(std::string_view(&l.eUnitDatalogger, 1))),
        fillText(kInfoStartTime, deviceTimeText(l.eStartTime))})
    printLine(line);
  return EXIT_OK;
}

int runDownload(const Invocation &call, CliScreen &screen) {
  const Command *self = findCommand(kCommandDownload);
  if (!call.has(kOptionOut) || call.value(kOptionOut).empty())
    return usage(self, TEXT_DOWNLOAD_NEEDS_OUT);
  const std::string out = call.value(kOptionOut);
  const bool force = call.has(kOptionForce);
  if (const int status = checkTarget(out, force); status != EXIT_OK)
    return status;
  const std::string csv = call.value(kOptionCsv);
  if (call.has(kOptionCsv) && csv.empty())
    return usage(self, TEXT_CSV_NEEDS_FILE);
  if (!csv.empty())
    if (const int status = checkTarget(csv, force); status != EXIT_OK)
      return status;
  if (out.size() >= sizeof dataSets.fileName)
    return report(EXIT_FILE, fillText(TEXT_PATH_TOO_LONG, out));

  skipArchive(call.has(kOptionNoArchive));
  // The file is written before the records are archived: a wait for another
  // writer of the archive then holds up no file, and a stop that ends the
  // wait leaves it written.
  archiveDownloadsWhenAsked(true);
  platform::quitOnEndSignals();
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
  int written = EXIT_OK;
  if (status == EXIT_OK) {
    written = saveDownload(screen, out, force);
    if (written == EXIT_OK) {
      printLine(fillText(TEXT_RECORDS_WRITTEN, dataSets.loggedLength[0], out));
      if (!csv.empty())
        written = writeCsv(0, csv);
    }
  } else {
    report(status, talk.error());
    // What came is kept on request; the file's record count stays the one
    // announced, so the program loads it as incomplete.
    if ((status == EXIT_DOWNLOAD || status == EXIT_INTERRUPTED) && call.has(kOptionPartial) &&
        dataSets.loggedLength[0] > 0 && saveDownload(screen, out, force) == EXIT_OK) {
      printLine(fillText(TEXT_RECORDS_WRITTEN_INCOMPLETE, dataSets.loggedLength[0], out));
      // The CSV asked for is written too; the status stays the download's.
      if (!csv.empty())
        writeCsv(0, csv);
    }
  }
  // What came is archived whatever became of the download and the files:
  // the archive may be the only copy of the records now.
  const int archived = reportArchived(archiveEndedDownload());
  // A stop asked for is told first: the run ended on it.
  if (platform::interrupted())
    return platform::interruptExitStatus();
  if (status != EXIT_OK)
    return status;
  return written != EXIT_OK ? written : archived;
}

int runSetRate(const Invocation &call, CliScreen &screen) {
  const std::string &text = call.arguments[0];
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The settings panel's range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 1)
    return usage(findCommand(kCommandSetRate), fillText(TEXT_BAD_RATE, text));
  return writeSetting(
      call, screen, [seconds] { setSampleRateCallBack(seconds); }, fillText(TEXT_RATE_SET, rateText(seconds)));
}

int runSetId(const Invocation &call, CliScreen &screen) {
  const std::string &id = call.arguments[0];
  // The settings panel's rule, told before any port is opened.
  if (const std::string fault = identifierFault(id); !fault.empty())
    return usage(findCommand(kCommandSetId), fault);
  return writeSetting(
      call, screen, [&id] { setIDCallBack(id); }, fillText(TEXT_ID_SET, id));
}

int runSyncTime(const Invocation &call, CliScreen &screen) {
  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, false); status != EXIT_OK)
    return status;
  if (const int status = talk.writeSetting([] { synPCTimeCallBack(); }); status != EXIT_OK)
    return report(status, talk.error());
  printLine(fillText(TEXT_CLOCK_SET, deviceTimeText(static_cast<uint32_t>(commandLink.rtcValue))));
  return EXIT_OK;
}

} // namespace cli
