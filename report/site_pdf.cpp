// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/site_pdf.h"

#include <QBuffer>
#include <QPdfWriter>
#include <algorithm>
#include <vector>

#include "base/device_clock.h"
#include "report/pdf_page.h"
#include "report/texts.h"
#include "seams/file_writer.h"

namespace report {

namespace {

// Lays out a site's ranking of rooms as a landscape PDF: a head and a table, then a heat map of
// each room's daily verdicts, then the rooms' notes. The helpers turn figures and verdicts into
// cell texts and colours; writeSitePdf works out how much fits on a page, counts the pages, and
// then draws from top to bottom. One running y and one page number are shared by its drawing
// lambdas, so the order of the steps is the order on paper. The PDF grows in a memory buffer and
// reaches the file at the very end.
constexpr double ROW = 10.5;
constexpr double HEADER_ROW = 2 * ROW;
constexpr double LABEL_WIDTH = 70; // the heat map's room names
constexpr double CELL_WIDTH = 7;
constexpr double CELL_HEIGHT = 9;
constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t MONDAY = 2; // device day 0, 2000-01-01, was a Saturday

QString text(const std::string &s) { return QString::fromStdString(s); }

// cRtc2Rtc fills both buffers, so the time needs its own although just the date is returned.
QString dateText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return QString::fromLatin1(date);
}

// A negative share means there is no figure and gives "-"; 0.257 gives "26".
QString percent(double share) { return share < 0 ? QString("-") : QString::number(share * 100.0, 'f', 0); }

// The widths are relative: they add up to 696 and are scaled to the page, on A4 landscape by about
// 1.09. The order must match rankingCells, which is drawn by the same index.
std::vector<Column> rankingColumns() {
  return {column(TEXT_SITE_COLUMN_RANK, 22, true),          column(TEXT_SITE_COLUMN_ROOM, 70, false),
          column(TEXT_SITE_COLUMN_LOGGER, 62, false),       column(TEXT_SITE_COLUMN_FAILING, 40, true),
          column(TEXT_SITE_COLUMN_FAILING_SHARE, 30, true), column(TEXT_SITE_COLUMN_MEAN, 36, true),
          column(TEXT_SITE_COLUMN_LEVELS, 44, true),        column(TEXT_SITE_COLUMN_ABOVE, 38, true),
          column(TEXT_SITE_COLUMN_ABOVE_HIGH, 38, true),    column(TEXT_SITE_COLUMN_RATE, 100, true),
          column(TEXT_SITE_COLUMN_COMFORT, 46, true),       column(TEXT_SITE_COLUMN_QUALITY, 170, false)};
}

QString qualityText(const SiteRoomRow &r) {
  QStringList parts;
  // A few minutes missing from a term tell nothing; a tenth of its hours do.
  if (r.gapShare >= 0.1)
    parts << QString(TEXT_SITE_QUALITY_GAPS).arg(percent(r.gapShare));
  // Independent of the other two remarks: a row can carry none, one or several, joined by
  // semicolons.
  if (r.calibrate)
    parts << TEXT_SITE_QUALITY_CALIBRATE;
  // The drift may be absent, so it is tested before it is read; a clock that is slow by 60 counts
  // as much as one that is fast by 60.
  if (r.clockDrift && std::abs(*r.clockDrift) >= 60)
    parts << QString(TEXT_SITE_QUALITY_DRIFT).arg(QString::number(*r.clockDrift, 'f', 0));
  return parts.join("; ");
}

// A kind of decays as the table gives it: the median rate, with how many of
// the decays found gave one.
QString rateText(const RateFigure &rate) {
  // Without a given rate the two counts are still shown, so the reader sees how few decays could
  // be estimated.
  return rate.given() ? QString(TEXT_SITE_RATE)
                            .arg(QString::number(rate.medianRate, 'f', 1), QString::number(rate.estimable),
                                 QString::number(rate.decays))
                      : QString(TEXT_SITE_NO_RATE).arg(QString::number(rate.estimable), QString::number(rate.decays));
}

// One text for each column of rankingColumns, in the same order. A cell added here needs its
// column there, or cols[k] is read past its end while the row is drawn.
std::vector<QString> rankingCells(const SiteRoomRow &r) {
  // Occupied days without data are not judged: 20 occupied days with 3 lacking data are shown as
  // failing out of 17.
  const int judged = r.occupiedDays - r.daysNoData;
  const QString room = r.building.empty() ? text(r.room) : text(r.room) + " (" + text(r.building) + ")";
  return {QString::number(r.rank),
          room,
          text(r.logger),
          QString(TEXT_SITE_FAILING_OF).arg(QString::number(r.daysFailing), QString::number(judged)),
          percent(r.failingShare),
          r.meanCo2 ? QString::number(*r.meanCo2, 'f', 0) : QString("-"),
          QString::number(r.levels[0]) + "/" + QString::number(r.levels[1]),
          percent(shareOf(r.secondsAbove[0], r.co2Seconds)),
          percent(shareOf(r.secondsAbove[1], r.co2Seconds)),
          rateText(r.occupiedRate) + " / " + rateText(r.afterHoursRate),
          percent(r.comfortTemperature) + "/" + percent(r.comfortHumidity),
          qualityText(r)};
}

// NoData leaves the switch for the grey below, which also gives the function a value for a verdict
// without a case of its own.
QColor verdictColour(DayVerdict v) {
  switch (v) {
  case DayVerdict::Meets:
    return QColor(0x9C, 0xD6, 0x8C);
  case DayVerdict::Fails:
    return QColor(0xE0, 0x6C, 0x5C);
  case DayVerdict::Incomplete:
    return QColor(0xF2, 0xC9, 0x5C);
  case DayVerdict::NoData:
    break;
  }
  return QColor(0xD8, 0xD8, 0xD8);
}

} // namespace

PdfResult writeSitePdf(const std::string &path, const SiteReport &report, const SiteOrigin &origin,
                       QPageSize::PageSizeId pageSize) {
  PdfResult result;
  // The buffer is declared before the writer, and the writer before the painter, because each is
  // used by the next: they are destroyed in reverse, also on the early return.
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QPdfWriter writer(&bytes);
  QCPPainter painter;
  if (!startPdf(writer, painter, pageSize, QPageLayout::Landscape, TEXT_SITE_PDF_TITLE)) {
    result.reason = TEXT_NOT_DRAWN;
    return result;
  }
  Page page(writer, painter);
  const QFont title = page.font(15, true), body = page.font(8), bodyBold = page.font(8, true);
  const QFont small = page.font(6.5), smallBold = page.font(6.5, true), tiny = page.font(5);
  // The hundredth of a point absorbs the rounding of many added row heights; without it a row that
  // just fits could move to the next page.
  const double fits = page.bottom() + 0.01;

  // The days any room occupies: the heat map leaves out the weekends and
  // holidays of every room alike.
  std::vector<size_t> shown;
  // Holds indexes into report.days, not dates. Every room's verdicts must run parallel to
  // report.days, since the same index is used for both.
  for (size_t d = 0; d < report.days.size(); ++d)
    if (std::any_of(report.rooms.begin(), report.rooms.end(),
                    [d](const SiteRoomRow &r) { return r.verdicts[d].has_value(); }))
      shown.push_back(d);
  // On A4 landscape about 762 points lie between the margins; less 70 for the names and at 7 a
  // day, that is 98 days. At least one, because the number divides below.
  const size_t perPage =
      std::max<size_t>(1, static_cast<size_t>((page.right() - page.left() - LABEL_WIDTH) / CELL_WIDTH));
  // Six rows' height is kept for the title, the legend and the line of dates above the cells; on
  // A4 landscape 48 rooms remain.
  const size_t rowsPerPage =
      std::max<size_t>(1, static_cast<size_t>((fits - page.top() - 4 * ROW - 2 * ROW) / CELL_HEIGHT));
  // Rounded up: 200 days at 98 a page take 3 blocks, and 50 rooms at 48 a page take 2, so 6 pages.
  // Without a shown day there is no block, and shown[first] is not reached.
  const size_t dayBlocks = shown.empty() ? 0 : (shown.size() + perPage - 1) / perPage;
  const size_t roomBlocks = std::max<size_t>(1, (report.rooms.size() + rowsPerPage - 1) / rowsPerPage);

  int pageNo = 1;
  // The pages are counted first, by the same steps as the drawing.
  const std::vector<Column> cols = rankingColumns();
  double total = 0;
  for (const Column &c : cols)
    total += c.width;
  const double scale = (page.right() - page.left()) / total;

  double y = page.top();
  const int failing = [&] {
    int n = 0;
    for (const SiteRoomRow &r : report.rooms)
      n += r.daysFailing;
    return n;
  }();
  // Counts room-days, not calendar days: two rooms judged on the same day add two.
  const int judged = [&] {
    int n = 0;
    for (const SiteRoomRow &r : report.rooms)
      n += r.occupiedDays - r.daysNoData;
    return n;
  }();
  const QString heading = origin.building.empty() ? QString(TEXT_SITE_HEADING)
                                                  : QString(TEXT_SITE_HEADING_BUILDING).arg(text(origin.building));
  const QString period =
      QString(TEXT_SITE_PERIOD)
          .arg(dateText(report.period.from), dateText(report.period.to), QString::number(report.rooms.size()),
               QString::number(failing), QString::number(judged));
  const QString settings =
      QString(TEXT_SITE_SETTINGS).arg(text(occupiedHoursText(origin.site.hours)), profileName(origin.site.profile));
  const QString made =
      QString(TEXT_MADE).arg(origin.made.toString("yyyy-MM-dd HH:mm"), QString(VENTARIUM_VERSION), text(origin.source));

  // Which rooms have something to say after the heat map.
  QStringList notes;
  for (const SiteRoomRow &r : report.rooms) {
    // A room is listed when its hours or its profile differ from the site's; its own two levels
    // are given with them.
    const bool own = !(r.hours == origin.site.hours) || r.profile != origin.site.profile;
    if (own)
      notes << QString(TEXT_SITE_ROOM_OWN)
                   .arg(text(r.room), text(occupiedHoursText(r.hours)), profileName(r.profile),
                        QString::number(r.levels[0]), QString::number(r.levels[1]));
    // Both values go into one arg call, so a percent sign and digit inside a note are not taken
    // for a placeholder.
    for (const std::string &n : r.notes)
      notes << QString(TEXT_SITE_ROOM_NOTE).arg(text(r.room), text(n));
  }

  const QStringList head = {period, settings, QString(TEXT_SITE_RANKING), QString(TEXT_SITE_LEVELS_NOTE), made};
  // Each note takes one row and is not wrapped, which this count relies on; the two rows taken off
  // are the heading's, as drawn below.
  const qsizetype notesPerPage = std::max<qsizetype>(1, static_cast<qsizetype>((fits - page.top() - 2 * ROW) / ROW));
  // Page 1 always; the ranking's rows that do not fit run on; a page for
  // each block of the heat map; the notes on the last one where they fit.
  int pages = 1;
  {
    // The 8, 3 and 4 points of spacing here are those of the drawing below. Change both together,
    // or the "of" number in the footers no longer agrees with the pages.
    double at = page.top() + page.heightOf(heading, title, page.right() - page.left()) + 8 + 4;
    for (const QString &line : head)
      at += page.heightOf(line, body, page.right() - page.left()) + 3;
    at += HEADER_ROW;
    for (size_t i = 0; i < report.rooms.size(); ++i) {
      if (at + ROW > fits) {
        ++pages;
        // As newPage followed by tableHeader leaves y: the heading is repeated on each page the
        // ranking runs on to.
        at = page.top() + HEADER_ROW;
      }
      at += ROW;
    }
    pages += static_cast<int>(dayBlocks * roomBlocks);
    if (!notes.isEmpty())
      pages += static_cast<int>((notes.size() + notesPerPage - 1) / notesPerPage);
  }
  auto pageFooter = [&] {
    // Starts 10 points below page.bottom(), so rows that keep to the limit do not reach it.
    page.cell(QRectF(page.left(), page.height() - MARGIN - 8, page.right() - page.left(), 10),
              QString(TEXT_PAGE).arg(pageNo).arg(pages), true, 0x404040, small);
  };
  // The footer comes first, while the writer is still on the page being left and pageNo is still
  // its number. The last page has no newPage after it and gets its footer at the end.
  auto newPage = [&] {
    pageFooter();
    writer.newPage();
    ++pageNo;
    y = page.top();
  };

  y = page.paragraph(y, heading, title) + 8;
  for (const QString &line : head)
    y = page.paragraph(y, line, body) + 3;
  y += 4;

  auto tableHeader = [&] {
    double x = page.left();
    // The fill goes before the texts, which it would otherwise cover.
    page.fill(QRectF(page.left(), y, page.right() - page.left(), HEADER_ROW), QColor(0xE8, 0xE8, 0xE8));
    for (const Column &c : cols) {
      const double w = c.width * scale;
      page.cell(QRectF(x, y, w, ROW), c.heading[0], c.right, 0, smallBold);
      page.cell(QRectF(x, y + ROW, w, ROW), c.heading[1], c.right, 0x404040, small);
      x += w;
    }
    y += HEADER_ROW;
    page.line(page.left(), y, page.right(), y);
  };
  tableHeader();
  if (report.rooms.empty()) {
    page.cell(QRectF(page.left(), y, page.right() - page.left(), ROW), TEXT_SITE_NO_ROOM, false, 0, small);
    y += ROW;
  }
  for (size_t i = 0; i < report.rooms.size(); ++i) {
    if (y + ROW > fits) {
      newPage();
      tableHeader();
    }
    const SiteRoomRow &r = report.rooms[i];
    if (i % 2 == 1)
      page.fill(QRectF(page.left(), y, page.right() - page.left(), ROW), QColor(0xF4, 0xF4, 0xF4));
    const std::vector<QString> cells = rankingCells(r);
    double x = page.left();
    for (size_t k = 0; k < cells.size(); ++k) {
      const double w = cols[k].width * scale;
      // A room that failed most of its days stands out.
      const bool marked = k == 4 && r.failingShare >= 0.5;
      page.cell(QRectF(x, y, w, ROW), cells[k], cols[k].right, marked ? 0xC00000 : 0, marked ? smallBold : small);
      x += w;
    }
    y += ROW;
  }
  page.line(page.left(), y, page.right(), y);

  // The heat map: rooms in rank order down, the occupied days across.
  for (size_t block = 0; block < dayBlocks; ++block) {
    // The last block may be short: with 200 days at 98 a page, the third runs from 196 up to 200.
    const size_t first = block * perPage, last = std::min(shown.size(), first + perPage);
    for (size_t roomBlock = 0; roomBlock < roomBlocks; ++roomBlock) {
      newPage();
      y = page.paragraph(y,
                         QString(TEXT_SITE_HEAT_MAP)
                             .arg(dateText(report.days[shown[first]]), dateText(report.days[shown[last - 1]])),
                         bodyBold) +
          2;
      y = page.paragraph(y, TEXT_SITE_LEGEND, small) + 4;
      // Mondays' dates (month-day) above their column, a line before each
      // week but the first.
      std::vector<double> weeks;
      for (size_t k = first; k < last; ++k) {
        const uint32_t day = report.days[shown[k]];
        const double x = page.left() + LABEL_WIDTH + static_cast<double>(k - first) * CELL_WIDTH;
        // Day 9, 2000-01-10, leaves 2 and is a Monday. The first column is dated whatever its
        // weekday. A Monday no room occupies is not in shown, so its week gets neither date nor
        // line.
        if (day / SECONDS_PER_DAY % 7 == MONDAY || k == first) {
          int year, month, dayOfMonth, hour, minute, second;
          cRtc2BRtc(day, &year, &month, &dayOfMonth, &hour, &minute, &second);
          page.cell(QRectF(x, y, 6 * CELL_WIDTH, ROW), QString::asprintf("%02d-%02d", month, dayOfMonth), false,
                    0x404040, tiny);
          if (k != first)
            weeks.push_back(x);
        }
      }
      y += ROW;
      const size_t from = roomBlock * rowsPerPage, to = std::min(report.rooms.size(), from + rowsPerPage);
      for (size_t i = from; i < to; ++i) {
        const SiteRoomRow &r = report.rooms[i];
        page.cell(QRectF(page.left(), y, LABEL_WIDTH, CELL_HEIGHT), QString::number(r.rank) + " " + text(r.room), false,
                  0, small);
        for (size_t k = first; k < last; ++k) {
          // No verdict leaves the cell blank: another room occupies this day, but not this one.
          // That differs from the grey of an occupied day without data.
          const std::optional<DayVerdict> &v = r.verdicts[shown[k]];
          if (!v)
            continue;
          const QRectF cell(page.left() + LABEL_WIDTH + (k - first) * CELL_WIDTH, y, CELL_WIDTH, CELL_HEIGHT);
          page.fill(cell.adjusted(0.3, 0.3, -0.3, -0.3), verdictColour(*v));
          // Page::cell takes 1.5 points off each side; widening by as much gives the mark the full
          // 7 points.
          page.cell(cell.adjusted(-1.5, 0, 1.5, 0), verdictMark(*v), false, 0, tiny);
        }
        y += CELL_HEIGHT;
      }
      // The lines wait until the rows are drawn, when their lower end is known and no cell can
      // paint over them.
      const double top = y - static_cast<double>(to - from) * CELL_HEIGHT;
      for (const double x : weeks)
        page.line(x, top, x, y, 0.6);
    }
  }

  // The first note also starts a page, so notes do not share one with the heat map or the ranking.
  for (qsizetype i = 0; i < notes.size(); ++i) {
    if (i % notesPerPage == 0) {
      newPage();
      page.cell(QRectF(page.left(), y, page.right() - page.left(), ROW), TEXT_SITE_NOTES, false, 0, bodyBold);
      y += 2 * ROW;
    }
    page.cell(QRectF(page.left(), y, page.right() - page.left(), ROW), notes[i], false, 0, small);
    y += ROW;
  }
  pageFooter();
  result.pages = pageNo;
  // Ends the painter before the buffer is read, as the PDF is complete only then; nothing can be
  // drawn after this.
  result.ok = finishPdf(painter, bytes, path, result.reason);
  return result;
}

} // namespace report
