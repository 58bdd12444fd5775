// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/statistics.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "base/fill_text.h"
#include "base/series_style.h"
#include "data/record.h"
#include "data/state.h"
#include "data/texts.h"

namespace {

// Computes count, minimum, maximum and mean per channel and the records above each CO2 threshold,
// then words them as text. Loaded data sets and arrays passed in by a caller share one path:
// dataSetStatistics only gathers pointers and rate for recordStatistics, which does the work.
// Error codes lie among the measurements, so each pass skips them, and a valid count of 0 is what
// makes the text functions write "no value". The thresholds are read from co2Bands at each call,
// so results already computed keep the old ones.
const double *channelValues(int set, int channel) {
  switch (channel) {
  case CHANNEL_TEMPERATURE:
    return dataSets.vTemPtr[set];
  case CHANNEL_CO2:
    return dataSets.vTem2Ptr[set];
  case CHANNEL_HUMIDITY:
    return dataSets.vRhPtr[set];
  default:
    return nullptr;
  }
}

// A CO2 value as the table and these statistics show it, in whole ppm
// (rounded as printf's "%.0f" rounds). A download stores every value a little
// above the reading, and a file holds it rounded: compared as shown, the same
// record is above a threshold in both, or in neither.
double shownCo2(double value) { return std::nearbyint(value); }

std::string format(const char *pattern, double value) {
  char text[400];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

} // namespace

int statisticsRecordCount(int set) {
  // The index is tested before it is used on any array, so callers may pass any number and take 0
  // as "nothing to read".
  if (!validSet(set) || !dataSets.vTemPtr[set])
    return 0;
  const int n = dataSets.loggedLength[set];
  // A negative length counts as 0, and one of 6000 as 5333.
  return n < 0 ? 0 : n < DATASET_RECORDS ? n : DATASET_RECORDS;
}

namespace {

ChannelStatistics valuesStatistics(const double *values, int count) {
  ChannelStatistics s;
  if (!values)
    return s;
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    const double v = values[i];
    if (isErrorValue(v))
      continue;
    // The first valid value sets both ends, so the initial min and max never compete with real
    // data, even where all temperatures are below zero. The values 21.5, 10002 and 23.5 give min
    // 21.5, max 23.5, mean 22.5 and valid 2.
    if (s.valid == 0 || v < s.min)
      s.min = v;
    if (s.valid == 0 || v > s.max)
      s.max = v;
    sum += v;
    ++s.valid;
  }
  if (s.valid > 0)
    s.mean = sum / s.valid;
  return s;
}

} // namespace

ChannelStatistics channelStatistics(int set, int channel) {
  const int n = statisticsRecordCount(set);
  // The pointer is looked up only when there are records, which keeps an invalid set from indexing
  // the arrays.
  return valuesStatistics(n > 0 ? channelValues(set, channel) : nullptr, n);
}

DataSetStatistics recordStatistics(const double *const values[3], int count, int sampleRate) {
  // An empty span of rates makes recordRate fall back to sampleRate for every record.
  return recordStatistics(values, count, {}, sampleRate);
}

DataSetStatistics recordStatistics(const double *const values[3], int count, std::span<const int32_t> rates,
                                   int sampleRate) {
  DataSetStatistics stats;
  // A negative count becomes 0, and with 0 the value pointers are not read, so they may be null.
  stats.records = count > 0 ? count : 0;
  for (int channel = 0; channel < 3; ++channel)
    stats.channel[channel] = valuesStatistics(stats.records > 0 ? values[channel] : nullptr, stats.records);

  const int valid = stats.channel[CHANNEL_CO2].valid;
  for (int t = 0; t < 3; ++t) {
    Co2Exceedance &e = stats.above[t];
    e.threshold = co2Bands.threshold[t];
    for (int i = 0; i < stats.records; ++i) {
      const double v = values[CHANNEL_CO2][i];
      // A value of 1000.4 is compared as 1000 and is not above a threshold of 1000; 1000.6 is
      // compared as 1001 and is. The three passes are independent, so a record above the highest
      // threshold counts under the lower ones too.
      if (!isErrorValue(v) && shownCo2(v) > e.threshold) {
        ++e.records;
        // A rate no logger takes stands for no time rather than for time taken back.
        e.seconds += std::max(recordRate(rates, static_cast<size_t>(i), sampleRate), 0);
      }
    }
    // The share is of valid CO2 records, not of time: where rates differ it need not agree with
    // seconds. Of 50 records with 10 errors, 8 above give 8 / 40 = 0.2.
    e.share = valid > 0 ? static_cast<double>(e.records) / valid : 0.0;
  }
  return stats;
}

DataSetStatistics dataSetStatistics(int set) {
  const int n = statisticsRecordCount(set);
  const double *values[3] = {};
  // With no records the loop does not run and the pointers stay null, so an invalid set is not
  // looked up.
  for (int channel = 0; channel < 3 && n > 0; ++channel)
    values[channel] = channelValues(set, channel);
  // n is 0 for an index that is no data set, whose rate is not read.
  DataSetStatistics stats = recordStatistics(values, n, n > 0 ? dataSets.eSampleRate[set] : 0);
  stats.set = set;
  return stats;
}

std::vector<int> loadedDataSets() {
  std::vector<int> sets;
  for (int set = 0; set < DATASET_COUNT; ++set)
    if (statisticsRecordCount(set) > 0)
      sets.push_back(set);
  return sets;
}

std::string statisticValueText(const ChannelStatistics &s, int channel, double value, bool isMean) {
  if (s.valid == 0)
    return TEXT_NO_VALUE;
  // A mean gets one decimal more than the values it is made of: CO2 0 and 1, the other channels 1
  // and 2.
  const int decimals = (channel == CHANNEL_CO2 ? 0 : 1) + (isMean ? 1 : 0);
  return format(decimals == 0 ? "%.0f" : decimals == 1 ? "%.1f" : "%.2f", value);
}

std::string durationText(int64_t seconds) {
  if (seconds < 0)
    seconds = 0;
  char text[32];
  // Hours run on past a day: 90061 seconds read 25:01:01.
  std::snprintf(text, sizeof text, "%" PRId64 ":%02d:%02d", seconds / 3600, static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60));
  return text;
}

std::string shareText(const Co2Exceedance &e, int validRecords) {
  // Whether there is a share at all is told by the valid count, since e.share is 0 both without
  // valid records and with none above.
  return validRecords > 0 ? fillText(TEXT_SHARE, format("%.1f", 100.0 * e.share)) : TEXT_NO_VALUE;
}

std::string channelLabelOfUnit(char unit, int channel) {
  switch (channel) {
  case CHANNEL_TEMPERATURE:
    return fillText(isFahrenheit(unit) ? TEXT_LABEL_FAHRENHEIT : TEXT_LABEL_CELSIUS, wTemperature);
  case CHANNEL_CO2:
    return fillText(TEXT_LABEL_PPM, wTemperature2);
  // Any channel other than temperature and CO2 gets the humidity label.
  default:
    return fillText(TEXT_LABEL_PERCENT, wHumidity);
  }
}

std::string channelLabel(int set, int channel) {
  return channelLabelOfUnit(validSet(set) ? dataSets.eUnit[set] : 'C', channel);
}

std::string statisticsTableText(const DataSetStatistics &stats, char unit) {
  std::string text;
  char line[1200];
  // Fixed columns for a terminal's fixed-width letters.
  std::snprintf(line, sizeof line, "  %-16s %7s %10s %10s %10s\n", TEXT_STATISTICS_CHANNEL, TEXT_STATISTICS_VALID,
                TEXT_STATISTICS_MIN, TEXT_STATISTICS_MEAN, TEXT_STATISTICS_MAX);
  text += line;
  for (int channel = 0; channel < 3; ++channel) {
    const ChannelStatistics &s = stats.channel[channel];
    std::snprintf(line, sizeof line, "  %-16s %7d %10s %10s %10s\n", channelLabelOfUnit(unit, channel).c_str(), s.valid,
                  statisticValueText(s, channel, s.min).c_str(), statisticValueText(s, channel, s.mean, true).c_str(),
                  statisticValueText(s, channel, s.max).c_str());
    text += line;
  }
  const int valid = stats.channel[CHANNEL_CO2].valid;
  std::snprintf(line, sizeof line, "  %-16s %7s %10s %10s\n", TEXT_STATISTICS_CO2_ABOVE, TEXT_STATISTICS_RECORDS,
                TEXT_STATISTICS_TIME, TEXT_STATISTICS_SHARE);
  text += line;
  for (const Co2Exceedance &e : stats.above) {
    // All rows get the same CO2 valid count, so without valid CO2 each share reads as no value
    // while the count and time read zero.
    std::snprintf(line, sizeof line, "  %16s %7d %10s %10s\n", fillText(TEXT_STATISTICS_THRESHOLD, e.threshold).c_str(),
                  e.records, durationText(e.seconds).c_str(), shareText(e, valid).c_str());
    text += line;
  }
  return text;
}

std::string statisticsReport() {
  const std::vector<int> sets = loadedDataSets();
  if (sets.empty())
    return std::string(TEXT_NO_DATA_LOADED) + '\n';

  std::string text;
  for (int set : sets) {
    const DataSetStatistics stats = dataSetStatistics(set);
    // Puts a blank line between two data sets, none before the first.
    if (!text.empty())
      text += '\n';
    // Sets are numbered from 1 for the reader. The sample rate is written as a duration, 300
    // seconds as 0:05:00, and an empty identifier is replaced by the no-value text.
    text += fillText(set == 1 ? TEXT_STATISTICS_HEADING_COMPARISON : TEXT_STATISTICS_HEADING, set + 1,
                     dataSets.eId[set][0] ? dataSets.eId[set] : TEXT_NO_VALUE, stats.records,
                     durationText(dataSets.eSampleRate[set]));
    text += '\n';
    text += statisticsTableText(stats, dataSets.eUnit[set]);
  }
  return text;
}
