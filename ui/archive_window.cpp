// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/archive_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <qcustomplot.h>

#include "archive/logger_name.h"
#include "base/device_clock.h"
#include "base/series_style.h"
#include "core/archive_place.h"
#include "data/air_change_days.h"
#include "data/data_quality.h"
#include "data/state.h"
#include "display/state.h"
#include "ui/decay_mark_items.h"
#include "ui/device_time_ticker.h"
#include "ui/report_dialog.h"
#include "ui/room_dialog.h"
#include "ui/texts.h"

namespace ui {

namespace {

// The range's data quality as the report says it, by the report's occupied
// hours, from its first record to its last: a range asked is often wider
// than its records (the last month, all of it), and the hours before the
// first record are no gap the logger left.
std::string rangeQualityText(const ArchiveRange &range) {
  const std::vector<DataRecord> records = range.records();
  const DataQuality q =
      dataQuality(records, range.rates, range.sampleRate, reportSettings.hours, reportSettings.outdoorCo2, range.clock);
  std::string text;
  for (const std::string &line : dataQualityLines(q))
    text += (text.empty() ? "" : "\n") + line;
  return text;
}

// Shows one logger's archived records as a chart with statistics, and passes the range on to the
// CSV export, the report or a data set. Selecting a row, a quick button or Show leads to
// showRange, which reads the archive into range_, after which drawRange rebuilds the chart and the
// statistics from it. The constructor reads no archive, so refresh must run before there is a
// logger to pick. The export, report and load buttons work on range_ as last read, not on what the
// date edits say at the moment of the click.
constexpr int CO2_BAND_ALPHA = 60; // of 255, as on the main chart
const char *const CO2_BAND_LAYER = "co2Bands";
constexpr int64_t SECONDS_PER_DAY = 86400;

// Splits a packed 0xRRGGBB number: 0xFF8000 gives red 255, green 128, blue 0.
QColor rgbColour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void colourAxis(QCPAxis *axis, const QColor &c) {
  axis->setBasePen(QPen(c));
  axis->setTickPen(QPen(c));
  axis->setSubTickPen(QPen(c));
  axis->setTickLabelColor(c);
  axis->setLabelColor(c);
}

// Whether the window wears a dark palette: its chart is dark then too, in
// the main chart's colours for dark.
bool darkWindow(const QWidget &w) { return w.palette().color(QPalette::Window).lightness() < 128; }
QColor seriesColour(const QWidget &w, int channel) {
  return rgbColour(themedSeriesColour(arrPlotColor[0][channel], darkWindow(w)));
}
QColor mixed(const QColor &a, const QColor &b, double share) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share, a.greenF() + (b.greenF() - a.greenF()) * share,
                          a.blueF() + (b.blueF() - a.blueF()) * share);
}

// The paper, the axes, the grid, the series and the legend in the window's
// palette, as the main chart has them.
void themeChart(QWidget &window, QCustomPlot &chart, QCPAxis *co2, QCPGraph *const (&graphs)[3]) {
  const QPalette pal = window.palette();
  const QColor paper = pal.color(QPalette::Base), ink = pal.color(QPalette::Text);
  chart.setBackground(paper);
  colourAxis(chart.yAxis, seriesColour(window, CHANNEL_TEMPERATURE));
  colourAxis(co2, seriesColour(window, CHANNEL_CO2));
  colourAxis(chart.yAxis2, seriesColour(window, CHANNEL_HUMIDITY));
  colourAxis(chart.xAxis, ink);
  for (QCPAxis *a : chart.axisRect()->axes()) {
    a->grid()->setPen(QPen(mixed(paper, ink, 0.25), 1, Qt::DotLine));
    a->grid()->setZeroLinePen(Qt::NoPen);
  }
  for (int channel = 0; channel < 3; ++channel)
    graphs[channel]->setPen(QPen(seriesColour(window, channel), 1));
  chart.legend->setBrush(paper);
  chart.legend->setTextColor(ink);
  chart.legend->setBorderPen(QPen(mixed(paper, ink, 0.5)));
}

// Device time is the logger's wall clock with no zone: the edits show it as
// a UTC time, which has no daylight-saving gap to skip a night's hour.
const QDateTime deviceEpoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
// Device time counts seconds from the start of 2000, so 86400 is 2000-01-02 00:00.
QDateTime dateTimeOf(uint32_t rtc) { return deviceEpoch.addSecs(rtc); }
// The inverse of dateTimeOf. The clamp comes before the cast, so a time before 2000 becomes 0
// instead of wrapping round to a huge device time.
uint32_t deviceTimeOf(const QDateTime &t) {
  return static_cast<uint32_t>(std::clamp<qint64>(deviceEpoch.secsTo(t), 0, UINT32_MAX));
}

QString deviceText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return QString::fromUtf8(date) + " " + QString::fromUtf8(time).left(5);
}

QString nameOf(const std::string &identifier) { return QString::fromStdString(loggerName(identifier)); }

// A logger as the lists name it: with the identifiers it had before, where it
// was joined to them.
QString historyName(const LoggerSummary &l) {
  if (l.earlier.empty())
    return nameOf(l.identifier);
  QStringList earlier;
  for (const std::string &e : l.earlier)
    earlier << nameOf(e);
  return QString(TEXT_ARCHIVE_JOINED_NAME).arg(nameOf(l.identifier), earlier.join(", "));
}

// A list of the window: rows chosen whole, one at a time, never edited.
void setUpList(QTableWidget *list, const QStringList &headers) {
  list->setHorizontalHeaderLabels(headers);
  list->verticalHeader()->hide();
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->horizontalHeader()->setStretchLastSection(true);
}

// The lists' side of the window at least as wide as their columns' texts,
// the spans above all, so that no list needs a scroll along it; the chart's
// side gives way down to its own minimum, and the window grows for them
// within its screen.
void widenLists(QWidget &window, std::initializer_list<QTableWidget *> tables) {
  auto *split = window.findChild<QSplitter *>("ARCHIVE_SPLIT");
  if (!split)
    return;
  QWidget *lists = split->widget(0);
  int needed = lists->minimumWidth();
  for (QTableWidget *list : tables) {
    // Measured without the last column's stretch, which fills any width.
    QHeaderView *header = list->horizontalHeader();
    header->setStretchLastSection(false);
    list->resizeColumnsToContents();
    needed =
        std::max(needed, header->length() + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width());
    header->setStretchLastSection(true);
  }
  if (QScreen *screen = window.screen())
    needed = std::min(needed, screen->availableGeometry().width() - split->widget(1)->minimumSizeHint().width() -
                                  split->handleWidth() - 40);
  lists->setMinimumWidth(needed);
}

// Where the records of a range leave a gap: before record i when it comes
// more than one and a half sample intervals after the one before it, the
// longer interval of the two where their downloads' rates differ. A range
// that does not carry its records' rates has one rate, that of most of its
// records; a stretch a logger logged more slowly would be a gap at every
// step, so there a step is also measured against the nearer of its
// neighbours. Without any rate there is no telling, and the line runs on.
bool gapBefore(const ArchiveRange &range, size_t i) {
  const auto step = [&range](size_t k) { return static_cast<int64_t>(range.times[k]) - range.times[k - 1]; };
  int64_t interval = range.sampleRate;
  if (range.rates.size() == range.times.size()) {
    interval = std::max<int64_t>(range.rates[i - 1], range.rates[i]);
  } else if (const bool before = i >= 2, after = i + 1 < range.times.size(); before || after) {
    const int64_t near = before && after ? std::min(step(i - 1), step(i + 1)) : before ? step(i - 1) : step(i + 1);
    interval = std::max(interval, near);
  }
  return interval > 0 && 2 * step(i) > 3 * interval;
}

// The flags leave out Qt::ItemIsEditable, so the cell can be selected but not changed. The item
// has no owner until QTableWidget::setItem takes it.
QTableWidgetItem *cell(const QString &text, bool number = false) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number)
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

} // namespace

ArchiveWindow::ArchiveWindow(QWidget *parent) : QDialog(parent) {
  setObjectName("ARCHIVE_WINDOW");
  setWindowTitle(TEXT_ARCHIVE_TITLE);
  setModal(false);
  setSizeGripEnabled(true);

  status = new QLabel(this);
  status->setObjectName("ARCHIVE_STATUS");
  status->setWordWrap(true);

  roomTable = new QTableWidget(0, 3, this);
  roomTable->setObjectName("ARCHIVE_ROOMS");
  setUpList(roomTable, {TEXT_ARCHIVE_ROOM, TEXT_ARCHIVE_BUILDING, TEXT_ARCHIVE_LOGGER});
  showHidden = new QCheckBox(TEXT_ARCHIVE_SHOW_HIDDEN, this);
  showHidden->setObjectName("ARCHIVE_SHOW_HIDDEN");
  connect(showHidden, &QCheckBox::toggled, this, [this] { refresh(); });
  editRoom = new QPushButton(TEXT_ARCHIVE_EDIT_ROOM, this);
  editRoom->setObjectName("ARCHIVE_EDIT_ROOM");
  connect(editRoom, &QPushButton::clicked, this, [this] { changeRoom(); });
  connect(roomTable, &QTableWidget::cellDoubleClicked, this, [this] { changeRoom(); });
  hideButton = new QPushButton(TEXT_ARCHIVE_HIDE, this);
  hideButton->setObjectName("ARCHIVE_HIDE");
  connect(hideButton, &QPushButton::clicked, this, [this] { toggleHidden(); });

  loggerTable = new QTableWidget(0, 4, this);
  loggerTable->setObjectName("ARCHIVE_LOGGERS");
  setUpList(loggerTable, {TEXT_ARCHIVE_LOGGER, TEXT_ARCHIVE_DEVICE, TEXT_ARCHIVE_RECORDS, TEXT_ARCHIVE_SPAN});

  recordingTable = new QTableWidget(0, 4, this);
  recordingTable->setObjectName("ARCHIVE_RECORDINGS");
  setUpList(recordingTable,
            {TEXT_ARCHIVE_RECORDING, TEXT_ARCHIVE_RECORDS, TEXT_ARCHIVE_SPAN, TEXT_ARCHIVE_KEPT_BESIDE});

  unitChoice = new QComboBox(this);
  unitChoice->setObjectName("ARCHIVE_UNIT");
  unitChoice->addItem(TEXT_ARCHIVE_UNIT_OF_LATEST, int(UNIT_OF_LATEST_DOWNLOAD));
  unitChoice->addItem(TEXT_ARCHIVE_UNIT_CELSIUS, int('C'));
  unitChoice->addItem(TEXT_ARCHIVE_UNIT_FAHRENHEIT, int('F'));
  connect(unitChoice, &QComboBox::currentIndexChanged, this, [this] {
    if (selectedRecording())
      showRange(range_.from, range_.to);
  });

  fromEdit = new QDateTimeEdit(this);
  fromEdit->setObjectName("ARCHIVE_FROM");
  toEdit = new QDateTimeEdit(this);
  toEdit->setObjectName("ARCHIVE_TO");
  for (QDateTimeEdit *edit : {fromEdit, toEdit}) {
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat("yyyy-MM-dd HH:mm");
    edit->setCalendarPopup(true);
    // The device time's own span: past its last second a date would be no
    // device time at all.
    edit->setDateTimeRange(deviceEpoch, dateTimeOf(UINT32_MAX));
  }
  const char *quickNames[4] = {"ARCHIVE_LAST_DAY", "ARCHIVE_LAST_WEEK", "ARCHIVE_LAST_MONTH", "ARCHIVE_ALL"};
  const char *quickTexts[4] = {TEXT_ARCHIVE_LAST_DAY, TEXT_ARCHIVE_LAST_WEEK, TEXT_ARCHIVE_LAST_MONTH,
                               TEXT_ARCHIVE_ALL};
  const int quickDays[4] = {1, 7, 30, 0};
  for (int i = 0; i < 4; ++i) {
    quick[i] = new QPushButton(quickTexts[i], this);
    quick[i]->setObjectName(quickNames[i]);
    connect(quick[i], &QPushButton::clicked, this, [this, days = quickDays[i]] { showLast(days); });
  }
  showButton = new QPushButton(TEXT_ARCHIVE_SHOW, this);
  showButton->setObjectName("ARCHIVE_SHOW");
  showButton->setDefault(true);
  // The edits show minutes: "to" takes in its minute's last second, and the
  // device time's last minute ends at its last second.
  connect(showButton, &QPushButton::clicked, this, [this] {
    const uint32_t to = deviceTimeOf(toEdit->dateTime());
    showRange(deviceTimeOf(fromEdit->dateTime()), to + std::min<uint32_t>(59, UINT32_MAX - to));
  });

  chart = new QCustomPlot(this);
  chart->setObjectName("ARCHIVE_CHART");
  chart->setMinimumSize(560, 320);
  co2_ = chart->axisRect()->addAxis(QCPAxis::atRight);
  co2_->setObjectName("ARCHIVE_CO2_AXIS");
  chart->yAxis2->setVisible(true);
  chart->yAxis->setLabel(wTempC);
  chart->yAxis2->setLabel(QString(TEXT_AXIS_HUMIDITY).arg(wHumidity));
  co2_->setLabel(QString(TEXT_AXIS_CO2).arg(wTemperature2));
  co2_->grid()->setVisible(false);
  chart->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new DeviceTimeTicker));
  chart->addLayer(CO2_BAND_LAYER, chart->layer("grid"), QCustomPlot::limBelow);
  QCPAxis *valueAxes[3] = {chart->yAxis, co2_, chart->yAxis2};
  for (int channel = 0; channel < 3; ++channel) {
    QCPGraph *g = chart->addGraph(chart->xAxis, valueAxes[channel]);
    g->setName(wSeriesName[channel]);
    // A year is half a million points: drawn as the few a pixel column needs.
    g->setAdaptiveSampling(true);
    graphs_[channel] = g;
  }
  chart->legend->setVisible(true);
  chart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
  themeChart(*this, *chart, co2_, graphs_);
  // Along the time axis only: the value scales stay where the range put them.
  chart->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  chart->axisRect()->setRangeDrag(Qt::Horizontal);
  chart->axisRect()->setRangeZoom(Qt::Horizontal);
  chart->setNoAntialiasingOnDrag(true);

  statistics = new QPlainTextEdit(this);
  statistics->setObjectName("ARCHIVE_STATISTICS");
  statistics->setReadOnly(true);
  statistics->setLineWrapMode(QPlainTextEdit::NoWrap);
  statistics->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  statistics->setFixedHeight(statistics->fontMetrics().lineSpacing() * 10 + 12);

  // Beside the statistics, as high: the gaps, the baseline and the clock of
  // the range, with the report's occupied hours.
  quality = new QPlainTextEdit(this);
  quality->setObjectName("ARCHIVE_QUALITY");
  quality->setReadOnly(true);
  quality->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  quality->setFixedHeight(statistics->height());

  exportCsv = new QPushButton(TEXT_EXPORT_CSV, this);
  exportCsv->setObjectName("ARCHIVE_EXPORT_CSV");
  connect(exportCsv, &QPushButton::clicked, this, [this] { exportArchiveRangeCsv(range_); });
  report = new QPushButton(TEXT_REPORT, this);
  report->setObjectName("ARCHIVE_REPORT");
  connect(report, &QPushButton::clicked, this, [this] {
    // The span the records cover, not the one asked for, which "all" leaves
    // open at both ends.
    if (range_.count() > 0)
      showReportDialog(this, ReportSource{true, range_.loggerId, range_.times.front(), range_.times.back(),
                                          range_.recording, range_.recordings, unit()});
  });
  for (int set = 0; set < DATASET_COUNT; ++set) {
    load[set] = new QPushButton(QString(TEXT_ARCHIVE_LOAD).arg(set + 1), this);
    load[set]->setObjectName(QString("ARCHIVE_LOAD_%1").arg(set + 1));
    connect(load[set], &QPushButton::clicked, this, [this, set] { loadInto(set); });
  }

  auto *rangeRow = new QHBoxLayout;
  rangeRow->addWidget(new QLabel(TEXT_ARCHIVE_FROM, this));
  rangeRow->addWidget(fromEdit);
  rangeRow->addWidget(new QLabel(TEXT_ARCHIVE_TO, this));
  rangeRow->addWidget(toEdit);
  rangeRow->addWidget(showButton);
  rangeRow->addSpacing(12);
  for (QPushButton *b : quick)
    rangeRow->addWidget(b);
  rangeRow->addStretch(1);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(exportCsv);
  buttons->addWidget(report);
  buttons->addSpacing(12);
  buttons->addWidget(new QLabel(TEXT_ARCHIVE_UNIT, this));
  buttons->addWidget(unitChoice);
  buttons->addStretch(1);
  buttons->addWidget(load[0]);
  buttons->addWidget(load[1]);

  auto *right = new QWidget(this);
  auto *rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addLayout(rangeRow);
  rightColumn->addWidget(chart, 1);
  auto *figures = new QHBoxLayout;
  // The statistics' columns want the wider share; the sentences wrap.
  figures->addWidget(statistics, 3);
  figures->addWidget(quality, 2);
  rightColumn->addLayout(figures);
  rightColumn->addLayout(buttons);

  auto *rooms = new QWidget(this);
  auto *roomColumn = new QVBoxLayout(rooms);
  roomColumn->setContentsMargins(0, 0, 0, 0);
  roomColumn->addWidget(roomTable, 1);
  auto *roomButtons = new QHBoxLayout;
  roomButtons->addWidget(showHidden);
  roomButtons->addStretch(1);
  roomButtons->addWidget(editRoom);
  roomButtons->addWidget(hideButton);
  roomColumn->addLayout(roomButtons);

  auto *lists = new QSplitter(Qt::Vertical, this);
  lists->addWidget(rooms);
  lists->addWidget(loggerTable);
  lists->addWidget(recordingTable);
  lists->setStretchFactor(0, 2);
  lists->setStretchFactor(1, 2);
  lists->setStretchFactor(2, 1);

  auto *split = new QSplitter(this);
  split->setObjectName("ARCHIVE_SPLIT");
  split->addWidget(lists);
  split->addWidget(right);
  split->setStretchFactor(1, 1);
  split->setSizes({300, 900});

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(status);
  layout->addWidget(split, 1);
  resize(1200, 720);

  connect(loggerTable, &QTableWidget::itemSelectionChanged, this, [this] {
    // The rooms list follows the loggers', row for row.
    {
      const QSignalBlocker quiet(roomTable);
      const QList<QTableWidgetItem *> items = loggerTable->selectedItems();
      if (items.isEmpty())
        roomTable->clearSelection();
      else
        roomTable->selectRow(items.front()->row());
    }
    showRecordings();
  });
  connect(roomTable, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem *> items = roomTable->selectedItems();
    if (!items.isEmpty())
      loggerTable->selectRow(items.front()->row());
  });
  connect(recordingTable, &QTableWidget::itemSelectionChanged, this, [this] {
    if (selectedRecording())
      showLast(30);
  });
  setEnabledControls(false, false);
}

// Null when no row is selected or the row has no entry in loggers_. The pointer leads into
// loggers_, so it must not be kept across a refresh, which replaces the vector.
const LoggerSummary *ArchiveWindow::selected() const {
  const QList<QTableWidgetItem *> items = loggerTable->selectedItems();
  if (items.isEmpty())
    return nullptr;
  const int row = items.front()->row();
  return row >= 0 && row < static_cast<int>(loggers_.size()) ? &loggers_[static_cast<size_t>(row)] : nullptr;
}

const RecordingSummary *ArchiveWindow::selectedRecording() const {
  const QList<QTableWidgetItem *> items = recordingTable->selectedItems();
  if (items.isEmpty() || !selected())
    return nullptr;
  const int row = items.front()->row();
  return row >= 0 && row < static_cast<int>(recordings_.size()) ? &recordings_[static_cast<size_t>(row)] : nullptr;
}

char ArchiveWindow::unit() const { return static_cast<char>(unitChoice->currentData().toInt()); }

void ArchiveWindow::setEnabledControls(bool loggers, bool range) {
  loggerTable->setEnabled(loggers);
  roomTable->setEnabled(loggers);
  showHidden->setEnabled(loggers);
  editRoom->setEnabled(loggers && selected());
  hideButton->setEnabled(loggers && selected());
  hideButton->setText(selected() && selected()->hidden ? TEXT_ARCHIVE_UNHIDE : TEXT_ARCHIVE_HIDE);
  recordingTable->setEnabled(loggers && selected());
  for (QWidget *w : std::initializer_list<QWidget *>{fromEdit, toEdit, showButton, quick[0], quick[1], quick[2],
                                                     quick[3], unitChoice})
    w->setEnabled(loggers && selectedRecording());
  for (QWidget *w : std::initializer_list<QWidget *>{exportCsv, report, load[0], load[1]})
    w->setEnabled(range);
}

void ArchiveWindow::refresh() {
  const std::string keep = selected() ? selected()->identifier : std::string();
  loggers_.clear();
  range_ = ArchiveRange();
  drawRange();
  recordings_.clear();
  {
    const QSignalBlocker quiet(loggerTable), quietRecordings(recordingTable), quietRooms(roomTable);
    loggerTable->setRowCount(0);
    roomTable->setRowCount(0);
    recordingTable->setRowCount(0);
  }
  const ArchiveAccess access = runArchiveToView();
  if (!access.ok()) {
    status->setText(QString::fromStdString(archiveUnavailableText(access)));
    setEnabledControls(false, false);
    return;
  }
  LoggersResult all =
      loggers(*access.archive, showHidden->isChecked() ? HiddenLoggers::Included : HiddenLoggers::LeftOut);
  if (!all.ok()) {
    status->setText(QString(TEXT_ARCHIVE_UNREADABLE).arg(QString::fromStdString(all.reason)));
    setEnabledControls(false, false);
    return;
  }
  loggers_ = std::move(all.loggers);
  status->setText(loggers_.empty()
                      ? QString(TEXT_ARCHIVE_EMPTY)
                      // One pass: a place whose name holds "%2" keeps it.
                      : QString(TEXT_ARCHIVE_HOLDS)
                            .arg(QString::fromStdString(shownArchiveLocation()), QString::number(loggers_.size())));
  int keepRow = 0;
  {
    const QSignalBlocker quiet(loggerTable), quietRooms(roomTable);
    loggerTable->setRowCount(static_cast<int>(loggers_.size()));
    roomTable->setRowCount(static_cast<int>(loggers_.size()));
    for (int row = 0; row < static_cast<int>(loggers_.size()); ++row) {
      const LoggerSummary &l = loggers_[static_cast<size_t>(row)];
      if (l.identifier == keep)
        keepRow = row;
      const QString room = l.room ? QString::fromStdString(l.room->room) : QString();
      roomTable->setItem(row, 0, cell(l.hidden ? QString(TEXT_ARCHIVE_HIDDEN_ROOM).arg(room).trimmed() : room));
      roomTable->setItem(row, 1, cell(l.room ? QString::fromStdString(l.room->building) : QString()));
      roomTable->setItem(row, 2, cell(historyName(l)));
      loggerTable->setItem(row, 0, cell(historyName(l)));
      loggerTable->setItem(row, 1, cell(QString::fromStdString(l.deviceName)));
      loggerTable->setItem(row, 2, cell(QString::number(l.records), true));
      loggerTable->setItem(
          row, 3,
          cell(l.records > 0 ? deviceText(l.firstDeviceTime) + " - " + deviceText(l.lastDeviceTime) : QString("-")));
    }
    loggerTable->resizeColumnsToContents();
    roomTable->resizeColumnsToContents();
    widenLists(*this, {loggerTable, roomTable});
  }
  setEnabledControls(true, false);
  if (!loggers_.empty())
    loggerTable->selectRow(keepRow); // shows its newest recording's last month
}

void ArchiveWindow::showRecordings() {
  recordings_.clear();
  range_ = ArchiveRange();
  {
    const QSignalBlocker quiet(recordingTable);
    recordingTable->setRowCount(0);
  }
  const LoggerSummary *l = selected();
  const ArchiveAccess access = runArchiveToView();
  if (!l || !access.ok()) {
    if (!access.ok())
      status->setText(QString::fromStdString(archiveUnavailableText(access)));
    drawRange();
    setEnabledControls(access.ok(), false);
    return;
  }
  RecordingsResult all = recordingsOf(*access.archive, l->identifier);
  if (!all.ok()) {
    status->setText(QString(TEXT_ARCHIVE_UNREADABLE).arg(QString::fromStdString(all.reason)));
    drawRange();
    setEnabledControls(true, false);
    return;
  }
  recordings_ = std::move(all.recordings);
  {
    const QSignalBlocker quiet(recordingTable);
    recordingTable->setRowCount(static_cast<int>(recordings_.size()));
    for (int row = 0; row < static_cast<int>(recordings_.size()); ++row) {
      const RecordingSummary &g = recordings_[static_cast<size_t>(row)];
      recordingTable->setItem(
          row, 0,
          cell(QString(g.number == 1 ? TEXT_ARCHIVE_FIRST_RECORDING : TEXT_ARCHIVE_SET_BACK_RECORDING).arg(g.number)));
      recordingTable->setItem(row, 1, cell(QString::number(g.records), true));
      recordingTable->setItem(
          row, 2,
          cell(g.records > 0 ? deviceText(g.firstDeviceTime) + " - " + deviceText(g.lastDeviceTime) : QString("-")));
      recordingTable->setItem(row, 3, cell(QString::number(g.keptBeside), true));
    }
    recordingTable->resizeColumnsToContents();
    widenLists(*this, {recordingTable});
  }
  if (recordings_.empty()) {
    drawRange();
    setEnabledControls(true, false);
    return;
  }
  recordingTable->selectRow(static_cast<int>(recordings_.size()) - 1); // shows the newest's last month
}

void ArchiveWindow::showLast(int days) {
  const RecordingSummary *l = selectedRecording();
  if (!l)
    return;
  const uint32_t last = l->lastDeviceTime;
  const int64_t from = days > 0 ? static_cast<int64_t>(last) - days * SECONDS_PER_DAY + 1 : 0;
  showRange(static_cast<uint32_t>(std::max<int64_t>(from, l->firstDeviceTime)), days > 0 ? last : UINT32_MAX);
}

void ArchiveWindow::showRange(uint32_t from, uint32_t to) {
  const LoggerSummary *l = selected();
  const RecordingSummary *g = selectedRecording();
  const ArchiveAccess access = runArchiveToView();
  if (!l || !g || !access.ok()) {
    if (!access.ok())
      status->setText(QString::fromStdString(archiveUnavailableText(access)));
    return;
  }
  ArchiveRangeResult read = readArchiveRange(*access.archive, l->identifier, from, to, g->number, unit());
  if (!read.ok()) {
    status->setText(QString(TEXT_RANGE_UNREADABLE).arg(QString::fromStdString(read.reason)));
    return;
  }
  range_ = std::move(read.range);
  findDecays();
  {
    const QSignalBlocker quietFrom(fromEdit), quietTo(toEdit);
    fromEdit->setDateTime(dateTimeOf(range_.count() > 0 ? range_.times.front() : from));
    toEdit->setDateTime(dateTimeOf(range_.count() > 0 ? range_.times.back() : std::min(to, g->lastDeviceTime)));
  }
  const int n = range_.count();
  const QString id = nameOf(l->identifier);
  const QString number = QString::number(range_.recording);
  const bool several = range_.recordings > 1;
  // The values go in in one pass: an identifier may hold a "%3" of its own.
  QString said =
      n == 0 ? (several ? QString(TEXT_RANGE_EMPTY_OF_RECORDING).arg(id, number) : QString(TEXT_RANGE_EMPTY).arg(id))
      : n > DATASET_RECORDS
          ? (several ? QString(TEXT_RANGE_TOO_LONG_OF_RECORDING)
                           .arg(QString::number(n), id, QString::number(DATASET_RECORDS), number)
                     : QString(TEXT_RANGE_TOO_LONG).arg(QString::number(n), id, QString::number(DATASET_RECORDS)))
      : several ? QString(TEXT_RANGE_RECORDS_OF_RECORDING).arg(QString::number(n), id, number)
                : QString(TEXT_RANGE_RECORDS).arg(QString::number(n), id);
  if (const std::string notes = rangeNotesText(range_); !notes.empty())
    said += " " + QString::fromStdString(notes);
  status->setText(said);
  drawRange();
  setEnabledControls(true, n > 0);
}

void ArchiveWindow::drawRange() {
  const int n = range_.count();
  double low[3] = {0, 0, 0}, high[3] = {50, 2000, 100};
  bool any[3] = {};
  for (int channel = 0; channel < 3; ++channel) {
    QVector<QCPGraphData> points;
    points.reserve(n);
    const std::vector<double> &values = range_.values[channel];
    for (int i = 0; i < n; ++i) {
      const size_t at = static_cast<size_t>(i);
      // A point of no value breaks the line, so that days without records
      // are not bridged by a straight line.
      if (i > 0 && gapBefore(range_, at))
        points.append(QCPGraphData((static_cast<double>(range_.times[at - 1]) + range_.times[at]) / 2, qQNaN()));
      const double v = values[at];
      // An error code is no reading: it leaves a gap in the line.
      if (isErrorValue(v))
        continue;
      if (!any[channel] || v < low[channel])
        low[channel] = v;
      if (!any[channel] || v > high[channel])
        high[channel] = v;
      any[channel] = true;
      points.append(QCPGraphData(range_.times[at], v));
    }
    // In time order already, as the archive keeps them.
    graphs_[channel]->data()->set(points, true);
  }
  chart->yAxis->setLabel(isFahrenheit(range_.unit) ? wTempF : wTempC);
  const auto pad = [](double lo, double hi) {
    const double margin = std::max((hi - lo) * 0.05, 1.0);
    return QCPRange(lo - margin, hi + margin);
  };
  chart->yAxis->setRange(pad(low[CHANNEL_TEMPERATURE], high[CHANNEL_TEMPERATURE]));
  chart->yAxis2->setRange(pad(low[CHANNEL_HUMIDITY], high[CHANNEL_HUMIDITY]));
  // The bands start at 0 ppm: the scale shows them from there.
  co2_->setRange(0, std::max(high[CHANNEL_CO2], static_cast<double>(co2Bands.threshold[CO2_BAND_COUNT - 2])) * 1.1);
  if (n > 0)
    chart->xAxis->setRange(range_.times.front(), std::max<double>(range_.times.back(), range_.times.front() + 60));

  // The palette may have changed since the last range: the desktop's theme.
  themeChart(*this, *chart, co2_, graphs_);
  chart->clearItems();
  if (co2Bands.shown) {
    for (int i = 0; i < CO2_BAND_COUNT; ++i) {
      auto *band = new QCPItemRect(chart);
      band->setLayer(CO2_BAND_LAYER);
      band->setSelectable(false);
      band->setPen(Qt::NoPen);
      QColor fill = rgbColour(co2BandColour[i]);
      fill.setAlpha(CO2_BAND_ALPHA);
      band->setBrush(darkWindow(*this) ? rgbColour(co2BandColourDark(i)) : fill);
      const bool top = i == CO2_BAND_COUNT - 1, bottom = i == 0;
      for (QCPItemPosition *p : {band->topLeft, band->bottomRight}) {
        p->setAxes(chart->xAxis, co2_);
        p->setAxisRect(chart->axisRect());
        p->setTypeX(QCPItemPosition::ptAxisRectRatio);
      }
      band->topLeft->setTypeY(top ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
      band->topLeft->setCoords(0, top ? 0.0 : co2Bands.threshold[i]);
      band->bottomRight->setTypeY(bottom ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
      band->bottomRight->setCoords(1, bottom ? 1.0 : co2Bands.threshold[i - 1]);
    }
  }
  drawDecays();
  statistics->setPlainText(n > 0 ? QString::fromStdString(rangeStatisticsText(range_)) : QString());
  quality->setPlainText(n > 0 ? QString::fromStdString(rangeQualityText(range_)) : QString());
  chart->replot();
}

// The decays of the range as the report would find them: its occupied
// hours and outdoor level, the logger's room.
void ArchiveWindow::findDecays() {
  decays_.clear();
  curves_.clear();
  const std::vector<DataRecord> records = range_.records();
  DecayOptions options;
  options.outdoorCo2 = reportSettings.outdoorCo2;
  decays_ = ::findDecays(records, range_.rates, range_.sampleRate, reportSettings.hours, options,
                         roomOfLogger(roomSettings, range_.loggerId));
  for (const Decay &d : decays_)
    curves_.push_back(decayCurve(d, records, options.outdoorCo2));
}

// Each decay's fitted curve on the CO2 scale and its label at its start;
// the labels went with the chart's clearItems, the curves are removed here.
void ArchiveWindow::drawDecays() {
  if (decayCurves_)
    chart->removeGraph(decayCurves_);
  decayCurves_ = nullptr;
  decayLabels_.clear();
  if (!decayMarks.shown)
    return;
  std::vector<DecayMarkPoints> marks;
  for (size_t i = 0; i < decays_.size(); ++i) {
    const Decay &d = decays_[i];
    if (d.first < 0 || static_cast<size_t>(d.last) >= range_.times.size())
      continue;
    DecayMarkPoints mark{{}, curves_[i], double(d.start), d.startCo2, QString::fromStdString(decayLabel(d))};
    for (size_t k = 0; k < mark.y.size(); ++k)
      mark.x.push_back(range_.times[static_cast<size_t>(d.first) + k]);
    marks.push_back(std::move(mark));
  }
  const DecayItems items = addDecayMarks(*chart, chart->xAxis, co2_, marks, seriesColour(*this, CHANNEL_CO2));
  decayCurves_ = items.curves;
  decayLabels_.assign(items.labels.begin(), items.labels.end());
}

void ArchiveWindow::loadInto(int set) {
  if (range_.count() == 0)
    return;
  const ArchiveLoadResult loaded =
      loadArchiveRange(set, range_.loggerId, range_.from, range_.to, range_.recording, unit());
  if (loaded.ok())
    status->setText(loaded.notes.empty() ? QString(TEXT_RANGE_LOADED).arg(loaded.records).arg(set + 1)
                                         : QString(TEXT_RANGE_LOADED).arg(loaded.records).arg(set + 1) + " " +
                                               QString::fromStdString(loaded.notes));
  else if (!loaded.reason.empty())
    status->setText(QString::fromStdString(loaded.reason));
}

void ArchiveWindow::changeRoom() {
  const LoggerSummary *l = selected();
  if (!l)
    return;
  RoomDialog dialog(this, historyName(*l), l->room.value_or(Room{}));
  if (dialog.exec() != QDialog::Accepted)
    return;
  const std::string logger = l->identifier;
  // A look reads; a change is a write, which needs the archive open to write.
  const ArchiveAccess access = runArchive(ArchiveMode::Write);
  if (!access.ok()) {
    status->setText(QString::fromStdString(archiveUnavailableText(access)));
    return;
  }
  changed(setRoom(*access.archive, logger, dialog.room()));
}

void ArchiveWindow::toggleHidden() {
  const LoggerSummary *l = selected();
  if (!l)
    return;
  const std::string logger = l->identifier;
  const bool hide = !l->hidden;
  const ArchiveAccess access = runArchive(ArchiveMode::Write);
  if (!access.ok()) {
    status->setText(QString::fromStdString(archiveUnavailableText(access)));
    return;
  }
  changed(hideLogger(*access.archive, logger, hide));
}

void ArchiveWindow::changed(const SiteChangeResult &r) {
  refresh();
  if (!r.ok())
    status->setText(QString(TEXT_ARCHIVE_NOT_CHANGED).arg(QString::fromStdString(r.reason)));
}

} // namespace ui
