// The main panel's heavy redraws with both data sets full (2 x 5333 records),
// each against the bare widget doing the same job in the same run:
//   chart: update_chart(1) on the real window vs. a bare QCustomPlot given the
//          same six series with setData and replotted;
//   table: update_table(0) and the first paint of MAIN_TABLE vs. a bare
//          QTableView over a minimal model of the same texts;
//   tick:  one timer tick with the session idle, against its budget.
//
//   build/bench/panel_bench [rounds]
#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <qcustomplot.h>
#include <vector>

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "base/series_style.h"
#include "core/session.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/record_table.h"
#include "data/state.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "display/state.h"
#include "link/serial_io.h"
#include "platform/qt_serial_io.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/qt_screen.h"

namespace {

constexpr uint32_t kStart = 768700800; // 2024-05-11 00:00:00
constexpr int kRate = 60;

// A working week of office air, different in each set so no line lies on
// another; no error values, so only the lines are drawn.
void fillDataSet(int set) {
  const int n = DATASET_RECORDS;
  fileMinMax_Init(static_cast<unsigned char>(set));
  for (int i = 0; i < n; ++i) {
    const double day = i * kRate / 86400.0;
    const double t = std::round((21.0 + 1.5 * std::sin(6.283 * day) + 0.4 * set + (i * 7 % 10) * 0.02) * 10) / 10;
    const double co2 = std::round(650 + 450 * std::sin(6.283 * day + set) + (i * 13 % 40));
    const double rh = std::round((45 + 6 * std::sin(3.1 * day + 0.5 * set) + (i * 3 % 10) * 0.05) * 10) / 10;
    dataSets.rtcPtr[set][i] = kStart + static_cast<uint32_t>(i * kRate);
    dataSets.vTemPtr[set][i] = t + 0.00001;
    dataSets.vTem2Ptr[set][i] = co2 + 0.00001;
    dataSets.vRhPtr[set][i] = rh + 0.00001;
    GetLogMaxMinVal(dataSets.vTemPtr[set][i], dataSets.vTem2Ptr[set][i], dataSets.vRhPtr[set][i],
                    static_cast<unsigned char>(set));
  }
  dataSets.loggedLength[set] = n;
  dataSets.eLength[set] = 3 * n;
  dataSets.eSampleRate[set] = kRate;
  dataSets.eUnit[set] = 'C';
  copyText(dataSets.eId[set], set == 0 ? "QX-314" : "QX-315");
}

struct Job {
  std::function<void()> prepare; // not measured
  std::function<void()> work;
};

double timeMs(const Job &job) {
  job.prepare();
  QElapsedTimer clock;
  clock.start();
  job.work();
  return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Comparison {
  double program = 0.0, bare = 0.0; // medians, ms
  double ratio = 0.0;               // median of the rounds' ratios
};

// Both jobs take turns, round by round, so that whatever else the machine
// does weighs on both alike; one round first to warm up.
Comparison compare(int rounds, const Job &program, const Job &bare) {
  std::vector<double> p, b, r;
  for (int round = 0; round <= rounds; ++round) {
    const double bareMs = timeMs(bare);
    const double programMs = timeMs(program);
    if (round == 0)
      continue;
    p.push_back(programMs);
    b.push_back(bareMs);
    r.push_back(programMs / bareMs);
  }
  return {median(p), median(b), median(r)};
}

// Deferred layouts and queued replots are part of showing a thing.
void settle() { QCoreApplication::processEvents(); }

// The six series as a plain program would hand them to QCustomPlot.
void drawBare(QCustomPlot &plot) {
  plot.clearGraphs();
  const int n = DATASET_RECORDS;
  QVector<double> keys(n);
  for (int i = 0; i < n; ++i)
    keys[i] = i + 1;
  for (int set = 0; set < 2; ++set) {
    const double *series[3] = {dataSets.vTemPtr[set], dataSets.vCO2Ptr[set], dataSets.vRhPtr[set]};
    for (int channel = 0; channel < 3; ++channel) {
      QCPGraph *g = plot.addGraph(plot.xAxis, channel == CHANNEL_TEMPERATURE ? plot.yAxis : plot.yAxis2);
      g->setPen(QPen(QColor(QRgb(arrPlotColor[set][channel]))));
      QVector<double> values(series[channel], series[channel] + n);
      g->setData(keys, values, true);
    }
  }
  plot.xAxis->setRange(1, n);
  plot.yAxis->setRange(ranges.tmpMinVal[0], ranges.tmpMaxVal[0]);
  plot.yAxis2->setRange(ranges.tmpMinVal[2], ranges.tmpMaxVal[2]);
  plot.replot();
}

// The least a table model can do: the texts of the record table, made when asked.
class BareRecordModel : public QAbstractTableModel {
public:
  int rows = 0;
  void setRows(int n) {
    beginResetModel();
    rows = n;
    endResetModel();
  }
  int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows; }
  int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 6; }
  QVariant data(const QModelIndex &index, int role) const override {
    if (role != Qt::DisplayRole)
      return {};
    const int i = index.row();
    char text[32], date[12], time[12];
    switch (index.column()) {
    case 0:
      std::snprintf(text, sizeof text, "%d  ", i + 1);
      break;
    case 1:
    case 2:
      cRtc2Rtc(dataSets.rtcPtr[0][i], date, time);
      return QString::fromLatin1(index.column() == 1 ? date : time);
    case 3:
      std::snprintf(text, sizeof text, "%.1f  ", dataSets.vTemPtr[0][i]);
      break;
    case 4:
      std::snprintf(text, sizeof text, "%.1f  ", dataSets.vRhPtr[0][i]);
      break;
    default:
      std::snprintf(text, sizeof text, "%.0f  ", dataSets.vTem2Ptr[0][i]);
      break;
    }
    return QString::fromLatin1(text);
  }
};

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;

  QTemporaryDir dir;
  resetProgramState();
  copyText(program.prjDirName, dir.path().toLocal8Bit().constData());
  {
    std::ofstream ini(dir.filePath("local.ini").toStdString(), std::ios::binary);
    ini << "[COMPort]\r\nCOMPortNo = 3\r\n\r\n[DataLoggerSET]\r\nSampleRate = 2\r\n\r\n"
        << "[General]\r\nDate Format = Y-M-D\r\n\r\n[COMPortNames]\r\n";
    for (int port = 1; port <= 16; ++port)
      ini << "COM" << port << " = " << dir.filePath("absent").toStdString() << "\r\n";
  }
  ui::QtScreen screen;
  screen.setResponder([](const ui::BoxRequest &) { return true; });
  platform::QtSerialIo serial;
  installedScreen = {&screen, &screen};
  installedSerialIo.io = &serial;
  ui::connectCallbacks(screen);
  startUp_Init();
  screen.mainWindow().resize(1280, 800);
  screen.mainWindow().show();
  settle();

  fillDataSet(0);
  fillDataSet(1);
  dataFlags.fileFirst = true;
  dataFlags.fileSecond = true;
  allMinMax_process();
  CO2Value2Rh_yAxis();

  // Chart.
  auto *graph = screen.mainWindow().findChild<QCustomPlot *>("MAIN_GRAPH");
  if (!graph) {
    std::fprintf(stderr, "no MAIN_GRAPH in the main window\n");
    return 1;
  }
  QCustomPlot bare;
  bare.yAxis2->setVisible(true);
  bare.resize(graph->size());
  bare.show();
  settle();
  const auto nothing = [] {};
  const Comparison chartRedraw = compare(rounds,
                                         {nothing,
                                          [&] {
                                            update_chart(1);
                                            settle();
                                            graph->grab();
                                          }},
                                         {nothing, [&] {
                                            drawBare(bare);
                                            settle();
                                            bare.grab();
                                          }});
  // Where the time goes: replots per redraw, and the call alone.
  int replots = 0;
  const QMetaObject::Connection counting = QObject::connect(graph, &QCustomPlot::afterReplot, [&] { ++replots; });
  update_chart(1);
  settle();
  graph->grab();
  QObject::disconnect(counting);
  std::vector<double> calls;
  for (int round = 0; round < rounds; ++round)
    calls.push_back(timeMs({nothing, [] { update_chart(1); }}));
  const double callOnly = median(calls);
  settle();
  std::printf("chart: %d graphs drawn (bare %d), %dx%d px, %d replot(s) per redraw, update_chart(1) alone %.2f ms\n",
              graph->graphCount(), bare.graphCount(), graph->width(), graph->height(), replots, callOnly);
  std::printf("chart: update_chart(1) %.2f ms, bare QCustomPlot %.2f ms, ratio %.3f (limit 1.200)\n",
              chartRedraw.program, chartRedraw.bare, chartRedraw.ratio);

  // Table.
  auto *table = screen.mainWindow().findChild<QTableView *>("MAIN_TABLE");
  if (!table) {
    std::fprintf(stderr, "no MAIN_TABLE in the main window\n");
    return 1;
  }
  BareRecordModel model;
  QTableView bareTable;
  bareTable.setModel(&model);
  bareTable.resize(table->size());
  bareTable.show();
  settle();
  const Comparison tableFill = compare(rounds,
                                       {[] {
                                          update_table(2);
                                          settle();
                                        },
                                        [&] {
                                          update_table(0);
                                          settle();
                                          table->grab();
                                        }},
                                       {[&] {
                                          model.setRows(0);
                                          settle();
                                        },
                                        [&] {
                                          model.setRows(DATASET_RECORDS);
                                          settle();
                                          bareTable.grab();
                                        }});
  char first[32];
  recordCellText(0, 0, 3, first, sizeof first);
  std::printf("table: %d rows, first temperature cell '%s' (bare '%s'), %dx%d px\n",
              table->model() ? table->model()->rowCount() : -1, first,
              model.data(model.index(0, 3), Qt::DisplayRole).toString().toLocal8Bit().constData(), table->width(),
              table->height());
  std::printf("table: update_table(0) and first paint %.2f ms, bare QTableView %.2f ms, ratio %.3f (limit 1.200)\n",
              tableFill.program, tableFill.bare, tableFill.ratio);

  // One tick of the idle session: the controller's step and the panel
  // refresh, which does its heavier part (hover labels, port status) on
  // every fifth tick.
  session.wState = SESSION_IDLE;
  constexpr int kTicks = 20000;
  std::vector<double> all, fifth;
  for (int i = 0; i < kTicks; ++i) {
    QElapsedTimer clock;
    clock.start();
    timeTickCallBack();
    const double us = clock.nsecsElapsed() / 1e3;
    all.push_back(us);
    if (session.tick100msCnt % 5 == 0) {
      fifth.push_back(us);
      settle(); // let what the tick changed be painted, outside the measure
    }
  }
  const double worst = *std::max_element(all.begin(), all.end());
  std::printf("tick: median %.2f us, every fifth tick median %.2f us, worst %.2f us; ratio %.4f of 1 ms (limit: well "
              "under 1)\n",
              median(all), median(fifth), worst, median(fifth) / 1000.0);

  installedScreen = {};
  installedSerialIo.io = nullptr;
  return 0;
}
