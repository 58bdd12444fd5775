// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialog of an axis edit: the lowest and highest value the axis shows.
#pragma once

#include <QDialog>

class QDateTimeEdit;
class QDialogButtonBox;
class QDoubleSpinBox;

namespace ui {

// What the axis's values are: plain numbers, or device times (the x axis in
// time mode), which the person types as a date and a time of the logger's clock.
enum class AxisValues { Numbers, DeviceTimes };

class AxisRangeDialog : public QDialog {
  Q_OBJECT
public:
  AxisRangeDialog(const QString &axisName, double min, double max, QWidget *parent = nullptr,
                  AxisValues values = AxisValues::Numbers);

  // In the axis's units: device times for a time axis.
  double min() const;
  double max() const;

  QDoubleSpinBox *minimum; // AXIS_MIN
  QDoubleSpinBox *maximum; // AXIS_MAX
  // AXIS_MIN_TIME, AXIS_MAX_TIME: in place of the number boxes on a time axis;
  // null on any other.
  QDateTimeEdit *minimumTime = nullptr;
  QDateTimeEdit *maximumTime = nullptr;
  QDialogButtonBox *buttons;

private:
  // An axis runs upwards: the range is taken only while min is below max.
  void checkRange();
};

} // namespace ui
