// SPDX-License-Identifier: GPL-3.0-or-later
// Logger > Archive... through the real windows: a logger's range shown as a
// chart with its statistics, loaded into data set 2 as the main chart then
// draws it, a range too long for a data set refused, and no archive said so.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <cmath>
#include <qcustomplot.h>

#include "archive/archive.h"
#include "archive/rooms.h"
#include "base/device_clock.h"
#include "core/archive_range.h"
#include "core/startup.h"
#include "data/state.h"
#include "data/ventilation.h"
#include "display/state.h"
#include "support/program_fixture.h"
#include "ui/archive_window.h"
#include "ui/chart_view.h"
#include "ui/room_dialog.h"

namespace {

constexpr uint32_t ARCHIVE_DAY0 = 768700800; // 2024-05-11 00:00:00
constexpr int DAYS = 4;                      // at one a minute: more than a data set takes

class ArchiveWindowTest : public ProgramTest {
protected:
  // The start is held back so that a test can fill the archive and write local.ini before the
  // program reads either.
  void SetUp() override {
    startAutomatically = false;
    ProgramTest::SetUp();
    location = programDir.filePath("archive.sqlite").toStdString();
  }

  // An ASSERT in here ends only this helper, not the test that called it. QX-314 is stored first,
  // yet the window is expected to list AB-1 on top, so the row order can't come from the order of
  // storing.
  void fillArchive() {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    store(*opened.archive, "QX-314", ARCHIVE_DAY0, DAYS * 1440, 60);
    store(*opened.archive, "AB-1", ARCHIVE_DAY0, 10, 600);
  }

  static void store(Archive &archive, const char *id, uint32_t start, int count, int rate, char unit = 'C',
                    double warmer = 0) {
    std::vector<ArchiveRecord> recs;
    for (int i = 0; i < count; ++i)
      recs.push_back({start + static_cast<uint32_t>(rate * i), 19 + warmer + i % 60 * 0.1 + 0.00001,
                      450.0 + i % 1700 + 0.00001, 40 + i % 30 * 0.5 + 0.00001, unit});
    DownloadInfo info;
    info.loggerId = id;
    info.deviceName = "CO2 Logger";
    info.whenUtc = 1760000000;
    info.announced = info.received = count;
    info.sampleRate = rate;
    info.startDeviceTime = start;
    ASSERT_TRUE(storeDownload(archive, info, recs).ok());
  }

  // Returns null when no window is found, and the caller has to check: ASSERT needs a function
  // returning void, so only EXPECT can be used here.
  ui::ArchiveWindow *openWindow() {
    mainWindow().archive->trigger();
    auto *window = mainWindow().findChild<ui::ArchiveWindow *>();
    EXPECT_NE(window, nullptr);
    if (window) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  // What the report dialog of the window's Report... offers first; the
  // dialog is closed unused.
  static QString offeredReport(ui::ArchiveWindow *window) {
    QString offered;
    QTimer::singleShot(0, [&offered] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "REPORT_DIALOG" && w->isVisible()) {
          offered = w->findChild<QComboBox *>("REPORT_SOURCE")->currentText();
          static_cast<QDialog *>(w)->reject();
        }
    });
    QTest::mouseClick(window->report, Qt::LeftButton);
    return offered;
  }

  // The program started on the test's archive, and its archive window open.
  ui::ArchiveWindow *openOnArchive() {
    writeIni(iniWithArchive(location));
    startProgram();
    return openWindow();
  }

  // QCustomPlot keeps a graph's points sorted by key, so front and back are the earliest and
  // latest time drawn. A 32-bit time fits a double exactly, which lets the tests compare without a
  // tolerance.
  static std::vector<double> keys(const QCPGraph *g) {
    std::vector<double> out;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it)
      out.push_back(it->key);
    return out;
  }
  static std::vector<double> values(const QCPGraph *g) {
    std::vector<double> out;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it)
      out.push_back(it->value);
    return out;
  }

  std::string location;
};

TEST_F(ArchiveWindowTest, ShowsALoggersRangeAndLoadsItIntoDataSetTwo) {
  fillArchive();
  writeIni(iniWithArchive(location));
  startProgram();
  ui::ArchiveWindow *window = openWindow();
  ASSERT_NE(window, nullptr);

  ASSERT_EQ(window->loggerTable->rowCount(), 2);
  EXPECT_EQ(window->loggerTable->item(0, 0)->text(), "AB-1");
  EXPECT_EQ(window->loggerTable->item(1, 2)->text(), QString::number(DAYS * 1440));
  window->loggerTable->selectRow(1);
  EXPECT_EQ(window->range().count(), DAYS * 1440) << "the last month holds them all";

  QTest::mouseClick(window->quick[0], Qt::LeftButton); // the last day
  const ArchiveRange &range = window->range();
  ASSERT_EQ(range.count(), 1440);
  EXPECT_EQ(range.times.back(), ARCHIVE_DAY0 + (DAYS * 1440 - 1) * 60u);
  EXPECT_EQ(range.times.front(), range.times.back() - 1439 * 60u);
  EXPECT_EQ(window->status->text(), "1440 records of QX-314.");
  for (int channel = 0; channel < 3; ++channel) {
    const std::vector<double> drawn = keys(window->series(channel));
    ASSERT_EQ(drawn.size(), 1440u);
    EXPECT_EQ(drawn.front(), range.times.front());
    EXPECT_EQ(drawn.back(), range.times.back());
    EXPECT_EQ(values(window->series(channel)), range.values[channel]);
  }
  EXPECT_EQ(window->series(CHANNEL_CO2)->valueAxis(), window->co2Axis());
  EXPECT_EQ(window->chart->xAxis->range(), QCPRange(range.times.front(), range.times.back()));
  EXPECT_EQ(window->statistics->toPlainText().toStdString(), rangeStatisticsText(range));

  QTest::mouseClick(window->load[1], Qt::LeftButton);
  EXPECT_EQ(window->status->text(), "1440 records loaded into data set 2.");
  ASSERT_EQ(dataSets.loggedLength[1], 1440);
  EXPECT_STREQ(dataSets.eId[1], "QX-314");
  EXPECT_EQ(dataSets.eSampleRate[1], 60);
  for (int i : {0, 700, 1439}) {
    EXPECT_EQ(dataSets.rtcPtr[1][i], range.times[static_cast<size_t>(i)]);
    EXPECT_EQ(dataSets.vTemPtr[1][i], range.values[CHANNEL_TEMPERATURE][static_cast<size_t>(i)]);
  }
  EXPECT_TRUE(mainWindow().fileName[1]->text().startsWith("Archive: QX-314 "))
      << mainWindow().fileName[1]->text().toStdString();
  EXPECT_EQ(dataSets.loggedLength[0], 0) << "data set 1 is left as it was";
  // The main chart draws data set 2's temperature as the range holds it.
  QCPGraph *line = nullptr;
  for (int i = 0; i < mainWindow().graph->graphCount(); ++i)
    if (mainWindow().graph->graph(i)->property("plotHandle").toInt() == chart.arrPlotHandle[1][CHANNEL_TEMPERATURE])
      line = mainWindow().graph->graph(i);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(values(line), range.values[CHANNEL_TEMPERATURE]);

  // All four days: more than a data set takes, refused with the count.
  QTest::mouseClick(window->quick[3], Qt::LeftButton);
  ASSERT_EQ(window->range().count(), DAYS * 1440);
  EXPECT_EQ(window->series(CHANNEL_CO2)->data()->size(), DAYS * 1440);
  boxes.clear();
  QTest::mouseClick(window->load[0], Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The range holds 5760 records; a data set takes at most 5333. Narrow the range.");
  EXPECT_EQ(window->status->text(), boxes[0].text);
  EXPECT_EQ(dataSets.loggedLength[0], 0);

  // The report of what is shown: the dialog offers the records' own span first.
  const QString offered = offeredReport(window);
  const auto moment = [](uint32_t rtc) {
    char date[16], time[16];
    cRtc2Rtc(rtc, date, time);
    return QString("%1 %2").arg(date, time);
  };
  EXPECT_EQ(offered, "Archive: QX-314, " + moment(window->range().times.front()) + " to " +
                         moment(window->range().times.back()));
}

// A logger whose clock was set back: the window lists its two recordings,
// shows either alone and says the other holds records of the same times,
// shows the temperatures in the unit chosen and says how many it converted,
// and loads and reports the recording shown.
// Beside the statistics, the range's data quality: a week of a logger with
// half an hour of a Tuesday missing, downloaded twice, its clock told each
// time; a range without records says nothing.
// The rooms beside the loggers, row for row: a joined logger once with both
// names, a hidden one only with Show hidden, a room edited in its dialog and
// a logger hidden and listed again from the window.
// The spans of the loggers and of their recordings are read whole, without
// a scroll along the list.
TEST_F(ArchiveWindowTest, TheSpansAreShownWhole) {
  if (QGuiApplication::primaryScreen()->availableGeometry().width() < 1366)
    GTEST_SKIP() << "CTest runs it on a laptop's screen (widget.ScreenFit.*)";
  fillArchive();
  ui::ArchiveWindow *window = openOnArchive();
  ASSERT_NE(window, nullptr);
  window->loggerTable->selectRow(1);
  QCoreApplication::processEvents();
  for (QTableWidget *list : {window->loggerTable, window->recordingTable}) {
    SCOPED_TRACE(list->objectName().toStdString());
    const int span = list == window->loggerTable ? 3 : 2;
    ASSERT_GT(list->rowCount(), 0);
    const QString text = list->item(0, span)->text();
    ASSERT_TRUE(text.contains(" - ")) << text.toStdString();
    EXPECT_GE(list->columnWidth(span), list->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    EXPECT_LE(list->columnViewportPosition(span) + list->fontMetrics().horizontalAdvance(text),
              list->viewport()->width());
  }
}

TEST_F(ArchiveWindowTest, TheRoomsListNamesEditsAndHidesTheLoggers) {
  fillArchive();
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    store(*opened.archive, "QX-315", ARCHIVE_DAY0 + DAYS * 86400, 10, 60);
    store(*opened.archive, "SPARE", ARCHIVE_DAY0, 5, 60);
    ASSERT_TRUE(joinLogger(*opened.archive, "QX-315", "QX-314").ok());
    ASSERT_TRUE(setRoom(*opened.archive, "AB-1", Room{"Hall", "South"}).ok());
    ASSERT_TRUE(hideLogger(*opened.archive, "SPARE").ok());
  }
  ui::ArchiveWindow *window = openOnArchive();
  ASSERT_NE(window, nullptr);
  const auto rows = [window] {
    std::vector<std::string> out;
    for (int row = 0; row < window->roomTable->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < 3; ++column)
        cells << window->roomTable->item(row, column)->text();
      out.push_back(cells.join('|').toStdString());
      EXPECT_EQ(window->loggerTable->item(row, 0)->text(), cells[2]) << "row for row";
    }
    return out;
  };
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hall|South|AB-1", "||QX-315 (earlier QX-314)"}));
  EXPECT_EQ(window->loggerTable->item(1, 2)->text(), QString::number(DAYS * 1440 + 10));
  // A room chosen chooses its logger.
  window->roomTable->selectRow(1);
  EXPECT_EQ(window->range().loggerId, "QX-315");
  EXPECT_EQ(window->range().count(), DAYS * 1440 + 10) << "the last month of both names";

  window->showHidden->click();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hall|South|AB-1", "||QX-315 (earlier QX-314)", "(hidden)||SPARE"}));
  window->roomTable->selectRow(2);
  EXPECT_EQ(window->hideButton->text(), "Un&hide");
  QTest::mouseClick(window->hideButton, Qt::LeftButton);
  window->showHidden->click();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hall|South|AB-1", "||QX-315 (earlier QX-314)", "||SPARE"}));

  // The dialog refuses hours that do not read; the room goes into the archive
  // and takes its place by building.
  window->roomTable->selectRow(1);
  bool refusedBadHours = false;
  QTimer::singleShot(0, [&refusedBadHours] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<ui::RoomDialog *>(w); d && d->isVisible()) {
        d->name->setText("4B");
        d->building->setText("North");
        d->volume->setValue(180);
        d->occupants->setValue(28);
        d->hours->setText("08:00-08:00");
        refusedBadHours = !d->ok->isEnabled();
        d->hours->setText("08:00-15:00");
        d->profile->setCurrentIndex(1);
        QTest::mouseClick(d->ok, Qt::LeftButton);
      }
  });
  QTest::mouseClick(window->editRoom, Qt::LeftButton);
  EXPECT_TRUE(refusedBadHours);
  EXPECT_EQ(rows(), (std::vector<std::string>{"4B|North|QX-315 (earlier QX-314)", "Hall|South|AB-1", "||SPARE"}));
  {
    ArchiveResult opened = openArchive(location, ARCHIVE_WAIT_MS, ArchiveMode::Read);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    const RoomResult r = roomOf(*opened.archive, "QX-314");
    ASSERT_TRUE(r.logger && r.logger->room);
    Room expected{"4B", "North", 180.0, std::nullopt, 28};
    expected.hours = "08:00-15:00";
    expected.profile = "school-natural";
    EXPECT_EQ(*r.logger->room, expected);
  }
  // Its report starts from the room's own hours and criteria.
  window->roomTable->selectRow(0);
  QString hours, profile;
  QTimer::singleShot(0, [&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->objectName() == "REPORT_DIALOG" && w->isVisible()) {
        hours = w->findChild<QTimeEdit *>("REPORT_FROM")->time().toString("HH:mm") + "-" +
                w->findChild<QTimeEdit *>("REPORT_TO")->time().toString("HH:mm");
        profile = w->findChild<QComboBox *>("REPORT_PROFILE")->currentText();
        static_cast<QDialog *>(w)->reject();
      }
  });
  QTest::mouseClick(window->report, Qt::LeftButton);
  EXPECT_EQ(hours, "08:00-15:00");
  EXPECT_EQ(profile, profileName(ReportProfile::SchoolNatural));

  QTest::mouseClick(window->hideButton, Qt::LeftButton);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Hall|South|AB-1", "||SPARE"}));
}

TEST_F(ArchiveWindowTest, TheRangesDataQualityIsShownBesideItsStatistics) {
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    const uint32_t monday = 763430400; // 2024-03-11 00:00:00
    const uint32_t gap = monday + 86400 + 10 * 3600;
    for (int part = 0; part < 2; ++part) {
      std::vector<ArchiveRecord> recs;
      for (uint32_t t = monday + part * 3 * 86400; t < monday + (part + 1) * 3 * 86400; t += 300)
        if (t < gap || t >= gap + 1800)
          recs.push_back({t, 21.0, t % 86400 >= 8 * 3600 && t % 86400 < 16 * 3600 ? 900.0 : 425.0, 40.0, 'C'});
      DownloadInfo info;
      info.loggerId = "QX-314";
      info.announced = info.received = static_cast<int>(recs.size());
      info.sampleRate = 300;
      info.startDeviceTime = recs.front().deviceTime;
      info.utcOffsetSeconds = 0;
      info.loggerClock = recs.back().deviceTime;
      // Right after the newest record by the PC's clock, which the logger's keeps to.
      info.statusUtc = int64_t(recs.back().deviceTime) + 946684800;
      info.whenUtc = *info.statusUtc + 30;
      ASSERT_TRUE(storeDownload(*opened.archive, info, recs).ok());
    }
  }
  ui::ArchiveWindow *window = openOnArchive();
  ASSERT_NE(window, nullptr);
  window->loggerTable->selectRow(0);
  QTest::mouseClick(window->quick[3], Qt::LeftButton); // all of it
  ASSERT_EQ(window->range().count(), 2 * 3 * 288 - 6);
  const QString shown = window->quality->toPlainText();
  const QStringList lines = shown.split('\n');
  ASSERT_GE(lines.size(), 6) << shown.toStdString();
  EXPECT_EQ(lines[0], "Occupied hours without records: 0:30:00 of 40:00:00, in one gap.");
  EXPECT_EQ(lines[1], "Gap from 2024-03-12 10:00 to 2024-03-12 10:30 (0:30:00).");
  EXPECT_TRUE(lines[2].startsWith("CO2 baseline of the empty room")) << lines[2].toStdString();
  EXPECT_TRUE(shown.contains("The baseline gives no sign that the CO2 sensor needs calibration."))
      << shown.toStdString();
  // Half a five-minute sample ahead, give or take as much.
  EXPECT_TRUE(shown.contains("The logger's clock at the download of 2024-03-16 23:55: 150 s ahead of the PC's (give or "
                             "take 150 s)."))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains("Clock drift: not told")) << shown.toStdString();
  EXPECT_TRUE(window->quality->isVisible());

  // A range before the first record: nothing to judge.
  window->fromEdit->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC));
  window->toEdit->setDateTime(QDateTime(QDate(2024, 3, 2), QTime(0, 0), Qt::UTC));
  QTest::mouseClick(window->showButton, Qt::LeftButton);
  EXPECT_EQ(window->range().count(), 0);
  EXPECT_TRUE(window->quality->toPlainText().isEmpty());
}

TEST_F(ArchiveWindowTest, ListsALoggersRecordingsAndShowsEitherInOneUnit) {
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    store(*opened.archive, "LAB\xff", ARCHIVE_DAY0, 600, 60, 'F', 49);
    store(*opened.archive, "LAB\xff", ARCHIVE_DAY0 + 300 * 60, 400, 60, 'C', 3); // set back 5 hours
  }
  writeIni(iniWithArchive(location));
  startProgram();
  ui::ArchiveWindow *window = openWindow();
  ASSERT_NE(window, nullptr);

  ASSERT_EQ(window->loggerTable->rowCount(), 1);
  EXPECT_EQ(window->loggerTable->item(0, 0)->text(), "LAB\\xff");
  QTableWidget *recordings = window->recordingTable;
  ASSERT_EQ(recordings->rowCount(), 2);
  EXPECT_EQ(recordings->item(0, 0)->text(), "1 (the first)");
  EXPECT_EQ(recordings->item(1, 0)->text(), "2 (clock set back)");
  EXPECT_EQ(recordings->item(0, 1)->text(), "600");
  EXPECT_EQ(recordings->item(1, 1)->text(), "400");
  const QString alsoOne =
      " Recording 1 of LAB\\xff also holds records of these times: the logger's clock was set back.";
  const QString alsoTwo =
      " Recording 2 of LAB\\xff also holds records of these times: the logger's clock was set back.";
  // The newest is shown first.
  EXPECT_EQ(window->range().recording, 2);
  EXPECT_EQ(window->range().count(), 400);
  EXPECT_EQ(window->status->text(), "400 records of LAB\\xff, recording 2." + alsoOne);

  recordings->selectRow(0);
  ASSERT_EQ(window->range().recording, 1);
  ASSERT_EQ(window->range().count(), 600);
  EXPECT_EQ(window->range().unit, 'F');
  EXPECT_EQ(window->chart->yAxis->label(), "Temp.(F)");
  EXPECT_EQ(window->status->text(), "600 records of LAB\\xff, recording 1." + alsoTwo);
  const double fahrenheit = window->range().values[CHANNEL_TEMPERATURE][0];

  window->unitChoice->setCurrentIndex(window->unitChoice->findText("°C"));
  const ArchiveRange &range = window->range();
  ASSERT_EQ(range.count(), 600);
  EXPECT_EQ(range.unit, 'C');
  EXPECT_DOUBLE_EQ(range.values[CHANNEL_TEMPERATURE][0], (fahrenheit - 32) * 5 / 9);
  EXPECT_EQ(values(window->series(CHANNEL_TEMPERATURE)), range.values[CHANNEL_TEMPERATURE]);
  EXPECT_EQ(window->chart->yAxis->label(), "Temp.(C)");
  EXPECT_EQ(window->status->text(),
            "600 records of LAB\\xff, recording 1. 600 records logged in °F are shown in °C." + alsoTwo);
  EXPECT_EQ(window->statistics->toPlainText().toStdString(), rangeStatisticsText(range));
  EXPECT_TRUE(window->statistics->toPlainText().startsWith("Logger LAB\\xff  recording 1  "));

  QTest::mouseClick(window->load[0], Qt::LeftButton);
  EXPECT_EQ(window->status->text(),
            "600 records loaded into data set 1. 600 records logged in °F are shown in °C." + alsoTwo);
  ASSERT_EQ(dataSets.loggedLength[0], 600);
  EXPECT_EQ(dataSets.eUnit[0], 'C');
  EXPECT_STREQ(dataSets.eId[0], "LAB\xff");
  EXPECT_DOUBLE_EQ(dataSets.vTemPtr[0][0], range.values[CHANNEL_TEMPERATURE][0]);
  EXPECT_TRUE(mainWindow().fileName[0]->text().startsWith("Archive: LAB\\xff recording 1, "))
      << mainWindow().fileName[0]->text().toStdString();

  const QString offered = offeredReport(window);
  EXPECT_TRUE(offered.startsWith("Archive: LAB\\xff, recording 1, ")) << offered.toStdString();
}

// Where the records leave off for longer than one and a half sample
// intervals the chart's lines break, on the screen too; a step of exactly one
// and a half runs on, and so does a logger set to a slower rate.
TEST_F(ArchiveWindowTest, TheChartBreaksItsLinesWhereRecordsAreMissing) {
  struct Run {
    uint32_t start;
    int count, rate;
  };
  const uint32_t day = 86400;
  const Run runs[] = {
      {ARCHIVE_DAY0, 600, 60},                                 // a run at one a minute
      {ARCHIVE_DAY0 + 599 * 60 + 90, 600, 60},                 // 90 s on: one and a half intervals
      {ARCHIVE_DAY0 + 1199 * 60 + 90 + 2 * day, 600, 60},      // two days without records
      {ARCHIVE_DAY0 + 1799 * 60 + 90 + 2 * day + 91, 600, 60}, // 91 s on
      {ARCHIVE_DAY0 + 2399 * 60 + 181 + 3 * day, 60, 600},     // a day on, one each ten minutes
  };
  const auto lastOf = [](const Run &r) { return r.start + static_cast<uint32_t>((r.count - 1) * r.rate); };
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    for (const Run &r : runs)
      store(*opened.archive, "QX-314", r.start, r.count, r.rate);
  }
  ui::ArchiveWindow *window = openOnArchive();
  ASSERT_NE(window, nullptr);
  window->loggerTable->selectRow(0);
  QTest::mouseClick(window->quick[3], Qt::LeftButton); // all
  const ArchiveRange &range = window->range();
  ASSERT_EQ(range.count(), 2460);

  for (int channel = 0; channel < 3; ++channel) {
    SCOPED_TRACE(channel);
    std::vector<double> breaks, drawn;
    for (auto it = window->series(channel)->data()->constBegin(); it != window->series(channel)->data()->constEnd();
         ++it)
      (std::isnan(it->value) ? breaks : drawn).push_back(it->key);
    EXPECT_EQ(drawn, std::vector<double>(range.times.begin(), range.times.end()));
    ASSERT_EQ(breaks.size(), 3u);
    for (size_t b = 0; b < breaks.size(); ++b) {
      EXPECT_GT(breaks[b], lastOf(runs[b + 1]));
      EXPECT_LT(breaks[b], runs[b + 2].start);
    }
  }

  // Drawn without smoothing, so that a line is its own colour: none of the
  // three crosses the middle of the two days, each runs through the first
  // run and the slow one.
  window->chart->setNotAntialiasedElements(QCP::aeAll);
  const QImage drawnChart = window->chart->toPixmap().toImage();
  const QRect plot = window->chart->axisRect()->rect();
  const auto lineCrosses = [&](double key, int rgb) {
    const int x = static_cast<int>(window->chart->xAxis->coordToPixel(key));
    for (int y = plot.top(); y <= plot.bottom(); ++y)
      if ((drawnChart.pixel(x, y) & 0xFFFFFF) == static_cast<QRgb>(rgb))
        return true;
    return false;
  };
  for (int channel = 0; channel < 3; ++channel) {
    SCOPED_TRACE(channel);
    EXPECT_TRUE(lineCrosses(runs[0].start + 300 * 60, arrPlotColor[0][channel]));
    EXPECT_TRUE(lineCrosses(runs[4].start + 30 * 600 + 300, arrPlotColor[0][channel]));
    EXPECT_FALSE(lineCrosses(lastOf(runs[1]) + day, arrPlotColor[0][channel]));
  }
}

// The dates stay within the device time's own span: a "to" typed past its
// last second stops there, and Show then reaches the last record instead of
// wrapping round to no records at all.
TEST_F(ArchiveWindowTest, TheDatesStayInsideTheDeviceTimesSpan) {
  fillArchive();
  ui::ArchiveWindow *window = openOnArchive();
  ASSERT_NE(window, nullptr);
  window->loggerTable->selectRow(1);
  const QDateTime first(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
  const QDateTime last(QDate(2136, 2, 7), QTime(6, 28, 15), Qt::UTC); // the device time's largest
  for (QDateTimeEdit *edit : {window->fromEdit, window->toEdit}) {
    EXPECT_EQ(edit->minimumDateTime(), first);
    EXPECT_EQ(edit->maximumDateTime(), last);
  }
  window->fromEdit->setDateTime(first);
  window->toEdit->setDateTime(QDateTime(QDate(2136, 12, 31), QTime(23, 59), Qt::UTC));
  EXPECT_EQ(window->toEdit->dateTime(), last);
  QTest::mouseClick(window->showButton, Qt::LeftButton);
  EXPECT_EQ(window->range().count(), DAYS * 1440);
  EXPECT_EQ(window->status->text().toStdString(),
            std::to_string(DAYS * 1440) + " records of QX-314; a data set takes at most 5333.");
}

// Off, or a file of something else where the archive should be: said
// plainly, and nothing to select or load.
// An identifier is any printable ASCII, a percent sign and a digit too: the
// window's sentences take it as it is, never as a place for the next value.
TEST_F(ArchiveWindowTest, AnIdentifierThatLooksLikeAPlaceholderIsShownAsItIs) {
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    store(*opened.archive, "Q%3", ARCHIVE_DAY0, DAYS * 1440, 60);
  }
  writeIni(iniWithArchive(location));
  startProgram();
  ui::ArchiveWindow *window = openWindow();
  ASSERT_NE(window, nullptr);
  window->loggerTable->selectRow(0);
  EXPECT_EQ(window->status->text().toStdString(),
            std::to_string(DAYS * 1440) + " records of Q%3; a data set takes at most 5333.");
  QTest::mouseClick(window->quick[0], Qt::LeftButton); // the last day
  EXPECT_EQ(window->status->text().toStdString(), "1440 records of Q%3.");
}

// A look makes no archive: where none is kept yet, the window says where it
// looked and leaves the place as it was.
TEST_F(ArchiveWindowTest, ALookWhereNoArchiveIsKeptMakesNone) {
  const QString folder = QFileInfo(QString::fromStdString(location)).absolutePath() + "/not-yet";
  const std::string none = (folder + "/archive.sqlite").toStdString();
  writeIni(iniWithArchive(none));
  startProgram();
  ui::ArchiveWindow *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->status->text().startsWith("The archive " + QString::fromStdString(none) + " cannot be used: "))
      << window->status->text().toStdString();
  EXPECT_FALSE(QFileInfo::exists(folder)) << "neither the archive nor its folder is made by a look";
}

// An archive of the first schema is the program's own: the window upgrades
// it as the next download would, and shows what it holds.
TEST_F(ArchiveWindowTest, AnArchiveOfTheFirstSchemaIsUpgradedAndShown) {
  {
    QFile fixture(FIXTURES_DIR "/archive_of_schema_1.sql");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QString sql = QString::fromUtf8(fixture.readAll());
    sql.replace("$KEY", "INTEGER PRIMARY KEY").replace("$REAL", "REAL");
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema-1");
    db.setDatabaseName(QString::fromStdString(location));
    ASSERT_TRUE(db.open());
    for (const QString &statement : sql.split(";\n", Qt::SkipEmptyParts)) {
      QStringList lines = statement.split('\n');
      lines.removeIf([](const QString &l) { return l.startsWith("--"); });
      if (!lines.join('\n').trimmed().isEmpty()) {
        ASSERT_TRUE(QSqlQuery(db).exec(lines.join('\n')));
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("schema-1");
  writeIni(iniWithArchive(location));
  startProgram();
  ui::ArchiveWindow *window = openWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->loggerTable->rowCount(), 2) << window->status->text().toStdString();
  EXPECT_EQ(window->loggerTable->item(1, 0)->text(), "QX-314");
}

// Off, or a file of something else where the archive should be: said
// plainly, and nothing to select or load.
TEST_F(ArchiveWindowTest, WithoutAnArchiveTheWindowSaysWhy) {
  // The order matters: the first pass starts the program, the second only has the running one read
  // its settings again.
  for (const bool off : {true, false}) {
    SCOPED_TRACE(off ? "off" : "not an archive");
    const std::string database = off ? "off" : location;
    QFile notes(QString::fromStdString(location));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // 44 bytes forty times make 1760, more than the 100-byte header of an SQLite file, so the
    // content is what rules it out and not its length. The file is there in the off pass too,
    // where the setting alone must decide the message.
    notes.write(QByteArray("these are notes, not a database of any kind\n").repeated(40));
    notes.close();
    writeIni(iniWithArchive(database));
    if (off)
      startProgram();
    else
      startUp_Init(); // the settings read again, as at a start
    ui::ArchiveWindow *window = openWindow();
    ASSERT_NE(window, nullptr);
    const QString said = window->status->text();
    // Only the start is compared in the second case, as the reason after the colon may vary.
    EXPECT_TRUE(off ? said == "The archive is off (local.ini: [Archive] Database = off)."
                    : said.startsWith("The archive " + QString::fromStdString(location) + " cannot be used: "))
        << said.toStdString();
    EXPECT_EQ(window->loggerTable->rowCount(), 0);
    EXPECT_FALSE(window->loggerTable->isEnabled());
    EXPECT_FALSE(window->load[1]->isEnabled());
    EXPECT_FALSE(window->exportCsv->isEnabled());
  }
}

} // namespace
