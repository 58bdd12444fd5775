// SPDX-License-Identifier: GPL-3.0-or-later
// The ventilation report: a year at one record a minute turned into the
// day-by-day figures, and the PDF of a month, each beside a bare loop over
// the same values in the same run (per-day sums and maxima; a bare PDF with
// the same points as one line, thinned to the chart's pixel columns as the
// chart thins them, and the same table texts).
//
//   build/bench/report_bench [KEEP.pdf]   (the month's PDF is kept there)
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/device_clock.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "platform/file_writer.h"
#include "report/ventilation_pdf.h"
#include "timing.h"

namespace {

// A school's air: CO2 rising through the lessons and falling in the breaks
// and at night, some errors, temperature and humidity drifting.
std::vector<VentilationRecord> classroom(uint32_t start, int days) {
  std::vector<VentilationRecord> r;
  r.reserve(static_cast<size_t>(days) * 1440);
  for (int m = 0; m < days * 1440; ++m) {
    const int minuteOfDay = m % 1440, day = m / 1440;
    const bool lesson = minuteOfDay >= 8 * 60 && minuteOfDay < 15 * 60 && minuteOfDay % 90 < 75 && day % 7 < 5;
    const double co2 = lesson ? 600 + (minuteOfDay % 90) * (14 + (day * 5) % 17) : 450 + 100 * std::sin(m / 500.0);
    r.push_back({start + 60u * static_cast<uint32_t>(m), 20.5 + 2 * std::sin(m / 1440.0 * 6.283),
                 m % 997 == 0 ? VALUE_ERROR_BASE + 3 : co2, 40 + 8 * std::cos(m / 3000.0)});
  }
  return r;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  installedFileWriter.writer = &platform::systemFileWriter();
  sLocal.dateFormat = DATE_FORMAT_YMD;
  const int threshold[3] = {1000, 1400, 2000};
  const uint32_t start = 24u * 365 * 86400 + 6u * 86400; // 2024-01-01, a Monday

  const std::vector<VentilationRecord> year = classroom(start, 366);
  VentilationReport figures;
  const Timing ours =
      timeRounds([&] { figures = ventilationReport(year, 60, OccupiedHours{}, VentilationCriteria{}, threshold); }, 11);
  double sink = 0;
  const Timing bare = timeRounds(
      [&] {
        std::vector<double> sum(400), max(400);
        for (const VentilationRecord &r : year) {
          const uint32_t day = r.deviceTime / 86400 - start / 86400;
          const uint32_t minute = r.deviceTime % 86400 / 60;
          if (minute < 8 * 60 || minute >= 16 * 60 || isErrorValue(r.co2))
            continue;
          sum[day] += r.co2;
          max[day] = std::max(max[day], r.co2);
        }
        sink += sum[3] + max[3];
      },
      11);
  std::printf("figures of a year (%zu records, %zu days): median %.2f ms, worst %.2f ms (goal 50 ms); "
              "bare per-day loop %.2f ms, ratio %.1f\n",
              year.size(), figures.days.size(), ours.median, ours.worst, bare.median, ours.median / bare.median);

  const std::vector<VentilationRecord> month(year.begin(), year.begin() + 31 * 1440);
  const VentilationReport monthFigures =
      ventilationReport(month, 60, OccupiedHours{}, VentilationCriteria{}, threshold);
  QTemporaryDir dir;
  const std::string pdf = argc > 1 ? argv[1] : dir.filePath("month.pdf").toStdString();
  report::ReportOrigin origin{"QX-314", "CO2 logger", "a benchmark's records", 'C', QDateTime::currentDateTime()};
  report::PdfResult written;
  const Timing pdfOurs = timeRounds(
      [&] { written = report::writeVentilationPdf(pdf, monthFigures, month, {}, origin, QPageSize::A4); }, 7);
  const Timing pdfBare = timeRounds(
      [&] {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        QPdfWriter writer(&bytes);
        writer.setResolution(300);
        QPainter p(&writer);
        // The chart draws a line thinned to its pixel columns, as QCustomPlot
        // does: the lowest and highest value of each of its 900 columns.
        QPolygonF line;
        const size_t columns = 900;
        for (size_t col = 0; col < columns; ++col) {
          double lo = 1e9, hi = -1e9;
          for (size_t i = col * month.size() / columns; i < (col + 1) * month.size() / columns; ++i)
            if (!isErrorValue(month[i].co2)) {
              lo = std::min(lo, month[i].co2);
              hi = std::max(hi, month[i].co2);
            }
          line << QPointF(200 + col * 2.2, 1500 - lo / 2) << QPointF(200 + col * 2.2, 1500 - hi / 2);
        }
        p.drawPolyline(line);
        p.setFont(QFont("DejaVu Sans", 7));
        for (size_t d = 0; d < monthFigures.days.size(); ++d)
          for (int c = 0; c < 14; ++c)
            p.drawText(QPointF(200 + c * 150, 1800 + d * 40.0), QString::number(monthFigures.days[d].records + c));
        p.end();
        sink += bytes.size();
      },
      7);
  std::printf(
      "PDF of a month (%zu records, %zu days, %d pages, %s): median %.1f ms, worst %.1f ms (goal 1000 ms); "
      "bare QPdfWriter of the same points thinned to the chart's columns and the same cells %.1f ms, ratio %.1f\n",
      month.size(), monthFigures.days.size(), written.pages, written.ok ? "written" : "NOT written", pdfOurs.median,
      pdfOurs.worst, pdfBare.median, pdfOurs.median / pdfBare.median);
  return sink < 0 || !written.ok;
}
