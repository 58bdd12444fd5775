// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/air_change_days.h"

#include <algorithm>
#include <cmath>

#include "base/fill_text.h"
#include "data/texts.h"
#include "data/ventilation.h"

namespace {

// Being 64-bit, it carries the day arithmetic below out of the device times' 32-bit unsigned
// range, so stepping back a day cannot wrap.
constexpr int64_t SECONDS_PER_DAY = 86400;

// Takes its values by copy because it sorts them. The list must not be empty, or n / 2 - 1 wraps;
// rateFigure calls it only with at least one value. An even count gives the mean of the middle
// two: 1, 2, 4, 5 gives 3.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The day a decay counts on, as the device time of its 00:00.
int64_t dayOfDecay(const Decay &d, const OccupiedHours &hours) {
  const int64_t day = d.start / SECONDS_PER_DAY;
  if (d.afterHours)
    return day * SECONDS_PER_DAY;
  // In hours that began the evening before and run past midnight, it is that
  // evening's day.
  const int64_t minute = (d.start % SECONDS_PER_DAY) / 60;
  // With hours from 22:00 to 06:00, a decay starting at 02:00 has minute 120, below toMinute 360,
  // and counts on the day before. Device day 0 has no day before it and keeps its own.
  return (acrossMidnight(hours) && minute < hours.toMinute && day > 0 ? day - 1 : day) * SECONDS_PER_DAY;
}

} // namespace

RateFigure rateFigure(std::span<const Decay *const> decays) {
  RateFigure f;
  std::vector<double> rates, perPerson, outdoors;
  for (const Decay *d : decays) {
    ++f.decays;
    if (!d->estimable()) {
      // Only the first refusal is kept, so the reason depends on the order of the decays.
      if (f.reason == DecayFault::None)
        f.reason = d->fault;
      continue;
    }
    rates.push_back(d->rate);
    if (d->litresPerSecondPerPerson)
      perPerson.push_back(*d->litresPerSecondPerPerson);
    if (d->outdoorFitted && d->outdoorDisagrees)
      outdoors.push_back(d->fittedOutdoor);
  }
  f.estimable = static_cast<int>(rates.size());
  if (rates.empty())
    return f;
  // One decay with a rate is enough to drop the reason an earlier refused one left.
  f.reason = DecayFault::None;
  f.medianRate = median(rates);
  // A room is known for all of them or for none: they are one logger's.
  if (perPerson.size() == rates.size())
    f.litresPerSecondPerPerson = median(perPerson);
  if (!outdoors.empty()) {
    f.outdoorDisagrees = true;
    f.fittedOutdoor = median(outdoors);
  }
  return f;
}

AirChangeSummary airChangeOfDays(std::span<const Decay> decays, std::span<const uint32_t> dayStarts,
                                 const OccupiedHours &hours, int outdoorCo2) {
  AirChangeSummary s;
  s.looked = true;
  s.outdoorCo2 = outdoorCo2;
  const size_t days = dayStarts.size();
  // These lists point into decays and share their index with dayStarts, and so with s.days.
  std::vector<std::vector<const Decay *>> occupied(days), afterHours(days);
  std::vector<const Decay *> allOccupied, allAfterHours;
  for (const Decay &d : decays) {
    const int64_t day = dayOfDecay(d, hours);
    // The binary search needs dayStarts ascending. It yields the first start not before the wanted
    // day, which may be a later day, hence the test for equality below.
    const auto at = std::lower_bound(dayStarts.begin(), dayStarts.end(), day,
                                     [](uint32_t start, int64_t wanted) { return int64_t(start) < wanted; });
    if (at == dayStarts.end() || int64_t(*at) != day)
      continue;
    const size_t i = static_cast<size_t>(at - dayStarts.begin());
    (d.afterHours ? afterHours : occupied)[i].push_back(&d);
    (d.afterHours ? allAfterHours : allOccupied).push_back(&d);
  }
  s.days.resize(days);
  for (size_t i = 0; i < days; ++i) {
    s.days[i].occupied = rateFigure(occupied[i]);
    s.days[i].afterHours = rateFigure(afterHours[i]);
  }
  // The period's median is taken over the decays themselves, not over the days' medians: rates 1,
  // 1, 1 on one day and 4 on the next give 1, not 2.5.
  s.occupied = rateFigure(allOccupied);
  s.afterHours = rateFigure(allAfterHours);
  return s;
}

AirChangeSummary reportAirChange(const VentilationReport &report, std::span<const DataRecord> records,
                                 std::span<const int32_t> rates, int sampleRate, int outdoorCo2, const RoomSize &room) {
  DecayOptions options;
  options.outdoorCo2 = outdoorCo2;
  const std::vector<Decay> decays = findDecays(records, rates, sampleRate, report.hours, options, room);
  std::vector<uint32_t> dayStarts;
  dayStarts.reserve(report.days.size());
  for (const DayFigures &day : report.days)
    dayStarts.push_back(day.dayStart);
  return airChangeOfDays(decays, dayStarts, report.hours, outdoorCo2);
}

std::vector<double> decayCurve(const Decay &decay, std::span<const DataRecord> records, int outdoorCo2) {
  std::vector<double> curve;
  // Written as a negation, the rate test also turns away a NaN.
  if (!decay.estimable() || !(decay.rate > 0) || decay.first < 0 || decay.last <= decay.first ||
      static_cast<size_t>(decay.last) >= records.size())
    return curve;
  // The rate is per hour and the times are in seconds: at 2 per hour, 1800 s after the start gives
  // e^-1, about 0.37.
  const auto decayOf = [&](int k) {
    return std::exp(-decay.rate * (double(records[size_t(k)].deviceTime) - double(decay.start)) / 3600.0);
  };
  // With the rate fixed the curve is linear in b: its least squares over the
  // records the rate was fitted to.
  double sum = 0, squares = 0;
  // The start record is left out of the fit but drawn, so the curve's first value, outdoorCo2 + b,
  // may differ from the CO2 recorded there.
  for (int k = decay.first + 1; k <= decay.last; ++k) {
    const double e = decayOf(k);
    sum += e * (records[size_t(k)].co2 - outdoorCo2);
    squares += e * e;
  }
  // A steep enough decay can underflow every term to zero, and b would then be a division by zero.
  if (!(squares > 0))
    return curve;
  const double b = sum / squares;
  curve.reserve(size_t(decay.last - decay.first + 1));
  for (int k = decay.first; k <= decay.last; ++k)
    curve.push_back(outdoorCo2 + b * decayOf(k));
  return curve;
}

std::string decayLabel(const Decay &decay) {
  if (!decay.estimable())
    return fillText(TEXT_DECAY_NOT_ESTIMABLE, decayFaultText(decay.fault));
  const std::string rate = fixedText(decay.rate, 1, '.');
  return fillText(decay.afterHours ? TEXT_DECAY_MARK_AFTER_HOURS : TEXT_DECAY_MARK, rate);
}
