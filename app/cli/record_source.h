// SPDX-License-Identifier: GPL-3.0-or-later
// The records a command judges: those of a data file, or a logger's of a
// range of the archive (FILE.txt | --logger ID --from DATE --to DATE, with
// --recording and --unit), as `report` and `ventilation` take them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_screen.h"
#include "app/cli/commands.h"
#include "core/logger_room.h"
#include "data/data_quality.h"
#include "data/ventilation.h"
#include "report/ventilation_pdf.h"

namespace cli {

struct RecordSource : report::ReportRecords {
  std::string loggerId; // the logger's identifier, as local.ini's [Rooms] names it
  LoggerRoom room;      // the archive's room of a range's logger; none for a file
};

// The usage errors of the source's options: a file or a logger, a range with
// the logger only; needsSource says what the command needs without either.
int checkRecordSource(const Command &self, const Invocation &call, const char *needsSource);
// Reads the records (after checkRecordSource): EXIT_OK, EXIT_INCOMPLETE for a
// file with records missing, or the failure, reported.
int readRecordSource(const Command &self, const Invocation &call, CliScreen &screen, RecordSource &source);

} // namespace cli
