// SPDX-License-Identifier: GPL-3.0-or-later
// The ventilation report as a reader gets it: the PDF's pages, its words and
// figures as pdftotext extracts them, the chart's ink as pdftoppm draws the
// page; and ventarium-cli report of a data file and of an archive range, end
// to end, beside a local.ini of the test's own.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <qcustomplot.h>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "data/data_file.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "report/report_chart.h"
#include "report/ventilation_pdf.h"
#include "support/device_time.h"
#include "support/logic_fixture.h"
#include "support/ventilation_records.h"

namespace {

// A working week with one day of each kind: good air Monday and Friday, 21
// minutes above 2000 ppm on Tuesday, a mean of 1620 ppm on Wednesday, and the
// logger stopped at noon on Thursday.
Records week() {
  // Records are 60 s apart, so 480 of them fill 08:00 to 16:00, the occupied hours that the report
  // prints for a default OccupiedHours. The figures expected in the tests follow from these
  // counts, so a changed count or ppm value means new expected rows.
  Records r;
  append(r, at("2024-03-04", "08:00:00"), 480, 60, 600);
  append(r, at("2024-03-05", "08:00:00"), 120, 60, 700);
  // Tuesday's three runs join without a gap: 120 + 21 + 339 = 480 records, so the day stays at 100
  // %. Its mean is (459 × 700 + 21 × 2100) / 480 = 761.25, printed as 761, and the 21 records give
  // the 0:21 columns.
  append(r, at("2024-03-05", "10:00:00"), 21, 60, 2100);
  append(r, at("2024-03-05", "10:21:00"), 339, 60, 700);
  append(r, at("2024-03-06", "08:00:00"), 480, 60, 1620);
  // 240 of 480 possible records give the 50.0 % that makes Thursday incomplete instead of met or
  // failed.
  append(r, at("2024-03-07", "08:00:00"), 240, 60, 800);
  append(r, at("2024-03-08", "08:00:00"), 480, 60, 650);
  return r;
}

// The status stays at -1 when a tool was not found, so a missing program can't pass for one that
// ended with 0.
struct Tool {
  int status = -1;
  QString out;
};

// Failures are recorded with non-fatal checks because a helper that returns a value can't use
// ASSERT. A missing tool therefore gives an empty result, and the caller's own expectations go on
// to fail as well.
Tool runTool(const char *name, const QStringList &args) {
  const QString tool = QStandardPaths::findExecutable(name);
  if (tool.isEmpty()) {
    ADD_FAILURE() << name << " is missing: scripts/install-deps.sh installs poppler-utils";
    return {};
  }
  QProcess p;
  p.start(tool, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << name;
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// Returns -1 when pdfinfo printed no page count, a value no expected count equals.
int pageCount(const QString &pdf) {
  const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(runTool("pdfinfo", {pdf}).out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pageSize(const QString &pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression("Page size:[^(]*\\((\\w+)\\)").match(runTool("pdfinfo", {pdf}).out);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Page 0 stands for the whole document. The -layout option keeps the columns of a table row on one
// line, which the row patterns in the tests depend on, and the final "-" sends the text to
// standard output.
QString pageText(const QString &pdf, int page = 0) {
  QStringList args{"-layout"};
  if (page > 0)
    args << "-f" << QString::number(page) << "-l" << QString::number(page);
  return runTool("pdftotext", args << pdf << "-").out;
}

// A pixel of a band's colour or a series', not the black, grey and white of
// text, grid and paper.
bool coloured(QRgb p) { return QColor(p).hsvSaturation() > 60 && QColor(p).value() > 60; }

// The limits are fractions of the page height, so they hold at any resolution. Only the middle
// three fifths of the width count, which leaves the margins and what stands near them out of the
// share. A band without pixels gives 0 and avoids a division by zero.
double colouredShare(const QImage &page, double fromY, double toY) {
  int hits = 0, all = 0;
  for (int y = int(page.height() * fromY); y < int(page.height() * toY); ++y)
    for (int x = page.width() / 5; x < page.width() * 4 / 5; ++x, ++all)
      hits += coloured(page.pixel(x, y));
  return all ? double(hits) / all : 0;
}

class ReportTest : public LogicTest {
protected:
  void SetUp() override {
    startAutomatically = false;
    LogicTest::SetUp();
    // Set after the base set-up, so that this choice stands last. The expected texts have dates
    // with the year first.
    sLocal.dateFormat = DATE_FORMAT_YMD;
  }
  QString file(const char *name) const { return programDir.filePath(name); }

  // The date and time are fixed, so the "Made on" line reads the same on every run.
  report::ReportOrigin origin() const {
    return {"QX-314", "CO2 logger", "a test's records", 'C', QDateTime(QDate(2024, 3, 9), QTime(12, 0))};
  }

  report::PdfResult write(const Records &records, const OccupiedHours &hours, const QString &path,
                          QPageSize::PageSizeId size = QPageSize::A4) {
    const VentilationReport figures = ventilationReport(records, 60, hours, VentilationCriteria{}, kThresholds);
    return report::writeVentilationPdf(path.toStdString(), figures, records, {}, origin(), size);
  }

  QImage firstPage(const QString &pdf) {
    // At 50 dots per inch an A4 page is about 585 pixels high, enough to measure areas of colour.
    // pdftoppm adds a page number to the given prefix, and its padding depends on the number of
    // pages, so the picture is looked up by pattern and not by a fixed name.
    const Tool t = runTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1", pdf, file("page")});
    EXPECT_EQ(t.status, 0);
    const QStringList names = QDir(programDir.path()).entryList({"page*.png"}, QDir::Files);
    return names.isEmpty() ? QImage() : QImage(programDir.filePath(names[0])).convertToFormat(QImage::Format_RGB32);
  }

  // A command that cannot report: its status, its reason on stderr, and no
  // PDF (each case names n.pdf).
  void expectRefused(const QStringList &args, int status, const char *says) {
    SCOPED_TRACE(says);
    QString err;
    const Tool failed = cli(args, &err);
    EXPECT_EQ(failed.status, status);
    EXPECT_TRUE(err.contains(says)) << err.toStdString();
    EXPECT_FALSE(QFile::exists(file("n.pdf")));
  }

  // A copy of the command of its own, so that it reads the test's local.ini.
  Tool cli(const QStringList &args, QString *err = nullptr) {
    // The copy is made once per test directory and used again by later calls, since QFile::copy
    // refuses to overwrite an existing file.
    const QString copy = file("ventarium-cli");
    if (!QFile::exists(copy)) {
      EXPECT_TRUE(QFile::copy(VENTARIUM_CLI_PATH, copy));
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without a display in its environment, the command has to make the PDF on a machine with no
    // screen, whatever the desktop running the test offers.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM"); // the command chooses the offscreen platform itself
    // A fixed locale keeps the output independent of the user's language settings, and its UTF-8
    // encoding suits ° or other non-ASCII characters.
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(copy, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    // Standard error replaces the caller's string on each call, so a message from an earlier run
    // can't satisfy a later check.
    if (err)
      *err = QString::fromLocal8Bit(p.readAllStandardError());
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput())};
  }
};

TEST_F(ReportTest, VerdictsAndFailingFiguresReadBack) {
  ASSERT_TRUE(write(week(), OccupiedHours{}, file("week.pdf")).ok);
  EXPECT_EQ(pageCount(file("week.pdf")), 1);
  const QString text = pageText(file("week.pdf"));
  const std::string s = text.toStdString();
  EXPECT_TRUE(text.contains("Logger: QX-314 (CO2 logger)")) << s;
  EXPECT_TRUE(text.contains("Sample rate: 60 s (00:01:00)")) << s;
  EXPECT_TRUE(text.contains("Occupied hours: Mon-Fri, 08:00-16:00")) << s;
  EXPECT_TRUE(text.contains("Verdict: 2 of 5 days meet both criteria (40.0 %); 2 fail, 1 incomplete.")) << s;
  // Each day's row: its figures, the marked one, its verdict.
  const struct {
    const char *row;
  } rows[] = {
      {"2024-03-04 +Mon +480 +100 % +600 +600 .* meets"},
      {"2024-03-05 +Tue +480 +100 % +761 +2100 +0:21:00 +0:21:00 +0:21:00 +\\*0:21:00 .* \\*fails"},
      {"2024-03-06 +Wed +480 +100 % +\\*1620 +1620 +8:00:00 +8:00:00 +0:00:00 +0:00:00 .* \\*fails"},
      {"2024-03-07 +Thu +240 +\\*50.0 % +800 .* incomplete"},
      {"2024-03-08 +Fri +480 +100 % +650 .* meets"},
  };
  for (const auto &r : rows)
    EXPECT_TRUE(text.contains(QRegularExpression(r.row))) << r.row << "\n" << s;
  EXPECT_TRUE(text.contains("Made on 2024-03-09 12:00 by Ventarium " VENTARIUM_VERSION " from a test's records.")) << s;
  EXPECT_TRUE(text.contains("Page 1 of 1")) << s;

  // The chart's bands and lines lie between the head and the table; the
  // table below is ink of text only.
  const QImage page = firstPage(file("week.pdf"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(colouredShare(page, 0.27, 0.42), 0.5);
  EXPECT_LT(colouredShare(page, 0.50, 0.90), 0.01);
}

// What the page says of each kind of day: a run of 20:05 is not cut to look
// like 20 minutes; a day of one record shows its mean unjudged; days asked
// without records are no data, in the table and in the sum; the rule of an
// incomplete day and of error values in runs is said; and a range of two
// downloads names both rates.
TEST_F(ReportTest, EachKindOfDayReadsAsItWasJudged) {
  Records r;
  append(r, at("2024-03-04", "08:00:00"), 1440, 5, 700);
  append(r, at("2024-03-04", "10:00:00"), 241, 5, 2100);
  append(r, at("2024-03-04", "10:20:05"), 5760 - 1440 - 241, 5, 700);
  std::vector<int32_t> rates(r.size(), 5);
  append(r, at("2024-03-05", "10:00:00"), 1, 60, 1800);
  append(r, at("2024-03-08", "08:00:00"), 480, 60, 650);
  rates.resize(r.size(), 60);
  const ReportPeriod asked{at("2024-03-04", "00:00:00"), at("2024-03-08", "23:59:59")};
  const VentilationReport figures =
      ventilationReport(r, rates, 5, OccupiedHours{}, VentilationCriteria{}, kThresholds, asked);
  const report::PdfResult written =
      report::writeVentilationPdf(file("kinds.pdf").toStdString(), figures, r, rates, origin(), QPageSize::A4);
  ASSERT_TRUE(written.ok) << written.reason;
  const QString text = pageText(file("kinds.pdf"));
  const std::string s = text.toStdString();
  EXPECT_TRUE(text.contains("Sample rates: 5 s (00:00:05) to 60 s (00:01:00), each record at the rate of its "
                            "download"))
      << s;
  EXPECT_TRUE(text.contains("Verdict: 5 days asked, 2 with no data; 1 meet both criteria (20.0 %), 1 fail, 1 "
                            "incomplete."))
      << s;
  const char *rows[] = {
      "2024-03-04 +Mon +5760 +100 % +\\d+ +2100 +0:20:05 +0:20:05 +0:20:05 +\\*0:20:05 .* \\*fails",
      "2024-03-05 +Tue +1 +\\*0.2 % +1800 +1800 +0:01:00 +0:01:00 +0:00:00 +0:00:00 .* incomplete",
      "2024-03-06 +Wed +0 +\\*0.0 % +- +- .* no data",
      "2024-03-07 +Thu +0 +\\*0.0 % +- +- .* no data",
      "2024-03-08 +Fri +480 +100 % +650 +650 .* meets",
  };
  for (const char *row : rows)
    EXPECT_TRUE(text.contains(QRegularExpression(row))) << row << "\n" << s;
  // pdftotext breaks the sentences where the page does.
  const QString flowing = text.simplified();
  for (const char *said :
       {"is incomplete: it fails only by a run above 2000 ppm already longer than 20 minutes among its records, and "
        "its mean is shown but not judged.",
        "A run above a level goes on across error values, which are not counted as time above it.",
        "A run that goes on past midnight counts whole on each day it touches."})
    EXPECT_TRUE(flowing.contains(said)) << said << "\n" << s;
}

// The chart breaks its line where records are missing by each record's own
// rate: a day at one a minute beside one at 5 s is two unbroken stretches.
TEST_F(ReportTest, TheChartBreaksItsLineByEachRecordsRate) {
  Records r;
  append(r, at("2024-03-04", "08:00:00"), 480, 60, 700);
  std::vector<int32_t> rates(r.size(), 60);
  append(r, at("2024-03-05", "08:00:00"), 5760, 5, 800);
  rates.resize(r.size(), 5);
  QCustomPlot plot;
  report::buildVentilationChart(plot, r, rates, 5, kThresholds, 'C');
  int breaks = 0;
  for (const QCPGraphData &point : *plot.graph(0)->data())
    breaks += std::isnan(point.value) ? 1 : 0;
  EXPECT_EQ(breaks, 1);
}

// Hours across midnight say so.
TEST_F(ReportTest, NightsAreSaidToCountOnTheDayTheyStart) {
  OccupiedHours nights;
  nights.fromMinute = 22 * 60;
  nights.toMinute = 6 * 60;
  Records r;
  append(r, at("2024-03-04", "22:00:00"), 480, 60, 700);
  ASSERT_TRUE(write(r, nights, file("nights.pdf")).ok);
  const QString text = pageText(file("nights.pdf"));
  EXPECT_TRUE(text.contains("Occupied hours: Mon-Fri, 22:00-06:00, each night counted on the day it starts"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("2024-03-04 +Mon +480 +100 % +700 .* meets"))) << text.toStdString();
}

// Where the records came from is said whole, however long its words: an
// archive deep in a site's folders once ran off the page's edge.
TEST_F(ReportTest, TheLastLineNamesTheSourceWhole) {
  Records r;
  append(r, at("2024-03-04", "08:00:00"), 480, 60, 700);
  report::ReportOrigin longOrigin = origin();
  longOrigin.source = "the archive /srv/site/" + std::string(120, 'x') + "/end-of-the-path/archive.sqlite, " +
                      "2024-03-04 00:00 to 2024-03-04 23:59";
  const VentilationReport figures = ventilationReport(r, 60, OccupiedHours{}, VentilationCriteria{}, kThresholds);
  ASSERT_TRUE(
      report::writeVentilationPdf(file("long.pdf").toStdString(), figures, r, {}, longOrigin, QPageSize::A4).ok);
  const QString text = pageText(file("long.pdf")).simplified();
  EXPECT_TRUE(text.contains("end-of-the-path/archive.sqlite, 2024-03-04 00:00 to 2024-03-04 23:59."))
      << text.toStdString();
}

// A long period runs over pages, each with the table's header; the last line
// comes once, on the last page, and every page counts them all.
TEST_F(ReportTest, LongPeriodRepeatsTheHeaderOnEveryPage) {
  OccupiedHours all;
  std::fill(all.weekday, all.weekday + 7, true);
  Records r;
  append(r, at("2024-01-01", "00:00:00"), 150 * 144, 600, 700);
  const VentilationReport figures = ventilationReport(r, 600, all, VentilationCriteria{}, kThresholds);
  const report::PdfResult written =
      report::writeVentilationPdf(file("long.pdf").toStdString(), figures, r, {}, origin(), QPageSize::A4);
  ASSERT_TRUE(written.ok) << written.reason;
  const int pages = pageCount(file("long.pdf"));
  EXPECT_GE(pages, 3);
  EXPECT_EQ(written.pages, pages);
  QString rows;
  for (int p = 1; p <= pages; ++p) {
    const QString text = pageText(file("long.pdf"), p);
    // The day table's header, or the profile and comfort table's after it.
    EXPECT_TRUE(text.contains(QRegularExpression("Date +Day +(Records|Temp)"))) << "page " << p;
    EXPECT_TRUE(text.contains(QString("Page %1 of %2").arg(p).arg(pages))) << "page " << p;
    EXPECT_EQ(text.contains("Made on"), p == pages) << "page " << p;
    rows += text;
  }
  // Every day once in each table, in order.
  EXPECT_EQ(rows.count(QRegularExpression("\\n *20\\d\\d-\\d\\d-\\d\\d ")), 2 * 150);
  EXPECT_TRUE(rows.contains(QRegularExpression("2024-05-29 +Wed")));
}

// Two weeks archived in three downloads of a CO2 sensor that reads 80 ppm
// low, with an hour of a Wednesday missing: the report's data-quality
// section says each, and why it tells no clock drift.
TEST_F(ReportTest, CommandLineReportSaysTheDataQuality) {
  const std::string database = file("archive.sqlite").toStdString();
  const uint32_t start = at("2024-03-04", "00:00:00"), end = at("2024-03-18", "00:00:00");
  const uint32_t gapFrom = at("2024-03-06", "10:00:00"), gapTo = at("2024-03-06", "11:00:00");
  {
    ArchiveResult opened = openArchive(database);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    const uint32_t parts[] = {start, at("2024-03-09", "00:00:00"), at("2024-03-14", "00:00:00"), end};
    for (int k = 0; k < 3; ++k) {
      std::vector<ArchiveRecord> records;
      for (uint32_t t = parts[k]; t < parts[k + 1]; t += 300) {
        if (t >= gapFrom && t < gapTo)
          continue;
        const uint32_t second = t % 86400;
        const bool occupied = second >= 8 * 3600 && second < 16 * 3600;
        records.push_back({t, 21.0, occupied ? 900.0 : 340.0, 40.0, 'C'});
      }
      DownloadInfo info;
      info.loggerId = "QX-314";
      info.sampleRate = 300;
      info.startDeviceTime = records.front().deviceTime;
      info.announced = info.received = static_cast<int>(records.size());
      info.utcOffsetSeconds = 3600;
      // The status came 100 s after the newest record, by a PC an hour
      // ahead of UTC whose clock the logger's keeps to: the status puts the
      // logger's clock between 0 and 300 s past its newest record, 150 s
      // give or take 150, and so 50 s ahead.
      info.loggerClock = records.back().deviceTime;
      info.statusUtc = int64_t(records.back().deviceTime) + 946684800 - 3600 + 100;
      info.whenUtc = *info.statusUtc + 60;
      ASSERT_TRUE(storeDownload(*opened.archive, info, records).ok());
    }
  }
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database + "\r\n");
  QString err;
  const Tool r = cli({"report", "--logger", "QX-314", "--from", "2024-03-04", "--to", "2024-03-17", "--pdf",
                      file("quality.pdf"), "--csv", file("quality.csv")},
                     &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();
  // pdftotext keeps the section's lines, each wrapped where the page does.
  const QString text = pageText(file("quality.pdf")).simplified();
  for (const char *says : {
           "Data quality",
           "Occupied hours without records: 1:00:00 of 80:00:00, in one gap.",
           "Gap from 2024-03-06 10:00 to 2024-03-06 11:00 (1:00:00).",
           "against 420 ppm outdoors.",
           "The CO2 sensor may need calibration: its lowest baseline is 80 ppm below the outdoor level.",
           "The logger's clock at the download of 2024-03-17 23:56: 50 s ahead of the PC's (give or take 150 s).",
           "Clock drift: not told, the downloads lie too close together to measure it at a sample rate of 300 s.",
       })
    EXPECT_TRUE(text.contains(says)) << says << "\n" << text.toStdString();
  QFile csv(file("quality.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray rows = csv.readAll();
  // After the day table and an empty row.
  EXPECT_TRUE(rows.contains("\r\n\r\nData quality,From,To,Value\r\n")) << rows.toStdString();
  EXPECT_TRUE(rows.contains("\r\nGap without records,2024-03-06T10:00:00,2024-03-06T11:00:00,1:00:00\r\n"))
      << rows.toStdString();
  EXPECT_TRUE(rows.contains("\r\nCO2 sensor calibration,,,may be needed\r\n")) << rows.toStdString();
  EXPECT_TRUE(rows.contains("\r\nLogger clock ahead of PC (s),2024-03-17T23:56:40,,50\r\n")) << rows.toStdString();

  // Against an outdoor level of 380 ppm, 340 ppm is within the tolerance.
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database + "\r\n\r\n[Report]\r\nOutdoorCO2 = 380\r\n");
  ASSERT_EQ(
      cli({"report", "--logger", "QX-314", "--from", "2024-03-04", "--to", "2024-03-17", "--pdf", file("outdoor.pdf")},
          &err)
          .status,
      0)
      << err.toStdString();
  const QString lower = pageText(file("outdoor.pdf")).simplified();
  EXPECT_TRUE(lower.contains("against 380 ppm outdoors.")) << lower.toStdString();
  EXPECT_TRUE(lower.contains("The baseline gives no sign that the CO2 sensor needs calibration."))
      << lower.toStdString();
}

TEST_F(ReportTest, PaperByLocale) {
  // Territory decides, not language: fr_CA gets Letter and fr_FR gets A4, and the same holds for
  // en_US and en_GB. The "C" locale, which names no country, gets A4.
  for (const char *letter : {"en_US", "en_CA", "es_MX", "fr_CA"})
    EXPECT_EQ(report::pageSizeFor(QLocale(letter)), QPageSize::Letter) << letter;
  for (const char *a4 : {"en_GB", "de_DE", "fr_FR", "en_AU", "C"})
    EXPECT_EQ(report::pageSizeFor(QLocale(a4)), QPageSize::A4) << a4;
  ASSERT_TRUE(write(week(), OccupiedHours{}, file("letter.pdf"), QPageSize::Letter).ok);
  EXPECT_EQ(pageSize(file("letter.pdf")), "letter");
}

TEST_F(ReportTest, CommandLineReportOfTheExampleFile) {
  writeIni(defaultIni + "[Archive]\r\nDatabase = off\r\n\r\n[Report]\r\nHours = all\r\n");
  QString err;
  const Tool r =
      cli({"report", FIXTURES_DIR "/data_file_example.txt", "--pdf", file("example.pdf"), "--csv", file("example.csv")},
          &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();
  EXPECT_EQ(r.out, "1 days written to " + file("example.pdf") +
                       " (1 pages): 0 meet both criteria, 0 fail, 1 "
                       "incomplete\n1 days written to " +
                       file("example.csv") + "\n");
  const QString text = pageText(file("example.pdf"));
  EXPECT_TRUE(text.contains("Logger: QX-314")) << text.toStdString();
  EXPECT_TRUE(text.contains("Occupied hours: Mon-Fri, all hours")) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("2024-03-05 +Tue +3 +\\*0.1 % +826 +1236 .* 2 incomplete")))
      << text.toStdString();
  EXPECT_TRUE(text.contains("from data file " FIXTURES_DIR "/data_file_example.txt.")) << text.toStdString();
  // A data file tells nothing of the logger's clock.
  EXPECT_TRUE(text.contains("Data quality")) << text.toStdString();
  EXPECT_TRUE(text.contains("The logger's clock: not known")) << text.toStdString();
  QFile csv(file("example.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = csv.readAll().split('\n');
  ASSERT_GE(lines.size(), 3); // the day table, then the data quality's rows
  EXPECT_TRUE(lines[1].startsWith("2024-03-05,Tue,3,0.1,826,1236,0:01:00,")) << lines[1].toStdString();
  // Three records hold no decay, of either kind.
  EXPECT_TRUE(lines[1].endsWith(",2,incomplete,100.0,100.0,0,0,,,,no decay,0,0,,,,no decay\r"))
      << lines[1].toStdString();
}

// --profile judges by another profile than local.ini's, for this report only:
// the first page names it and its levels, the summary gives its figures, the
// days their shares, and a profile the command does not know is refused.
TEST_F(ReportTest, CommandLineReportByProfile) {
  writeIni(defaultIni + "[Archive]\r\nDatabase = off\r\n\r\n[Report]\r\nProfile = school-natural\r\n"
                        "OutdoorCO2 = 400\r\nTemperature Band = 68-78.8 F\r\n");
  // A Monday at 1100 ppm for three hours, then 600 ppm: 700 ppm above the
  // outdoor air, category II, for 37.5 % of the day, I for the rest.
  Records monday;
  append(monday, at("2024-03-04", "08:00:00"), 180, 60, 1100);
  append(monday, at("2024-03-04", "11:00:00"), 300, 60, 600);
  const QString data = file("monday.txt");
  {
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    std::vector<uint32_t> times;
    std::vector<double> values[3];
    for (const VentilationRecord &x : monday) {
      times.push_back(x.deviceTime);
      values[0].push_back(x.temperature);
      values[1].push_back(x.co2);
      values[2].push_back(x.humidity);
    }
    DataFileHeader header;
    std::snprintf(header.id, sizeof header.id, "QX-314");
    header.sampleRate = 60;
    header.length = 3 * static_cast<int>(times.size());
    const RecordsView view{
        times.data(), {values[0].data(), values[1].data(), values[2].data()}, static_cast<int>(times.size()), 'C'};
    f.write(QByteArray::fromStdString(buildDataFileText(header, view, "2024-03-05")));
  }
  const struct {
    const char *profile; // none: local.ini's
    const char *printed; // after the days and the file
    std::vector<const char *> says;
  } cases[] = {
      {nullptr,
       " (1 pages): 1 meet both criteria, 0 fail, 0 incomplete\n",
       {"Profile: schools, natural ventilation", "mean of the occupied hours below 1500 ppm",
        "Verdict: 1 of 1 days meet both criteria"}},
      {"school-mechanical",
       " (1 pages): 1 meet both criteria, 0 fail, 0 incomplete\n",
       {"Profile: schools, mechanical ventilation", "below 1000 ppm, and never above 1500 ppm for more than 20",
        "Verdict: 1 of 1 days meet both criteria"}},
      {"Categories",
       " (1 pages): 0 in category I, 1 in II, 0 in III, 0 in IV, 0 in none\n",
       {"Profile: categories above outdoor CO2", "outdoor level of 400 ppm: I up to 550 ppm",
        "Categories: 0 of 1 days in I, 1 in II, 0 in III, 0 in IV; 0 in none", "Profile and comfort, day by day",
        "62.5", "37.5"}},
      {"guide-values",
       " (1 pages) with the guide values' shares\n",
       {"Profile: guide values",
        "Guide values over the 1 days: 62.5 % of the occupied time with records below 1000 ppm, "
        "37.5 % from 1000 to 2000 ppm, 0.0 % above 2000 ppm."}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.profile ? c.profile : "local.ini's");
    const QString pdf = file((std::string("monday-") + (c.profile ? c.profile : "ini") + ".pdf").c_str());
    QStringList args = {"report", data, "--pdf", pdf};
    if (c.profile)
      args << "--profile" << c.profile;
    QString err;
    const Tool r = cli(args, &err);
    ASSERT_EQ(r.status, 0) << err.toStdString();
    EXPECT_EQ(r.out, "1 days written to " + pdf + c.printed);
    const QString text = pageText(pdf).simplified();
    for (const char *said : c.says)
      EXPECT_TRUE(text.contains(QString(said).simplified())) << said << "\n" << text.toStdString();
    // The band local.ini gives in °F, judged in the records' °C.
    EXPECT_TRUE(text.contains("Comfort: the shares of the occupied time with records from 20 to 26 °C"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("The logger's air temperature stands in for the operative temperature"));
  }
  QString err;
  EXPECT_EQ(cli({"report", data, "--pdf", file("x.pdf"), "--profile", "school"}, &err).status, 2);
  EXPECT_TRUE(err.contains("--profile needs one of school-natural, school-mechanical, categories, guide-values or "
                           "custom"))
      << err.toStdString();
  EXPECT_FALSE(QFile::exists(file("x.pdf")));
}

// An archive of two loggers over three days: the range of one logger, by the
// logger's dates, with the sample rate its records show.
TEST_F(ReportTest, CommandLineReportOfAnArchiveRange) {
  const std::string database = file("archive.sqlite").toStdString();
  {
    ArchiveResult opened = openArchive(database);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    for (const char *id : {"QX-314", "OTHER"}) {
      DownloadInfo info;
      info.loggerId = id;
      info.sampleRate = 120;
      info.startDeviceTime = at("2024-03-04", "00:00:00");
      std::vector<ArchiveRecord> records;
      for (uint32_t t = info.startDeviceTime; t < at("2024-03-07", "00:00:00"); t += 120)
        records.push_back({t, 22.0, std::string(id) == "OTHER" ? 2500.0 : 900.0, 40.0, 'C'});
      records[400].co2 = 1700; // Monday 13:20, within the hours
      info.announced = info.received = static_cast<int>(records.size());
      ASSERT_TRUE(storeDownload(*opened.archive, info, records).ok());
    }
  }
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database + "\r\n");
  QString err;
  const Tool r = cli(
      {"report", "--logger", "QX-314", "--from", "2024-03-04", "--to", "2024-03-05", "--pdf", file("range.pdf")}, &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();
  EXPECT_TRUE(r.out.startsWith("2 days written to " + file("range.pdf") + " (2 pages): 2 meet both criteria"))
      << r.out.toStdString();
  const QString text = pageText(file("range.pdf"));
  EXPECT_TRUE(text.contains("Sample rate: 120 s (00:02:00)")) << text.toStdString();
  EXPECT_TRUE(text.contains("Period: 2024-03-04 00:00 to 2024-03-05 23:58 (1440 records, 2 occupied days)"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("2024-03-04 +Mon +240 +100 % +903 +1700 +0:02:00 +0:02:00")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("2024-03-05 +Tue +240 +100 % +900 +900 +0:00:00")))
      << text.toStdString();
  EXPECT_FALSE(text.contains("2024-03-06")) << text.toStdString();

  // Every day asked is listed, those past the records with no data.
  const Tool week = cli({"report", "--logger", "QX-314", "--from", "2024-03-04", "--to", "2024-03-08", "--pdf",
                         file("week.pdf"), "--csv", file("week.csv")},
                        &err);
  ASSERT_EQ(week.status, 0) << err.toStdString();
  EXPECT_TRUE(week.out.startsWith("5 days written to " + file("week.pdf") +
                                  " (2 pages): 3 meet both criteria, 0 fail, 0 incomplete, 2 with no data\n"))
      << week.out.toStdString();
  const QString weekText = pageText(file("week.pdf"));
  EXPECT_TRUE(weekText.contains("Verdict: 5 days asked, 2 with no data; 3 meet both criteria (60.0 %), 0 fail, 0 "
                                "incomplete."))
      << weekText.toStdString();
  for (const char *row : {"2024-03-07 +Thu +0 +\\*0.0 % +- .* no data", "2024-03-08 +Fri +0 +\\*0.0 % +- .* no data"})
    EXPECT_TRUE(weekText.contains(QRegularExpression(row))) << row << "\n" << weekText.toStdString();
  QFile csv(file("week.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_TRUE(csv.readAll().contains("\r\n2024-03-08,Fri,0,0.0,,,")) << "the CSV lists the day too";

  // What cannot be reported says so on one line, with its status.
  const struct {
    QStringList args;
    int status;
    const char *says;
  } failures[] = {
      {{"report", "--logger", "NONE", "--from", "2024-03-04", "--to", "2024-03-05", "--pdf", file("n.pdf")},
       11,
       "the archive holds no record of NONE"},
      {{"report", "--logger", "QX-314", "--from", "2024-03-04", "--pdf", file("n.pdf")}, 2, "--logger needs --from"},
      {{"report", "--logger", "QX-314", "--from", "4.3.2024", "--to", "2024-03-05", "--pdf", file("n.pdf")},
       2,
       "--from needs a date"},
      {{"report", FIXTURES_DIR "/data_file_example.txt"}, 2, "report needs --pdf"},
      {{"report", "--pdf", file("n.pdf")}, 2, "report needs FILE.txt or --logger ID"},
      {{"report", FIXTURES_DIR "/matrix_binary_garbage.txt", "--pdf", file("n.pdf")}, 8, "not a data file"},
      {{"report", FIXTURES_DIR "/data_file_example.txt", "--pdf", file("range.pdf")}, 6, "exists; --force"},
  };
  for (const auto &f : failures)
    expectRefused(f.args, f.status, f.says);
}

// The site report of three rooms in two buildings, one of them a logger
// joined to its earlier name: ranked worst first in the PDF and the CSV, the
// heat map's days, one building alone, and the options that do not go with
// it refused.
TEST_F(ReportTest, CommandLineSiteReportRanksTheRooms) {
  const std::string database = file("archive.sqlite").toStdString();
  {
    ArchiveResult opened = openArchive(database);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    // Monday to Friday, 08:00 to 16:00 at a minute: each day's CO2.
    const auto store = [&](const char *id, const char *from, int days, const std::vector<double> &co2) {
      DownloadInfo info;
      info.loggerId = id;
      info.sampleRate = 60;
      info.startDeviceTime = at(from, "08:00:00");
      std::vector<ArchiveRecord> records;
      for (int d = 0; d < days; ++d)
        for (int m = 0; m < 480; ++m)
          records.push_back({info.startDeviceTime + static_cast<uint32_t>(d * 86400 + m * 60), 22.0,
                             co2[static_cast<size_t>(d)], 40.0, 'C'});
      info.announced = info.received = static_cast<int>(records.size());
      ASSERT_TRUE(storeDownload(*opened.archive, info, records).ok());
    };
    store("QX-314", "2024-03-04", 2, {1700, 1700});
    store("R-4B", "2024-03-06", 3, {1700, 800, 800});
    store("HALL", "2024-03-04", 5, {700, 700, 700, 700, 700});
    store("LAB", "2024-03-04", 5, {900, 1600, 900, 900, 900});
    ASSERT_TRUE(joinLogger(*opened.archive, "R-4B", "QX-314").ok());
    ASSERT_TRUE(setRoom(*opened.archive, "R-4B", Room{"4B", "North"}).ok());
    ASSERT_TRUE(setRoom(*opened.archive, "HALL", Room{"Hall", "South"}).ok());
    ASSERT_TRUE(setRoom(*opened.archive, "LAB", Room{"Lab", "North"}).ok());
  }
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database + "\r\n");
  QString err;
  const Tool r = cli({"report", "--site", "--from", "2024-03-04", "--to", "2024-03-10", "--pdf", file("site.pdf"),
                      "--csv", file("site.csv")},
                     &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();
  EXPECT_EQ(r.out, "3 rooms written to " + file("site.pdf") +
                       " (2 pages): 4 of 15 judged days fail\n3 rooms written to " + file("site.csv") + "\n");
  const QString first = pageText(file("site.pdf"), 1);
  EXPECT_TRUE(first.contains("Period: 2024-03-04 to 2024-03-10, 3 rooms, 4 days that failed of 15 judged."))
      << first.toStdString();
  const QString ranking = "1 +4B \\(North\\) +R-4B / QX-314 +3 of 5 +60 +1340 .*\n"
                          " +2 +Lab \\(North\\) +LAB +1 of 5 +20 +1040 .*\n"
                          " +3 +Hall \\(South\\) +HALL +0 of 5 +0 +700 ";
  EXPECT_TRUE(first.contains(QRegularExpression(ranking))) << first.toStdString();
  const QString map = pageText(file("site.pdf"), 2);
  for (const char *row : {"1 4B +x x x \\+ \\+\n", "2 Lab +\\+ x \\+ \\+ \\+\n", "3 Hall +\\+ \\+ \\+ \\+ \\+\n"})
    EXPECT_TRUE(map.contains(QRegularExpression(row))) << row << "\n" << map.toStdString();
  QFile csv(file("site.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QList<QByteArray> rows = csv.readAll().split('\n');
  ASSERT_EQ(rows.size(), 5); // the header, three rooms, the empty end
  EXPECT_TRUE(rows[1].startsWith("1,North,4B,R-4B / QX-314,custom,5,2,3,0,0,60.0,1340,")) << rows[1].toStdString();
  EXPECT_TRUE(rows[3].startsWith("3,South,Hall,HALL,")) << rows[3].toStdString();

  const Tool south = cli({"report", "--site", "--building", "South", "--from", "2024-03-04", "--to", "2024-03-10",
                          "--pdf", file("south.pdf")},
                         &err);
  ASSERT_EQ(south.status, 0) << err.toStdString();
  EXPECT_TRUE(south.out.startsWith("1 rooms written to")) << south.out.toStdString();
  EXPECT_TRUE(pageText(file("south.pdf"), 1).contains("Site ventilation report: building South"));

  const struct {
    QStringList args;
    int status;
    const char *says;
  } failures[] = {
      {{"report", "--site", "--from", "2024-03-04", "--pdf", file("n.pdf")}, 2, "--site needs --from and --to"},
      {{"report", "--site", "--logger", "HALL", "--from", "2024-03-04", "--to", "2024-03-05", "--pdf", file("n.pdf")},
       2,
       "--site reports the archive's rooms"},
      {{"report", "--building", "South", "--logger", "HALL", "--from", "2024-03-04", "--to", "2024-03-05", "--pdf",
        file("n.pdf")},
       2,
       "--building chooses the rooms of a site report"},
      {{"report", "--site", "--building", "West", "--from", "2024-03-04", "--to", "2024-03-05", "--pdf", file("n.pdf")},
       11,
       "no room of West in the archive"},
      {{"report", "--site", "--from", "2024-03-05", "--to", "2024-03-04", "--pdf", file("n.pdf")}, 2, "--to"},
  };
  for (const auto &f : failures)
    expectRefused(f.args, f.status, f.says);
}

// A logger given a new identifier: its report takes in the records of the
// earlier one, names both, its room and building, and judges by the room's
// own hours (08:00-12:00, which leave out Monday's 13:20).
TEST_F(ReportTest, CommandLineReportOfAJoinedLoggerNamesItsRoomAndTakesItsHours) {
  const std::string database = file("archive.sqlite").toStdString();
  {
    ArchiveResult opened = openArchive(database);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    for (const auto &[id, day] : {std::pair{"QX-314", "2024-03-04"}, std::pair{"ROOM-4B", "2024-03-05"}}) {
      DownloadInfo info;
      info.loggerId = id;
      info.sampleRate = 120;
      info.whenUtc = at(day, "23:59:00");
      info.startDeviceTime = at(day, "00:00:00");
      std::vector<ArchiveRecord> records;
      for (uint32_t t = info.startDeviceTime; t < info.startDeviceTime + 86400; t += 120)
        records.push_back({t, 22.0, 900.0, 40.0, 'C'});
      records[400].co2 = 1700; // 13:20
      info.announced = info.received = static_cast<int>(records.size());
      ASSERT_TRUE(storeDownload(*opened.archive, info, records).ok());
    }
    ASSERT_TRUE(joinLogger(*opened.archive, "ROOM-4B", "QX-314").ok());
    Room room{"4B", "North"};
    room.hours = "08:00-12:00";
    ASSERT_TRUE(setRoom(*opened.archive, "ROOM-4B", room).ok());
  }
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database + "\r\n");
  QString err;
  const Tool r = cli(
      {"report", "--logger", "ROOM-4B", "--from", "2024-03-04", "--to", "2024-03-05", "--pdf", file("room.pdf")}, &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();
  const QString text = pageText(file("room.pdf"));
  for (const char *line : {"Logger: ROOM-4B", "Earlier identifiers: QX-314", "Room: 4B, building North"})
    EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
  for (const char *row : {"2024-03-04 +Mon +120 +100 % +900 +900", "2024-03-05 +Tue +120 +100 % +900 +900"})
    EXPECT_TRUE(text.contains(QRegularExpression(row))) << row << "\n" << text.toStdString();
}

// A logger whose clock was set back: its range names a recording, and the
// report says which one it is of and what it converted.
TEST_F(ReportTest, CommandLineReportOfARecording) {
  const std::string database = file("archive.sqlite").toStdString();
  {
    ArchiveResult opened = openArchive(database);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    // A day in F, then the clock set back to its noon and a day and a half in C.
    const struct {
      const char *from;
      int records;
      char unit;
      double temperature;
    } downloads[] = {{"08:00:00", 720, 'F', 71.6}, {"12:00:00", 1080, 'C', 21.0}};
    for (const auto &d : downloads) {
      DownloadInfo info;
      info.loggerId = "LAB\xff";
      info.sampleRate = 120;
      info.startDeviceTime = at("2024-03-04", d.from);
      std::vector<ArchiveRecord> records;
      for (int i = 0; i < d.records; ++i)
        records.push_back({info.startDeviceTime + 120u * static_cast<uint32_t>(i), d.temperature, 800, 40, d.unit});
      info.announced = info.received = d.records;
      ASSERT_TRUE(storeDownload(*opened.archive, info, records).ok());
    }
  }
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database + "\r\n");
  QString err;
  const QStringList range = {"report", "--logger", "LAB\\xff", "--from", "2024-03-04", "--to", "2024-03-05"};
  const Tool both = cli(QStringList(range) << "--pdf" << file("both.pdf"), &err);
  EXPECT_EQ(both.status, 2);
  EXPECT_TRUE(err.contains("the range holds records of recordings 1, 2 of LAB\\xff")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(file("both.pdf")));

  const Tool first = cli(QStringList(range) << "--recording"
                                            << "1"
                                            << "--unit"
                                            << "C"
                                            << "--pdf" << file("one.pdf"),
                         &err);
  ASSERT_EQ(first.status, 0) << err.toStdString();
  const QString text = pageText(file("one.pdf")).simplified();
  EXPECT_TRUE(text.contains("LAB\\xff")) << text.toStdString();
  // The last line names the recording; the records converted come after the
  // range, where a long path may push them past the page's edge.
  EXPECT_TRUE(text.contains("recording 1, 2024-03-04 00:00:00 to 2024-03-05 23:59:59")) << text.toStdString();
  EXPECT_TRUE(text.contains("Air Temp. (°C)")) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("2024-03-04 Mon 240 100 % 800 800 .* 22\\.0/22\\.0/22\\.0 ")))
      << text.toStdString();
}

} // namespace

namespace {

struct DecayRow {
  double rate = -1; // -1: not given
  bool afterHours = false;
  double perPerson = -1;
  QString note;
};

// The rows of `ventarium-cli ventilation`: the lines with tabs after its
// heading, before the lines that sum them up.
std::vector<DecayRow> decayRows(const QString &out) {
  std::vector<DecayRow> rows;
  QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  for (int i = 1; i < lines.size() && lines[i].contains('\t'); ++i) {
    const QStringList cells = lines[i].split('\t');
    EXPECT_EQ(cells.size(), 11) << lines[i].toStdString();
    if (cells.size() != 11)
      continue;
    DecayRow row;
    row.rate = cells[3] == "-" ? -1 : cells[3].toDouble();
    row.afterHours = cells[8] == "yes";
    row.perPerson = cells[9] == "-" ? -1 : cells[9].toDouble();
    row.note = cells[10];
    rows.push_back(row);
  }
  return rows;
}

} // namespace

namespace {

// A CSV line's cells, quotes taken off: the headings hold commas.
QStringList csvCells(const QString &line) {
  QStringList cells;
  QString cell;
  bool quoted = false;
  for (const QChar c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted) {
      cells << cell;
      cell.clear();
    } else if (c != '\r')
      cell += c;
  }
  return cells << cell;
}

// The relative errors' median and 95th percentile (the nearest rank below).
std::pair<double, double> errorBounds(std::vector<double> errors) {
  std::sort(errors.begin(), errors.end());
  if (errors.empty())
    return {1e9, 1e9};
  return {errors[errors.size() / 2], errors[static_cast<size_t>(0.95 * static_cast<double>(errors.size() - 1))]};
}

} // namespace

// The report of a month of the emulator's room, 3 air changes an hour while
// it is in use and half of one after the hours: each day's rates read back
// from the PDF and from its CSV are the room's, within 3 % at the median and
// 10 % at the 95th percentile, each kind apart, after-hours figures marked
// so; the first page gives the month's medians.
TEST_F(ReportTest, CommandLineReportGivesTheAirChangeRatesOfTheEmulatorsRoom) {
  const QString database = file("room.sqlite");
  QProcess month;
  std::vector<QString> byHour(24, "0.5");
  for (int h = 8; h < 16; ++h)
    byHour[static_cast<size_t>(h)] = "3";
  QStringList rates;
  for (const QString &r : byHour)
    rates << r;
  month.start(ARCHIVE_MONTH_PATH, {database, "2024-04-01", "--data", "room", "--air-change", rates.join(','), "--noise",
                                   "10", "--seed", "11"});
  ASSERT_TRUE(month.waitForFinished(60000));
  ASSERT_EQ(month.exitCode(), 0) << month.readAllStandardError().toStdString();
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database.toStdString() + "\r\n[Rooms]\r\nQX-314 = 180, 25\r\n");
  QString err;
  const Tool r = cli({"report", "--logger", "QX-314", "--from", "2024-04-01", "--to", "2024-04-30", "--pdf",
                      file("room.pdf"), "--csv", file("room.csv")},
                     &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();

  const double truth[2] = {3.0, 0.5};
  const QString text = pageText(file("room.pdf"));
  const QRegularExpression row("(\\d{4}-\\d\\d-\\d\\d) +\\w{3} +([\\d.]+) +(\\d+) of (\\d+) +([\\d.]+) +([\\d.]+) "
                               "\\[h\\] +(\\d+) of (\\d+) +([\\d.]+) +-");
  std::vector<double> pdfErrors[2];
  for (auto m = row.globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch day = m.next();
    for (int kind = 0; kind < 2; ++kind)
      pdfErrors[kind].push_back(std::fabs(day.captured(kind == 0 ? 2 : 6).toDouble() - truth[kind]) / truth[kind]);
    // 180 m3 for 25 people: 2 L/s each for every air change an hour.
    EXPECT_NEAR(day.captured(5).toDouble(), day.captured(2).toDouble() * 2, 0.051) << day.captured(0).toStdString();
  }
  // 22 working days in April 2024.
  ASSERT_EQ(pdfErrors[0].size(), 22u) << text.toStdString();
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "in the occupied hours" : "after them");
    const auto [median, p95] = errorBounds(pdfErrors[kind]);
    EXPECT_LE(median, 0.03);
    EXPECT_LE(p95, 0.10);
  }
  for (const char *said : {"[h] After the occupied hours: the room with its after-hours ventilation",
                           "Air change rates from the CO2 decays, day by day"})
    EXPECT_TRUE(text.contains(said)) << said;
  // The month's medians on the first page, each of its own kind.
  const QString first = pageText(file("room.pdf"), 1).simplified();
  const QRegularExpression summary("Air change rate in the occupied hours: ([\\d.]+) per hour, the median of 22 CO2 "
                                   "decays with a rate \\(of 22 found\\)\\. Air change rate after the occupied "
                                   "hours: ([\\d.]+) per hour, the median of 22 CO2 decays with a rate \\(of 22 "
                                   "found\\); this is the room with its after-hours ventilation\\.");
  const QRegularExpressionMatch said = summary.match(first);
  ASSERT_TRUE(said.hasMatch()) << first.toStdString();
  EXPECT_NEAR(said.captured(1).toDouble(), 3.0, 0.09);
  EXPECT_NEAR(said.captured(2).toDouble(), 0.5, 0.015);

  // The CSV by its headings: the same figures, with more decimals no rounding hides.
  QFile csv(file("room.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // The day table, before the blank line the data quality's rows follow.
  const QString all = QString::fromUtf8(csv.readAll()).remove(QChar(0xFEFF));
  const QStringList lines = all.left(all.indexOf("\r\n\r\n")).split("\r\n");
  ASSERT_EQ(lines.size(), 23) << all.toStdString();
  const QStringList head = csvCells(lines[0]);
  const int rate[2] = {static_cast<int>(head.indexOf("Air changes in hours, median (1/h)")),
                       static_cast<int>(head.indexOf("Air changes after hours, median (1/h)"))};
  const int none[2] = {static_cast<int>(head.indexOf("No rate in hours")),
                       static_cast<int>(head.indexOf("No rate after hours"))};
  ASSERT_GE(rate[0], 0);
  ASSERT_GE(rate[1], 0);
  std::vector<double> csvErrors[2];
  for (int i = 1; i < lines.size(); ++i) {
    const QStringList cells = csvCells(lines[i]);
    ASSERT_EQ(cells.size(), head.size()) << lines[i].toStdString();
    for (int kind = 0; kind < 2; ++kind) {
      EXPECT_EQ(cells[none[kind]], "") << lines[i].toStdString();
      csvErrors[kind].push_back(std::fabs(cells[rate[kind]].toDouble() - truth[kind]) / truth[kind]);
    }
  }
  for (int kind = 0; kind < 2; ++kind) {
    const auto [median, p95] = errorBounds(csvErrors[kind]);
    EXPECT_LE(median, 0.03);
    EXPECT_LE(p95, 0.10);
  }
}

// A week of the emulator's room where the outdoor air holds 520 ppm, but
// local.ini says 420: the evenings' long decays fit the outdoor level with
// the rate, and each day's row gives the level they fitted, which the note
// below the table explains.
TEST_F(ReportTest, CommandLineReportSaysWhereTheFittedOutdoorLevelDiffers) {
  const QString database = file("outdoor.sqlite");
  QProcess month;
  month.start(ARCHIVE_MONTH_PATH, {database, "2024-04-01", "--data", "room", "--air-change", "0.5", "--outdoor", "520",
                                   "--noise", "10", "--seed", "5"});
  ASSERT_TRUE(month.waitForFinished(60000));
  ASSERT_EQ(month.exitCode(), 0) << month.readAllStandardError().toStdString();
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database.toStdString() + "\r\n");
  QString err;
  const Tool r =
      cli({"report", "--logger", "QX-314", "--from", "2024-04-01", "--to", "2024-04-05", "--pdf", file("outdoor.pdf")},
          &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();
  const QString text = pageText(file("outdoor.pdf"));
  const QRegularExpression row("(\\d{4}-\\d\\d-\\d\\d) +\\w{3} .* of \\d+ .*\\[h\\] .* of \\d+ +- +(\\d+)\n");
  int days = 0;
  for (auto m = row.globalMatch(text); m.hasNext(); ++days)
    EXPECT_NEAR(m.next().captured(2).toDouble(), 520, 15);
  EXPECT_EQ(days, 5) << text.toStdString();
  EXPECT_TRUE(text.contains("[o] The outdoor level fitted with the rate differs from the set 420 ppm by more than 50 "
                            "ppm: the setting is wrong for this place, or the sensor reads off."))
      << text.toStdString();
}

// A month of the emulator's room, whose mechanical ventilation gives 4 air
// changes an hour while the room is in use and 1 after the hours, archived as
// eight downloads: the lunch breaks' decays and the evenings' are found
// again, each with its own rate and said to be after the hours where it is.
TEST_F(ReportTest, CommandLineVentilationFindsTheRatesOfTheEmulatorsRoom) {
  const QString database = file("room.sqlite");
  QProcess month;
  month.start(ARCHIVE_MONTH_PATH, {database, "2024-03-01", "--data", "room", "--air-change",
                                   "1,1,1,1,1,1,1,1,4,4,4,4,4,4,4,4,1,1,1,1,1,1,1,1", "--noise", "10", "--seed", "3"});
  ASSERT_TRUE(month.waitForFinished(60000));
  ASSERT_EQ(month.exitCode(), 0) << month.readAllStandardError().toStdString();
  writeIni(defaultIni + "[Archive]\r\nDatabase = " + database.toStdString() + "\r\n[Rooms]\r\nQX-314 = 180, 25\r\n");
  QString err;
  const Tool r = cli(
      {"ventilation", "--logger", "QX-314", "--from", "2024-03-01", "--to", "2024-03-31", "--csv", file("decays.csv")},
      &err);
  ASSERT_EQ(r.status, 0) << err.toStdString();
  const std::vector<DecayRow> rows = decayRows(r.out);
  // 21 working days, a lunch break and an evening each.
  EXPECT_EQ(rows.size(), 42u) << r.out.toStdString();
  std::vector<double> errors;
  int evenings = 0;
  for (const DecayRow &row : rows) {
    ASSERT_GE(row.rate, 0) << row.note.toStdString();
    const double truth = row.afterHours ? 1 : 4;
    evenings += row.afterHours;
    errors.push_back(std::fabs(row.rate - truth) / truth);
    // 180 m3 for 25 people: litres a second each are twice the rate, to the
    // table's rounding.
    EXPECT_NEAR(row.perPerson, row.rate * 180 / 3.6 / 25, 0.051);
  }
  EXPECT_EQ(evenings, 21);
  std::sort(errors.begin(), errors.end());
  ASSERT_FALSE(errors.empty());
  EXPECT_LE(errors[errors.size() / 2], 0.03);
  EXPECT_LE(errors[static_cast<size_t>(0.95 * static_cast<double>(errors.size() - 1))], 0.10);
  EXPECT_TRUE(r.out.endsWith("42 decays, 42 with an air change rate (outdoor CO2 420 ppm)\n42 decays written to " +
                             file("decays.csv") + "\n"))
      << r.out.toStdString();

  QFile csv(file("decays.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = csv.readAll().split('\n');
  ASSERT_EQ(lines.size(), 44); // the heading, the rows, and nothing after the last CR LF
  EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBFStart,End,Records,")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("2024-03-01T12:")) << lines[1].toStdString();
  EXPECT_TRUE(QString(lines[1]).contains(QRegularExpression(",no,\\d+\\.\\d,\r$")))
      << "a break, with its rate per person and no reason against it: " << lines[1].toStdString();

  // The archive's room wins over [Rooms] for the archive's records; one that
  // gives no volume leaves them to [Rooms].
  const struct {
    Room room;
    double volume;
    int occupants;
  } rooms[] = {{Room{"4B", "North", 90.0, std::nullopt, 30}, 90, 30},
               {Room{"4B", "North", std::nullopt, 60.0, 30}, 180, 25}};
  for (const auto &c : rooms) {
    {
      ArchiveResult opened = openArchive(database.toStdString());
      ASSERT_TRUE(opened.ok()) << opened.reason;
      ASSERT_TRUE(setRoom(*opened.archive, "QX-314", c.room).ok());
    }
    const Tool week = cli({"ventilation", "--logger", "QX-314", "--from", "2024-03-04", "--to", "2024-03-08"}, &err);
    ASSERT_EQ(week.status, 0) << err.toStdString();
    const std::vector<DecayRow> weekRows = decayRows(week.out);
    ASSERT_EQ(weekRows.size(), 10u) << week.out.toStdString();
    for (const DecayRow &row : weekRows)
      EXPECT_NEAR(row.perPerson, row.rate * c.volume / 3.6 / c.occupants, 0.051) << c.volume;
  }

  // What cannot be read says so on one line, with its status.
  const struct {
    QStringList args;
    int status;
    const char *says;
  } failures[] = {
      {{"ventilation"}, 2, "ventilation needs FILE.txt or --logger ID"},
      {{"ventilation", "--logger", "QX-314", "--from", "2024-03-01"}, 2, "--logger needs --from"},
      {{"ventilation", "--logger", "NONE", "--from", "2024-03-01", "--to", "2024-03-02"},
       11,
       "the archive holds no record of NONE"},
      {{"ventilation", FIXTURES_DIR "/matrix_binary_garbage.txt"}, 8, "not a data file"},
      {{"ventilation", FIXTURES_DIR "/data_file_example.txt", "--csv", file("decays.csv")}, 6, "exists; --force"},
  };
  for (const auto &f : failures) {
    SCOPED_TRACE(f.says);
    const Tool failed = cli(f.args, &err);
    EXPECT_EQ(failed.status, f.status);
    EXPECT_TRUE(err.contains(f.says)) << err.toStdString();
  }
}
