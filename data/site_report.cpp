// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/site_report.h"

#include <algorithm>
#include <tuple>

#include "data/csv_words.h"

namespace {

// Judges each room by its own settings over one shared period, condenses its days into a row,
// orders the rows worst first and writes them as CSV. siteReport lays out the calendar days before
// it builds a row, because roomRow sizes and indexes the verdicts by them; ranks are given only
// after sorting. A figure that cannot be told stays -1 or empty on its way through the sorting and
// becomes a blank cell, so that it does not read as zero.
constexpr int64_t SECONDS_PER_DAY = 86400;

// Days are summed as seconds and weighted totals and divided once at the end, so a day with little
// valid data weighs less than a full one. The day report comes first, since the air change figures
// are drawn from it as well.
SiteRoomRow roomRow(const SiteRoomInput &in, const SiteReport &site) {
  SiteRoomRow row;
  row.room = in.room;
  row.building = in.building;
  row.logger = in.logger;
  row.notes = in.notes;
  row.profile = in.settings.profile;
  row.hours = in.settings.hours;
  profileLevels(in.settings, row.levels);
  // The third threshold repeats the second: the report counts three, the
  // site two.
  const int threshold[3] = {row.levels[0], row.levels[1], row.levels[1]};
  const VentilationReport days =
      ventilationReport(in.records, in.rates, in.sampleRate, in.settings, in.unit, threshold, site.period);

  // One empty verdict per calendar day. Only days the room's report returns are filled in, so what
  // stays empty is a day outside its hours.
  row.verdicts.assign(site.days.size(), std::nullopt);
  double co2Sum = 0;
  int64_t tSeconds = 0, tIn = 0, hSeconds = 0, hIn = 0;
  for (const DayFigures &d : days.days) {
    // With the period's first day at 86400, a day starting at 259200 gets index 2. The subtraction
    // is done in signed 64 bits, so an earlier day gives a negative index instead of a huge one.
    // The check below guards the verdict alone; the sums take each day returned.
    const int64_t index = (static_cast<int64_t>(d.dayStart) - site.days.front()) / SECONDS_PER_DAY;
    if (index >= 0 && index < static_cast<int64_t>(row.verdicts.size()))
      row.verdicts[index] = d.verdict;
    ++row.occupiedDays;
    const ProfileDay &p = d.profile;
    // Weighing by valid seconds undoes the day's own division: 600 ppm over 3600 s and 1200 ppm
    // over 7200 s give 1000 ppm, where a plain mean of the two days would give 900.
    co2Sum += d.channel[CHANNEL_CO2].mean * static_cast<double>(p.co2Seconds);
    row.co2Seconds += p.co2Seconds;
    row.secondsAbove[0] += d.secondsAbove[0];
    row.secondsAbove[1] += d.secondsAbove[1];
    tSeconds += p.temperatureSeconds;
    tIn += p.temperatureInBand;
    hSeconds += p.humiditySeconds;
    hIn += p.humidityInBand;
  }
  row.daysMeeting = days.daysMeeting;
  row.daysFailing = days.daysFailing;
  row.daysIncomplete = days.daysIncomplete;
  row.daysNoData = days.daysNoData;
  // Incomplete days stay in the divisor, days without records do not: 10 occupied days, 2 of them
  // without records and 2 failing, give 2 / 8 = 0.25. With no day left the share keeps its -1,
  // which the sorting takes as a room without records.
  const int withRecords = row.occupiedDays - row.daysNoData;
  if (withRecords > 0)
    row.failingShare = static_cast<double>(row.daysFailing) / withRecords;
  if (row.co2Seconds > 0)
    row.meanCo2 = co2Sum / static_cast<double>(row.co2Seconds);
  row.comfortTemperature = shareOf(tIn, tSeconds);
  row.comfortHumidity = shareOf(hIn, hSeconds);

  const AirChangeSummary rates =
      reportAirChange(days, in.records, in.rates, in.sampleRate, in.settings.outdoorCo2, in.size);
  row.occupiedRate = rates.occupied;
  row.afterHoursRate = rates.afterHours;

  const DataQuality quality = dataQuality(in.records, in.rates, in.sampleRate, in.settings.hours,
                                          in.settings.outdoorCo2, in.clock, site.period);
  row.gapShare = shareOf(quality.gaps.seconds, quality.gaps.occupiedSeconds);
  row.calibrate = quality.baseline.calibrate();
  // A drift is passed on only where the clock check found no fault; otherwise the cell stays
  // blank.
  if (quality.clock.fault == DriftFault::None)
    row.clockDrift = quality.clock.driftPerMonth;
  return row;
}

// Worst first: a greater share of failing days, then a higher mean, then
// more time above the upper level; rooms without records after every other.
bool worse(const SiteRoomRow &a, const SiteRoomRow &b) {
  // Each step returns only on a difference, so two equal rooms compare false both ways, as the
  // sort requires. Two rooms without records both hold -1 and fall through to the later keys.
  const bool aData = a.failingShare >= 0, bData = b.failingShare >= 0;
  if (aData != bData)
    return aData;
  if (a.failingShare != b.failingShare)
    return a.failingShare > b.failingShare;
  // A missing mean counts as -1 and so sorts after any real one.
  const double aMean = a.meanCo2.value_or(-1), bMean = b.meanCo2.value_or(-1);
  if (aMean != bMean)
    return aMean > bMean;
  // Compared as shares of valid CO2 time, not as seconds, so a room with more records does not
  // rank worse for that alone. The level is each room's own upper one.
  const double aAbove = shareOf(a.secondsAbove[1], a.co2Seconds), bAbove = shareOf(b.secondsAbove[1], b.co2Seconds);
  if (aAbove != bAbove)
    return aAbove > bAbove;
  return std::tie(a.building, a.room, a.logger) < std::tie(b.building, b.room, b.logger);
}

std::string percentCell(double share, const CsvFormat &format) {
  return share < 0 ? std::string() : fixedText(share * 100.0, 1, format.decimalMark);
}

std::string numberCell(const std::optional<double> &value, int decimals, const CsvFormat &format) {
  return value ? fixedText(*value, decimals, format.decimalMark) : std::string();
}

// Only the median is withheld when it is not given; the CSV writes the decay counts beside it
// either way.
std::string rateCell(const RateFigure &rate, const CsvFormat &format) {
  return rate.given() ? fixedText(rate.medianRate, 2, format.decimalMark) : std::string();
}

} // namespace

void profileLevels(const ReportSettings &settings, int (&levels)[2]) {
  switch (settings.profile) {
  case ReportProfile::GuideValues:
    levels[0] = settings.guide.low;
    levels[1] = settings.guide.high;
    return;
  case ReportProfile::Categories:
    levels[0] = settings.outdoorCo2 + settings.categories.above[1];
    levels[1] = settings.outdoorCo2 + settings.categories.above[2];
    return;
  default: {
    const VentilationCriteria criteria = criteriaOf(settings);
    // The settings may put the mean bound above the peak level. Sorting the two keeps levels[0]
    // the lower one, as the low and high columns and the ranking by levels[1] expect: a bound of
    // 2000 with a peak of 1500 gives 1500 and 2000.
    levels[0] = std::min(criteria.meanBelow, criteria.peakAbove);
    levels[1] = std::max(criteria.meanBelow, criteria.peakAbove);
  }
  }
}

SiteReport siteReport(std::span<const SiteRoomInput> rooms, const ReportPeriod &period) {
  SiteReport site;
  site.period = period;
  // Whole division cuts both ends to their day, and the last day is included: from 90000 to 180000
  // covers days 1 and 2, stored as 86400 and 172800.
  for (int64_t day = period.from / SECONDS_PER_DAY; day <= period.to / SECONDS_PER_DAY; ++day)
    site.days.push_back(static_cast<uint32_t>(day * SECONDS_PER_DAY));
  for (const SiteRoomInput &room : rooms)
    site.rooms.push_back(roomRow(room, site));
  std::stable_sort(site.rooms.begin(), site.rooms.end(), worse);
  // Ranks have no shared places: rooms equal in every key keep their input order and still get
  // consecutive numbers.
  for (size_t i = 0; i < site.rooms.size(); ++i)
    site.rooms[i].rank = static_cast<int>(i) + 1;
  return site;
}

const char *verdictMark(std::optional<DayVerdict> verdict) {
  if (!verdict)
    return "";
  switch (*verdict) {
  case DayVerdict::Meets:
    return "+";
  case DayVerdict::Fails:
    return "x";
  case DayVerdict::Incomplete:
    return "?";
  case DayVerdict::NoData:
    break;
  }
  return ".";
}

std::string siteCsvText(const SiteReport &report, CsvFormat format) {
  const char sep = format.separator;
  std::string text = "\xEF\xBB\xBF", row;
  // Headings and cells are matched by position alone, so a column added, moved or dropped here
  // needs the same change in cells below.
  const char *head[] = {CSV_SITE_RANK,
                        CSV_SITE_BUILDING,
                        CSV_SITE_ROOM,
                        CSV_SITE_LOGGER,
                        CSV_SITE_PROFILE,
                        CSV_SITE_OCCUPIED_DAYS,
                        CSV_SITE_DAYS[0],
                        CSV_SITE_DAYS[1],
                        CSV_SITE_DAYS[2],
                        CSV_SITE_DAYS[3],
                        CSV_SITE_FAILING_SHARE,
                        CSV_SITE_CO2_MEAN,
                        CSV_SITE_LEVEL_LOW,
                        CSV_SITE_ABOVE_LOW,
                        CSV_SITE_LEVEL_HIGH,
                        CSV_SITE_ABOVE_HIGH,
                        CSV_SITE_MEDIAN_RATE,
                        CSV_SITE_DECAYS,
                        CSV_SITE_DECAYS_ESTIMABLE,
                        CSV_SITE_LITRES,
                        CSV_SITE_AFTER_HOURS_RATE,
                        CSV_SITE_AFTER_HOURS_DECAYS,
                        CSV_SITE_AFTER_HOURS_ESTIMABLE,
                        CSV_SITE_COMFORT_TEMPERATURE,
                        CSV_SITE_COMFORT_HUMIDITY,
                        CSV_SITE_GAPS,
                        CSV_SITE_CALIBRATION,
                        CSV_SITE_DRIFT};
  for (const char *h : head)
    appendCell(row, h, sep);
  text += row + "\r\n";
  for (const SiteRoomRow &r : report.rooms) {
    // The row string is reused; without clearing it, each line would begin with the one before.
    row.clear();
    const std::string cells[] = {std::to_string(r.rank),
                                 r.building,
                                 r.room,
                                 r.logger,
                                 profileWord(r.profile),
                                 std::to_string(r.occupiedDays),
                                 std::to_string(r.daysMeeting),
                                 std::to_string(r.daysFailing),
                                 std::to_string(r.daysIncomplete),
                                 std::to_string(r.daysNoData),
                                 percentCell(r.failingShare, format),
                                 numberCell(r.meanCo2, 0, format),
                                 std::to_string(r.levels[0]),
                                 percentCell(shareOf(r.secondsAbove[0], r.co2Seconds), format),
                                 std::to_string(r.levels[1]),
                                 percentCell(shareOf(r.secondsAbove[1], r.co2Seconds), format),
                                 rateCell(r.occupiedRate, format),
                                 std::to_string(r.occupiedRate.decays),
                                 std::to_string(r.occupiedRate.estimable),
                                 numberCell(r.occupiedRate.litresPerSecondPerPerson, 1, format),
                                 rateCell(r.afterHoursRate, format),
                                 std::to_string(r.afterHoursRate.decays),
                                 std::to_string(r.afterHoursRate.estimable),
                                 percentCell(r.comfortTemperature, format),
                                 percentCell(r.comfortHumidity, format),
                                 percentCell(r.gapShare, format),
                                 CSV_QUALITY_CALIBRATION_WORD[r.calibrate ? 1 : 0],
                                 numberCell(r.clockDrift, 1, format)};
    for (const std::string &cell : cells)
      appendCell(row, cell, sep);
    text += row + "\r\n";
  }
  return text;
}
