// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/series_style.h"
#include "base/state.h"
#include "data/data_file.h"
#include "ui/chart_view.h"
#include "ui/co2_band_legend.h"
#include "ui/path_field.h"
#include "ui/record_table_model.h"
#include "ui/shortcuts.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Builds the main window's menus, chart side, side panel and status line, and keeps the splitter's
// shares as the window changes size. The constructor makes the menus first, then the widgets from
// left to right, and leaves them in public pointers for others to connect; the one connection made
// here notes that the user moved the splitter. Until that happens, each resize shares out the
// width again. Closing, resizing and palette changes are passed on as signals.
template <class W> W *named(W *w, const QString &name) {
  w->setObjectName(name);
  return w;
}

// The menu owns the action. The name is copied into a QString, so a pointer into a temporary, as
// the port loop passes, lasts long enough.
QAction *menuAction(QMenu *menu, const char *name, const QString &text, bool checkable = false) {
  QAction *a = menu->addAction(text);
  a->setObjectName(QLatin1String(name));
  a->setCheckable(checkable);
  return a;
}

// A child label that serves as a tip. It lies in no layout, so its user has to place, size and
// show it. Mouse events pass through it, so it does not take the pointer from the widget beneath,
// and the filled background keeps that widget from showing through.
QLabel *hoverTip(QWidget *parent, const char *name) {
  auto *tip = named(new QLabel(parent), QLatin1String(name));
  tip->setAutoFillBackground(true);
  tip->setMargin(2);
  tip->setFrameShape(QFrame::Box);
  tip->setAttribute(Qt::WA_TransparentForMouseEvents);
  tip->hide();
  return tip;
}

// Parts of the legend's object names, in the channel order that legendFrame, legendName and
// showChannel share.
constexpr const char *legendChannels[3] = {"TEMP", "CO2", "RH"};

} // namespace

// Creates the actions with their names and shortcuts and connects none of them. The constructor
// calls this before it makes any widget, so the widget pointers must not be used in here.
void MainWindow::buildMenuBar() {
  QMenuBar *bar = menuBar();
  bar->setObjectName("MAIN_MENU_BAR");

  QMenu *file = bar->addMenu(TEXT_MENU_FILE);
  file->menuAction()->setObjectName("MENU_FILE");
  loadFirst = menuAction(file, "MENU_LOAD_FIRST", TEXT_MENU_LOAD_FIRST);
  loadFirst->setShortcut(QKeySequence::Open);
  loadSecond = menuAction(file, "MENU_LOAD_SECOND", TEXT_MENU_LOAD_SECOND);
  save = menuAction(file, "MENU_SAVE", TEXT_MENU_SAVE);
  save->setShortcut(QKeySequence::Save);
  exportCsv = menuAction(file, "MENU_EXPORT_CSV", TEXT_EXPORT_CSV);
  exportCsv->setShortcut(shortcut::exportCsv);
  report = menuAction(file, "MENU_REPORT", TEXT_REPORT);
  siteReport = menuAction(file, "MENU_SITE_REPORT", TEXT_SITE_REPORT);
  importArchive = menuAction(file, "MENU_IMPORT_ARCHIVE", TEXT_MENU_IMPORT_ARCHIVE);
  file->addSeparator();
  print = menuAction(file, "MENU_PRINT", TEXT_MENU_PRINT);
  print->setShortcut(QKeySequence::Print);
  printChart = menuAction(file, "MENU_PRINT_CHART", TEXT_MENU_PRINT_CHART);
  file->addSeparator();
  exit = menuAction(file, "MENU_EXIT", TEXT_MENU_EXIT);
  exit->setShortcut(QKeySequence::Quit);

  QMenu *port = bar->addMenu(TEXT_MENU_PORT);
  port->menuAction()->setObjectName("MENU_PORT");
  // A dimmed port tells why when the pointer rests on it.
  port->setToolTipsVisible(true);
  autoConnect = menuAction(port, "MENU_AUTO_CONNECT", TEXT_MENU_AUTO_CONNECT);
  port->addSeparator();
  // Ports count from 1 and index the array directly, so slot 0 is null and a loop over the array
  // has to skip it.
  comPort[0] = nullptr;
  // The ports share no action group, so Qt does not untick one when another is ticked.
  for (int n = 1; n <= 16; ++n)
    comPort[n] = menuAction(port, QString("MENU_COM%1").arg(n).toLatin1().constData(), QString("COM%1").arg(n), true);

  QMenu *logger = bar->addMenu(TEXT_MENU_LOGGER);
  logger->menuAction()->setObjectName("MENU_LOGGER");
  // The buttons' two commands, for the keyboard.
  connectItem = menuAction(logger, "MENU_CONNECT", TEXT_CONNECT);
  connectItem->setShortcut(shortcut::connect);
  downloadItem = menuAction(logger, "MENU_DOWNLOAD", TEXT_DOWNLOAD);
  downloadItem->setShortcut(shortcut::download);
  logger->addSeparator();
  loggerSetting = menuAction(logger, "MENU_LOGGER_SETTING", TEXT_MENU_LOGGER_SETTING);
  loggerSetting->setShortcut(shortcut::loggerSettings);
  wireTranscript = menuAction(logger, "MENU_WIRE_TRANSCRIPT", TEXT_MENU_WIRE_TRANSCRIPT, true);
  archive = menuAction(logger, "MENU_ARCHIVE", TEXT_MENU_ARCHIVE);
  archive->setShortcut(shortcut::archive);

  QMenu *chart = bar->addMenu(TEXT_MENU_CHART);
  chart->menuAction()->setObjectName("MENU_CHART");
  zoom[0] = menuAction(chart, "MENU_ZOOM_0", TEXT_MENU_ZOOM_RECTANGLE, true);
  zoom[1] = menuAction(chart, "MENU_ZOOM_1", TEXT_MENU_ZOOM_TIME, true);
  zoom[2] = menuAction(chart, "MENU_ZOOM_2", TEXT_MENU_ZOOM_VALUES, true);
  zoom[3] = menuAction(chart, "MENU_ZOOM_3", TEXT_MENU_ZOOM_PAN, true);
  // One style at a time: radio items.
  auto *zoomStyles = new QActionGroup(chart);
  zoomStyles->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  // No style is checked here, so the group starts without a choice until other code checks one.
  for (QAction *style : zoom)
    zoomStyles->addAction(style);
  zoomBack = menuAction(chart, "MENU_ZOOM_BACK", TEXT_MENU_ZOOM_BACK);
  zoomBack->setShortcut(shortcut::zoomBack);
  zoomBack->setToolTip(TEXT_TIP_ZOOM_BACK);
  chart->addSeparator();
  alignDays = menuAction(chart, "MENU_ALIGN_DAYS", TEXT_MENU_ALIGN_DAYS, true);
  alignDays->setToolTip(TEXT_TIP_ALIGN_DAYS);
  commonTime = menuAction(chart, "MENU_COMMON_TIME", TEXT_MENU_COMMON_TIME, true);
  commonTime->setToolTip(TEXT_TIP_COMMON_TIME);
  chart->addSeparator();
  co2BandsItem = menuAction(chart, "MENU_CO2_BANDS", TEXT_MENU_CO2_BANDS, true);
  // Nothing is connected yet, so this tick reaches no slot; code that draws the bands has to read
  // the state at the start. The same holds for the decay marks below.
  co2BandsItem->setChecked(true);
  decayMarksItem = menuAction(chart, "MENU_DECAYS", TEXT_MENU_DECAYS, true);
  decayMarksItem->setChecked(true);
  redraw = menuAction(chart, "MENU_REDRAW", TEXT_MENU_REDRAW);
  redraw->setShortcut(QKeySequence::Refresh);
  chart->addSeparator();
  statistics = menuAction(chart, "MENU_STATISTICS", TEXT_MENU_STATISTICS);
  statistics->setShortcut(shortcut::statistics);

  QMenu *settings = bar->addMenu(TEXT_MENU_SETTINGS);
  settings->menuAction()->setObjectName("MENU_SETTINGS");
  dateFormatMenu = settings->addMenu(TEXT_MENU_DATE_FORMAT);
  dateFormatMenu->menuAction()->setObjectName("MENU_DATE_FORMAT");
  auto *orders = new QActionGroup(dateFormatMenu);
  // The rows stand in menu order, while dateFormat is indexed by the order's value. The three
  // DATE_FORMAT values must therefore differ and lie within 0 to 2.
  const struct {
    unsigned char order;
    const char *name;
    const char *label;
  } dateOrders[] = {{DATE_FORMAT_YMD, "MENU_DATE_FORMAT_YMD", TEXT_MENU_DATE_YMD},
                    {DATE_FORMAT_DMY, "MENU_DATE_FORMAT_DMY", TEXT_MENU_DATE_DMY},
                    {DATE_FORMAT_MDY, "MENU_DATE_FORMAT_MDY", TEXT_MENU_DATE_MDY}};
  for (const auto &d : dateOrders) {
    dateFormat[d.order] =
        menuAction(dateFormatMenu, d.name, QString(d.label).arg(QLatin1String(dateOrderWord(d.order))), true);
    orders->addAction(dateFormat[d.order]);
  }

  QMenu *help = bar->addMenu(TEXT_MENU_HELP);
  help->menuAction()->setObjectName("MENU_HELP");
  quickStart = menuAction(help, "MENU_QUICK_START", TEXT_MENU_QUICK_START);
  quickStart->setShortcut(QKeySequence::HelpContents);
  about = menuAction(help, "MENU_ABOUT", TEXT_MENU_ABOUT);
}

// One data set's box: file name, description and the legend of its series.
QWidget *MainWindow::buildDataSetBox(int set) {
  // The prefix keeps the two boxes' object names apart: set 1 with channel 1 gives
  // MAIN_FILE2_CO2_FRAME.
  const QString prefix = set == 0 ? "MAIN_FILE1_" : "MAIN_FILE2_";
  auto *box = new QGroupBox(set == 0 ? TEXT_DATA_SET_1_BOX : TEXT_DATA_SET_2_BOX);
  auto *grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);

  auto *name = named(new PathField, prefix + "NAME");
  name->setReadOnly(true);
  // Read-only text needs no keyboard, so Tab passes over it, as it does over the description
  // below.
  name->setFocusPolicy(Qt::NoFocus);
  name->setPlaceholderText(TEXT_NO_DATA);
  grid->addWidget(name, 0, 0, 1, 6);
  fileName[set] = name;

  auto *info = named(new QPlainTextEdit, prefix + "INFO");
  info->setReadOnly(true);
  info->setFocusPolicy(Qt::NoFocus);
  info->setLineWrapMode(QPlainTextEdit::NoWrap);
  info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The font has to be set before the line height is measured, or the box would be sized for
  // another font.
  info->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const int lineHeight = info->fontMetrics().lineSpacing();
  // Four lines plus 12 pixels: a line spacing of 15 gives a height of 72. With the vertical scroll
  // bar off, no bar shows that a text runs longer.
  info->setFixedHeight(lineHeight * 4 + 12);
  grid->addWidget(info, 1, 0, 1, 6);
  fileInfo[set] = info;

  // Channel c takes the grid columns 2c and 2c + 1, the frame and then its name: CO2, with c = 1,
  // lies in columns 2 and 3. The file name and the description above span all six columns.
  for (int c = 0; c < 3; ++c) {
    auto *frame = named(new QFrame, prefix + legendChannels[c] + "_FRAME");
    frame->setFixedSize(22, 12);
    frame->setFrameShape(QFrame::Box);
    grid->addWidget(frame, 2, c * 2);
    legendFrame[set][c] = frame;
    auto *label = named(new QLabel(wSeriesName[c]), prefix + legendChannels[c] + "_NAME");
    grid->addWidget(label, 2, c * 2 + 1);
    legendName[set][c] = label;
  }
  // The last name's column takes the spare width, so the frames and names before it stay close
  // together.
  grid->setColumnStretch(5, 1);
  return box;
}

// Widgets made without a parent get one when they are added to a layout or to the splitter. The
// order of adding matters in the splitter: the chart's side is index 0 and the side panel index 1,
// and both the stretch factors and fitSplitter count on it.
MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
  setObjectName("mainPanel");
  setWindowTitle(programTitle());
  buildMenuBar();

  // The chart and the side panel share the width through a splitter the
  // user may move; the chart takes what the window gains.
  splitter = named(new QSplitter(Qt::Horizontal), "MAIN_SPLITTER");
  // Neither side can be dragged down to nothing; a drag stops at the side's minimum width.
  splitter->setChildrenCollapsible(false);
  auto *central = new QWidget;
  central->setObjectName("mainCentral");
  setCentralWidget(central);
  auto *columns = new QHBoxLayout(central);
  columns->setContentsMargins(6, 6, 6, 6);
  columns->addWidget(splitter);

  // Left: the chart with its CO2 scale, and the chart's switches below it,
  // in a window of its own whose dock area holds the Statistics: they lie
  // below the chart only, so the side panel keeps the window's height and a
  // laptop's short screen holds both.
  chartWindow = named(new QMainWindow, "MAIN_CHART_WINDOW");
  // A QMainWindow is a top-level window by default. Qt::Widget clears that, so it sits in the
  // splitter as an ordinary child.
  chartWindow->setWindowFlags(Qt::Widget);
  auto *leftWidget = named(new QWidget, "MAIN_CHART_SIDE");
  auto *left = new QVBoxLayout(leftWidget);
  left->setContentsMargins(0, 0, 0, 0);
  chartWindow->setCentralWidget(leftWidget);
  splitter->addWidget(chartWindow);
  graph = new ChartView;
  graph->setMinimumSize(CHART_MIN_WIDTH, 300);
  graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The chart alone has a stretch here, so it takes the height that the switches and the band
  // legend leave.
  left->addWidget(graph, 1);

  auto *switches = new QHBoxLayout;
  left->addLayout(switches);
  xAxisMode = named(new QCheckBox(TEXT_TIME_AXIS_SWITCH), "MAIN_XAXIS_MODE");
  switches->addWidget(xAxisMode);
  xAxisDate = named(new QLabel, "MAIN_XAXIS_DATE");
  xAxisDate->setMinimumWidth(100);
  switches->addWidget(xAxisDate);
  switches->addSpacing(12);
  showChannel[0] = named(new QCheckBox(TEXT_SHOW_TEMPERATURE), "MAIN_SHOW_TEMPERATURE");
  showChannel[1] = named(new QCheckBox(TEXT_SHOW_CO2), "MAIN_SHOW_CO2");
  showChannel[2] = named(new QCheckBox(TEXT_SHOW_HUMIDITY), "MAIN_SHOW_HUMIDITY");
  for (QCheckBox *b : showChannel) {
    b->setChecked(true);
    switches->addWidget(b);
  }
  switches->addStretch(1);
  cursorSwitch = named(new QCheckBox(TEXT_CURSOR_SWITCH), "MAIN_CURSOR_SWITCH");
  switches->addWidget(cursorSwitch);
  co2BandLegend = new Co2BandLegend;
  left->addWidget(co2BandLegend);

  // Right: the two data sets, the commands and the record table.
  auto *right = new QVBoxLayout;
  sidePanel = named(new QWidget, "MAIN_SIDE_PANEL");
  sidePanel->setLayout(right);
  sidePanel->setMinimumWidth(SIDE_MIN_WIDTH);
  right->setContentsMargins(0, 0, 0, 0);
  splitter->addWidget(sidePanel);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  // The user's move of the splitter is kept over later resizes.
  connect(splitter, &QSplitter::splitterMoved, this, [this] { splitterMovedByUser_ = true; });
  right->addWidget(buildDataSetBox(0));
  right->addWidget(buildDataSetBox(1));

  auto *buttons = new QGridLayout;
  right->addLayout(buttons);
  connectButton = named(new QPushButton(TEXT_CONNECT), "MAIN_CONNECT");
  connectButton->setToolTip(TEXT_TIP_CONNECT);
  downloadButton = named(new QPushButton(TEXT_DOWNLOAD), "MAIN_DOWNLOAD");
  downloadButton->setToolTip(TEXT_TIP_DOWNLOAD);
  redrawButton = named(new QPushButton(TEXT_BUTTON_REDRAW), "MAIN_REDRAW");
  redrawButton->setToolTip(TEXT_TIP_REDRAW);
  clearButton = named(new QPushButton(TEXT_BUTTON_CLEAR), "MAIN_CLEAR");
  clearButton->setToolTip(TEXT_TIP_CLEAR);
  buttons->addWidget(connectButton, 0, 0);
  buttons->addWidget(downloadButton, 0, 1);
  buttons->addWidget(redrawButton, 1, 0);
  buttons->addWidget(clearButton, 1, 1);

  auto *tableRow = new QHBoxLayout;
  right->addLayout(tableRow);
  tableRow->addWidget(new QLabel(TEXT_TABLE_SHOWS));
  tableSelect = named(new QComboBox, "MAIN_TABLE_SELECT");
  // The width follows from the 20 characters set below and not from the longest entry, so a long
  // entry cannot widen the side panel.
  tableSelect->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  tableSelect->setMinimumContentsLength(20);
  tableRow->addWidget(tableSelect, 1);

  table = named(new QTableView, "MAIN_TABLE");
  tableModel = new RecordTableModel(table);
  table->setModel(tableModel);
  table->verticalHeader()->hide();
  // Fixed row heights: the view never measures the rows it does not show.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // With a font height of 15, each row is 21 pixels high.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Date and time keep the width of their texts; the number columns share the
  // rest. Widths come from the font, never from the rows, which may be thousands.
  QHeaderView *columnsHeader = table->horizontalHeader();
  // Stretch goes to all columns first and the loop then fixes two of them; in the other order this
  // call would undo the loop. The model is already set, because a single column can only be given
  // a mode once it exists.
  columnsHeader->setSectionResizeMode(QHeaderView::Stretch);
  // Space around the sample text: a header margin of 4 gives 2 * 4 + 8 = 16 pixels. Column 1 is
  // measured by a date of ten characters, column 2 by a time of eight.
  const int padding = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
  for (int column : {1, 2}) {
    columnsHeader->setSectionResizeMode(column, QHeaderView::Fixed);
    columnsHeader->resizeSection(
        column, table->fontMetrics().horizontalAdvance(column == 1 ? "8888-88-88" : "88:88:88") + padding);
  }
  table->setMinimumHeight(150);
  right->addWidget(table, 1);

  // Status line and port status.
  QStatusBar *status = statusBar();
  message = named(new QLabel, "MAIN_MESSAGE");
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A temporary message of the status bar would cover this label, while the port status, added as
  // permanent, stays visible at the right.
  status->addWidget(message, 1);
  portStatus = named(new QLabel, "MAIN_PORT_STATUS");
  portStatus->setMinimumWidth(160);
  status->addPermanentWidget(portStatus);

  // As children of the central widget made after the splitter, the tips stack above it, and they
  // are placed in the central widget's coordinates.
  fileTip[0] = hoverTip(central, "MAIN_FILE1_TIP");
  fileTip[1] = hoverTip(central, "MAIN_FILE2_TIP");

  // The statistics lie beside the chart, never over it; the user may move
  // them to another side or float them.
  statisticsDock = named(new QDockWidget(TEXT_STATISTICS_TITLE, chartWindow), "STATISTICS_DOCK");
  statisticsDock->setAllowedAreas(Qt::AllDockWidgetAreas);
  // The dock belongs to the inner window, so its other sides are the sides of the chart and never
  // those of the side panel.
  chartWindow->addDockWidget(Qt::BottomDockWidgetArea, statisticsDock);
  statisticsDock->hide();

  timer = named(new QTimer(this), "MAIN_TIMER");
  // The timer is only set up here; whoever uses it connects timeout and starts it.
  timer->setInterval(100);
  timer->setTimerType(Qt::PreciseTimer);

  // This is wider than NARROW_WIDTH, so the first fit gives the side panel its full 420 pixels,
  // unless the splitter was kept as moved.
  resize(1280, 800);
}

// Every close is refused, also one that code asks for with close(), which does no more than emit
// the signal again.
void MainWindow::closeEvent(QCloseEvent *event) {
  event->ignore();
  emit closeRequested();
}

// The side panel keeps its width while the window is wide; below
// NARROW_WIDTH the chart keeps the width it had there and the side panel, with
// the table, takes what is left of the window, down to its minimum.
void MainWindow::fitSplitter() {
  if (splitterMovedByUser_)
    return;
  // The width the two sides share, without the handle between them.
  const int total = splitter->width() - splitter->handleWidth();
  // Before the layout has given the splitter a width there is nothing to share out.
  if (total <= 0)
    return;
  // The chart's width in a window exactly NARROW_WIDTH wide. What lies outside the splitter is
  // taken off as well: with 12 pixels of margins and a handle of 5 the result is 1100 - 420 - 12 -
  // 5 = 663.
  const int chartAtNarrow = NARROW_WIDTH - SIDE_WIDTH - (width() - splitter->width()) - splitter->handleWidth();
  // With those numbers a window of 1000 has a total of 983, so the side panel gets 983 - 663 =
  // 320. At 900 it would get 220 and is held at 280, and from there on the chart shrinks, here to
  // 603. At 1100 both branches give 420, so nothing jumps.
  const int side = width() >= NARROW_WIDTH ? SIDE_WIDTH : std::max(SIDE_MIN_WIDTH, total - chartAtNarrow);
  // setSizes does not emit splitterMoved, so this call does not count as the user's move and later
  // resizes still fit.
  splitter->setSizes({total - side, side});
}

// The sides are fitted before the signal goes out, so its receivers find the splitter's new sizes.
void MainWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  fitSplitter();
  emit resized();
}

} // namespace ui

namespace ui {

// The base class has to see every kind of change, and palette changes alone are passed on. One set
// by code counts too, so a slot that gives this window a different palette leads back here.
void MainWindow::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::PaletteChange)
    emit themeChanged();
}

} // namespace ui
