// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: chart with its CO2 scale, the two data sets' boxes, the
// command buttons, the record table, the status line and the menu bar. Every
// control the logic acts on carries its inventory name as objectName.
#pragma once

#include <QMainWindow>
#include <QString>

#include "base/series_style.h"
#include "ui/texts.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDockWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace ui {

class ChartView;
class Co2BandLegend;
class PathField;
class RecordTableModel;

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget *parent = nullptr);
  // The title while no data set is shown.
  static QString programTitle() { return TEXT_PROGRAM_TITLE; }

  // Whether the user moved the splitter (in this run or, kept, in an earlier
  // one): then the window's resizes leave it where it was put.
  bool splitterMoved() const { return splitterMovedByUser_; }
  void keepSplitterAsMoved() { splitterMovedByUser_ = true; }

  // The side panel's width in a wide window, and the window width below
  // which the side panel gives way.
  static constexpr int SIDE_WIDTH = 420;
  static constexpr int NARROW_WIDTH = 1100;
  static constexpr int SIDE_MIN_WIDTH = 280;
  static constexpr int CHART_MIN_WIDTH = 360;

  ChartView *graph; // MAIN_GRAPH, with the CO2 scale MAIN_CO2_AXIS as its third value axis
  QCheckBox *xAxisMode;
  QLabel *xAxisDate;
  QCheckBox *showChannel[3]; // temperature, CO2, humidity
  QCheckBox *cursorSwitch;
  Co2BandLegend *co2BandLegend; // CO2_BAND_LEGEND, below the chart's switches
  PathField *fileName[DATASET_COUNT];
  QPlainTextEdit *fileInfo[DATASET_COUNT];
  QLabel *legendName[DATASET_COUNT][3];
  QFrame *legendFrame[DATASET_COUNT][3];
  QLabel *fileTip[DATASET_COUNT];
  QPushButton *connectButton;
  QPushButton *downloadButton;
  QPushButton *redrawButton;
  QPushButton *clearButton;
  QComboBox *tableSelect;
  QTableView *table;
  RecordTableModel *tableModel;
  QLabel *message;
  QLabel *portStatus;
  QSplitter *splitter;         // MAIN_SPLITTER: the chart's side, then the side panel
  QWidget *sidePanel;          // MAIN_SIDE_PANEL: the data sets, the commands, the table
  QMainWindow *chartWindow;    // MAIN_CHART_WINDOW: the chart's side, whose dock area the Statistics lie in
  QDockWidget *statisticsDock; // STATISTICS_DOCK, hidden until Chart > Statistics
  QTimer *timer;               // MAIN_TIMER, 100 ms

  QAction *loadFirst;
  QAction *loadSecond;
  QAction *save;
  QAction *exportCsv;
  QAction *importArchive;
  QAction *report;     // MENU_REPORT: the ventilation report
  QAction *siteReport; // MENU_SITE_REPORT: every room of the archive side by side
  QAction *print;
  QAction *printChart; // MENU_PRINT_CHART: the chart laid out for paper
  QAction *exit;
  QAction *autoConnect;
  QAction *comPort[17];  // [1..16]
  QAction *connectItem;  // MENU_CONNECT, as the Connect button
  QAction *downloadItem; // MENU_DOWNLOAD, as the Download button
  QAction *loggerSetting;
  QAction *wireTranscript; // checked while a wire transcript is recorded
  QAction *archive;        // MENU_ARCHIVE: the archive window
  QAction *zoom[4];
  QAction *zoomBack;       // MENU_ZOOM_BACK
  QAction *alignDays;      // MENU_ALIGN_DAYS, unchecked at the start
  QAction *commonTime;     // MENU_COMMON_TIME, unchecked at the start
  QAction *co2BandsItem;   // MENU_CO2_BANDS
  QAction *decayMarksItem; // MENU_DECAYS: the decays of CO2, their curves and rates
  QAction *redraw;
  QAction *statistics;
  QMenu *dateFormatMenu;  // MENU_DATE_FORMAT, under MENU_SETTINGS
  QAction *dateFormat[3]; // by DATE_FORMAT_*: MENU_DATE_FORMAT_MDY, _DMY and _YMD, the order in use checked
  QAction *quickStart;    // MENU_QUICK_START
  QAction *about;

signals:
  // The close box: the logic decides whether the program ends, so the window
  // itself never closes.
  void closeRequested();
  void resized();
  // The palette changed, light to dark or back.
  void themeChanged();

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void buildMenuBar();
  QWidget *buildDataSetBox(int set);
  void fitSplitter();

  bool splitterMovedByUser_ = false;
};

} // namespace ui
