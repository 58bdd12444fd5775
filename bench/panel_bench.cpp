// SPDX-License-Identifier: GPL-3.0-or-later
// The main panel's heavy redraws with both data sets full (2 x 5333 records),
// each against the bare widget doing the same job in the same run:
//   chart: update_chart(1) on the real window vs. a bare QCustomPlot of the
//          same size that draws what the program draws: its axes (the CO2
//          scale among them) with their labels and colours, the CO2 bands, the
//          series names, the same antialiasing, given the same series with
//          setData and replotted; it sits where the program's chart sits in a
//          plain window of the main window's size, since a repaint costs
//          Qt more in a large window than in a window of the chart alone;
//   table: update_table(0) and the first paint of MAIN_TABLE vs. a bare
//          QTableView with the program's layout (row height, columns, header,
//          alignment) over a minimal model of the same texts;
//   tick:  one timer tick with the session idle, against its budget.
// Both floors are checked to paint the program's pixels. A limit holds only
// when every one of several rounds keeps it.
//
//   build/bench/panel_bench [samples per round] [rounds]
#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <qcustomplot.h>
#include <string>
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
#include "platform/qt_serial_io.h"
#include "seams/serial_io.h"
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

constexpr double kLimit = 1.2;

// Several rounds of the comparison: the limit must hold in each.
struct Rounds {
  std::vector<Comparison> each;
  double worst() const {
    double w = 0;
    for (const Comparison &c : each)
      w = std::max(w, c.ratio);
    return w;
  }
  std::string text() const {
    std::string t;
    for (const Comparison &c : each) {
      char one[16];
      std::snprintf(one, sizeof one, "%s%.3f", t.empty() ? "" : " ", c.ratio);
      t += one;
    }
    return t;
  }
};

Rounds compareRounds(int rounds, int samples, const Job &program, const Job &bare) {
  Rounds r;
  for (int i = 0; i < rounds; ++i)
    r.each.push_back(compare(samples, program, bare));
  return r;
}

// The share of pixels in which two pictures of the same size differ.
double differingShare(const QImage &a, const QImage &b) {
  if (a.size() != b.size())
    return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  long differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
    const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col)
      differing += p[col] != q[col];
  }
  return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

// Deferred layouts and queued replots are part of showing a thing.
void settle() { QCoreApplication::processEvents(); }

// What the program's chart draws, taken from it once: the axes with their
// looks, the layers, the items (bands, series names), the antialiasing; and
// each series' style and points, which a plain program would hold ready.
struct ChartCopy {
  struct Series {
    int keyAxis = 0, valueAxis = 0;
    QPen pen;
    QCPGraph::LineStyle line = QCPGraph::lsLine;
    QCPScatterStyle scatter;
    QVector<double> keys, values;
  };
  std::vector<Series> series;
  std::vector<QCPRange> ranges;
};

void copyAxis(const QCPAxis &from, QCPAxis &to) {
  to.setVisible(from.visible());
  to.setLabel(from.label());
  to.setLabelColor(from.labelColor());
  to.setLabelFont(from.labelFont());
  to.setTickLabelColor(from.tickLabelColor());
  to.setTickLabelFont(from.tickLabelFont());
  to.setBasePen(from.basePen());
  to.setTickPen(from.tickPen());
  to.setSubTickPen(from.subTickPen());
  to.setTickLabels(from.tickLabels());
  to.setPadding(from.padding());
  to.setLabelPadding(from.labelPadding());
  to.setOffset(from.offset());
  to.grid()->setVisible(from.grid()->visible());
  to.grid()->setPen(from.grid()->pen());
  to.grid()->setZeroLinePen(from.grid()->zeroLinePen());
}

void copyPosition(const QCPItemPosition &from, QCPItemPosition &to, QCustomPlot &plot, const QList<QCPAxis *> &fromAxes,
                  const QList<QCPAxis *> &toAxes) {
  const auto mapped = [&](QCPAxis *a) { return a ? toAxes.value(fromAxes.indexOf(a), nullptr) : nullptr; };
  to.setAxes(mapped(from.keyAxis()), mapped(from.valueAxis()));
  to.setAxisRect(plot.axisRect());
  to.setTypeX(from.typeX());
  to.setTypeY(from.typeY());
  to.setCoords(from.coords());
}

ChartCopy copyChart(QCustomPlot &program, QCustomPlot &bare) {
  ChartCopy copy;
  bare.resize(program.size());
  bare.setAntialiasedElements(program.antialiasedElements());
  bare.setNotAntialiasedElements(program.notAntialiasedElements());
  bare.setPlottingHints(program.plottingHints());
  bare.setBackground(program.background());
  bare.legend->setVisible(program.legend->visible());
  const QList<QCPAxis *> from = program.axisRect()->axes();
  QList<QCPAxis *> to;
  for (QCPAxis *a : from) {
    const QList<QCPAxis *> same = bare.axisRect()->axes(a->axisType());
    const qsizetype index = program.axisRect()->axes(a->axisType()).indexOf(a);
    to.append(index < same.size() ? same[index] : bare.axisRect()->addAxis(a->axisType()));
    copyAxis(*a, *to.back());
    copy.ranges.push_back(a->range());
  }
  for (int i = 0; i < program.layerCount(); ++i)
    if (!bare.layer(program.layer(i)->name()))
      bare.addLayer(program.layer(i)->name(), bare.layer(i - 1), QCustomPlot::limAbove);
  for (int i = 0; i < program.itemCount(); ++i) {
    QCPAbstractItem *item = program.item(i);
    if (!item->visible())
      continue;
    if (auto *rect = qobject_cast<QCPItemRect *>(item)) {
      auto *mine = new QCPItemRect(&bare);
      mine->setLayer(rect->layer()->name());
      mine->setClipToAxisRect(rect->clipToAxisRect());
      mine->setPen(rect->pen());
      mine->setBrush(rect->brush());
      copyPosition(*rect->topLeft, *mine->topLeft, bare, from, to);
      copyPosition(*rect->bottomRight, *mine->bottomRight, bare, from, to);
    } else if (auto *text = qobject_cast<QCPItemText *>(item)) {
      auto *mine = new QCPItemText(&bare);
      mine->setLayer(text->layer()->name());
      mine->setClipToAxisRect(text->clipToAxisRect());
      mine->setText(text->text());
      mine->setFont(text->font());
      mine->setColor(text->color());
      mine->setPen(text->pen());
      mine->setBrush(text->brush());
      mine->setPadding(text->padding());
      mine->setPositionAlignment(text->positionAlignment());
      mine->setTextAlignment(text->textAlignment());
      copyPosition(*text->position, *mine->position, bare, from, to);
    }
  }
  for (int i = 0; i < program.graphCount(); ++i) {
    QCPGraph *g = program.graph(i);
    ChartCopy::Series s;
    s.keyAxis = static_cast<int>(from.indexOf(g->keyAxis()));
    s.valueAxis = static_cast<int>(from.indexOf(g->valueAxis()));
    s.pen = g->pen();
    s.line = g->lineStyle();
    s.scatter = g->scatterStyle();
    for (const QCPGraphData &point : *g->data()) {
      s.keys.push_back(point.key);
      s.values.push_back(point.value);
    }
    copy.series.push_back(std::move(s));
  }
  return copy;
}

// The series as a plain program hands them to QCustomPlot, and the replot.
void drawBare(QCustomPlot &plot, const ChartCopy &copy) {
  plot.clearGraphs();
  const QList<QCPAxis *> axes = plot.axisRect()->axes();
  for (const ChartCopy::Series &s : copy.series) {
    QCPGraph *g = plot.addGraph(axes.value(s.keyAxis), axes.value(s.valueAxis));
    g->setPen(s.pen);
    g->setLineStyle(s.line);
    g->setScatterStyle(s.scatter);
    g->setData(s.keys, s.values, true);
  }
  for (qsizetype i = 0; i < axes.size(); ++i)
    axes[i]->setRange(copy.ranges[static_cast<std::size_t>(i)]);
  plot.replot();
}

// The least a table model can do: the texts of the record table, made when asked.
class BareRecordModel : public QAbstractTableModel {
public:
  int rows = 0;
  QVariant alignment[6]; // the program's, per column
  QVariant headers[6];
  void setRows(int n) {
    beginResetModel();
    rows = n;
    endResetModel();
  }
  int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows; }
  int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 6; }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
      return headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  QVariant data(const QModelIndex &index, int role) const override {
    if (role == Qt::TextAlignmentRole)
      return alignment[index.column()];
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
  const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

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
  update_chart(1);
  settle();
  QWidget bareWindow;
  bareWindow.resize(screen.mainWindow().size());
  QCustomPlot bare(&bareWindow);
  const ChartCopy chartCopy = copyChart(*graph, bare);
  bare.move(graph->mapTo(&screen.mainWindow(), QPoint(0, 0)));
  bareWindow.show();
  settle();
  drawBare(bare, chartCopy);
  settle();
  const double chartDiffers = differingShare(graph->grab().toImage(), bare.grab().toImage());
  const auto nothing = [] {};
  const Rounds chartRedraw = compareRounds(rounds, samples,
                                           {nothing,
                                            [&] {
                                              update_chart(1);
                                              settle();
                                              graph->grab();
                                            }},
                                           {nothing, [&] {
                                              drawBare(bare, chartCopy);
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
  for (int round = 0; round < samples; ++round)
    calls.push_back(timeMs({nothing, [] { update_chart(1); }}));
  const double callOnly = median(calls);
  settle();
  std::printf("chart: %d graphs, %d items drawn (bare %d, %d), %dx%d px, %d replot(s) per redraw, update_chart(1) "
              "alone %.2f ms\n",
              graph->graphCount(), graph->itemCount(), bare.graphCount(), bare.itemCount(), graph->width(),
              graph->height(), replots, callOnly);
  std::printf("chart: the bare chart's pixels differ from the program's in %.2f%% of them\n", 100 * chartDiffers);
  std::printf("chart: update_chart(1) %.2f ms, bare QCustomPlot %.2f ms (first round); ratio per round %s, worst "
              "%.3f (limit %.3f in every round): %s\n",
              chartRedraw.each[0].program, chartRedraw.each[0].bare, chartRedraw.text().c_str(), chartRedraw.worst(),
              kLimit, chartRedraw.worst() <= kLimit ? "met" : "NOT met");

  // Table.
  auto *table = screen.mainWindow().findChild<QTableView *>("MAIN_TABLE");
  if (!table) {
    std::fprintf(stderr, "no MAIN_TABLE in the main window\n");
    return 1;
  }
  BareRecordModel model;
  update_table(0);
  settle();
  for (int column = 0; column < 6; ++column) {
    model.alignment[column] = table->model()->index(0, column).data(Qt::TextAlignmentRole);
    model.headers[column] = table->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole);
  }
  QTableView bareTable;
  bareTable.setModel(&model);
  // The program's layout: fixed rows of its height, no row numbers, its
  // column widths and how they stretch, its font and grid.
  bareTable.setFont(table->font());
  bareTable.setShowGrid(table->showGrid());
  bareTable.setAlternatingRowColors(table->alternatingRowColors());
  bareTable.setWordWrap(table->wordWrap());
  bareTable.setSelectionBehavior(table->selectionBehavior());
  bareTable.setSelectionMode(table->selectionMode());
  bareTable.setHorizontalScrollBarPolicy(table->horizontalScrollBarPolicy());
  bareTable.setVerticalScrollBarPolicy(table->verticalScrollBarPolicy());
  bareTable.setFrameShape(table->frameShape());
  bareTable.verticalHeader()->setVisible(table->verticalHeader()->isVisible());
  bareTable.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  bareTable.verticalHeader()->setMinimumSectionSize(table->verticalHeader()->minimumSectionSize());
  bareTable.verticalHeader()->setDefaultSectionSize(table->verticalHeader()->defaultSectionSize());
  QHeaderView *columns = bareTable.horizontalHeader();
  columns->setVisible(table->horizontalHeader()->isVisible());
  columns->setStretchLastSection(table->horizontalHeader()->stretchLastSection());
  columns->setDefaultAlignment(table->horizontalHeader()->defaultAlignment());
  for (int column = 0; column < 6; ++column) {
    columns->setSectionResizeMode(column, table->horizontalHeader()->sectionResizeMode(column));
    columns->resizeSection(column, table->horizontalHeader()->sectionSize(column));
  }
  bareTable.resize(table->size());
  bareTable.show();
  settle();
  update_table(0);
  model.setRows(DATASET_RECORDS);
  settle();
  const double tableDiffers = differingShare(table->grab().toImage(), bareTable.grab().toImage());
  const Rounds tableFill = compareRounds(rounds, samples,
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
  std::printf("table: row height %d (bare %d); the bare table's pixels differ from the program's in %.2f%% of them\n",
              table->verticalHeader()->defaultSectionSize(), bareTable.verticalHeader()->defaultSectionSize(),
              100 * tableDiffers);
  std::printf("table: update_table(0) and first paint %.2f ms, bare QTableView %.2f ms (first round); ratio per "
              "round %s, worst %.3f (limit %.3f in every round): %s\n",
              tableFill.each[0].program, tableFill.each[0].bare, tableFill.text().c_str(), tableFill.worst(), kLimit,
              tableFill.worst() <= kLimit ? "met" : "NOT met");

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
  return chartRedraw.worst() <= kLimit && tableFill.worst() <= kLimit ? 0 : 1;
}
