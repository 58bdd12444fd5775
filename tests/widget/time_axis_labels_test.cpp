// SPDX-License-Identifier: GPL-3.0-or-later
// The x axis in time mode labels its ticks with the logger's clock: device
// time counts from 2000-01-01 00:00:00 on the logger's wall clock, so neither
// the PC's epoch nor its time zone may show in a label.
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <qcustomplot.h>
#include <string>
#include <vector>

#include "base/device_clock.h"
#include "link/state.h"
#include "support/program_fixture.h"
#include "ui/axis_range_dialog.h"
#include "ui/chart_view.h"

namespace {

// The date must be written in the order that sLocal.dateFormat holds at the time of the call. The
// buffers of 16 take the 10 characters of a date and the 8 of a time with their end marks. A
// failed conversion is reported, but the caller still gets a value back.
uint32_t deviceTime(const char *date, const char *time) {
  char d[16], t[16];
  std::snprintf(d, sizeof d, "%s", date);
  std::snprintf(t, sizeof t, "%s", time);
  uint32_t rtc = 0;
  EXPECT_EQ(rtc2CRtc(d, t, &rtc), 0) << date << " " << time;
  return rtc;
}

class TimeAxisLabels : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // qgetenv returns an empty array both for an unset variable and for an empty one, so whether
    // it was set is remembered separately.
    hadZone_ = qEnvironmentVariableIsSet("TZ");
    zone_ = qgetenv("TZ");
  }
  void TearDown() override {
    if (hadZone_)
      qputenv("TZ", zone_);
    else
      qunsetenv("TZ");
    // The C library keeps the zone it has read, so it must be told to read the restored variable
    // again; otherwise later tests in this process would run in the last zone used here.
    tzset();
    ProgramTest::TearDown();
  }

  // The PC's zone; POSIX rules, so no zone database is needed.
  static void useZone(const char *zone) {
    // In a POSIX rule the number counts hours west of Greenwich, so JST-9 is nine hours ahead of
    // UTC and EST5EDT five behind.
    qputenv("TZ", zone);
    tzset();
  }
  static int localHourOfEpoch() {
    const std::time_t epoch = 0;
    std::tm local{};
    localtime_r(&epoch, &local);
    return local.tm_hour;
  }

  // The labels the chart's own x axis draws for a range of device times.
  std::vector<std::string> labelsFor(double from, double to, std::vector<double> *ticks = nullptr) {
    // The order matters: the label mode and the range come first, and replot then builds the ticks
    // and their labels. Reading them before the replot would return those of the previous range.
    qtScreen->setXAxisLabels(XAXIS_TIME);
    qtScreen->setChartRange(ChartAxis::X, {from, to});
    QCPAxis *x = mainWindow().graph->xAxis;
    mainWindow().graph->replot();
    std::vector<std::string> labels;
    for (const QString &l : x->tickVectorLabels())
      labels.push_back(l.toStdString());
    // The tick positions are optional; they are in the same order as the labels, so the same index
    // belongs to both.
    if (ticks) {
      const QVector<double> drawn = x->tickVector();
      *ticks = std::vector<double>(drawn.begin(), drawn.end());
    }
    return labels;
  }

private:
  bool hadZone_ = false;
  QByteArray zone_;
};

TEST_F(TimeAxisLabels, TicksShowTheLoggersClockInAnyZoneOfThePc) {
  const uint32_t t = deviceTime("2010-05-17", "13:00:00");
  const std::vector<std::string> expected = {"13:00", "13:10", "13:20", "13:30", "13:40", "13:50", "14:00"};

  const struct {
    const char *zone;
    int epochHour; // shows that the zone is in force
  } zones[] = {{"UTC0", 0}, {"JST-9", 9}, {"EST5EDT,M3.2.0,M11.1.0", 19}};
  for (const auto &z : zones) {
    SCOPED_TRACE(z.zone);
    useZone(z.zone);
    // Without this stop, a zone that did not take effect would let the label check pass for the
    // wrong reason. Time 0 is midnight UTC on 1 January, so five hours behind it is 19 o'clock the
    // evening before.
    ASSERT_EQ(localHourOfEpoch(), z.epochHour);
    EXPECT_EQ(labelsFor(t, t + 3600), expected);
    EXPECT_EQ(mainWindow().graph->xAxis->label(), "Time");
  }

  // Back to record numbers: plain numbers again.
  qtScreen->setXAxisLabels(XAXIS_RECORDS);
  qtScreen->setChartRange(ChartAxis::X, {1, 1000});
  mainWindow().graph->replot();
  EXPECT_EQ(mainWindow().graph->xAxis->label(), "Record");
  // The step is 200 and the range starts at 1, so the tick at 0 falls outside and 200 is the first
  // label.
  EXPECT_EQ(mainWindow().graph->xAxis->tickVectorLabels(), (QVector<QString>{"200", "400", "600", "800", "1000"}));
}

struct LabelCase {
  const char *name;
  int dateFormat;
  const char *date, *time;
  double span; // seconds shown
  std::vector<std::string> labels;
};

void PrintTo(const LabelCase &c, std::ostream *os) { *os << c.name; }

class TimeAxisLabelSteps : public TimeAxisLabels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TimeAxisLabelSteps, StepsFallOnTheClockAndTheDateComesWithANewDay) {
  const LabelCase &c = GetParam();
  // This must come before deviceTime, which reads the date of the case in the same order as the
  // labels write it.
  sLocal.dateFormat = c.dateFormat;
  const uint32_t t = deviceTime(c.date, c.time);
  EXPECT_EQ(labelsFor(t, t + c.span), c.labels);
}

// The step grows with the span: 60 seconds give steps of 10 seconds, 4 hours steps of 30 minutes
// and 12 hours steps of 2 hours. Seconds appear only in the shortest case, and the date only at
// the midnight tick.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TimeAxisLabelSteps,
    ::testing::Values(LabelCase{"SecondsWithinAMinute",
                                DATE_FORMAT_YMD,
                                "2010-05-17",
                                "13:00:00",
                                60,
                                {"13:00:00", "13:00:10", "13:00:20", "13:00:30", "13:00:40", "13:00:50", "13:01:00"}},
                      LabelCase{"OverMidnightInDayMonthYear",
                                DATE_FORMAT_DMY,
                                "17-05-2010",
                                "22:00:00",
                                4 * 3600,
                                {"22:00", "22:30", "23:00", "23:30", "18-05-2010\n00:00", "00:30", "01:00", "01:30",
                                 "02:00"}},
                      LabelCase{"NewYearOfALeapYear",
                                DATE_FORMAT_YMD,
                                "2012-12-31",
                                "18:00:00",
                                12 * 3600,
                                {"18:00", "20:00", "22:00", "2013-01-01\n00:00", "02:00", "04:00", "06:00"}}),
    [](const ::testing::TestParamInfo<LabelCase> &info) { return info.param.name; });

TEST_F(TimeAxisLabels, LongRangesShowWholeDaysAsDates) {
  const uint32_t t = deviceTime("2010-05-17", "13:00:00");
  std::vector<double> ticks;
  const std::vector<std::string> labels = labelsFor(t, t + 10 * 86400.0, &ticks);
  // At least two ticks are needed for the distance checked at the end.
  ASSERT_GE(labels.size(), 3u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(labels[i]);
    // Device time 0 is a midnight, so a whole multiple of 86400 seconds is one too.
    EXPECT_EQ(std::fmod(ticks[i], 86400.0), 0.0) << "a tick between days";
    // Ten characters are the date alone, without the 00:00 line that a midnight gets on shorter
    // ranges.
    EXPECT_EQ(labels[i].size(), 10u);
    EXPECT_EQ(labels[i].substr(0, 5), "2010-");
  }
  EXPECT_EQ(ticks[1] - ticks[0], 2 * 86400.0);
}

TEST_F(TimeAxisLabels, TimesBeforeTheLoggersEpochHaveNoLabel) {
  // The ticks lie 600 seconds apart. The three at -1800, -1200 and -600 are still there but carry
  // empty text, and the one at 0 shows its time without a date.
  const std::vector<std::string> labels = labelsFor(-1800, 1800);
  EXPECT_EQ(labels, (std::vector<std::string>{"", "", "", "00:00", "00:10", "00:20", "00:30"}));
}

// A double click on the time axis asks for a date and a time on the logger's
// clock, in the chosen date order and whatever the PC's zone, and never for
// device seconds; the range shown is kept in whole seconds that hold it.
TEST_F(TimeAxisLabels, TheTimeAxisRangeIsTypedAsDatesAndTimesOfTheLoggersClock) {
  useZone("NZST-12NZDT");
  const struct {
    unsigned char order;
    const char *shownFrom, *shownTo;
  } cases[] = {
      {DATE_FORMAT_YMD, "2010-05-20 14:30:00", "2010-05-20 15:30:01"},
      {DATE_FORMAT_DMY, "20-05-2010 14:30:00", "20-05-2010 15:30:01"},
  };
  // Taken before the loop changes the date order, since this text is written year first.
  const uint32_t t = deviceTime("2010-05-20", "14:30:00");
  ui::ChartView &chart = *mainWindow().graph;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shownFrom);
    sLocal.dateFormat = c.order;
    qtScreen->setXAxisLabels(XAXIS_TIME);
    // The fractions show the rounding: the lower end goes down to 14:30:00, and the upper end, 0.2
    // seconds past 15:30:00, goes up to 15:30:01.
    qtScreen->setChartRange(ChartAxis::X, {t + 0.4, t + 3600.2});
    chart.replot();
    bool answered = false;
    // The double click below does not return while the modal dialog is open, so the answer has to
    // be queued beforehand; it runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<ui::AxisRangeDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      ASSERT_NE(dialog->minimumTime, nullptr);
      EXPECT_FALSE(dialog->minimum->isVisible()) << "no device seconds";
      EXPECT_EQ(dialog->minimumTime->text().toStdString(), c.shownFrom);
      EXPECT_EQ(dialog->maximumTime->text().toStdString(), c.shownTo);
      QPushButton *ok = dialog->buttons->button(QDialogButtonBox::Ok);
      dialog->maximumTime->setDateTime(dialog->minimumTime->dateTime().addSecs(-60));
      EXPECT_FALSE(ok->isEnabled()) << "a range that runs backwards";
      dialog->maximumTime->setDateTime(dialog->minimumTime->dateTime().addSecs(1800));
      EXPECT_TRUE(ok->isEnabled());
      answered = true;
      // Closes the dialog and so lets the double click return.
      ok->click();
    });
    const QRect plot = chart.axisRect()->rect();
    // Two pixels below the plot area, in the middle of its width, is where the x axis takes the
    // click.
    QTest::mouseDClick(&chart, Qt::LeftButton, Qt::NoModifier, {plot.center().x(), plot.bottom() + 2});
    // Fails if no dialog came up or if the queued function left early.
    ASSERT_TRUE(answered);
    EXPECT_EQ(chart.xAxis->range(), QCPRange(t, t + 1800.0));
  }
}

} // namespace
