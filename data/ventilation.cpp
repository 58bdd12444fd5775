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

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int LEVELS = 4; // the three thresholds, then the criteria's peak level

// Whole ppm as the table and the statistics show CO2: a download stores a
// value a little above the reading, a file holds it rounded, and both must
// fall on the same side of a threshold.
double shownCo2(double value) { return std::nearbyint(value); }

// A channel's figures over the records of a day, each mean weighted by the
// time a record stands for in the hours: at two rates in one day, or for a
// record half outside them, a plain mean of records would not be the air's.
struct ChannelSum {
  ChannelFigures figures;
  double sum = 0;
  double seconds = 0;
  void add(double value, int64_t weight) {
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
    sum += value * static_cast<double>(weight);
    seconds += static_cast<double>(weight);
  }
  ChannelFigures done() const {
    ChannelFigures f = figures;
    f.mean = seconds > 0 ? sum / seconds : 0;
    return f;
  }
};

struct DayWork {
  DayFigures figures;
  ChannelSum channel[3];
  int64_t covered = 0;
};

// A value as the table shows it, to one decimal: a band's end must hold
// the reading that is shown as that end.
double shownTenth(double value) { return std::nearbyint(value * 10.0) / 10.0; }

// Within a band, both ends included; the slack is for an end turned into the
// other unit, which a double holds only to its last bit.
bool inBand(double value, double low, double high) {
  constexpr double slack = 1e-9;
  return value >= low - slack && value <= high + slack;
}

// The time of one record in a day's hours by the profile's levels and the
// comfort bands.
void addToProfile(ProfileDay &p, const ProfileRules &rules, const VentilationRecord &r, int64_t part) {
  if (!isErrorValue(r.co2)) {
    const double co2 = shownCo2(r.co2);
    const double excess = co2 - rules.outdoorCo2;
    const int *above = rules.categories.above;
    const int category = excess <= above[0] ? 0 : excess <= above[1] ? 1 : excess <= above[2] ? 2 : 3;
    const int guide = co2 < rules.guide.low ? 0 : co2 <= rules.guide.high ? 1 : 2;
    p.co2Seconds += part;
    p.categorySeconds[category] += part;
    p.guideSeconds[guide] += part;
  }
  const ComfortBands &b = rules.comfort;
  if (!isErrorValue(r.temperature)) {
    p.temperatureSeconds += part;
    if (inBand(shownTenth(r.temperature), b.temperatureLow, b.temperatureHigh))
      p.temperatureInBand += part;
  }
  if (!isErrorValue(r.humidity)) {
    p.humiditySeconds += part;
    if (inBand(shownTenth(r.humidity), b.humidityLow, b.humidityHigh))
      p.humidityInBand += part;
  }
}

// The best category a complete day keeps to for the share asked.
int categoryKeptTo(const ProfileDay &p, int percent) {
  int64_t within = 0;
  for (int c = 0; c < 4; ++c) {
    within += p.categorySeconds[c];
    if (within * 100 >= int64_t(percent) * p.co2Seconds)
      return c + 1;
  }
  return 4;
}

// A run above one level: the time its records above the level stand for in
// the hours, and the first and last day they count on.
struct Run {
  bool open = false;
  int64_t seconds = 0;
  int64_t firstDay = 0;
  int64_t lastDay = 0;
};

int64_t overlap(int64_t a, int64_t b, int64_t c, int64_t d) {
  return std::max<int64_t>(0, std::min(b, d) - std::max(a, c));
}

// The occupied hours laid on the logger's calendar, day 0 being 2000-01-01,
// a Saturday. A day's hours start on that day and may run past its midnight.
class Windows {
public:
  explicit Windows(const OccupiedHours &hours) : hours_(hours) {
    from_ = std::clamp(hours.fromMinute, 0, 1440) * int64_t(60);
    const int64_t to = std::clamp(hours.toMinute, 0, 1440) * int64_t(60);
    length_ = to > from_ ? to - from_ : to < from_ ? SECONDS_PER_DAY - from_ + to : 0;
    everyDay_ = std::all_of(hours.weekday, hours.weekday + 7, [](bool b) { return b; });
  }
  static int weekday(int64_t day) { return static_cast<int>((day + 6) % 7); }
  bool occupied(int64_t day) const { return length_ > 0 && day >= 0 && hours_.weekday[weekday(day)]; }
  int64_t start(int64_t day) const { return day * SECONDS_PER_DAY + from_; }
  int64_t end(int64_t day) const { return start(day) + length_; }

  // The day whose hours hold time t, or -1.
  int64_t holding(int64_t t) const {
    const int64_t day = t / SECONDS_PER_DAY;
    for (const int64_t d : {day - 1, day})
      if (occupied(d) && start(d) <= t && t < end(d))
        return d;
    return -1;
  }
  // The day a record counts on: the one whose hours hold its time, else the
  // first whose hours its span [t, spanEnd) reaches into; -1 for none.
  int64_t home(int64_t t, int64_t spanEnd) const {
    if (const int64_t d = holding(t); d >= 0)
      return d;
    // Every weekday comes round within a week.
    for (int64_t d = t / SECONDS_PER_DAY; d <= t / SECONDS_PER_DAY + 7; ++d)
      if (occupied(d) && start(d) > t)
        return start(d) < spanEnd ? d : -1;
    return -1;
  }
  // Where day's hours end; with all hours, those of the days after it run on
  // from them without a break, and end only at a day that is not occupied.
  // Looked for no further than until.
  int64_t stretchEnd(int64_t day, int64_t until) const {
    int64_t e = end(day);
    if (length_ == SECONDS_PER_DAY && everyDay_)
      return std::max(e, until);
    while (e < until && length_ == SECONDS_PER_DAY && occupied(day + 1))
      e = end(++day);
    return e;
  }
  // Whether the hours run on from day's to later's without a break.
  bool chained(int64_t day, int64_t later) const {
    if (later == day)
      return true;
    if (later < day || length_ != SECONDS_PER_DAY)
      return false;
    for (int64_t d = day + 1; d <= later && d <= day + 7; ++d)
      if (!occupied(d))
        return false;
    return true;
  }

private:
  OccupiedHours hours_;
  int64_t from_ = 0;
  int64_t length_ = 0;
  bool everyDay_ = false;
};

} // namespace

VentilationReport ventilationReport(std::span<const VentilationRecord> records, int sampleRate,
                                    const OccupiedHours &hours, const VentilationCriteria &criteria,
                                    const int (&threshold)[3], const std::optional<ReportPeriod> &period) {
  return ventilationReport(records, {}, sampleRate, hours, criteria, threshold, period);
}

VentilationReport ventilationReport(std::span<const VentilationRecord> records, std::span<const int32_t> rates,
                                    int sampleRate, const ReportSettings &settings, char unit,
                                    const int (&threshold)[3], const std::optional<ReportPeriod> &period) {
  return ventilationReport(records, rates, sampleRate, settings.hours, criteriaOf(settings), threshold, period,
                           profileRules(settings, unit));
}

VentilationReport ventilationReport(std::span<const VentilationRecord> records, std::span<const int32_t> rates,
                                    int sampleRate, const OccupiedHours &hours, const VentilationCriteria &criteria,
                                    const int (&threshold)[3], const std::optional<ReportPeriod> &period,
                                    const ProfileRules &rules) {
  VentilationReport report;
  report.rules = rules;
  report.sampleRate = report.fastestRate = report.slowestRate = sampleRate;
  report.hours = hours;
  report.criteria = criteria;
  std::copy(threshold, threshold + 3, report.threshold);
  report.asked = period.has_value();
  if (period)
    report.period = *period;
  report.records = static_cast<int>(records.size());
  if (records.empty() && !period)
    return report;
  const Windows windows(hours);
  const auto rateAt = [&](size_t i) { return recordRate(rates, i, sampleRate); };

  if (!records.empty()) {
    uint32_t first = records.front().deviceTime, last = first;
    int fastest = rateAt(0), slowest = fastest;
    for (size_t i = 0; i < records.size(); ++i) {
      first = std::min(first, records[i].deviceTime);
      last = std::max(last, records[i].deviceTime);
      fastest = std::min(fastest, rateAt(i));
      slowest = std::max(slowest, rateAt(i));
    }
    report.first = first;
    report.last = last;
    report.fastestRate = fastest;
    report.slowestRate = slowest;
  }
  // The days asked by their dates; or those the records fall on, a night's
  // records on the day the night starts.
  const auto dayOf = [&](int64_t t) {
    const int64_t held = windows.holding(t);
    return held >= 0 ? held : t / SECONDS_PER_DAY;
  };
  const int64_t firstDay = period ? period->from / SECONDS_PER_DAY : dayOf(report.first);
  const int64_t lastDay = std::max(firstDay, period ? int64_t(period->to) / SECONDS_PER_DAY : dayOf(report.last));

  // Indexed by day from the first; a day that is not occupied has no work.
  std::vector<int> slot(static_cast<size_t>(lastDay - firstDay + 1), -1);
  std::vector<DayWork> work;
  for (int64_t day = firstDay; day <= lastDay; ++day) {
    if (!windows.occupied(day))
      continue;
    slot[static_cast<size_t>(day - firstDay)] = static_cast<int>(work.size());
    DayWork w;
    w.figures.dayStart = static_cast<uint32_t>(day * SECONDS_PER_DAY);
    w.figures.weekday = Windows::weekday(day);
    work.push_back(w);
  }
  auto dayWork = [&](int64_t day) -> DayWork * {
    if (day < firstDay || day > lastDay)
      return nullptr;
    const int s = slot[static_cast<size_t>(day - firstDay)];
    return s < 0 ? nullptr : &work[static_cast<size_t>(s)];
  };

  const int level[LEVELS] = {threshold[0], threshold[1], threshold[2], criteria.peakAbove};
  Run run[LEVELS];
  // A run counts whole on every day it touches.
  auto close = [&](int l) {
    Run &s = run[l];
    if (!s.open)
      return;
    s.open = false;
    for (int64_t day = std::max(s.firstDay, firstDay); day <= std::min(s.lastDay, lastDay); ++day)
      if (DayWork *w = dayWork(day)) {
        int64_t &longest = l < 3 ? w->figures.longestAbove[l] : w->figures.longestAbovePeak;
        longest = std::max(longest, s.seconds);
      }
  };
  auto closeAll = [&] {
    for (int l = 0; l < LEVELS; ++l)
      close(l);
  };

  int64_t coveredUntil = 0;
  int64_t previousHome = -1, previousTime = 0, previousRate = 1;
  for (size_t i = 0; i < records.size(); ++i) {
    const VentilationRecord &r = records[i];
    const int64_t t = r.deviceTime;
    const int64_t rate = std::max(rateAt(i), 1);
    const int64_t spanEnd = t + rate;
    const int64_t home = windows.home(t, spanEnd);
    // Half a sample of slack: a logger's clock does not tick exactly.
    const bool follows = home >= 0 && previousHome >= 0 && t > previousTime &&
                         2 * (t - previousTime) <= 3 * previousRate && windows.chained(previousHome, home);
    if (!follows)
      closeAll();
    previousHome = home;
    previousTime = t;
    previousRate = rate;

    // What a valid record covers counts on every day whose hours it reaches;
    // a second record over the same seconds covers them no better.
    if (!isErrorValue(r.co2)) {
      const int64_t from = std::max(t, coveredUntil);
      coveredUntil = std::max(coveredUntil, spanEnd);
      for (int64_t day = std::max(firstDay, from / SECONDS_PER_DAY - 1);
           from < spanEnd && day <= std::min(lastDay, (spanEnd - 1) / SECONDS_PER_DAY); ++day)
        if (DayWork *w = dayWork(day))
          w->covered += overlap(from, spanEnd, windows.start(day), windows.end(day));
    }
    if (home < 0)
      continue;

    const int64_t part = std::min(spanEnd, windows.stretchEnd(home, spanEnd)) - std::max(t, windows.start(home));
    DayWork *w = dayWork(home);
    if (w) {
      ++w->figures.records;
      w->channel[CHANNEL_TEMPERATURE].add(r.temperature, part);
      w->channel[CHANNEL_HUMIDITY].add(r.humidity, part);
      w->channel[CHANNEL_CO2].add(isErrorValue(r.co2) ? r.co2 : shownCo2(r.co2), part);
      addToProfile(w->figures.profile, rules, r, part);
    }
    if (isErrorValue(r.co2))
      continue;
    const double co2 = shownCo2(r.co2);
    for (int l = 0; l < LEVELS; ++l) {
      if (co2 > level[l]) {
        if (w && l < 3)
          w->figures.secondsAbove[l] += part;
        Run &s = run[l];
        if (!s.open) {
          s = {true, 0, home, home};
        }
        s.seconds += part;
        s.lastDay = home;
      } else {
        close(l);
      }
    }
  }
  closeAll();

  const int64_t occupiedSeconds = windows.end(0) - windows.start(0);
  for (DayWork &w : work) {
    DayFigures &f = w.figures;
    for (int c = 0; c < 3; ++c)
      f.channel[c] = w.channel[c].done();
    f.coverage = occupiedSeconds > 0 ? std::min(1.0, double(w.covered) / double(occupiedSeconds)) : 0.0;
    const ChannelFigures &co2 = f.channel[CHANNEL_CO2];
    f.complete = co2.valid > 0 && f.coverage * 100.0 >= criteria.minCoverage;
    f.meanMet = co2.valid > 0 && co2.mean < criteria.meanBelow;
    f.peakMet = f.longestAbovePeak <= int64_t(criteria.peakMinutes) * 60;
    // A run already too long among the records fails the day whatever is
    // lacking; the mean and a day's good air are judged only on its whole hours.
    if (f.records == 0)
      f.verdict = DayVerdict::NoData;
    else if (!f.peakMet)
      f.verdict = DayVerdict::Fails;
    else if (!f.complete)
      f.verdict = DayVerdict::Incomplete;
    else
      f.verdict = f.meanMet ? DayVerdict::Meets : DayVerdict::Fails;
    ProfileDay &p = f.profile;
    if (f.complete && p.co2Seconds > 0)
      p.category = categoryKeptTo(p, rules.categories.percent);
    ++report.daysInCategory[p.category];
    report.co2Seconds += p.co2Seconds;
    for (int g = 0; g < 3; ++g)
      report.guideSeconds[g] += p.guideSeconds[g];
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
    case DayVerdict::NoData:
      ++report.daysNoData;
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
  // Steps back and repeated times are left out; an unsigned difference would turn a step back into
  // a huge one.
  for (size_t i = 1; i < records.size(); ++i)
    if (records[i].deviceTime > records[i - 1].deviceTime)
      steps.push_back(records[i].deviceTime - records[i - 1].deviceTime);
  // Fewer than two records, or times that never advance, give 0 for an unknown rate.
  if (steps.empty())
    return 0;
  std::sort(steps.begin(), steps.end());
  uint32_t best = steps[0];
  size_t bestCount = 0;
  // Equal steps lie together after sorting, so each pass measures one group. Steps 20, 300, 300,
  // 300 and 86000 give 300.
  for (size_t i = 0; i < steps.size();) {
    size_t j = i;
    while (j < steps.size() && steps[j] == steps[i])
      ++j;
    // The strict comparison lets the first group win a tie, which is the shorter step.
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
  case DayVerdict::NoData:
    return TEXT_VERDICT_NO_DATA;
  default:
    return TEXT_VERDICT_INCOMPLETE;
  }
}

std::string dayDateText(uint32_t dayStart) {
  int year, month, day, hour, minute, second;
  cRtc2BRtc(dayStart, &year, &month, &day, &hour, &minute, &second);
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
  return date;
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

// The result is a view into the caller's text and must not outlive it.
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
  // The remainder by 100 holds the hours to two digits for the small buffer; 1440 is still written
  // as 24:00.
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
  // Each number must use up its whole side of the colon, and the minutes need two characters:
  // "8:05" passes, while "8:5" and "8:05x" do not.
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
  if (dash == std::string_view::npos || !parseClock(all.substr(0, dash), from) || !parseClock(all.substr(dash + 1), to))
    return false;
  // Midnight starts a day and ends one: "22:00-00:00" ends at the day's end,
  // and "00:00-00:00" is all of it.
  if (from == 1440)
    from = 0;
  if (to == 0)
    to = 1440;
  if (from == to)
    return false;
  hours.fromMinute = from;
  hours.toMinute = to;
  return true;
}

bool acrossMidnight(const OccupiedHours &hours) { return hours.toMinute < hours.fromMinute; }

HoursFault occupiedHoursFault(const OccupiedHours &hours) {
  if (std::none_of(hours.weekday, hours.weekday + 7, [](bool b) { return b; }))
    return HoursFault::NoDay;
  if (hours.fromMinute == hours.toMinute)
    return HoursFault::NoTime;
  return HoursFault::None;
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

VentilationCriteria criteriaOf(const ReportSettings &settings) {
  VentilationCriteria c = settings.criteria;
  const SchoolLevels *school = settings.profile == ReportProfile::SchoolNatural      ? &settings.schoolNatural
                               : settings.profile == ReportProfile::SchoolMechanical ? &settings.schoolMechanical
                                                                                     : nullptr;
  if (school) {
    c.meanBelow = school->meanBelow;
    c.peakAbove = school->peakAbove;
    c.peakMinutes = school->peakMinutes;
  }
  return c;
}

ComfortBands comfortIn(const ComfortBands &bands, char unit) {
  ComfortBands b = bands;
  const bool wantF = isFahrenheit(unit);
  if (wantF == isFahrenheit(bands.temperatureUnit))
    return b;
  const auto convert = [wantF](double t) { return wantF ? t * 9.0 / 5.0 + 32.0 : (t - 32.0) * 5.0 / 9.0; };
  b.temperatureLow = convert(bands.temperatureLow);
  b.temperatureHigh = convert(bands.temperatureHigh);
  b.temperatureUnit = wantF ? 'F' : 'C';
  return b;
}

ProfileRules profileRules(const ReportSettings &settings, char unit) {
  ProfileRules rules;
  rules.profile = settings.profile;
  rules.outdoorCo2 = settings.outdoorCo2;
  rules.categories = settings.categories;
  rules.guide = settings.guide;
  rules.comfort = comfortIn(settings.comfort, unit);
  return rules;
}

bool judgesByCriteria(ReportProfile profile) {
  return profile != ReportProfile::Categories && profile != ReportProfile::GuideValues;
}

double shareOf(int64_t part, int64_t whole) { return whole > 0 ? double(part) / double(whole) : -1.0; }

const char *profileWord(ReportProfile profile) {
  const int i = static_cast<int>(profile);
  return i >= 0 && i < REPORT_PROFILE_COUNT ? INI_WORD_PROFILE[i] : "";
}

bool parseProfile(std::string_view word, ReportProfile &profile) {
  for (int i = 0; i < REPORT_PROFILE_COUNT; ++i)
    if (equalsNoCase(trimmed(word), INI_WORD_PROFILE[i])) {
      profile = static_cast<ReportProfile>(i);
      return true;
    }
  return false;
}

namespace {

std::string bandNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  std::string t = text;
  if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0)
    t.resize(t.size() - 2);
  return t;
}

bool parseNumber(std::string_view text, double &value) {
  text = trimmed(text);
  if (text.empty())
    return false;
  const auto end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, value);
  return read.ec == std::errc() && read.ptr == end && std::isfinite(value);
}

} // namespace

std::string bandText(double low, double high, char unit) {
  std::string text = bandNumber(low) + "-" + bandNumber(high);
  if (unit)
    text += isFahrenheit(unit) ? " F" : " C";
  return text;
}

bool parseBand(std::string_view text, double &low, double &high, char *unit) {
  text = trimmed(text);
  char u = 'C';
  if (unit && !text.empty() && (text.back() == 'C' || text.back() == 'c' || text.back() == 'F' || text.back() == 'f')) {
    u = isFahrenheit(text.back()) ? 'F' : 'C';
    text.remove_suffix(1);
  }
  // The dash between the ends, not a minus sign at the start of one.
  const auto dash = text.find('-', text.empty() ? 0 : 1);
  double a = 0, b = 0;
  if (dash == std::string_view::npos || !parseNumber(text.substr(0, dash), a) ||
      !parseNumber(text.substr(dash + 1), b) || !(a < b))
    return false;
  low = a;
  high = b;
  if (unit)
    *unit = u;
  return true;
}

const char *profileName(ReportProfile profile) {
  const int i = static_cast<int>(profile);
  return i >= 0 && i < REPORT_PROFILE_COUNT ? TEXT_PROFILE_NAME[i] : "";
}

const char *categoryName(int category) { return category >= 1 && category <= 4 ? CSV_DAY_CATEGORY_WORD[category] : ""; }

// A cell after the separator, quoted as the CSV export quotes.
void appendCell(std::string &row, const std::string &text, char separator) {
  // An empty row is taken as the start of a line, so the first cell of a line must not be empty;
  // here it is "Date" or the date itself.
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

namespace {

// The profile's columns and the comfort's, after every column of the table
// before them, so that a script reading those finds them where it did.
std::vector<std::string> profileHeadings(const VentilationReport &report, CsvFormat format) {
  std::vector<std::string> head;
  const ProfileRules &rules = report.rules;
  const auto tenth = [&](double v) { return fixedText(v, 1, format.decimalMark); };
  if (rules.profile == ReportProfile::Categories) {
    for (int c = 1; c <= 4; ++c)
      head.push_back(fillText(CSV_DAY_CATEGORY_SHARE, categoryName(c), rules.outdoorCo2));
    head.push_back(fillText(CSV_DAY_CATEGORY_MET, rules.categories.percent));
  } else if (rules.profile == ReportProfile::GuideValues) {
    head.push_back(fillText(CSV_DAY_GUIDE_BELOW, rules.guide.low));
    head.push_back(fillText(CSV_DAY_GUIDE_BETWEEN, rules.guide.low, rules.guide.high));
    head.push_back(fillText(CSV_DAY_GUIDE_ABOVE, rules.guide.high));
  }
  const ComfortBands &b = rules.comfort;
  head.push_back(
      fillText(isFahrenheit(b.temperatureUnit) ? CSV_DAY_TEMPERATURE_IN_BAND_F : CSV_DAY_TEMPERATURE_IN_BAND_C,
               tenth(b.temperatureLow), tenth(b.temperatureHigh)));
  head.push_back(fillText(CSV_DAY_HUMIDITY_IN_BAND, tenth(b.humidityLow), tenth(b.humidityHigh)));
  return head;
}

std::vector<std::string> profileCells(const VentilationReport &report, const DayFigures &f, CsvFormat format) {
  std::vector<std::string> cells;
  const ProfileDay &p = f.profile;
  const auto percent = [&](int64_t part, int64_t whole) {
    const double share = shareOf(part, whole);
    return share < 0 ? std::string() : fixedText(share * 100.0, 1, format.decimalMark);
  };
  if (report.rules.profile == ReportProfile::Categories) {
    for (int c = 0; c < 4; ++c)
      cells.push_back(percent(p.categorySeconds[c], p.co2Seconds));
    cells.push_back(categoryName(p.category));
  } else if (report.rules.profile == ReportProfile::GuideValues) {
    for (int g = 0; g < 3; ++g)
      cells.push_back(percent(p.guideSeconds[g], p.co2Seconds));
  }
  cells.push_back(percent(p.temperatureInBand, p.temperatureSeconds));
  cells.push_back(percent(p.humidityInBand, p.humiditySeconds));
  return cells;
}

} // namespace

namespace {

// The air change rates' columns, where the decays were looked for: those
// of the occupied hours, then those after them.
std::vector<std::string> airChangeHeadings(const VentilationReport &report) {
  std::vector<std::string> head;
  if (!report.airChange.looked)
    return head;
  for (const char *kind : CSV_DAY_DECAYS_KIND)
    for (const char *heading : {CSV_DAY_DECAYS, CSV_DAY_DECAYS_WITH_RATE, CSV_DAY_DECAYS_RATE,
                                CSV_DAY_DECAYS_PER_PERSON, CSV_DAY_DECAYS_OUTDOOR, CSV_DAY_DECAYS_NONE})
      head.push_back(fillText(heading, kind));
  return head;
}

std::vector<std::string> airChangeCells(const VentilationReport &report, size_t day, CsvFormat format) {
  std::vector<std::string> cells;
  if (!report.airChange.looked || day >= report.airChange.days.size())
    return cells;
  const DayAirChange &d = report.airChange.days[day];
  for (const RateFigure *f : {&d.occupied, &d.afterHours}) {
    const bool given = f->given();
    cells.push_back(std::to_string(f->decays));
    cells.push_back(std::to_string(f->estimable));
    cells.push_back(given ? fixedText(f->medianRate, 2, format.decimalMark) : "");
    cells.push_back(
        given && f->litresPerSecondPerPerson ? fixedText(*f->litresPerSecondPerPerson, 1, format.decimalMark) : "");
    cells.push_back(given && f->outdoorDisagrees ? fixedText(f->fittedOutdoor, 0, format.decimalMark) : "");
    cells.push_back(given ? "" : f->decays == 0 ? CSV_DAY_NO_DECAY : CSV_DECAY_FAULT_WORD[static_cast<int>(f->reason)]);
  }
  return cells;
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
  for (const std::string &h : profileHeadings(report, format))
    head.push_back(h);
  for (const std::string &h : airChangeHeadings(report))
    head.push_back(h);
  for (const std::string &h : head)
    appendCell(row, h, sep);
  text += row + "\r\n";

  static constexpr int decimals[3] = {1, 0, 1};
  for (const DayFigures &f : report.days) {
    row.clear();
    appendCell(row, dayDateText(f.dayStart), sep);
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
    // Categories and guide values judge no day by the criteria.
    appendCell(row, judgesByCriteria(report.rules.profile) ? CSV_DAY_VERDICT_WORD[static_cast<int>(f.verdict)] : "",
               sep);
    for (const std::string &cell : profileCells(report, f, format))
      appendCell(row, cell, sep);
    for (const std::string &cell : airChangeCells(report, static_cast<size_t>(&f - report.days.data()), format))
      appendCell(row, cell, sep);
    text += row + "\r\n";
  }
  return text;
}
