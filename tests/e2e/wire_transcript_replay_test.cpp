// SPDX-License-Identifier: GPL-3.0-or-later
// A wire transcript recorded from the menu during a real download from the
// emulator, played back by the emulator with --replay: the program downloads
// the same records again.
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <tuple>
#include <vector>

#include "core/clear_command.h"
#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "display/chart.h"
#include "link/serial_ports.h"
#include "support/emulator_fixture.h"

namespace {

using Record = std::tuple<uint32_t, double, double, double>;

// Records one emulator session to a file, then has the emulator replay that file and compares the
// two downloads record by record. Data set 0 is copied out after the first download, emptied, and
// filled again by the second. The order matters: the transcript is switched on before connecting
// and off before the emulator restarts on it.
std::vector<Record> dataSetZero() {
  std::vector<Record> records;
  for (int i = 0; i < dataSets.loggedLength[0]; ++i)
    records.emplace_back(dataSets.rtcPtr[0][i], dataSets.vTemPtr[0][i], dataSets.vTem2Ptr[0][i], dataSets.vRhPtr[0][i]);
  return records;
}

class WireTranscriptReplay : public EmulatorProgramTest {
protected:
  // Waits until the session has ended, so the caller can check the message at once; ms is the
  // longest wait allowed.
  void click(const char *name, int ms) {
    auto *button = mainWindow().findChild<QPushButton *>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitIdle(ms)) << name;
  }
};

TEST_F(WireTranscriptReplay, TheReplayedLoggerDeliversTheRecordedDownload) {
  const QString path = programDir.filePath("wire.txt");
  startEmulator({"--records", "30", "--data", "realistic", "--errors", "5:co2:3,17:rh:1"});
  startProgramOnEmulator();
  QAction *item = mainWindow().findChild<QAction *>("MENU_WIRE_TRANSCRIPT");
  ASSERT_NE(item, nullptr);

  // Set before the trigger, because the file dialog is answered while the trigger runs.
  chosenFile = path;
  item->trigger();
  ASSERT_TRUE(item->isChecked());
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, FileDialog::Transcript);
  EXPECT_EQ(messageColour(), 0x0000FF);
  AutoConnectCallBack();
  ASSERT_TRUE(waitIdle(15000));
  ASSERT_EQ(message(), "Datalogger Connected.");
  ASSERT_NO_FATAL_FAILURE(click("MAIN_DOWNLOAD", 20000));
  ASSERT_EQ(message(), "Download OK!");
  // A copy by value, so it survives the clearing of the data set below.
  const std::vector<Record> recorded = dataSetZero();
  ASSERT_EQ(recorded.size(), 30u);
  // The same item switches recording off again, which must happen before the emulator is given the
  // file to replay.
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(message().startsWith("Wire transcript saved: ")) << message().toStdString();

  // The logger goes; its transcript takes its place on the same port.
  stopEmulator();
  startEmulator({"--replay", path});
  // Nothing was saved, so the flag still marks an unsaved download; it is reset by hand to keep
  // that out of the second run.
  dataFlags.loggerDownloaded = 0;
  cClearCallBack();
  // Without an empty data set here, the final comparison could pass on records left from the first
  // download.
  ASSERT_EQ(dataSets.loggedLength[0], 0);
  ASSERT_NO_FATAL_FAILURE(click("MAIN_CONNECT", 15000));
  ASSERT_EQ(message(), "Datalogger Connected.");
  ASSERT_NO_FATAL_FAILURE(click("MAIN_DOWNLOAD", 20000));
  EXPECT_EQ(message(), "Download OK!") << commandsReceived().toStdString();
  // Exact equality is right even for the doubles, as the same text parsed the same way gives the
  // same values.
  EXPECT_EQ(dataSetZero(), recorded);
  EXPECT_TRUE(commandsReceived().contains("D\\r")) << commandsReceived().toStdString();
  EXPECT_TRUE(boxes.empty());
}

} // namespace
