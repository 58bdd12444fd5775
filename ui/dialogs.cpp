// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/logger_settings.h"

namespace ui {

namespace {

// Hands back the same pointer with its concrete type, so a widget can be created, named and stored
// in its member in one expression.
template <class W> W *named(W *w, const char *name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

} // namespace

// Ignoring the event keeps the window open; whoever receives closeRequested decides whether it
// goes. QDialog's own handler is not called, as it would go through reject().
void PopupWindow::closeEvent(QCloseEvent *event) {
  event->ignore();
  emit closeRequested();
}

// Escape arrives here. QDialog's version would hide the dialog, so it is not called.
void PopupWindow::reject() { emit closeRequested(); }

StatusPopup::StatusPopup(QWidget *parent) : PopupWindow(parent) {
  setObjectName("statusPanel");
  setWindowTitle("Data Logger");
  // CustomizeWindowHint drops the default title bar hints, so the title and the close button have
  // to be asked for by name.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto *layout = new QVBoxLayout(this);
  text = named(new QLabel("Connecting ...."), "STATUS_TEXT");
  text->setMinimumWidth(220);
  text->setAlignment(Qt::AlignCenter);
  QFont f = text->font();
  f.setPointSizeF(f.pointSizeF() * 1.3);
  text->setFont(f);
  layout->addWidget(text);
  progress = named(new QProgressBar, "STATUS_PROGRESS");
  progress->setTextVisible(true);
  // A hidden widget takes no room in the layout, so the pop-up stays compact until there is
  // progress to show.
  progress->hide();
  layout->addWidget(progress);
  timeLeft = named(new QLabel, "STATUS_TIME_LEFT");
  timeLeft->setAlignment(Qt::AlignCenter);
  timeLeft->hide();
  layout->addWidget(timeLeft);
  quit = named(new QPushButton("&Quit"), "STATUS_QUIT");
  // A push button in a dialog is an auto-default one, and Enter would otherwise press Quit.
  quit->setAutoDefault(false);
  layout->addWidget(quit, 0, Qt::AlignCenter);
}

SetupPanel::SetupPanel(QWidget *parent) : PopupWindow(parent) {
  setObjectName("setupPanel");
  setWindowTitle("Logger Settings");
  auto *grid = new QGridLayout(this);

  grid->addWidget(new QLabel("Identifier:"), 0, 0);
  id = named(new QLineEdit, "SETUP_ID");
  // What the logger keeps and gives back: printable ASCII without blanks, at
  // most IDENTIFIER_LENGTH characters. Empty stays possible while typing; the
  // Set button tells why it is refused.
  id->setMaxLength(int(IDENTIFIER_LENGTH));
  // The class from ! to ~ leaves out the space, which comes just before ! in ASCII. The line edit
  // is the validator's parent and deletes it.
  id->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QString("[!-~]{0,%1}").arg(int(IDENTIFIER_LENGTH))), id));
  grid->addWidget(id, 0, 1, 1, 3);
  setId = named(new QPushButton("Set &ID"), "SETUP_SET_ID");
  grid->addWidget(setId, 0, 4);

  grid->addWidget(new QLabel("Sample rate (s):"), 1, 0);
  sampleRate = named(new QSpinBox, "SETUP_SAMPLE_RATE");
  // The upper end is the largest 32-bit int, and the lower end keeps a rate of zero from being
  // entered.
  sampleRate->setRange(1, 2147483647);
  grid->addWidget(sampleRate, 1, 1, 1, 3);
  setRate = named(new QPushButton("Set &Rate"), "SETUP_SET_RATE");
  grid->addWidget(setRate, 1, 4);

  grid->addWidget(new QLabel("h : m : s"), 2, 0);
  hours = named(new QSpinBox, "SETUP_HOURS");
  // These three fields reach 23:59:59 at most, which is 86399 seconds; the sample rate field
  // accepts longer intervals.
  hours->setRange(0, 23);
  minutes = named(new QSpinBox, "SETUP_MINUTES");
  minutes->setRange(0, 59);
  seconds = named(new QSpinBox, "SETUP_SECONDS");
  seconds->setRange(0, 59);
  grid->addWidget(hours, 2, 1);
  grid->addWidget(minutes, 2, 2);
  grid->addWidget(seconds, 2, 3);

  syncTime = named(new QPushButton("Set Logger &Clock to PC Time"), "SETUP_SYNC_TIME");
  grid->addWidget(syncTime, 3, 0, 1, 3);
  exit = named(new QPushButton("&Close"), "SETUP_EXIT");
  grid->addWidget(exit, 3, 4);
  // This has to follow the last addWidget: the buttons are created without a parent and become the
  // panel's children only when the grid takes them. One added later would be missed and could be
  // pressed by Enter in the identifier field.
  for (QPushButton *b : findChildren<QPushButton *>())
    b->setAutoDefault(false);
}

} // namespace ui
