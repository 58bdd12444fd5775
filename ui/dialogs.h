// SPDX-License-Identifier: GPL-3.0-or-later
// The two pop-ups: the status pop-up shown during every exchange with the
// logger, and the logger settings panel.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace ui {

// A pop-up whose close box (and Escape) is reported, never acted on by itself.
class PopupWindow : public QDialog {
  Q_OBJECT
public:
  explicit PopupWindow(QWidget *parent = nullptr) : QDialog(parent) {}

signals:
  void closeRequested();

protected:
  void closeEvent(QCloseEvent *event) override;
  void reject() override;
};

class StatusPopup : public PopupWindow {
  Q_OBJECT
public:
  explicit StatusPopup(QWidget *parent = nullptr);
  QLabel *text; // STATUS_TEXT
  // A download's records so far of those announced, and the time left; hidden
  // for the other exchanges.
  QProgressBar *progress; // STATUS_PROGRESS
  QLabel *timeLeft;       // STATUS_TIME_LEFT
  QPushButton *quit;
};

class SetupPanel : public PopupWindow {
  Q_OBJECT
public:
  explicit SetupPanel(QWidget *parent = nullptr);
  QLineEdit *id;
  QPushButton *setId;
  QSpinBox *sampleRate;
  QPushButton *setRate;
  QSpinBox *hours;
  QSpinBox *minutes;
  QSpinBox *seconds;
  QLabel *memory;      // how long the logger's memory lasts at the rate shown
  QLabel *loggerClock; // the logger's clock at the last connect, and its drift
  QPushButton *syncTime;
  QPushButton *exit;
};

} // namespace ui
