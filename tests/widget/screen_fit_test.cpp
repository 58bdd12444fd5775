// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the screen it opens on: within the free area, every
// control and the status line in reach, the Statistics with all their rows,
// and its layout kept between runs only when the user changed it. CTest runs
// these on a school laptop's 1366x768 screen and on 2732x1536 at scale 2
// besides Qt's default offscreen screen.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "core/settings_file.h"
#include "core/startup.h"
#include "core/state.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"
#include "ui/statistics_window.h"
#include "ui/window_layout.h"

namespace {

constexpr int PANEL_AND_TITLE = 64;

class ScreenFit : public ProgramTest {
protected:
  ScreenFit() { startAutomatically = false; }

  QRect freeArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // A laptop's own screen or larger: below it nothing promises reach.
  bool laptopOrLarger() const { return freeArea().width() >= 1366 && freeArea().height() >= 768; }
  QRect inWindow(QWidget *w) { return QRect(w->mapTo(&mainWindow(), QPoint(0, 0)), w->size()); }

  void openWithTwoDataSetsAndStatistics() {
    startProgram();
    mainWindow().hide();
    ui::openMainWindowOnScreen(mainWindow());
    mainWindow().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
    fillDataSet(0, plainRecords(40));
    fillDataSet(1, plainRecords(30));
    mainWindow().statistics->trigger();
    QCoreApplication::processEvents();
  }

  std::string ini() const {
    std::ifstream in(programDir.filePath("local.ini").toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(ScreenFit, OpensWithinTheFreeAreaWithEveryControlAndTheStatusLineInReach) {
  openWithTwoDataSetsAndStatistics();
  if (!laptopOrLarger())
    GTEST_SKIP() << "a screen below 1366x768 is not promised to hold the window";
  const QRect free = freeArea();
  EXPECT_TRUE(free.contains(mainWindow().geometry()))
      << "window " << mainWindow().width() << "x" << mainWindow().height() << " on " << free.width() << "x"
      << free.height();
  // A desktop's panel and the window's title bar take their share of a real
  // screen, which Qt's offscreen one has neither of.
  EXPECT_LE(mainWindow().minimumSizeHint().height(), free.height() - PANEL_AND_TITLE);

  QList<QWidget *> controls;
  for (QWidget *w : mainWindow().findChildren<QWidget *>())
    if (w->isVisible() && !w->objectName().startsWith("qt_") &&
        (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) ||
         qobject_cast<QAbstractScrollArea *>(w)))
      controls << w;
  controls << mainWindow().statusBar() << mainWindow().message << mainWindow().portStatus;
  ASSERT_GT(controls.size(), 15);
  const QRect window = mainWindow().rect();
  for (QWidget *w : controls) {
    SCOPED_TRACE(w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(window.contains(inWindow(w)));
    // Squeezed below what it needs, a control is cut.
    EXPECT_GE(w->height(), std::min(w->minimumSizeHint().height(), w->sizeHint().height()));
  }
}

TEST_F(ScreenFit, QuickStartStaysWithinTheScreen) {
  if (!laptopOrLarger())
    GTEST_SKIP() << "measured on a laptop's screen";
  startProgram();
  mainWindow().findChild<QAction *>("MENU_QUICK_START")->trigger();
  auto *box = mainWindow().findChild<QDialog *>("QUICK_START_DIALOG");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
  EXPECT_LE(box->height(), freeArea().height() - PANEL_AND_TITLE);
  EXPECT_TRUE(box->findChild<QPlainTextEdit *>("QUICK_START_TEXT")->toPlainText().contains("dialout"));
  box->close();
}

TEST_F(ScreenFit, StatisticsShowEveryRowBesideTheTable) {
  openWithTwoDataSetsAndStatistics();
  if (!laptopOrLarger())
    GTEST_SKIP() << "a screen below 1366x768 is not promised every row";
  auto *table = qtScreen->statisticsWindow().findChild<QTableWidget *>("STATISTICS_TABLE");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 6);
  EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
  EXPECT_LE(table->rowViewportPosition(5) + table->rowHeight(5), table->viewport()->height());
  EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
  // The record table gives way, but still shows a handful of records.
  QTableView *records = mainWindow().table;
  EXPECT_GE(records->viewport()->height(), 6 * records->verticalHeader()->defaultSectionSize());
}

// Within a few pixels: Qt's offscreen screen puts a frame of its own
// around a restored window.
bool near(const QRect &a, const QRect &b) {
  return std::abs(a.x() - b.x()) <= 8 && std::abs(a.y() - b.y()) <= 8 && std::abs(a.width() - b.width()) <= 8 &&
         std::abs(a.height() - b.height()) <= 8;
}

// The window as the user left it opens so again; a run that changed nothing
// writes nothing.
TEST_F(ScreenFit, TheLayoutTheUserLeftIsKeptOnlyWhenChanged) {
  if (!laptopOrLarger())
    GTEST_SKIP() << "on a smaller screen the window is fitted, not restored";
  writeIni(defaultIni);
  startProgram();
  ui::openMainWindowOnScreen(mainWindow());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
  ui::noteMainWindowShown(mainWindow());
  ui::keepMainWindowLayout(mainWindow());
  end_saveInformation();
  EXPECT_EQ(ini(), defaultIni) << "nothing moved, nothing written";

  const QRect free = freeArea();
  mainWindow().setGeometry(QRect(free.topLeft() + QPoint(40, 50), mainWindow().minimumSizeHint() + QSize(30, 20)));
  QCoreApplication::processEvents();
  const QRect left = mainWindow().geometry();
  mainWindow().splitter->setSizes({300, 500});
  emit mainWindow().splitter->splitterMoved(300, 1); // as a drag of its handle ends
  const QList<int> split = mainWindow().splitter->sizes();
  mainWindow().chartWindow->removeDockWidget(mainWindow().statisticsDock);
  mainWindow().chartWindow->addDockWidget(Qt::RightDockWidgetArea, mainWindow().statisticsDock);
  ui::keepMainWindowLayout(mainWindow());
  end_saveInformation();
  const std::string written = ini();
  for (const char *item : {"\nGeometry ", "\nSplitter ", "\nDocks "})
    EXPECT_NE(written.find(item), std::string::npos) << item;

  // The next run: a window of its own, from what local.ini holds.
  load_iniFile(LOAD_SETTINGS);
  ui::MainWindow next;
  ui::openMainWindowOnScreen(next);
  EXPECT_TRUE(next.splitterMoved());
  EXPECT_EQ(next.chartWindow->dockWidgetArea(next.statisticsDock), Qt::RightDockWidgetArea);
  EXPECT_FALSE(next.statisticsDock->isVisibleTo(&next)) << "opened by Chart > Statistics only";
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
  ui::noteMainWindowShown(next);
  EXPECT_TRUE(near(next.geometry(), left))
      << next.x() << "," << next.y() << " " << next.width() << "x" << next.height() << ", left at " << left.x() << ","
      << left.y() << " " << left.width() << "x" << left.height();
  EXPECT_EQ(next.splitter->sizes(), split);
  ui::keepMainWindowLayout(next);
  end_saveInformation();
  EXPECT_EQ(ini(), written) << "the same layout is not written again";
}

} // namespace
