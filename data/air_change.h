// SPDX-License-Identifier: GPL-3.0-or-later
// How much outside air a room gets, from the way its CO2 falls once nobody
// breathes into it: the decays of a run of records and the air change rate
// each one shows, or why it shows none. Pure functions: the records, their
// rates, the occupied hours, the outdoor level, the noise and the room come
// in as arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv_export.h"
#include "data/record.h"
#include "data/state.h"

// What makes a stretch of falling CO2 a decay worth fitting, and what a fit
// must show to be given as a number.
inline constexpr int DECAY_MIN_SECONDS = 30 * 60;
inline constexpr int DECAY_MIN_POINTS = 6;
inline constexpr int DECAY_MIN_EXCESS = 200; // ppm above outdoor at its start
inline constexpr double DECAY_MIN_R2 = 0.9;
inline constexpr double DECAY_TIME_CONSTANTS = 3.0; // to fit the outdoor level as well
inline constexpr int DECAY_OUTDOOR_DISAGREES = 50;  // ppm between the fitted and the set level
// A sample every third of a time constant at most: a faster decay is over
// in a handful of records, most of them in the noise, and its rate is not
// told by them.
inline constexpr double DECAY_MAX_RATE_TIMES_SAMPLE = 1.0 / 3.0;

struct DecayOptions {
  int outdoorCo2 = 420; // ppm, the level the room falls towards
  // The largest rise over the lowest value so far that the sensor's noise
  // makes (ppm): a rise beyond it on two records in a row ends the decay
  // (somebody came back), a lone one beyond twice it refuses the decay.
  int noiseAllowance = 50;
};

// Why a decay gives no number. A gap or an error value cuts a decay: each
// side that is a decay on its own is fitted alone, and one that is too
// short on either side is refused with the cut as its reason.
enum class DecayFault {
  None,
  TooFewPoints, // fewer than DECAY_MIN_POINTS records after its start
  PoorFit,      // R2 below DECAY_MIN_R2
  Rise,         // a lone record far above the fall
  Gap,          // the clock jumps or steps back inside it
  ErrorValue,   // the logger sent an error instead of the CO2
  TooFast,      // too few samples per time constant (DECAY_MAX_RATE_TIMES_SAMPLE)
};

struct Decay {
  uint32_t start = 0; // device time of its highest record, where it starts falling
  uint32_t end = 0;   // device time of its last record
  int first = 0;      // index of the start record, of the last record
  int last = 0;
  double startCo2 = 0; // ppm at those records
  double endCo2 = 0;
  int points = 0;          // records fitted: those after the start
  int sampleRate = 0;      // seconds, the rate of its records
  bool afterHours = false; // it starts outside the occupied hours
  DecayFault fault = DecayFault::None;
  // With the outdoor level set: C(t) = outdoor + (C0 - outdoor) e^(-rate t).
  // Meaningful only without a fault, but for TooFast and PoorFit, whose rate
  // and r2 say what was refused.
  double rate = 0;     // air changes per hour
  double r2 = 0;       // of the fitted curve against the records, in ppm
  double stdError = 0; // of rate, per hour
  // Where it lasts DECAY_TIME_CONSTANTS at least: the outdoor level fitted
  // with the rate, and whether it lies more than DECAY_OUTDOOR_DISAGREES
  // from the set one.
  bool outdoorFitted = false;
  double fittedOutdoor = 0;
  double fittedRate = 0;
  bool outdoorDisagrees = false;
  // rate x volume / 3.6 / occupants, where the room is known and rate given.
  std::optional<double> litresPerSecondPerPerson;
  bool estimable() const { return fault == DecayFault::None; }
};

// The fit of one decay's points, times in seconds from its start: the
// curve outdoor + b e^(-rate t) in ppm by least squares, the rate in
// air changes per hour. With fitOutdoor the outdoor level is fitted too.
struct DecayFit {
  bool ok = false; // false for fewer than 3 points or a curve that does not fall
  double rate = 0;
  double outdoor = 0;
  double r2 = 0;
  double stdError = 0;
};
DecayFit fitDecay(std::span<const double> seconds, std::span<const double> co2, double outdoor, bool fitOutdoor);

// The decays of a run of records in the order the logger took them, each
// record at its own rate (rates parallel to records; past its end at
// sampleRate), estimable or not, in time order. A decay starts at a record at
// least DECAY_MIN_EXCESS above outdoor, after which CO2 falls, allowing the
// noise, for DECAY_MIN_SECONDS; it ends at its lowest record before CO2 rises
// again, or where it comes within the noise of the outdoor level.
std::vector<Decay> findDecays(std::span<const DataRecord> records, std::span<const int32_t> rates, int sampleRate,
                              const OccupiedHours &hours, const DecayOptions &options, const RoomSize &room = {});

// Whether a device time lies in the occupied hours.
bool inOccupiedHours(uint32_t deviceTime, const OccupiedHours &hours);

// The room a logger stands in, by its identifier as local.ini's [Rooms]
// names it (without regard to letter case, as local.ini reads names);
// unknown where none is named.
RoomSize roomOfLogger(const RoomSettings &rooms, std::string_view logger);
// A room as [Rooms] writes it, "180, 25": the volume in cubic metres, a
// comma, the occupants; nothing for any other text or a room of no size.
std::optional<RoomSize> parseRoomSize(std::string_view text);

// The text people read for why a decay gives no number.
const char *decayFaultText(DecayFault fault);

// The decays as CSV, in the export's format (byte-order mark, CR LF): one row
// each, the rates of a decay that gives none left empty and its reason said.
std::string decaysCsvText(const std::vector<Decay> &decays, CsvFormat format);
