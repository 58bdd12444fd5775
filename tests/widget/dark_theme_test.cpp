// SPDX-License-Identifier: GPL-3.0-or-later
// local.ini's dark theme beyond the main chart: an empty check box is seen,
// and the archive window's chart is dark as well, in the main chart's
// colours for dark.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <qcustomplot.h>

#include "archive/archive.h"
#include "base/series_style.h"
#include "base/state.h"
#include "support/contrast.h"
#include "support/program_fixture.h"
#include "ui/archive_window.h"
#include "ui/theme.h"

namespace {

// Runs the real program under the dark theme and checks colours on rendered images and chart
// objects. The fixture saves the application's style and palette, starts nothing by itself and
// restores both afterwards. Each test therefore writes its local.ini first and calls startProgram
// itself. One test measures a check box's frame against the window, the other compares the archive
// chart with the dark palette and colour tables. Colours in those tables are packed as 0xRRGGBB,
// so 0x336699 unpacks to red 51, green 102, blue 153.
QColor rgb(int c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

class DarkTheme : public ProgramTest {
protected:
  DarkTheme() { startAutomatically = false; }
  void SetUp() override {
    // The name is kept, not the pointer, because QApplication deletes the old style when another
    // is set.
    styleBefore_ = QApplication::style()->name();
    paletteBefore_ = QApplication::palette();
    ProgramTest::SetUp();
    ui::useTheme(THEME_DARK);
  }
  void TearDown() override {
    // The program's windows go first, then the application-wide style and palette return, so later
    // tests don't inherit the dark look.
    ProgramTest::TearDown();
    QApplication::setStyle(styleBefore_);
    QApplication::setPalette(paletteBefore_);
  }

private:
  QString styleBefore_;
  QPalette paletteBefore_;
};

// The indicator's edge, pixel by pixel: its strongest step from the window
// (the frame WCAG asks 3:1 of for a control's boundary).
TEST_F(DarkTheme, AnEmptyCheckBoxIsSeen) {
  writeIni(defaultIni);
  startProgram();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
  QCheckBox *box = mainWindow().cursorSwitch;
  ASSERT_FALSE(box->isChecked());
  const QImage image = box->grab().toImage();
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  // The style answers in logical pixels while the grabbed image is in device pixels: at a ratio of
  // 2, a 13-wide indicator spans 26 image pixels.
  const QRect pixels =
      QRect(indicator.topLeft() * image.devicePixelRatio(), indicator.size() * image.devicePixelRatio());
  const QColor window = box->palette().color(QPalette::Window);
  double strongest = 0;
  // Two rows at the top and two at the bottom are scanned, so a frame drawn slightly inside the
  // rectangle still counts.
  for (int x = pixels.left(); x <= pixels.right(); ++x)
    for (int y : {pixels.top(), pixels.top() + 1, pixels.bottom() - 1, pixels.bottom()})
      strongest = std::max(strongest, contrast(image.pixelColor(x, y), window));
  EXPECT_GE(strongest, 3.0);
}

TEST_F(DarkTheme, TheArchiveWindowsChartIsDarkInTheMainChartsColours) {
  const std::string location = programDir.filePath("archive.sqlite").toStdString();
  {
    // The inner scope destroys this archive handle before the program starts.
    ArchiveResult opened = openArchive(location);
    ASSERT_TRUE(opened.ok()) << opened.reason;
    std::vector<ArchiveRecord> recs;
    for (int i = 0; i < 120; ++i)
      recs.push_back({768700800u + 60u * static_cast<uint32_t>(i), 21.0, 500.0 + 20 * i, 45.0, 'C'});
    DownloadInfo info;
    info.loggerId = "QX-314";
    info.deviceName = "CO2 Logger";
    info.whenUtc = 1760000000;
    info.announced = info.received = 120;
    info.sampleRate = 60;
    info.startDeviceTime = 768700800;
    ASSERT_TRUE(storeDownload(*opened.archive, info, recs).ok());
  }
  writeIni(iniWithArchive(location));
  startProgram();
  mainWindow().archive->trigger();
  auto *window = mainWindow().findChild<ui::ArchiveWindow *>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_GT(window->range().count(), 0u);

  // The expected paper comes from the palette itself, so its darkness is checked first; a light
  // chart on a light palette would otherwise match.
  const QColor paper = QApplication::palette().color(QPalette::Base);
  EXPECT_LT(luminance(paper), 0.05);
  const QImage image = window->chart->toPixmap(window->chart->width(), window->chart->height(), 1.0).toImage();
  EXPECT_EQ(image.pixelColor(2, 2), paper) << "the chart's paper";
  EXPECT_EQ(window->chart->xAxis->tickLabelColor(), QApplication::palette().color(QPalette::Text));
  for (int channel = 0; channel < 3; ++channel)
    EXPECT_EQ(window->series(channel)->pen().color(), rgb(arrPlotColorDark[0][channel])) << channel;
  // Serves as both count and index: the rectangles must come in the colour table's order, and
  // other chart items are skipped.
  int bands = 0;
  for (int i = 0; i < window->chart->itemCount(); ++i)
    if (auto *band = qobject_cast<QCPItemRect *>(window->chart->item(i)))
      EXPECT_EQ(band->brush().color(), rgb(co2BandColourDark(bands++)));
  EXPECT_EQ(bands, CO2_BAND_COUNT);
}

} // namespace
