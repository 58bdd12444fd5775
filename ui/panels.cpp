/*
 * Builds a main window and two pop-up dialogs in code and leaves their behaviour to whoever
 * installs the handlers. The create functions return only the window, so its controls and menu
 * entries have to be looked up by object name, which comes from controlName and menuItemName.
 * Close boxes, Escape in the dialogs and resizes of the main window go to onPanelEvent as event
 * numbers; a close request is refused, so hiding a window is the handler's task. The windows are
 * returned hidden and without a parent, and the caller owns them.
 */
#include "ui/panels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "ui/control_ids.h"

namespace ui {

MainPanelWindow::MainPanelWindow(QWidget *parent) : QMainWindow(parent) {}

// Each click on the close box is reported anew. With no handler installed the click has no effect
// at all.
void MainPanelWindow::closeEvent(QCloseEvent *event) {
  // The logic decides whether the program ends; the window itself never closes.
  event->ignore();
  if (onPanelEvent)
    onPanelEvent(EVENT_CLOSE);
}

// The base class handles the event first. The handler then runs inside the resize event, so a
// resize of this window from within it would come back here.
void MainPanelWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  if (onPanelEvent)
    onPanelEvent(EVENT_PANEL_SIZE);
}

PopupPanel::PopupPanel(QWidget *parent) : QDialog(parent) {}

// The base version is left out on purpose of the event flow: QDialog::closeEvent calls reject(),
// which would report the same click a second time.
void PopupPanel::closeEvent(QCloseEvent *event) {
  event->ignore();
  if (onPanelEvent)
    onPanelEvent(EVENT_CLOSE);
}

// QDialog::reject() is not called, so Escape neither hides the dialog nor ends an exec() loop. The
// handler decides that, just as for the close box.
void PopupPanel::reject() {
  if (onPanelEvent)
    onPanelEvent(EVENT_CLOSE);
}

namespace {

const char *ctrl(int panel, int id) { return controlName(panel, id); }

// The name is looked up from the panel and control number together, so the id passed must belong
// to that panel. The same pointer comes back, which allows creating, naming and adding a widget in
// one expression.
template <class W> W *named(W *w, int panel, int id) {
  w->setObjectName(QString::fromLatin1(ctrl(panel, id)));
  return w;
}

// The menu owns the action. It is returned so that a shortcut can be set in the same statement,
// and otherwise the caller need not keep it.
QAction *menuAction(QMenu *menu, int item, const QString &text, bool checkable = false) {
  QAction *a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(menuItemName(item)));
  a->setCheckable(checkable);
  return a;
}

// No action is stored and no signal connected here. The object names are the way to reach an entry
// later, so each number needs a distinct name from menuItemName.
void buildMenuBar(QMainWindow *w) {
  QMenuBar *bar = w->menuBar();
  bar->setObjectName("MAIN_MENU_BAR");

  QMenu *file = bar->addMenu("&File");
  file->menuAction()->setObjectName(menuItemName(MENU_FILE));
  menuAction(file, MENU_LOAD_FIRST, "&Load File...")->setShortcut(QKeySequence::Open);
  menuAction(file, MENU_LOAD_SECOND, "Load &Second File for Comparison...");
  menuAction(file, MENU_SAVE, "&Save Downloaded Data...")->setShortcut(QKeySequence::Save);
  file->addSeparator();
  menuAction(file, MENU_PRINT, "&Print...")->setShortcut(QKeySequence::Print);
  file->addSeparator();
  menuAction(file, MENU_EXIT, "E&xit")->setShortcut(QKeySequence::Quit);

  QMenu *port = bar->addMenu("&Port");
  port->menuAction()->setObjectName(menuItemName(MENU_PORT));
  menuAction(port, MENU_AUTO_CONNECT, "&Auto Connect");
  port->addSeparator();
  // The item number is the port number plus 15: COM1 is item 16 and COM16 is item 31. The ports'
  // numbers must therefore stay one unbroken block in ui/control_ids.h, and this offset must move
  // with them.
  for (int n = 1; n <= 16; ++n)
    menuAction(port, n + 15, QString("COM%1").arg(n), true);

  QMenu *logger = bar->addMenu("&Logger");
  logger->menuAction()->setObjectName(menuItemName(MENU_LOGGER));
  menuAction(logger, MENU_LOGGER_SETTING, "Logger &Settings...");

  QMenu *chart = bar->addMenu("&Chart");
  chart->menuAction()->setObjectName(menuItemName(MENU_CHART));
  // The zoom entries are checkable but belong to no QActionGroup, so checking one does not clear
  // the others. The code that handles them has to do so.
  menuAction(chart, MENU_ZOOM_0, "Zoom: Drag a &Rectangle", true);
  menuAction(chart, MENU_ZOOM_1, "Zoom: &Time Axis Only", true);
  menuAction(chart, MENU_ZOOM_2, "Zoom: &Value Axes Only", true);
  menuAction(chart, MENU_ZOOM_3, "Zoom: &Pan and Wheel", true);
  chart->addSeparator();
  menuAction(chart, MENU_REDRAW, "Re&draw")->setShortcut(QKeySequence::Refresh);
}

// One data set's box: file name, description and the legend of its series.
QGroupBox *fileBox(const QString &title, int nameId, int infoId, const int legendNames[3], const int legendFrames[3]) {
  // A group box without a parent; the layout it is added to gives it one. The grid is installed on
  // the box at once, so the widgets added below become its children.
  auto *box = new QGroupBox(title);
  auto *grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(3);

  auto *name = named(new QLineEdit, PANEL_MAIN, nameId);
  name->setReadOnly(true);
  name->setFocusPolicy(Qt::NoFocus);
  name->setPlaceholderText("no data");
  // Name and description span all six columns, which are the three pairs of frame and label in the
  // bottom row.
  grid->addWidget(name, 0, 0, 1, 6);

  auto *info = named(new QPlainTextEdit, PANEL_MAIN, infoId);
  info->setReadOnly(true);
  info->setFocusPolicy(Qt::NoFocus);
  info->setLineWrapMode(QPlainTextEdit::NoWrap);
  info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // lineSpacing is read after this font is set, since the height must fit four lines of it. A
  // spacing of 16 pixels gives 16 * 4 + 12 = 76. Further lines stay reachable by scrolling, though
  // no bar is shown.
  info->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const int lineHeight = info->fontMetrics().lineSpacing();
  info->setFixedHeight(lineHeight * 4 + 12);
  grid->addWidget(info, 1, 0, 1, 6);

  static const char *labels[3] = {"Air Temp.", "CO2", "Humidity"};
  // One index picks the label text, the frame id and the name id, so the id arrays passed in must
  // be in the order temperature, CO2, humidity. CO2, index 1, goes to columns 2 and 3.
  for (int c = 0; c < 3; ++c) {
    auto *frame = named(new QFrame, PANEL_MAIN, legendFrames[c]);
    frame->setFixedSize(22, 12);
    frame->setFrameShape(QFrame::Box);
    grid->addWidget(frame, 2, c * 2);
    auto *label = named(new QLabel(labels[c]), PANEL_MAIN, legendNames[c]);
    grid->addWidget(label, 2, c * 2 + 1);
  }
  grid->setColumnStretch(5, 1);
  return box;
}

// The label is in no layout, so it keeps whatever position it is given and has to be placed by the
// code that shows it.
QLabel *hoverTip(QWidget *parent, int id) {
  auto *tip = named(new QLabel(parent), PANEL_MAIN, id);
  tip->setAutoFillBackground(true);
  tip->setMargin(2);
  tip->setFrameShape(QFrame::Box);
  // The pointer acts through the tip on the widget below, so showing the tip does not end the
  // hover there.
  tip->setAttribute(Qt::WA_TransparentForMouseEvents);
  tip->hide();
  return tip;
}

} // namespace

// The caller installs onPanelEvent, connects the controls, starts the timer and shows the window;
// none of that happens here.
MainPanelWindow *createMainPanel() {
  auto *w = new MainPanelWindow;
  w->setObjectName("mainPanel");
  w->setWindowTitle("Ventarium - CO2 Data Logger");
  buildMenuBar(w);

  auto *central = new QWidget;
  central->setObjectName("mainCentral");
  w->setCentralWidget(central);
  auto *columns = new QHBoxLayout(central);
  columns->setContentsMargins(6, 6, 6, 6);

  // Left: the chart with its CO2 scale, and the chart's switches below it.
  auto *left = new QVBoxLayout;
  // The left side takes all extra width, as the right side is fixed further down.
  columns->addLayout(left, 1);
  auto *plots = new QHBoxLayout;
  // Without a gap the narrow CO2 plot touches the chart and reads as one more of its axes.
  plots->setSpacing(0);
  left->addLayout(plots, 1);
  auto *graph = named(new QCustomPlot, PANEL_MAIN, MAIN_GRAPH);
  graph->setMinimumSize(420, 300);
  graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  plots->addWidget(graph, 1);
  auto *co2Axis = named(new QCustomPlot, PANEL_MAIN, MAIN_CO2_AXIS);
  co2Axis->setFixedWidth(84);
  co2Axis->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  plots->addWidget(co2Axis);
  // The cover is a child of the CO2 plot outside any layout, so it keeps the geometry set by hand.
  // It starts as a single pixel in the corner; enlarged, its filled background hides the scale
  // beneath.
  auto *cover = named(new QWidget(co2Axis), PANEL_MAIN, MAIN_CO2_AXIS_COVER);
  cover->setAutoFillBackground(true);
  cover->setGeometry(0, 0, 1, 1);

  auto *switches = new QHBoxLayout;
  left->addLayout(switches);
  switches->addWidget(named(new QCheckBox("Time axis"), PANEL_MAIN, MAIN_XAXIS_MODE));
  auto *date = named(new QLabel, PANEL_MAIN, MAIN_XAXIS_DATE);
  // Room is kept for the text so that the switches beside it do not shift when it changes from
  // empty to short.
  date->setMinimumWidth(100);
  switches->addWidget(date);
  switches->addSpacing(12);
  auto *showT = named(new QCheckBox("Temperature"), PANEL_MAIN, MAIN_SHOW_TEMPERATURE);
  auto *showC = named(new QCheckBox("CO2"), PANEL_MAIN, MAIN_SHOW_CO2);
  auto *showH = named(new QCheckBox("Humidity"), PANEL_MAIN, MAIN_SHOW_HUMIDITY);
  // The boxes are checked before any handler can be connected, so this start state triggers no
  // callback.
  for (QCheckBox *b : {showT, showC, showH}) {
    b->setChecked(true);
    switches->addWidget(b);
  }
  switches->addStretch(1);
  switches->addWidget(named(new QCheckBox("Cursor read-out"), PANEL_MAIN, MAIN_CURSOR_SWITCH));

  // Right: the two data sets, the commands and the record table.
  auto *right = new QVBoxLayout;
  auto *rightWidget = new QWidget;
  rightWidget->setLayout(right);
  // The fixed width means that a wider window enlarges the chart and not the table.
  rightWidget->setFixedWidth(420);
  right->setContentsMargins(0, 0, 0, 0);
  columns->addWidget(rightWidget);

  // These four arrays follow the label order in fileBox. Swapping two entries would put a
  // control's name on the wrong channel without any error.
  static const int names1[3] = {MAIN_FILE1_TEMP_NAME, MAIN_FILE1_CO2_NAME, MAIN_FILE1_RH_NAME};
  static const int frames1[3] = {MAIN_FILE1_TEMP_FRAME, MAIN_FILE1_CO2_FRAME, MAIN_FILE1_RH_FRAME};
  static const int names2[3] = {MAIN_FILE2_TEMP_NAME, MAIN_FILE2_CO2_NAME, MAIN_FILE2_RH_NAME};
  static const int frames2[3] = {MAIN_FILE2_TEMP_FRAME, MAIN_FILE2_CO2_FRAME, MAIN_FILE2_RH_FRAME};
  right->addWidget(fileBox("Data set 1 (logger / first file)", MAIN_FILE1_NAME, MAIN_FILE1_INFO, names1, frames1));
  right->addWidget(fileBox("Data set 2 (comparison file)", MAIN_FILE2_NAME, MAIN_FILE2_INFO, names2, frames2));

  auto *buttons = new QGridLayout;
  right->addLayout(buttons);
  auto *connect = named(new QPushButton("&Connect"), PANEL_MAIN, MAIN_CONNECT);
  connect->setToolTip("Identify the logger on the selected port and read its status");
  auto *download = named(new QPushButton("&Download"), PANEL_MAIN, MAIN_DOWNLOAD);
  download->setToolTip("Connect and download all records of the logger");
  auto *redraw = named(new QPushButton("&Redraw"), PANEL_MAIN, MAIN_REDRAW);
  redraw->setToolTip("Redraw the chart with the full value ranges");
  auto *clear = named(new QPushButton("C&lear"), PANEL_MAIN, MAIN_CLEAR);
  clear->setToolTip("Remove both data sets from the chart and the table");
  buttons->addWidget(connect, 0, 0);
  buttons->addWidget(download, 0, 1);
  buttons->addWidget(redraw, 1, 0);
  buttons->addWidget(clear, 1, 1);

  auto *tableRow = new QHBoxLayout;
  right->addLayout(tableRow);
  tableRow->addWidget(new QLabel("Table shows:"));
  auto *select = named(new QComboBox, PANEL_MAIN, MAIN_TABLE_SELECT);
  // The box is sized for 20 characters whatever its entries are, so a long one cannot press
  // against the fixed width of this side.
  select->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  select->setMinimumContentsLength(20);
  tableRow->addWidget(select, 1);

  auto *table = named(new QTableView, PANEL_MAIN, MAIN_TABLE);
  // The table is the model's parent and frees it, which setModel alone would not do. The model
  // starts with five blank rows, and its six columns match the six header labels.
  auto *model = new QStandardItemModel(5, 6, table);
  model->setHorizontalHeaderLabels({"No.", "Date", "Time", "Temp.(C)", "RH(%)", "CO2(ppm)"});
  table->setModel(model);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // All six columns share the width equally and follow it, so the user cannot drag them.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->setMinimumHeight(150);
  right->addWidget(table, 1);

  // Status line and port status.
  QStatusBar *status = w->statusBar();
  auto *message = named(new QLabel, PANEL_MAIN, MAIN_MESSAGE);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status->addWidget(message, 1);
  auto *portStatus = named(new QLabel, PANEL_MAIN, MAIN_PORT_STATUS);
  portStatus->setMinimumWidth(160);
  status->addPermanentWidget(portStatus);

  // Both tips are created after the other children of the central widget and so lie above them.
  // The pointers are dropped: the tips are found by name and freed with their parent.
  hoverTip(central, MAIN_FILE1_TIP);
  hoverTip(central, MAIN_FILE2_TIP);

  // The window owns the timer, which does not run until someone starts it. Once running it fires
  // ten times a second.
  auto *timer = new QTimer(w);
  timer->setObjectName(ctrl(PANEL_MAIN, MAIN_TIMER));
  timer->setInterval(100);
  timer->setTimerType(Qt::PreciseTimer);

  w->resize(1280, 800);
  return w;
}

PopupPanel *createStatusPanel() {
  auto *d = new PopupPanel;
  d->setObjectName("statusPanel");
  d->setWindowTitle("Data Logger");
  // CustomizeWindowHint drops the default title bar buttons, so only the title and the close box
  // are asked for.
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto *layout = new QVBoxLayout(d);
  auto *text = named(new QLabel("Connecting ...."), PANEL_STATUS, STATUS_TEXT);
  text->setMinimumWidth(220);
  text->setAlignment(Qt::AlignCenter);
  QFont f = text->font();
  // The size is scaled from the label's own font, so it follows the desktop's setting: 10 points
  // become 13.
  f.setPointSizeF(f.pointSizeF() * 1.3);
  text->setFont(f);
  layout->addWidget(text);
  auto *quit = named(new QPushButton("&Quit"), PANEL_STATUS, STATUS_QUIT);
  // Buttons in a dialog are auto-default, which would let the Enter key press Quit by accident.
  quit->setAutoDefault(false);
  layout->addWidget(quit, 0, Qt::AlignCenter);
  return d;
}

// The grid has five columns: captions in 0, fields in 1 to 3 and the buttons that send a field in
// 4. Nothing is sent from here; the buttons still have to be connected.
PopupPanel *createSetupPanel() {
  auto *d = new PopupPanel;
  d->setObjectName("setupPanel");
  d->setWindowTitle("Logger Settings");
  auto *grid = new QGridLayout(d);

  grid->addWidget(new QLabel("Identifier:"), 0, 0);
  auto *id = named(new QLineEdit, PANEL_SETUP, SETUP_ID);
  // The identifier travels as one space-separated field of the command.
  id->setMaxLength(11);
  // White space is refused as it is typed, and a pasted text with a space in it is refused whole:
  // "LOG_1" passes, "LOG 1" does not. The pattern also accepts an empty field.
  id->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\\s]{0,11}"), id));
  grid->addWidget(id, 0, 1, 1, 3);
  grid->addWidget(named(new QPushButton("Set &ID"), PANEL_SETUP, SETUP_SET_ID), 0, 4);

  grid->addWidget(new QLabel("Sample rate (s):"), 1, 0);
  auto *rate = named(new QSpinBox, PANEL_SETUP, SETUP_SAMPLE_RATE);
  // The lower limit rules out a rate of zero; the upper one is the largest value the spin box's
  // 32-bit int can hold.
  rate->setRange(1, 2147483647);
  grid->addWidget(rate, 1, 1, 1, 3);
  grid->addWidget(named(new QPushButton("Set &Rate"), PANEL_SETUP, SETUP_SET_RATE), 1, 4);

  grid->addWidget(new QLabel("h : m : s"), 2, 0);
  auto *hours = named(new QSpinBox, PANEL_SETUP, SETUP_HOURS);
  // The three fields reach 23:59:59, which is 86399 seconds. The seconds field above accepts far
  // longer rates, which these cannot express.
  hours->setRange(0, 23);
  auto *minutes = named(new QSpinBox, PANEL_SETUP, SETUP_MINUTES);
  minutes->setRange(0, 59);
  auto *seconds = named(new QSpinBox, PANEL_SETUP, SETUP_SECONDS);
  seconds->setRange(0, 59);
  grid->addWidget(hours, 2, 1);
  grid->addWidget(minutes, 2, 2);
  grid->addWidget(seconds, 2, 3);

  grid->addWidget(named(new QPushButton("Set Logger &Clock to PC Time"), PANEL_SETUP, SETUP_SYNC_TIME), 3, 0, 1, 3);
  auto *exit = named(new QPushButton("&Close"), PANEL_SETUP, SETUP_EXIT);
  exit->setAutoDefault(false);
  grid->addWidget(exit, 3, 4);
  // Enter in one of the fields would otherwise press a button and could send a setting. The loop
  // comes last because findChildren sees only buttons already added to the dialog, among them
  // those created without a variable.
  for (QPushButton *b : d->findChildren<QPushButton *>())
    b->setAutoDefault(false);
  return d;
}

} // namespace ui
