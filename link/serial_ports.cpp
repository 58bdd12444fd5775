#include "link/serial_ports.h"

#include "core/screen.h"
#include "core/state.h"
#include "data/state.h"
#include "link/command_link.h"
#include "link/serial_io.h"
#include "link/state.h"

static LineSettings lineSettings() { return {ports.baudRate, ports.parity, ports.dataBits, ports.stopBits}; }

static bool validPort(int port) { return port >= 1 && port <= 16; }

std::string portDevicePath(int port) {
  if (!validPort(port))
    return {};
  if (!ports.devicePath[port].empty())
    return ports.devicePath[port];
#ifdef _WIN32
  return "COM" + std::to_string(port);
#else
  if (port <= 4)
    return "/dev/ttyS" + std::to_string(port - 1);
  if (port <= 12)
    return "/dev/ttyUSB" + std::to_string(port - 5);
  return "/dev/ttyACM" + std::to_string(port - 13);
#endif
}

// Whether it worked shows later, through the health check before each write and
// the session's time-outs.
void openCMPort(int port) {
  if (!validPort(port))
    return;
  SerialIo &io = serialIo();
  io.open(port, lineSettings());
  io.clear(port);
  resetReception();
  io.setDataArrived(port, COMPortRxCallBack);
  io.setLineQuiet(port, lineQuietCallBack);
}

void check_COMPort_available(int) {
  if (!validPort(ports.portNo))
    ports.portNo = 3;
  ports.COMPortOpened = 0;
  SerialIo &io = serialIo();
  for (int i = 1; i <= 16; ++i) {
    // A port exists for the program exactly when it can be opened; one that
    // another program holds counts as absent.
    ports.arrCOMPortAvail[i] = io.open(i, lineSettings());
    io.close(i);
    screen().setPortAvailable(i, ports.arrCOMPortAvail[i]);
    if (i == ports.portNo) {
      screen().setPortChecked(i, true);
      if (ports.arrCOMPortAvail[i]) {
        openCMPort(i);
        ports.COMPortOpened = 1;
      }
    } else {
      screen().setPortChecked(i, false);
    }
  }
  if (!ports.arrCOMPortAvail[ports.portNo]) {
    for (int i = 1; i <= 16; ++i) {
      if (!ports.arrCOMPortAvail[i])
        continue;
      screen().setPortChecked(i, true);
      screen().setPortChecked(ports.portNo, false);
      ports.portNo = i;
      openCMPort(i);
      ports.COMPortOpened = 1;
      break;
    }
  }
  if (ports.COMPortOpened) {
    sendUserMessage("COM Port Connected.", COLOUR_BLUE);
  } else {
    sendUserMessage("Warning! Invalid port number!", COLOUR_RED);
    screen().message("Warning!", "Invalid port number!");
  }
}

void COMPortSelectCallBack(int port) {
  if (ports.portNo > 0)
    serialIo().close(ports.portNo);
  if (validPort(port))
    ports.portNo = port;
  // The probe opens the chosen port, or the lowest available one in its place,
  // with the receive callback installed.
  check_COMPort_available(0);
}

void AutoConnectCallBack() {
  if (!unsavedDownloadCheck())
    return;
  dataFlags.loggerConnected = 0;
  check_COMPort_available(0);
  session.genTimer = 0;
  session.prePortNo = ports.portNo;
  session.wState = SESSION_IDENTIFY;
  dataFlags.downloadCmd = 0;
  screen().showStatusPopup();
  screen().setStatusPopupText("Connecting ....");
  screen().setStatusPopupProgress(0, 0, 0);
  sendCommand('I');
  session.ackCmdChar = 'i';
  session.sendCmdTimer = RESEND_TICKS;
  session.scanCOMPort = 1;
  dataFlags.file1Saved = 1;
  dataFlags.loggerDownloaded = 0;
}
