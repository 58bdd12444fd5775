// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/ventilation_command.h"

#include <QLocale>

#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/options.h"
#include "app/cli/record_source.h"
#include "app/cli/terminal_text.h"
#include "base/fill_text.h"
#include "data/air_change.h"
#include "data/csv_export.h"
#include "data/state.h"
#include "data/texts.h"
#include "seams/file_writer.h"

namespace cli {

namespace {

// Runs one ventilation command from its arguments to its exit status: the arguments and the CSV
// target are checked first, then the records are read, the decays found in them, and a
// tab-separated table and a summary printed. The CSV file, when asked for, comes last and is made
// from the same decays as the table. Numbers in the table get a point as decimal sign whatever the
// locale, while the CSV format takes the system locale into account.
std::string number(double value, int decimals) { return fixedText(value, decimals, '.'); }

// One row of the table; a rate that is refused is never printed, not even
// the one the refusal was made from.
void printDecay(const Decay &d, int outdoor) {
  const bool given = d.estimable();
  std::string note;
  // A refusal takes the note's place first, so a decay without a rate never also tells of a
  // disagreeing outdoor value.
  if (!given)
    note = fillText(TEXT_DECAY_NOT_ESTIMABLE, decayFaultText(d.fault));
  else if (d.outdoorDisagrees)
    note = fillText(TEXT_DECAY_OUTDOOR_DISAGREES, number(d.fittedOutdoor, 0), outdoor);
  const std::string none(kNoValue);
  // The eleven fields follow the order of kColumnsVentilation, the heading printed before the
  // rows; a field added or moved here must be moved there too. A value that is missing still fills
  // its field with kNoValue, so later ones keep their column.
  printLine(std::string(deviceTimeText(d.start)) + '\t' + deviceTimeText(d.end) + '\t' + std::to_string(d.points) +
            '\t' + (given ? number(d.rate, 2) : none) + '\t' + (given ? number(d.r2, 3) : none) + '\t' +
            (given ? number(d.stdError, 2) : none) + '\t' +
            (given && d.outdoorFitted ? number(d.fittedOutdoor, 0) : none) + '\t' +
            (given && d.outdoorFitted ? number(d.fittedRate, 2) : none) + '\t' +
            std::string(d.afterHours ? kYes : kNo) + '\t' +
            (given && d.litresPerSecondPerPerson ? number(*d.litresPerSecondPerPerson, 1) : none) + '\t' +
            terminalField(note));
}

} // namespace

int runVentilation(const Invocation &call, CliScreen &screen) {
  const Command *self = findCommand(kCommandVentilation);
  if (const int status = checkRecordSource(*self, call, TEXT_VENTILATION_NEEDS_SOURCE); status != EXIT_OK)
    return status;
  const std::string csv = call.value(kOptionCsv);
  // Past this check an empty csv can only mean that the option was not given, which the tests
  // below rely on.
  if (call.has(kOptionCsv) && csv.empty())
    return usage(self, TEXT_CSV_NEEDS_FILE);
  // Checked before any record is read, so that a refused target costs no reading and prints no
  // table.
  if (!csv.empty())
    if (const int status = checkTarget(csv, call.has(kOptionForce)); status != EXIT_OK)
      return status;

  RecordSource source;
  const int read = readRecordSource(*self, call, screen, source);
  // An incomplete reading goes on with the records it did bring.
  if (read != EXIT_OK && read != EXIT_INCOMPLETE)
    return read;
  DecayOptions options;
  options.outdoorCo2 = reportSettings.outdoorCo2;
  const std::vector<Decay> decays = findDecays(source.records, source.rates, source.sampleRate, reportSettings.hours,
                                               options, decayRoom(source.room, roomSettings, source.loggerId));
  printLine(kColumnsVentilation);
  int given = 0;
  for (const Decay &d : decays) {
    printDecay(d, options.outdoorCo2);
    // Adds 1 for a decay with a rate and 0 for one without: of five decays with two refused, the
    // summary gets 5 and 3, the CSV message 5.
    given += d.estimable();
  }
  printLine(decays.empty() ? std::string(TEXT_VENTILATION_NONE)
                           : fillText(TEXT_VENTILATION_SUMMARY, decays.size(), given, options.outdoorCo2));
  if (!csv.empty()) {
    std::string reason;
    if (!writeWholeFile(csv, decaysCsvText(decays, csvFormatFor(exportSettings.csvStyle, QLocale::system())), reason))
      return notWritten(csv, reason);
    printLine(fillText(TEXT_VENTILATION_CSV_WRITTEN, decays.size(), csv));
  }
  // Still EXIT_INCOMPLETE after an incomplete reading, even when the table and the CSV were
  // written.
  return read;
}

} // namespace cli
