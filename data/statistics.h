// SPDX-License-Identifier: GPL-3.0-or-later
// Per data set and channel: how many records hold a measurement (logger error
// codes left out), and their minimum, mean and maximum; for CO2 also how long
// and how often the air was above each band threshold of co2Bands.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ChannelStatistics {
  int valid = 0; // records whose value is a measurement; min, mean, max only mean something above 0
  double min = 0.0;
  double mean = 0.0;
  double max = 0.0;
};

// Valid CO2 records strictly above one threshold, with the value as shown (whole
// ppm): a record shown exactly at it is not.
struct Co2Exceedance {
  int threshold = 0; // ppm
  int records = 0;
  int64_t seconds = 0; // the sample rates of those records summed
  double share = 0.0;  // of the valid CO2 records, 0..1; 0 when there are none
};

struct DataSetStatistics {
  int set = 0;
  int records = 0;
  ChannelStatistics channel[3]; // CHANNEL_TEMPERATURE, CHANNEL_CO2, CHANNEL_HUMIDITY
  Co2Exceedance above[3];       // per co2Bands.threshold, in its order
};

// The records a data set holds now (0 or 1; 0 for any other index).
int statisticsRecordCount(int set);
ChannelStatistics channelStatistics(int set, int channel);
DataSetStatistics dataSetStatistics(int set);
// The same over records held elsewhere (a range of the archive, which may be
// longer than a data set): the three channels' values, count records each,
// logged every sampleRate seconds. The result's set is 0.
DataSetStatistics recordStatistics(const double *const values[3], int count, int sampleRate);
// The same with each record at its own rate, rates parallel to the values: a
// range that holds downloads at different rates. A record past the end of
// rates (each one, when it is empty) is at sampleRate.
DataSetStatistics recordStatistics(const double *const values[3], int count, std::span<const int32_t> rates,
                                   int sampleRate);
// The data sets that hold records, 0 before 1. The records of a download that
// failed half-way count: they are shown and may be saved.
std::vector<int> loadedDataSets();

// The texts every view of the statistics shares. A value with the channel's
// decimals (the mean with one more), "-" when the channel has no valid record.
std::string statisticValueText(const ChannelStatistics &s, int channel, double value, bool isMean = false);
// A duration as h:mm:ss, the hours not wrapped at a day.
std::string durationText(int64_t seconds);
// A share as a percentage with one decimal ("50.0 %"), "-" without valid records.
std::string shareText(const Co2Exceedance &e, int validRecords);
// "Air Temp. (C)", "CO2 (ppm)", "Humidity (%)", with the data set's unit.
std::string channelLabel(int set, int channel);
// The same for records of the temperature unit given ('C' or 'F').
std::string channelLabelOfUnit(char unit, int channel);

// The table of statisticsReport for one set of figures: the three channels,
// then the CO2 time and share above each threshold, each line indented.
std::string statisticsTableText(const DataSetStatistics &stats, char unit);

// The statistics of every loaded data set as plain text for a terminal: per
// data set a heading line, a table of the three channels and the CO2 time and
// share above each threshold. "No data loaded." when no data set holds records.
std::string statisticsReport();
