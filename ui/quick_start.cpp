// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/quick_start.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

// Builds the modeless window with the first-steps text and keeps it to one copy per parent. The
// text is a single literal with its own line breaks, shown unwrapped in a read-only field that is
// sized from the font to hold it. The object name set on the dialog is also the key by which a
// later call finds it and brings it to the front. Closing deletes the dialog, so the next call
// after that builds a new one.
const char *quickStartText() {
  return "1. Connect the logger with its USB serial cable. At its start the program\n"
         "   searches every port for it; Port > Auto Connect searches again, and the\n"
         "   Port menu picks one port by hand. Without a logger, ./scripts/run.sh\n"
         "   starts the program against the bundled logger emulator.\n"
         "\n"
         "2. Download (Logger > Download, Ctrl+D) reads every record of the logger.\n"
         "   The chart and the table fill while the records arrive.\n"
         "\n"
         "3. Look: the Time axis switch labels the x axis with the logger's clock;\n"
         "   drag a rectangle to zoom (Chart menu for the other zoom styles), turn\n"
         "   the wheel to zoom, Backspace or a right click to step back, Redraw (F5)\n"
         "   for the whole data. Cursor read-out and a click show a record's values.\n"
         "\n"
         "4. Save it: File > Save Downloaded Data (Ctrl+S) writes a text data file;\n"
         "   File > Export CSV (Ctrl+E) writes it for a spreadsheet.\n"
         "\n"
         "5. Compare: File > Load File opens a saved download, Load Second File lays\n"
         "   another beside it; Chart > Align by Time of Day lays the second one's\n"
         "   day over the first one's, hour by hour. Chart > Statistics (Ctrl+T)\n"
         "   sums both up.\n"
         "\n"
         "6. The logger itself: Logger > Logger Settings (Ctrl+L) sets its\n"
         "   identifier, sample rate and clock.\n"
         "\n"
         "From scripts, without a window: ventarium-cli --help.\n";
}

void showQuickStart(QWidget *parent) {
  // With a null parent there is nothing to search, so each such call opens another dialog.
  if (auto *open = parent ? parent->findChild<QDialog *>("QUICK_START_DIALOG") : nullptr) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto *box = new QDialog(parent);
  box->setObjectName("QUICK_START_DIALOG");
  box->setWindowTitle("Quick Start");
  // The Close button ends in reject(), which deletes a dialog with this attribute just as closing
  // the window does. Without it the closed dialog would stay behind as a hidden child, and the
  // next call would find and raise it without showing it.
  box->setAttribute(Qt::WA_DeleteOnClose);
  auto *layout = new QVBoxLayout(box);
  auto *text = new QPlainTextEdit(QString::fromUtf8(quickStartText()), box);
  text->setObjectName("QUICK_START_TEXT");
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Wide and high enough for every line without a scroll bar.
  const QFontMetrics metrics = text->fontMetrics();
  int widest = 0;
  // The text ends in a line break, so the split yields an empty last piece: 25 lines give 26
  // pieces, and the height below becomes 28 line spacings.
  const QStringList lines = text->toPlainText().split('\n');
  for (const QString &line : lines)
    widest = std::max(widest, metrics.horizontalAdvance(line));
  text->setMinimumSize(widest + 4 * metrics.averageCharWidth() + text->verticalScrollBar()->sizeHint().width(),
                       metrics.lineSpacing() * (static_cast<int>(lines.size()) + 2));
  layout->addWidget(text);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, box);
  QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
  layout->addWidget(buttons);
  box->show();
}

} // namespace ui
