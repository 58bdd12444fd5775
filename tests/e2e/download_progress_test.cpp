// The status pop-up's progress bar during a download from the emulator at the
// line's real pace: it runs over the announced records, says the time left,
// is full before the pop-up goes, and is not there for a connect.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "core/session.h"
#include "core/state.h"
#include "data/state.h"
#include "link/serial_ports.h"
#include "support/emulator_fixture.h"
#include "ui/dialogs.h"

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

} // namespace
