// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/quick_start.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/texts.h"

namespace ui {

// The box's title bar, margins and button row, and a desktop's panel.
constexpr int QUICK_START_CHROME = 140;

const char *quickStartText() { return TEXT_QUICK_START; }

void showQuickStart(QWidget *parent) {
  if (auto *open = parent ? parent->findChild<QDialog *>("QUICK_START_DIALOG") : nullptr) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto *box = new QDialog(parent);
  box->setObjectName("QUICK_START_DIALOG");
  box->setWindowTitle(TEXT_QUICK_START_TITLE);
  box->setAttribute(Qt::WA_DeleteOnClose);
  auto *layout = new QVBoxLayout(box);
  auto *text = new QPlainTextEdit(QString::fromUtf8(quickStartText()), box);
  text->setObjectName("QUICK_START_TEXT");
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Wide and high enough for every line without a scroll bar.
  const QFontMetrics metrics = text->fontMetrics();
  int widest = 0;
  const QStringList lines = text->toPlainText().split('\n');
  for (const QString &line : lines)
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // On a short screen (a laptop's) the box stays within it, and scrolls.
  int high = metrics.lineSpacing() * (static_cast<int>(lines.size()) + 2);
  if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    high = std::min(high, screen->availableGeometry().height() - QUICK_START_CHROME);
  text->setMinimumSize(widest + 4 * metrics.averageCharWidth() + text->verticalScrollBar()->sizeHint().width(), high);
  layout->addWidget(text);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, box);
  QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
  layout->addWidget(buttons);
  box->show();
}

} // namespace ui
