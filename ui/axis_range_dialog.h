// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialog of an axis edit: the lowest and highest value the axis shows.
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QDoubleSpinBox;

namespace ui {

class AxisRangeDialog : public QDialog {
  Q_OBJECT
public:
  AxisRangeDialog(const QString &axisName, double min, double max, QWidget *parent = nullptr);

  double min() const;
  double max() const;

  QDoubleSpinBox *minimum; // AXIS_MIN
  QDoubleSpinBox *maximum; // AXIS_MAX
  QDialogButtonBox *buttons;

private:
  // An axis runs upwards: the range is taken only while min is below max.
  void checkRange();
};

} // namespace ui
