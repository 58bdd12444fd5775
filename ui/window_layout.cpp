// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_layout.h"

#include <QByteArray>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <algorithm>
#include <string>

#include "core/settings_file.h"
#include "core/state.h"
#include "ui/main_window.h"

namespace ui {

namespace {

QByteArray fromKept(const std::string &text) { return QByteArray::fromBase64(QByteArray::fromStdString(text)); }
std::string toKept(const QByteArray &state) { return state.toBase64().toStdString(); }

// What the window opened with, so that only a change is written back.
struct Opened {
  QByteArray geometry, splitter, docks;
};
Opened opened;

// Before the window is shown its frame is unknown: a title bar and borders of
// the window manager's are assumed, so that the frame fits too.
QSize frameExtra(const MainWindow &window) {
  if (window.isVisible())
    return window.frameGeometry().size() - window.geometry().size();
  const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  return {2 * border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

} // namespace

void openMainWindowOnScreen(MainWindow &window, QScreen *screen) {
  if (!windowLayout.geometry.empty())
    window.restoreGeometry(fromKept(windowLayout.geometry));
  if (!windowLayout.docks.empty()) {
    window.chartWindow->restoreState(fromKept(windowLayout.docks));
    // Where the Statistics lie is kept, not whether they are open: they open
    // with Chart > Statistics, filled with the data of that moment.
    window.statisticsDock->hide();
  }
  if (!windowLayout.splitter.empty() && window.splitter->restoreState(fromKept(windowLayout.splitter)))
    window.keepSplitterAsMoved();

  if (!screen)
    screen = QGuiApplication::screenAt(window.geometry().center());
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect free = screen->availableGeometry();
    const QSize extra = frameExtra(window);
    const QSize room = free.size() - extra;
    const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room));
    window.resize(size);
    const int x =
        std::clamp(window.x(), free.left(), std::max(free.left(), free.right() + 1 - size.width() - extra.width()));
    const int y =
        std::clamp(window.y(), free.top(), std::max(free.top(), free.bottom() + 1 - size.height() - extra.height()));
    window.move(x, y);
  }
}

void noteMainWindowShown(MainWindow &window) {
  opened = {window.saveGeometry(), window.splitterMoved() ? window.splitter->saveState() : QByteArray(),
            window.chartWindow->saveState()};
}

void keepMainWindowLayout(MainWindow &window) {
  const QByteArray geometry = window.saveGeometry();
  const QByteArray splitter = window.splitterMoved() ? window.splitter->saveState() : QByteArray();
  const QByteArray docks = window.chartWindow->saveState();
  rememberWindowLayout(geometry != opened.geometry ? toKept(geometry) : std::string(),
                       splitter != opened.splitter ? toKept(splitter) : std::string(),
                       docks != opened.docks ? toKept(docks) : std::string());
}

} // namespace ui
