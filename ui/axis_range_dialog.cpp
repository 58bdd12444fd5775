// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/axis_range_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/texts.h"

namespace ui {

namespace {

// Wide enough for device times (the x axis in time mode) and any value of a file.
QDoubleSpinBox *valueBox(const char *name, double value) {
  auto *box = new QDoubleSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setDecimals(2);
  box->setRange(-1e10, 1e10);
  box->setValue(value);
  box->setMinimumWidth(160);
  return box;
}

} // namespace

AxisRangeDialog::AxisRangeDialog(const QString &axisName, double min, double max, QWidget *parent)
    : QDialog(parent), minimum(valueBox("AXIS_MIN", min)), maximum(valueBox("AXIS_MAX", max)),
      buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)) {
  setObjectName("axisRangeDialog");
  setWindowTitle(axisName.isEmpty() ? QString(TEXT_AXIS_RANGE) : QString(TEXT_NAMED_AXIS_RANGE).arg(axisName));
  auto *layout = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  form->addRow(TEXT_MINIMUM, minimum);
  form->addRow(TEXT_MAXIMUM, maximum);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(minimum, &QDoubleSpinBox::valueChanged, this, &AxisRangeDialog::checkRange);
  connect(maximum, &QDoubleSpinBox::valueChanged, this, &AxisRangeDialog::checkRange);
  checkRange();
}

double AxisRangeDialog::min() const { return minimum->value(); }
double AxisRangeDialog::max() const { return maximum->value(); }

void AxisRangeDialog::checkRange() { buttons->button(QDialogButtonBox::Ok)->setEnabled(min() < max()); }

} // namespace ui
