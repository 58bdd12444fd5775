// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window shares its room: the splitter between the chart and the
// side panel at wide and narrow widths, the Statistics beside the chart, the
// Logger menu's commands and the shortcuts, Help > Quick Start.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <set>

#include "core/state.h"
#include "support/data_set_fill.h"
#include "support/program_fixture.h"
#include "ui/chart_view.h"
#include "ui/statistics_window.h"

namespace {

class WindowLayout : public ProgramTest {
protected:
  // Position in the main window's coordinates, so that widgets with different parents can be
  // compared; their own geometry is relative to the parent.
  QRect inWindow(QWidget *w) { return QRect(w->mapTo(&mainWindow(), QPoint(0, 0)), w->size()); }

  // The height stays at 800 so that only the width varies between checks. Pending events are
  // processed before returning because layouts may settle through posted events, and the callers
  // read widths straight away.
  void resizeTo(int width) {
    mainWindow().resize(width, 800);
    QCoreApplication::processEvents();
  }
};

TEST_F(WindowLayout, WideTheSidePanelKeepsItsWidthNarrowTheTableTakesWhatIsLeft) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
  QSplitter *splitter = mainWindow().findChild<QSplitter *>("MAIN_SPLITTER");
  ASSERT_NE(splitter, nullptr);
  // The pane order matters below: index 0 holds the chart and index 1 the table.
  ASSERT_EQ(splitter->count(), 2);
  EXPECT_TRUE(splitter->widget(0)->isAncestorOf(mainWindow().graph));
  EXPECT_TRUE(splitter->widget(1)->isAncestorOf(mainWindow().table));

  const int side = ui::MainWindow::SIDE_WIDTH;
  for (int width : {1600, 1280, 1100}) {
    resizeTo(width);
    EXPECT_EQ(mainWindow().sidePanel->width(), side) << width;
  }
  // Taken at 1100, the last width of the loop above and the narrowest at which the side panel
  // still has its full width.
  const int chartAtNarrow = mainWindow().graph->width();
  for (int width : {1050, 960}) {
    SCOPED_TRACE(width);
    resizeTo(width);
    EXPECT_EQ(mainWindow().graph->width(), chartAtNarrow);
    // The side panel gives up each pixel lost below 1100: 50 less at 1050 and 140 less at 960,
    // while the chart stays as it was.
    EXPECT_EQ(mainWindow().sidePanel->width(), side - (1100 - width));
    EXPECT_GT(mainWindow().table->viewport()->width(), 0);
  }
  // Narrower still, the side panel stops at its minimum and the chart gives way.
  resizeTo(800);
  EXPECT_GE(mainWindow().sidePanel->width(), ui::MainWindow::SIDE_MIN_WIDTH);
  EXPECT_LT(mainWindow().graph->width(), chartAtNarrow);
  EXPECT_FALSE(inWindow(mainWindow().graph).intersects(inWindow(mainWindow().table)));
}

TEST_F(WindowLayout, TheSplitterTheUserMovedStaysWhereItWasPut) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
  QSplitter *splitter = mainWindow().findChild<QSplitter *>("MAIN_SPLITTER");
  // Handle 1 lies between panes 0 and 1; Qt keeps handle 0 hidden.
  QWidget *handle = splitter->handle(1);
  const QPoint grip = handle->rect().center();
  // The handle follows a move with the button held, which QTest's move does not say.
  auto send = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // The handle's global position is worked out anew for each event, so if the handle has
    // followed the first move, the second starts from its new place and the total travel can
    // exceed 60 pixels.
    QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(handle, &event);
  };
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, grip - QPoint(30, 0), Qt::LeftButton);
  send(QEvent::MouseMove, grip - QPoint(60, 0), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, grip - QPoint(60, 0), Qt::NoButton);
  const int moved = mainWindow().sidePanel->width();
  // Dragging left widens the side panel. The margin of 20 proves a real move without fixing the
  // exact distance, and it must hold or the resizes below would prove nothing.
  ASSERT_GT(moved, ui::MainWindow::SIDE_WIDTH + 20);

  resizeTo(1500);
  EXPECT_EQ(mainWindow().sidePanel->width(), moved);
  resizeTo(1200);
  EXPECT_EQ(mainWindow().sidePanel->width(), moved);
}

TEST_F(WindowLayout, StatisticsDockBesideTheChartWithoutCoveringIt) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow()));
  fillDataSet(0, plainRecords(20));
  // Measured before the dock opens, as the later height is compared with it.
  const QRect chartBefore = inWindow(mainWindow().graph);
  mainWindow().statistics->trigger();
  QCoreApplication::processEvents();
  QDockWidget *dock = mainWindow().findChild<QDockWidget *>("STATISTICS_DOCK");
  ASSERT_NE(dock, nullptr);
  EXPECT_TRUE(dock->isVisible());
  EXPECT_FALSE(dock->isFloating());
  // The dock must hold the very window that qtScreen hands out, not a second one.
  EXPECT_TRUE(dock->isAncestorOf(&qtScreen->statisticsWindow()));
  EXPECT_TRUE(qtScreen->statisticsWindow().isVisible());
  const QRect chart = inWindow(mainWindow().graph);
  EXPECT_FALSE(inWindow(dock).intersects(chart));
  EXPECT_FALSE(inWindow(dock).intersects(inWindow(mainWindow().table)));
  // The chart made room for it and is still of a usable size.
  EXPECT_LT(chart.height(), chartBefore.height());
  // Smaller than before, yet not squeezed below the minimum the chart sets for itself.
  EXPECT_GE(chart.height(), mainWindow().graph->minimumHeight());
}

TEST_F(WindowLayout, LoggerMenuHoldsTheButtonsCommandsAndEveryShortcutIsItsOwn) {
  auto *connectItem = mainWindow().findChild<QAction *>("MENU_CONNECT");
  auto *downloadItem = mainWindow().findChild<QAction *>("MENU_DOWNLOAD");
  ASSERT_NE(connectItem, nullptr);
  ASSERT_NE(downloadItem, nullptr);
  // The submenu hangs on the action named MENU_LOGGER, so menu() leads from that action to the
  // list of commands.
  auto *logger = mainWindow().findChild<QAction *>("MENU_LOGGER")->menu();
  EXPECT_TRUE(logger->actions().contains(connectItem));
  EXPECT_TRUE(logger->actions().contains(downloadItem));

  for (QAction *item : {connectItem, downloadItem}) {
    SCOPED_TRACE(item->objectName().toStdString());
    // Each command starts from an idle session, so SESSION_IDENTIFY afterwards can only come from
    // the trigger and not from the round before.
    session.wState = SESSION_IDLE;
    item->trigger();
    EXPECT_EQ(session.wState, SESSION_IDENTIFY);
    // Both commands lead to the same state; this flag tells them apart, false for Connect and true
    // for Download.
    EXPECT_EQ(dataFlags.downloadCmd, item == downloadItem);
    // The top popup is removed and the session set back to idle so that neither carries over into
    // the next round or the checks below.
    qtScreen->removeTopPopup();
    session.wState = SESSION_IDLE;
  }

  for (const char *name : {"MENU_EXPORT_CSV", "MENU_STATISTICS", "MENU_LOGGER_SETTING", "MENU_ZOOM_BACK"})
    EXPECT_FALSE(mainWindow().findChild<QAction *>(name)->shortcut().isEmpty()) << name;
  std::set<QString> keys;
  for (QAction *item : mainWindow().findChildren<QAction *>())
    if (!item->shortcut().isEmpty()) {
      // insert reports false in second when the key text is already in the set, so a shortcut
      // shared by two actions fails at the later one and names it. findChildren searches the whole
      // tree below the window, and only the primary shortcut of an action is compared.
      EXPECT_TRUE(keys.insert(item->shortcut().toString()).second)
          << item->shortcut().toString().toStdString() << " twice, " << item->objectName().toStdString();
    }
}

TEST_F(WindowLayout, QuickStartShowsEveryLineWithoutAScrollBar) {
  // The trigger has to return with the dialog still open, since the lines below look it up and
  // close it; a dialog that blocked here would hang the test.
  mainWindow().findChild<QAction *>("MENU_QUICK_START")->trigger();
  QDialog *box = mainWindow().findChild<QDialog *>("QUICK_START_DIALOG");
  ASSERT_NE(box, nullptr);
  // The scroll ranges depend on the size the text gets on screen, so they are read only once the
  // dialog is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
  auto *text = box->findChild<QPlainTextEdit *>("QUICK_START_TEXT");
  EXPECT_TRUE(text->toPlainText().contains("Download"));
  // A maximum of 0 means there is nothing to scroll to: no line is wider than the view, and below,
  // no line lies under its lower edge.
  EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);
  box->close();
}

} // namespace
