// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping what was downloaded, through the real window and the real port:
// save, load it back beside the logger's data, a save that fails, and the
// settings written into the logger.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <ctime>
#include <fstream>
#include <sstream>

#include "base/device_clock.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/state.h"
#include "link/state.h"
#include "support/emulator_fixture.h"
#include "support/file_size_limit.h"
#include "ui/chart_view.h"

namespace {

// Drives the main window against the logger emulator and checks what ends up in files, in the data
// sets and in the logger. The fixture answers file dialogs with paths a test sets beforehand, so
// control runs from a menu item or button through the program to the status message, which is
// checked once the program is idle. Two tests start from a finished download, one saving it and
// loading it back, the other saving where there is too little room. The third changes settings in
// the panel and reads them back from the commands the emulator received and from local.ini.
std::string contents(const QString &path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KeepTheData : public EmulatorProgramTest {
protected:
  // The chooser reads saveAs and openFrom through this when a dialog is asked for, so a test may
  // set them after SetUp() but must do so before triggering the menu item.
  void SetUp() override {
    EmulatorProgramTest::SetUp();
    qtScreen->setFileChooser([this](FileDialog kind, const QString &title, const QString &start) {
      dialogs.append(title);
      starts.append(start);
      return kind == FileDialog::Save ? saveAs : openFrom;
    });
  }

  // A failed ASSERT leaves only this helper, not the test that called it. QAction::trigger() does
  // nothing on a disabled action, so the checks after a call also show that the item was enabled.
  void trigger(const char *item) {
    auto *action = mainWindow().findChild<QAction *>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }

  void click(QWidget *parent, const char *name) {
    auto *button = parent->findChild<QPushButton *>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Record n is stamped n - 1 minutes after 14:30:00, which the tests use to predict times. No
  // separate connect is needed, as the download button starts the session itself.
  void connectAndDownload(int records) {
    ASSERT_NO_FATAL_FAILURE(startEmulator({"--records", QString::number(records), "--pace", "fast", "--data", "ramp",
                                           "--start", "2024-03-05 14:30:00", "--rate", "60"}));
    ASSERT_NO_FATAL_FAILURE(startProgramOnEmulator());
    click(&mainWindow(), "MAIN_DOWNLOAD");
    ASSERT_TRUE(waitIdle(20000));
    ASSERT_EQ(message(), "Download OK!");
  }

  QStringList dialogs;
  QStringList starts; // where each dialog started: a folder, or a suggested file in one
  QString saveAs;
  QString openFrom;
};

TEST_F(KeepTheData, DownloadSaveAndLoadItBackBesideTheLoggersData) {
  ASSERT_NO_FATAL_FAILURE(connectAndDownload(50));
  // One path for both dialogs, so the load reads back the very file the save wrote.
  saveAs = openFrom = programDir.filePath("office.txt");
  EXPECT_EQ(mainWindow().windowTitle(), "unsaved download \u2013 Ventarium");
  trigger("MENU_SAVE");
  EXPECT_EQ(message(), "Save file completed. Saved as office.txt in " + programDir.path() + ".");
  // Named after the logger and its first record, where nothing was saved before.
  EXPECT_EQ(starts.value(0), "QX-314_2024-03-05_1430.txt");
  EXPECT_EQ(mainWindow().windowTitle(), "office.txt \u2013 Ventarium");
  // A download sets this flag to 1; a successful save must clear it.
  EXPECT_EQ(dataFlags.loggerDownloaded, 0);
  const std::string file = contents(saveAs);
  // contents() reads in binary, so the CR is still there: three spaces, three characters and CR LF
  // make 8.
  EXPECT_EQ(file.substr(0, 8), "   #23\r\n");
  // Record 50 comes 49 minutes after 14:30:00, at 15:19:00.
  EXPECT_NE(file.find("   50  2024-03-05 15:19:00 "), std::string::npos);

  trigger("MENU_LOAD_SECOND");
  EXPECT_EQ(dialogs, (QStringList{"Save File", "Open File"}));
  EXPECT_EQ(message(), "File Open OK.");
  ASSERT_EQ(dataSets.loggedLength[1], 50);
  for (int i : {0, 49}) {
    // The tolerances allow for rounding to one decimal here (at most 0.05) and to a whole number
    // below (at most 0.5). Times must match exactly.
    EXPECT_NEAR(dataSets.vTemPtr[1][i], dataSets.vTemPtr[0][i], 0.051) << i;
    EXPECT_NEAR(dataSets.vTem2Ptr[1][i], dataSets.vTem2Ptr[0][i], 0.51) << i;
    EXPECT_EQ(dataSets.rtcPtr[1][i], dataSets.rtcPtr[0][i]) << i;
  }
  // Both data sets are drawn: three lines each.
  int lines = 0;
  for (int i = 0; i < mainWindow().graph->graphCount(); ++i)
    lines += mainWindow().graph->graph(i)->property("plotHandle").isValid() ? 1 : 0;
  EXPECT_EQ(lines, 6);
  EXPECT_EQ(mainWindow().fileName[1]->path(), saveAs);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KeepTheData, ASaveIntoAFullDiskStillAsksAtExit) {
  ASSERT_NO_FATAL_FAILURE(connectAndDownload(200));
  saveAs = programDir.filePath("full.txt");
  {
    // The limit lasts only for this block. A row takes at least 27 characters up to the end of its
    // time, so 200 records need over 5400 bytes and the write must break off partway.
    const FileSizeLimit full(2000); // room for the header and a few records only
    trigger("MENU_SAVE");
  }
  EXPECT_EQ(message(), "Save file failed!");
  EXPECT_FALSE(QFile::exists(saveAs)) << "nothing half written is left";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.startsWith(saveAs));

  // Drops the save's error box, so that what is left afterwards was raised by the exit. The answer
  // must be set before the trigger, because the question is answered while it runs.
  boxes.clear();
  confirmAnswer = false;
  trigger("MENU_EXIT");
  expectUnsavedDownloadQuestion();
  EXPECT_FALSE(qtScreen->endRequested());
}

TEST_F(KeepTheData, SettingsPanelWritesRateIdentifierAndClockIntoTheLogger) {
  ASSERT_NO_FATAL_FAILURE(startEmulator({"--records", "10", "--pace", "fast"}));
  ASSERT_NO_FATAL_FAILURE(startProgramOnEmulator());
  trigger("MENU_LOGGER_SETTING");
  ui::SetupPanel &panel = qtScreen->setupPanel();
  ASSERT_TRUE(panel.isVisible());

  // 5400 seconds are 1 hour and 30 minutes.
  panel.sampleRate->setValue(5400); // as if typed: the clock fields follow
  EXPECT_EQ(panel.hours->value(), 1);
  EXPECT_EQ(panel.minutes->value(), 30);
  click(&panel, "SETUP_SET_RATE");
  ASSERT_TRUE(waitIdle(10000));
  EXPECT_EQ(message(), "Setting OK!");

  panel.id->setText("ROOM-7");
  click(&panel, "SETUP_SET_ID");
  ASSERT_TRUE(waitIdle(10000));
  EXPECT_EQ(message(), "Setting OK!");

  // Taken before the click, so the time sent can only be the same or slightly later; the 5 second
  // tolerance below covers the delay.
  const std::time_t before = std::time(nullptr);
  click(&panel, "SETUP_SYNC_TIME");
  ASSERT_TRUE(waitIdle(10000));
  EXPECT_EQ(message(), "Setting OK!");
  EXPECT_TRUE(boxes.empty());

  const QString sent = commandsReceived();
  // The emulator's log shows a CR as a backslash and an r, hence the escaped backslash.
  EXPECT_TRUE(sent.contains(" S 5400\\r")) << sent.toStdString();
  EXPECT_TRUE(sent.contains(" J ROOM-7 1\\r")) << sent.toStdString();
  // The clock command carries the PC's time as a device time.
  const int at = sent.indexOf(" C ");
  ASSERT_GE(at, 0) << sent.toStdString();
  // Skips the three characters of " C " and takes the text up to the backslash of the logged CR.
  const long long carried = sent.mid(at + 3).section('\\', 0, 0).toLongLong();
  std::tm now{};
  localtime_r(&before, &now);
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%s", dateStrOf(now).c_str());
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
  uint32_t expected = 0;
  ASSERT_EQ(rtc2CRtc(date, time, &expected), 0);
  // The cast to uint32_t brings a number sent as negative back to its 32-bit device time;
  // comparing as double keeps the difference from wrapping below zero.
  EXPECT_NEAR(static_cast<double>(static_cast<uint32_t>(carried)), static_cast<double>(expected), 5.0);

  click(&panel, "SETUP_EXIT");
  EXPECT_FALSE(panel.isVisible());
  stopEmulator();
  // Called directly, since this test never exits the program; the rate set in the panel must then
  // be found in local.ini.
  end_saveInformation();
  EXPECT_NE(contents(programDir.filePath("local.ini")).find("SampleRate = 5400\r\n"), std::string::npos);
}

} // namespace
