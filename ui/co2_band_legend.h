// SPDX-License-Identifier: GPL-3.0-or-later
// The row below the chart that explains the CO2 comfort bands: a swatch in
// each band's colour and the band's name with its range.
#pragma once

#include <QWidget>

#include "display/chart_plan.h"

class QFrame;
class QLabel;

namespace ui {

class Co2BandLegend : public QWidget {
  Q_OBJECT
public:
  explicit Co2BandLegend(QWidget *parent = nullptr);

  // Follows the bands of the plan just drawn; hidden while they are off.
  void showBands(const Co2BandPlan &bands);
  // What the row says, as one line ("CO2: good < 1000 ppm · moderate ...").
  QString text() const;

private:
  QLabel *title_;
  QFrame *swatch_[CO2_BAND_COUNT];
  QLabel *label_[CO2_BAND_COUNT];
};

} // namespace ui
