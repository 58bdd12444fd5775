// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "base/state.h"
#include "core/archive_import.h"
#include "core/archive_place.h"
#include "core/clear_command.h"
#include "core/file_commands.h"
#include "core/logger_settings.h"
#include "core/session.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/transcript_command.h"
#include "data/printing.h"
#include "data/record_table.h"
#include "data/texts.h"
#include "display/chart.h"
#include "display/decay_marks.h"
#include "link/serial_ports.h"
#include "platform/file_writer.h"
#include "seams/serial_io.h"
#include "ui/about_dialog.h"
#include "ui/archive_window.h"
#include "ui/chart_view.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/qt_screen.h"
#include "ui/quick_start.h"
#include "ui/record_table_model.h"
#include "ui/report_dialog.h"
#include "ui/site_report_dialog.h"
#include "ui/theme.h"
#include "ui/window_layout.h"

namespace ui {

namespace {

// The chart, its switches and commands. The logic's own changes (check marks,
// the switch, axis ranges) never come back here: only the user's do.
void connectChartCallbacks(MainWindow &main) {
  ChartView *chart = main.graph;
  QObject::connect(chart, &ChartView::leftPressed, &main, [] { mDataChartCallBack(ChartEvent::LeftClick); });
  QObject::connect(chart, &ChartView::leftReleased, &main, [] { mDataChartCallBack(ChartEvent::LeftRelease); });
  QObject::connect(chart, &ChartView::userZoomed, &main, [] { mDataChartCallBack(ChartEvent::Zoom); });
  QObject::connect(chart, &ChartView::axisEdited, &main, [] { mDataChartCallBack(ChartEvent::AxisChange); });
  QObject::connect(chart, &ChartView::co2AxisChanged, &main, [] { mDataChart_2CallBack(); });

  // The table's row and the chart's cursor stand on one record: either one
  // moved moves the other, when the table shows the cursor's data set.
  auto following = std::make_shared<bool>(false);
  QObject::connect(main.table->selectionModel(), &QItemSelectionModel::currentRowChanged, &main,
                   [&main, chart, following](const QModelIndex &current) {
                     if (*following || !current.isValid() || current.row() >= main.tableModel->records())
                       return;
                     if (chart->placeCursorAtRecord(main.tableModel->set(), current.row()))
                       mDataChartCallBack(ChartEvent::LeftRelease);
                   });
  QObject::connect(chart, &ChartView::cursorPlaced, &main, [&main, following](int set, int index) {
    if (set != main.tableModel->set() || index < 0 || index >= main.tableModel->records())
      return;
    const QScopedValueRollback<bool> quiet(*following, true);
    main.table->selectRow(index);
    main.table->scrollTo(main.tableModel->index(index, 0));
  });

  QObject::connect(main.xAxisMode, &QCheckBox::clicked, &main,
                   [](bool checked) { xAxisTimeRecordsCallBack(checked ? XAXIS_TIME : XAXIS_RECORDS); });
  // The check boxes are in the order of the channels.
  for (int channel = 0; channel < 3; ++channel)
    QObject::connect(main.showChannel[channel], &QCheckBox::clicked, &main,
                     [channel](bool checked) { cShowChannelCallBack(channel, checked); });
  QObject::connect(main.cursorSwitch, &QCheckBox::clicked, &main, [](bool checked) { cCursorCallBack(checked); });
  QObject::connect(main.redrawButton, &QPushButton::clicked, &main, [] { cRedrawCallBack(); });
  QObject::connect(main.redraw, &QAction::triggered, &main, [] { mRedrawCallBack(); });
  QObject::connect(main.clearButton, &QPushButton::clicked, &main, [] { cClearCallBack(); });
  for (int style = 0; style < 4; ++style) {
    QAction *item = main.zoom[style];
    QObject::connect(item, &QAction::triggered, &main, [item, style](bool checked) {
      // As with the ports: the logic sets the check marks.
      item->setChecked(!checked);
      zoomStyleCallBack(style);
    });
  }
  QObject::connect(main.zoomBack, &QAction::triggered, chart, [chart] { chart->stepBack(); });
  QObject::connect(main.alignDays, &QAction::triggered, &main, [](bool checked) { alignDaysCallBack(checked); });
  QObject::connect(main.commonTime, &QAction::triggered, &main, [](bool checked) { commonTimeCallBack(checked); });
  QObject::connect(main.co2BandsItem, &QAction::triggered, &main, [&main](bool checked) {
    main.co2BandsItem->setChecked(!checked);
    co2BandsCallBack(checked);
  });
  QObject::connect(main.decayMarksItem, &QAction::triggered, &main, [&main](bool checked) {
    main.decayMarksItem->setChecked(!checked);
    decayMarksCallBack(checked);
  });
}

// Settings > Date Format: the mark on the order in use, as local.ini or the
// menu set it, each time the menu opens.
void connectSettingsCallbacks(MainWindow &main) {
  const auto markOrderInUse = [&main] {
    for (unsigned char order = 0; order < 3; ++order)
      main.dateFormat[order]->setChecked(order == sLocal.dateFormat);
  };
  QObject::connect(main.dateFormatMenu, &QMenu::aboutToShow, &main, markOrderInUse);
  for (unsigned char order = 0; order < 3; ++order)
    QObject::connect(main.dateFormat[order], &QAction::triggered, &main, [&main, order, markOrderInUse] {
      DateFormatCallBack(order);
      markOrderInUse();
      // The table's dates are formatted as it paints.
      main.table->viewport()->update();
    });
}

// The settings panel. The logic writes the fields without signals, so only
// the user's edits reach the two synchronising callbacks.
void connectSetupCallbacks(SetupPanel &setup) {
  QObject::connect(setup.setId, &QPushButton::clicked, &setup,
                   [&setup] { setIDCallBack(setup.id->text().toStdString()); });
  QObject::connect(setup.syncTime, &QPushButton::clicked, &setup, [] { synPCTimeCallBack(); });
  QObject::connect(setup.setRate, &QPushButton::clicked, &setup,
                   [&setup] { setSampleRateAskingCallBack(setup.sampleRate->value()); });
  QObject::connect(setup.exit, &QPushButton::clicked, &setup, [] { cLogExitCallBack(); });
  QObject::connect(&setup, &PopupWindow::closeRequested, &setup, [] { pSetLoggerCallBack(); });
  QObject::connect(setup.sampleRate, &QSpinBox::valueChanged, &setup,
                   [](int seconds) { SampleRatecRtcCallBack(seconds); });
  for (QSpinBox *field : {setup.hours, setup.minutes, setup.seconds})
    QObject::connect(field, &QSpinBox::valueChanged, &setup, [&setup] {
      SampleRateHMSCallBack(setup.hours->value(), setup.minutes->value(), setup.seconds->value(),
                            setup.sampleRate->value());
    });
}

// Calls once, in a pass of the event loop of its own, after the widget's
// first paint; or, should no paint come (a window started minimised), after
// a second.
class AfterFirstPaint : public QObject {
public:
  AfterFirstPaint(QWidget &widget, std::function<void()> call) : QObject(&widget), call_(std::move(call)) {
    widget.installEventFilter(this);
    QTimer::singleShot(1000, this, [this] { fire(); });
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // Queued: the paint and its flush to the screen end first.
      QTimer::singleShot(0, this, [this] { fire(); });
    }
    return false;
  }

private:
  void fire() {
    if (!call_)
      return;
    std::function<void()> call = std::move(call_);
    call_ = nullptr;
    call();
  }

  std::function<void()> call_;
};

} // namespace

void afterFirstPaint(QWidget &widget, std::function<void()> call) { new AfterFirstPaint(widget, std::move(call)); }

void connectCallbacks(QtScreen &screen) {
  MainWindow &main = screen.mainWindow();
  StatusPopup &status = screen.statusPopup();

  // One tick of the session, then of the transcript; never one inside another.
  QObject::connect(main.timer, &QTimer::timeout, &main, [&screen, &main] {
    screen.runTick([&main] {
      timeTickCallBack();
      wireTranscriptTick();
      main.wireTranscript->setChecked(wireTranscriptRecording());
    });
  });
  QObject::connect(main.connectButton, &QPushButton::clicked, &main, [] { dataloggerInfoCallBack(); });
  QObject::connect(main.downloadButton, &QPushButton::clicked, &main, [] { cDownloadCallBack(); });
  // The Logger menu's Connect and Download are the buttons' commands.
  QObject::connect(main.connectItem, &QAction::triggered, &main, [] { dataloggerInfoCallBack(); });
  QObject::connect(main.downloadItem, &QAction::triggered, &main, [] { cDownloadCallBack(); });
  QObject::connect(main.tableSelect, &QComboBox::activated, &main, [&main](int index) {
    tableSelectCallBack(index < 0 ? -1 : main.tableSelect->itemData(index).toInt());
  });
  QObject::connect(&main, &MainWindow::closeRequested, &main, [] { pMonitorCallBack(PanelEvent::Close); });
  QObject::connect(&main, &MainWindow::resized, &main, [] { pMonitorCallBack(PanelEvent::Resize); });

  // The close box of the status pop-up stops what it shows, like its Quit button.
  QObject::connect(status.quit, &QPushButton::clicked, &status, [] { QuitDownloadCallBack(); });
  QObject::connect(&status, &PopupWindow::closeRequested, &status, [] { QuitDownloadCallBack(); });

  QObject::connect(main.save, &QAction::triggered, &main, [] { SaveFileCallBack(); });
  QObject::connect(main.exportCsv, &QAction::triggered, &main, [] { ExportCsvCallBack(); });
  QObject::connect(main.importArchive, &QAction::triggered, &main,
                   [&screen] { ImportIntoArchiveCallBack(screen.chooseFilesToImport()); });
  QObject::connect(main.report, &QAction::triggered, &main, [&main] { showReportDialog(&main, ReportSource{}); });
  QObject::connect(main.siteReport, &QAction::triggered, &main, [&main] { showSiteReportDialog(&main); });
  QObject::connect(main.statistics, &QAction::triggered, &main, [&screen] { screen.showStatistics(); });
  QObject::connect(main.loadFirst, &QAction::triggered, &main, [] { LoadFileCallBack(0); });
  QObject::connect(main.loadSecond, &QAction::triggered, &main, [] { LoadFileCallBack(1); });
  QObject::connect(main.print, &QAction::triggered, &main, [] { PrintGraph(); });
  QObject::connect(main.printChart, &QAction::triggered, &main, [&screen] {
    if (screen.printChartPage() == PrintResult::Failed)
      // As the Print command tells its failure.
      sessionScreen().message(TEXT_PRINT_FAILED_TITLE, TEXT_PRINT_FAILED);
  });
  QObject::connect(main.exit, &QAction::triggered, &main, [] { ExitProgram(); });
  QObject::connect(main.loggerSetting, &QAction::triggered, &main, [] { LoggerSetting(); });
  // The check mark shows whether a transcript is being recorded, whatever
  // the user answered in the file dialog and whether the file failed.
  QObject::connect(main.wireTranscript, &QAction::triggered, &main, [&main] {
    WireTranscriptCallBack();
    main.wireTranscript->setChecked(wireTranscriptRecording());
  });
  // One window for the run, read afresh each time it is opened.
  QObject::connect(main.archive, &QAction::triggered, &main, [&main] {
    auto *window = main.findChild<ArchiveWindow *>();
    if (!window)
      window = new ArchiveWindow(&main);
    window->refresh();
    window->show();
    window->raise();
    window->activateWindow();
  });
  QObject::connect(main.autoConnect, &QAction::triggered, &main, [] { AutoConnectCallBack(); });
  for (int port = 1; port <= 16; ++port) {
    QAction *item = main.comPort[port];
    QObject::connect(item, &QAction::triggered, &main, [item, port](bool checked) {
      // Check marks belong to the logic: undo Qt's own toggle before the call.
      item->setChecked(!checked);
      COMPortSelectCallBack(port);
    });
  }

  connectChartCallbacks(main);
  connectSettingsCallbacks(main);
  connectSetupCallbacks(screen.setupPanel());
  QObject::connect(main.about, &QAction::triggered, &main, [&main] { showAboutDialog(&main); });
  QObject::connect(main.quickStart, &QAction::triggered, &main, [&main] { showQuickStart(&main); });
}

int runVentarium(QtScreen &screen, SerialIo &ports) {
  installedScreen = {&screen, &screen};
  installedSerialIo.io = &ports;
  installedFileWriter.writer = &platform::systemFileWriter();
  connectCallbacks(screen);
  startUp_Init();
  useTheme(sLocal.theme);
  // The search opens every port and asks each for its description: it waits
  // until the window is on the screen. A benchmark asks to be told when that
  // is (VENTARIUM_REPORT_FIRST_PAINT).
  const bool report = qEnvironmentVariableIsSet("VENTARIUM_REPORT_FIRST_PAINT");
  afterFirstPaint(screen.mainWindow(), [&screen, report] {
    noteMainWindowShown(screen.mainWindow());
    if (report) {
      std::fputs("first paint\n", stdout);
      std::fflush(stdout);
    }
    if (!screen.endRequested() && sLocal.searchAtStart)
      AutoConnectCallBack();
  });
  openMainWindowOnScreen(screen.mainWindow());
  screen.mainWindow().show();
  screen.mainWindow().timer->start();

  if (!screen.endRequested())
    QApplication::exec();
  keepMainWindowLayout(screen.mainWindow());
  end_saveInformation();
  endWireTranscript();
  // Before the statics go: the database driver does not outlive them.
  closeRunArchive();
  screen.mainWindow().timer->stop();
  screen.mainWindow().hide();
  installedScreen = {};
  installedSerialIo.io = nullptr;
  return 0;
}

} // namespace ui
