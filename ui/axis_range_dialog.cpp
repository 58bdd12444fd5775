// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/axis_range_dialog.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include <cmath>

#include "base/device_clock.h"
#include "base/state.h"
#include "ui/texts.h"

namespace ui {

namespace {

// Wide enough for device times (the x axis in time mode) and any value of a file.
QDoubleSpinBox *valueBox(const char *name, double value) {
  auto *box = new QDoubleSpinBox;
  box->setObjectName(QLatin1String(name));
  // Decimals and range are set before the value, because the box rounds and clamps what it is
  // given: with its default maximum of 99.99, a limit of 5000 would be cut.
  box->setDecimals(2);
  box->setRange(-1e10, 1e10);
  box->setValue(value);
  box->setMinimumWidth(160);
  return box;
}

// The device clock counts from 2000-01-01 00:00:00 on the logger's own clock:
// as a time without a zone, so that the PC's never shifts it.
const QDateTime deviceEpoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
constexpr double DEVICE_TIME_LAST = 4294967295.0;

QDateTimeEdit *timeBox(const char *name, double deviceTime, bool roundUp) {
  auto *box = new QDateTimeEdit;
  box->setObjectName(QLatin1String(name));
  box->setTimeSpec(Qt::UTC);
  box->setDateTimeRange(deviceEpoch, deviceEpoch.addSecs(static_cast<qint64>(DEVICE_TIME_LAST)));
  // In the date order of every date the program shows.
  const char *date = sLocal.dateFormat == DATE_FORMAT_YMD   ? "yyyy-MM-dd"
                     : sLocal.dateFormat == DATE_FORMAT_DMY ? "dd-MM-yyyy"
                                                            : "MM-dd-yyyy";
  box->setDisplayFormat(QString::fromLatin1(date) + " HH:mm:ss");
  box->setCalendarPopup(true);
  // Whole seconds that still hold the range shown.
  const double whole = roundUp ? std::ceil(deviceTime) : std::floor(deviceTime);
  box->setDateTime(deviceEpoch.addSecs(static_cast<qint64>(std::clamp(whole, 0.0, DEVICE_TIME_LAST))));
  box->setMinimumWidth(160);
  return box;
}

double deviceTimeOf(const QDateTimeEdit *box) { return static_cast<double>(deviceEpoch.secsTo(box->dateTime())); }

} // namespace

AxisRangeDialog::AxisRangeDialog(const QString &axisName, double min, double max, QWidget *parent, AxisValues values)
    : QDialog(parent), minimum(valueBox("AXIS_MIN", min)), maximum(valueBox("AXIS_MAX", max)),
      buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName("axisRangeDialog");
  setWindowTitle(axisName.isEmpty() ? QString(TEXT_AXIS_RANGE) : QString(TEXT_NAMED_AXIS_RANGE).arg(axisName));
  auto *layout = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  if (values == AxisValues::DeviceTimes) {
    minimumTime = timeBox("AXIS_MIN_TIME", min, false);
    maximumTime = timeBox("AXIS_MAX_TIME", max, true);
    form->addRow(TEXT_MINIMUM, minimumTime);
    form->addRow(TEXT_MAXIMUM, maximumTime);
    // Kept, unshown, so that the dialog has the same controls on every axis.
    for (QDoubleSpinBox *unused : {minimum, maximum}) {
      unused->setParent(this);
      unused->hide();
    }
    connect(minimumTime, &QDateTimeEdit::dateTimeChanged, this, &AxisRangeDialog::checkRange);
    connect(maximumTime, &QDateTimeEdit::dateTimeChanged, this, &AxisRangeDialog::checkRange);
  } else {
    form->addRow(TEXT_MINIMUM, minimum);
    form->addRow(TEXT_MAXIMUM, maximum);
  }
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(minimum, &QDoubleSpinBox::valueChanged, this, &AxisRangeDialog::checkRange);
  connect(maximum, &QDoubleSpinBox::valueChanged, this, &AxisRangeDialog::checkRange);
  checkRange();
}

double AxisRangeDialog::min() const { return minimumTime ? deviceTimeOf(minimumTime) : minimum->value(); }
double AxisRangeDialog::max() const { return maximumTime ? deviceTimeOf(maximumTime) : maximum->value(); }

void AxisRangeDialog::checkRange() { buttons->button(QDialogButtonBox::Ok)->setEnabled(min() < max()); }

} // namespace ui
