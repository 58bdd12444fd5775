// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/air_change.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/ascii_case.h"
#include "base/device_clock.h"
#include "base/ini_words.h"
#include "data/csv_words.h"
#include "data/texts.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

// Solves the n x n system a x = b (n up to 3) by elimination with pivoting;
// false where it is singular.
template <int N> bool solve(double (&a)[N][N], double (&b)[N], double (&x)[N]) {
  for (int c = 0; c < N; ++c) {
    int p = c;
    for (int r = c + 1; r < N; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
        p = r;
    if (!(std::fabs(a[p][c]) > 0))
      return false;
    std::swap(a[p], a[c]);
    std::swap(b[p], b[c]);
    for (int r = c + 1; r < N; ++r) {
      const double f = a[r][c] / a[c][c];
      for (int k = c; k < N; ++k)
        a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int c = N - 1; c >= 0; --c) {
    double s = b[c];
    for (int k = c + 1; k < N; ++k)
      s -= a[c][k] * x[k];
    x[c] = s / a[c][c];
  }
  return true;
}

// The curve outdoor + b e^(-rate h), h in hours; the parameters are b, rate
// and, where it is fitted, outdoor.
struct Curve {
  double b = 0;
  double rate = 0;
  double outdoor = 0;
};

double squaredError(std::span<const double> hours, std::span<const double> co2, const Curve &c) {
  double sum = 0;
  for (size_t i = 0; i < hours.size(); ++i) {
    const double r = co2[i] - c.outdoor - c.b * std::exp(-c.rate * hours[i]);
    sum += r * r;
  }
  return sum;
}

// The normal equations of the curve's linearisation at c: J'J and J'r, the
// columns of J being d/db, d/drate and d/doutdoor.
template <int N>
void normalEquations(std::span<const double> hours, std::span<const double> co2, const Curve &c, double (&jj)[N][N],
                     double (&jr)[N]) {
  for (int i = 0; i < N; ++i) {
    jr[i] = 0;
    for (int k = 0; k < N; ++k)
      jj[i][k] = 0;
  }
  for (size_t i = 0; i < hours.size(); ++i) {
    const double e = std::exp(-c.rate * hours[i]);
    const double r = co2[i] - c.outdoor - c.b * e;
    const double j[3] = {e, -c.b * hours[i] * e, 1.0};
    for (int p = 0; p < N; ++p) {
      jr[p] += j[p] * r;
      for (int q = 0; q < N; ++q)
        jj[p][q] += j[p] * j[q];
    }
  }
}

// Least squares of the curve by Levenberg-Marquardt from a start that the
// log-linear fit gives; the curve itself is fitted, not its logarithm, so
// that the records near the outdoor level, whose logarithm is mostly noise,
// weigh no more than their ppm do.
template <int N> bool refine(std::span<const double> hours, std::span<const double> co2, Curve &c, double &sse) {
  sse = squaredError(hours, co2, c);
  double lambda = 1e-3;
  for (int iteration = 0; iteration < 100; ++iteration) {
    double jj[N][N], jr[N];
    normalEquations<N>(hours, co2, c, jj, jr);
    bool moved = false;
    while (lambda < 1e12) {
      double a[N][N], g[N], step[N];
      for (int p = 0; p < N; ++p) {
        g[p] = jr[p];
        for (int q = 0; q < N; ++q)
          a[p][q] = jj[p][q] + (p == q ? lambda * jj[p][p] : 0);
      }
      if (!solve<N>(a, g, step))
        return false;
      Curve next = c;
      next.b += step[0];
      next.rate += step[1];
      if constexpr (N == 3)
        next.outdoor += step[2];
      const double e = squaredError(hours, co2, next);
      if (std::isfinite(e) && e <= sse) {
        const bool small = sse - e <= 1e-12 * (sse + 1e-300) + 1e-18;
        c = next;
        sse = e;
        lambda = std::max(lambda / 10, 1e-12);
        moved = !small;
        break;
      }
      lambda *= 10;
    }
    if (!moved)
      break;
  }
  return std::isfinite(c.rate) && std::isfinite(c.b);
}

// The log-linear fit of the records above the outdoor level, each weighed
// by its excess squared (the noise of ln(excess) falls as the excess grows):
// only the start of the curve fit.
bool logLinearStart(std::span<const double> hours, std::span<const double> co2, double outdoor, Curve &c) {
  double sw = 0, st = 0, sy = 0, stt = 0, sty = 0;
  for (size_t i = 0; i < hours.size(); ++i) {
    const double excess = co2[i] - outdoor;
    if (excess <= 0)
      continue;
    const double w = excess * excess;
    const double y = std::log(excess);
    sw += w;
    st += w * hours[i];
    sy += w * y;
    stt += w * hours[i] * hours[i];
    sty += w * hours[i] * y;
  }
  const double d = sw * stt - st * st;
  if (!(sw > 0) || !(d > 0))
    return false;
  const double slope = (sw * sty - st * sy) / d;
  c.rate = -slope;
  c.b = std::exp((sy - slope * st) / sw);
  c.outdoor = outdoor;
  return c.rate > 0;
}

int weekdayOfDay(int64_t day) { return static_cast<int>((day + 6) % 7); } // day 0, 2000-01-01, a Saturday

} // namespace

DecayFit fitDecay(std::span<const double> seconds, std::span<const double> co2, double outdoor, bool fitOutdoor) {
  DecayFit fit;
  const size_t n = std::min(seconds.size(), co2.size());
  const size_t parameters = fitOutdoor ? 3 : 2;
  if (n <= parameters)
    return fit;
  std::vector<double> hours(n);
  for (size_t i = 0; i < n; ++i)
    hours[i] = seconds[i] / 3600.0;
  const std::span<const double> h(hours), y(co2.data(), n);
  Curve c;
  if (!logLinearStart(h, y, outdoor, c))
    return fit;
  double sse = 0;
  const bool converged = fitOutdoor ? refine<3>(h, y, c, sse) : refine<2>(h, y, c, sse);
  if (!converged || !(c.rate > 0) || !(c.b > 0))
    return fit;

  double mean = 0;
  for (size_t i = 0; i < n; ++i)
    mean += y[i];
  mean /= static_cast<double>(n);
  double sst = 0;
  for (size_t i = 0; i < n; ++i)
    sst += (y[i] - mean) * (y[i] - mean);

  // The rate's standard error from the curve's linearisation at the fit.
  double jj[3][3], jr[3], cov[3] = {};
  double unit[3] = {0, 1, 0};
  bool solved = false;
  if (fitOutdoor) {
    normalEquations<3>(h, y, c, jj, jr);
    solved = solve<3>(jj, unit, cov);
  } else {
    double jj2[2][2], jr2[2], unit2[2] = {0, 1}, cov2[2] = {};
    normalEquations<2>(h, y, c, jj2, jr2);
    solved = solve<2>(jj2, unit2, cov2);
    cov[1] = cov2[1];
  }
  fit.ok = true;
  fit.rate = c.rate;
  fit.outdoor = c.outdoor;
  fit.r2 = sst > 0 ? 1 - sse / sst : 0;
  const double variance = sse / static_cast<double>(n - parameters);
  fit.stdError = solved && cov[1] > 0 ? std::sqrt(variance * cov[1]) : 0;
  return fit;
}

bool inOccupiedHours(uint32_t deviceTime, const OccupiedHours &hours) {
  const int64_t from = std::clamp(hours.fromMinute, 0, 1440) * int64_t(60);
  const int64_t to = std::clamp(hours.toMinute, 0, 1440) * int64_t(60);
  const int64_t length = to > from ? to - from : to < from ? SECONDS_PER_DAY - from + to : 0;
  const int64_t t = deviceTime;
  const int64_t day = t / SECONDS_PER_DAY;
  for (const int64_t d : {day - 1, day}) {
    if (d < 0 || !hours.weekday[weekdayOfDay(d)])
      continue;
    const int64_t start = d * SECONDS_PER_DAY + from;
    if (start <= t && t < start + length)
      return true;
  }
  return false;
}

namespace {

// One fall of CO2 among records that run on without a cut: from its highest
// record to its lowest, and whether a lone record rose far above it.
struct Fall {
  int peak = 0;
  int trough = 0;
  bool spike = false;
};

// Why the records between two neighbours are cut apart, if they are.
DecayFault cutBefore(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate, size_t i) {
  if (isErrorValue(records[i].co2))
    return DecayFault::ErrorValue;
  if (i == 0)
    return DecayFault::None;
  size_t prev = i - 1;
  if (isErrorValue(records[prev].co2))
    return DecayFault::None; // the cut is at the error value itself
  const int64_t step = int64_t(records[i].deviceTime) - int64_t(records[prev].deviceTime);
  const int64_t rate = std::max(1, recordRate(rates, prev, sampleRate));
  return step <= 0 || step > rate + rate / 2 ? DecayFault::Gap : DecayFault::None;
}

class DecayFinder {
public:
  DecayFinder(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
              const OccupiedHours &hours, const DecayOptions &options, const RoomSize &room)
      : records_(records), rates_(rates), sampleRate_(sampleRate), hours_(hours), options_(options), room_(room),
        allowance_(std::max(0, options.noiseAllowance)) {}

  std::vector<Decay> run() {
    size_t i = 0;
    const size_t n = records_.size();
    DecayFault cutAtStart = DecayFault::None;
    while (i < n) {
      while (i < n && isErrorValue(records_[i].co2)) {
        cutAtStart = DecayFault::ErrorValue;
        ++i;
      }
      if (i >= n)
        break;
      size_t end = i + 1;
      DecayFault cut = DecayFault::None;
      while (end < n && (cut = cutBefore(records_, rates_, sampleRate_, end)) == DecayFault::None)
        ++end;
      skipCutPiece_ = refusedAtCut_;
      refusedAtCut_ = false;
      segment(static_cast<int>(i), static_cast<int>(end), cutAtStart, end < n ? cut : DecayFault::None);
      cutAtStart = cut;
      i = end;
    }
    return std::move(decays_);
  }

private:
  double co2(int i) const { return records_[static_cast<size_t>(i)].co2; }
  uint32_t time(int i) const { return records_[static_cast<size_t>(i)].deviceTime; }

  // The falls of records [from, to), which no gap or error value cuts, by
  // a zigzag that allows the noise: a fall starts where CO2 drops more than
  // the allowance below its highest record, and ends at its lowest record
  // before two records in a row rise more than the allowance above it, or
  // where it comes within the allowance of the outdoor level.
  void segment(int from, int to, DecayFault cutBefore, DecayFault cutAfter) {
    const double floor = options_.outdoorCo2 + allowance_;
    bool falling = false;
    Fall fall;
    int high = from;
    bool pending = false;
    for (int k = from; k < to; ++k) {
      const double c = co2(k);
      if (!falling) {
        if (c >= co2(high))
          high = k;
        else if (c < co2(high) - allowance_ && co2(high) > floor) {
          falling = true;
          fall = Fall{high, k, false};
          pending = false;
          if (c <= floor) {
            close(fall, from, cutBefore, DecayFault::None);
            falling = false;
            high = k;
          }
        }
        continue;
      }
      if (c <= co2(fall.trough)) {
        if (pending && co2(k - 1) > co2(fall.trough) + 2 * allowance_)
          fall.spike = true;
        pending = false;
        fall.trough = k;
        if (c <= floor) {
          close(fall, from, cutBefore, DecayFault::None);
          falling = false;
          high = k;
        }
        continue;
      }
      if (c > co2(fall.trough) + allowance_) {
        if (pending) { // CO2 rises again: somebody is back
          close(fall, from, cutBefore, DecayFault::None);
          falling = false;
          high = co2(k) >= co2(k - 1) ? k : k - 1;
          pending = false;
        } else {
          pending = true;
        }
        continue;
      }
      if (pending && co2(k - 1) > co2(fall.trough) + 2 * allowance_)
        fall.spike = true;
      pending = false;
    }
    if (falling)
      close(fall, from, cutBefore, pending ? DecayFault::None : cutAfter);
  }

  // A fall becomes a decay where it starts high enough and lasts long
  // enough. One cut short by a gap or an error value, too short on its own
  // while it was still falling at the cut, is given with the cut as its
  // reason, so that the cut is seen; so is one that a cut begins.
  void close(Fall fall, int segmentStart, DecayFault cutBefore, DecayFault cutAfter) {
    // The highest record of a noisy level is the noise's: the records within
    // the allowance of it may all be before the room emptied, and would
    // flatten the start of the curve. The decay starts at the last of them.
    const double top = co2(fall.peak) - allowance_;
    for (int k = fall.trough - 1; k > fall.peak; --k)
      if (co2(k) >= top) {
        fall.peak = k;
        break;
      }
    if (co2(fall.peak) - options_.outdoorCo2 < DECAY_MIN_EXCESS)
      return;
    const bool longEnough = int64_t(time(fall.trough)) - int64_t(time(fall.peak)) >= DECAY_MIN_SECONDS;
    const DecayFault cut = cutAfter != DecayFault::None ? cutAfter
                           : fall.peak == segmentStart  ? cutBefore
                                                        : DecayFault::None;
    if (!longEnough && cut == DecayFault::None)
      return;
    // The piece after a cut whose piece before it was given already.
    if (!longEnough && cutAfter == DecayFault::None && skipCutPiece_)
      return;
    Decay d;
    d.first = fall.peak;
    d.last = fall.trough;
    d.start = time(fall.peak);
    d.end = time(fall.trough);
    d.startCo2 = co2(fall.peak);
    d.endCo2 = co2(fall.trough);
    d.points = fall.trough - fall.peak;
    d.sampleRate = recordRate(rates_, static_cast<size_t>(fall.peak), sampleRate_);
    d.afterHours = !inOccupiedHours(d.start, hours_);
    if (!longEnough) {
      d.fault = cut;
      refusedAtCut_ = cutAfter != DecayFault::None;
      decays_.push_back(d);
      return;
    }
    evaluate(d, fall.spike);
    decays_.push_back(d);
  }

  void evaluate(Decay &d, bool spike) {
    if (d.points < DECAY_MIN_POINTS) {
      d.fault = DecayFault::TooFewPoints;
      return;
    }
    if (spike) {
      d.fault = DecayFault::Rise;
      return;
    }
    seconds_.clear();
    values_.clear();
    int64_t longestStep = 0;
    for (int k = d.first + 1; k <= d.last; ++k) {
      seconds_.push_back(double(time(k)) - double(d.start));
      values_.push_back(co2(k));
      longestStep = std::max<int64_t>(longestStep, int64_t(time(k)) - int64_t(time(k - 1)));
    }
    const DecayFit fit = fitDecay(seconds_, values_, options_.outdoorCo2, false);
    if (!fit.ok) {
      d.fault = DecayFault::PoorFit;
      return;
    }
    d.rate = fit.rate;
    d.r2 = fit.r2;
    d.stdError = fit.stdError;
    if (fit.rate * double(longestStep) / 3600.0 > DECAY_MAX_RATE_TIMES_SAMPLE) {
      d.fault = DecayFault::TooFast;
      return;
    }
    if (fit.r2 < DECAY_MIN_R2) {
      d.fault = DecayFault::PoorFit;
      return;
    }
    if (fit.rate * (double(d.end) - double(d.start)) / 3600.0 >= DECAY_TIME_CONSTANTS) {
      const DecayFit free = fitDecay(seconds_, values_, options_.outdoorCo2, true);
      if (free.ok) {
        d.outdoorFitted = true;
        d.fittedOutdoor = free.outdoor;
        d.fittedRate = free.rate;
        d.outdoorDisagrees = std::fabs(free.outdoor - options_.outdoorCo2) > DECAY_OUTDOOR_DISAGREES;
      }
    }
    if (room_.known())
      d.litresPerSecondPerPerson = d.rate * room_.volume / 3.6 / room_.occupants;
  }

  std::span<const DataRecord> records_;
  std::span<const int32_t> rates_;
  int sampleRate_;
  OccupiedHours hours_;
  DecayOptions options_;
  RoomSize room_;
  double allowance_;
  bool refusedAtCut_ = false; // the last segment ended in a piece refused for its cut
  bool skipCutPiece_ = false;
  std::vector<Decay> decays_;
  std::vector<double> seconds_, values_;
};

} // namespace

std::vector<Decay> findDecays(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                              const OccupiedHours &hours, const DecayOptions &options, const RoomSize &room) {
  return DecayFinder(records, rates, sampleRate, hours, options, room).run();
}

RoomSize roomOfLogger(const RoomSettings &rooms, std::string_view logger) {
  for (const auto &[name, size] : rooms.rooms)
    if (equalsNoCase(name, logger))
      return size;
  return {};
}

namespace {
// A number alone but for blanks around it; from_chars reads a point as the
// decimal mark whatever the locale.
template <typename T> bool readNumber(std::string_view text, T &value) {
  const size_t from = text.find_first_not_of(' ');
  const size_t to = text.find_last_not_of(' ');
  if (from == std::string_view::npos)
    return false;
  const char *first = text.data() + from, *last = text.data() + to + 1;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last;
}
} // namespace

std::optional<RoomSize> parseRoomSize(std::string_view text) {
  const size_t comma = text.find(INI_ROOM_SEPARATOR);
  RoomSize room;
  if (comma == std::string_view::npos || !readNumber(text.substr(0, comma), room.volume) ||
      !readNumber(text.substr(comma + 1), room.occupants))
    return {};
  if (!(room.volume > 0 && room.volume < 1e6) || room.occupants <= 0 || room.occupants > 100000)
    return {};
  return room;
}

const char *decayFaultText(DecayFault fault) {
  switch (fault) {
  case DecayFault::TooFewPoints:
    return TEXT_DECAY_TOO_FEW_POINTS;
  case DecayFault::PoorFit:
    return TEXT_DECAY_POOR_FIT;
  case DecayFault::Rise:
    return TEXT_DECAY_RISE;
  case DecayFault::Gap:
    return TEXT_DECAY_GAP;
  case DecayFault::ErrorValue:
    return TEXT_DECAY_ERROR_VALUE;
  case DecayFault::TooFast:
    return TEXT_DECAY_TOO_FAST;
  default:
    return "";
  }
}

namespace {

std::string isoTime(uint32_t rtc) {
  int year, month, day, hour, minute, second;
  cRtc2BRtc(rtc, &year, &month, &day, &hour, &minute, &second);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

} // namespace

std::string decaysCsvText(const std::vector<Decay> &decays, CsvFormat format) {
  std::string text = "\xEF\xBB\xBF";
  std::string row;
  bool first = true;
  const auto cell = [&](const std::string &value) {
    if (!first)
      row += format.separator;
    first = false;
    appendCsvCell(row, value);
  };
  for (const char *heading :
       {CSV_DECAY_START, CSV_DECAY_END, CSV_DECAY_RECORDS, CSV_DECAY_START_CO2, CSV_DECAY_END_CO2, CSV_DECAY_RATE,
        CSV_DECAY_R2, CSV_DECAY_STD_ERROR, CSV_DECAY_FITTED_OUTDOOR, CSV_DECAY_FITTED_RATE, CSV_DECAY_OUTDOOR_DISAGREES,
        CSV_DECAY_AFTER_HOURS, CSV_DECAY_PER_PERSON, CSV_DECAY_NOT_ESTIMABLE})
    cell(heading);
  text += row + "\r\n";
  const char mark = format.decimalMark;
  for (const Decay &d : decays) {
    row.clear();
    first = true;
    const bool given = d.estimable();
    cell(isoTime(d.start));
    cell(isoTime(d.end));
    cell(std::to_string(d.points));
    cell(fixedText(d.startCo2, 0, mark));
    cell(fixedText(d.endCo2, 0, mark));
    cell(given ? fixedText(d.rate, 2, mark) : "");
    cell(given ? fixedText(d.r2, 3, mark) : "");
    cell(given ? fixedText(d.stdError, 2, mark) : "");
    cell(given && d.outdoorFitted ? fixedText(d.fittedOutdoor, 0, mark) : "");
    cell(given && d.outdoorFitted ? fixedText(d.fittedRate, 2, mark) : "");
    cell(given && d.outdoorFitted ? (d.outdoorDisagrees ? CSV_YES : CSV_NO) : "");
    cell(d.afterHours ? CSV_YES : CSV_NO);
    cell(given && d.litresPerSecondPerPerson ? fixedText(*d.litresPerSecondPerPerson, 1, mark) : "");
    cell(CSV_DECAY_FAULT_WORD[static_cast<int>(d.fault)]);
    text += row + "\r\n";
  }
  return text;
}
