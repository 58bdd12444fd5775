// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ventilation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/device_clock.h"
#include "base/fill_text.h"
#include "data/csv_words.h"
#include "data/file_words.h"
#include "data/texts.h"

namespace {

constexpr uint32_t SECONDS_PER_DAY = 86400;
constexpr int LEVELS = 4; // the three thresholds, then the criteria's peak level

// Whole ppm as the table and the statistics show CO2: a download stores a
// value a little above the reading, a file holds it rounded, and both must
// fall on the same side of a threshold.
double shownCo2(double value) { return std::nearbyint(value); }

struct ChannelSum {
  ChannelFigures figures;
  double sum = 0;
  void add(double value) {
    ChannelFigures &f = figures;
    if (isErrorValue(value)) {
      ++f.errors;
      return;
    }
    if (f.valid == 0 || value < f.min)
      f.min = value;
    if (f.valid == 0 || value > f.max)
      f.max = value;
    ++f.valid;
    sum += value;
  }
  ChannelFigures done() const {
    ChannelFigures f = figures;
    f.mean = f.valid > 0 ? sum / f.valid : 0;
    return f;
  }
};

struct DayWork {
  DayFigures figures;
  ChannelSum channel[3];
  int64_t covered = 0;
  uint32_t coveredUntil = 0;
};

struct Stretch {
  bool open = false;
  uint32_t start = 0;
  uint32_t end = 0;
};

} // namespace

VentilationReport ventilationReport(std::span<const VentilationRecord> records, int sampleRate,
                                    const OccupiedHours &hours, const VentilationCriteria &criteria,
                                    const int (&threshold)[3]) {
  VentilationReport report;
  report.sampleRate = sampleRate;
  report.hours = hours;
  report.criteria = criteria;
  std::copy(threshold, threshold + 3, report.threshold);
  report.records = static_cast<int>(records.size());
  if (records.empty())
    return report;
  const int64_t rate = sampleRate > 0 ? sampleRate : 1;

  uint32_t first = records.front().deviceTime, last = first;
  for (const VentilationRecord &r : records) {
    first = std::min(first, r.deviceTime);
    last = std::max(last, r.deviceTime);
  }
  report.first = first;
  report.last = last;
  const uint32_t firstDay = first / SECONDS_PER_DAY;
  const uint32_t dayCount = last / SECONDS_PER_DAY - firstDay + 1;
  const uint32_t from = static_cast<uint32_t>(std::clamp(hours.fromMinute, 0, 1440)) * 60;
  const uint32_t to = static_cast<uint32_t>(std::clamp(hours.toMinute, 0, 1440)) * 60;
  const int64_t occupiedSeconds = to > from ? to - from : 0;

  // Indexed by day from the first; a day that is not occupied has no work.
  std::vector<int> slot(dayCount, -1);
  std::vector<DayWork> work;
  for (uint32_t d = 0; d < dayCount; ++d) {
    const uint32_t day = firstDay + d;
    const int weekday = static_cast<int>((day + 6) % 7); // 2000-01-01 was a Saturday
    if (!hours.weekday[weekday] || occupiedSeconds == 0)
      continue;
    slot[d] = static_cast<int>(work.size());
    DayWork w;
    w.figures.dayStart = day * SECONDS_PER_DAY;
    w.figures.weekday = weekday;
    work.push_back(w);
  }
  auto dayWork = [&](uint32_t time) -> DayWork * {
    const int s = slot[time / SECONDS_PER_DAY - firstDay];
    return s < 0 ? nullptr : &work[static_cast<size_t>(s)];
  };

  const int level[LEVELS] = {threshold[0], threshold[1], threshold[2], criteria.peakAbove};
  Stretch stretch[LEVELS];
  // A stretch counts whole on every day it touches.
  auto close = [&](int l) {
    Stretch &s = stretch[l];
    if (!s.open)
      return;
    s.open = false;
    const int64_t length = int64_t(s.end) - s.start;
    const uint32_t lastDay = std::min<uint32_t>((s.end - 1) / SECONDS_PER_DAY, firstDay + dayCount - 1);
    for (uint32_t day = s.start / SECONDS_PER_DAY; day <= lastDay; ++day) {
      const int at = slot[day - firstDay];
      if (at < 0)
        continue;
      DayFigures &f = work[static_cast<size_t>(at)].figures;
      int64_t &longest = l < 3 ? f.longestAbove[l] : f.longestAbovePeak;
      longest = std::max(longest, length);
    }
  };
  auto closeAll = [&] {
    for (int l = 0; l < LEVELS; ++l)
      close(l);
  };

  bool previousOccupied = false;
  uint32_t previous = 0;
  for (const VentilationRecord &r : records) {
    const uint32_t t = r.deviceTime;
    DayWork *w = dayWork(t);
    const uint32_t inDay = t % SECONDS_PER_DAY;
    const bool occupied = w && inDay >= from && inDay < to;
    // Half a sample of slack: a logger's clock does not tick exactly.
    const bool follows = previousOccupied && t > previous && 2 * (int64_t(t) - previous) <= 3 * rate;
    if (!occupied || !follows)
      closeAll();
    previousOccupied = occupied;
    previous = t;
    if (!occupied)
      continue;

    DayFigures &f = w->figures;
    ++f.records;
    w->channel[CHANNEL_TEMPERATURE].add(r.temperature);
    w->channel[CHANNEL_HUMIDITY].add(r.humidity);
    if (isErrorValue(r.co2)) {
      w->channel[CHANNEL_CO2].add(r.co2);
      continue;
    }
    const double co2 = shownCo2(r.co2);
    w->channel[CHANNEL_CO2].add(co2);

    const uint32_t windowEnd = f.dayStart + to;
    const uint32_t coverEnd = static_cast<uint32_t>(std::min<int64_t>(int64_t(t) + rate, windowEnd));
    const uint32_t coverStart = std::max(t, w->coveredUntil);
    if (coverEnd > coverStart)
      w->covered += coverEnd - coverStart;
    w->coveredUntil = std::max(w->coveredUntil, coverEnd);

    for (int l = 0; l < LEVELS; ++l) {
      if (co2 > level[l]) {
        if (l < 3)
          f.secondsAbove[l] += rate;
        Stretch &s = stretch[l];
        if (!s.open) {
          s.open = true;
          s.start = t;
        }
        s.end = static_cast<uint32_t>(std::min<int64_t>(int64_t(t) + rate, UINT32_MAX));
      } else {
        close(l);
      }
    }
  }
  closeAll();

  for (DayWork &w : work) {
    DayFigures &f = w.figures;
    for (int c = 0; c < 3; ++c)
      f.channel[c] = w.channel[c].done();
    f.coverage = std::min(1.0, double(w.covered) / double(occupiedSeconds));
    f.complete = f.coverage * 100.0 >= criteria.minCoverage;
    const ChannelFigures &co2 = f.channel[CHANNEL_CO2];
    f.meanMet = co2.valid > 0 && co2.mean < criteria.meanBelow;
    f.peakMet = f.longestAbovePeak <= int64_t(criteria.peakMinutes) * 60;
    // A criterion missed by the records there are is missed whatever is
    // lacking; a day is met only when its records say so for its whole hours.
    if ((co2.valid > 0 && !f.meanMet) || !f.peakMet)
      f.verdict = DayVerdict::Fails;
    else if (!f.complete)
      f.verdict = DayVerdict::Incomplete;
    else
      f.verdict = DayVerdict::Meets;
    switch (f.verdict) {
    case DayVerdict::Meets:
      ++report.daysMeeting;
      break;
    case DayVerdict::Fails:
      ++report.daysFailing;
      break;
    case DayVerdict::Incomplete:
      ++report.daysIncomplete;
      break;
    }
    report.days.push_back(f);
  }
  if (!report.days.empty())
    report.shareMeeting = double(report.daysMeeting) / double(report.days.size());
  return report;
}

int sampleRateOfRecords(std::span<const VentilationRecord> records) {
  // The most common step, not the smallest: a clock set back or a record
  // kept twice gives a stray short step, a missing download a long one.
  std::vector<uint32_t> steps;
  steps.reserve(records.size());
  for (size_t i = 1; i < records.size(); ++i)
    if (records[i].deviceTime > records[i - 1].deviceTime)
      steps.push_back(records[i].deviceTime - records[i - 1].deviceTime);
  if (steps.empty())
    return 0;
  std::sort(steps.begin(), steps.end());
  uint32_t best = steps[0];
  size_t bestCount = 0;
  for (size_t i = 0; i < steps.size();) {
    size_t j = i;
    while (j < steps.size() && steps[j] == steps[i])
      ++j;
    if (j - i > bestCount) {
      best = steps[i];
      bestCount = j - i;
    }
    i = j;
  }
  return static_cast<int>(std::min<uint32_t>(best, INT32_MAX));
}

const char *verdictText(DayVerdict verdict) {
  switch (verdict) {
  case DayVerdict::Meets:
    return TEXT_VERDICT_MEETS;
  case DayVerdict::Fails:
    return TEXT_VERDICT_FAILS;
  default:
    return TEXT_VERDICT_INCOMPLETE;
  }
}

const char *weekdayName(int weekday) { return weekday >= 0 && weekday < 7 ? TEXT_WEEKDAY[weekday] : ""; }

namespace {

// Monday first, as a working week is read.
constexpr int weekOrder[7] = {1, 2, 3, 4, 5, 6, 0};

// A day as local.ini names it, in any letter case; -1 for none.
int weekdayOf(std::string_view name) {
  for (int d = 0; d < 7; ++d) {
    const std::string_view known = INI_WORD_WEEKDAY[d];
    if (name.size() == known.size() &&
        std::equal(name.begin(), name.end(), known.begin(), [](char a, char b) { return (a | 0x20) == (b | 0x20); }))
      return d;
  }
  return -1;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

std::string clockText(int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60 % 100, minute % 60);
  return text;
}

// "H:MM" or "HH:MM", with 24:00 as the day's end.
bool parseClock(std::string_view text, int &minute) {
  text = trimmed(text);
  const auto colon = text.find(':');
  if (colon == std::string_view::npos)
    return false;
  int h = -1, m = -1;
  const auto hp = std::from_chars(text.data(), text.data() + colon, h);
  const auto mp = std::from_chars(text.data() + colon + 1, text.data() + text.size(), m);
  if (hp.ec != std::errc() || hp.ptr != text.data() + colon || mp.ec != std::errc() ||
      mp.ptr != text.data() + text.size() || colon + 3 != text.size())
    return false;
  if (h < 0 || m < 0 || m > 59 || h > 24 || (h == 24 && m != 0))
    return false;
  minute = h * 60 + m;
  return true;
}

bool everyDay(const bool (&weekday)[7]) {
  return std::all_of(weekday, weekday + 7, [](bool b) { return b; });
}
bool allHours(const OccupiedHours &hours) { return hours.fromMinute <= 0 && hours.toMinute >= 1440; }

// Two texts made one: a run of days from its first to its last, or a list
// and the day after it.
using JoinDays = std::string (*)(const std::string &, const std::string &);

// The chosen days under the names given, Monday first: a run of three or
// more days as its first and last, any other day on its own; local.ini and
// the report write them alike, each in its own words.
std::string dayList(const bool (&weekday)[7], const char *const (&names)[7], JoinDays run, JoinDays list) {
  std::string out;
  const auto add = [&](const std::string &item) { out = out.empty() ? item : list(out, item); };
  for (int i = 0; i < 7;) {
    if (!weekday[weekOrder[i]]) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < 7 && weekday[weekOrder[j + 1]])
      ++j;
    if (j >= i + 2) {
      add(run(names[weekOrder[i]], names[weekOrder[j]]));
    } else {
      add(names[weekOrder[i]]);
      if (j == i + 1)
        add(names[weekOrder[j]]);
    }
    i = j + 1;
  }
  return out;
}

} // namespace

std::string weekdaysText(const bool (&weekday)[7]) {
  if (everyDay(weekday))
    return INI_WORD_ALL;
  return dayList(
      weekday, INI_WORD_WEEKDAY, [](const std::string &a, const std::string &b) { return a + '-' + b; },
      [](const std::string &a, const std::string &b) { return a + ',' + b; });
}

bool parseWeekdays(const std::string &text, bool (&weekday)[7]) {
  bool days[7] = {};
  const std::string_view all = trimmed(text);
  if (equalsNoCase(all, INI_WORD_ALL)) {
    std::fill(weekday, weekday + 7, true);
    return true;
  }
  bool any = false;
  std::string_view rest = all;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view item = trimmed(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const auto dash = item.find('-');
    const int a = weekdayOf(trimmed(item.substr(0, dash)));
    const int b = dash == std::string_view::npos ? a : weekdayOf(trimmed(item.substr(dash + 1)));
    if (a < 0 || b < 0)
      return false;
    // A range runs Monday first, so that "Fri-Mon" is the long weekend.
    const int ia = static_cast<int>(std::find(weekOrder, weekOrder + 7, a) - weekOrder);
    const int ib = static_cast<int>(std::find(weekOrder, weekOrder + 7, b) - weekOrder);
    for (int i = ia;; i = (i + 1) % 7) {
      days[weekOrder[i]] = true;
      if (i == ib)
        break;
    }
    any = true;
  }
  if (!any)
    return false;
  std::copy(days, days + 7, weekday);
  return true;
}

std::string hoursText(const OccupiedHours &hours) {
  if (allHours(hours))
    return INI_WORD_ALL;
  return clockText(hours.fromMinute) + "-" + clockText(hours.toMinute);
}

bool parseHours(const std::string &text, OccupiedHours &hours) {
  const std::string_view all = trimmed(text);
  if (equalsNoCase(all, INI_WORD_ALL)) {
    hours.fromMinute = 0;
    hours.toMinute = 1440;
    return true;
  }
  const auto dash = all.find('-');
  int from = 0, to = 0;
  if (dash == std::string_view::npos || !parseClock(all.substr(0, dash), from) ||
      !parseClock(all.substr(dash + 1), to) || to <= from)
    return false;
  hours.fromMinute = from;
  hours.toMinute = to;
  return true;
}

std::string occupiedHoursText(const OccupiedHours &hours) {
  // Each of the four sentences names the days as %1 and the hours as %2.
  const auto fromTo = [](const std::string &a, const std::string &b) { return fillText(TEXT_FROM_TO, a, b); };
  const auto listed = [](const std::string &a, const std::string &b) { return fillText(TEXT_DAY_LIST, a, b); };
  const std::string days = dayList(hours.weekday, TEXT_WEEKDAY, fromTo, listed);
  const std::string time = fromTo(clockText(hours.fromMinute), clockText(hours.toMinute));
  const char *sentence = everyDay(hours.weekday) ? (allHours(hours) ? TEXT_EVERY_DAY_ALL_HOURS : TEXT_EVERY_DAY_HOURS)
                                                 : (allHours(hours) ? TEXT_DAYS_ALL_HOURS : TEXT_DAYS_HOURS);
  return fillText(sentence, days, time);
}

namespace {

// A cell after the separator, quoted as the CSV export quotes.
void appendCell(std::string &row, const std::string &text, char separator) {
  if (!row.empty())
    row += separator;
  appendCsvCell(row, text);
}

std::string hms(int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
  return text;
}

} // namespace

std::string ventilationCsvText(const VentilationReport &report, CsvFormat format, char unit) {
  const char sep = format.separator;
  std::string text = "\xEF\xBB\xBF";
  std::string row;
  std::vector<std::string> head = {CSV_DAY_DATE,     CSV_DAY_WEEKDAY,  CSV_DAY_RECORDS,
                                   CSV_DAY_COVERAGE, CSV_DAY_CO2_MEAN, CSV_DAY_CO2_MAX};
  for (int t = 0; t < 3; ++t) {
    head.push_back(fillText(CSV_DAY_ABOVE, report.threshold[t]));
    head.push_back(fillText(CSV_DAY_LONGEST_ABOVE, report.threshold[t]));
  }
  head.push_back(fillText(CSV_DAY_CRITERION_LONGEST_ABOVE, report.criteria.peakAbove));
  const auto &temperature = isFahrenheit(unit) ? CSV_DAY_TEMPERATURE_F : CSV_DAY_TEMPERATURE_C;
  head.insert(head.end(), std::begin(temperature), std::end(temperature));
  head.insert(head.end(), std::begin(CSV_DAY_HUMIDITY), std::end(CSV_DAY_HUMIDITY));
  head.push_back(CSV_DAY_ERROR_VALUES);
  head.push_back(CSV_DAY_VERDICT);
  for (const std::string &h : head)
    appendCell(row, h, sep);
  text += row + "\r\n";

  static constexpr int decimals[3] = {1, 0, 1};
  for (const DayFigures &f : report.days) {
    row.clear();
    int year, month, day, hour, minute, second;
    cRtc2BRtc(f.dayStart, &year, &month, &day, &hour, &minute, &second);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    appendCell(row, date, sep);
    appendCell(row, CSV_DAY_WEEKDAY_NAME[f.weekday], sep);
    appendCell(row, std::to_string(f.records), sep);
    appendCell(row, fixedText(f.coverage * 100.0, 1, format.decimalMark), sep);
    const ChannelFigures &co2 = f.channel[CHANNEL_CO2];
    appendCell(row, co2.valid ? fixedText(co2.mean, 0, format.decimalMark) : "", sep);
    appendCell(row, co2.valid ? fixedText(co2.max, 0, format.decimalMark) : "", sep);
    for (int t = 0; t < 3; ++t) {
      appendCell(row, hms(f.secondsAbove[t]), sep);
      appendCell(row, hms(f.longestAbove[t]), sep);
    }
    appendCell(row, hms(f.longestAbovePeak), sep);
    for (int c : {CHANNEL_TEMPERATURE, CHANNEL_HUMIDITY}) {
      const ChannelFigures &ch = f.channel[c];
      // The mean with one decimal more, as the statistics show it.
      const double values[3] = {ch.min, ch.mean, ch.max};
      for (int i = 0; i < 3; ++i)
        appendCell(row, ch.valid ? fixedText(values[i], decimals[c] + (i == 1 ? 1 : 0), format.decimalMark) : "", sep);
    }
    appendCell(row, std::to_string(f.channel[0].errors + f.channel[1].errors + f.channel[2].errors), sep);
    appendCell(row, CSV_DAY_VERDICT_WORD[static_cast<int>(f.verdict)], sep);
    text += row + "\r\n";
  }
  return text;
}
