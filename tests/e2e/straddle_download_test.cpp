// SPDX-License-Identifier: GPL-3.0-or-later
// A download through a USB-serial adapter as the PC sees it: the logger's
// bytes come in chunks that end a few bytes into the next line, at line rate,
// so the program always holds part of a line while it waits for more. Every
// record must arrive whole, in the data set and in the table.
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/device_clock.h"
#include "core/session.h"
#include "core/state.h"
#include "data/record_table.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "support/device_time.h"
#include "support/emulator_fixture.h"

namespace {

constexpr int kStraddledRecords = 300;
constexpr const char *kStart = "2024-03-05 22:30:00"; // the records run past midnight
constexpr int kRate = 60;

// Record i of the emulator's ramp as the table shows it, with the date order
// Y-M-D of the test's local.ini: number, date, time, temperature, humidity, CO2.
std::vector<std::string> expectedRow(int i) {
  const int minutes = 22 * 60 + 30 + i * kRate / 60;
  char date[32], time[32];
  std::snprintf(date, sizeof date, "2024-03-%02d", 5 + minutes / 1440);
  std::snprintf(time, sizeof time, "%02d:%02d:00", minutes % 1440 / 60, minutes % 60);
  const int temperature = 200 + i, co2 = 400 + i, humidity = 400 + i % 100;
  const auto tenths = [](int v) { return std::to_string(v / 10) + '.' + std::to_string(v % 10) + "  "; };
  return {std::to_string(i + 1) + "  ", date, time, tenths(temperature), tenths(humidity), std::to_string(co2) + "  "};
}

class StraddledDownload : public EmulatorProgramTest {
protected:
  void startEmulator(QStringList options) {
    options << "--data"
            << "ramp"
            << "--start" << kStart << "--rate" << QString::number(kRate);
    EmulatorProgramTest::startEmulator(options);
  }
};

TEST_F(StraddledDownload, EveryRecordArrivesWholeInTheDataSetAndTheTable) {
  ASSERT_NO_FATAL_FAILURE(startEmulator({"--records", QString::number(kStraddledRecords), "--straddle", "3", "--pace", "baud"}));
  ASSERT_NO_FATAL_FAILURE(startProgramOnEmulator());
  AutoConnectCallBack();
  ASSERT_TRUE(waitIdle(15000));
  ASSERT_EQ(message(), "Datalogger Connected.");

  auto *download = mainWindow().findChild<QPushButton *>("MAIN_DOWNLOAD");
  ASSERT_NE(download, nullptr);
  QTest::mouseClick(download, Qt::LeftButton);
  // About 4200 bytes at 960 a second: the download spans several of the
  // one-second line time-outs.
  ASSERT_TRUE(waitIdle(20000));
  EXPECT_EQ(message(), "Download OK!");

  ASSERT_EQ(dataSets.loggedLength[0], kStraddledRecords);
  const uint32_t t0 = deviceTime("2024-03-05", "22:30:00");
  int wrongRecords = 0;
  for (int i = 0; i < kStraddledRecords; ++i) {
    const bool whole = dataSets.rtcPtr[0][i] == t0 + static_cast<uint32_t>(kRate * i) &&
                       std::abs(dataSets.vTemPtr[0][i] - (200 + i) / 10.0) < 1e-3 &&
                       std::abs(dataSets.vTem2Ptr[0][i] - (400 + i)) < 1e-3 &&
                       std::abs(dataSets.vRhPtr[0][i] - (400 + i % 100) / 10.0) < 1e-3;
    if (!whole && ++wrongRecords <= 10)
      ADD_FAILURE() << "record " << i << " stored as " << dataSets.vTemPtr[0][i] << ' ' << dataSets.vTem2Ptr[0][i]
                    << ' ' << dataSets.vRhPtr[0][i] << " at " << dataSets.rtcPtr[0][i] - t0 << " s";
  }
  EXPECT_EQ(wrongRecords, 0);

  // The table as the user reads it, row by row.
  int wrongCells = 0;
  for (int row = 0; row < kStraddledRecords; ++row) {
    const std::vector<std::string> expected = expectedRow(row);
    for (int column = 0; column < 6; ++column) {
      char text[32];
      recordCellText(0, row, column, text, sizeof text);
      if (expected[column] != text && ++wrongCells <= 10)
        ADD_FAILURE() << "row " << row << " column " << column << ": '" << text << "', expected '" << expected[column]
                      << "'";
    }
  }
  EXPECT_EQ(wrongCells, 0);
}

} // namespace
