// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/chart.h"

#include <cstdint>
#include <utility>

#include "base/bounded_copy.h"
#include "base/fill_text.h"
#include "base/series_style.h"
#include "data/state.h"
#include "display/decay_marks.h"
#include "display/state.h"
#include "display/texts.h"
#include "seams/screen.h"

// Every redraw rebuilds the plan in the buffers of the last one: the series
// handed back here keep their vectors' capacity, so a redraw of full data sets
// allocates nothing once the buffers have grown.
constexpr uint32_t SECONDS_PER_DAY = 86400;

static void recycleSeries(ChartPlan &plan) {
  while (!plan.series.empty()) {
    chart.spareSeries.push_back(std::move(plan.series.back()));
    plan.series.pop_back();
  }
}

static ChartSeries &newSeries(ChartPlan &plan) {
  if (chart.spareSeries.empty()) {
    plan.series.emplace_back();
  } else {
    plan.series.push_back(std::move(chart.spareSeries.back()));
    chart.spareSeries.pop_back();
  }
  ChartSeries &s = plan.series.back();
  s.x.clear();
  s.y.clear();
  s.markers.clear();
  return s;
}

static int recordCount(int set) {
  const int n = dataSets.loggedLength[set];
  return n < 0 ? 0 : n < DATASET_RECORDS ? n : DATASET_RECORDS;
}

void update_channel(int channel, char setIndex) {
  const int set = setIndex;
  if (channel < 0 || channel > 2 || !validSet(set) || !dataSets.vTemPtr[set])
    return;
  const int n = recordCount(set);
  if (n == 0)
    return;

  const double *source = channel == CHANNEL_TEMPERATURE ? dataSets.vTemPtr[set]
                         : channel == CHANNEL_CO2       ? dataSets.vCO2Ptr[set]
                                                        : dataSets.vRhPtr[set];

  ChartSeries &s = newSeries(chart.plan);
  s.set = set;
  s.channel = channel;
  s.colour = arrPlotColor[set][channel];
  s.axis = channel == CHANNEL_TEMPERATURE ? ChartAxis::Temperature : ChartAxis::Humidity;
  s.name = wSeriesName[channel];

  // An error point is drawn at the last valid value before it, so the line
  // runs flat through a run of errors. The values are copied whole, and only
  // the errors written over.
  s.y.assign(source, source + n);
  double *y = s.y.data();
  double last = 0.0;
  int leading = 0;
  for (int i = 0; i < n; ++i) {
    if (isErrorValue(y[i])) {
      y[i] = last;
      if (i == leading)
        ++leading;
    } else {
      last = y[i];
    }
  }
  // Errors before the first valid value take that value; a series of errors
  // only lies on the channel's lower range value, which for CO2 is mapped onto
  // the humidity axis like every CO2 value (in ppm it would lie far below the
  // visible range).
  const double lowest =
      channel == CHANNEL_CO2 ? ranges.coefA * ranges.tmpMinVal[CHANNEL_CO2] + ranges.coefB : ranges.tmpMinVal[channel];
  const double fill = leading < n ? s.y[leading] : lowest;
  for (int i = 0; i < leading; ++i)
    s.y[i] = fill;

  if (chart.xAxisMode == XAXIS_TIME) {
    const uint32_t *rtc = dataSets.rtcPtr[set];
    s.x.assign(rtc, rtc + n);
    const double shift = set == 1 ? chart.alignShiftDays * static_cast<double>(SECONDS_PER_DAY) : 0.0;
    if (shift != 0.0)
      for (double &x : s.x)
        x += shift;
  } else {
    s.x.assign(dataSets.xArrIdx[set], dataSets.xArrIdx[set] + n);
  }

  // Markers are thinned: the first error point, every tenth error point after
  // a marker (counted across runs), and the last point of every run, so a long
  // stretch of errors does not become thousands of crosses.
  int counter = 10;
  for (int i = 0; i < n; ++i) {
    if (!isErrorValue(source[i]))
      continue;
    const bool runEnds = i + 1 == n || !isErrorValue(source[i + 1]);
    if (counter >= 10 || runEnds) {
      s.markers.push_back(i);
      counter = 0;
    }
    ++counter;
  }

  s.handle = chart.nextPlotHandle++;
  chart.arrPlotHandle[set][channel] = s.handle;
}

// The x range of a redraw with rescale: every record of the shown data sets
// lies inside it. Times span from the earliest to the latest (a logger's clock
// can be set back during a recording); a single x value (one record, or times
// that could not be read) gets a range around it, so that the chart never
// keeps the curves of the data the loaded ones replaced.
static AxisRange xRangeFromData(int first, int end) {
  const int last = end - 1;
  AxisRange x{1, 1000};
  if (first == end || (recordCount(first) == 0 && recordCount(last) == 0))
    return x;
  if (chart.xAxisMode == XAXIS_TIME) {
    // Aligned, both data sets lie on the time axis, the second one shifted;
    // on the common time axis each on its own times.
    const int timed = chart.aligned || chart.onCommonTime ? end : first + 1;
    bool any = false;
    double earliest = 0, latest = 0;
    for (int set = first; set < timed; ++set) {
      const double shift = set == 1 ? chart.alignShiftDays * static_cast<double>(SECONDS_PER_DAY) : 0.0;
      const int n = recordCount(set);
      for (int i = 0; i < n; ++i) {
        const double t = dataSets.rtcPtr[set][i] + shift;
        earliest = !any || t < earliest ? t : earliest;
        latest = !any || t > latest ? t : latest;
        any = true;
      }
    }
    if (!any)
      return x;
    x = {earliest, latest};
  } else {
    const int longest = recordCount(first) > recordCount(last) ? recordCount(first) : recordCount(last);
    x = {1, static_cast<double>(longest)};
  }
  if (!(x.min < x.max))
    x = {x.min - 1, x.max + 1};
  return x;
}

// The bands explain CO2 values, so they come only with a CO2 line to explain:
// not while the CO2 channel is hidden, and not over an empty chart, whose CO2
// scale is a placeholder no reading stands on.
static void planCo2Bands(Co2BandPlan &bands, bool co2Drawn) {
  bands.shown = co2Bands.shown && co2Drawn;
  const int *t = co2Bands.threshold;
  for (int i = 0; i < 3; ++i)
    bands.threshold[i] = t[i];
  copyText(bands.legend[0], fillText(TEXT_BAND_GOOD, t[0]).c_str());
  copyText(bands.legend[1], fillText(TEXT_BAND_MODERATE, t[0], t[1]).c_str());
  copyText(bands.legend[2], fillText(TEXT_BAND_POOR, t[1], t[2]).c_str());
  copyText(bands.legend[3], fillText(TEXT_BAND_BAD, t[2]).c_str());
}

// The shown data sets are first .. end - 1: none, either one, or both. Data
// set 0 counts as shown from a completed logger connection on, even before
// anything was downloaded into it.
static int firstShownSet() { return dataFlags.fileFirst || dataFlags.loggerConnected ? 0 : 1; }
static int endOfShownSets() { return dataFlags.fileSecond ? 2 : 1; }

AxisRange dataXRange() { return xRangeFromData(firstShownSet(), endOfShownSets()); }

static bool bothHoldRecords() {
  return firstShownSet() == 0 && endOfShownSets() == 2 && recordCount(0) > 0 && recordCount(1) > 0;
}
static bool aligned() { return chart.alignDays && bothHoldRecords(); }
// Aligned by time of day, the shifted times take the place of the common ones.
static bool onCommonTime() { return chart.commonTime && !chart.alignDays && bothHoldRecords(); }

// Whole days from data set 2's first record to data set 1's, by the date of
// each first record on the logger's clock: the times of day stay as they were.
static int alignmentShiftDays() {
  const auto day = [](int set) { return static_cast<long long>(dataSets.rtcPtr[set][0] / SECONDS_PER_DAY); };
  return static_cast<int>(day(0) - day(1));
}

void update_chart(char rescale, bool quiet) {
  const int first = firstShownSet();
  const int end = endOfShownSets();

  const bool firstShown = first == 0;
  windowScreen().setDataSetEnabled(0, firstShown, firstShown && dataFlags.file1Saved);
  windowScreen().setDataSetEnabled(1, dataFlags.fileSecond, dataFlags.fileSecond);

  // With no data set or with two, the x axis always shows record numbers;
  // two data sets aligned by time of day share the time axis.
  const bool alignedNow = aligned();
  const bool wasAligned = chart.aligned;
  // A change of the data that leaves a set without records ends the
  // alignment, rather than bringing it back unasked with the next records:
  // the person is told and the menu item unchecked.
  const bool alignmentEnded = wasAligned && !alignedNow && chart.alignDays;
  if (alignmentEnded) {
    chart.alignDays = false;
    windowScreen().setAlignDaysChecked(false);
  }
  chart.alignShiftDays = alignedNow ? alignmentShiftDays() : 0;
  chart.aligned = alignedNow;
  const bool commonNow = onCommonTime();
  const bool wasCommon = chart.onCommonTime;
  chart.onCommonTime = commonNow;
  if (alignedNow || commonNow) {
    chart.xAxisMode = XAXIS_TIME;
    windowScreen().setXAxisSwitch(XAXIS_TIME, false);
  } else if (end - first == 1) {
    windowScreen().setXAxisSwitch(chart.xAxisMode, true);
  } else {
    chart.xAxisMode = XAXIS_RECORDS;
    windowScreen().setXAxisSwitch(XAXIS_RECORDS, false);
  }
  // Into or out of the aligned view the x axis changes its units: the data
  // ranges apply.
  if (alignedNow != wasAligned || commonNow != wasCommon)
    rescale = 1;

  ChartPlan &plan = chart.plan;
  if (rescale == 1)
    windowScreen().setXAxisLabels(chart.xAxisMode);

  recycleSeries(plan);
  plan.rescale = rescale == 1;
  if (plan.rescale)
    chart.viewChanged = false;
  if (plan.rescale) {
    plan.x = xRangeFromData(first, end);
    plan.temperature = {ranges.tmpMinVal[0], ranges.tmpMaxVal[0]};
    plan.humidity = {ranges.tmpMinVal[2], ranges.tmpMaxVal[2]};
  }
  plan.xAxisLabels = chart.xAxisMode;
  plan.temperatureTitle = isFahrenheit(dataSets.eUnit[first]) ? wTempF : wTempC;

  bool unitDiffers[DATASET_COUNT] = {};
  bool co2Drawn = false;
  for (int set = first; set < end; ++set) {
    if (recordCount(set) == 0)
      continue;
    co2Drawn = co2Drawn || chart.showChannel[CHANNEL_CO2];
    unitDiffers[set] = dataSets.eUnit[set] != dataSets.eUnit[first];
    if (chart.showChannel[CHANNEL_TEMPERATURE])
      update_channel(CHANNEL_TEMPERATURE, static_cast<char>(set));
    if (chart.showChannel[CHANNEL_HUMIDITY])
      update_channel(CHANNEL_HUMIDITY, static_cast<char>(set));
    if (chart.showChannel[CHANNEL_CO2])
      update_channel(CHANNEL_CO2, static_cast<char>(set));
  }

  // Two sets' names at record 1 would read alike: each says its set.
  bool setDrawn[DATASET_COUNT] = {};
  for (const ChartSeries &s : plan.series)
    setDrawn[s.set] = true;
  if (setDrawn[0] && setDrawn[1])
    for (ChartSeries &s : plan.series)
      s.name = wSeriesNameOfSet[s.set][s.channel];

  // Each decay with the CO2 line it lies on.
  plan.decays.clear();
  if (chart.showChannel[CHANNEL_CO2])
    for (int set = first; set < end; ++set) {
      const double shift = set == 1 ? chart.alignShiftDays * static_cast<double>(SECONDS_PER_DAY) : 0.0;
      planDecayMarks(plan.decays, set, recordCount(set), chart.xAxisMode == XAXIS_TIME, shift, ranges.coefA,
                     ranges.coefB);
    }

  planCo2Bands(plan.co2Bands, co2Drawn);

  // Showing the plan deletes every plot, the cursor read-out with them.
  chart.plotTextHandle = -2;
  windowScreen().showChart(plan);

  // Both data sets are drawn on the one temperature axis all the same; the
  // warning comes at every redraw while the units differ.
  for (int set = first; set < end; ++set) {
    if (!unitDiffers[set] || quiet)
      continue;
    sendUserMessage(TEXT_UNIT_DIFFERS, COLOUR_RED);
    sessionScreen().message(TEXT_UNIT_DIFFERS_TITLE, TEXT_UNIT_DIFFERS);
  }

  if (alignmentEnded)
    sendUserMessage(TEXT_ALIGNMENT_ENDED, COLOUR_BLUE);

  update_yAxis(0);
}
