#include "app/cli/commands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <charconv>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include "app/cli/exit_status.h"
#include "app/cli/logger_session.h"
#include "app/cli/progress.h"
#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "core/file_commands.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "data/csv_export.h"
#include "data/state.h"
#include "data/statistics.h"
#include "link/logger_settings.h"
#include "link/serial_io.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "ui/port_info.h"
#include "ui/qt_serial_io.h"

namespace cli {

namespace {

constexpr std::string_view kProgram = "ventarium-cli";
constexpr OptionSpec kPortOption{"--port", "COMn|PATH",
                                 "the logger's port: COM1..COM16 as local.ini names them, or a\n"
                                 "device path; without it, the port of local.ini, then the others"};
constexpr int kIdLength = sizeof loggerSetup.lpSetId - 1;

int report(int status, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", kProgram.data(), static_cast<int>(text.size()), text.data());
  return status;
}

int usage(const Command *command, std::string_view text) {
  const std::string help = command ? std::string(kProgram) + " " + std::string(command->name) + " --help"
                                   : std::string(kProgram) + " --help";
  return report(EXIT_USAGE, std::string(text) + " (see " + help + ")");
}

const Command *findCommand(std::string_view name) {
  for (const Command &c : commands())
    if (c.name == name)
      return &c;
  return nullptr;
}

std::optional<PortChoice> portOf(const Invocation &call, std::string &error) {
  if (!call.has("--port"))
    return PortChoice{};
  return parsePort(call.value("--port"), error);
}

std::string deviceTimeText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return std::string(date) + " " + time;
}

std::string rateText(long long seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%lld s (%02lld:%02lld:%02lld)", seconds, seconds / 3600, seconds % 3600 / 60,
                seconds % 60);
  return text;
}

// A port that exists is tried as the program tries it at its start, so the
// list says what the Port menu would: present, or why it cannot be opened.
const char *accessWord(int port) {
  SerialIo &io = serialIo();
  const LineSettings settings{ports.baudRate, ports.parity, ports.dataBits, ports.stopBits};
  const PortAccess access = io.open(port, settings) ? PortAccess::Opened : io.lastOpenResult(port);
  io.close(port);
  switch (access) {
  case PortAccess::Opened:
    return "present";
  case PortAccess::NoPermission:
    return "no permission";
  case PortAccess::Busy:
    return "in use";
  case PortAccess::Failed:
    return "cannot be opened";
  case PortAccess::Absent:
    break;
  }
  return "absent";
}

int runPorts(const Invocation &call, CliScreen &) {
  std::string error;
  const auto choice = portOf(call, error);
  if (!choice)
    return usage(nullptr, error);
  auto show = [](const std::string &name, const std::string &path, const char *state) {
    const ui::PortDetails details = ui::portDetails(QString::fromLocal8Bit(path.c_str()));
    if (!state)
      state = details.present ? "present" : "absent";
    std::printf("%-6s %-28s %-15s %s\n", name.c_str(), path.c_str(), state,
                details.description.toLocal8Bit().constData());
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

// Writes data set 0 with the Save command itself: its dialog chooses the
// path, its question is answered by --force.
int saveDownload(CliScreen &screen, const std::string &path, bool force) {
  screen.takeBoxes();
  screen.setChosenFile(path);
  screen.setConfirmAnswer(force);
  SaveFileCallBack();
  screen.setConfirmAnswer(false);
  const auto boxes = screen.takeBoxes();
  if (screen.statusLine() == "Save file completed.")
    return EXIT_OK;
  if (!boxes.empty() && boxes.back().title == "Warning!")
    return report(EXIT_FILE, path + " exists; --force replaces it");
  std::string reason = boxes.empty() ? path + " not written" : boxes.back().text;
  for (std::size_t at; (at = reason.find("\n\n")) != std::string::npos;)
    reason.replace(at, 2, ": ");
  return report(EXIT_FILE, reason);
}

// Refused before any work, which for a download can take minutes.
int checkTarget(const std::string &out, bool force) {
  const QFileInfo file(QString::fromLocal8Bit(out.c_str()));
  if (file.exists() && !force)
    return report(EXIT_FILE, out + " exists; --force replaces it");
  if (file.isDir())
    return report(EXIT_FILE, out + " is a folder");
  if (!file.absoluteDir().exists())
    return report(EXIT_FILE, "no folder " + file.absolutePath().toStdString());
  // The writer needs the folder, or else a file it may write in place.
  if (!QFileInfo(file.absolutePath()).isWritable() && !(file.exists() && file.isWritable()))
    return report(EXIT_FILE, "the folder " + file.absolutePath().toStdString() + " cannot be written");
  return EXIT_OK;
}

// Data set 0 as CSV in the format local.ini and the system locale give.
int writeCsv(int set, const std::string &path) {
  std::string reason;
  if (!exportCsvFile(set, path.c_str(), reason))
    return report(EXIT_FILE, path + ": " + (reason.empty() ? std::string("not written") : reason));
  std::printf("%d records written to %s\n", dataSets.loggedLength[set], path.c_str());
  return EXIT_OK;
}

// Reads a data file into data set 0 with the program's own Load.
int loadDataFile(CliScreen &screen, const std::string &path) {
  if (path.size() >= sizeof dataSets.fileName)
    return report(EXIT_READ, path + ": the path is too long");
  if (!QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile())
    return report(EXIT_READ, "no file " + path);
  screen.takeBoxes();
  copyText(dataSets.fileName, path.c_str());
  load_file(0);
  const auto boxes = screen.takeBoxes();
  if (screen.statusLine() == "File Open OK.")
    return EXIT_OK;
  std::string reason = boxes.empty() ? std::string("not a data file") : boxes.back().text;
  for (std::size_t at; (at = reason.find('\n')) != std::string::npos;)
    reason.replace(at, 1, " ");
  return report(EXIT_READ, path + ": " + reason);
}

int runConvert(const Invocation &call, CliScreen &screen) {
  if (!call.has("--csv") || call.value("--csv").empty())
    return usage(findCommand("convert"), "convert needs --csv FILE.csv");
  const std::string out = call.value("--csv");
  if (const int status = checkTarget(out, call.has("--force")); status != EXIT_OK)
    return status;
  if (const int status = loadDataFile(screen, call.arguments[0]); status != EXIT_OK)
    return status;
  return writeCsv(0, out);
}

int runStats(const Invocation &call, CliScreen &screen) {
  if (const int status = loadDataFile(screen, call.arguments[0]); status != EXIT_OK)
    return status;
  std::printf("%s\n%s", call.arguments[0].c_str(), statisticsReport().c_str());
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

  LoggerSession talk(screen);
  if (const int status = openAndConnect(call, talk, false); status != EXIT_OK)
    return status;
  DownloadProgress progress(stderr, isatty(STDERR_FILENO) == 1);
  QElapsedTimer clock;
  auto showProgress = [&] {
    if (!clock.isValid())
      clock.start();
    progress.update(dataSets.loggedLength[0], dataSets.eLength[0] / 3, clock.elapsed() / 1000.0);
  };
  const int status = talk.download(showProgress);
  if (clock.isValid())
    progress.finish(dataSets.loggedLength[0], dataSets.eLength[0] / 3, clock.elapsed() / 1000.0);
  if (status != EXIT_OK) {
    report(status, talk.error());
    // What came is kept on request; the file's record count stays the one
    // announced, so the program loads it as incomplete.
    if ((status == EXIT_DOWNLOAD || status == EXIT_INTERRUPTED) && call.has("--partial") &&
        dataSets.loggedLength[0] > 0 && saveDownload(screen, out, force) == EXIT_OK)
      std::printf("%d records written to %s (incomplete)\n", dataSets.loggedLength[0], out.c_str());
    return status;
  }
  if (const int saved = saveDownload(screen, out, force); saved != EXIT_OK)
    return saved;
  std::printf("%d records written to %s\n", dataSets.loggedLength[0], out.c_str());
  return csv.empty() ? EXIT_OK : writeCsv(0, csv);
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
  // The panel cuts what does not fit; a script would not see it, so the
  // command refuses instead.
  if (id.empty() || id.size() > kIdLength || id.find_first_of(" \t\r\n\v\f") != std::string::npos)
    return usage(findCommand("set-id"),
                 "the identifier must be 1 to " + std::to_string(kIdLength) + " characters without blanks");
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

void printStatuses() {
  std::printf("\nExit status:\n"
              "  0    success\n"
              "  2    usage error: unknown command or option, missing or bad argument\n"
              "  3    no logger answered (cannot connect)\n"
              "  4    the port cannot be opened\n"
              "  5    the download ended before every record came\n"
              "  6    the data file was not written (or exists, without --force)\n"
              "  8    the data file to read could not be read\n"
              "  7    the logger did not take the setting\n"
              "  130  Ctrl+C quit the session\n"
              "Failures print one line on stderr.\n");
}

void printOption(const OptionSpec &o) {
  std::string left = std::string(o.name) + (o.valueName.empty() ? "" : " " + std::string(o.valueName));
  std::string help(o.help);
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 24)
    help.insert(at + 1, 23, ' ');
  std::printf("  %-20s %s\n", left.c_str(), help.c_str());
}

void printHelp(const Command &c) {
  std::printf("Usage: %s %.*s%s%.*s [options]\n\n%.*s\n%.*s\nOptions:\n", kProgram.data(),
              static_cast<int>(c.name.size()), c.name.data(), c.synopsis.empty() ? "" : " ",
              static_cast<int>(c.synopsis.size()), c.synopsis.data(), static_cast<int>(c.summary.size()),
              c.summary.data(), static_cast<int>(c.description.size()), c.description.data());
  for (const OptionSpec &o : c.options)
    printOption(o);
  printOption({"--help", "", "this text"});
  printStatuses();
}

void printOverview() {
  std::printf("Usage: %s COMMAND [options]\n\n"
              "The logger's commands without a window: the program's own session with the\n"
              "logger, its settings and its data file. Settings come from the program's\n"
              "local.ini (%s), which the command reads and never writes.\n\nCommands:\n",
              kProgram.data(), iniFilePath().c_str());
  for (const Command &c : commands()) {
    std::string left = std::string(c.name) + (c.synopsis.empty() ? "" : " " + std::string(c.synopsis));
    std::printf("  %-20s %.*s\n", left.c_str(), static_cast<int>(c.summary.size()), c.summary.data());
  }
  std::printf("\nEvery command takes --port COMn|PATH and --help (%s COMMAND --help).\n"
              "Without --port the command connects as the program does at its start: the\n"
              "port of local.ini, then every other port that opens.\n",
              kProgram.data());
  printStatuses();
}

const OptionSpec *findOption(const Command &c, std::string_view name) {
  for (const OptionSpec &o : c.options)
    if (o.name == name)
      return &o;
  return nullptr;
}

// Options in any order around the arguments, as "--name value" or "--name=value".
int parse(const Command &c, int argc, char **argv, Invocation &call, bool &help) {
  for (int i = 0; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--help" || word == "-h") {
      help = true;
      return EXIT_OK;
    }
    if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
      call.arguments.push_back(word);
      continue;
    }
    std::string value;
    bool inlineValue = false;
    if (const auto equals = word.find('='); equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
      inlineValue = true;
    }
    const OptionSpec *option = findOption(c, word);
    if (!option)
      return usage(&c, "unknown option " + word + " of " + std::string(c.name));
    if (option->valueName.empty()) {
      if (inlineValue)
        return usage(&c, word + " takes no value");
    } else if (!inlineValue) {
      if (i + 1 >= argc)
        return usage(&c, word + " needs " + std::string(option->valueName));
      value = argv[++i];
    }
    call.options[word] = value;
  }
  if (static_cast<int>(call.arguments.size()) != c.argumentCount) {
    if (c.argumentCount == 0)
      return usage(&c, "unexpected argument '" + call.arguments[0] + "'");
    return usage(&c, std::string(c.name) + " needs " + std::string(c.synopsis));
  }
  return EXIT_OK;
}

// The command's settings as the program reads them at its start; what local.ini
// lacks is said on stderr and the built-in settings stand in, as in the program.
void startUp(CliScreen &screen) {
  startUp_Init();
  for (const CliScreen::Box &box : screen.takeBoxes())
    report(0, "warning: " + box.title + ": " + box.text);
}

} // namespace

std::string Invocation::value(std::string_view option) const {
  const auto it = options.find(option);
  return it == options.end() ? std::string() : it->second;
}

const std::vector<Command> &commands() {
  static const std::vector<Command> table = {
      {"ports",
       "",
       0,
       "list COM1..COM16: device path, present or absent, the adapter",
       "The device paths come from [COMPortNames] of local.ini or are the system's\n"
       "defaults; * marks the port local.ini selects. \"present\" means the device node\n"
       "exists; the description is what the system tells about a USB adapter.\n",
       {kPortOption},
       runPorts},
      {"info",
       "",
       0,
       "connect and show the logger's identity and status",
       "Prints the port, identifier, device name, sample rate, record count, unit and\n"
       "the device time of the first record, as the logger reported them.\n",
       {kPortOption},
       runInfo},
      {"download",
       "--out FILE",
       0,
       "download every record into a data file (--out FILE.txt)",
       "Writes the program's text data file, as File > Save Downloaded Data does.\n"
       "Progress goes to stderr: a bar on a terminal, else a line at every tenth.\n"
       "Ctrl+C quits the download as the status pop-up's Quit button does.\n",
       {kPortOption,
        {"--out", "FILE", "the data file to write"},
        {"--csv", "FILE", "also write the records as CSV for a spreadsheet"},
        {"--force", "", "replace the files when they exist"},
        {"--partial", "", "when the download ends early, write the records that came\n(the exit status stays 5)"}},
       runDownload},
      {"convert",
       "FILE.txt",
       1,
       "write a data file as CSV (--csv FILE.csv)",
       "Reads a data file as File > Open does and writes it as File > Export CSV...\n"
       "does: the logger's date and time (ISO 8601), the three values, an empty cell\n"
       "for an error value and a last column naming the error codes. The separator\n"
       "and decimal mark follow [Export] CSV Format of local.ini.\n",
       {{"--csv", "FILE", "the CSV file to write"}, {"--force", "", "replace FILE when it exists"}},
       runConvert},
      {"stats",
       "FILE.txt",
       1,
       "print the statistics of a data file",
       "Per channel the valid records, minimum, mean and maximum, and for CO2 the\n"
       "time and share above each comfort threshold of [CO2Bands] in local.ini, as\n"
       "the program's Statistics window shows them.\n",
       {},
       runStats},
      {"set-rate",
       "SECONDS",
       1,
       "write the sample rate (1..2147483647 s) into the logger",
       "",
       {kPortOption},
       runSetRate},
      {"set-id",
       "ID",
       1,
       "write the identifier (1..11 characters, no blanks) into the logger",
       "",
       {kPortOption},
       runSetId},
      {"sync-time", "", 0, "set the logger's clock from the PC's clock", "", {kPortOption}, runSyncTime},
  };
  return table;
}

int runCommandLine(int argc, char **argv) {
  if (argc < 2)
    return usage(nullptr, "no command given");
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printOverview();
    return EXIT_OK;
  }
  const Command *command = findCommand(name);
  if (!command)
    return usage(nullptr, "unknown command '" + std::string(name) + "'");
  Invocation call;
  bool help = false;
  if (const int status = parse(*command, argc - 2, argv + 2, call, help); status != EXIT_OK)
    return status;
  if (help) {
    printHelp(*command);
    return EXIT_OK;
  }

  CliScreen screen;
  ui::QtSerialIo serial;
  installedScreen.screen = &screen;
  installedSerialIo.io = &serial;
  installInterruptHandler();
  startUp(screen);
  const int status = command->run(call, screen);
  std::fflush(stdout);
  installedScreen.screen = nullptr;
  installedSerialIo.io = nullptr;
  return status;
}

} // namespace cli
