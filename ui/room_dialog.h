// SPDX-License-Identifier: GPL-3.0-or-later
// The room of a logger, edited: its name, building, volume, floor area and
// usual occupants, the occupied days, hours and criteria where they differ
// from the site's, and a note. OK stays dimmed while the days or the hours do
// not read as local.ini's [Report] writes them.
#pragma once

#include <QDialog>

#include "archive/rooms.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ui {

class RoomDialog : public QDialog {
  Q_OBJECT
public:
  RoomDialog(QWidget *parent, const QString &logger, const Room &room);
  Room room() const;

  QLineEdit *name;           // ROOM_NAME
  QLineEdit *building;       // ROOM_BUILDING
  QDoubleSpinBox *volume;    // ROOM_VOLUME: 0 for not known
  QDoubleSpinBox *area;      // ROOM_AREA: 0 for not known
  QSpinBox *occupants;       // ROOM_OCCUPANTS: 0 for not known
  QLineEdit *days;           // ROOM_DAYS: empty for the site's
  QLineEdit *hours;          // ROOM_HOURS: empty for the site's
  QComboBox *profile;        // ROOM_PROFILE: the site's, or one of the profiles
  QLineEdit *note;           // ROOM_NOTE
  QPushButton *ok = nullptr; // ROOM_OK

private:
  void check();
};

} // namespace ui
