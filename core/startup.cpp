// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup.h"

#include "base/series_style.h"
#include "base/state.h"
#include "core/answer_apply.h"
#include "core/archive_place.h"
#include "core/session.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/unsaved_download.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "link/state.h"
#include "seams/screen.h"
#include "seams/serial_io.h"

void resetProgramState() {
  session = {};
  refresh = {};
  program = {};
  ports = {};
  commandLink = {};
  commandLink.lineHandler = parseAnswerLine; // as start-up wires it
  logger = {};
  loggerSetup = {};
  sLocal = {};
  deviceClock = {};
  dataSets = {};
  dataFlags = {};
  co2Bands = {};
  exportSettings = {};
  reportSettings = {};
  ranges = {};
  chart = {};
  transcript = {};
  archiveSettings = {};
  // The archive is opened again from the settings read next.
  closeRunArchive();
  allocateDataSets();
}

void ExitProgram() {
  if (unsavedDownloadCheck())
    windowScreen().endProgram();
}

void pMonitorCallBack(PanelEvent event) {
  switch (event) {
  case PanelEvent::Close:
    // Closing the window while the status pop-up is up is its Quit first:
    // the session ends as a quit ends it, and then the program does.
    if (sessionRunning()) {
      session.exitAfterSession = true;
      QuitDownloadCallBack();
      break;
    }
    ExitProgram();
    break;
  case PanelEvent::Resize:
    update_yAxis(1);
    break;
  }
}

void startUp_Init() {
  load_iniFile(LOAD_SETTINGS);

  // The periodic refresh hides them again within half a second while no data
  // set holds data.
  windowScreen().setHoverLabelsVisible(true);

  for (int set = 0; set < 2; ++set)
    for (int channel = 0; channel < 3; ++channel)
      windowScreen().setLegendColour(set, channel, arrPlotColor[set][channel]);

  windowScreen().setZoomStyle(0);
  windowScreen().setCo2BandsChecked(co2Bands.shown);

  if (ports.portNo < 1 || ports.portNo > 16)
    ports.portNo = DEFAULT_PORT_NO;
  ports.configuredPortNo = ports.portNo;

  // Every line the logger sends goes to the answer parser.
  commandLink.lineHandler = parseAnswerLine;

  ports.baudRate = 9600;
  ports.parity = 0;
  ports.dataBits = 8;
  ports.stopBits = 1;

  allocateDataSets();

  session.wState = SESSION_IDLE;
  dataFlags = {};

  clearFile_InfoData(0);
  clearFile_InfoData(1);

  allMinMax_process();
  CO2Value2Rh_yAxis();
  update_chart(1);
  update_table(2);
}

void end_saveInformation() {
  if (ports.portNo > 0)
    serialIo().close(ports.portNo);
  load_iniFile(SAVE_SETTINGS);
}
