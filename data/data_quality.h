// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a run of records can be trusted: the occupied hours that no record
// covers, the CO2 the empty room comes down to at night and over weekends
// against the outdoor level (a sensor that reads low, or wanders, needs
// calibrating), and how the logger's clock drifts against the PC's. Pure
// functions: the records, their rates, the hours, the outdoor level and the
// downloads' clock readings are all passed in; the report, its CSV and the
// archive window share them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/csv_export.h"
#include "data/record.h"
#include "data/state.h"
#include "data/ventilation.h"

// A stretch of device time, from included to to excluded.
struct TimeSpan {
  int64_t from = 0;
  int64_t to = 0;
  int64_t seconds() const { return to - from; }
  bool operator==(const TimeSpan &) const = default;
};

// Occupied hours without a record: each stretch, in time order, and their sum.
struct GapFigures {
  std::vector<TimeSpan> spans;
  int64_t seconds = 0;
  int64_t occupiedSeconds = 0; // the occupied hours looked at
};

// The CO2 of one stretch of unoccupied hours (a night, or a weekend from the
// last hours before it to the first after it).
struct Baseline {
  TimeSpan span;
  int ppm = 0;          // the low percentile of its valid CO2 records, whole ppm
  int records = 0;      // valid CO2 records in it
  bool weekend = false; // it holds a whole day that is not occupied
};

// Why no baseline, or no drift of it, is told.
enum class BaselineFault {
  None,
  NoUnoccupiedHours, // the hours are all hours of every day
  TooFewRecords,     // no unoccupied stretch holds enough records
};

struct BaselineFigures {
  std::vector<Baseline> stretches; // those with enough records, in time order
  BaselineFault fault = BaselineFault::None;
  int lowest = 0; // the lowest baseline; meaningful without a fault
  // The change of the baselines over the period, by a straight line through
  // them, from the first to the last: told for three baselines or more.
  std::optional<double> drift;
  bool belowOutdoor = false; // a baseline more than the tolerance below outdoor
  bool drifting = false;     // the drift is more than the tolerance either way
  bool calibrate() const { return belowOutdoor || drifting; }
};

// What a download tells of the logger's clock: when its status answer came by
// the PC's clock, and the time the logger's clock had reached then, as far
// as the status tells it: the device time of its newest record, which the
// clock has passed and not yet by a sample (resolution).
struct ClockReading {
  int64_t pcUtc = 0;        // seconds since 1970-01-01 00:00 UTC
  int utcOffsetSeconds = 0; // the PC's local time minus UTC then
  uint32_t loggerClock = 0; // device time
  int resolution = 0;       // the sample rate, seconds
  int recording = 0;        // the archive's recording the download went to
};

// The logger's clock against the PC's local time at one download: ahead by
// offset seconds (behind where negative), give or take uncertainty.
struct ClockOffset {
  int64_t pcUtc = 0;
  int utcOffsetSeconds = 0;
  double offset = 0;
  double uncertainty = 0;
};

enum class DriftFault {
  None,
  NoReadings, // no download told its clock (a data file, or downloads before it was kept)
  OneReading, // a single download: nothing to compare
  TooClose,   // the downloads lie too close together for the sample rate
};

struct ClockFigures {
  std::vector<ClockOffset> offsets; // at each download that told its clock, by the PC's time
  DriftFault fault = DriftFault::None;
  double driftPerMonth = 0; // seconds the logger gains per 30 days (loses where negative)
  double driftUncertainty = 0;
  int64_t since = 0; // the PC's UTC of the first download the drift is measured over
  int readingsUsed = 0;
  bool clockSet = false; // the logger's clock was set between downloads: the drift counts from the last set
};

// What the data quality is judged by; the defaults are the tolerances the
// README gives.
constexpr int BASELINE_TOLERANCE_PPM = 50;
constexpr double BASELINE_PERCENTILE = 0.05;
constexpr int64_t BASELINE_MIN_SECONDS = 3 * 3600; // records of a stretch that give it a baseline
constexpr int BASELINE_MIN_RECORDS = 6;
// A stretch the records end in counts only when they reach this far past its start.
constexpr int64_t BASELINE_CUT_MIN_SECONDS = 8 * 3600;
constexpr int64_t SECONDS_PER_MONTH = 30 * 86400;
constexpr double DRIFT_MAX_UNCERTAINTY = 120; // seconds per month: above, the drift is not told
// A step of the clock against the PC's faster than this share of the time
// between two downloads (200 ppm, 17 s a day, ten times a common clock
// crystal's tolerance) is no crystal's drift: the clock was set.
constexpr double CLOCK_SET_RATE = 0.0002;

// The occupied hours of the period (the days of `period`, or from the first
// record to the last record's end) that no record covers; a record, a value
// or an error, covers the time from its own to the next sample at its rate.
GapFigures occupiedGaps(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                        const OccupiedHours &hours, const std::optional<ReportPeriod> &period = {});

// The baseline of every unoccupied stretch the records reach into, and the
// verdict against the outdoor level.
BaselineFigures co2Baselines(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                             const OccupiedHours &hours, int outdoorPpm);

// The logger's clock against the PC's at each reading, and its drift per
// month over the readings since the clock was last set.
ClockFigures clockDrift(std::span<const ClockReading> readings);

struct DataQuality {
  int outdoorPpm = 0;
  GapFigures gaps;
  BaselineFigures baseline;
  ClockFigures clock;
};

DataQuality dataQuality(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                        const OccupiedHours &hours, int outdoorPpm, std::span<const ClockReading> readings,
                        const std::optional<ReportPeriod> &period = {});

// The sentences people read, one per line: the report's section and the
// archive window's panel show the same. At most maxGaps gaps are listed one
// by one; the sum names them all.
std::vector<std::string> dataQualityLines(const DataQuality &quality, int maxGaps = 5);

// The figures as rows after the report's day table (no byte-order mark:
// they follow it), in the export's format.
std::string dataQualityCsvText(const DataQuality &quality, CsvFormat format);
