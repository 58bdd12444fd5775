// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrinter>
#include <algorithm>
#include <cstring>
#include <qcustomplot.h>
#include <vector>

#include "base/device_clock.h"
#include "base/series_style.h"
#include "data/state.h"
#include "data/statistics.h"
#include "ui/chart_view.h"
#include "ui/co2_band_legend.h"
#include "ui/file_names.h"
#include "ui/main_window.h"
#include "ui/path_field.h"
#include "ui/texts.h"

namespace ui {

namespace {

constexpr double MARGIN = 36; // points
constexpr double GAP = 8;

QColor rgb(int colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

bool holdsRecords(int set) { return dataSets.rtcPtr[set] && dataSets.loggedLength[set] > 0; }

QString moment(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return QString("%1 %2").arg(QString::fromLatin1(date), QString::fromLatin1(time));
}

// The title of a data set: its logger, its first and last record, and the
// name of its file (a download not saved has none).
QString setTitle(const MainWindow &window, int set) {
  const QString logger = QString::fromLatin1(dataSets.eId[set], qsizetype(strnlen(dataSets.eId[set], 12)));
  const QString from = moment(dataSets.rtcPtr[set][0]);
  const QString to = moment(dataSets.rtcPtr[set][dataSets.loggedLength[set] - 1]);
  const QString file = QFileInfo(window.fileName[set]->path()).fileName();
  return file.isEmpty() ? QString(TEXT_CHART_PAGE_DOWNLOAD).arg(QString::number(set + 1), logger, from, to)
                        : QString(TEXT_CHART_PAGE_SET).arg(QString::number(set + 1), logger, from, to, file);
}

// The pen the chart draws a series with: found by its colour, so that the
// page's legend shows the line as the chart draws it, dashes and all.
QPen seriesPen(const ChartView &chart, int set, int channel) {
  const QColor wanted[] = {rgb(arrPlotColor[set][channel]), rgb(arrPlotColorDark[set][channel])};
  for (int i = 0; i < chart.graphCount(); ++i) {
    const QPen pen = chart.graph(i)->pen();
    if (chart.graph(i)->visible() && std::find(std::begin(wanted), std::end(wanted), pen.color()) != std::end(wanted))
      return pen;
  }
  return QPen(wanted[0]);
}

// Lengths in points on a page whose device counts in its own dots.
class Sheet {
public:
  Sheet(QPrinter &printer, QPainter &painter) : printer_(printer), painter_(painter) {
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Point);
    width_ = paper.width();
    height_ = paper.height();
    // The painter starts at the printable area's corner: the page's own
    // margins are measured from the paper's edge.
    offset_ = printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
  }
  double width() const { return width_; }
  double height() const { return height_; }
  double dots(double points) const { return points * printer_.resolution() / 72.0; }
  QRectF dots(const QRectF &r) const {
    return {dots(r.x() - offset_.x()), dots(r.y() - offset_.y()), dots(r.width()), dots(r.height())};
  }
  double heightOf(const QString &text, const QFont &font, double width, int flags) const {
    const QFontMetricsF m(font, &printer_);
    return m.boundingRect(QRectF(0, 0, dots(width), dots(10000)), flags, text).height() * 72.0 / printer_.resolution();
  }
  // Draws the text in a box of the width from y; the y below it.
  double text(double x, double y, double width, const QString &text, const QFont &font, int flags = Qt::TextWordWrap) {
    const double h = heightOf(text, font, width, flags);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    painter_.drawText(dots(QRectF(x, y, width, h + 1)), flags, text);
    return y + h;
  }
  void line(double x1, double y, double x2, const QPen &pen) {
    QPen p = pen;
    p.setWidthF(dots(1.2));
    painter_.setPen(p);
    const QRectF r = dots(QRectF(x1, y, x2 - x1, 0));
    painter_.drawLine(r.topLeft(), r.topRight());
  }
  void box(const QRectF &r, const QColor &fill) { painter_.fillRect(dots(r), fill); }

private:
  QPrinter &printer_;
  QPainter &painter_;
  double width_ = 0, height_ = 0;
  QPointF offset_;
};

QFont font(double points, bool bold = false) {
  QFont f("DejaVu Sans");
  f.setPointSizeF(points);
  f.setBold(bold);
  // No ligatures: a reader searching the text finds "file", not "ﬁle".
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

} // namespace

bool drawChartPage(QPrinter &printer, MainWindow &window) {
  ChartView &chart = *window.graph;
  std::vector<int> sets;
  for (int set = 0; set < DATASET_COUNT; ++set)
    if (holdsRecords(set))
      sets.push_back(set);

  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  Sheet page(printer, painter);
  const double left = MARGIN, right = page.width() - MARGIN, width = right - left;
  const double columnWidth = (width - GAP * (DATASET_COUNT - 1)) / DATASET_COUNT;

  // From the top: the titles.
  double y = MARGIN;
  if (sets.empty())
    y = page.text(left, y, width, TEXT_CHART_PAGE_EMPTY, font(12, true)) + 2;
  for (int set : sets)
    y = page.text(left, y, width, setTitle(window, set), font(11, true)) + 2;
  y += GAP;

  // From the bottom: the statistics, then above them the descriptions, so
  // that the chart takes what is left between.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSizeF(6.5);
  // Each data set's statistics under its description, where the report
  // parts them by a blank line as it does.
  const QString statistics = QString::fromStdString(statisticsReport());
  QStringList parts = statistics.trimmed().split("\n\n", Qt::SkipEmptyParts);
  if (parts.size() != qsizetype(sets.size()) || sets.size() < 2)
    parts = {statistics};
  const int fixedFlags = Qt::AlignLeft | Qt::AlignTop;
  double statisticsHeight = 0;
  for (const QString &part : parts)
    statisticsHeight = std::max(statisticsHeight, page.heightOf(part, fixed, width, fixedFlags));
  const QFont body = font(7.5);
  double descriptionHeight = 0;
  for (int set : sets)
    descriptionHeight = std::max(
        descriptionHeight, page.heightOf(window.fileInfo[set]->toPlainText(), body, columnWidth, Qt::TextWordWrap));
  const double legendRow = 14;
  const double bottom = page.height() - MARGIN;
  const double below = legendRow * 2 + GAP + descriptionHeight + GAP + statisticsHeight;
  const double chartHeight = std::max(bottom - y - below - GAP, (bottom - y) * 0.4);

  // The chart as lines and text, through a picture that keeps its fonts at
  // the screen's size while the page scales it to its own.
  const QRectF place(left, y, width, chartHeight);
  const int logicalWidth = 1100;
  const int logicalHeight = static_cast<int>(logicalWidth * chartHeight / width);
  QPicture lines;
  {
    QCPPainter recorder;
    if (!recorder.begin(&lines))
      return false;
    recorder.setMode(QCPPainter::pmVectorized);
    chart.toPainter(&recorder, logicalWidth, logicalHeight);
    recorder.end();
  }
  {
    const QRectF target = page.dots(place);
    painter.save();
    painter.translate(target.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), target.size()));
    painter.scale(target.width() / logicalWidth, target.height() / logicalHeight);
    // A picture plays at its physical size, taking its units for pixels of
    // its own resolution: undo that, the scale above is the page's.
    painter.scale(double(lines.logicalDpiX()) / printer.logicalDpiX(),
                  double(lines.logicalDpiY()) / printer.logicalDpiY());
    painter.drawPicture(0, 0, lines);
    painter.restore();
  }
  y += chartHeight + GAP;

  // The legend: each series shown, its line as drawn, then the bands.
  const QFont legend = font(8);
  double x = left;
  for (int set : sets)
    for (int channel = 0; channel < 3; ++channel) {
      if (!window.showChannel[channel]->isChecked())
        continue;
      const QString name = wSeriesNameOfSet[set][channel];
      const double nameWidth = QFontMetricsF(legend, &printer).horizontalAdvance(name) * 72.0 / printer.resolution();
      if (x + 24 + nameWidth > right) {
        x = left;
        y += legendRow;
      }
      page.line(x, y + 5, x + 20, seriesPen(chart, set, channel));
      page.text(x + 24, y, nameWidth + 2, name, legend, Qt::AlignLeft | Qt::AlignTop);
      x += 24 + nameWidth + 14;
    }
  y += legendRow;
  if (window.co2BandLegend->isVisibleTo(&window)) {
    x = left;
    for (int band = 0; band < CO2_BAND_COUNT; ++band) {
      page.box(QRectF(x, y + 1, 10, 8), rgb(co2BandColour[band]));
      x += 14;
    }
    page.text(x + 2, y, right - x - 2, window.co2BandLegend->text(), legend, Qt::AlignLeft | Qt::AlignTop);
  }
  y += legendRow + GAP;

  // Each data set's description in a column of its own.
  for (int set : sets)
    page.text(left + set * (columnWidth + GAP), y, columnWidth, window.fileInfo[set]->toPlainText(), body);
  y += descriptionHeight + GAP;
  for (qsizetype i = 0; i < parts.size(); ++i)
    page.text(parts.size() > 1 ? left + sets[size_t(i)] * (columnWidth + GAP) : left, y,
              parts.size() > 1 ? columnWidth : width, parts[i], fixed, fixedFlags);

  return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace ui
