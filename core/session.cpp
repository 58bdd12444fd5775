// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session.h"

#include "base/bounded_copy.h"
#include "core/answer_apply.h"
#include "core/archive_download.h"
#include "core/download_progress.h"
#include "core/logger_settings.h"
#include "core/panel_refresh.h"
#include "core/startup.h"
#include "core/texts.h"
#include "core/unsaved_download.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "display/redraw.h"
#include "link/command_link.h"
#include "link/protocol.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/screen.h"
#include "seams/serial_io.h"

static constexpr const char *arrConnect[4] = {TEXT_CONNECTING_1, TEXT_CONNECTING_2, TEXT_CONNECTING_3,
                                              TEXT_CONNECTING_4};

// The state changes before the box is shown: ticks and answers that the event
// loop delivers while the box waits find the session already over. Nothing is
// awaited any more, so a record that comes late is not stored behind what the
// chart and the table show.
static void failSession(std::string_view text, int stateAfter, SessionEnd end) {
  session.wState = stateAfter;
  session.outcome.end = end;
  session.ackCmdChar = 0;
  session.sendCmdChar = 0;
  // A search that failed part-way, on a port that answered the identity but
  // not the status, ends where a search that finds nothing ends: on its
  // first port, which is the one the port menu still marks.
  if (session.scanCOMPort && ports.portNo != session.prePortNo && session.prePortNo >= 1 && session.prePortNo <= 16) {
    serialIo().close(ports.portNo);
    searchPort(session.prePortNo);
  }
  sessionScreen().removeTopPopup();
  sendUserMessage(text, COLOUR_RED);
  sessionScreen().message(TEXT_WARNING, text);
  // Nobody who quit needs telling what to try; a port that cannot be opened
  // again says so over the hint.
  if (end == SessionEnd::ConnectFailed && !session.quitRequested)
    sessionScreen().showHint(session.scanCOMPort ? TEXT_HINT_SEARCH_FOUND_NONE : TEXT_HINT_NO_LOGGER_ON_PORT);
  openCMPort(ports.portNo);
}

void sendSessionCommand(char letter) {
  sendCommand(letter, {loggerSetup.lpSampleRate, loggerSetup.lpSetId});
  session.sendCmdChar = letter;
}

// Every session with the logger starts here: the Connect and Download buttons
// on the selected port, the automatic search over every port that opens.
static void startConnect(bool download, bool search) {
  sessionStarted(download);
  if (search) {
    check_COMPort_available(0);
    session.prePortNo = ports.portNo;
  }
  session.wState = SESSION_IDENTIFY;
  session.outcome = {};
  session.quitRequested = false;
  session.recordsMissing = false;
  sessionScreen().showStatusPopup();
  sessionScreen().setStatusPopupText(arrConnect[3]);
  sessionScreen().setStatusPopupProgress(0, 0, 0);
  if (search) {
    // The first port is asked at once; the ticks move the search on.
    session.genTimer = 0;
    sendSessionCommand(CMD_IDENTITY);
    session.ackCmdChar = awaitedAnswer(CMD_IDENTITY);
    session.sendCmdTimer = RESEND_TICKS;
  } else {
    session.genTimer = silenceStart(CMD_IDENTITY, SESSION_TIMEOUT_TICKS);
    session.sendCmdChar = CMD_IDENTITY;
    session.sendCmdTimer = 0;
  }
  session.scanCOMPort = search;
}

void dataloggerInfoCallBack() {
  if (unsavedDownloadCheck())
    startConnect(false, false);
}

void cDownloadCallBack() {
  if (unsavedDownloadCheck())
    startConnect(true, false);
}

void AutoConnectCallBack() {
  if (unsavedDownloadCheck())
    startConnect(false, true);
}

void QuitDownloadCallBack() {
  if (session.wState == SESSION_DOWNLOAD) {
    // The last record is in and the next tick ends the download: there is
    // nothing left to stop.
    if (session.sendCmdChar == 0)
      return;
    session.quitRequested = true;
    session.sendCmdChar = CMD_QUIT; // the parser sends it when the next record arrives
    return;
  }
  if (sessionRunning())
    session.quitRequested = true;
  session.genTimer = SESSION_TIMEOUT_TICKS;
}

// No identity answer on the current port: move on to the next port that could
// be opened, wrapping after COM16; back at the first port the search is over.
static void scanStep() {
  serialIo().close(ports.portNo);
  int port = ports.portNo;
  for (;;) {
    port += 1;
    if (port > 16)
      port = 1;
    if (port == session.prePortNo) {
      session.genTimer = SESSION_TIMEOUT_TICKS;
      break;
    }
    if (ports.arrCOMPortAvail[port])
      break;
  }
  searchPort(port);
  openCMPort(ports.portNo);
}

// Data set 0 is emptied here, so this, not the start of the session, is where
// an unsaved download stops being guarded: a connect that fails leaves it on
// screen and still unsaved.
static void connectCompletion() {
  portAnswered(); // a logger answered here
  connectCompleted({logger.eIdDatalogger, logger.eSampleRateDatalogger, logger.eLengthDatalogger,
                    logger.eUnitDatalogger, logger.eStartTime});
  setFile_description(0);
  fileMinMax_Init(0);
  // The ranges change, so a loaded comparison set's CO2 series is laid over
  // the humidity axis anew.
  dataSetsChanged(2);
}

static void downloadCompletion() {
  downloadCompleted();
  setFile_description(0);
  dataSetsChanged(0);
  // Once the records are shown: a box about a failing archive then lies
  // over the download it did not take.
  session.outcome.archive = archiveDownload();
  if (session.outcome.archive.end == ArchiveEnd::Stored)
    loggerRecordsKept(dataSets.loggedLength[0]);
}

// The bar runs over the records the logger announced before sending them.
static void showDownloadProgress() {
  const int total = announcedRecords(dataSets.eLength[0]);
  const int logged = dataSets.loggedLength[0];
  const int done = logged < 0 ? 0 : logged < total ? logged : total;
  const unsigned int ticks = session.tick100msCnt - session.downloadStartTick;
  sessionScreen().setStatusPopupProgress(done, total, downloadSecondsLeft(done, total, ticks));
}

static void connectStep() {
  if (session.genTimer >= SESSION_TIMEOUT_TICKS) {
    failSession(TEXT_CONNECT_FAILED, SESSION_IDLE, SessionEnd::ConnectFailed);
    return;
  }
  if (session.genTimer % 4 == 0)
    sessionScreen().setStatusPopupText(arrConnect[(session.genTimer / 4) % 4]);
  if (session.sendCmdTimer != 0)
    return;
  session.sendCmdTimer = RESEND_TICKS;

  if (session.wState == SESSION_IDENTIFY) {
    if (session.sendCmdChar == CMD_IDENTITY) {
      if (session.scanCOMPort)
        scanStep();
      sendSessionCommand(CMD_IDENTITY);
      session.ackCmdChar = awaitedAnswer(CMD_IDENTITY);
      return;
    }
    session.wState = SESSION_READ_STATUS;
    session.sendCmdChar = CMD_STATUS;
  }

  if (session.wState == SESSION_READ_STATUS) {
    if (session.sendCmdChar == CMD_STATUS) {
      sendSessionCommand(CMD_STATUS);
      session.ackCmdChar = awaitedAnswer(CMD_STATUS);
      return;
    }
    if (dataFlags.downloadCmd) {
      session.wState = SESSION_DOWNLOAD;
      session.genTimer = silenceStart(CMD_DOWNLOAD, SESSION_TIMEOUT_TICKS);
      // Data set 0 is emptied before any answer to "D" can be parsed.
      connectCompletion();
      session.downloadStartTick = session.tick100msCnt;
      restartDownloadRefresh();
      showDownloadProgress();
      sendSessionCommand(CMD_DOWNLOAD);
      session.ackCmdChar = awaitedAnswer(CMD_DOWNLOAD); // the logger answers "D" with its status first
      session.scanCOMPort = false;
      return;
    }
    session.wState = SESSION_IDLE;
    session.outcome.end = SessionEnd::Connected;
    sessionScreen().removeTopPopup();
    sendUserMessage(TEXT_CONNECTED, COLOUR_BLUE);
    if (session.scanCOMPort) {
      windowScreen().setPortChecked(session.prePortNo, false);
      windowScreen().setPortChecked(ports.portNo, true);
    }
    connectCompletion();
  }
}

static void downloadStep() {
  // Before the pop-up can go: the bar is seen full at the end.
  showDownloadProgress();
  session.outcome.received = dataSets.loggedLength[0];
  session.outcome.announced = announcedRecords(dataSets.eLength[0]);
  if (session.genTimer >= SESSION_TIMEOUT_TICKS) {
    const SessionEnd end = session.quitRequested    ? SessionEnd::DownloadStopped
                           : session.recordsMissing ? SessionEnd::DownloadIncomplete
                                                    : SessionEnd::DownloadTimedOut;
    failSession(TEXT_DOWNLOAD_FAILED, SESSION_IDLE, end);
  } else if (session.sendCmdTimer == 0 && session.sendCmdChar == 0) {
    if (dataSets.loggedLength[0] == announcedRecords(dataSets.eLength[0])) {
      session.wState = SESSION_IDLE;
      session.outcome.end = SessionEnd::DownloadComplete;
      sessionScreen().removeTopPopup();
      sendUserMessage(TEXT_DOWNLOAD_OK, COLOUR_BLUE);
    } else {
      session.recordsMissing = true;
      session.genTimer = SESSION_TIMEOUT_TICKS; // records missing: fails on the next tick
    }
  }
  if (session.wState == SESSION_IDLE)
    downloadCompletion();
}

static void settingStep() {
  if (session.wState != SESSION_SETUP_SEND)
    return;
  if (session.genTimer >= SESSION_TIMEOUT_TICKS) {
    failSession(TEXT_SETTING_FAILED, SESSION_SETUP, SessionEnd::SettingFailed);
    return;
  }
  if (session.sendCmdTimer != 0)
    return;
  session.sendCmdTimer = RESEND_TICKS;
  switch (session.sendCmdChar) {
  case CMD_SAMPLE_RATE:
  case CMD_CLOCK:
  case CMD_SET_ID:
    sendSessionCommand(session.sendCmdChar);
    session.ackCmdChar = awaitedAnswer(session.sendCmdChar);
    break;
  default:
    session.wState = SESSION_SETUP;
    session.outcome.end = SessionEnd::SettingAcknowledged;
    sessionScreen().removeTopPopup();
    sendUserMessage(TEXT_SETTING_OK, COLOUR_BLUE);
    break;
  }
}

void setupPanelOpened() { session.wState = SESSION_SETUP; }
void setupPanelClosed() { session.wState = SESSION_IDLE; }

void startSetting(char letter) {
  session.wState = SESSION_SETUP_SEND;
  session.outcome = {};
  session.genTimer = silenceStart(letter, SESSION_TIMEOUT_TICKS);
  session.sendCmdChar = letter;
  session.sendCmdTimer = 0;
}

void endAfterSession() {
  session.exitAfterSession = true;
  QuitDownloadCallBack();
}

void resetSession() {
  session.wState = SESSION_IDLE;
  session.outcome = {};
}

void timeTickCallBack() {
  session.tick100msCnt += 1;
  if (session.sendCmdTimer != 0)
    session.sendCmdTimer -= 1;
  session.genTimer += 1;

  switch (sessionKind(session.wState)) {
  case SessionKind::Connect:
    connectStep();
    break;
  case SessionKind::Download:
    downloadStep();
    break;
  case SessionKind::Setting:
    settingStep();
    break;
  default:
    break;
  }

  refreshPanel();

  if (session.exitAfterSession && !sessionRunning()) {
    session.exitAfterSession = false;
    ExitProgram();
  }
}
