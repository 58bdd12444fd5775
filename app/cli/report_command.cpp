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
#include "core/site_rooms.h"
#include "data/air_change_days.h"
#include "data/csv_export.h"
#include "data/data_quality.h"
#include "data/datasets.h"
#include "data/file_words.h"
#include "data/site_report.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "report/site_pdf.h"
#include "report/ventilation_pdf.h"
#include "seams/file_writer.h"

namespace cli {

namespace {

// The files a report writes: a CSV named when asked for, neither there
// unless --force replaces it.
int checkReportFiles(const Command *self, const Invocation &call) {
  // The two names are read together because the same rules hold for both. A CSV that was not asked
  // for reads as empty and passes through the loop below untouched.
  const std::string pdf = call.value(kOptionPdf), csv = call.value(kOptionCsv);
  // has() tells --csv given with an empty value, which is an error, from a report that wants no
  // CSV.
  if (call.has(kOptionCsv) && csv.empty())
    return usage(self, TEXT_CSV_NEEDS_FILE);
  // Both targets are checked before a record is read or a file written, so an existing CSV stops
  // the command before it has made a PDF without its table. The first status other than EXIT_OK
  // ends the loop.
  for (const std::string &out : {pdf, csv})
    if (!out.empty())
      if (const int status = checkTarget(out, call.has(kOptionForce)); status != EXIT_OK)
        return status;
  return EXIT_OK;
}

// Every room of the archive (or one building's) over the period, side by
// side: the PDF and, with --csv, one row per room.
int runSiteReport(const Command *self, const Invocation &call) {
  // Nothing further down looks at these, so they are refused here instead of being dropped without
  // a word.
  if (!call.arguments.empty() || call.has(kOptionLogger) || call.has(kOptionRecording) || call.has(kOptionProfile) ||
      call.has(kOptionUnit))
    return usage(self, TEXT_REPORT_SITE_FILE_OR_LOGGER);
  if (!call.has(kOptionFrom) || !call.has(kOptionTo))
    return usage(self, TEXT_REPORT_SITE_NEEDS_RANGE);
  if (call.value(kOptionPdf).empty())
    return usage(self, TEXT_REPORT_NEEDS_PDF);
  uint32_t from = 0, to = 0;
  // The flag says which end is read. A date without a time stands for its whole day, so the two
  // ends of one date differ.
  if (!parseRangeEnd(call.value(kOptionFrom), false, from))
    return usage(self, TEXT_REPORT_BAD_FROM);
  if (!parseRangeEnd(call.value(kOptionTo), true, to))
    return usage(self, TEXT_REPORT_BAD_TO);
  // Equal ends pass: a period may be a single moment.
  if (to < from)
    return usage(self, TEXT_REPORT_TO_BEFORE_FROM);
  const std::string pdf = call.value(kOptionPdf), csv = call.value(kOptionCsv);
  if (const int status = checkReportFiles(self, call); status != EXIT_OK)
    return status;
  const std::string building = call.value(kOptionBuilding);

  // The archive is opened after the arguments and the targets have passed, so a mistyped command
  // ends without touching it.
  const ArchiveAccess access = runArchive(ArchiveMode::Read);
  if (!access.ok())
    return report(EXIT_ARCHIVE, access.status == ArchiveStatus::Off
                                    ? std::string(TEXT_REPORT_NO_ARCHIVE)
                                    : fillText(TEXT_REPORT_ARCHIVE_UNREADABLE, shownArchiveLocation(), access.reason));
  const ReportPeriod period{from, to};
  const SiteRoomsResult rooms = readSiteRooms(*access.archive, building, period, reportSettings, roomSettings);
  if (!rooms.ok())
    return report(EXIT_ARCHIVE, fillText(TEXT_REPORT_ARCHIVE_UNREADABLE, shownArchiveLocation(), rooms.reason));
  // An archive that was read but holds no matching room has a status of its own, apart from one
  // that could not be read. The message names the building asked for or, without one, the archive.
  if (rooms.rooms.empty())
    return report(EXIT_NOT_IN_ARCHIVE,
                  fillText(TEXT_REPORT_SITE_NO_ROOM, building.empty() ? shownArchiveLocation() : building));
  const SiteReport site = siteReport(rooms.rooms, period);

  report::SiteOrigin origin;
  origin.building = building;
  origin.site = reportSettings;
  origin.source = fillText(TEXT_REPORT_SITE_SOURCE, shownArchiveLocation());
  origin.made = QDateTime::currentDateTime();
  // The PDF comes first; where it fails, the CSV is not tried.
  const report::PdfResult written = report::writeSitePdf(pdf, site, origin, report::pageSizeFor(QLocale::system()));
  if (!written.ok)
    return notWritten(pdf, written.reason);
  // Totals for the closing line over the rooms. Days without data leave the judged count: rooms
  // with 20 and 10 occupied days, of which 2 and 0 have no data and 5 and 1 fail, give 6 failing
  // of 28 judged.
  int failing = 0, judged = 0;
  for (const SiteRoomRow &r : site.rooms) {
    failing += r.daysFailing;
    judged += r.occupiedDays - r.daysNoData;
  }
  printLine(fillText(TEXT_REPORT_SITE_WRITTEN, site.rooms.size(), pdf, written.pages, failing, judged));
  if (!csv.empty()) {
    std::string reason;
    // A failure here returns the CSV's status, though the PDF is written and its line already
    // printed.
    if (!writeWholeFile(csv, siteCsvText(site, csvFormatFor(exportSettings.csvStyle, QLocale::system())), reason))
      return notWritten(csv, reason);
    printLine(fillText(TEXT_REPORT_SITE_CSV_WRITTEN, site.rooms.size(), csv));
  }
  return EXIT_OK;
}

} // namespace

// Checks options and targets first, then reads the records, works out the figures and writes the
// PDF before the CSV. With --site the whole run goes to runSiteReport, which takes none of the
// steps below.
int runReport(const Invocation &call, CliScreen &screen) {
  const Command *self = findCommand(kCommandReport);
  if (call.has(kOptionSite))
    return runSiteReport(self, call);
  if (call.has(kOptionBuilding))
    return usage(self, TEXT_REPORT_BUILDING_NEEDS_SITE);
  if (const int status = checkRecordSource(*self, call, TEXT_REPORT_NEEDS_SOURCE); status != EXIT_OK)
    return status;
  if (call.value(kOptionPdf).empty())
    return usage(self, TEXT_REPORT_NEEDS_PDF);
  // The profile asked for this report only; local.ini keeps its own.
  ReportProfile asked = reportSettings.profile;
  // asked starts as the configured profile, but it is used further down just when --profile was
  // given.
  if (call.has(kOptionProfile) && !parseProfile(call.value(kOptionProfile), asked))
    return usage(self, fillText(TEXT_REPORT_BAD_PROFILE, INI_WORD_PROFILE[0], INI_WORD_PROFILE[1], INI_WORD_PROFILE[2],
                                INI_WORD_PROFILE[3], INI_WORD_PROFILE[4]));
  const std::string pdf = call.value(kOptionPdf), csv = call.value(kOptionCsv);
  if (const int status = checkReportFiles(self, call); status != EXIT_OK)
    return status;

  RecordSource source;
  // EXIT_INCOMPLETE does not stop the report: it is made from the records there are, and the
  // status is kept for the last return.
  const int read = readRecordSource(*self, call, screen, source);
  if (read != EXIT_OK && read != EXIT_INCOMPLETE)
    return read;
  source.origin.made = QDateTime::currentDateTime();
  // A room's own hours and profile hold for its records; --profile above both.
  ReportSettings settings = source.room.room ? roomReportSettings(*source.room.room, reportSettings) : reportSettings;
  // This has to follow the choice of the room's settings, or the room's own profile would replace
  // the one asked for.
  if (call.has(kOptionProfile))
    settings.profile = asked;
  VentilationReport figures = ventilationReport(source.records, source.rates, source.sampleRate, settings,
                                                source.origin.unit, co2Bands.threshold, source.period);
  // The second step of the figures: it takes those just computed and puts its result into the same
  // object, so it must come before the PDF and the CSV are made from them.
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
    // One file holds both tables, the days and then the data quality, in one format so that
    // separator and decimal mark agree.
    const std::string text =
        ventilationCsvText(figures, format, source.origin.unit) + dataQualityCsvText(quality, format);
    if (!writeWholeFile(csv, text, reason))
      return notWritten(csv, reason);
    printLine(fillText(TEXT_REPORT_CSV_WRITTEN, figures.days.size(), csv));
  }
  // EXIT_OK or EXIT_INCOMPLETE: a script learns that records were left out even though the files
  // were written.
  return read;
}

} // namespace cli
