// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serial_ports.h"

#include <string>

#include "base/fill_text.h"
#include "base/ini_words.h"
#include "link/command_link.h"
#include "link/state.h"
#include "link/texts.h"
#include "seams/screen.h"
#include "seams/serial_io.h"

static LineSettings lineSettings() { return {ports.baudRate, ports.parity, ports.dataBits, ports.stopBits}; }

static bool validPort(int port) { return port >= 1 && port <= 16; }

// The name the port menu and local.ini give port n; a name, never translated.
static std::string portName(int port) { return "COM" + std::to_string(port); }

std::string portDevicePath(int port) {
  if (!validPort(port))
    return {};
  if (!ports.devicePath[port].empty())
    return ports.devicePath[port];
#ifdef _WIN32
  return portName(port);
#else
  if (port <= 4)
    return "/dev/ttyS" + std::to_string(port - 1);
  if (port <= 12)
    return "/dev/ttyUSB" + std::to_string(port - 5);
  return "/dev/ttyACM" + std::to_string(port - 13);
#endif
}

const char *portAccessWord(PortAccess access) {
  switch (access) {
  case PortAccess::Opened:
    return TEXT_PORT_PRESENT;
  case PortAccess::NoPermission:
    return TEXT_PORT_NO_PERMISSION;
  case PortAccess::Busy:
    return TEXT_PORT_IN_USE;
  case PortAccess::Failed:
    return TEXT_PORT_CANNOT_BE_OPENED;
  case PortAccess::Absent:
    break;
  }
  return TEXT_PORT_ABSENT;
}

std::string portLabel(int port, PortAccess access, std::string_view description) {
  const std::string name = portName(port);
  const std::string path = portDevicePath(port);
  const bool described = access != PortAccess::Absent && !description.empty();
  // A port that opens or is not there needs no word: the mark and the dimmed
  // item say it.
  if (access == PortAccess::Opened || access == PortAccess::Absent)
    return described ? fillText(TEXT_PORT_LABEL_DESCRIBED, name, path, description)
                     : fillText(TEXT_PORT_LABEL, name, path);
  const char *word = portAccessWord(access);
  return described ? fillText(TEXT_PORT_LABEL_DESCRIBED_REFUSED, name, path, description, word)
                   : fillText(TEXT_PORT_LABEL_REFUSED, name, path, word);
}

// A command the user types as it stands: it is a value of the texts that
// give it, so that no translation can change it.
static const char kDialoutCommand[] = "sudo usermod -aG dialout $USER";

std::string portExplanation(int port, PortAccess access, std::string_view description) {
  const std::string name = portName(port);
  const std::string path = portDevicePath(port);
  const bool described = !description.empty();
  switch (access) {
  case PortAccess::Opened:
    return described ? fillText(TEXT_PORT_DESCRIBED_OPENS, name, path, description)
                     : fillText(TEXT_PORT_OPENS, name, path);
  case PortAccess::NoPermission:
    return described ? fillText(TEXT_PORT_DESCRIBED_NOT_PERMITTED, name, path, description, kDialoutCommand)
                     : fillText(TEXT_PORT_NOT_PERMITTED, name, path, kDialoutCommand);
  case PortAccess::Busy:
    return described ? fillText(TEXT_PORT_DESCRIBED_BUSY, name, path, description)
                     : fillText(TEXT_PORT_BUSY, name, path);
  case PortAccess::Failed:
    return described ? fillText(TEXT_PORT_DESCRIBED_FAILED, name, path, description)
                     : fillText(TEXT_PORT_FAILED, name, path);
  case PortAccess::Absent:
    break;
  }
  return fillText(TEXT_PORT_MISSING, name, path, INI_FILE_NAME, INI_SECTION_COM_PORT_NAMES);
}

std::string portRefusal(int port, PortAccess access) {
  if (access == PortAccess::NoPermission)
    return fillText(TEXT_NO_PERMISSION_FOR, portDevicePath(port), kDialoutCommand);
  if (access == PortAccess::Busy)
    return fillText(TEXT_DEVICE_IN_USE, portDevicePath(port));
  return {};
}

std::string portStatusText() {
  const int port = ports.portNo;
  if (validPort(port) && ports.COMPortOpened)
    return fillText(TEXT_PORT_OPENED, portName(port));
  if (validPort(port) && ports.portAccess[port] == PortAccess::NoPermission)
    return fillText(TEXT_PORT_STATUS_NO_PERMISSION, portName(port));
  if (validPort(port) && ports.portAccess[port] == PortAccess::Busy)
    return fillText(TEXT_PORT_STATUS_IN_USE, portName(port));
  return TEXT_INVALID_PORT;
}

static void showRefusal(const std::string &why, bool box) {
  sendUserMessage(fillText(TEXT_PORT_WARNING_LINE, why), COLOUR_RED);
  if (box)
    sessionScreen().message(TEXT_PORT_WARNING, why);
}

// Opens the port and keeps what became of it.
static PortAccess tryOpen(int port) {
  SerialIo &io = serialIo();
  const PortAccess access = io.open(port, lineSettings()) ? PortAccess::Opened : io.lastOpenResult(port);
  ports.portAccess[port] = access;
  return access;
}

// Only a device that is there gets its description looked up: the lookup walks
// the system's port list.
static void showPortLabel(int port) {
  const PortAccess access = ports.portAccess[port];
  const std::string description = access == PortAccess::Absent ? std::string() : serialIo().portDescription(port);
  windowScreen().setPortLabel(port, portLabel(port, access, description), portExplanation(port, access, description));
}

// Whether it worked shows later, through the health check before each write and
// the session's time-outs.
void openCMPort(int port) {
  if (!validPort(port))
    return;
  SerialIo &io = serialIo();
  tryOpen(port);
  io.clear(port);
  resetReception();
  io.setDataArrived(port, COMPortRxCallBack);
  io.setLineQuiet(port, lineQuietCallBack);
}

// The port whose refusal explains why none could be opened: the selected one,
// or else the lowest that is there but refused (a user outside the dialout
// group is refused every port); 0 when every port is simply absent.
static int refusedPort() {
  for (int i = 0; i <= 16; ++i) {
    const int port = i == 0 ? ports.portNo : i;
    if (!portRefusal(port, ports.portAccess[port]).empty())
      return port;
  }
  return 0;
}

void check_COMPort_available(int) {
  if (!validPort(ports.portNo))
    ports.portNo = DEFAULT_PORT_NO;
  ports.COMPortOpened = false;
  SerialIo &io = serialIo();
  for (int i = 1; i <= 16; ++i) {
    // A port exists for the program exactly when it can be opened; one that
    // another program holds is dimmed like an absent one, but its label says
    // why.
    ports.arrCOMPortAvail[i] = tryOpen(i) == PortAccess::Opened;
    io.close(i);
    windowScreen().setPortAvailable(i, ports.arrCOMPortAvail[i]);
    showPortLabel(i);
    if (i == ports.portNo) {
      windowScreen().setPortChecked(i, true);
      if (ports.arrCOMPortAvail[i]) {
        openCMPort(i);
        ports.COMPortOpened = true;
      }
    } else {
      windowScreen().setPortChecked(i, false);
    }
  }
  if (!ports.arrCOMPortAvail[ports.portNo]) {
    for (int i = 1; i <= 16; ++i) {
      if (!ports.arrCOMPortAvail[i])
        continue;
      windowScreen().setPortChecked(i, true);
      windowScreen().setPortChecked(ports.portNo, false);
      ports.portNo = i;
      openCMPort(i);
      ports.COMPortOpened = true;
      break;
    }
  }
  if (ports.COMPortOpened) {
    sendUserMessage(TEXT_PORT_CONNECTED, COLOUR_BLUE);
  } else if (const int refused = refusedPort(); refused != 0) {
    showRefusal(portRefusal(refused, ports.portAccess[refused]), true);
  } else {
    showRefusal(TEXT_INVALID_PORT, true);
  }
}

void COMPortSelectCallBack(int port) {
  if (ports.portNo > 0)
    serialIo().close(ports.portNo);
  if (validPort(port)) {
    ports.portNo = port;
    ports.configuredPortNo = port;
  }
  // The probe opens the chosen port, or the lowest available one in its place,
  // with the receive callback installed.
  check_COMPort_available(0);
  // In its place: the user learns why the chosen one was passed over.
  if (validPort(port) && port != ports.portNo && ports.COMPortOpened) {
    if (const std::string why = portRefusal(port, ports.portAccess[port]); !why.empty())
      showRefusal(why, false);
  }
}

void setPortDevicePath(int port, const std::string &path) {
  if (validPort(port))
    ports.devicePath[port] = path;
}

void portFromSettings(int port) { ports.portNo = port; }

void portsStartedUp() {
  if (!validPort(ports.portNo))
    ports.portNo = DEFAULT_PORT_NO;
  ports.configuredPortNo = ports.portNo;
  ports.baudRate = 9600;
  ports.parity = 0;
  ports.dataBits = 8;
  ports.stopBits = 1;
}

void searchPort(int port) {
  if (validPort(port))
    ports.portNo = port;
}

void portAnswered() { ports.configuredPortNo = ports.portNo; }

bool openPortForRun(int port, const std::string &path) {
  if (!validPort(port))
    return false;
  if (!path.empty())
    ports.devicePath[port] = path;
  ports.portNo = port;
  openCMPort(port);
  if (!serialIo().healthy(port))
    return false;
  ports.COMPortOpened = true;
  return true;
}

void checkPortHealth(int port) {
  SerialIo &io = serialIo();
  if (!io.healthy(port)) {
    ports.COMPortOpened = false;
    io.close(port);
    openCMPort(port);
    windowScreen().setPortAvailable(port, false);
    portHealthFailed(port);
  } else {
    ports.COMPortOpened = true;
    windowScreen().setPortAvailable(port, true);
  }
}

void portHealthFailed(int port) {
  showPortLabel(port);
  if (const std::string why = portRefusal(port, ports.portAccess[port]); !why.empty())
    showRefusal(why, false);
}
