// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/device_time_ticker.h"

#include <cmath>
#include <cstdint>

#include "base/device_clock.h"

namespace ui {

namespace {

constexpr double SECONDS_PER_DAY = 86400;

// Clock steps up to one day and the sub-ticks that divide each into round parts.
struct ClockStep {
  double seconds;
  int subTicks;
};
constexpr ClockStep clockSteps[] = {
    {1, 0},   {2, 1},   {5, 4},    {10, 1},   {15, 2},   {30, 2},    {60, 3},    {120, 3},   {300, 4},
    {600, 1}, {900, 2}, {1800, 2}, {3600, 3}, {7200, 3}, {10800, 2}, {21600, 5}, {43200, 1}, {86400, 3},
};

// A key outside the device's 32-bit count has no clock time.
bool deviceTime(double key, uint32_t *rtc) {
  const double rounded = std::round(key);
  if (!(rounded >= 0 && rounded <= 4294967295.0))
    return false;
  *rtc = static_cast<uint32_t>(rounded);
  return true;
}

} // namespace

DeviceTimeTicker::DeviceTimeTicker() {
  // Midnight of device time 0 is a whole day, hour and minute.
  setTickOrigin(0);
  setTickCount(6);
}

double DeviceTimeTicker::getTickStep(const QCPRange &range) {
  const double wanted = range.size() / mTickCount;
  if (wanted <= SECONDS_PER_DAY) {
    QVector<double> candidates;
    for (const ClockStep &s : clockSteps)
      candidates.append(s.seconds);
    step_ = pickClosest(wanted, candidates);
  } else {
    // Whole days, as round as plain numbers are.
    step_ = cleanMantissa(wanted / SECONDS_PER_DAY) * SECONDS_PER_DAY;
    step_ = std::max(SECONDS_PER_DAY, std::round(step_ / SECONDS_PER_DAY) * SECONDS_PER_DAY);
  }
  return step_;
}

int DeviceTimeTicker::getSubTickCount(double tickStep) {
  for (const ClockStep &s : clockSteps)
    if (s.seconds == tickStep)
      return s.subTicks;
  return QCPAxisTicker::getSubTickCount(tickStep / SECONDS_PER_DAY);
}

QString DeviceTimeTicker::getTickLabel(double tick, const QLocale &, QChar, int) {
  uint32_t rtc = 0;
  if (!deviceTime(tick, &rtc))
    return QString();
  char date[12];
  char time[12];
  cRtc2Rtc(rtc, date, time);
  if (step_ >= SECONDS_PER_DAY)
    return QString::fromUtf8(date);
  // Seconds only where the ticks are closer than a minute.
  const bool wholeMinutes = std::fmod(step_, 60.0) == 0.0;
  return QString::fromUtf8(time, wholeMinutes ? 5 : 8);
}

QVector<QString> DeviceTimeTicker::createLabelVector(const QVector<double> &ticks, const QLocale &locale,
                                                     QChar formatChar, int precision) {
  QVector<QString> labels;
  labels.reserve(ticks.size());
  long long previousDay = -1;
  for (double tick : ticks) {
    QString label = getTickLabel(tick, locale, formatChar, precision);
    uint32_t rtc = 0;
    if (step_ < SECONDS_PER_DAY && deviceTime(tick, &rtc)) {
      const long long day = rtc / static_cast<uint32_t>(SECONDS_PER_DAY);
      if (previousDay >= 0 && day != previousDay) {
        char date[12];
        char time[12];
        cRtc2Rtc(rtc, date, time);
        label = QString::fromUtf8(date) + '\n' + label;
      }
      previousDay = day;
    }
    labels.append(label);
  }
  return labels;
}

} // namespace ui
