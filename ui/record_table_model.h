// SPDX-License-Identifier: GPL-3.0-or-later
// The record table as a model: the cells of a data set are formatted when the
// view asks for them, so a table of thousands of records costs no more than
// the rows on screen.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "base/series_style.h"

struct TablePlan;

namespace ui {

class RecordTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit RecordTableModel(QObject *parent = nullptr);

  // Rows, records and heading of the plan; every cell is read afresh.
  void showPlan(const TablePlan &plan);

  // The data set whose records the rows are (-1 for none), and how many.
  int set() const { return set_; }
  int records() const { return records_; }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  int set_ = -1; // -1: an empty table
  int rows_ = 5;
  int records_ = 0;
  QString temperatureHeading_ = wTempC;
};

} // namespace ui
