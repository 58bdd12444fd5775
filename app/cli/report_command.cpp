// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/report_command.h"

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/cli/archive_commands.h"
#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/options.h"
#include "app/cli/record_source.h"
#include "app/cli/terminal_text.h"
#include "archive/logger_name.h"
#include "base/device_clock.h"
#include "base/fill_text.h"
#include "core/archive_place.h"
#include "core/archive_range.h"
#include "core/settings_file.h"
#include "data/air_change_days.h"
#include "data/csv_export.h"
#include "data/data_quality.h"
#include "data/datasets.h"
#include "data/file_words.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "report/ventilation_pdf.h"
#include "seams/file_writer.h"

namespace cli {

int runReport(const Invocation &call, CliScreen &screen) {
  const Command *self = findCommand(kCommandReport);
  if (const int status = checkRecordSource(*self, call, TEXT_REPORT_NEEDS_SOURCE); status != EXIT_OK)
    return status;
  if (call.value(kOptionPdf).empty())
    return usage(self, TEXT_REPORT_NEEDS_PDF);
  // The profile asked for this report only; local.ini keeps its own.
  ReportProfile asked = reportSettings.profile;
  if (call.has(kOptionProfile) && !parseProfile(call.value(kOptionProfile), asked))
    return usage(self, fillText(TEXT_REPORT_BAD_PROFILE, INI_WORD_PROFILE[0], INI_WORD_PROFILE[1], INI_WORD_PROFILE[2],
                                INI_WORD_PROFILE[3], INI_WORD_PROFILE[4]));
  const std::string pdf = call.value(kOptionPdf), csv = call.value(kOptionCsv);
  if (call.has(kOptionCsv) && csv.empty())
    return usage(self, TEXT_CSV_NEEDS_FILE);
  for (const std::string &out : {pdf, csv})
    if (!out.empty())
      if (const int status = checkTarget(out, call.has(kOptionForce)); status != EXIT_OK)
        return status;

  RecordSource source;
  const int read = readRecordSource(*self, call, screen, source);
  if (read != EXIT_OK && read != EXIT_INCOMPLETE)
    return read;
  source.origin.made = QDateTime::currentDateTime();
  // What the report dialog keeps for the logger names it here too; a room
  // the archive keeps holds first.
  const HandoverNote note = handoverNote(source.origin.loggerId);
  if (!source.room.room) {
    source.origin.room = note.room;
    source.origin.building = note.building;
  }
  source.origin.author = reportSettings.author;
  source.origin.comment = note.comment;
  // A room's own hours and profile hold for its records; --profile above both.
  ReportSettings settings = source.room.room ? roomReportSettings(*source.room.room, reportSettings) : reportSettings;
  if (call.has(kOptionProfile))
    settings.profile = asked;
  VentilationReport figures = ventilationReport(source.records, source.rates, source.sampleRate, settings,
                                                source.origin.unit, co2Bands.threshold, source.period);
  figures.airChange = reportAirChange(figures, source.records, source.rates, source.sampleRate, settings.outdoorCo2,
                                      decayRoom(source.room, roomSettings, source.loggerId));

  const DataQuality quality = dataQuality(source.records, source.rates, source.sampleRate, settings.hours,
                                          settings.outdoorCo2, source.clock, source.period);

  const report::PdfResult written = report::writeVentilationPdf(
      pdf, figures, source.records, source.rates, source.origin, report::pageSizeFor(QLocale::system()), &quality);
  if (!written.ok)
    return notWritten(pdf, written.reason);
  const int *inCategory = figures.daysInCategory;
  if (settings.profile == ReportProfile::Categories)
    printLine(fillText(TEXT_REPORT_WRITTEN_CATEGORIES, figures.days.size(), pdf, written.pages, inCategory[1],
                       inCategory[2], inCategory[3], inCategory[4], inCategory[0]));
  else if (settings.profile == ReportProfile::GuideValues)
    printLine(fillText(TEXT_REPORT_WRITTEN_GUIDE_VALUES, figures.days.size(), pdf, written.pages));
  else
    printLine(figures.daysNoData > 0
                  ? fillText(TEXT_REPORT_WRITTEN_NO_DATA, figures.days.size(), pdf, written.pages, figures.daysMeeting,
                             figures.daysFailing, figures.daysIncomplete, figures.daysNoData)
                  : fillText(TEXT_REPORT_WRITTEN, figures.days.size(), pdf, written.pages, figures.daysMeeting,
                             figures.daysFailing, figures.daysIncomplete));
  if (!csv.empty()) {
    std::string reason;
    const CsvFormat format = csvFormatFor(exportSettings.csvStyle, QLocale::system());
    const std::string text =
        ventilationCsvText(figures, format, source.origin.unit) + dataQualityCsvText(quality, format);
    if (!writeWholeFile(csv, text, reason))
      return notWritten(csv, reason);
    printLine(fillText(TEXT_REPORT_CSV_WRITTEN, figures.days.size(), csv));
  }
  return read;
}

} // namespace cli
