// SPDX-License-Identifier: GPL-3.0-or-later
// The ventilation report as a PDF: a first page with the logger, the period,
// the sample rate, the criteria and the verdicts in sum, the chart of the
// period, then the day-by-day table with every figure that misses a
// criterion marked, its header on every page, and a last line saying when
// and from what the report was made. Text and lines stay vectors. Needs a
// QApplication (the chart is a widget, never shown).
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/logger_room.h"
#include "data/data_quality.h"
#include "data/ventilation.h"

namespace report {

// What the report is of, for its first page and its last line.
struct ReportOrigin {
  std::string loggerId;
  std::string deviceName; // may be empty
  std::string source;     // "data file /path/x.txt", "archive /path/archive.sqlite"
  char unit = 'C';        // of the temperature
  QDateTime made;         // when the report is made, the PC's local time
  // The identifiers the logger had before (as shown), its room and the
  // building it is in, where the archive knows them.
  std::vector<std::string> earlierIds;
  std::string room;
  std::string building;
  // Who hands the report over, and what they say of it; on the first page.
  std::string author;
  std::string comment;
};

// What a report is made of, as the command line and the report dialog both
// gather it: the records with their rates, the days asked, the downloads'
// clock readings and what the records are of.
struct ReportRecords {
  std::vector<VentilationRecord> records;
  std::vector<int32_t> rates; // each record's own, where the source keeps them
  int sampleRate = 0;
  std::optional<ReportPeriod> period; // the days asked, where they are asked
  std::vector<ClockReading> clock;    // what the downloads told of the logger's clock
  ReportOrigin origin;
};

// The archive's room of the logger, and its earlier identifiers, into the
// origin the first page names.
void nameRoom(ReportOrigin &origin, const LoggerRoom &room);

// Letter where it is the usual paper (the Americas' Letter countries, the
// Philippines), A4 everywhere else.
QPageSize::PageSizeId pageSizeFor(const QLocale &locale);

struct PdfResult {
  bool ok = false;
  std::string reason; // why the file was not written
  int pages = 0;
};

// Writes the file whole or not at all. The records and their rates are those
// the figures were made of, for the chart.
// With quality, a section of it follows the table.
PdfResult writeVentilationPdf(const std::string &path, const VentilationReport &figures,
                              std::span<const VentilationRecord> records, std::span<const int32_t> rates,
                              const ReportOrigin &origin, QPageSize::PageSizeId pageSize,
                              const DataQuality *quality = nullptr);

} // namespace report
