// SPDX-License-Identifier: GPL-3.0-or-later
// The CO2 scale follows the humidity axis (or leads it), through the mapping
// that lays the CO2 range over the humidity range; and the date of the x
// axis's left end in time mode.
#include <cmath>
#include <cstdint>
#include <string>

#include "base/device_clock.h"
#include "base/fill_text.h"
#include "display/chart.h"
#include "display/state.h"
#include "display/texts.h"
#include "seams/screen.h"

// The x axis's left end as a device time: whole seconds, 0 at or below 0 (and
// for a value that is no number), and the last second of the counter for
// anything beyond it, which a zoom or an edited axis can reach.
static uint32_t leftEndDeviceTime(double x) {
  if (!(x > 0.0))
    return 0;
  if (x >= static_cast<double>(UINT32_MAX))
    return UINT32_MAX;
  return static_cast<uint32_t>(x);
}

void update_yAxis(char fromCo2Axis) {
  const double a = ranges.coefA, b = ranges.coefB;
  // The mapping is positive and finite once the ranges are derived; before
  // that there is nothing to link.
  if (a > 0.0 && std::isfinite(a) && std::isfinite(b)) {
    if (fromCo2Axis == 0) {
      const AxisRange h = windowScreen().chartRange(ChartAxis::Humidity);
      windowScreen().setChartRange(ChartAxis::Co2, {(h.min - b) / a, (h.max - b) / a});
    } else {
      const AxisRange c = windowScreen().chartRange(ChartAxis::Co2);
      windowScreen().setChartRange(ChartAxis::Humidity, {a * c.min + b, a * c.max + b});
    }
  }

  if (chart.xAxisMode != XAXIS_TIME) {
    windowScreen().setXAxisDate("");
    return;
  }
  char date[12], time[12];
  cRtc2Rtc(leftEndDeviceTime(windowScreen().chartRange(ChartAxis::X).min), date, time);
  if (!chart.aligned) {
    windowScreen().setXAxisDate(fillText(TEXT_AXIS_DATE, date));
    return;
  }
  // Aligned data sets: the dates are data set 1's; data set 2's records lie
  // this many days away from their own dates, said with its sign either way.
  const int shift = chart.alignShiftDays;
  const std::string days = (shift >= 0 ? "+" : "") + std::to_string(shift);
  windowScreen().setXAxisDate(
      fillText(shift == 1 || shift == -1 ? TEXT_AXIS_DATE_SHIFTED_ONE_DAY : TEXT_AXIS_DATE_SHIFTED_DAYS, date, days));
}
