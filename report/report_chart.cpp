// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <qcustomplot.h>

#include "base/device_clock.h"
#include "base/series_style.h"
#include "data/state.h"
#include "report/texts.h"

namespace report {

namespace {

constexpr double SECONDS_PER_DAY = 86400;

QColor rgb(int colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

// Midnights of the logger's clock, labelled with its dates; for a long period
// every few days, so that the labels never run into each other. A period of
// a few days has its hours between, so that a lesson can be found in it.
QSharedPointer<QCPAxisTickerText> dayTicker(uint32_t first, uint32_t last) {
  auto ticker = QSharedPointer<QCPAxisTickerText>::create();
  const uint32_t firstDay = first / 86400, lastDay = last / 86400 + 1;
  const uint32_t days = lastDay - firstDay;
  const uint32_t every = days <= 12 ? 1 : days <= 40 ? 3 : days <= 100 ? 7 : 30;
  const uint32_t hours = days <= 1 ? 2 : days <= 2 ? 3 : days <= 4 ? 6 : 0;
  for (uint32_t day = firstDay; day <= lastDay; day += every) {
    int y, m, d, hh, mm, ss;
    cRtc2BRtc(day * 86400, &y, &m, &d, &hh, &mm, &ss);
    ticker->addTick(day * SECONDS_PER_DAY, QString::asprintf("%02d-%02d", m, d));
    for (uint32_t hour = hours; hours && hour < 24 && day < lastDay; hour += hours)
      ticker->addTick(day * SECONDS_PER_DAY + hour * 3600.0, QString::asprintf("%02u:00", hour));
  }
  ticker->setSubTickCount(hours ? static_cast<int>(hours - 1) : static_cast<int>(every > 1 ? every - 1 : 3));
  return ticker;
}

} // namespace

void buildVentilationChart(QCustomPlot &plot, std::span<const VentilationRecord> records,
                           std::span<const int32_t> rates, int sampleRate, const int (&threshold)[3], char unit) {
  // In pixels of the plot, not points: the page scales the plot as a whole,
  // and a point size would be taken at the PDF's resolution on top.
  QFont font("DejaVu Sans");
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::PreferNoShaping);
  plot.setFont(font);
  plot.xAxis->setLabelFont(font);
  plot.xAxis->setTickLabelFont(font);
  plot.yAxis->setTickLabelFont(font);
  plot.yAxis2->setTickLabelFont(font);
  plot.yAxis->setLabelFont(font);
  plot.yAxis2->setLabelFont(font);
  plot.yAxis->setLabel(QString(TEXT_AXIS_CO2).arg(wTemperature2));
  plot.yAxis2->setLabel(
      QString(isFahrenheit(unit) ? TEXT_AXIS_TEMPERATURE_F : TEXT_AXIS_TEMPERATURE_C).arg(wTemperature));
  plot.yAxis2->setVisible(true);

  QCPGraph *co2 = plot.addGraph(plot.xAxis, plot.yAxis);
  QCPGraph *temperature = plot.addGraph(plot.xAxis, plot.yAxis2);
  co2->setPen(QPen(rgb(arrPlotColor[0][1]).darker(150), 0.8));
  temperature->setPen(QPen(rgb(arrPlotColor[0][0]), 0.6));
  co2->setName(wTemperature2);
  temperature->setName(wTemperature);

  // A NaN breaks a line: where the clock steps back or skips more than half a
  // sample of the record before, nothing was taken between.
  const auto rateAt = [&](size_t i) { return std::max(recordRate(rates, i, sampleRate), 1); };
  double rate = 1;
  QVector<double> x, yCo2, xT, yT;
  x.reserve(static_cast<int>(records.size()));
  yCo2.reserve(static_cast<int>(records.size()));
  double co2Max = 0, tMin = std::numeric_limits<double>::max(), tMax = std::numeric_limits<double>::lowest();
  uint32_t first = records.empty() ? 0 : records.front().deviceTime, last = first;
  bool have = false;
  uint32_t previous = 0;
  const double gap = std::numeric_limits<double>::quiet_NaN();
  for (size_t i = 0; i < records.size(); ++i) {
    const VentilationRecord &r = records[i];
    first = std::min(first, r.deviceTime);
    last = std::max(last, r.deviceTime);
    if (have && (r.deviceTime <= previous || 2.0 * (r.deviceTime - previous) > 3.0 * rate)) {
      x.append(previous + rate / 2);
      yCo2.append(gap);
      xT.append(previous + rate / 2);
      yT.append(gap);
    }
    have = true;
    previous = r.deviceTime;
    rate = rateAt(i);
    if (!isErrorValue(r.co2)) {
      x.append(r.deviceTime);
      yCo2.append(r.co2);
      co2Max = std::max(co2Max, r.co2);
    }
    if (!isErrorValue(r.temperature)) {
      xT.append(r.deviceTime);
      yT.append(r.temperature);
      tMin = std::min(tMin, r.temperature);
      tMax = std::max(tMax, r.temperature);
    }
  }
  co2->setData(x, yCo2, true);
  temperature->setData(xT, yT, true);

  const double start = std::floor(first / SECONDS_PER_DAY) * SECONDS_PER_DAY;
  const double end = std::max(start + SECONDS_PER_DAY, std::ceil((last + rate) / SECONDS_PER_DAY) * SECONDS_PER_DAY);
  plot.xAxis->setRange(start, end);
  plot.xAxis->setTicker(dayTicker(first, last));
  plot.yAxis->setRange(0, std::max(co2Max, double(threshold[2])) * 1.1);
  if (tMin <= tMax)
    plot.yAxis2->setRange(std::floor(tMin) - 1, std::ceil(tMax) + 1);
  else
    plot.yAxis2->setRange(0, 40);

  // The bands lie in ppm behind the lines, the lowest and highest open to the
  // plot area's edges.
  plot.addLayer("bands", plot.layer("grid"), QCustomPlot::limBelow);
  for (int i = 0; i < CO2_BAND_COUNT; ++i) {
    auto *band = new QCPItemRect(&plot);
    band->setLayer("bands");
    band->setPen(Qt::NoPen);
    QColor fill = rgb(co2BandColour[i]);
    fill.setAlpha(110);
    band->setBrush(fill);
    for (QCPItemPosition *p : {band->topLeft, band->bottomRight}) {
      p->setAxes(plot.xAxis, plot.yAxis);
      p->setTypeX(QCPItemPosition::ptAxisRectRatio);
    }
    const bool top = i == CO2_BAND_COUNT - 1, bottom = i == 0;
    band->topLeft->setTypeY(top ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
    band->topLeft->setCoords(0, top ? 0.0 : threshold[i]);
    band->bottomRight->setTypeY(bottom ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
    band->bottomRight->setCoords(1, bottom ? 1.0 : threshold[i - 1]);
  }
  // The legend in a row of its own below the plot: inside it, it would lie
  // over the lines of whatever hours the period begins with.
  plot.legend->setVisible(true);
  plot.legend->setFont(font);
  plot.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
  plot.axisRect()->insetLayout()->take(plot.legend);
  plot.plotLayout()->addElement(1, 0, plot.legend);
  plot.plotLayout()->setRowStretchFactor(1, 0.001);
  plot.legend->setMargins(QMargins(4, 2, 4, 2));
}

} // namespace report
