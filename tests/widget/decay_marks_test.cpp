// SPDX-License-Identifier: GPL-3.0-or-later
// The decays of CO2 marked on the charts through the real windows: a loaded
// file's decay on the main chart with its fitted curve over its records on
// the CO2 scale and its rate beside it, gone with the CO2 line, with the
// chart menu's item and with data that hold none; the archive window's range the same on its own CO2 scale.
#include <QAction>
#include <QFile>
#include <QTest>
#include <cmath>
#include <qcustomplot.h>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/device_clock.h"
#include "display/chart.h"
#include "display/state.h"
#include "support/emptying_room.h"
#include "support/program_fixture.h"
#include "ui/archive_window.h"
#include "ui/chart_view.h"

namespace {

constexpr uint32_t LEAVE = EMPTYING_LEAVES;
constexpr uint32_t FIRST = EMPTYING_FIRST;
std::vector<double> roomCo2() { return emptyingRoomCo2(); }

class DecayMarks : public ProgramTest {
protected:
  ui::ChartView &view() { return *mainWindow().graph; }

  QString writeRoomFile() {
    const QString path = programDir.filePath("room.txt");
    EXPECT_TRUE(writeEmptyingRoomFile(path));
    return path;
  }

  void load(const QString &path) {
    chosenFile = path;
    mainWindow().findChild<QAction *>("MENU_LOAD_FIRST")->trigger();
    ASSERT_EQ(message(), "File Open OK.");
    QCoreApplication::processEvents();
  }
};

} // namespace

TEST_F(DecayMarks, TheMainChartMarksALoadedDecayWithItsCurveAndRate) {
  load(writeRoomFile());
  ASSERT_EQ(view().decayCurves().size(), 1u);
  ASSERT_EQ(view().decayLabels().size(), 1u);
  QCPGraph *curve = view().decayCurves()[0];
  QCPItemText *label = view().decayLabels()[0];
  ASSERT_TRUE(curve && label);
  EXPECT_EQ(label->text(), "2.0 /h");
  EXPECT_EQ(curve->valueAxis(), view().yAxis2) << "on the humidity axis, where the CO2 line is mapped";

  // Back in ppm by the chart's mapping the curve runs through the records
  // from the start of the fall to its end, at each record's x.
  const std::vector<double> co2 = roomCo2();
  ASSERT_GE(curve->data()->size(), 80) << "an hour and a half of the fall, down to the noise above outdoor";
  for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it) {
    const int record = static_cast<int>(std::lround(it->key)) - 1; // x is the record number
    ASSERT_GE(record, 59);
    ASSERT_LE(record, 240);
    EXPECT_NEAR((it->value - ranges.coefB) / ranges.coefA, co2[static_cast<size_t>(record)], 1.5)
        << "record " << record;
  }
  EXPECT_NEAR(label->position->key(), curve->data()->constBegin()->key, 1e-9) << "the label at the decay's start";

  // Hidden with the CO2 line; back with it.
  cShowChannelCallBack(CHANNEL_CO2, false);
  EXPECT_TRUE(view().decayCurves().empty());
  cShowChannelCallBack(CHANNEL_CO2, true);
  EXPECT_EQ(view().decayCurves().size(), 1u);

  // Chart > CO2 decays switches them off and on, with its mark.
  QAction *item = mainWindow().findChild<QAction *>("MENU_DECAYS");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isChecked());
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(view().decayCurves().empty());
  EXPECT_TRUE(view().decayLabels().empty());
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(view().decayLabels().size(), 1u);

  // On the time axis the curve lies at the records' device times.
  xAxisTimeRecordsCallBack(XAXIS_TIME);
  ASSERT_EQ(view().decayCurves().size(), 1u);
  EXPECT_GE(view().decayCurves()[0]->data()->constBegin()->key, FIRST + 59 * 60.0);
  EXPECT_LE(view().decayCurves()[0]->data()->constBegin()->key, LEAVE + 60.0);

  // A file without a decay leaves no mark of the one before.
  load(FIXTURES_DIR "/data_file_example.txt");
  EXPECT_TRUE(view().decayCurves().empty());
  EXPECT_TRUE(view().decayLabels().empty());
}

class DecayMarksOfTheArchive : public DecayMarks {
protected:
  void SetUp() override {
    startAutomatically = false;
    DecayMarks::SetUp();
  }
};

TEST_F(DecayMarksOfTheArchive, TheArchiveWindowMarksTheDecaysOfItsRange) {
  const std::string location = programDir.filePath("archive.sqlite").toStdString();
  {
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    // The room emptied twice, one fall after the other.
    std::vector<double> co2 = roomCo2();
    co2.insert(co2.end(), co2.begin(), co2.end());
    std::vector<ArchiveRecord> records;
    for (size_t i = 0; i < co2.size(); ++i)
      records.push_back({FIRST + 60 * static_cast<uint32_t>(i), 21.5 + 0.00001, co2[i] + 0.00001, 45.0 + 0.00001, 'C'});
    DownloadInfo info;
    info.loggerId = "QX-314";
    info.whenUtc = 1760000000;
    info.announced = info.received = static_cast<int>(records.size());
    info.sampleRate = 60;
    info.startDeviceTime = FIRST;
    ASSERT_TRUE(storeDownload(*opened.archive, info, records).ok());
  }
  writeIni(iniWithArchive(location));
  startProgram();
  mainWindow().archive->trigger();
  auto *window = mainWindow().findChild<ui::ArchiveWindow *>();
  ASSERT_NE(window, nullptr);
  window->showRange(FIRST, FIRST + 12 * 3600);
  ASSERT_EQ(window->range().count(), 602);

  ASSERT_EQ(window->decayLabels().size(), 2u);
  // The second starts at 16:00, after the occupied hours.
  EXPECT_EQ(window->decayLabels()[0]->text(), "2.0 /h");
  EXPECT_EQ(window->decayLabels()[1]->text(), "2.0 /h after hours");
  QCPGraph *curve = window->decayCurves();
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->valueAxis(), window->co2Axis());
  // Both curves at the records' times, through their CO2, and one point of
  // no value between them, so that no line joins the end of the one to the
  // start of the other.
  std::vector<double> co2 = roomCo2();
  co2.insert(co2.end(), co2.begin(), co2.end());
  int breaks = 0, points = 0;
  for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it) {
    if (std::isnan(it->value)) {
      ++breaks;
      continue;
    }
    ++points;
    const double minute = (it->key - FIRST) / 60.0;
    ASSERT_NEAR(minute, std::round(minute), 1e-9) << "at the records' times";
    EXPECT_NEAR(it->value, co2[static_cast<size_t>(std::lround(minute))], 1.5);
  }
  EXPECT_EQ(breaks, 1);
  EXPECT_GE(points, 160);

  // A range of the occupied level alone holds no decay and shows none.
  window->showRange(FIRST, FIRST + 50 * 60);
  EXPECT_EQ(window->decayCurves(), nullptr);
  EXPECT_TRUE(window->decayLabels().empty());
}
