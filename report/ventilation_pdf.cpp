// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ventilation_pdf.h"

#include <QBuffer>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>
#include <vector>

#include "archive/logger_name.h"
#include "base/device_clock.h"
#include "base/series_style.h"
#include "data/air_change_days.h"
#include "data/state.h"
#include "data/statistics.h"
#include "report/pdf_page.h"
#include "report/report_chart.h"
#include "report/texts.h"
#include "seams/file_writer.h"

namespace report {

// Fills the parts of an origin that come from the logger's room and its joined identifiers, and
// leaves the rest as it was. The list is cleared first, so a second call on the same origin
// replaces the identifiers and does not add to them. A logger without a room gets empty strings,
// and writeVentilationPdf then leaves the room's line out.
void nameRoom(ReportOrigin &origin, const LoggerRoom &room) {
  origin.earlierIds.clear();
  for (const std::string &id : room.earlier)
    origin.earlierIds.push_back(loggerName(id));
  origin.room = room.room ? room.room->room : std::string();
  origin.building = room.room ? room.room->building : std::string();
}

// The territory decides, not the language: es_MX gets Letter and es_ES gets A4. A territory
// missing from the list falls to A4.
QPageSize::PageSizeId pageSizeFor(const QLocale &locale) {
  switch (locale.territory()) {
  case QLocale::UnitedStates:
  case QLocale::Canada:
  case QLocale::Mexico:
  case QLocale::Chile:
  case QLocale::Colombia:
  case QLocale::CostaRica:
  case QLocale::DominicanRepublic:
  case QLocale::ElSalvador:
  case QLocale::Guatemala:
  case QLocale::Nicaragua:
  case QLocale::Panama:
  case QLocale::Philippines:
  case QLocale::PuertoRico:
  case QLocale::Venezuela:
    return QPageSize::Letter;
  default:
    return QPageSize::A4;
  }
}

namespace {

// The height of one table row. The page count and the drawing in writeVentilationPdf both step by
// it, so "Page i of n" stays right if it changes.
constexpr double ROW = 10.5;
// Two rows, because a column's heading has two lines, which tableHeader draws one above the other.
constexpr double HEADER_ROW = 2 * ROW;
// Red for a marked cell and for the verdict line when days fail. A marked cell also gets an
// asterisk and bold type, so the mark can still be read without colour.
constexpr int MARK_COLOUR = 0xC00000;

QString text(const std::string &s) { return QString::fromStdString(s); }

// cRtc2Rtc fills both buffers, so the time needs one here too although it is dropped.
QString dateText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return QString::fromLatin1(date);
}

QString momentText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return QString::fromLatin1(date) + " " + QString::fromLatin1(time).left(5);
}

// Whole seconds: a run of 20:05 cut to "0:20" would read as within 20 minutes.
QString duration(int64_t seconds) { return text(durationText(seconds)); }

QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The remainder is taken before the division by 60: 3900 s gives 1 hour, then 3900 % 3600 = 300
// and 300 / 60 = 5 minutes, so "3900 s (01:05:00)".
QString rateText(int seconds) {
  return QString::asprintf("%d s (%02d:%02d:%02d)", seconds, seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// One table cell as tableRows draws it. The alignment and width are the column's, so a cell
// depends on its place in the row.
struct Cell {
  QString text;
  bool marked = false; // misses a criterion
};

// Each as wide as its widest heading or cell ("*10:00:00" marked, "min/mean/max")
// needs, in points at 6.5 points of type; scaled to the page as a whole.
std::vector<Column> columns(const VentilationReport &r, char unit) {
  // The order must be the one in which rowCells pushes its cells, 14 of each. They are paired by
  // position alone, so a column added here needs its cell added there at the same place. The
  // widths add up to 538.
  return {column(TEXT_COLUMN_DATE, 41, false),
          column(TEXT_COLUMN_DAY, 21, false),
          column(TEXT_COLUMN_RECORDS, 33, true),
          column(TEXT_COLUMN_COVERAGE, 36, true),
          column(TEXT_COLUMN_MEAN, 34, true),
          column(TEXT_COLUMN_MAX, 34, true),
          column(QString(TEXT_COLUMN_ABOVE).arg(r.threshold[0]), 33, true),
          column(QString(TEXT_COLUMN_ABOVE).arg(r.threshold[1]), 33, true),
          column(QString(TEXT_COLUMN_ABOVE).arg(r.threshold[2]), 33, true),
          column(QString(TEXT_COLUMN_LONGEST).arg(r.criteria.peakAbove), 56, true),
          column(isFahrenheit(unit) ? TEXT_COLUMN_TEMPERATURE_F : TEXT_COLUMN_TEMPERATURE_C, 57, true),
          column(TEXT_COLUMN_HUMIDITY, 57, true),
          column(TEXT_COLUMN_ERRORS, 30, true),
          column(TEXT_COLUMN_VERDICT, 40, false)};
}

// One day's row of the main table, in the order of columns(). A channel without valid figures
// shows "-" in place of numbers.
std::vector<Cell> rowCells(const DayFigures &f, const VentilationCriteria &criteria, ReportProfile profile) {
  // Categories and guide values judge no day by the criteria: nothing of
  // theirs is marked as missing one, and the verdict's place holds the category.
  const bool judged = judgesByCriteria(profile);
  std::vector<Cell> cells;
  const ChannelFigures &co2 = f.channel[CHANNEL_CO2];
  cells.push_back({dateText(f.dayStart)});
  cells.push_back({weekdayName(f.weekday)});
  cells.push_back({QString::number(f.records)});
  // A full coverage is written without a decimal, "100 %", and a lesser one with it: 0.875 gives
  // "87.5 %". This mark does not depend on the profile, since an incomplete day matters to
  // categories as well.
  cells.push_back({QString(TEXT_COVERAGE).arg(number(f.coverage * 100.0, f.coverage >= 1.0 ? 0 : 1)), !f.complete});
  // The mean is judged only on a day its records cover.
  cells.push_back({co2.valid ? number(co2.mean, 0) : "-", judged && f.complete && !f.meanMet});
  cells.push_back({co2.valid ? number(co2.max, 0) : "-"});
  for (int t = 0; t < 3; ++t)
    cells.push_back({duration(f.secondsAbove[t])});
  // The limit itself still passes: with 20 minutes, a run of 1200 s is unmarked and one of 1201 s
  // is marked. Completeness is not asked for, because a run already too long fails a day whatever
  // its missing records held. The cast widens the minutes before they are multiplied.
  cells.push_back({duration(f.longestAbovePeak), judged && f.longestAbovePeak > int64_t(criteria.peakMinutes) * 60});
  for (int c : {CHANNEL_TEMPERATURE, CHANNEL_HUMIDITY}) {
    const ChannelFigures &ch = f.channel[c];
    cells.push_back({ch.valid ? number(ch.min, 1) + "/" + number(ch.mean, 1) + "/" + number(ch.max, 1) : "-"});
  }
  cells.push_back({QString::number(f.channel[0].errors + f.channel[1].errors + f.channel[2].errors)});
  // The last column holds the verdict where the profile judges, and the category where the day has
  // one. What is left, a day in category 0 or a day under guide values, shows the verdict's text
  // if it had no data and "-" otherwise.
  if (judged)
    cells.push_back({verdictText(f.verdict), f.verdict == DayVerdict::Fails});
  else if (profile == ReportProfile::Categories && f.profile.category > 0)
    cells.push_back({categoryName(f.profile.category)});
  else
    cells.push_back({f.verdict == DayVerdict::NoData ? verdictText(f.verdict) : "-"});
  return cells;
}

// A band's end as local.ini writes it: 20, 19.5, 78.8; an end turned into
// the other unit shows no last bit of a double.
QString tenth(double v) { return QString::number(v, 'g', 6); }

// The profile's lines of the first page: its name, and its levels where they
// are no criteria of a verdict, which TEXT_CRITERIA says; then the comfort bands.
QStringList profileHead(const VentilationReport &r) {
  // The criteria's own sentence is added by writeVentilationPdf, so a profile that judges by them
  // gets just its name here. The comfort line comes from comfortLine, after the thresholds.
  const ProfileRules &p = r.rules;
  QStringList lines;
  lines << QString(TEXT_PROFILE).arg(profileName(p.profile));
  if (p.profile == ReportProfile::Categories)
    lines << QString(TEXT_CRITERIA_CATEGORIES)
                 .arg(QString::number(p.outdoorCo2), QString::number(p.categories.above[0]),
                      QString::number(p.categories.above[1]), QString::number(p.categories.above[2]),
                      QString::number(p.categories.percent), QString::number(r.criteria.minCoverage));
  else if (p.profile == ReportProfile::GuideValues)
    lines << QString(TEXT_CRITERIA_GUIDE).arg(QString::number(p.guide.low), QString::number(p.guide.high));
  return lines;
}

QString comfortLine(const VentilationReport &r) {
  // The bands are printed as they stand, with no conversion, so their values must already be in
  // temperatureUnit. That unit belongs to the bands; the main table's temperature heading goes by
  // the origin's unit instead.
  const ComfortBands &b = r.rules.comfort;
  return QString(isFahrenheit(b.temperatureUnit) ? TEXT_COMFORT_F : TEXT_COMFORT_C)
      .arg(tenth(b.temperatureLow), tenth(b.temperatureHigh), tenth(b.humidityLow), tenth(b.humidityHigh));
}

// The summary of a profile that gives no verdict; empty for one that does.
QString profileSummary(const VentilationReport &r) {
  // An empty result is a signal to the caller: writeVentilationPdf then writes one of the verdict
  // sentences. A new profile without a verdict needs a branch here, or its days are summed up as
  // meeting or failing criteria.
  const ProfileRules &p = r.rules;
  const auto count = [](int64_t n) { return QString::number(n); };
  const QString days = count(static_cast<int64_t>(r.days.size()));
  if (p.profile == ReportProfile::Categories)
    return QString(TEXT_SUMMARY_CATEGORIES)
        .arg(count(r.daysInCategory[1]), days, count(r.daysInCategory[2]), count(r.daysInCategory[3]),
             count(r.daysInCategory[4]), count(r.daysInCategory[0]));
  if (p.profile == ReportProfile::GuideValues) {
    // Without occupied time that has records there is nothing to take a share of, so a sentence
    // without percentages stands in.
    if (r.co2Seconds <= 0)
      return QString(TEXT_SUMMARY_GUIDE_NONE).arg(days);
    // Divides the whole report's seconds and does not average the days' percentages, so a day with
    // more recorded time weighs more.
    const auto share = [&](int g) { return number(shareOf(r.guideSeconds[g], r.co2Seconds) * 100.0, 1); };
    return QString(TEXT_SUMMARY_GUIDE)
        .arg(days, share(0), QString::number(p.guide.low), share(1), QString::number(p.guide.high), share(2));
  }
  return {};
}

// The second table: the profile's shares of each day and the comfort's.
std::vector<Column> profileColumns(const VentilationReport &r) {
  // The columns depend on the profile, and profileCells must branch the same way, since cells and
  // columns are paired by position. The date and weekday have the main table's widths, which lines
  // them up with it at the same scale.
  const ProfileRules &p = r.rules;
  std::vector<Column> cols = {column(TEXT_COLUMN_DATE, 41, false), column(TEXT_COLUMN_DAY, 21, false)};
  if (p.profile == ReportProfile::Categories) {
    for (int c = 1; c <= 4; ++c)
      cols.push_back(column(QString(TEXT_COLUMN_CATEGORY_SHARE).arg(categoryName(c)), 34, true));
    cols.push_back(column(QString(TEXT_COLUMN_CATEGORY).arg(p.categories.percent), 40, true));
  } else if (p.profile == ReportProfile::GuideValues) {
    cols.push_back(column(QString(TEXT_COLUMN_GUIDE_BELOW).arg(p.guide.low), 46, true));
    cols.push_back(column(QString(TEXT_COLUMN_GUIDE_BETWEEN).arg(p.guide.low).arg(p.guide.high), 62, true));
    cols.push_back(column(QString(TEXT_COLUMN_GUIDE_ABOVE).arg(p.guide.high), 46, true));
  }
  const ComfortBands &b = p.comfort;
  cols.push_back(column(
      QString(isFahrenheit(b.temperatureUnit) ? TEXT_COLUMN_COMFORT_TEMPERATURE_F : TEXT_COLUMN_COMFORT_TEMPERATURE_C)
          .arg(tenth(b.temperatureLow), tenth(b.temperatureHigh)),
      75, true));
  cols.push_back(
      column(QString(TEXT_COLUMN_COMFORT_HUMIDITY).arg(tenth(b.humidityLow), tenth(b.humidityHigh)), 75, true));
  // As wide as the main table's half: a table of a few columns spread over
  // the whole page would part each figure from its date.
  double total = 0;
  for (const Column &c : cols)
    total += c.width;
  // With categories the widths add up to 388 and with guide values to 366, so neither is padded.
  // With the comfort columns alone they come to 212, and an empty column of 88 brings the table to
  // 300. It is last and has no cell, so it shows just as header shading and row stripes.
  if (total < 300)
    cols.push_back(column(QString(), 300 - total, false));
  return cols;
}

std::vector<Cell> profileCells(const VentilationReport &r, const DayFigures &f) {
  // Shares have different wholes: the profile's are of the time with CO2 records, the comfort's of
  // the time with temperature or with humidity records. A day may therefore have a figure in one
  // column and "-" in another.
  const ProfileDay &p = f.profile;
  // A negative result of shareOf means there is no share to give and becomes "-", which keeps it
  // apart from a true 0.0.
  const auto percent = [](int64_t part, int64_t whole) {
    const double share = shareOf(part, whole);
    return Cell{share < 0 ? QString("-") : number(share * 100.0, 1)};
  };
  std::vector<Cell> cells = {{dateText(f.dayStart)}, {weekdayName(f.weekday)}};
  if (r.rules.profile == ReportProfile::Categories) {
    // categorySeconds counts from 0 for category I, while category and categoryName count from 1
    // and leave 0 for none.
    for (int c = 0; c < 4; ++c)
      cells.push_back(percent(p.categorySeconds[c], p.co2Seconds));
    cells.push_back({p.category > 0 ? QString(categoryName(p.category)) : QString("-")});
  } else if (r.rules.profile == ReportProfile::GuideValues) {
    for (int g = 0; g < 3; ++g)
      cells.push_back(percent(p.guideSeconds[g], p.co2Seconds));
  }
  cells.push_back(percent(p.temperatureInBand, p.temperatureSeconds));
  cells.push_back(percent(p.humidityInBand, p.humiditySeconds));
  return cells;
}

// The first page's lines of the air change rates: the period's median of
// the decays in the occupied hours and of those after them, never one median
// of both. Nothing where the decays were not looked for.
QStringList airChangeSummary(const VentilationReport &r) {
  QStringList lines;
  // An empty list makes the caller leave out the lines together with the gap below them.
  if (!r.airChange.looked)
    return lines;
  // One entry for each kind of decay, with its three sentences, so both go through the same choice
  // below. The figures are references into the report and are not copied.
  const struct {
    const RateFigure &figure;
    const char *given, *none, *noDecay;
  } kinds[] = {
      {r.airChange.occupied, TEXT_AIR_CHANGE_OCCUPIED, TEXT_AIR_CHANGE_OCCUPIED_NONE,
       TEXT_AIR_CHANGE_OCCUPIED_NO_DECAY},
      {r.airChange.afterHours, TEXT_AIR_CHANGE_AFTER, TEXT_AIR_CHANGE_AFTER_NONE, TEXT_AIR_CHANGE_AFTER_NO_DECAY}};
  for (const auto &k : kinds) {
    const RateFigure &f = k.figure;
    // Three cases: a rate, decays of which none gives a rate, and no decay at all. A median of
    // 1.234 from 3 of 5 decays reads "1.23 per hour, the median of 3 CO2 decays with a rate (of 5
    // found)".
    lines << (f.given()      ? QString(k.given).arg(number(f.medianRate, 2), QString::number(f.estimable),
                                                    QString::number(f.decays))
              : f.decays > 0 ? QString(k.none).arg(f.decays)
                             : QString(k.noDecay));
  }
  return lines;
}

// The reasons no decay of a day gave a rate, numbered in the order of
// DecayFault; 0 for one that no day needs.
std::vector<int> airChangeReasonNumbers(const VentilationReport &r) {
  // Indexed by DecayFault, with TooFast taken as its last value: a fault added after it would
  // index past the end unless the size here follows. The loop first marks with 1 the faults that
  // some day needs.
  std::vector<int> numbers(static_cast<size_t>(DecayFault::TooFast) + 1, 0);
  for (const DayAirChange &d : r.airChange.days)
    for (const RateFigure *f : {&d.occupied, &d.afterHours})
      if (!f->given() && f->decays > 0)
        numbers[static_cast<size_t>(f->reason)] = 1;
  int next = 1;
  // Turns the marks into consecutive numbers and leaves unused faults at 0: {0, 1, 0, 1} becomes
  // {0, 1, 0, 2}, so the notes are numbered without a gap.
  for (int &n : numbers)
    n = n ? next++ : 0;
  return numbers;
}

std::vector<Column> airChangeColumns() {
  // After the date and weekday come rate, decays and litres per second for the occupied hours,
  // then the same three for after them, then one outdoor level for both. airChangeCells pushes its
  // cells in this order.
  return {column(TEXT_COLUMN_DATE, 41, false),
          column(TEXT_COLUMN_DAY, 21, false),
          column(TEXT_COLUMN_DECAY_RATE_OCCUPIED, 66, true),
          column(TEXT_COLUMN_DECAYS, 36, true),
          column(TEXT_COLUMN_DECAY_PER_PERSON, 40, true),
          column(TEXT_COLUMN_DECAY_RATE_AFTER, 66, true),
          column(TEXT_COLUMN_DECAYS, 36, true),
          column(TEXT_COLUMN_DECAY_PER_PERSON, 40, true),
          column(TEXT_COLUMN_DECAY_OUTDOOR, 58, true)};
}

std::vector<Cell> airChangeCells(const VentilationReport &r, const DayFigures &f, const std::vector<int> &reasons) {
  std::vector<Cell> cells = {{dateText(f.dayStart)}, {weekdayName(f.weekday)}};
  // The day's index is found from its address, so f must refer to an element of r.days itself. A
  // copy, such as a lambda taking its DayFigures by value would make, gives a meaningless index.
  const size_t day = static_cast<size_t>(&f - r.days.data());
  // The air change days go by the same index as the report's days. Where there is none for this
  // day, the row keeps its date and weekday and the other columns stay blank.
  if (day >= r.airChange.days.size())
    return cells;
  const DayAirChange &d = r.airChange.days[day];
  for (const RateFigure *k : {&d.occupied, &d.afterHours}) {
    const bool after = k == &d.afterHours;
    const QString rate = number(k->medianRate, 2);
    // The number in the mark is above 0 here, because airChangeReasonNumbers gave one to the
    // reason of each figure that has decays but no rate, by the same test as this one.
    cells.push_back({k->given()      ? (after ? QString(TEXT_DECAY_RATE_AFTER).arg(rate) : rate)
                     : k->decays > 0 ? QString(TEXT_DECAY_NOT_ESTIMABLE_MARK).arg(reasons[size_t(k->reason)])
                                     : QString(TEXT_NO_DECAY)});
    cells.push_back({k->decays > 0 ? QString(TEXT_DECAYS_OF).arg(k->estimable).arg(k->decays) : QString("-")});
    cells.push_back(
        {k->given() && k->litresPerSecondPerPerson ? number(*k->litresPerSecondPerPerson, 1) : QString("-")});
  }
  // One column serves both kinds of decay: the occupied hours' fitted level goes first if it
  // disagrees with the set one, then the after-hours one. If both disagree, the after-hours level
  // is not shown.
  const RateFigure &off = d.occupied.outdoorDisagrees ? d.occupied : d.afterHours;
  cells.push_back({off.outdoorDisagrees ? number(off.fittedOutdoor, 0) : QString("-")});
  return cells;
}

// The notes below the table: how A is found, what an after-hours figure
// measures, and each mark the days use.
QStringList airChangeNotes(const VentilationReport &r, const std::vector<int> &reasons) {
  // The caller gives each note a row of its own and counts the list for the pages beforehand, so a
  // note added here needs no other change.
  QStringList notes;
  notes << QString(TEXT_AIR_CHANGE_HOW).arg(r.airChange.outdoorCo2) << TEXT_AIR_CHANGE_AFTER_NOTE;
  bool disagrees = false;
  for (const DayAirChange &d : r.airChange.days)
    disagrees = disagrees || (d.occupied.given() && d.occupied.outdoorDisagrees) ||
                (d.afterHours.given() && d.afterHours.outdoorDisagrees);
  if (disagrees)
    notes << QString(TEXT_AIR_CHANGE_OUTDOOR_NOTE).arg(r.airChange.outdoorCo2);
  // The numbers rise with the fault's index, so the notes come out as [1], [2] and so on.
  for (size_t fault = 0; fault < reasons.size(); ++fault)
    if (reasons[fault] > 0)
      notes << QString(TEXT_AIR_CHANGE_REASON_NOTE)
                   .arg(QString::number(reasons[fault]), decayFaultText(static_cast<DecayFault>(fault)));
  return notes;
}

// The data-quality section: its heading, then each sentence on a line of
// its own, wrapped at its words; the y below it. Nothing without quality.
double drawDataQuality(Page &page, double y, const DataQuality *quality) {
  // The section is optional: with a null pointer y comes back unchanged, and the table moves up
  // into its place.
  if (!quality)
    return y;
  const QFont heading = page.font(8, true), body = page.font(7);
  y = page.paragraph(y, TEXT_QUALITY_HEADING, heading) + 2;
  for (const std::string &line : dataQualityLines(*quality))
    y = page.paragraph(y, QString::fromStdString(line), body) + 1;
  return y + ROW / 2;
}

} // namespace

// Draws the report from top to bottom, with y as the place reached on the page: head, verdict, air
// change lines, chart, data quality, tables, notes. The PDF is built in memory and handed to
// finishPdf with the path at the end. The pages are counted in a dry run before the first table,
// because each footer names the total. A change to the height of anything from the main table on
// must be made in the count as well as in the drawing.
PdfResult writeVentilationPdf(const std::string &path, const VentilationReport &figures,
                              std::span<const VentilationRecord> records, std::span<const int32_t> rates,
                              const ReportOrigin &origin, QPageSize::PageSizeId pageSize, const DataQuality *quality) {
  PdfResult result;
  // Declared before the writer and the painter, so it is destroyed after them; both work on it
  // until then. It must be open before the writer starts.
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  QPdfWriter writer(&bytes);
  QCPPainter painter;
  if (!startPdf(writer, painter, pageSize, QPageLayout::Portrait, QString(TEXT_PDF_TITLE).arg(text(origin.loggerId)))) {
    result.reason = TEXT_NOT_DRAWN;
    return result;
  }
  Page page(writer, painter);

  // The first page's head.
  const QFont title = page.font(16, true), body = page.font(9), bodyBold = page.font(9, true);
  const VentilationCriteria &c = figures.criteria;
  const int days = static_cast<int>(figures.days.size());
  // Every value of a sentence in one pass: a logger's identifier or a path
  // may hold a percent sign and a digit.
  QStringList head;
  head << (origin.deviceName.empty()
               ? QString(TEXT_LOGGER).arg(text(origin.loggerId))
               : QString(TEXT_LOGGER_WITH_DEVICE).arg(text(origin.loggerId), text(origin.deviceName)));
  if (!origin.earlierIds.empty()) {
    QStringList earlier;
    for (const std::string &id : origin.earlierIds)
      earlier << text(id);
    head << QString(TEXT_EARLIER_IDS).arg(earlier.join(", "));
  }
  if (!origin.room.empty())
    head << (origin.building.empty() ? QString(TEXT_ROOM).arg(text(origin.room))
                                     : QString(TEXT_ROOM_IN_BUILDING).arg(text(origin.room), text(origin.building)));
  head << (figures.records > 0 ? QString(TEXT_PERIOD)
                                     .arg(momentText(figures.first), momentText(figures.last),
                                          QString::number(figures.records), QString::number(days))
                               : QString(TEXT_PERIOD_EMPTY))
       << (figures.fastestRate == figures.slowestRate
               ? QString(TEXT_SAMPLE_RATE).arg(rateText(figures.fastestRate))
               : QString(TEXT_SAMPLE_RATES).arg(rateText(figures.fastestRate), rateText(figures.slowestRate)))
       << QString(acrossMidnight(figures.hours) ? TEXT_OCCUPIED_HOURS_OVERNIGHT : TEXT_OCCUPIED_HOURS)
              .arg(text(occupiedHoursText(figures.hours)))
       << profileHead(figures);
  if (judgesByCriteria(figures.rules.profile))
    head << QString(TEXT_CRITERIA)
                .arg(QString::number(c.meanBelow), QString::number(c.peakAbove), QString::number(c.peakMinutes),
                     QString::number(c.minCoverage));
  // Chained calls do here because the values are numbers: none can bring in a percent sign that a
  // later call would take for a placeholder.
  head << QString(TEXT_THRESHOLDS).arg(figures.threshold[0]).arg(figures.threshold[1]).arg(figures.threshold[2])
       << comfortLine(figures);
  const QString share = number(figures.shareMeeting * 100.0, 1);
  const auto count = [](int n) { return QString::number(n); };
  const QString summary = profileSummary(figures);
  // The first case that holds wins: a profile without a verdict, then a range asked for, then days
  // without data, then the plain sentence. The sentence for a range asked for starts with the days
  // and those without data, so its values have an order of their own.
  const QString verdict = !summary.isEmpty() ? summary
                          : figures.asked    ? QString(TEXT_VERDICT_ASKED)
                                                .arg(count(days), count(figures.daysNoData), count(figures.daysMeeting),
                                                     share, count(figures.daysFailing), count(figures.daysIncomplete))
                          : figures.daysNoData > 0
                              ? QString(TEXT_VERDICT_NO_DATA)
                                    .arg(count(figures.daysMeeting), count(days), share, count(figures.daysFailing),
                                         count(figures.daysIncomplete), count(figures.daysNoData))
                              : QString(TEXT_VERDICT)
                                    .arg(count(figures.daysMeeting), count(days), share, count(figures.daysFailing),
                                         count(figures.daysIncomplete));
  double y = page.top();
  y = page.paragraph(y, TEXT_HEADING, title) + 6;
  for (const QString &line : head)
    y = page.paragraph(y, line, body) + 2;
  // Red when days fail, but not for a profile's summary: its days are not judged by the criteria,
  // whatever daysFailing holds.
  y = page.paragraph(y + 2, verdict, bodyBold, summary.isEmpty() && figures.daysFailing > 0 ? MARK_COLOUR : 0) + 10;
  // Within this block rates is the list of lines and hides the parameter of the same name, which
  // the chart below takes.
  if (const QStringList rates = airChangeSummary(figures); !rates.isEmpty()) {
    for (const QString &line : rates)
      y = page.paragraph(y, line, body) + 2;
    y += 8;
  }

  // The chart, drawn by the plot itself into its place on the page.
  {
    // QCustomPlot is a widget, so a QApplication must exist even though nothing is shown on a
    // screen.
    QCustomPlot plot;
    // The chart is laid out at this size and then scaled to the page as a whole, its type and line
    // widths included. A larger size makes the lettering smaller in print. With 540 points between
    // the margins the height is 540 * 380 / 900 = 228 and the scale 0.6.
    const QSize logical(900, 380);
    plot.resize(logical);
    buildVentilationChart(plot, records, rates, figures.sampleRate, figures.threshold, origin.unit);
    const double chartHeight = (page.right() - page.left()) * logical.height() / logical.width();
    const QRectF place(page.left(), y, page.right() - page.left(), chartHeight);
    // Moving comes before scaling, or the offset would be scaled too. The restore undoes both;
    // without it the tables would be drawn shrunk and shifted.
    painter.save();
    painter.translate(Page::pt(place.x()), Page::pt(place.y()));
    painter.scale(Page::pt(place.width()) / logical.width(), Page::pt(place.height()) / logical.height());
    plot.toPainter(&painter, logical.width(), logical.height());
    painter.restore();
    y += chartHeight + 12;
  }
  // Whether the records can be trusted, before the figures made of them.
  y = drawDataQuality(page, y, quality);

  // The table: as many rows as fit, then a new page with the header again.
  const std::vector<Column> cols = columns(figures, origin.unit);
  double total = 0;
  for (const Column &col : cols)
    total += col.width;
  // Fits the 538 points of columns to the width between the margins, shrinking or stretching them.
  const double scale = (page.right() - page.left()) / total;
  // The type shrinks with the columns, so that every cell keeps its room.
  const double type = std::min(6.5, 6.5 * scale);
  // The type follows the scale down but not up: at 484.2 points of width the scale is 0.9 and the
  // type 5.85 points, while on a wider page the columns grow and the type stays at 6.5.
  const QFont small = page.font(type), smallBold = page.font(type, true);
  const QString made =
      QString(TEXT_MADE).arg(origin.made.toString("yyyy-MM-dd HH:mm"), QString(VENTARIUM_VERSION), text(origin.source));
  const QString notes[] = {TEXT_MARK_NOTE, TEXT_RUN_NOTE, TEXT_MIDNIGHT_NOTE};

  // The profile's and the comfort's table under the first, at its scale.
  const std::vector<Column> extraCols = profileColumns(figures);
  double extraTotal = 0;
  for (const Column &col : extraCols)
    extraTotal += col.width;
  // The main table's scale is the usual one, as this table is narrower; the second term holds it
  // within the margins should its columns ever outgrow the main table's.
  const double extraScale = std::min(scale, (page.right() - page.left()) / extraTotal);
  const bool extra = !figures.days.empty();
  // Its gap and title above its header.
  const double extraTitle = 1.5 * ROW;
  // The air change rates' table below them, with its notes.
  const bool airTable = figures.airChange.looked && !figures.days.empty();
  // Worked out once for both the cells and the notes, so that a mark in the table and the note it
  // points to carry the same number.
  const std::vector<int> reasons = airChangeReasonNumbers(figures);
  const std::vector<Column> airCols = airChangeColumns();
  double airTotal = 0;
  for (const Column &col : airCols)
    airTotal += col.width;
  const double airScale = std::min(scale, (page.right() - page.left()) / airTotal);
  const QStringList airNotes = airTable ? airChangeNotes(figures, reasons) : QStringList();

  // The pages first, for "Page i of n", by the same steps as the drawing below.
  // Rows the notes and the last line need after the table: the last line
  // names where the records came from, which may take two.
  const int closing = 6;
  // The small allowance keeps a row that ends exactly at the bottom from being pushed over by
  // rounding. The count and the drawing compare with this same value; with two different ones they
  // could break pages at different rows.
  const double fits = page.bottom() + 0.01;
  int pages = 1;
  {
    // Starts from the y at which the drawing will start, and moves a copy so that y stays put.
    double at = y;
    // Follows room, tableHeader and tableRows without drawing. A table starts where its title,
    // header and one row fit together. With 100 points left and no title, the header takes 21 and
    // seven rows reach 94.5; the eighth would reach 105 and goes to the next page, below a
    // repeated header.
    const auto countTable = [&](double before, size_t rows, bool emptyRow) {
      if (at + before + HEADER_ROW + ROW > fits) {
        ++pages;
        at = page.top();
      }
      at += before + HEADER_ROW + (emptyRow ? ROW : 0);
      for (size_t i = 0; i < rows; ++i) {
        if (at + ROW > fits) {
          ++pages;
          at = page.top() + HEADER_ROW;
        }
        at += ROW;
      }
    };
    countTable(0, figures.days.size(), figures.days.empty());
    if (extra)
      countTable(extraTitle, figures.days.size(), false);
    if (airTable) {
      countTable(extraTitle, figures.days.size(), false);
      for (qsizetype i = 0; i < airNotes.size(); ++i) {
        if (at + ROW > fits) {
          ++pages;
          at = page.top();
        }
        at += ROW;
      }
    }
    // The closing lines are the last thing drawn, so the position after them is not needed and the
    // page alone is counted.
    if (at + closing * ROW > fits)
      ++pages;
  }

  int pageNo = 1;
  // Reads pageNo at the time of the call and draws on the current page, so it must run before the
  // page is left and the number goes up.
  auto footer = [&] {
    page.cell(QRectF(page.left(), page.height() - MARGIN - 8, page.right() - page.left(), 10),
              QString(TEXT_PAGE).arg(pageNo).arg(pages), true, 0x404040, small);
  };
  // Here at is the table's scale, not a position as in the count above. Draws at y and moves y
  // below the header, so rows can follow at once.
  auto tableHeader = [&](const std::vector<Column> &columns, double at) {
    double x = page.left();
    double width = 0;
    for (const Column &col : columns)
      width += col.width * at;
    page.fill(QRectF(page.left(), y, width, HEADER_ROW), QColor(0xE8, 0xE8, 0xE8));
    for (const Column &col : columns) {
      const double w = col.width * at;
      page.cell(QRectF(x, y, w, ROW), col.heading[0], col.right, 0, smallBold);
      page.cell(QRectF(x, y + ROW, w, ROW), col.heading[1], col.right, 0x404040, small);
      x += w;
    }
    y += HEADER_ROW;
    page.line(page.left(), y, page.left() + width, y);
  };
  // Makes sure the given height fits, starting a new page if it does not. The order matters: the
  // footer belongs to the page being left and carries its number. A table's header is not repeated
  // here; tableRows does that.
  auto room = [&](double height) {
    if (y + height <= fits)
      return;
    footer();
    writer.newPage();
    ++pageNo;
    y = page.top();
  };
  // Each day's row, its header again on every new page.
  auto tableRows = [&](const std::vector<Column> &columns, double at, auto cellsOf) {
    // Here too at is the scale. The width of all the columns is needed for the stripes and the
    // closing line.
    double width = 0;
    for (const Column &col : columns)
      width += col.width * at;
    for (size_t i = 0; i < figures.days.size(); ++i) {
      // The same test as in room, made here first because the header must be drawn again just when
      // the page breaks.
      if (y + ROW > fits) {
        room(ROW);
        tableHeader(columns, at);
      }
      const std::vector<Cell> cells = cellsOf(figures.days[i]);
      // The stripe follows the day's index and not its place on the page, so a new page may begin
      // with either shade.
      if (i % 2 == 1)
        page.fill(QRectF(page.left(), y, width, ROW), QColor(0xF4, 0xF4, 0xF4));
      double x = page.left();
      // Stops at the shorter of the two, which lets a row have fewer cells than columns, as with
      // the padding column or a day without air change figures.
      for (size_t k = 0; k < cells.size() && k < columns.size(); ++k) {
        const double w = columns[k].width * at;
        page.cell(QRectF(x, y, w, ROW), (cells[k].marked ? "*" : "") + cells[k].text, columns[k].right,
                  cells[k].marked ? MARK_COLOUR : 0, cells[k].marked ? smallBold : small);
        x += w;
      }
      y += ROW;
    }
    page.line(page.left(), y, page.left() + width, y);
  };

  // Asks for the header and one row together, so that a header is not left alone at the foot of a
  // page. The tables below do the same with their titles.
  room(HEADER_ROW + ROW);
  tableHeader(cols, scale);
  if (figures.days.empty()) {
    page.cell(QRectF(page.left(), y, page.right() - page.left(), ROW), TEXT_NO_DAY, false, 0, small);
    y += ROW;
  }
  const ReportProfile profile = figures.rules.profile;
  tableRows(cols, scale, [&](const DayFigures &f) { return rowCells(f, c, profile); });
  if (extra) {
    room(extraTitle + HEADER_ROW + ROW);
    page.cell(QRectF(page.left(), y + 0.5 * ROW, page.right() - page.left(), ROW), TEXT_PROFILE_TABLE, false, 0,
              smallBold);
    y += extraTitle;
    tableHeader(extraCols, extraScale);
    tableRows(extraCols, extraScale, [&](const DayFigures &f) { return profileCells(figures, f); });
  }
  if (airTable) {
    room(extraTitle + HEADER_ROW + ROW);
    page.cell(QRectF(page.left(), y + 0.5 * ROW, page.right() - page.left(), ROW), TEXT_AIR_CHANGE_TABLE, false, 0,
              smallBold);
    y += extraTitle;
    tableHeader(airCols, airScale);
    tableRows(airCols, airScale, [&](const DayFigures &f) { return airChangeCells(figures, f, reasons); });
    // A note may move to the next page by itself, and no header is drawn above it there, as the
    // count assumes.
    for (const QString &note : airNotes) {
      room(ROW);
      page.cell(QRectF(page.left(), y, page.right() - page.left(), ROW), note, false, 0x404040, small);
      y += ROW;
    }
  }
  // Keeps the closing lines together on one page. They need half a row of gap, three notes, and a
  // point plus two rows for the last line: 5.25 + 31.5 + 22 = 58.75 of the 63 points reserved.
  room(closing * ROW);
  y += ROW * 0.5;
  for (const QString &note : notes) {
    page.cell(QRectF(page.left(), y, page.right() - page.left(), ROW), note, false, 0x404040, small);
    y += ROW;
  }
  page.paragraph(QRectF(page.left(), y + 1, page.right() - page.left(), 2 * ROW), made, 0, small);
  // The last page's footer; room drew the others as their pages were left. It must come before
  // finishPdf, which ends the drawing.
  footer();
  result.pages = pageNo;
  result.ok = finishPdf(painter, bytes, path, result.reason);
  return result;
}

} // namespace report
