// SPDX-License-Identifier: GPL-3.0-or-later
// Tick labels of the x axis in time mode: the logger's own clock. The keys are
// device times (seconds since 2000-01-01 00:00:00 on the logger's wall clock),
// so they are converted with the device clock, never with the PC's time zone.
#pragma once

#include <qcustomplot.h>

namespace ui {

class DeviceTimeTicker : public QCPAxisTicker {
public:
  DeviceTimeTicker();

protected:
  // Steps of the wall clock (seconds, minutes, hours, days), so that ticks fall
  // on whole minutes and hours of the device time.
  double getTickStep(const QCPRange &range) override;
  int getSubTickCount(double tickStep) override;
  QString getTickLabel(double tick, const QLocale &locale, QChar formatChar, int precision) override;
  // The date goes on the first tick of every new day.
  QVector<QString> createLabelVector(const QVector<double> &ticks, const QLocale &locale, QChar formatChar,
                                     int precision) override;

private:
  double step_ = 1; // of the ticks being labelled
};

} // namespace ui
