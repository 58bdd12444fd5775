// SPDX-License-Identifier: GPL-3.0-or-later
// The air change rates of a report's days and of its period, from the decays
// of CO2 found in its records, and a decay's fitted curve as a chart draws it.
// Pure functions: the decays, the days, the hours and the records come in as
// arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/air_change.h"

struct VentilationReport;

// The decays of one kind summed up: the median rate of those that give one.
// Those that start in the occupied hours and those that start after them are
// never put into one median: they measure two ventilations (a mechanical
// system is often off at night), and their median would be neither.
struct RateFigure {
  int decays = 0;        // found
  int estimable = 0;     // of them, those with a rate
  double medianRate = 0; // air changes per hour; only where estimable > 0
  // The median outdoor air per occupant, where the logger's room is known.
  std::optional<double> litresPerSecondPerPerson;
  // Where none gives a rate: the reason of the first that was refused;
  // None where there was no decay at all.
  DecayFault reason = DecayFault::None;
  // One of those with a rate fitted an outdoor level more than
  // DECAY_OUTDOOR_DISAGREES from the set one; the median fitted level of
  // those that did.
  bool outdoorDisagrees = false;
  double fittedOutdoor = 0;
  bool given() const { return estimable > 0; }
};

struct DayAirChange {
  RateFigure occupied;   // the decays that start in the occupied hours
  RateFigure afterHours; // those that start outside them
};

struct AirChangeSummary {
  bool looked = false; // the decays were looked for; without, the report says nothing of them
  int outdoorCo2 = 420;
  std::vector<DayAirChange> days;  // parallel to the report's days
  RateFigure occupied, afterHours; // of every decay on the report's days
};

// The figure of the decays given, in any order.
RateFigure rateFigure(std::span<const Decay *const> decays);

// The decays by the report's days (dayStarts: the device time of each day's
// 00:00, ascending). A decay in the occupied hours counts on the day whose
// hours hold its start (hours across midnight belong to the day they start);
// one after the hours on the day of its start. A decay on no day of the
// report counts nowhere, not in the period's figures either.
AirChangeSummary airChangeOfDays(std::span<const Decay> decays, std::span<const uint32_t> dayStarts,
                                 const OccupiedHours &hours, int outdoorCo2);

// The decays of a report's records, found under its hours and the outdoor
// level, with the logger's room for the litres per person, by its days.
AirChangeSummary reportAirChange(const VentilationReport &report, std::span<const DataRecord> records,
                                 std::span<const int32_t> rates, int sampleRate, int outdoorCo2, const RoomSize &room);

// The fitted curve of an estimable decay at each of its records, from its
// start record to its last (the records it was found in, in ppm):
// outdoor + b e^(-rate t), b the least-squares amplitude of the fitted
// records at the decay's rate. Empty for a decay without a rate or records
// that do not hold it.
std::vector<double> decayCurve(const Decay &decay, std::span<const DataRecord> records, int outdoorCo2);

// A decay's label on a chart: its rate ("2.1 /h", "2.1 /h after hours"), or
// "not estimable: " and why.
std::string decayLabel(const Decay &decay);
