// The program right after start-up: every named control in place, every global
// in its first state, the settings read from local.ini, the data sets empty,
// and the main window laid out.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <qcustomplot.h>

#include "core/panel_refresh.h"
#include "core/session.h"
#include "core/startup.h"
#include "data/datasets.h"
#include "display/chart.h"
#include "link/device_clock.h"
#include "link/local_settings.h"
#include "link/logger_settings.h"
#include "link/serial_ports.h"
#include "support/program_fixture.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"

namespace {

// A complete local.ini whose values differ from the built-in ones, so that a
// value read from it can be told apart from a default.
const char *const completeIni = "[General]\r\n"
                                "File Retrieve Path = /data/in\r\n"
                                "File Save Path = /data/out\r\n"
                                "Date Format = Y-M-D\r\n"
                                "Default Unit = C\r\n"
                                "\r\n"
                                "[COMPort]\r\n"
                                "COMPortNo = 5\r\n"
                                "\r\n"
                                "[DataLoggerSET]\r\n"
                                "SampleRate = 60\r\n";

// The panels are found among the top-level widgets by their own names, not
// through the handles, so a panel built under the wrong name is caught.
QWidget *panelNamed(const char *name) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name))
      return w;
  return nullptr;
}

template <class T> T *mainChild(const char *name) {
  QWidget *main = panelNamed("mainPanel");
  return main ? main->findChild<T *>(QLatin1String(name)) : nullptr;
}

int rgbOf(const QColor &c) { return static_cast<int>(c.rgb() & 0xFFFFFF); }

class StartUp : public ProgramTest {
protected:
  StartUp() { startAutomatically = false; }

  void startWith(const std::string &ini) {
    writeIni(ini);
    startProgram();
  }

  QString iniPath() const { return programDir.filePath("local.ini"); }
};

// ---------------------------------------------------------------------------
// The inventory

struct Named {
  const char *panel;
  const char *name;
  const char *kind; // the Qt class the logic relies on
};

const Named inventory[] = {
    {"mainPanel", "MAIN_GRAPH", "QCustomPlot"},
    {"mainPanel", "MAIN_CO2_AXIS", "QCustomPlot"},
    {"mainPanel", "MAIN_CO2_AXIS_COVER", "QWidget"},
    {"mainPanel", "MAIN_XAXIS_MODE", "QAbstractButton"},
    {"mainPanel", "MAIN_XAXIS_DATE", "QWidget"},
    {"mainPanel", "MAIN_SHOW_TEMPERATURE", "QAbstractButton"},
    {"mainPanel", "MAIN_SHOW_HUMIDITY", "QAbstractButton"},
    {"mainPanel", "MAIN_SHOW_CO2", "QAbstractButton"},
    {"mainPanel", "MAIN_FILE1_TEMP_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE1_CO2_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE1_RH_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE2_TEMP_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE2_CO2_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE2_RH_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE1_TEMP_FRAME", "QFrame"},
    {"mainPanel", "MAIN_FILE1_CO2_FRAME", "QFrame"},
    {"mainPanel", "MAIN_FILE1_RH_FRAME", "QFrame"},
    {"mainPanel", "MAIN_FILE2_TEMP_FRAME", "QFrame"},
    {"mainPanel", "MAIN_FILE2_CO2_FRAME", "QFrame"},
    {"mainPanel", "MAIN_FILE2_RH_FRAME", "QFrame"},
    {"mainPanel", "MAIN_FILE1_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE2_NAME", "QWidget"},
    {"mainPanel", "MAIN_FILE1_INFO", "QWidget"},
    {"mainPanel", "MAIN_FILE2_INFO", "QWidget"},
    {"mainPanel", "MAIN_FILE1_TIP", "QWidget"},
    {"mainPanel", "MAIN_FILE2_TIP", "QWidget"},
    {"mainPanel", "MAIN_TABLE", "QTableView"},
    {"mainPanel", "MAIN_TABLE_SELECT", "QComboBox"},
    {"mainPanel", "MAIN_CURSOR_SWITCH", "QAbstractButton"},
    {"mainPanel", "MAIN_MESSAGE", "QWidget"},
    {"mainPanel", "MAIN_PORT_STATUS", "QWidget"},
    {"mainPanel", "MAIN_CONNECT", "QAbstractButton"},
    {"mainPanel", "MAIN_DOWNLOAD", "QAbstractButton"},
    {"mainPanel", "MAIN_REDRAW", "QAbstractButton"},
    {"mainPanel", "MAIN_CLEAR", "QAbstractButton"},
    {"statusPanel", "STATUS_TEXT", "QWidget"},
    {"statusPanel", "STATUS_QUIT", "QAbstractButton"},
    {"setupPanel", "SETUP_HOURS", "QAbstractSpinBox"},
    {"setupPanel", "SETUP_MINUTES", "QAbstractSpinBox"},
    {"setupPanel", "SETUP_SECONDS", "QAbstractSpinBox"},
    {"setupPanel", "SETUP_SAMPLE_RATE", "QAbstractSpinBox"},
    {"setupPanel", "SETUP_ID", "QWidget"},
    {"setupPanel", "SETUP_SET_ID", "QAbstractButton"},
    {"setupPanel", "SETUP_SYNC_TIME", "QAbstractButton"},
    {"setupPanel", "SETUP_SET_RATE", "QAbstractButton"},
    {"setupPanel", "SETUP_EXIT", "QAbstractButton"},
};

const char *const menuItems[] = {
    "MENU_LOAD_FIRST", "MENU_LOAD_SECOND", "MENU_SAVE",   "MENU_PRINT",  "MENU_EXIT",
    "MENU_AUTO_CONNECT", "MENU_LOGGER_SETTING", "MENU_ZOOM_0", "MENU_ZOOM_1", "MENU_ZOOM_2",
    "MENU_ZOOM_3",     "MENU_REDRAW",      "MENU_COM1",   "MENU_COM2",   "MENU_COM3",
    "MENU_COM4",       "MENU_COM5",        "MENU_COM6",   "MENU_COM7",   "MENU_COM8",
    "MENU_COM9",       "MENU_COM10",       "MENU_COM11",  "MENU_COM12",  "MENU_COM13",
    "MENU_COM14",      "MENU_COM15",       "MENU_COM16",
};

TEST_F(StartUp, EveryInventoryNameIsOneControlOfItsPanel) {
  startWith(completeIni);
  for (const Named &n : inventory) {
    SCOPED_TRACE(std::string(n.panel) + "/" + n.name);
    QWidget *panel = panelNamed(n.panel);
    ASSERT_NE(panel, nullptr);
    const QList<QWidget *> found = panel->findChildren<QWidget *>(QLatin1String(n.name));
    ASSERT_EQ(found.size(), 1) << "a name must lead to exactly one control";
    EXPECT_TRUE(found.front()->inherits(n.kind)) << found.front()->metaObject()->className();
  }

  QWidget *main = panelNamed("mainPanel");
  ASSERT_NE(main, nullptr);
  const QList<QTimer *> timers = main->findChildren<QTimer *>("MAIN_TIMER");
  ASSERT_EQ(timers.size(), 1);
  EXPECT_EQ(timers.front()->interval(), 100);

  for (const char *name : menuItems) {
    SCOPED_TRACE(name);
    EXPECT_EQ(main->findChildren<QAction *>(QLatin1String(name)).size(), 1);
  }

  // The handles lead to the same panels.
  EXPECT_EQ(ui::panelWidget(mainPanel), main);
  EXPECT_EQ(ui::panelWidget(statusPanel), panelNamed("statusPanel"));
  EXPECT_EQ(ui::panelWidget(setupPanel), panelNamed("setupPanel"));
}

// ---------------------------------------------------------------------------
// First values

struct FirstValue {
  const char *name;
  long long (*read)();
  long long expected;
};

const FirstValue firstValues[] = {
    {"wState", [] { return static_cast<long long>(wState); }, SESSION_IDLE},
    {"genTimer", [] { return static_cast<long long>(genTimer); }, 0},
    {"sendCmdTimer", [] { return static_cast<long long>(sendCmdTimer); }, 0},
    {"sendCmdChar", [] { return static_cast<long long>(sendCmdChar); }, 0},
    {"ackCmdChar", [] { return static_cast<long long>(ackCmdChar); }, 0},
    {"tick100msCnt", [] { return static_cast<long long>(tick100msCnt); }, 0},
    {"fileFirst", [] { return static_cast<long long>(fileFirst); }, 0},
    {"fileSecond", [] { return static_cast<long long>(fileSecond); }, 0},
    {"file1Saved", [] { return static_cast<long long>(file1Saved); }, 1},
    {"loggerConnected", [] { return static_cast<long long>(loggerConnected); }, 0},
    {"loggerDownloaded", [] { return static_cast<long long>(loggerDownloaded); }, 0},
    {"downloadCmd", [] { return static_cast<long long>(downloadCmd); }, 0},
    {"scanCOMPort", [] { return static_cast<long long>(scanCOMPort); }, 0},
    {"prePortNo", [] { return static_cast<long long>(prePortNo); }, 0},
    {"updateCursorText", [] { return static_cast<long long>(updateCursorText); }, 0},
    {"plotTextHandle", [] { return static_cast<long long>(plotTextHandle); }, -2},
    {"COMPortOpened", [] { return static_cast<long long>(COMPortOpened); }, 0},
    {"lpSampleRate", [] { return static_cast<long long>(lpSampleRate); }, 60}, // from local.ini
    {"portNo", [] { return static_cast<long long>(portNo); }, 5},              // from local.ini
    {"baudRate", [] { return static_cast<long long>(baudRate); }, 9600},
    {"parity", [] { return static_cast<long long>(parity); }, 0},
    {"dataBits", [] { return static_cast<long long>(dataBits); }, 8},
    {"stopBits", [] { return static_cast<long long>(stopBits); }, 1},
    {"sLocal.dateFormat", [] { return static_cast<long long>(sLocal.dateFormat); }, DATE_FORMAT_YMD},
};

TEST_F(StartUp, GlobalsControlsAndDataSetsTakeTheirFirstState) {
  startWith(completeIni);
  EXPECT_TRUE(popups.empty()) << popups.front().text.toStdString();

  for (const FirstValue &v : firstValues)
    EXPECT_EQ(v.read(), v.expected) << v.name;
  EXPECT_STREQ(lpSetId, "QX-314");
  EXPECT_STREQ(sLocal.savePath, "/data/out");
  EXPECT_STREQ(sLocal.retrievePath, "/data/in");

  // Legend: each label and frame in the colour of its series.
  const struct {
    int labelId, frameId;
    const char *label;
    int colour;
  } legend[] = {
      {MAIN_FILE1_TEMP_NAME, MAIN_FILE1_TEMP_FRAME, "MAIN_FILE1_TEMP_NAME", 0x800000},
      {MAIN_FILE1_CO2_NAME, MAIN_FILE1_CO2_FRAME, "MAIN_FILE1_CO2_NAME", 0x808000},
      {MAIN_FILE1_RH_NAME, MAIN_FILE1_RH_FRAME, "MAIN_FILE1_RH_NAME", 0x0000FF},
      {MAIN_FILE2_TEMP_NAME, MAIN_FILE2_TEMP_FRAME, "MAIN_FILE2_TEMP_NAME", 0xFF00FF},
      {MAIN_FILE2_CO2_NAME, MAIN_FILE2_CO2_FRAME, "MAIN_FILE2_CO2_NAME", 0xFFFF00},
      {MAIN_FILE2_RH_NAME, MAIN_FILE2_RH_FRAME, "MAIN_FILE2_RH_NAME", 0x000080},
  };
  for (const auto &l : legend) {
    SCOPED_TRACE(l.label);
    EXPECT_EQ(ui::ctrlTextColor(mainPanel, l.labelId), l.colour);
    EXPECT_EQ(ui::ctrlFrameColor(mainPanel, l.frameId), l.colour);
    // What is painted, not only what was asked for.
    auto *label = mainChild<QWidget>(l.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(rgbOf(label->palette().color(QPalette::WindowText)), l.colour);
  }

  // Axis colours of the chart and of the CO2 scale.
  auto *graph = mainChild<QCustomPlot>("MAIN_GRAPH");
  auto *co2 = mainChild<QCustomPlot>("MAIN_CO2_AXIS");
  ASSERT_TRUE(graph && co2);
  EXPECT_EQ(rgbOf(graph->yAxis->basePen().color()), 0x800000);
  EXPECT_EQ(rgbOf(graph->yAxis2->basePen().color()), 0x0000FF);
  EXPECT_EQ(rgbOf(co2->yAxis2->basePen().color()), 0x808000);
  EXPECT_TRUE(co2->yAxis2->visible());

  // Zoom style 0, and only that one checked.
  const char *const zoomItems[] = {"MENU_ZOOM_0", "MENU_ZOOM_1", "MENU_ZOOM_2", "MENU_ZOOM_3"};
  for (int z = 0; z < 4; ++z) {
    auto *item = mainChild<QAction>(zoomItems[z]);
    ASSERT_NE(item, nullptr) << zoomItems[z];
    EXPECT_EQ(item->isChecked(), z == 0) << zoomItems[z];
  }

  // The hover labels are shown until the periodic refresh hides them.
  EXPECT_TRUE(ui::ctrlVisible(mainPanel, MAIN_FILE1_TIP));
  EXPECT_TRUE(ui::ctrlVisible(mainPanel, MAIN_FILE2_TIP));

  // Both data sets reset.
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE("data set " + std::to_string(s));
    EXPECT_EQ(loggedLength[s], 0);
    EXPECT_EQ(eLength[s], 0);
    EXPECT_EQ(eSampleRate[s], 0);
    EXPECT_EQ(eUnit[s], 'C');
    EXPECT_EQ(currDeviceId[s], DEVICE_TYPE_CODE);
    EXPECT_STREQ(eId[s], "");
    for (int i : {0, 1, 5332, 5333, 10665, 15999}) {
      SCOPED_TRACE("slot " + std::to_string(i));
      EXPECT_EQ(xArrIdx[s][i], i + 1);
      EXPECT_EQ(rtcPtr[s][i], 0u);
      EXPECT_EQ(vTemPtr[s][i], EMPTY_VALUE); // runs through CO2 and humidity
      EXPECT_EQ(vCO2Ptr[s][i], EMPTY_VALUE);
    }
    EXPECT_EQ(vTem2Ptr[s][0], EMPTY_VALUE);
    EXPECT_EQ(vRhPtr[s][0], EMPTY_VALUE);
    EXPECT_EQ(vRhPtr[s][5333], EMPTY_VALUE);
  }

  // Storage: each block carved into times and the three value arrays, CO2 on
  // the humidity axis in its half of the static array.
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE("data set " + std::to_string(s));
    ASSERT_NE(ldPtr[s], nullptr);
    EXPECT_EQ(static_cast<void *>(rtcPtr[s]), static_cast<void *>(ldPtr[s]));
    EXPECT_EQ(vTemPtr[s], ldPtr[s] + 8000);
    EXPECT_EQ(vTem2Ptr[s], ldPtr[s] + 13333);
    EXPECT_EQ(vRhPtr[s], ldPtr[s] + 18666);
    EXPECT_EQ(vCO2Ptr[s], arr_CO2value + s * DATASET_VALUES);
  }
  const double *lowest = std::min(ldPtr[0], ldPtr[1]);
  const double *highest = std::max(ldPtr[0], ldPtr[1]);
  EXPECT_GE(highest - lowest, 24000) << "the two blocks overlap";

  // An empty table of five rows and an empty selector.
  auto *table = mainChild<QTableView>("MAIN_TABLE");
  ASSERT_TRUE(table && table->model());
  const QAbstractItemModel *model = table->model();
  EXPECT_EQ(model->rowCount(), 5);
  for (int r = 0; r < model->rowCount(); ++r)
    for (int c = 0; c < model->columnCount(); ++c)
      EXPECT_TRUE(model->data(model->index(r, c)).toString().isEmpty()) << r << "," << c;
  auto *select = mainChild<QComboBox>("MAIN_TABLE_SELECT");
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->count(), 0);
}

// ---------------------------------------------------------------------------
// The port read from local.ini

struct PortCase {
  const char *fileValue;
  int started;
};

void PrintTo(const PortCase &c, std::ostream *os) { *os << "COMPortNo = " << c.fileValue; }

class StartUpPort : public StartUp, public ::testing::WithParamInterface<PortCase> {};

TEST_P(StartUpPort, PortOutsideOneToSixteenBecomesThree) {
  startWith(std::string("[General]\nDate Format = Y-M-D\n[COMPort]\nCOMPortNo = ") + GetParam().fileValue +
            "\n[DataLoggerSET]\nSampleRate = 2\n");
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(portNo, GetParam().started);
}

INSTANTIATE_TEST_SUITE_P(Values, StartUpPort,
                         ::testing::Values(PortCase{"0", 3}, PortCase{"17", 3}, PortCase{"-1", 3},
                                           PortCase{"1", 1}, PortCase{"16", 16}, PortCase{"COM7", 3}),
                         [](const ::testing::TestParamInfo<PortCase> &info) {
                           std::string name = "COMPortNo_";
                           for (const char *c = info.param.fileValue; *c; ++c)
                             name += *c == '-' ? std::string("minus") : std::string(1, *c);
                           return name;
                         });

// ---------------------------------------------------------------------------
// local.ini missing or incomplete

TEST_F(StartUp, WithoutIniOneError601TitledWithThePathAndBuiltInValues) {
  startProgram();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, ui::PopupRequest::Message);
  EXPECT_EQ(popups[0].title, iniPath());
  EXPECT_EQ(popups[0].text, "ERROR 601: Error reading ini file !");
  EXPECT_EQ(portNo, 3);
  EXPECT_EQ(lpSampleRate, 2);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_MDY);
  EXPECT_STREQ(sLocal.savePath, "");
  // Start-up goes on to the end all the same.
  EXPECT_EQ(vTemPtr[1][15999], EMPTY_VALUE);
}

TEST_F(StartUp, IniWithOnlyGeneralGivesTwoError602AndPortThree) {
  startWith("[General]\nDate Format = d-m-y\n");
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0].text, "ERROR 602: Error reading [COMPort] items !");
  EXPECT_EQ(popups[1].text, "ERROR 602: Error reading [DataLoggerSET] items !");
  for (const Popup &p : popups) {
    EXPECT_EQ(p.kind, ui::PopupRequest::Message);
    EXPECT_EQ(p.title, iniPath());
  }
  EXPECT_EQ(portNo, 3);
  EXPECT_EQ(lpSampleRate, 2);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_DMY); // the section that is there still counts
}

// ---------------------------------------------------------------------------
// The status line

TEST_F(StartUp, StatusLineTakesTheTextAndColourOfTheLatestMessage) {
  startWith(completeIni);
  auto *line = mainChild<QLabel>("MAIN_MESSAGE");
  ASSERT_NE(line, nullptr);

  sendUserMessage("Datalogger Connected.", 0x0000FF);
  EXPECT_EQ(line->text(), "Datalogger Connected.");
  EXPECT_EQ(messageColour(), 0x0000FF);
  EXPECT_EQ(rgbOf(line->palette().color(QPalette::WindowText)), 0x0000FF);

  sendUserMessage("Cannot connect Datalogger!", 0xFF0000);
  EXPECT_EQ(line->text(), "Cannot connect Datalogger!");
  EXPECT_EQ(messageColour(), 0xFF0000);
  EXPECT_EQ(rgbOf(line->palette().color(QPalette::WindowText)), 0xFF0000);
}

// ---------------------------------------------------------------------------
// The description of a data set in its controls

TEST_F(StartUp, DescriptionOfEachDataSetGoesToItsOwnControls) {
  startWith(completeIni); // year-month-day dates
  char date[] = "2024-03-05";
  char time[] = "14:30:00";
  uint32_t start = 0;
  ASSERT_EQ(rtc2CRtc(date, time, &start), 0);

  const char *const exampleText = "ID: QX-314            Records: 9\n"
                                  "StartTime: 2024-03-05 14:30:00\n"
                                  "EndTime:   2024-03-05 14:32:00\n"
                                  "SampleRate:           00:01:00";

  auto *name1 = mainChild<QWidget>("MAIN_FILE1_NAME");
  auto *info1 = mainChild<QPlainTextEdit>("MAIN_FILE1_INFO");
  auto *name2 = mainChild<QWidget>("MAIN_FILE2_NAME");
  auto *info2 = mainChild<QPlainTextEdit>("MAIN_FILE2_INFO");
  ASSERT_TRUE(name1 && info1 && name2 && info2);
  auto nameText = [](QWidget *w) { return w->property("text").toString(); };

  std::strcpy(eId[0], "QX-314");
  eLength[0] = 9;
  eSampleRate[0] = 60;
  rtcPtr[0][0] = start;
  std::strcpy(fileName, "/home/user/logs/office.txt");
  setFile_description(0);
  EXPECT_EQ(info1->toPlainText(), exampleText);
  EXPECT_EQ(nameText(name1), "/home/user/logs/office.txt");
  EXPECT_TRUE(info2->toPlainText().isEmpty());
  EXPECT_TRUE(nameText(name2).isEmpty());

  // Data set 1 from its own descriptor; data set 0's controls keep their text.
  std::strcpy(eId[1], "LAB-2");
  eLength[1] = 0;
  eSampleRate[1] = 0;
  rtcPtr[1][0] = start; // ignored: an empty set starts at device time 0
  std::strcpy(fileName, "/home/user/logs/lab.txt");
  setFile_description(1);
  EXPECT_EQ(info2->toPlainText(), "ID: LAB-2             Records: 0\n"
                                  "StartTime: 2000-01-01 00:00:00\n"
                                  "EndTime:   2000-01-01 00:00:00\n"
                                  "SampleRate:           00:00:00");
  EXPECT_EQ(nameText(name2), "/home/user/logs/lab.txt");
  EXPECT_EQ(info1->toPlainText(), exampleText);
  EXPECT_EQ(nameText(name1), "/home/user/logs/office.txt");

  // A reset does not refresh the description.
  clearFile_InfoData(0);
  EXPECT_EQ(info1->toPlainText(), exampleText);
}

// ---------------------------------------------------------------------------
// Layout

struct WindowSize {
  int width, height;
  QSize size() const { return {width, height}; }
};

void PrintTo(const WindowSize &s, std::ostream *os) { *os << s.width << "x" << s.height; }

class StartUpLayout : public StartUp, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(StartUpLayout, ChartIsTheLargestControlAndEveryControlFitsTheWindow) {
  startWith(completeIni);
  QWidget *main = panelNamed("mainPanel");
  ASSERT_NE(main, nullptr);
  main->resize(GetParam().size());
  main->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(main->size(), GetParam().size()) << "the window cannot take this size";

  auto *graph = mainChild<QWidget>("MAIN_GRAPH");
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(graph->isVisible());
  const long long graphArea = 1LL * graph->width() * graph->height();
  const QRect window = main->rect();
  for (const Named &n : inventory) {
    if (std::strcmp(n.panel, "mainPanel") != 0)
      continue;
    SCOPED_TRACE(n.name);
    auto *w = mainChild<QWidget>(n.name);
    ASSERT_NE(w, nullptr);
    if (!w->isVisible())
      continue;
    EXPECT_FALSE(w->size().isEmpty()) << w->width() << "x" << w->height();
    const QRect placed(w->mapTo(main, QPoint(0, 0)), w->size());
    EXPECT_TRUE(window.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                         << placed.height();
    if (w != graph) {
      EXPECT_LT(1LL * w->width() * w->height(), graphArea);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartUpLayout, ::testing::Values(WindowSize{1024, 700}, WindowSize{1280, 800}),
                         [](const ::testing::TestParamInfo<WindowSize> &info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
