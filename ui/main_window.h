// The main window: chart with its CO2 scale, the two data sets' boxes, the
// command buttons, the record table, the status line and the menu bar. Every
// control the logic acts on carries its inventory name as objectName.
#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace ui {

class ChartView;
class Co2BandLegend;
class RecordTableModel;

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget *parent = nullptr);
  // The title while no data set is shown.
  static QString programTitle() { return QStringLiteral("Ventarium - CO2 Data Logger"); }

  ChartView *graph; // MAIN_GRAPH, with the CO2 scale MAIN_CO2_AXIS as its third value axis
  QCheckBox *xAxisMode;
  QLabel *xAxisDate;
  QCheckBox *showChannel[3]; // temperature, CO2, humidity
  QCheckBox *cursorSwitch;
  Co2BandLegend *co2BandLegend; // CO2_BAND_LEGEND, below the chart's switches
  QLineEdit *fileName[2];
  QPlainTextEdit *fileInfo[2];
  QLabel *legendName[2][3];
  QFrame *legendFrame[2][3];
  QLabel *fileTip[2];
  QPushButton *connectButton;
  QPushButton *downloadButton;
  QPushButton *redrawButton;
  QPushButton *clearButton;
  QComboBox *tableSelect;
  QTableView *table;
  RecordTableModel *tableModel;
  QLabel *message;
  QLabel *portStatus;
  QTimer *timer; // MAIN_TIMER, 100 ms

  QAction *loadFirst;
  QAction *loadSecond;
  QAction *save;
  QAction *exportCsv;
  QAction *print;
  QAction *exit;
  QAction *autoConnect;
  QAction *comPort[17]; // [1..16]
  QAction *loggerSetting;
  QAction *wireTranscript; // checked while a wire transcript is recorded
  QAction *zoom[4];
  QAction *co2BandsItem; // MENU_CO2_BANDS
  QAction *redraw;
  QAction *statistics;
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
};

} // namespace ui
