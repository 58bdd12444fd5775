// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/room_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "data/file_words.h"
#include "data/ventilation.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Edits a copy of a logger's room: the constructor spreads a Room over the boxes, and room()
// gathers them into a new one, so the Room passed in is never changed. While the dialog is open,
// check() runs on each change of the days or hours and dims OK if either cannot be parsed. Sizes
// travel as optional values, with 0 in the box standing for none.
QDoubleSpinBox *sizeBox(QWidget *parent, const char *name, const char *unit, const std::optional<double> &value) {
  auto *box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setRange(0, 100000);
  box->setDecimals(2);
  box->setSuffix(unit);
  // 0 is no size: the room's is not known.
  box->setSpecialValueText(TEXT_ROOM_NOT_KNOWN);
  // A missing size becomes 0, the box's minimum, which is the one value the special text replaces.
  box->setValue(value.value_or(0));
  return box;
}

QLineEdit *textLine(QWidget *parent, const char *name, const std::string &text) {
  auto *line = new QLineEdit(QString::fromStdString(text), parent);
  line->setObjectName(name);
  return line;
}

} // namespace

RoomDialog::RoomDialog(QWidget *parent, const QString &logger, const Room &room) : QDialog(parent) {
  setObjectName("ROOM_DIALOG");
  setWindowTitle(QString(TEXT_ROOM_TITLE).arg(logger));
  auto *form = new QFormLayout(this);
  name = textLine(this, "ROOM_NAME", room.room);
  building = textLine(this, "ROOM_BUILDING", room.building);
  volume = sizeBox(this, "ROOM_VOLUME", TEXT_ROOM_M3, room.volumeM3);
  area = sizeBox(this, "ROOM_AREA", TEXT_ROOM_M2, room.areaM2);
  occupants = new QSpinBox(this);
  occupants->setObjectName("ROOM_OCCUPANTS");
  occupants->setRange(0, 10000);
  occupants->setSpecialValueText(TEXT_ROOM_NOT_KNOWN);
  occupants->setValue(room.occupants);
  days = textLine(this, "ROOM_DAYS", room.days);
  hours = textLine(this, "ROOM_HOURS", room.hours);
  for (QLineEdit *line : {days, hours})
    line->setPlaceholderText(TEXT_ROOM_SITES);
  profile = new QComboBox(this);
  profile->setObjectName("ROOM_PROFILE");
  // The site's own choice comes first with empty data, which moves each profile down by one:
  // profile 2 sits at index 3.
  profile->addItem(TEXT_ROOM_SITES, QString());
  for (int i = 0; i < REPORT_PROFILE_COUNT; ++i)
    profile->addItem(profileName(static_cast<ReportProfile>(i)), QString(INI_WORD_PROFILE[i]));
  ReportProfile named;
  // An empty or unknown word leaves the first item chosen, and room() then returns an empty
  // profile.
  if (!room.profile.empty() && parseProfile(room.profile, named))
    profile->setCurrentIndex(static_cast<int>(named) + 1);
  note = textLine(this, "ROOM_NOTE", room.note);

  form->addRow(TEXT_ROOM_NAME, name);
  form->addRow(TEXT_ROOM_BUILDING, building);
  form->addRow(TEXT_ROOM_VOLUME, volume);
  form->addRow(TEXT_ROOM_AREA, area);
  form->addRow(TEXT_ROOM_OCCUPANTS, occupants);
  form->addRow(TEXT_ROOM_DAYS, days);
  form->addRow(TEXT_ROOM_HOURS, hours);
  form->addRow(TEXT_ROOM_PROFILE, profile);
  form->addRow(TEXT_ROOM_NOTE, note);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName("ROOM_OK");
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(days, &QLineEdit::textChanged, this, [this] { check(); });
  connect(hours, &QLineEdit::textChanged, this, [this] { check(); });
  // The texts were set before the signals were connected, so stored days or hours that do not
  // parse dim OK only through this call.
  check();
}

// Empty text passes, as it means the site's value. The parsed results are thrown away; only
// whether parsing works matters, on text trimmed just as room() trims it.
void RoomDialog::check() {
  bool weekday[7];
  OccupiedHours occupied;
  const std::string d = days->text().trimmed().toStdString(), h = hours->text().trimmed().toStdString();
  ok->setEnabled((d.empty() || parseWeekdays(d, weekday)) && (h.empty() || parseHours(h, occupied)));
}

// A size of 0 leaves its optional empty, so not known is never returned as a measured 0. The note
// is the one text kept untrimmed.
Room RoomDialog::room() const {
  Room r;
  r.room = name->text().trimmed().toStdString();
  r.building = building->text().trimmed().toStdString();
  if (volume->value() > 0)
    r.volumeM3 = volume->value();
  if (area->value() > 0)
    r.areaM2 = area->value();
  r.occupants = occupants->value();
  r.days = days->text().trimmed().toStdString();
  r.hours = hours->text().trimmed().toStdString();
  r.profile = profile->currentData().toString().toStdString();
  r.note = note->text().toStdString();
  return r;
}

} // namespace ui
