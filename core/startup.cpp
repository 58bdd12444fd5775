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
#include "display/chart.h"
#include "display/redraw.h"
#include "display/state.h"
#include "link/command_link.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/screen.h"
#include "seams/serial_io.h"

void resetProgramState() {
  session = {};
  refresh = {};
  program = {};
  windowLayout = {};
  ports = {};
  commandLink = {};
  setLineHandler(parseAnswerLine); // as start-up wires it
  logger = {};
  keptRecords = {};
  loggerSetup = {};
  sLocal = {};
  deviceClock = {};
  dataSets = {};
  dataFlags = {};
  co2Bands = {};
  exportSettings = {};
  reportSettings = {};
  roomSettings = {};
  ranges = {};
  chart = {};
  decayMarks = {};
  transcript = {};
  archiveSettings = {};
  // The archive is opened again from the settings read next.
  closeRunArchive();
  allocateDataSets();
}

void ExitProgram() {
  if (unsavedDownloadCheckOfferingSave())
    windowScreen().endProgram();
}

void pMonitorCallBack(PanelEvent event) {
  switch (event) {
  case PanelEvent::Close:
    // Closing the window while the status pop-up is up is its Quit first:
    // the session ends as a quit ends it, and then the program does.
    if (sessionRunning()) {
      endAfterSession();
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

  for (int set = 0; set < DATASET_COUNT; ++set)
    for (int channel = 0; channel < 3; ++channel)
      windowScreen().setLegendColour(set, channel, arrPlotColor[set][channel]);

  windowScreen().setZoomStyle(0);
  windowScreen().setCo2BandsChecked(co2Bands.shown);
  windowScreen().setDecayMarksChecked(decayMarks.shown);

  portsStartedUp();

  // Every line the logger sends goes to the answer parser.
  setLineHandler(parseAnswerLine);

  allocateDataSets();

  resetSession();
  dataSetsCleared();
  dataSetsChanged(2);
}

void end_saveInformation() {
  if (ports.portNo > 0)
    serialIo().close(ports.portNo);
  load_iniFile(SAVE_SETTINGS);
}
