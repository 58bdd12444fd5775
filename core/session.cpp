#include "core/session.h"

#include "core/startup.h"
#include "core/panel_refresh.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "link/bounded_copy.h"
#include "link/command_link.h"
#include "link/serial_ports.h"
#include "ui/control_ids.h"
#include "ui/serial_port.h"
#include "ui/toolkit.h"

int wState = SESSION_IDLE;
unsigned int genTimer = 0;
int sendCmdTimer = 0;
char sendCmdChar = 0;
char ackCmdChar = 0;
char scanCOMPort = 0;
int prePortNo = 0;
unsigned int tick100msCnt = 0;
char arrConnect[4][16] = {"Connecting .", "Connecting ..", "Connecting ...", "Connecting ...."};

void setStatusText(const char *text) { ui::setCtrlText(statusPanel, STATUS_TEXT, QString::fromLatin1(text)); }

// The state changes before the box is shown: ticks and answers that the event
// loop delivers while the box waits find the session already over.
static void failSession(const char *text, int stateAfter) {
  wState = stateAfter;
  ui::removePopup();
  sendUserMessage(text, COLOUR_RED);
  ui::messagePopup("Warning!", text);
  openCMPort(portNo);
}

static void startConnect(char download) {
  wState = SESSION_IDENTIFY;
  loggerConnected = 0;
  downloadCmd = download;
  ui::installPopup(statusPanel);
  setStatusText(arrConnect[3]);
  genTimer = 80;
  sendCmdChar = 'I';
  sendCmdTimer = 0;
  scanCOMPort = 0;
  file1Saved = 1;
  loggerDownloaded = 0;
}

int dataloggerInfoCallBack(int, int, int event) {
  if (event != EVENT_COMMIT)
    return 0;
  if (!unsavedDownloadCheck())
    return 0;
  startConnect(0);
  return 0;
}

int cDownloadCallBack(int, int, int event) {
  if (event != EVENT_COMMIT)
    return 0;
  if (!unsavedDownloadCheck())
    return 0;
  startConnect(1);
  return 0;
}

int QuitDownloadCallBack(int, int, int event) {
  if (event != EVENT_COMMIT)
    return 0;
  if (wState == SESSION_DOWNLOAD)
    sendCmdChar = 'Q'; // the parser sends it when the next record arrives
  else
    genTimer = SESSION_TIMEOUT_TICKS;
  return 0;
}

// No identity answer on the current port: move on to the next port that could
// be opened, wrapping after COM16; back at the first port the search is over.
static void scanStep() {
  ui::serialPorts().close(portNo);
  for (;;) {
    portNo += 1;
    if (portNo > 16)
      portNo = 1;
    if (portNo == prePortNo) {
      genTimer = SESSION_TIMEOUT_TICKS;
      break;
    }
    if (arrCOMPortAvail[portNo])
      break;
  }
  openCMPort(portNo);
}

static void connectCompletion() {
  file1Saved = 0;
  loggerConnected = 1;
  clearFile_InfoData(0);
  copyText(eId[0], eIdDatalogger);
  eSampleRate[0] = eSampleRateDatalogger;
  eLength[0] = eLengthDatalogger;
  eUnit[0] = eUnitDatalogger;
  rtcPtr[0][0] = eStartTime;
  copyText(fileName, "*.txt");
  setFile_description(0);
  fileMinMax_Init(0);
  allMinMax_process();
  update_chart(1);
  update_table(2);
}

static void downloadCompletion() {
  loggerDownloaded = 1;
  downloadCmd = 0;
  file1Saved = 0;
  fileFirst = 1;
  setFile_description(0);
  allMinMax_process();
  CO2Value2Rh_yAxis();
  update_chart(1);
  update_table(0);
}

static void connectStep() {
  if (genTimer >= SESSION_TIMEOUT_TICKS) {
    failSession("Cannot connect Datalogger!", SESSION_IDLE);
    return;
  }
  if (genTimer % 4 == 0)
    setStatusText(arrConnect[(genTimer / 4) % 4]);
  if (sendCmdTimer != 0)
    return;
  sendCmdTimer = RESEND_TICKS;

  if (wState == SESSION_IDENTIFY) {
    if (sendCmdChar == 'I') {
      if (scanCOMPort)
        scanStep();
      sendCommand('I');
      ackCmdChar = 'i';
      return;
    }
    wState = SESSION_READ_STATUS;
    sendCmdChar = 'M';
  }

  if (wState == SESSION_READ_STATUS) {
    if (sendCmdChar == 'M') {
      sendCommand('M');
      ackCmdChar = 'm';
      return;
    }
    if (downloadCmd) {
      wState = SESSION_DOWNLOAD;
      genTimer = 20;
      // Data set 0 is emptied before any answer to "D" can be parsed.
      connectCompletion();
      sendCommand('D');
      ackCmdChar = 'm'; // the logger answers "D" with its status first
      scanCOMPort = 0;
      return;
    }
    wState = SESSION_IDLE;
    ui::removePopup();
    sendUserMessage("Datalogger Connected.", COLOUR_BLUE);
    if (scanCOMPort == 1) {
      ui::setMenuChecked(arrCOMPortMenuItem[prePortNo], false);
      ui::setMenuChecked(arrCOMPortMenuItem[portNo], true);
    }
    connectCompletion();
  }
}

static void downloadStep() {
  if (genTimer >= SESSION_TIMEOUT_TICKS) {
    failSession("Download failed!", SESSION_IDLE);
  } else if (sendCmdTimer == 0 && sendCmdChar == 0) {
    if (loggedLength[0] * 3 == eLength[0]) {
      wState = SESSION_IDLE;
      ui::removePopup();
      sendUserMessage("Download OK!", COLOUR_BLUE);
    } else {
      genTimer = SESSION_TIMEOUT_TICKS; // records missing: fails on the next tick
    }
  }
  if (wState == SESSION_IDLE)
    downloadCompletion();
}

static void settingStep() {
  if (wState != SESSION_SETUP_SEND)
    return;
  if (genTimer >= SESSION_TIMEOUT_TICKS) {
    failSession("Setting failed!", SESSION_SETUP);
    return;
  }
  if (sendCmdTimer != 0)
    return;
  sendCmdTimer = RESEND_TICKS;
  switch (sendCmdChar) {
  case 'S':
    sendCommand('S');
    ackCmdChar = 'm';
    break;
  case 'C':
    sendCommand('C');
    ackCmdChar = '>';
    break;
  case 'J':
    sendCommand('J');
    ackCmdChar = 'i';
    break;
  default:
    wState = SESSION_SETUP;
    ui::removePopup();
    sendUserMessage("Setting OK!", COLOUR_BLUE);
    break;
  }
}

int timeTickCallBack(int panel, int, int event) {
  if (event != EVENT_TIMER_TICK)
    return 0;
  tick100msCnt += 1;
  if (sendCmdTimer != 0)
    sendCmdTimer -= 1;
  genTimer += 1;

  switch (wState & 0xF00) {
  case 0x200:
    connectStep();
    break;
  case 0x300:
    downloadStep();
    break;
  case 0x400:
    settingStep();
    break;
  default:
    break;
  }

  refreshPanel(panel);
  return 0;
}
