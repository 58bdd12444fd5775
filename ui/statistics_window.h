// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the loaded data sets: per data set and channel the valid
// records, minimum, mean and maximum, and for CO2 the share of records and the
// time above each band threshold. Non-modal, so the chart stays usable beside it.
#pragma once

#include <QDialog>

class QTableWidget;

namespace ui {

class StatisticsWindow : public QDialog {
  Q_OBJECT
public:
  explicit StatisticsWindow(QWidget *parent = nullptr);

  // Fills the table from the data sets as they are now.
  void refresh();

  QTableWidget *table; // STATISTICS_TABLE

private:
  void fitToTable();
};

} // namespace ui
