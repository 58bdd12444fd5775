// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/record_table_model.h"

#include <QColor>
#include <algorithm>

#include "data/record_table.h"
#include "ui/texts.h"

namespace ui {

namespace {

constexpr int COLUMNS = 6;
constexpr int ERROR_BACKGROUND = 0xFF0000;

// Column 3's heading (the temperature unit) comes from the data set.
constexpr const char *headings[COLUMNS] = {TEXT_COLUMN_NUMBER,   TEXT_COLUMN_DATE, TEXT_COLUMN_TIME, nullptr,
                                           TEXT_COLUMN_HUMIDITY, TEXT_COLUMN_CO2};

} // namespace

RecordTableModel::RecordTableModel(QObject *parent) : QAbstractTableModel(parent) {}

// Cell texts are not kept here: data() asks the record table for each one. The reset makes
// attached views drop their old indexes and ask again.
void RecordTableModel::showPlan(const TablePlan &plan) {
  beginResetModel();
  // Any set but 0 or 1 becomes -1, which keeps the rows but leaves their cells blank.
  set_ = plan.set == 0 || plan.set == 1 ? plan.set : -1;
  rows_ = std::max(plan.rows, 0);
  // The rows are floored at 0 first because std::clamp needs its low bound not above its high one.
  // With 20 rows, 25 records become 20, while 5 records leave rows 5 to 19 blank.
  records_ = set_ < 0 ? 0 : std::clamp(plan.records, 0, rows_);
  // A plan without a heading keeps the previous one.
  if (plan.temperatureHeading)
    temperatureHeading_ = QString::fromUtf8(plan.temperatureHeading);
  endResetModel();
}

int RecordTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int RecordTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : COLUMNS; }

QVariant RecordTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= records_ || set_ < 0)
    return QVariant();
  switch (role) {
  case Qt::DisplayRole: {
    char text[32];
    recordCellText(set_, index.row(), index.column(), text, sizeof text);
    return QString::fromUtf8(text);
  }
  case Qt::BackgroundRole:
    // fromRgb ignores the alpha byte, so the zero in ERROR_BACKGROUND's top byte still gives an
    // opaque colour.
    if (recordCellIsError(set_, index.row(), index.column()))
      return QColor::fromRgb(static_cast<QRgb>(ERROR_BACKGROUND));
    return QVariant();
  case Qt::ToolTipRole: {
    const std::string tip = recordCellTip(set_, index.row(), index.column());
    return tip.empty() ? QVariant() : QVariant(QString::fromUtf8(tip.c_str()));
  }
  case Qt::TextAlignmentRole:
    // The number columns end in two blanks that keep them off the right edge.
    if (index.column() == 1 || index.column() == 2)
      return int(Qt::AlignCenter);
    return int(Qt::AlignRight | Qt::AlignVCenter);
  default:
    return QVariant();
  }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headings fall through to the base class, which numbers them from 1.
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= COLUMNS)
    return QAbstractTableModel::headerData(section, orientation, role);
  return section == 3 ? temperatureHeading_ : QString::fromUtf8(headings[section]);
}

} // namespace ui
