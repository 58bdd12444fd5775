// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "archive/archive_location.h"
#include "core/archive_place.h"
#include "core/settings_file.h"
#include "link/serial_ports.h"
#include "ui/file_names.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Builds the About window with the version, the licence notice, the settings path and the device
// path behind each COM port. showAboutDialog brings forward a window already open under the same
// parent, or else fills a new one using plainLabel and portMapping. Paths are read once while it
// is built, so an open window does not follow later changes. The window does not block the caller
// and deletes itself, with its child widgets, when closed.
QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(name);
  // Paths are the user's own and may hold anything: never rich text.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QString portMapping() {
  QStringList lines;
  for (int port = 1; port <= 16; ++port)
    lines << QString("COM%1").arg(port).leftJustified(6) + qtFileName(portDevicePath(port));
  return lines.join('\n');
}

} // namespace

void showAboutDialog(QWidget *parent) {
  if (auto *open = parent ? parent->findChild<QDialog *>("ABOUT_DIALOG") : nullptr) {
    open->raise();
    open->activateWindow();
    return;
  }
  auto *box = new QDialog(parent);
  box->setObjectName("ABOUT_DIALOG");
  box->setWindowTitle(TEXT_ABOUT_TITLE);
  box->setAttribute(Qt::WA_DeleteOnClose);
  auto *layout = new QVBoxLayout(box);

  auto *name = plainLabel("ABOUT_NAME", "Ventarium", box);
  QFont big = name->font();
  big.setPointSizeF(big.pointSizeF() * 1.5);
  big.setBold(true);
  name->setFont(big);
  layout->addWidget(name);
  layout->addWidget(plainLabel("ABOUT_VERSION", QString(TEXT_ABOUT_VERSION).arg(VENTARIUM_VERSION), box));
  layout->addWidget(new QLabel(TEXT_ABOUT_WHAT, box));
  // The licence's own request of an interactive program: say that it is free
  // software without warranty, and where the terms are.
  layout->addWidget(plainLabel("ABOUT_LICENCE", TEXT_ABOUT_LICENCE, box));

  layout->addWidget(new QLabel(TEXT_ABOUT_SETTINGS, box));
  layout->addWidget(plainLabel("ABOUT_SETTINGS", QDir::toNativeSeparators(qtFileName(iniFilePath())), box));

  // Where the downloads go matters as much as where the settings are: a
  // site's server, a file of this PC, or nowhere.
  layout->addWidget(new QLabel(TEXT_ABOUT_ARCHIVE, box));
  const std::string archive = archiveLocation();
  layout->addWidget(plainLabel("ABOUT_ARCHIVE",
                               archiveLocationKind(archive) == ArchiveLocationKind::Off
                                   ? QString(TEXT_ABOUT_ARCHIVE_OFF)
                                   : QString::fromStdString(shownArchiveLocation()),
                               box));

  layout->addWidget(new QLabel(TEXT_ABOUT_PORTS, box));
  auto *ports = new QPlainTextEdit(portMapping(), box);
  ports->setObjectName("ABOUT_PORTS");
  ports->setReadOnly(true);
  ports->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  ports->setMinimumHeight(ports->fontMetrics().lineSpacing() * 17);
  // As wide as its longest line, a device path of any length: a mapping is
  // read one line a port, never wrapped.
  ports->setLineWrapMode(QPlainTextEdit::NoWrap);
  int widest = 0;
  for (const QString &line : ports->toPlainText().split('\n'))
    widest = std::max(widest, ports->fontMetrics().horizontalAdvance(line));
  const int chrome = 2 * ports->frameWidth() + 2 * static_cast<int>(ports->document()->documentMargin()) +
                     ports->verticalScrollBar()->sizeHint().width();
  ports->setMinimumWidth(std::min(widest + chrome + ports->fontMetrics().averageCharWidth(), 1200));
  layout->addWidget(ports);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, box);
  buttons->button(QDialogButtonBox::Close)->setObjectName("ABOUT_CLOSE");
  QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
  layout->addWidget(buttons);
  box->show();
}

} // namespace ui
