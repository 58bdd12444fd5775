// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/collected_days.h"

#include <algorithm>
#include <map>

namespace {

constexpr int64_t kDaySeconds = 24 * 60 * 60;

// Where the records' time ends: the last record stands for its own sample.
int64_t reach(RecordRun run, int sampleRate) {
  if (run.records.empty())
    return 0;
  const size_t last = run.records.size() - 1;
  return int64_t(run.records[last].deviceTime) + recordRate(run.rates, last, sampleRate);
}

// Hours across midnight belong to the day they start and end on the next.
int64_t hoursEnd(const DayFigures &day, const OccupiedHours &hours) {
  return int64_t(day.dayStart) + int64_t(hours.toMinute) * 60 + (acrossMidnight(hours) ? kDaySeconds : 0);
}

} // namespace

std::vector<DayFigures> collectedDays(RecordRun before, RecordRun after, int sampleRate, const ReportSettings &settings,
                                      char unit, const int (&threshold)[3]) {
  std::vector<DayFigures> days;
  if (after.records.empty())
    return days;
  const VentilationReport now = ventilationReport(after.records, after.rates, sampleRate, settings, unit, threshold);
  const int64_t reachNow = reach(after, sampleRate);
  std::map<uint32_t, int> endedBefore; // a day's start, the records it held when its hours were over
  if (!before.records.empty()) {
    const VentilationReport then =
        ventilationReport(before.records, before.rates, sampleRate, settings, unit, threshold);
    const int64_t reachThen = reach(before, sampleRate);
    for (const DayFigures &day : then.days)
      if (day.records > 0 && reachThen >= hoursEnd(day, then.hours))
        endedBefore[day.dayStart] = day.records;
  }
  for (const DayFigures &day : now.days) {
    if (day.records == 0 || reachNow < hoursEnd(day, now.hours))
      continue;
    const auto told = endedBefore.find(day.dayStart);
    if (told == endedBefore.end() || told->second < day.records)
      days.push_back(day);
  }
  return days;
}

bool anyDayFails(const std::vector<DayFigures> &days) {
  return std::any_of(days.begin(), days.end(), [](const DayFigures &d) { return d.verdict == DayVerdict::Fails; });
}
