// SPDX-License-Identifier: GPL-3.0-or-later
// The site's rooms side by side over one period: each room's days judged as
// its own report judges them (its own occupied hours and profile), summed
// into one row, and the rooms ranked worst first. Pure: the records and
// settings of each room come in as arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/air_change_days.h"
#include "data/csv_export.h"
#include "data/data_quality.h"
#include "data/ventilation.h"

// One room as the site report takes it: its records over the period (those
// of every identifier its logger had), each record's rate, and the settings
// that hold for it.
struct SiteRoomInput {
  std::string room;     // as people read it: the room's name, or the logger's where it has no room
  std::string building; // may be empty
  std::string logger;   // the logger's name, as the archive shows it
  std::vector<DataRecord> records;
  std::vector<int32_t> rates; // parallel to records, or empty
  int sampleRate = 0;
  char unit = 'C';
  std::vector<ClockReading> clock;
  ReportSettings settings;
  RoomSize size;
  // What the archive had to say of the room's records beside their figures
  // (a range that held two recordings); shown among its notes.
  std::vector<std::string> notes;
};

struct SiteRoomRow {
  std::string room, building, logger;
  ReportProfile profile = ReportProfile::Custom;
  OccupiedHours hours;
  int levels[2] = {}; // ppm: the profile's two levels the time above is counted at
  // Per calendar day of the period (SiteReport::days); none on a day outside
  // the room's occupied hours.
  std::vector<std::optional<DayVerdict>> verdicts;
  int daysMeeting = 0;
  int daysFailing = 0;
  int daysIncomplete = 0;
  int daysNoData = 0;            // occupied days without records
  int occupiedDays = 0;          // of the period by the room's hours
  double failingShare = -1;      // of the occupied days with records; -1 without any
  std::optional<double> meanCo2; // the occupied hours', each record weighed by the time it stands for
  int64_t co2Seconds = 0;        // occupied time with valid CO2
  int64_t secondsAbove[2] = {};  // of it above each level
  // The decays as the room's own report gives them: those that start in the
  // occupied hours and those after them, never in one median.
  RateFigure occupiedRate, afterHoursRate;
  double comfortTemperature = -1; // shares of the occupied time, 0..1; -1 without such time
  double comfortHumidity = -1;
  double gapShare = -1;             // occupied hours without records, of those looked at
  bool calibrate = false;           // "the CO2 sensor may need calibration"
  std::optional<double> clockDrift; // seconds per 30 days, where told
  std::vector<std::string> notes;   // the room's input notes
  int rank = 0;                     // 1 the worst
};

struct SiteReport {
  ReportPeriod period;
  std::vector<uint32_t> days;     // device time of each calendar day's 00:00 from period.from to period.to
  std::vector<SiteRoomRow> rooms; // worst first
};

// Each room's figures over the period, ranked: the share of failing days
// among the occupied days with records, highest first; then the occupied
// hours' CO2 mean, highest first; then the time above the profile's upper
// level; a room without any record last; ties by building and room.
SiteReport siteReport(std::span<const SiteRoomInput> rooms, const ReportPeriod &period);

// The two levels of a profile the site report counts the time above: the
// criteria's mean bound and peak level, the guide values' low and high, or
// the ends of categories II and III above the outdoor level.
void profileLevels(const ReportSettings &settings, int (&levels)[2]);

// A day's verdict as the heat map writes it without colour: "+" meets, "x"
// fails, "?" incomplete, "." no data, "" a day outside the room's hours.
const char *verdictMark(std::optional<DayVerdict> verdict);

// One row per room, in rank order, in the export's format (byte-order mark,
// CR LF).
std::string siteCsvText(const SiteReport &report, CsvFormat format);
