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
#include "ui/texts.h"

namespace ui {

namespace {

// Builds the widgets of the two pop-ups and turns the close box and Escape into the closeRequested
// signal. The constructors create, name and lay out the controls but connect none of them, so the
// owner of a pop-up wires the buttons through the public pointers.
template <class W> W *named(W *w, const char *name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

} // namespace

// Ignoring the event keeps the window open, also when code calls close(); the receiver of the
// signal has to hide it.
void PopupWindow::closeEvent(QCloseEvent *event) {
  event->ignore();
  emit closeRequested();
}

// QDialog calls this on Escape. As the base method is not called, the dialog neither hides nor
// emits rejected.
void PopupWindow::reject() { emit closeRequested(); }

StatusPopup::StatusPopup(QWidget *parent) : PopupWindow(parent) {
  setObjectName("statusPanel");
  setWindowTitle(TEXT_STATUS_TITLE);
  // CustomizeWindowHint drops the default title bar hints, so the title and the close box are
  // asked for by name.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto *layout = new QVBoxLayout(this);
  text = named(new QLabel(TEXT_STATUS_CONNECTING), "STATUS_TEXT");
  text->setMinimumWidth(220);
  text->setAlignment(Qt::AlignCenter);
  QFont f = text->font();
  f.setPointSizeF(f.pointSizeF() * 1.3);
  text->setFont(f);
  layout->addWidget(text);
  progress = named(new QProgressBar, "STATUS_PROGRESS");
  progress->setTextVisible(true);
  progress->hide();
  layout->addWidget(progress);
  timeLeft = named(new QLabel, "STATUS_TIME_LEFT");
  timeLeft->setAlignment(Qt::AlignCenter);
  timeLeft->hide();
  layout->addWidget(timeLeft);
  quit = named(new QPushButton(TEXT_STATUS_QUIT), "STATUS_QUIT");
  // QDialog makes its push buttons auto-default, and Enter could then press this one.
  quit->setAutoDefault(false);
  layout->addWidget(quit, 0, Qt::AlignCenter);
}

SetupPanel::SetupPanel(QWidget *parent) : PopupWindow(parent) {
  setObjectName("setupPanel");
  setWindowTitle(TEXT_SETUP_TITLE);
  auto *grid = new QGridLayout(this);

  grid->addWidget(new QLabel(TEXT_SETUP_IDENTIFIER), 0, 0);
  id = named(new QLineEdit, "SETUP_ID");
  // What the logger keeps and gives back: printable ASCII without blanks, at
  // most IDENTIFIER_LENGTH characters. Empty stays possible while typing; the
  // Set button tells why it is refused.
  id->setMaxLength(int(IDENTIFIER_LENGTH));
  // The line edit takes no ownership of a validator, so id is also passed as the parent that
  // deletes it.
  id->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QString("[!-~]{0,%1}").arg(int(IDENTIFIER_LENGTH))), id));
  grid->addWidget(id, 0, 1, 1, 3);
  setId = named(new QPushButton(TEXT_SETUP_SET_ID), "SETUP_SET_ID");
  grid->addWidget(setId, 0, 4);

  grid->addWidget(new QLabel(TEXT_SETUP_SAMPLE_RATE), 1, 0);
  sampleRate = named(new QSpinBox, "SETUP_SAMPLE_RATE");
  // A rate of 0 cannot be entered; the top is the largest value an int spin box holds.
  sampleRate->setRange(1, 2147483647);
  grid->addWidget(sampleRate, 1, 1, 1, 3);
  setRate = named(new QPushButton(TEXT_SETUP_SET_RATE), "SETUP_SET_RATE");
  grid->addWidget(setRate, 1, 4);

  grid->addWidget(new QLabel(TEXT_SETUP_CLOCK_FIELDS), 2, 0);
  hours = named(new QSpinBox, "SETUP_HOURS");
  hours->setRange(0, 23);
  minutes = named(new QSpinBox, "SETUP_MINUTES");
  minutes->setRange(0, 59);
  seconds = named(new QSpinBox, "SETUP_SECONDS");
  seconds->setRange(0, 59);
  grid->addWidget(hours, 2, 1);
  grid->addWidget(minutes, 2, 2);
  grid->addWidget(seconds, 2, 3);

  memory = named(new QLabel, "SETUP_MEMORY");
  memory->setWordWrap(true);
  grid->addWidget(memory, 3, 0, 1, 5);

  // Unwrapped: each line's date and time stay on one row, the panel wide enough.
  loggerClock = named(new QLabel, "SETUP_LOGGER_CLOCK");
  grid->addWidget(loggerClock, 4, 0, 1, 5);

  syncTime = named(new QPushButton(TEXT_SETUP_SYNC_TIME), "SETUP_SYNC_TIME");
  grid->addWidget(syncTime, 5, 0, 1, 3);
  exit = named(new QPushButton(TEXT_SETUP_CLOSE), "SETUP_EXIT");
  grid->addWidget(exit, 5, 4);
  // This runs last so that it finds every button of the panel; Enter in a field then presses none
  // of them.
  for (QPushButton *b : findChildren<QPushButton *>())
    b->setAutoDefault(false);
}

} // namespace ui
