// SPDX-License-Identifier: GPL-3.0-or-later
// Day by day, how the air was in the occupied hours: the CO2 mean, maximum and
// time above each band threshold, the longest stretch above it, temperature
// and humidity, and a verdict against the ventilation criteria. Days are the
// logger's own calendar dates, never the PC's or UTC's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/air_change_days.h"
#include "data/csv_export.h"
#include "data/record.h"
#include "data/state.h"

// The report reads records as every other reader does; their units are the
// caller's to agree.
using VentilationRecord = DataRecord;

struct ChannelFigures {
  int valid = 0;  // measurements; min, mean and max mean something only above 0
  int errors = 0; // error values, left out of the figures
  double min = 0;
  double mean = 0;
  double max = 0;
};

// A day without any record in its occupied hours has no data; it is no good
// air either.
enum class DayVerdict { Meets, Fails, Incomplete, NoData };

// What a report judges beside its criteria: the profile, the outdoor level
// the categories are counted from, and the comfort bands, the temperature's
// in the records' unit (comfortIn).
struct ProfileRules {
  ReportProfile profile = ReportProfile::Custom;
  int outdoorCo2 = 420;
  CategoryLevels categories;
  GuideLevels guide;
  ComfortBands comfort;
};

// A day's time by the profile's levels and the comfort bands, in seconds of
// the occupied hours that valid records stand for, weighed as the means are.
// Each share is of the time the channel's valid records cover, never of
// hours without records; a day without such time has no share.
struct ProfileDay {
  int64_t co2Seconds = 0;
  int64_t categorySeconds[4] = {}; // I..IV above the outdoor level
  int64_t guideSeconds[3] = {};    // below low, low to high, above high
  // The best category, 1..4, that the day keeps to for the profile's percent
  // of its occupied time; 0 for a day that is not complete, whose missing
  // hours could hold anything.
  int category = 0;
  int64_t temperatureSeconds = 0;
  int64_t temperatureInBand = 0;
  int64_t humiditySeconds = 0;
  int64_t humidityInBand = 0;
};

struct DayFigures {
  uint32_t dayStart = 0;        // device time of the day's 00:00
  int weekday = 0;              // 0 Sunday .. 6 Saturday
  int records = 0;              // records that count for the day's occupied hours, errors included
  double coverage = 0;          // share of the occupied hours that valid CO2 records cover, 0..1
  ChannelFigures channel[3];    // CHANNEL_TEMPERATURE, CHANNEL_CO2 (whole ppm), CHANNEL_HUMIDITY
  int64_t secondsAbove[3] = {}; // per threshold: the time in the hours of the records strictly above it
  int64_t longestAbove[3] = {}; // per threshold: the longest run above it touching this day
  int64_t longestAbovePeak = 0; // the same for the criteria's peak level
  bool complete = false;        // coverage reaches the criteria's minimum
  bool meanMet = false;         // the CO2 mean is below the bound; it decides only a complete day
  bool peakMet = false;
  DayVerdict verdict = DayVerdict::Incomplete;
  ProfileDay profile; // the profile's shares and the comfort of the day
};

// The days a report is asked for: the logger's dates from from's to to's,
// both included, whether or not records lie in them.
struct ReportPeriod {
  uint32_t from = 0; // device times
  uint32_t to = 0;
};

struct VentilationReport {
  int sampleRate = 0;  // the rate of the records that tell none of their own
  int fastestRate = 0; // the shortest and the longest rate among the records;
  int slowestRate = 0; // sampleRate both, where there are none
  OccupiedHours hours;
  VentilationCriteria criteria;
  int threshold[3] = {};
  bool asked = false; // the days are those of `period`, not of the records
  ReportPeriod period;
  uint32_t first = 0; // device times of the first and last record
  uint32_t last = 0;
  int records = 0;
  std::vector<DayFigures> days; // the occupied days asked, or from the first record's to the last's
  int daysMeeting = 0;
  int daysFailing = 0;
  int daysIncomplete = 0;
  int daysNoData = 0;
  double shareMeeting = 0; // of days, 0..1; 0 without days
  ProfileRules rules;
  int daysInCategory[5] = {}; // none (not complete or no data), then I..IV
  int64_t co2Seconds = 0;     // the period's occupied time with valid CO2, and the guide values' parts of it
  int64_t guideSeconds[3] = {};
  // The air change rates of the CO2 decays, by day; reportAirChange
  // (data/air_change_days.h) finds them.
  AirChangeSummary airChange;
};

// The figures of a run of records, in the order the logger took them, each
// taken at its own sample rate: rates is parallel to records, and a record
// past its end (each one, when it is empty) is at sampleRate.
//
// A record stands for the seconds from its own time to the next sample, and
// counts for the part of them inside the occupied hours: a record taken just
// before the hours start counts for the part after the start, one near their
// end only up to the end. Each record counts on one day, the one whose hours
// hold its time (or, taken before them, whose hours it reaches); coverage is
// each day's own hours covered by valid CO2 records, whoever took them.
//
// A run above a level goes on across error values (the air is not known to
// have got better), which add no time to it, and ends at a value at or below
// the level, at a step back or a gap of more than half a sample in the clock,
// or where the occupied hours end; it counts whole on every day whose records
// it holds. Thresholds ascending, in ppm. Hours across midnight (22:00 to
// 06:00) belong to the day they start.
//
// A day without a record has no data. One with a run above the criteria's
// peak level longer than allowed fails, which no missing record can undo;
// else one below the coverage minimum is incomplete; else its mean decides,
// each record weighed by the time it stands for in the hours.
//
// Without a period the days run from the first record's to the last's.
VentilationReport ventilationReport(std::span<const VentilationRecord> records, std::span<const int32_t> rates,
                                    int sampleRate, const OccupiedHours &hours, const VentilationCriteria &criteria,
                                    const int (&threshold)[3], const std::optional<ReportPeriod> &period = {},
                                    const ProfileRules &rules = {});
// The same with every record at sampleRate: a data set, a data file.
VentilationReport ventilationReport(std::span<const VentilationRecord> records, int sampleRate,
                                    const OccupiedHours &hours, const VentilationCriteria &criteria,
                                    const int (&threshold)[3], const std::optional<ReportPeriod> &period = {});

// The same under the report's settings: the profile's criteria
// (criteriaOf) and rules, the comfort band turned into unit, the records'
// temperature unit ('C' or 'F').
VentilationReport ventilationReport(std::span<const VentilationRecord> records, std::span<const int32_t> rates,
                                    int sampleRate, const ReportSettings &settings, char unit,
                                    const int (&threshold)[3], const std::optional<ReportPeriod> &period = {});

// The criteria a profile judges by: a school profile's levels, or the custom
// ones, with the coverage minimum every profile shares. Categories and guide
// values give no verdict; their days are judged by the custom criteria only
// for the runs the table shows.
VentilationCriteria criteriaOf(const ReportSettings &settings);
ProfileRules profileRules(const ReportSettings &settings, char unit);
// The temperature band in unit, exactly as far as a double holds it: a band
// set in °C is judged in °F against records in °F, and the other way round.
ComfortBands comfortIn(const ComfortBands &bands, char unit);
// Whether a profile gives each day a verdict by criteria.
bool judgesByCriteria(ReportProfile profile);
// part of whole, 0..1; -1 where whole is no time, which has no share.
double shareOf(int64_t part, int64_t whole);

// A profile as local.ini and --profile name it ("school-natural"), in any
// letter case, and back; false for a word that names none.
const char *profileWord(ReportProfile profile);
bool parseProfile(std::string_view word, ReportProfile &profile);
// The profile as people read it ("schools, natural ventilation").
const char *profileName(ReportProfile profile);
// A comfort band as local.ini writes it ("20-26 C", "68-78.8 F", "30-60"),
// and back: the low end below the high one, the unit only where one is asked
// (the temperature's, C or F, Celsius where none is written); false for
// anything else.
std::string bandText(double low, double high, char unit);
bool parseBand(std::string_view text, double &low, double &high, char *unit);

// A category as the report and its CSV write it, 1..4: "I".."IV"; "" for 0.
const char *categoryName(int category);

// The sample rate a run of records shows where none is told: the most common
// step between one record and the next, in seconds; 0 for fewer than two.
int sampleRateOfRecords(std::span<const VentilationRecord> records);

// The texts people read in the report and its dialog: "meets", "fails",
// "incomplete", "no data"; "Mon".. by weekday, Sunday 0; "Mon-Fri, 08:00-16:00", "every
// day, all hours", "Mon,Wed, 09:30-12:00". The CSV and local.ini have words
// of their own, which a translation leaves as they are.
const char *verdictText(DayVerdict verdict);
// A day's date as the CSV and the command line's lines write it, whatever
// the date order people read: "2024-03-04".
std::string dayDateText(uint32_t dayStart);
const char *weekdayName(int weekday);
std::string occupiedHoursText(const OccupiedHours &hours);
// Days as local.ini writes them ("Mon-Fri", "Mon,Wed,Sat", "all"), and back;
// false for a text that names no day or something else.
std::string weekdaysText(const bool (&weekday)[7]);
bool parseWeekdays(const std::string &text, bool (&weekday)[7]);
// Hours as local.ini writes them ("08:00-16:00", "22:00-06:00" across
// midnight, "all"), and back; false for anything else, or an end at the start.
std::string hoursText(const OccupiedHours &hours);
bool parseHours(const std::string &text, OccupiedHours &hours);

// Why occupied hours cannot be judged: no day chosen, or hours that end where
// they start and so hold no time.
enum class HoursFault { None, NoDay, NoTime };
HoursFault occupiedHoursFault(const OccupiedHours &hours);
// Hours that run past midnight into the next day.
bool acrossMidnight(const OccupiedHours &hours);

// The day-by-day table as CSV, in the export's format (byte-order mark, CR LF).
// unit is the temperature's, 'C' or 'F'.
std::string ventilationCsvText(const VentilationReport &report, CsvFormat format, char unit);

// A cell after the separator, quoted as the CSV export quotes; a time as the
// report's CSV writes it (H:MM:SS, the hours as many as there are).
void appendCell(std::string &row, const std::string &text, char separator);
std::string hms(int64_t seconds);
