// SPDX-License-Identifier: GPL-3.0-or-later
// File > Report...: the day-by-day ventilation report of data set 1 or 2, or
// of an archive range the archive window hands over, with the occupied hours
// and criteria editable and remembered in local.ini, saved as a PDF.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace ui {

// What the dialog offers besides the loaded data sets.
struct ReportSource {
  bool archiveRange = false; // the range below is offered, and chosen first
  std::string loggerId;      // the identifier's bytes
  uint32_t from = 0;         // device times, both included
  uint32_t to = 0;
  int recording = 0;  // of the logger: its number (0, its newest)
  int recordings = 0; // the logger has
  char unit = 0;      // of the temperatures: 'C', 'F', or 0 for the latest download's
};

// What the save dialog offers: the room (else the logger's identifier) made a
// file name as Save makes it ("ventilation" without either) and the period's
// first and last dates of the logger's clock, in the folder given, whatever
// the name holds: ROOM_2026-12-01_2026-12-31.pdf.
QString suggestedReportPath(std::string_view folder, std::string_view name, uint32_t first, uint32_t last);

// Shows the dialog, then the save dialog; writes the PDF. Tells a failure in
// a message box; a cancel is no failure.
void showReportDialog(QWidget *parent, const ReportSource &source);

} // namespace ui
