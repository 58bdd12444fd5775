// SPDX-License-Identifier: GPL-3.0-or-later
// The program right after start-up: every named control in place, every global
// in its first state, the settings read from local.ini, the data sets empty,
// and the main window laid out.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <ostream>
#include <qcustomplot.h>
#include <string>

#include "base/device_clock.h"
#include "core/state.h"
#include "data/datasets.h"
#include "display/state.h"
#include "link/state.h"
#include "seams/screen.h"
#include "support/program_fixture.h"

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
// through the Qt screen, so a panel built under the wrong name is caught.
QList<QWidget *> panelsNamed(const char *name) {
  // QApplication::topLevelWidgets also lists windows that are not on screen, so a panel that has
  // not been shown is found too. The result is the whole list and not the first match, so that a
  // caller can see a duplicate.
  QList<QWidget *> found;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name))
      found.append(w);
  return found;
}

// Null stands for both no panel and several panels of that name, so a caller's check against null
// also fails on a duplicate.
QWidget *panelNamed(const char *name) {
  const QList<QWidget *> found = panelsNamed(name);
  return found.size() == 1 ? found.front() : nullptr;
}

// The search goes through all levels below the main panel and takes the first child that has both
// the name and the type T. Null therefore means a missing panel, an unknown name or a control of
// another class; callers check it before use.
template <class T> T *mainChild(const char *name) {
  QWidget *main = panelNamed("mainPanel");
  return main ? main->findChild<T *>(QLatin1String(name)) : nullptr;
}

class StartUp : public ProgramTest {
protected:
  // GoogleTest runs the constructor before SetUp, so the flag is already false when the base
  // fixture's SetUp runs. Each test then starts the program itself, once it has settled what
  // local.ini holds.
  StartUp() { startAutomatically = false; }

  // The file has to be written first, because the settings the tests look at are read during
  // start-up.
  void startWith(const std::string &ini) {
    writeIni(ini);
    startProgram();
  }

  // The error boxes of start-up carry this path as their title.
  QString iniPath() const { return programDir.filePath("local.ini"); }
};

// ---------------------------------------------------------------------------
// The inventory

struct Named {
  // A name is looked up below this panel only, so a control that sits in the wrong panel counts as
  // missing.
  const char *panel;
  const char *name;
  const char *kind; // the Qt class the logic relies on
};

// Two tests walk this table: the inventory test takes every row, the layout test only the rows of
// mainPanel. A new row for the main panel is therefore also checked for its size and its place in
// the window.
const Named inventory[] = {
    {"mainPanel", "MAIN_GRAPH", "QCustomPlot"},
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

// Menu entries are QAction objects and not widgets, so they cannot stand in the inventory, whose
// lookup asks for QWidget children.
const char *const menuItems[] = {
    "MENU_LOAD_FIRST",     "MENU_LOAD_SECOND", "MENU_SAVE",   "MENU_PRINT",  "MENU_EXIT",   "MENU_AUTO_CONNECT",
    "MENU_LOGGER_SETTING", "MENU_ZOOM_0",      "MENU_ZOOM_1", "MENU_ZOOM_2", "MENU_ZOOM_3", "MENU_REDRAW",
    "MENU_COM1",           "MENU_COM2",        "MENU_COM3",   "MENU_COM4",   "MENU_COM5",   "MENU_COM6",
    "MENU_COM7",           "MENU_COM8",        "MENU_COM9",   "MENU_COM10",  "MENU_COM11",  "MENU_COM12",
    "MENU_COM13",          "MENU_COM14",       "MENU_COM15",  "MENU_COM16",
};

TEST_F(StartUp, EveryInventoryNameIsOneControlOfItsPanel) {
  startWith(completeIni);
  for (const Named &n : inventory) {
    SCOPED_TRACE(std::string(n.panel) + "/" + n.name);
    QWidget *panel = panelNamed(n.panel);
    ASSERT_NE(panel, nullptr);
    const QList<QWidget *> found = panel->findChildren<QWidget *>(QLatin1String(n.name));
    // This must stop the test and not merely report, because the next line takes the front of the
    // list, which is not allowed on an empty one.
    ASSERT_EQ(found.size(), 1) << "a name must lead to exactly one control";
    // inherits follows the chain of base classes, so a QPushButton satisfies a row that asks for
    // QAbstractButton, and a row with QWidget accepts any widget.
    EXPECT_TRUE(found.front()->inherits(n.kind)) << found.front()->metaObject()->className();
  }

  QWidget *main = panelNamed("mainPanel");
  ASSERT_NE(main, nullptr);
  // The CO2 scale is a third value axis of the chart itself, beside the
  // humidity axis; nothing covers it.
  auto *graph = mainChild<QCustomPlot>("MAIN_GRAPH");
  ASSERT_NE(graph, nullptr);
  // An axis is a QObject but not a widget, so it is searched for by its own class.
  const QList<QCPAxis *> co2 = graph->findChildren<QCPAxis *>("MAIN_CO2_AXIS");
  ASSERT_EQ(co2.size(), 1);
  // Sharing the axis rect makes the scale part of the same plot area. The next two checks place it
  // on the right side and keep it apart from yAxis2, which carries humidity.
  EXPECT_EQ(co2.front()->axisRect(), graph->axisRect());
  EXPECT_EQ(co2.front()->axisType(), QCPAxis::atRight);
  EXPECT_NE(co2.front(), graph->yAxis2);
  // The axis search above would not notice a widget of the same name, so the absence of one is
  // checked separately.
  EXPECT_TRUE(main->findChildren<QWidget *>("MAIN_CO2_AXIS").isEmpty());
  EXPECT_TRUE(main->findChildren<QWidget *>("MAIN_CO2_AXIS_COVER").isEmpty());

  const QList<QTimer *> timers = main->findChildren<QTimer *>("MAIN_TIMER");
  ASSERT_EQ(timers.size(), 1);
  // The interval is in milliseconds, so 100 means ten ticks a second.
  EXPECT_EQ(timers.front()->interval(), 100);

  for (const char *name : menuItems) {
    SCOPED_TRACE(name);
    EXPECT_EQ(main->findChildren<QAction *>(QLatin1String(name)).size(), 1);
  }

  // Each name is one window, and it is the Qt screen's own: a window left over
  // from an earlier screen would be found twice.
  for (const char *name : {"mainPanel", "statusPanel", "setupPanel"})
    EXPECT_EQ(panelsNamed(name).size(), 1) << name;
  // Comparing addresses ties the two ways of reaching a window together: the name found among the
  // top-level widgets and the reference handed out by the screen must lead to the same object.
  EXPECT_EQ(&qtScreen->mainWindow(), main);
  EXPECT_EQ(&qtScreen->statusPopup(), panelNamed("statusPanel"));
  EXPECT_EQ(&qtScreen->setupPanel(), panelNamed("setupPanel"));
}

// ---------------------------------------------------------------------------
// First values

struct FirstValue {
  const char *name;
  // A lambda without captures converts to this plain function pointer. The value is fetched when
  // the test calls it, after start-up, and not when the table is built; the cast to long long lets
  // flags, counters and enumerators share one column.
  long long (*read)();
  long long expected;
};

// The settings rows can only pass if the file was read: completeIni gives port 5, rate 60 and
// year-month-day, while a start without a file gives port 3, rate 2 and month-day-year.
const FirstValue firstValues[] = {
    {"session.wState", [] { return static_cast<long long>(session.wState); }, SESSION_IDLE},
    {"session.genTimer", [] { return static_cast<long long>(session.genTimer); }, 0},
    {"session.sendCmdTimer", [] { return static_cast<long long>(session.sendCmdTimer); }, 0},
    {"session.sendCmdChar", [] { return static_cast<long long>(session.sendCmdChar); }, 0},
    {"session.ackCmdChar", [] { return static_cast<long long>(session.ackCmdChar); }, 0},
    {"session.tick100msCnt", [] { return static_cast<long long>(session.tick100msCnt); }, 0},
    {"dataFlags.fileFirst", [] { return static_cast<long long>(dataFlags.fileFirst); }, 0},
    {"dataFlags.fileSecond", [] { return static_cast<long long>(dataFlags.fileSecond); }, 0},
    {"dataFlags.file1Saved", [] { return static_cast<long long>(dataFlags.file1Saved); }, 1},
    {"dataFlags.loggerConnected", [] { return static_cast<long long>(dataFlags.loggerConnected); }, 0},
    {"dataFlags.loggerDownloaded", [] { return static_cast<long long>(dataFlags.loggerDownloaded); }, 0},
    {"dataFlags.downloadCmd", [] { return static_cast<long long>(dataFlags.downloadCmd); }, 0},
    {"session.scanCOMPort", [] { return static_cast<long long>(session.scanCOMPort); }, 0},
    {"session.prePortNo", [] { return static_cast<long long>(session.prePortNo); }, 0},
    {"chart.updateCursorText", [] { return static_cast<long long>(chart.updateCursorText); }, 0},
    {"chart.plotTextHandle", [] { return static_cast<long long>(chart.plotTextHandle); }, -2},
    {"ports.COMPortOpened", [] { return static_cast<long long>(ports.COMPortOpened); }, 0},
    {"loggerSetup.lpSampleRate", [] { return static_cast<long long>(loggerSetup.lpSampleRate); }, 60}, // from local.ini
    {"ports.portNo", [] { return static_cast<long long>(ports.portNo); }, 5},                          // from local.ini
    {"ports.baudRate", [] { return static_cast<long long>(ports.baudRate); }, 9600},
    {"ports.parity", [] { return static_cast<long long>(ports.parity); }, 0},
    {"ports.dataBits", [] { return static_cast<long long>(ports.dataBits); }, 8},
    {"ports.stopBits", [] { return static_cast<long long>(ports.stopBits); }, 1},
    {"sLocal.dateFormat", [] { return static_cast<long long>(sLocal.dateFormat); }, DATE_FORMAT_YMD},
};

TEST_F(StartUp, GlobalsControlsAndDataSetsTakeTheirFirstState) {
  startWith(completeIni);
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();

  for (const FirstValue &v : firstValues)
    EXPECT_EQ(v.read(), v.expected) << v.name;
  // completeIni has no entry for this id, so the value does not come from the file.
  EXPECT_STREQ(loggerSetup.lpSetId, "QX-314");
  EXPECT_STREQ(sLocal.savePath, "/data/out");
  EXPECT_STREQ(sLocal.retrievePath, "/data/in");

  // Legend: each label and frame in the colour of its series.
  const struct {
    // These two index the legend arrays of the main window, while the names beside them lead to
    // the controls by the other route.
    int set, channel;
    const char *label, *frame;
    int colour;
  } legend[] = {
      {0, CHANNEL_TEMPERATURE, "MAIN_FILE1_TEMP_NAME", "MAIN_FILE1_TEMP_FRAME", 0x800000},
      {0, CHANNEL_CO2, "MAIN_FILE1_CO2_NAME", "MAIN_FILE1_CO2_FRAME", 0x808000},
      {0, CHANNEL_HUMIDITY, "MAIN_FILE1_RH_NAME", "MAIN_FILE1_RH_FRAME", 0x0000FF},
      {1, CHANNEL_TEMPERATURE, "MAIN_FILE2_TEMP_NAME", "MAIN_FILE2_TEMP_FRAME", 0xB000B0},
      {1, CHANNEL_CO2, "MAIN_FILE2_CO2_NAME", "MAIN_FILE2_CO2_FRAME", 0xA05A00},
      {1, CHANNEL_HUMIDITY, "MAIN_FILE2_RH_NAME", "MAIN_FILE2_RH_FRAME", 0x000080},
  };
  for (const auto &l : legend) {
    SCOPED_TRACE(l.label);
    auto *label = mainChild<QWidget>(l.label);
    auto *frame = mainChild<QFrame>(l.frame);
    ASSERT_TRUE(label && frame);
    // The Qt screen colours the series' own label and frame, not a neighbour's.
    EXPECT_EQ(label, mainWindow().legendName[l.set][l.channel]);
    // Both routes, the object name and the [set][channel] index, must end at the same widget. A
    // swapped index would otherwise go unseen, since each control on its own would still exist.
    EXPECT_EQ(frame, mainWindow().legendFrame[l.set][l.channel]);
    // A property that does not exist reads as 0. No series in the table has colour 0, so a frame
    // without the property fails here.
    EXPECT_EQ(frame->property("frameColor").toInt(), l.colour);
    // What is painted once the data set is shown, not only what was asked
    // for; with no data set shown yet the legend is dimmed.
    EXPECT_EQ(rgbOf(label->palette().color(QPalette::Active, QPalette::WindowText)), l.colour);
    // Dimming is the disabled state. That is why the colour above is read from the Active group by
    // name: the palette of a disabled widget answers from its Disabled group unless told
    // otherwise.
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(frame->isEnabled());
  }

  // Axis colours, titles and first ranges of the chart and of the CO2 scale.
  auto *graph = mainChild<QCustomPlot>("MAIN_GRAPH");
  ASSERT_NE(graph, nullptr);
  auto *co2 = graph->findChild<QCPAxis *>("MAIN_CO2_AXIS");
  ASSERT_NE(co2, nullptr);
  // The chart's own three axes and the added CO2 axis go through the same checks, so each row
  // holds the complete first look of one scale.
  const struct {
    QCPAxis *axis;
    int colour;
    const char *label;
    double min, max;
  } axes[] = {
      {graph->xAxis, 0x000000, "Record", 1, 1000},
      {graph->yAxis, 0x800000, "Temp.(C)", 0, 50},
      {graph->yAxis2, 0x0000FF, "Humidity (%)", 0, 100},
      {co2, 0x808000, "CO2 (ppm)", 0, 9999},
  };
  for (const auto &a : axes) {
    SCOPED_TRACE(a.label);
    EXPECT_TRUE(a.axis->visible());
    // QCustomPlot keeps the colour of the axis line and that of the tick labels separately;
    // setting one leaves the other as it was, so both are checked.
    EXPECT_EQ(rgbOf(a.axis->basePen().color()), a.colour);
    EXPECT_EQ(rgbOf(a.axis->tickLabelColor()), a.colour);
    EXPECT_EQ(a.axis->label(), a.label);
    EXPECT_DOUBLE_EQ(a.axis->range().lower, a.min);
    EXPECT_DOUBLE_EQ(a.axis->range().upper, a.max);
  }
  // The axes are set up before there is any curve to draw on them.
  EXPECT_EQ(graph->graphCount(), 0);

  // Zoom style 0, and only that one checked.
  const char *const zoomItems[] = {"MENU_ZOOM_0", "MENU_ZOOM_1", "MENU_ZOOM_2", "MENU_ZOOM_3"};
  for (int z = 0; z < 4; ++z) {
    auto *item = mainChild<QAction>(zoomItems[z]);
    ASSERT_NE(item, nullptr) << zoomItems[z];
    // Each item is compared with z == 0, so the loop catches a missing check mark on the first
    // item as well as a stray one on the other three.
    EXPECT_EQ(item->isChecked(), z == 0) << zoomItems[z];
  }

  // The hover labels are shown until the periodic refresh hides them.
  for (const char *tip : {"MAIN_FILE1_TIP", "MAIN_FILE2_TIP"}) {
    auto *w = mainChild<QWidget>(tip);
    ASSERT_NE(w, nullptr) << tip;
    // isHidden tells whether the label itself was hidden. isVisible would also depend on the main
    // window being on screen, which this test does not ask for.
    EXPECT_FALSE(w->isHidden()) << tip;
  }

  // Both data sets reset.
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE("data set " + std::to_string(s));
    EXPECT_EQ(dataSets.loggedLength[s], 0);
    EXPECT_EQ(dataSets.eLength[s], 0);
    EXPECT_EQ(dataSets.eSampleRate[s], 0);
    EXPECT_EQ(dataSets.eUnit[s], 'C');
    EXPECT_EQ(dataSets.currDeviceId[s], DEVICE_TYPE_CODE);
    EXPECT_STREQ(dataSets.eId[s], "");
    // The slots lie at the seams of the value arrays, which start 5333 apart. Counted from
    // vTemPtr, 5332 is the last slot before vTem2Ptr and 5333 its first, 10665 is the last before
    // vRhPtr, and 15999 is the last value of the block.
    for (int i : {0, 1, 5332, 5333, 10665, 15999}) {
      SCOPED_TRACE("slot " + std::to_string(i));
      // Record numbers count from 1, so slot 0 holds 1 and slot 15999 holds 16000.
      EXPECT_EQ(dataSets.xArrIdx[s][i], i + 1);
      EXPECT_EQ(dataSets.rtcPtr[s][i], 0u);
      EXPECT_EQ(dataSets.vTemPtr[s][i], EMPTY_VALUE); // runs through CO2 and humidity
      EXPECT_EQ(dataSets.vCO2Ptr[s][i], EMPTY_VALUE);
    }
    // These are cells of the same run, reached through their own pointers: vTem2Ptr[0] is
    // vTemPtr[5333], vRhPtr[0] is vTemPtr[10666] and vRhPtr[5333] is vTemPtr[15999].
    EXPECT_EQ(dataSets.vTem2Ptr[s][0], EMPTY_VALUE);
    EXPECT_EQ(dataSets.vRhPtr[s][0], EMPTY_VALUE);
    EXPECT_EQ(dataSets.vRhPtr[s][5333], EMPTY_VALUE);
  }

  // Storage: each block carved into times and the three value arrays, CO2 on
  // the humidity axis in its half of the static array.
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE("data set " + std::to_string(s));
    ASSERT_NE(dataSets.ldPtr[s], nullptr);
    // The times and the block have different element types, so the addresses are compared as void
    // pointers. The times take up the first 8000 doubles, which is 64000 bytes or 16000 times of
    // four bytes each.
    EXPECT_EQ(static_cast<void *>(dataSets.rtcPtr[s]), static_cast<void *>(dataSets.ldPtr[s]));
    // The offsets count doubles. The first two value arrays are 5333 long: 8000 + 5333 = 13333 and
    // 13333 + 5333 = 18666.
    EXPECT_EQ(dataSets.vTemPtr[s], dataSets.ldPtr[s] + 8000);
    EXPECT_EQ(dataSets.vTem2Ptr[s], dataSets.ldPtr[s] + 13333);
    EXPECT_EQ(dataSets.vRhPtr[s], dataSets.ldPtr[s] + 18666);
    EXPECT_EQ(dataSets.vCO2Ptr[s], dataStorage.arr_CO2value + s * DATASET_VALUES);
  }
  const double *lowest = std::min(dataSets.ldPtr[0], dataSets.ldPtr[1]);
  const double *highest = std::max(dataSets.ldPtr[0], dataSets.ldPtr[1]);
  // A block holds 8000 doubles of times and 16000 of values, 24000 together. Taking the lower and
  // the higher start first makes the check hold whichever block was allocated first.
  EXPECT_GE(highest - lowest, 24000) << "the two blocks overlap";

  // An empty table of five rows and an empty selector.
  auto *table = mainChild<QTableView>("MAIN_TABLE");
  // A view may exist without a model, so both are checked before the model is used.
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
  // Kept as text, so that a value which is not a number can be put in the file as well.
  const char *fileValue;
  int started;
};

// GoogleTest finds this function through the namespace of the type and uses it to show the
// parameter in a failure. Without it the struct would be printed as raw bytes.
void PrintTo(const PortCase &c, std::ostream *os) { *os << "COMPortNo = " << c.fileValue; }

// StartUp already brings in the GoogleTest base class, so only the parameter interface is added
// here. TestWithParam would bring that base in a second time.
class StartUpPort : public StartUp, public ::testing::WithParamInterface<PortCase> {};

TEST_P(StartUpPort, PortOutsideOneToSixteenBecomesThree) {
  // The lines end in a bare \n here and in \r\n in completeIni; both are read.
  startWith(std::string("[General]\nDate Format = Y-M-D\n[COMPort]\nCOMPortNo = ") + GetParam().fileValue +
            "\n[DataLoggerSET]\nSampleRate = 2\n");
  // A port out of range is replaced without any message, unlike a section that is missing.
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(ports.portNo, GetParam().started);
}

// 0 and 17 lie just outside the range, 1 and 16 just inside. COM7 gives 3 and not 7, so digits
// behind letters are not picked out.
INSTANTIATE_TEST_SUITE_P(Values, StartUpPort,
                         ::testing::Values(PortCase{"0", 3}, PortCase{"17", 3}, PortCase{"-1", 3}, PortCase{"1", 1},
                                           PortCase{"16", 16}, PortCase{"COM7", 3}),
                         [](const ::testing::TestParamInfo<PortCase> &info) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so the minus sign is spelt out: -1 becomes COMPortNo_minus1.
                           std::string name = "COMPortNo_";
                           for (const char *c = info.param.fileValue; *c; ++c)
                             name += *c == '-' ? std::string("minus") : std::string(1, *c);
                           return name;
                         });

// ---------------------------------------------------------------------------
// local.ini missing or incomplete

TEST_F(StartUp, WithoutIniOneError601TitledWithThePathAndBuiltInValues) {
  // No writeIni comes before this call, which is what leaves local.ini missing.
  startProgram();
  // A missing file gives a single box, not one for each section. The check must stop the test,
  // since the lines below index the list.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, ui::BoxRequest::Message);
  EXPECT_EQ(boxes[0].title, iniPath());
  EXPECT_EQ(boxes[0].text, "ERROR 601: Error reading ini file !");
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2);
  EXPECT_EQ(sLocal.dateFormat, DATE_FORMAT_MDY);
  EXPECT_STREQ(sLocal.savePath, "");
  // Start-up goes on to the end all the same.
  EXPECT_EQ(dataSets.vTemPtr[1][15999], EMPTY_VALUE);
}

TEST_F(StartUp, IniWithOnlyGeneralGivesTwoError602AndPortThree) {
  // The order is written in lower case here and still selects DATE_FORMAT_DMY below. The two paths
  // are left out as well, and no box complains about them.
  startWith("[General]\nDate Format = d-m-y\n");
  ASSERT_EQ(boxes.size(), 2u);
  // The boxes come in the order of the sections, the port before the sample rate, so the index
  // tells which one is meant.
  EXPECT_EQ(boxes[0].text, "ERROR 602: Error reading [COMPort] items !");
  EXPECT_EQ(boxes[1].text, "ERROR 602: Error reading [DataLoggerSET] items !");
  for (const ui::BoxRequest &b : boxes) {
    EXPECT_EQ(b.kind, ui::BoxRequest::Message);
    EXPECT_EQ(b.title, iniPath());
  }
  EXPECT_EQ(ports.portNo, 3);
  EXPECT_EQ(loggerSetup.lpSampleRate, 2);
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

  // Text and colour both differ from the first message, so neither can pass by being left over
  // from it.
  sendUserMessage("Cannot connect Datalogger!", 0xFF0000);
  EXPECT_EQ(line->text(), "Cannot connect Datalogger!");
  // The colour is checked twice, as the fixture reports it and as the label's palette paints it.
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
  // rtc2CRtc returns 0 on success and leaves the device time in start. The text has to follow the
  // date order in force, here the one from completeIni.
  ASSERT_EQ(rtc2CRtc(date, time, &start), 0);

  // The figures follow from the descriptor filled in below. Three values make a record, so a
  // length of 9 gives 3 records; the last one lies two steps of 60 seconds after the first, which
  // moves 14:30:00 to 14:32:00.
  const char *const exampleText = "ID: QX-314            Records: 3\n"
                                  "StartTime: 2024-03-05 14:30:00\n"
                                  "EndTime:   2024-03-05 14:32:00\n"
                                  "SampleRate:           00:01:00";

  auto *name1 = mainChild<QWidget>("MAIN_FILE1_NAME");
  auto *info1 = mainChild<QPlainTextEdit>("MAIN_FILE1_INFO");
  auto *name2 = mainChild<QWidget>("MAIN_FILE2_NAME");
  auto *info2 = mainChild<QPlainTextEdit>("MAIN_FILE2_INFO");
  ASSERT_TRUE(name1 && info1 && name2 && info2);
  // The text is read as a Qt property, so the name controls need not be of a particular class.
  auto nameText = [](QWidget *w) { return w->property("text").toString(); };

  std::strcpy(dataSets.eId[0], "QX-314");
  dataSets.eLength[0] = 9;
  dataSets.eSampleRate[0] = 60;
  dataSets.rtcPtr[0][0] = start;
  // Both data sets share this one path buffer, so it has to be filled just before the description
  // of the set it belongs to.
  std::strcpy(dataSets.fileName, "/home/user/logs/office.txt");
  setFile_description(0);
  EXPECT_EQ(info1->toPlainText(), exampleText);
  EXPECT_EQ(nameText(name1), "office.txt — /home/user/logs") << "the name first";
  // Only the controls of data set 0 may have changed so far.
  EXPECT_TRUE(info2->toPlainText().isEmpty());
  EXPECT_TRUE(nameText(name2).isEmpty());

  // Data set 1 from its own descriptor; data set 0's controls keep their text.
  std::strcpy(dataSets.eId[1], "LAB-2");
  dataSets.eLength[1] = 0;
  dataSets.eSampleRate[1] = 0;
  dataSets.rtcPtr[1][0] = start; // ignored: an empty set starts at device time 0
  std::strcpy(dataSets.fileName, "/home/user/logs/lab.txt");
  setFile_description(1);
  // With no records the end equals the start. The id is padded to a fixed width: the shorter LAB-2
  // is followed by one more space than QX-314, so Records stays in its column.
  EXPECT_EQ(info2->toPlainText(), "ID: LAB-2             Records: 0\n"
                                  "StartTime: 2000-01-01 00:00:00\n"
                                  "EndTime:   2000-01-01 00:00:00\n"
                                  "SampleRate:           00:00:00");
  EXPECT_EQ(nameText(name2), "lab.txt — /home/user/logs");
  EXPECT_EQ(info1->toPlainText(), exampleText);
  // The shared path buffer now holds lab.txt, so this shows that the first name was not drawn
  // again from it.
  EXPECT_EQ(nameText(name1), "office.txt — /home/user/logs") << "the name first";

  // A reset does not refresh the description.
  clearFile_InfoData(0);
  // The old text stays until setFile_description is called again, so code that clears a set must
  // make that call itself if the controls are to follow.
  EXPECT_EQ(info1->toPlainText(), exampleText);
}

// A data set's file named where room is short: the name stays whole and
// first, the folder gives way in its middle, and a name without a folder (an
// archive range's) is shown as it is.
TEST_F(StartUp, AFileIsNamedFirstAndItsFolderShortenedInTheMiddle) {
  // All widths below are measured with this font and not given in pixels, so the test does not
  // depend on which font is installed.
  const QFontMetrics metrics(mainWindow().font());
  const QString path = "/home/teacher/Documents/loggers/room-12/office.txt";
  const QString whole = "office.txt \u2014 /home/teacher/Documents/loggers/room-12";
  // A width exactly equal to the full text is still enough; nothing is shortened at the limit.
  EXPECT_EQ(ui::nameFirst(path, metrics, metrics.horizontalAdvance(whole)), whole);
  const int narrow = metrics.horizontalAdvance("office.txt \u2014 /home/teach\u2026");
  const QString shortened = ui::nameFirst(path, metrics, narrow);
  EXPECT_TRUE(shortened.startsWith("office.txt \u2014 /")) << shortened.toStdString();
  EXPECT_TRUE(shortened.contains("\u2026")) << shortened.toStdString();
  EXPECT_TRUE(shortened.endsWith("12")) << "the folder's end stays: " << shortened.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(shortened), narrow);
  // When only the name fits, the folder goes completely, together with the dash before it.
  EXPECT_EQ(ui::nameFirst(path, metrics, metrics.horizontalAdvance("office.txt")), "office.txt");
  // Ten pixels are far too few for this text, yet it comes back uncut: a name is never shortened,
  // only a folder.
  EXPECT_EQ(ui::nameFirst("Archive: QX-314 recording 1", metrics, 10), "Archive: QX-314 recording 1");

  // The box itself: shortened to its width, whole in its tooltip, and the
  // logic reads the path back whole.
  mainWindow().resize(1366, 768);
  // The box has to be on screen for the visibility check below and for its layout to take effect.
  mainWindow().show();
  std::strcpy(dataSets.fileName, path.toLocal8Bit().constData());
  setFile_description(0);
  ui::PathField *box = mainWindow().fileName[0];
  // The width is enough for a folder cut off after /home/ and 20 pixels more, well short of the
  // whole path, so the box has to shorten it.
  box->resize(metrics.horizontalAdvance("office.txt \u2014 /home/\u2026") + 20, box->height());
  QApplication::processEvents(); // a box not yet laid out is told its size when it is
  ASSERT_TRUE(box->isVisible());
  EXPECT_TRUE(box->text().startsWith("office.txt \u2014 ")) << box->text().toStdString();
  EXPECT_TRUE(box->text().contains("\u2026")) << box->text().toStdString() << " in " << box->width();
  EXPECT_EQ(box->toolTip(), path);
  // The name is read back through the screen as the full path, not as the shortened text that the
  // box displays.
  EXPECT_EQ(qtScreen->dataSetName(0), path.toStdString());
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
  // Handles the events still waiting after show, so that the positions measured below are those of
  // the finished layout.
  QCoreApplication::processEvents();
  // A window does not shrink below the minimum its layout enforces, so a size that differs here
  // means the controls need more room than asked for.
  EXPECT_EQ(main->size(), GetParam().size()) << "the window cannot take this size";

  auto *graph = mainChild<QWidget>("MAIN_GRAPH");
  ASSERT_NE(graph, nullptr);
  ASSERT_TRUE(graph->isVisible());
  const long long graphArea = 1LL * graph->width() * graph->height();
  const QRect window = main->rect();
  for (const Named &n : inventory) {
    // strcmp compares the characters; two equal literals need not have the same address.
    if (std::strcmp(n.panel, "mainPanel") != 0)
      continue;
    SCOPED_TRACE(n.name);
    auto *w = mainChild<QWidget>(n.name);
    ASSERT_NE(w, nullptr);
    // A hidden control takes no part in the layout, so its size and position say nothing and it is
    // passed over.
    if (!w->isVisible())
      continue;
    EXPECT_FALSE(w->size().isEmpty()) << w->width() << "x" << w->height();
    // A widget's own position is relative to its direct parent. Mapping its corner to the main
    // panel makes controls nested in different containers comparable with the window.
    const QRect placed(w->mapTo(main, QPoint(0, 0)), w->size());
    EXPECT_TRUE(window.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                         << placed.height();
    // The chart is left out because it cannot be smaller than itself; every other visible control
    // must be strictly smaller in area.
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
