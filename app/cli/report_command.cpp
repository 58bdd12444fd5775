// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/report_command.h"

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <cstring>

#include "app/cli/exit_status.h"
#include "app/cli/file_commands.h"
#include "app/cli/options.h"
#include "base/device_clock.h"
#include "core/archive_place.h"
#include "data/csv_export.h"
#include "data/datasets.h"
#include "data/file_writer.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "report/ventilation_pdf.h"

namespace cli {

namespace {

// "YYYY-MM-DD", or with a time of day ("YYYY-MM-DD HH:MM[:SS]" or with a T);
// a date alone is the day's start, or for the end of a range its last second.
bool parseMoment(const std::string &text, bool end, uint32_t &rtc) {
  std::string date = text.substr(0, text.find_first_of(" T"));
  std::string time =
      date.size() < text.size() ? text.substr(date.size() + 1) : std::string(end ? "23:59:59" : "00:00:00");
  if (time.size() == 5)
    time += ":00";
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8)
    return false;
  char d[16], t[16];
  std::snprintf(d, sizeof d, "%s", date.c_str());
  std::snprintf(t, sizeof t, "%s", time.c_str());
  return rtc2CRtcInOrder(DATE_FORMAT_YMD, d, t, &rtc) == 0;
}

struct Source {
  std::vector<VentilationRecord> records;
  int sampleRate = 0;
  report::ReportOrigin origin;
};

// A data file read as File > Open reads it.
int fromFile(CliScreen &screen, const std::string &path, Source &source) {
  const int loaded = loadDataFile(screen, path);
  if (loaded != EXIT_OK && loaded != EXIT_INCOMPLETE)
    return loaded;
  source.records = dataSetRecords(0);
  source.sampleRate = dataSets.eSampleRate[0];
  source.origin.loggerId.assign(dataSets.eId[0], strnlen(dataSets.eId[0], sizeof dataSets.eId[0]));
  source.origin.unit = isFahrenheit(dataSets.eUnit[0]) ? 'F' : 'C';
  source.origin.source = "data file " + path;
  return loaded;
}

int fromArchive(const Invocation &call, Source &source) {
  const std::string id = call.value("--logger");
  uint32_t from = 0, to = 0;
  if (!parseMoment(call.value("--from"), false, from))
    return usage(findCommand("report"), "--from needs a date YYYY-MM-DD [HH:MM[:SS]]");
  if (!parseMoment(call.value("--to"), true, to))
    return usage(findCommand("report"), "--to needs a date YYYY-MM-DD [HH:MM[:SS]]");
  if (to < from)
    return usage(findCommand("report"), "--to lies before --from");
  const ArchiveAccess access = runArchive();
  if (!access.ok())
    return report(EXIT_ARCHIVE, access.status == ArchiveStatus::Off
                                    ? std::string("no archive: [Archive] Database of local.ini is off")
                                    : "the archive " + archiveLocation() + " cannot be read: " + access.reason);
  const RangeResult range = records(*access.archive, id, from, to);
  if (!range.ok())
    return report(EXIT_ARCHIVE, "the archive " + archiveLocation() + " cannot be read: " + range.reason);
  if (range.records.empty())
    return report(EXIT_NOT_IN_ARCHIVE, "the archive holds no record of " + id + " from " + deviceTimeText(from) +
                                           " to " + deviceTimeText(to));
  source.records = range.records;
  source.sampleRate = sampleRateOfRecords(source.records);
  source.origin.loggerId = id;
  source.origin.unit = isFahrenheit(range.records.front().unit) ? 'F' : 'C';
  source.origin.source = "the archive " + archiveLocation() + ", " + deviceTimeText(from) + " to " + deviceTimeText(to);
  return EXIT_OK;
}

} // namespace

int runReport(const Invocation &call, CliScreen &screen) {
  const Command *self = findCommand("report");
  const bool archive = call.has("--logger");
  if (archive == !call.arguments.empty())
    return usage(self, archive ? "give a data file or --logger, not both" : "report needs FILE.txt or --logger ID");
  if (archive && (!call.has("--from") || !call.has("--to")))
    return usage(self, "--logger needs --from DATE and --to DATE");
  if (!archive && (call.has("--from") || call.has("--to")))
    return usage(self, "--from and --to choose a range of the archive, with --logger");
  if (call.arguments.size() > 1)
    return usage(self, "unexpected argument '" + call.arguments[1] + "'");
  if (call.value("--pdf").empty())
    return usage(self, "report needs --pdf FILE.pdf");
  const std::string pdf = call.value("--pdf"), csv = call.value("--csv");
  if (call.has("--csv") && csv.empty())
    return usage(self, "--csv needs FILE.csv");
  for (const std::string &out : {pdf, csv})
    if (!out.empty())
      if (const int status = checkTarget(out, call.has("--force")); status != EXIT_OK)
        return status;

  Source source;
  const int read = archive ? fromArchive(call, source) : fromFile(screen, call.arguments[0], source);
  if (read != EXIT_OK && read != EXIT_INCOMPLETE)
    return read;
  source.origin.made = QDateTime::currentDateTime();
  const VentilationReport figures = ventilationReport(source.records, source.sampleRate, reportSettings.hours,
                                                      reportSettings.criteria, co2Bands.threshold);

  const report::PdfResult written =
      report::writeVentilationPdf(pdf, figures, source.records, source.origin, report::pageSizeFor(QLocale::system()));
  if (!written.ok)
    return report(EXIT_FILE, pdf + ": " + (written.reason.empty() ? std::string("not written") : written.reason));
  std::printf("%d days written to %s (%d pages): %d meet both criteria, %d fail, %d incomplete\n",
              static_cast<int>(figures.days.size()), pdf.c_str(), written.pages, figures.daysMeeting,
              figures.daysFailing, figures.daysIncomplete);
  if (!csv.empty()) {
    std::string reason;
    const std::string text =
        ventilationCsvText(figures, csvFormatFor(exportSettings.csvStyle, QLocale::system()), source.origin.unit);
    if (!writeWholeFile(csv, text, reason))
      return report(EXIT_FILE, csv + ": " + (reason.empty() ? std::string("not written") : reason));
    std::printf("%d days written to %s\n", static_cast<int>(figures.days.size()), csv.c_str());
  }
  return read;
}

} // namespace cli
