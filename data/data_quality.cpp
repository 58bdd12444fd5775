// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_quality.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/device_clock.h"
#include "base/fill_text.h"
#include "data/csv_words.h"
#include "data/statistics.h"
#include "data/texts.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
// Device time 0, 2000-01-01 00:00, in seconds since 1970: the PC's clock laid
// on the logger's scale.
constexpr int64_t DEVICE_EPOCH_UTC = 946684800;

// The occupied hours laid on the logger's calendar, day 0 being 2000-01-01, a
// Saturday; a day's hours start on that day and may run past its midnight.
struct Hours {
  explicit Hours(const OccupiedHours &h) : hours(h) {
    from = std::clamp(h.fromMinute, 0, 1440) * int64_t(60);
    const int64_t to = std::clamp(h.toMinute, 0, 1440) * int64_t(60);
    length = to > from ? to - from : to < from ? SECONDS_PER_DAY - from + to : 0;
  }
  bool occupied(int64_t day) const { return length > 0 && day >= 0 && hours.weekday[(day + 6) % 7]; }
  TimeSpan window(int64_t day) const { return {day * SECONDS_PER_DAY + from, day * SECONDS_PER_DAY + from + length}; }
  // The windows of the days from first to last, each one whole.
  std::vector<TimeSpan> windows(int64_t first, int64_t last) const {
    std::vector<TimeSpan> out;
    for (int64_t day = std::max<int64_t>(first, 0); day <= last; ++day)
      if (occupied(day))
        out.push_back(window(day));
    return out;
  }
  OccupiedHours hours;
  int64_t from = 0;
  int64_t length = 0;
};

// The records' times in order, each with the seconds it stands for.
struct Timed {
  int64_t time;
  int64_t rate;
  double co2;
};
std::vector<Timed> timed(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate) {
  std::vector<Timed> out;
  out.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i)
    out.push_back({records[i].deviceTime, std::max(recordRate(rates, i, sampleRate), 1), records[i].co2});
  // Records come in time order but for a stray one: sorted only where needed.
  const auto earlier = [](const Timed &a, const Timed &b) { return a.time < b.time; };
  if (!std::is_sorted(out.begin(), out.end(), earlier))
    std::stable_sort(out.begin(), out.end(), earlier);
  return out;
}

// The time the records cover, each from its own time to its next sample, as
// stretches that do not touch.
std::vector<TimeSpan> covered(const std::vector<Timed> &records) {
  std::vector<TimeSpan> out;
  for (const Timed &r : records) {
    if (!out.empty() && r.time <= out.back().to)
      out.back().to = std::max(out.back().to, r.time + r.rate);
    else
      out.push_back({r.time, r.time + r.rate});
  }
  return out;
}

int64_t dayOf(int64_t t) { return t / SECONDS_PER_DAY; }

std::string momentText(int64_t deviceTime) {
  char date[16], time[16];
  cRtc2Rtc(static_cast<uint32_t>(std::clamp<int64_t>(deviceTime, 0, UINT32_MAX)), date, time);
  return std::string(date) + " " + std::string(time).substr(0, 5);
}

// The PC's local date and time of a moment of its clock.
std::string pcMomentText(int64_t utc, int utcOffset) { return momentText(utc + utcOffset - DEVICE_EPOCH_UTC); }

std::string signedText(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.*f", decimals, value);
  return text;
}

std::string plainText(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

} // namespace

GapFigures occupiedGaps(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                        const OccupiedHours &hours, const std::optional<ReportPeriod> &period) {
  GapFigures out;
  const std::vector<Timed> sorted = timed(records, rates, sampleRate);
  if (sorted.empty() && !period)
    return out;
  // The days asked, or the records' own stretch of time.
  TimeSpan looked;
  if (period)
    looked = {dayOf(period->from) * SECONDS_PER_DAY, (dayOf(period->to) + 1) * SECONDS_PER_DAY};
  else
    looked = {sorted.front().time, sorted.back().time + sorted.back().rate};
  const Hours h(hours);
  // The hours of the days asked, wherever they end; or, of a run of records,
  // those of every day they reach into (a night's start the day before),
  // as far as they reach. Hours that touch (all hours) are one stretch, so
  // that a gap across midnight is one gap.
  std::vector<TimeSpan> windows;
  const int64_t firstDay = period ? dayOf(period->from) : dayOf(looked.from) - 1;
  const int64_t lastDay = period ? dayOf(period->to) : dayOf(looked.to);
  for (TimeSpan w : h.windows(firstDay, lastDay)) {
    if (!period) {
      w.from = std::max(w.from, looked.from);
      w.to = std::min(w.to, looked.to);
    }
    if (w.to <= w.from)
      continue;
    if (!windows.empty() && windows.back().to >= w.from)
      windows.back().to = std::max(windows.back().to, w.to);
    else
      windows.push_back(w);
  }
  const std::vector<TimeSpan> cover = covered(sorted);
  size_t c = 0;
  for (const TimeSpan &w : windows) {
    out.occupiedSeconds += w.seconds();
    while (c < cover.size() && cover[c].to <= w.from)
      ++c;
    int64_t at = w.from;
    for (size_t k = c; k < cover.size() && cover[k].from < w.to; ++k) {
      if (cover[k].from > at)
        out.spans.push_back({at, cover[k].from});
      at = std::max(at, cover[k].to);
    }
    if (at < w.to)
      out.spans.push_back({at, w.to});
  }
  for (const TimeSpan &s : out.spans)
    out.seconds += s.seconds();
  return out;
}

BaselineFigures co2Baselines(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                             const OccupiedHours &hours, int outdoorPpm) {
  BaselineFigures out;
  const Hours h(hours);
  const bool everyDay = std::all_of(hours.weekday, hours.weekday + 7, [](bool b) { return b; });
  if (everyDay && h.length == SECONDS_PER_DAY) {
    out.fault = BaselineFault::NoUnoccupiedHours;
    return out;
  }
  const std::vector<Timed> sorted = timed(records, rates, sampleRate);
  out.fault = BaselineFault::TooFewRecords;
  if (sorted.empty())
    return out;
  // The unoccupied stretches are what lies between the occupied hours; a
  // week without any day occupied is one stretch.
  const int64_t first = sorted.front().time, last = sorted.back().time + sorted.back().rate;
  const std::vector<TimeSpan> windows = h.windows(dayOf(first) - 8, dayOf(last) + 8);
  std::vector<TimeSpan> empty;
  int64_t at = std::min(first, windows.empty() ? first : windows.front().from);
  for (const TimeSpan &w : windows) {
    if (w.from > at)
      empty.push_back({at, w.from});
    at = std::max(at, w.to);
  }
  if (at < last)
    empty.push_back({at, last});

  size_t r = 0;
  std::vector<int> values;
  for (const TimeSpan &whole : empty) {
    // A stretch is told as far as the records reach into it. One the
    // records end in early holds the room's decay after the hours and not
    // yet the air it comes down to: it counts only once it reaches far
    // enough past the decay.
    const TimeSpan s{std::max(whole.from, first), std::min(whole.to, last)};
    if (s.to <= s.from || (s.to < whole.to && s.to - whole.from < BASELINE_CUT_MIN_SECONDS))
      continue;
    while (r < sorted.size() && sorted[r].time < s.from)
      ++r;
    values.clear();
    int64_t seconds = 0;
    for (size_t k = r; k < sorted.size() && sorted[k].time < s.to; ++k) {
      if (isErrorValue(sorted[k].co2))
        continue;
      values.push_back(static_cast<int>(std::nearbyint(sorted[k].co2)));
      seconds += std::min(sorted[k].rate, s.to - sorted[k].time);
    }
    if (static_cast<int>(values.size()) < BASELINE_MIN_RECORDS || seconds < BASELINE_MIN_SECONDS)
      continue;
    // The nearest rank: a value the sensor read, never one made between two.
    const size_t rank = static_cast<size_t>(std::ceil(BASELINE_PERCENTILE * static_cast<double>(values.size())));
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::max<size_t>(rank, 1) - 1);
    std::nth_element(values.begin(), at, values.end());
    Baseline b;
    b.span = s;
    b.ppm = *at;
    b.records = static_cast<int>(values.size());
    b.weekend = s.seconds() > SECONDS_PER_DAY;
    out.stretches.push_back(b);
  }
  if (out.stretches.empty())
    return out;
  out.fault = BaselineFault::None;
  out.lowest = std::min_element(out.stretches.begin(), out.stretches.end(), [](const Baseline &a, const Baseline &b) {
                 return a.ppm < b.ppm;
               })->ppm;
  out.belowOutdoor = out.lowest < outdoorPpm - BASELINE_TOLERANCE_PPM;
  if (out.stretches.size() >= 3) {
    // Least squares through each stretch's middle, in days.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(out.stretches.size());
    const double origin = static_cast<double>(out.stretches.front().span.from);
    std::vector<double> x;
    for (const Baseline &b : out.stretches) {
      const double xi = (static_cast<double>(b.span.from + b.span.to) / 2 - origin) / SECONDS_PER_DAY;
      x.push_back(xi);
      sx += xi;
      sy += b.ppm;
      sxx += xi * xi;
      sxy += xi * b.ppm;
    }
    const double denominator = n * sxx - sx * sx;
    if (denominator > 0) {
      const double slope = (n * sxy - sx * sy) / denominator;
      out.drift = slope * (x.back() - x.front());
      out.drifting = std::fabs(*out.drift) > BASELINE_TOLERANCE_PPM;
    }
  }
  return out;
}

ClockFigures clockDrift(std::span<const ClockReading> given) {
  ClockFigures out;
  std::vector<ClockReading> readings(given.begin(), given.end());
  std::stable_sort(readings.begin(), readings.end(),
                   [](const ClockReading &a, const ClockReading &b) { return a.pcUtc < b.pcUtc; });
  if (readings.empty()) {
    out.fault = DriftFault::NoReadings;
    return out;
  }
  // The clock has passed its newest record and not yet reached the next
  // sample: the middle of that, give or take half a sample.
  const auto ahead = [](const ClockReading &r) {
    return static_cast<double>(r.loggerClock) + std::max(r.resolution, 0) / 2.0 -
           static_cast<double>(r.pcUtc - DEVICE_EPOCH_UTC);
  };
  for (const ClockReading &r : readings)
    out.offsets.push_back(
        {r.pcUtc, r.utcOffsetSeconds, ahead(r) - r.utcOffsetSeconds, std::max(r.resolution, 0) / 2.0});

  // Against UTC, so that the PC's change to summer time is no step; a step
  // faster than any crystal drifts, or a new recording, is a clock set.
  size_t start = 0;
  for (size_t i = 1; i < readings.size(); ++i) {
    const ClockReading &a = readings[i - 1], &b = readings[i];
    const double step = std::fabs(ahead(b) - ahead(a));
    const double allowed = (std::max(a.resolution, 0) + std::max(b.resolution, 0)) / 2.0 +
                           CLOCK_SET_RATE * static_cast<double>(b.pcUtc - a.pcUtc);
    if (a.recording != b.recording || step > allowed) {
      start = i;
      out.clockSet = true;
    }
  }
  const std::span<const ClockReading> run(readings.data() + start, readings.size() - start);
  out.since = run.front().pcUtc;
  out.readingsUsed = static_cast<int>(run.size());
  if (run.size() < 2) {
    out.fault = DriftFault::OneReading;
    return out;
  }
  // A straight line through the readings by least squares. Each reading is
  // off by at most half its sample, so the slope is off by at most the sum
  // of those, each weighed by its distance from the readings' middle, over
  // the sum of the squared distances: the give or take is that bound, not a
  // likely error.
  const double n = static_cast<double>(run.size());
  double mean = 0;
  for (const ClockReading &r : run)
    mean += static_cast<double>(r.pcUtc - run.front().pcUtc) / n;
  double sdd = 0, sdy = 0, bound = 0;
  for (const ClockReading &r : run) {
    const double d = static_cast<double>(r.pcUtc - run.front().pcUtc) - mean;
    sdd += d * d;
    sdy += d * ahead(r);
    bound += std::fabs(d) * std::max(r.resolution, 0) / 2.0;
  }
  out.driftUncertainty = sdd > 0 ? bound / sdd * SECONDS_PER_MONTH : INFINITY;
  if (!(out.driftUncertainty <= DRIFT_MAX_UNCERTAINTY)) {
    out.fault = DriftFault::TooClose;
    return out;
  }
  out.driftPerMonth = sdy / sdd * SECONDS_PER_MONTH;
  return out;
}

DataQuality dataQuality(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                        const OccupiedHours &hours, int outdoorPpm, std::span<const ClockReading> readings,
                        const std::optional<ReportPeriod> &period) {
  DataQuality q;
  q.outdoorPpm = outdoorPpm;
  q.gaps = occupiedGaps(records, rates, sampleRate, hours, period);
  q.baseline = co2Baselines(records, rates, sampleRate, hours, outdoorPpm);
  q.clock = clockDrift(readings);
  return q;
}

std::vector<std::string> dataQualityLines(const DataQuality &q, int maxGaps) {
  std::vector<std::string> lines;
  const GapFigures &g = q.gaps;
  const std::string occupied = durationText(g.occupiedSeconds);
  if (g.spans.empty())
    lines.push_back(fillText(TEXT_QUALITY_NO_GAP, occupied));
  else
    lines.push_back(g.spans.size() == 1
                        ? fillText(TEXT_QUALITY_ONE_GAP, durationText(g.seconds), occupied)
                        : fillText(TEXT_QUALITY_GAPS, durationText(g.seconds), occupied, g.spans.size()));
  for (size_t i = 0; i < g.spans.size() && i < static_cast<size_t>(std::max(maxGaps, 0)); ++i)
    lines.push_back(fillText(TEXT_QUALITY_GAP, momentText(g.spans[i].from), momentText(g.spans[i].to),
                             durationText(g.spans[i].seconds())));
  if (g.spans.size() > static_cast<size_t>(std::max(maxGaps, 0)))
    lines.push_back(fillText(TEXT_QUALITY_MORE_GAPS, g.spans.size() - static_cast<size_t>(std::max(maxGaps, 0))));

  const BaselineFigures &b = q.baseline;
  switch (b.fault) {
  case BaselineFault::NoUnoccupiedHours:
    lines.push_back(TEXT_QUALITY_BASELINE_ALL_HOURS);
    break;
  case BaselineFault::TooFewRecords:
    lines.push_back(TEXT_QUALITY_BASELINE_FEW_RECORDS);
    break;
  case BaselineFault::None: {
    const auto highest =
        std::max_element(b.stretches.begin(), b.stretches.end(), [](const Baseline &x, const Baseline &y) {
          return x.ppm < y.ppm;
        })->ppm;
    lines.push_back(fillText(TEXT_QUALITY_BASELINE, b.stretches.size(), b.lowest, highest, q.outdoorPpm));
    lines.push_back(b.drift ? fillText(TEXT_QUALITY_BASELINE_DRIFT, signedText(*b.drift, 0))
                            : std::string(TEXT_QUALITY_BASELINE_NO_DRIFT));
    if (b.belowOutdoor)
      lines.push_back(fillText(TEXT_QUALITY_CALIBRATE_LOW, q.outdoorPpm - b.lowest));
    if (b.drifting)
      lines.push_back(fillText(TEXT_QUALITY_CALIBRATE_DRIFT, signedText(*b.drift, 0)));
    if (!b.calibrate())
      lines.push_back(TEXT_QUALITY_CALIBRATE_NONE);
    break;
  }
  }

  const ClockFigures &c = q.clock;
  if (c.offsets.empty()) {
    lines.push_back(TEXT_QUALITY_CLOCK_UNKNOWN);
    return lines;
  }
  // The latest downloads say most of the clock as it is now.
  const size_t shown = std::min(c.offsets.size(), static_cast<size_t>(std::max(maxGaps, 1)));
  if (c.offsets.size() > shown)
    lines.push_back(fillText(TEXT_QUALITY_CLOCK_EARLIER, c.offsets.size() - shown));
  for (size_t i = c.offsets.size() - shown; i < c.offsets.size(); ++i) {
    const ClockOffset &o = c.offsets[i];
    lines.push_back(fillText(o.offset < 0 ? TEXT_QUALITY_CLOCK_BEHIND : TEXT_QUALITY_CLOCK_AHEAD,
                             pcMomentText(o.pcUtc, o.utcOffsetSeconds), plainText(std::fabs(o.offset), 0),
                             plainText(o.uncertainty, 0)));
  }
  const ClockOffset &since =
      *std::find_if(c.offsets.begin(), c.offsets.end(), [&](const ClockOffset &o) { return o.pcUtc == c.since; });
  switch (c.fault) {
  case DriftFault::None:
    lines.push_back(fillText(c.clockSet ? TEXT_QUALITY_DRIFT_SINCE_SET : TEXT_QUALITY_DRIFT,
                             signedText(c.driftPerMonth, 1), plainText(c.driftUncertainty, 1), c.readingsUsed,
                             pcMomentText(since.pcUtc, since.utcOffsetSeconds)));
    break;
  case DriftFault::OneReading:
    lines.push_back(TEXT_QUALITY_DRIFT_ONE);
    break;
  case DriftFault::TooClose:
    lines.push_back(fillText(TEXT_QUALITY_DRIFT_TOO_CLOSE, plainText(2 * c.offsets.back().uncertainty, 0)));
    break;
  case DriftFault::NoReadings:
    break;
  }
  return lines;
}

namespace {

void appendRow(std::string &text, std::initializer_list<std::string> cells, char separator) {
  std::string row;
  for (const std::string &cell : cells) {
    if (!row.empty())
      row += separator;
    appendCsvCell(row, cell);
  }
  text += row + "\r\n";
}

// ISO 8601 without a zone, as the export writes a record's time.
std::string isoText(int64_t deviceTime) {
  int year, month, day, hour, minute, second;
  cRtc2BRtc(static_cast<uint32_t>(std::clamp<int64_t>(deviceTime, 0, UINT32_MAX)), &year, &month, &day, &hour, &minute,
            &second);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

} // namespace

std::string dataQualityCsvText(const DataQuality &q, CsvFormat format) {
  const char sep = format.separator;
  const auto num = [&](double v, int decimals) { return fixedText(v, decimals, format.decimalMark); };
  std::string text = "\r\n";
  appendRow(text, {CSV_QUALITY_HEAD[0], CSV_QUALITY_HEAD[1], CSV_QUALITY_HEAD[2], CSV_QUALITY_HEAD[3]}, sep);
  appendRow(text, {CSV_QUALITY_OCCUPIED, "", "", durationText(q.gaps.occupiedSeconds)}, sep);
  appendRow(text, {CSV_QUALITY_GAPS, "", "", durationText(q.gaps.seconds)}, sep);
  for (const TimeSpan &s : q.gaps.spans)
    appendRow(text, {CSV_QUALITY_GAP, isoText(s.from), isoText(s.to), durationText(s.seconds())}, sep);
  appendRow(text, {CSV_QUALITY_OUTDOOR, "", "", std::to_string(q.outdoorPpm)}, sep);
  for (const Baseline &b : q.baseline.stretches)
    appendRow(text, {CSV_QUALITY_BASELINE, isoText(b.span.from), isoText(b.span.to), std::to_string(b.ppm)}, sep);
  if (q.baseline.drift)
    appendRow(text, {CSV_QUALITY_BASELINE_DRIFT, "", "", num(*q.baseline.drift, 0)}, sep);
  if (q.baseline.fault == BaselineFault::None)
    appendRow(text, {CSV_QUALITY_CALIBRATION, "", "", CSV_QUALITY_CALIBRATION_WORD[q.baseline.calibrate() ? 1 : 0]},
              sep);
  // The PC's moments in its local time, as the logger's clock was set from it.
  for (const ClockOffset &o : q.clock.offsets) {
    const std::string at = isoText(o.pcUtc + o.utcOffsetSeconds - DEVICE_EPOCH_UTC);
    appendRow(text, {CSV_QUALITY_CLOCK_OFFSET, at, "", num(o.offset, 0)}, sep);
    appendRow(text, {CSV_QUALITY_CLOCK_UNCERTAINTY, at, "", num(o.uncertainty, 0)}, sep);
  }
  if (q.clock.fault == DriftFault::None && !q.clock.offsets.empty()) {
    appendRow(text, {CSV_QUALITY_DRIFT, "", "", num(q.clock.driftPerMonth, 1)}, sep);
    appendRow(text, {CSV_QUALITY_DRIFT_UNCERTAINTY, "", "", num(q.clock.driftUncertainty, 1)}, sep);
  }
  return text;
}
