// SPDX-License-Identifier: GPL-3.0-or-later
// The status pop-up's progress bar during a download from the emulator at the
// line's real pace: it runs over the announced records, says the time left,
// is full before the pop-up goes, and is not there for a connect.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <qcustomplot.h>
#include <set>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "support/emulator_fixture.h"
#include "display/state.h"
#include "ui/chart_view.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/record_table_model.h"

namespace {

constexpr int kRecords = 200; // about 3 s at 9600 baud

class DownloadProgress : public EmulatorProgramTest {};

TEST_F(DownloadProgress, BarReachesTheAnnouncedCountWithTheTimeLeftBeforeThePopUpGoes) {
  ASSERT_NO_FATAL_FAILURE(startEmulator({"--records", QString::number(kRecords), "--pace", "baud"}));
  ASSERT_NO_FATAL_FAILURE(startProgramOnEmulator());
  AutoConnectCallBack();
  ui::StatusPopup &popup = qtScreen->statusPopup();
  QProgressBar *bar = popup.findChild<QProgressBar *>("STATUS_PROGRESS");
  QLabel *timeLeft = popup.findChild<QLabel *>("STATUS_TIME_LEFT");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(timeLeft, nullptr);
  EXPECT_TRUE(bar->isHidden()) << "no bar for the automatic search";
  ASSERT_TRUE(waitIdle(15000));
  ASSERT_EQ(message(), "Datalogger Connected.");

  // What the bar showed while the pop-up was up.
  std::vector<int> values;
  bool hiddenWhileDownloading = false;
  QStringList texts;
  QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) {
    values.push_back(v);
    hiddenWhileDownloading = hiddenWhileDownloading || (bar->isHidden() && v > 0);
    if (texts.isEmpty() || texts.back() != timeLeft->text())
      texts << timeLeft->text();
  });

  auto *download = mainWindow().findChild<QPushButton *>("MAIN_DOWNLOAD");
  ASSERT_NE(download, nullptr);
  QTest::mouseClick(download, Qt::LeftButton);
  ASSERT_TRUE(waitIdle(20000));
  ASSERT_EQ(message(), "Download OK!");
  ASSERT_EQ(dataSets.loggedLength[0], kRecords);

  EXPECT_EQ(bar->maximum(), kRecords);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.back(), kRecords) << "the bar is full at the end";
  EXPECT_GT(values.size(), 5u) << "the bar moves during the download, not only at its end";
  for (std::size_t i = 1; i < values.size(); ++i)
    EXPECT_GE(values[i], values[i - 1]) << i;
  EXPECT_FALSE(hiddenWhileDownloading);
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_TRUE(texts.front().startsWith("About ")) << texts.front().toStdString();
  EXPECT_TRUE(texts.front().endsWith(" s left")) << texts.front().toStdString();
  EXPECT_FALSE(popup.isVisible());

  // The next connect shows no bar of the download before.
  auto *connect = mainWindow().findChild<QPushButton *>("MAIN_CONNECT");
  ASSERT_NE(connect, nullptr);
  QTest::mouseClick(connect, Qt::LeftButton);
  EXPECT_TRUE(popup.isVisible());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(timeLeft->isHidden());
  ASSERT_TRUE(waitIdle(10000));
}

// A record's answer line as the logger sends it, from the value stored.
std::string recordLine(int i) {
  auto token = [](double stored, double scale) {
    if (stored >= VALUE_ERROR_BASE)
      return "E" + std::to_string(static_cast<long>(stored - VALUE_ERROR_BASE));
    return std::to_string(std::lround((stored - 0.00001) * scale));
  };
  const DataSetState &d = dataSets;
  return "d " + token(d.vTemPtr[0][i], 10) + " " + token(d.vTem2Ptr[0][i], 1) + " " + token(d.vRhPtr[0][i], 10) + "\r";
}

// The chart and the table grow behind the progress bar, once a second at
// most, and the download still takes no longer than the line allows (within
// the download benchmark's 5 %).
TEST_F(DownloadProgress, ChartAndTableFillWhileTheRecordsArriveWithoutSlowingTheDownload) {
  constexpr int records = 400; // about 6 s at 9600 baud
  ASSERT_NO_FATAL_FAILURE(
      startEmulator({"--records", QString::number(records), "--pace", "baud", "--data", "realistic"}));
  ASSERT_NO_FATAL_FAILURE(startProgramOnEmulator());
  AutoConnectCallBack();
  ASSERT_TRUE(waitIdle(15000));
  ASSERT_EQ(message(), "Datalogger Connected.");

  QCustomPlot &plot = *mainWindow().graph;
  auto pointsOnChart = [&plot] {
    int most = 0;
    for (int i = 0; i < plot.graphCount(); ++i)
      most = std::max(most, plot.graph(i)->dataCount());
    return most;
  };
  auto rowsWithRecords = [this] {
    const QAbstractItemModel *m = mainWindow().table->model();
    int rows = 0;
    while (rows < m->rowCount() && !m->data(m->index(rows, 1)).toString().isEmpty())
      ++rows;
    return rows;
  };
  int atStart = -1, halfWay = -1, halfWayRows = -1;
  QElapsedTimer clock;
  std::set<int> shown; // the point counts the chart went through
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (session.wState != SESSION_DOWNLOAD)
      return;
    if (atStart < 0) {
      clock.start(); // "D" went out: the records' time on the line starts
      atStart = pointsOnChart();
    }
    shown.insert(pointsOnChart());
    if (halfWay < 0 && dataSets.loggedLength[0] >= records / 2) {
      halfWay = pointsOnChart();
      halfWayRows = rowsWithRecords();
    }
  });
  watch.start();
  QTest::mouseClick(mainWindow().downloadButton, Qt::LeftButton);
  ASSERT_TRUE(waitIdle(30000));
  const double wall = clock.nsecsElapsed() / 1e9;
  watch.stop();
  ASSERT_EQ(message(), "Download OK!");
  ASSERT_EQ(dataSets.loggedLength[0], records);

  EXPECT_EQ(atStart, 0);
  EXPECT_GT(halfWay, atStart);
  EXPECT_GE(halfWay, records / 4) << "the chart lags more than a second behind";
  EXPECT_GT(halfWayRows, 0);
  // One redraw a second at most: the counts seen, beside the empty chart.
  EXPECT_LE(static_cast<double>(shown.size()), wall + 2) << shown.size() << " redraws in " << wall << " s";
  // The final redraw shows every record, with the ranges of the whole data.
  EXPECT_EQ(pointsOnChart(), records);
  EXPECT_EQ(plot.xAxis->range(), QCPRange(1, records));

  long bytes = 0;
  for (int i = 0; i < records; ++i)
    bytes += static_cast<long>(recordLine(i).size());
  // The status answer to "D" comes first, about twice a record line.
  const double lineRate = (bytes + 30) * 10.0 / 9600.0;
  ASSERT_TRUE(clock.isValid());
  EXPECT_LE(wall, 1.05 * lineRate) << "wall " << wall << " s, line rate " << lineRate << " s";
}

} // namespace
