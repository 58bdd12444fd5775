// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of a report's period: CO2 over the logger's own clock with the
// comfort bands behind it, and the temperature on a second axis, built as a
// QCustomPlot so that a page can draw it as vectors.
#pragma once

#include <cstdint>
#include <span>

#include "data/ventilation.h"

class QCustomPlot;

namespace report {

// Fills an empty plot. Lines break where records are missing, by each
// record's own rate (rates parallel to records; sampleRate past its end);
// error values are left out.
void buildVentilationChart(QCustomPlot &plot, std::span<const VentilationRecord> records,
                           std::span<const int32_t> rates, int sampleRate, const int (&threshold)[3], char unit);

} // namespace report
