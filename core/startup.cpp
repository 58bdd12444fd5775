#include "core/startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "core/panel_refresh.h"
#include "core/session.h"
#include "core/settings_file.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "link/bounded_copy.h"
#include "link/logger_settings.h"
#include "link/serial_ports.h"
#include "ui/control_ids.h"
#include "ui/serial_port.h"
#include "ui/toolkit.h"

int mainPanel = 0;
int setupPanel = 0;
int statusPanel = 0;

void sendUserMessage(const char *text, int colour) {
  ui::setCtrlTextColor(mainPanel, MAIN_MESSAGE, colour);
  ui::setCtrlText(mainPanel, MAIN_MESSAGE, QString::fromLatin1(text));
}

bool unsavedDownloadCheck() {
  if (loggerDownloaded != 1)
    return true;
  sendUserMessage("WARNING: Data is not store !", COLOUR_RED);
  return ui::confirmPopup("Warning!", "The Data will be cleared! Are you Sure?") != 0;
}

void ExitProgram(int, int, void *, int) {
  if (unsavedDownloadCheck())
    ui::quitUserInterface(0);
}

int pMonitorCallBack(int panel, int event) {
  switch (event) {
  case EVENT_CLOSE:
    ExitProgram(MAIN_MENU_BAR, MENU_EXIT, nullptr, panel);
    break;
  case EVENT_PANEL_SIZE:
    ui::setActiveCtrl(mainPanel, MAIN_CO2_AXIS);
    update_yAxis(1);
    break;
  default:
    break;
  }
  return 0;
}

// The close box of the status pop-up stops what it shows, like its Quit button.
static int statusPanelCallBack(int panel, int event) {
  if (event == EVENT_CLOSE)
    QuitDownloadCallBack(panel, STATUS_QUIT, EVENT_COMMIT);
  return 0;
}

static void bindCallbacks() {
  ui::bindPanel(mainPanel, pMonitorCallBack);
  ui::bindControl(mainPanel, MAIN_TIMER, timeTickCallBack);
  ui::bindControl(mainPanel, MAIN_CONNECT, dataloggerInfoCallBack);
  ui::bindControl(mainPanel, MAIN_DOWNLOAD, cDownloadCallBack);
  ui::bindControl(mainPanel, MAIN_TABLE_SELECT, tableSelectCallBack);

  ui::bindPanel(statusPanel, statusPanelCallBack);
  ui::bindControl(statusPanel, STATUS_QUIT, QuitDownloadCallBack);

  ui::bindMenuItem(MENU_EXIT, ExitProgram);
  ui::bindMenuItem(MENU_AUTO_CONNECT, AutoConnectCallBack);
  for (int port = 1; port <= 16; ++port)
    ui::bindMenuItem(arrCOMPortMenuItem[port], COMPortSelectCallBack);
}

bool loadPanels() {
  mainPanel = ui::loadPanel(PANEL_MAIN);
  if (mainPanel < 0)
    return false;
  setupPanel = ui::loadPanel(PANEL_SETUP);
  if (setupPanel < 0)
    return false;
  statusPanel = ui::loadPanel(PANEL_STATUS);
  if (statusPanel < 0)
    return false;
  bindCallbacks();
  return true;
}

static const int legendNames[2][3] = {{MAIN_FILE1_TEMP_NAME, MAIN_FILE1_CO2_NAME, MAIN_FILE1_RH_NAME},
                                      {MAIN_FILE2_TEMP_NAME, MAIN_FILE2_CO2_NAME, MAIN_FILE2_RH_NAME}};
static const int legendFrames[2][3] = {{MAIN_FILE1_TEMP_FRAME, MAIN_FILE1_CO2_FRAME, MAIN_FILE1_RH_FRAME},
                                       {MAIN_FILE2_TEMP_FRAME, MAIN_FILE2_CO2_FRAME, MAIN_FILE2_RH_FRAME}};

void startUp_Init() {
  load_iniFile(LOAD_SETTINGS);

  // The periodic refresh hides them again within half a second while no data
  // set holds data.
  ui::setCtrlVisible(mainPanel, MAIN_FILE1_TIP, true);
  ui::setCtrlVisible(mainPanel, MAIN_FILE2_TIP, true);

  for (int set = 0; set < 2; ++set)
    for (int channel = 0; channel < 3; ++channel) {
      ui::setCtrlTextColor(mainPanel, legendNames[set][channel], arrPlotColor[set][channel]);
      ui::setCtrlFrameColor(mainPanel, legendFrames[set][channel], arrPlotColor[set][channel]);
    }

  initChartAxes();

  ui::setMenuChecked(MENU_ZOOM_0, true);
  setZoomStyle(0);

  if (portNo < 1 || portNo > 16)
    portNo = 3;

  baudRate = 9600;
  parity = 0;
  dataBits = 8;
  stopBits = 1;

  if (!allocateDataSets()) {
    ui::messagePopup("Warning!", "Not enough memory for the data sets!");
    std::exit(EXIT_FAILURE);
  }

  wState = SESSION_IDLE;
  fileFirst = 0;
  fileSecond = 0;
  file1Saved = 1;
  loggerConnected = 0;
  loggerDownloaded = 0;
  downloadCmd = 0;

  clearFile_InfoData(0);
  clearFile_InfoData(1);

  allMinMax_process();
  CO2Value2Rh_yAxis();
  update_chart(1);
  update_table(2);
}

void end_saveInformation() {
  if (portNo > 0)
    ui::serialPorts().close(portNo);
  load_iniFile(SAVE_SETTINGS);
}

int runVentarium(int argc, char **argv) {
  // Tests run the whole program inside an application of their own.
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance())
    app = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName("Ventarium");
  if (prjDirName[0] == '\0')
    copyText(prjDirName, QCoreApplication::applicationDirPath().toLocal8Bit().constData());

  if (!loadPanels())
    return -1;
  startUp_Init();
  ui::displayPanel(mainPanel);
  if (auto *timer = ui::controlAs<QTimer>(mainPanel, MAIN_TIMER))
    timer->start();

  AutoConnectCallBack(MAIN_MENU_BAR, MENU_AUTO_CONNECT, nullptr, mainPanel);

  ui::runUserInterface();
  end_saveInformation();
  ui::discardPanel(mainPanel);
  return 0;
}
