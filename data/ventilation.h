// SPDX-License-Identifier: GPL-3.0-or-later
// Day by day, how the air was in the occupied hours: the CO2 mean, maximum and
// time above each band threshold, the longest stretch above it, temperature
// and humidity, and a verdict against the ventilation criteria. Days are the
// logger's own calendar dates, never the PC's or UTC's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

enum class DayVerdict { Meets, Fails, Incomplete };

struct DayFigures {
  uint32_t dayStart = 0;        // device time of the day's 00:00
  int weekday = 0;              // 0 Sunday .. 6 Saturday
  int records = 0;              // records in the occupied hours, errors included
  double coverage = 0;          // share of the occupied hours that valid CO2 records cover, 0..1
  ChannelFigures channel[3];    // CHANNEL_TEMPERATURE, CHANNEL_CO2 (whole ppm), CHANNEL_HUMIDITY
  int64_t secondsAbove[3] = {}; // per threshold: time of the records strictly above it
  int64_t longestAbove[3] = {}; // per threshold: the longest stretch above it touching this day
  int64_t longestAbovePeak = 0; // the same for the criteria's peak level
  bool complete = false;        // coverage reaches the criteria's minimum
  bool meanMet = false;
  bool peakMet = false;
  DayVerdict verdict = DayVerdict::Incomplete;
};

struct VentilationReport {
  int sampleRate = 0;
  OccupiedHours hours;
  VentilationCriteria criteria;
  int threshold[3] = {};
  uint32_t first = 0; // device times of the first and last record
  uint32_t last = 0;
  int records = 0;
  std::vector<DayFigures> days; // the occupied days from the first record's to the last's
  int daysMeeting = 0;
  int daysFailing = 0;
  int daysIncomplete = 0;
  double shareMeeting = 0; // of days, 0..1; 0 without days
};

// The figures of a run of records taken every sampleRate seconds, in the
// order the logger took them. Each record stands for the sampleRate seconds
// from its own time. A stretch above a level goes on across error values
// (the air is not known to have got better) and ends at a value at or below
// the level, at a step back or a gap of more than half a sample in the clock,
// or outside the occupied hours; one that crosses midnight counts whole on
// both days. Thresholds ascending, in ppm.
VentilationReport ventilationReport(std::span<const VentilationRecord> records, int sampleRate,
                                    const OccupiedHours &hours, const VentilationCriteria &criteria,
                                    const int (&threshold)[3]);

// The sample rate a run of records shows where none is told: the most common
// step between one record and the next, in seconds; 0 for fewer than two.
int sampleRateOfRecords(std::span<const VentilationRecord> records);

// The texts people read in the report and its dialog: "meets", "fails",
// "incomplete"; "Mon".. by weekday, Sunday 0; "Mon-Fri, 08:00-16:00", "every
// day, all hours", "Mon,Wed, 09:30-12:00". The CSV and local.ini have words
// of their own, which a translation leaves as they are.
const char *verdictText(DayVerdict verdict);
const char *weekdayName(int weekday);
std::string occupiedHoursText(const OccupiedHours &hours);
// Days as local.ini writes them ("Mon-Fri", "Mon,Wed,Sat", "all"), and back;
// false for a text that names no day or something else.
std::string weekdaysText(const bool (&weekday)[7]);
bool parseWeekdays(const std::string &text, bool (&weekday)[7]);
// Hours as local.ini writes them ("08:00-16:00", "all"), and back; false for
// anything else, or an end not after the start.
std::string hoursText(const OccupiedHours &hours);
bool parseHours(const std::string &text, OccupiedHours &hours);

// The day-by-day table as CSV, in the export's format (byte-order mark, CR LF).
// unit is the temperature's, 'C' or 'F'.
std::string ventilationCsvText(const VentilationReport &report, CsvFormat format, char unit);
