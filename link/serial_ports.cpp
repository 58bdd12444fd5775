#include "link/serial_ports.h"

#include "core/session.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "link/command_link.h"
#include "ui/control_ids.h"
#include "ui/serial_port.h"
#include "ui/toolkit.h"

int portNo = 0;
bool arrCOMPortAvail[17];
const int arrCOMPortMenuItem[17] = {0,      16, 17, 18, 19, 20, 21, 22, 23,
                                    24,     25, 26, 27, 28, 29, 30, 31};
char COMPortOpened = 0;
int baudRate = 9600;
int parity = 0;
int dataBits = 8;
int stopBits = 1;

static ui::LineSettings lineSettings() { return {baudRate, parity, dataBits, stopBits}; }

static bool validPort(int port) { return port >= 1 && port <= 16; }

// Whether it worked shows later, through the health check before each write and
// the session's time-outs.
void openCMPort(int port) {
  if (!validPort(port))
    return;
  ui::SerialPorts &ports = ui::serialPorts();
  ports.open(port, lineSettings());
  ports.clear(port);
  resetReception();
  ports.setDataArrived(port, [](int p) { COMPortRxCallBack(p, 0, nullptr); });
}

void check_COMPort_available(int) {
  if (!validPort(portNo))
    portNo = 3;
  COMPortOpened = 0;
  ui::SerialPorts &ports = ui::serialPorts();
  for (int i = 1; i <= 16; ++i) {
    // A port exists for the program exactly when it can be opened; one that
    // another program holds counts as absent.
    arrCOMPortAvail[i] = ports.open(i, lineSettings());
    ports.close(i);
    const int item = arrCOMPortMenuItem[i];
    if (arrCOMPortAvail[i]) {
      ui::setMenuDimmed(item, false);
      ui::setMenuAvailable(item, true);
    } else {
      ui::setMenuAvailable(item, false);
      ui::setMenuDimmed(item, true);
    }
    if (i == portNo) {
      ui::setMenuChecked(item, true);
      if (arrCOMPortAvail[i]) {
        openCMPort(i);
        COMPortOpened = 1;
      }
    } else {
      ui::setMenuChecked(item, false);
    }
  }
  if (!arrCOMPortAvail[portNo]) {
    for (int i = 1; i <= 16; ++i) {
      if (!arrCOMPortAvail[i])
        continue;
      ui::setMenuChecked(arrCOMPortMenuItem[i], true);
      ui::setMenuChecked(arrCOMPortMenuItem[portNo], false);
      portNo = i;
      openCMPort(i);
      COMPortOpened = 1;
      break;
    }
  }
  if (COMPortOpened) {
    sendUserMessage("COM Port Connected.", COLOUR_BLUE);
  } else {
    sendUserMessage("Warning! Invalid port number!", COLOUR_RED);
    ui::messagePopup("Warning!", "Invalid port number!");
  }
}

void COMPortSelectCallBack(int, int menuItem, void *, int) {
  if (portNo > 0)
    ui::serialPorts().close(portNo);
  if (menuItem >= MENU_COM1 && menuItem <= MENU_COM16)
    portNo = menuItem - 15;
  // The probe opens the chosen port, or the lowest available one in its place,
  // with the receive callback installed.
  check_COMPort_available(0);
}

void AutoConnectCallBack(int, int, void *, int) {
  if (!unsavedDownloadCheck())
    return;
  loggerConnected = 0;
  check_COMPort_available(0);
  genTimer = 0;
  prePortNo = portNo;
  wState = SESSION_IDENTIFY;
  downloadCmd = 0;
  ui::installPopup(statusPanel);
  setStatusText("Connecting ....");
  sendCommand('I');
  ackCmdChar = 'i';
  sendCmdTimer = RESEND_TICKS;
  scanCOMPort = 1;
  file1Saved = 1;
  loggerDownloaded = 0;
}
