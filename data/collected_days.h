// SPDX-License-Identifier: GPL-3.0-or-later
// The days a collection brought, judged as the report judges them: what
// `collect` says of each room after its download, and what its notification
// names.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/state.h"
#include "data/ventilation.h"

// A logger's records of one recording, with each one's rate where the
// archive keeps it (recordRate).
struct RecordRun {
  std::span<const VentilationRecord> records;
  std::span<const int32_t> rates;
};

// The days of `after` that the collection completed or added: days with
// records in their occupied hours whose hours the records now reach past
// (the last record and the sample it stands for), and that `before` did not
// reach past or held fewer records of. A day still in its hours waits for
// the collection that ends it, so that an hourly timer tells each day once;
// a day without a record of its hours was brought by no record and is left
// out. Both runs are judged alike, by settings in the records' unit.
std::vector<DayFigures> collectedDays(RecordRun before, RecordRun after, int sampleRate, const ReportSettings &settings,
                                      char unit, const int (&threshold)[3]);

// Whether any of the days failed the criteria.
bool anyDayFails(const std::vector<DayFigures> &days);
