// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statistics_window.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/state.h"
#include "data/statistics.h"
#include "ui/texts.h"

namespace ui {

namespace {

// The column of the first threshold, right after the six fixed headings in columns 0 to 5. It must
// move if refresh() gains or loses a fixed heading.
constexpr int FIRST_SHARE_COLUMN = 6;

// Makes a read-only cell that can still be selected; the caller passes it to setItem(), which
// takes ownership. A bare char literal would fit this overload and the std::string one equally
// well and not compile, hence the explicit QString at some calls.
QTableWidgetItem *cell(const QString &text, bool number = true) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (number)
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTableWidgetItem *cell(const std::string &text, bool number = true) {
  return cell(QString::fromStdString(text), number);
}

} // namespace

// Builds the empty table only; headings and rows come with refresh(), which must run before the
// window has anything to show.
StatisticsWindow::StatisticsWindow(QWidget *parent) : QDialog(parent) {
  setObjectName("STATISTICS_WINDOW");
  setWindowTitle(TEXT_STATISTICS_TITLE);
  setModal(false);
  table = new QTableWidget(this);
  table->setObjectName("STATISTICS_TABLE");
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Makes the table's size hint follow its contents, which fitToTable() relies on.
  table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  // Rows as high as the record table's: six of them and the headings fit
  // below the chart on a laptop's screen.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The hidden header still governs the row height: a font 16 pixels high gives rows of 22.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(table);
}

void StatisticsWindow::refresh() {
  // The threshold headings follow local.ini, so they are set on every refresh.
  QStringList headings = {TEXT_STATISTICS_DATA_SET, TEXT_STATISTICS_CHANNEL, TEXT_STATISTICS_VALID,
                          TEXT_STATISTICS_MIN,      TEXT_STATISTICS_MEAN,    TEXT_STATISTICS_MAX};
  for (int threshold : co2Bands.threshold)
    headings << QString(TEXT_STATISTICS_ABOVE).arg(threshold);
  // clear() takes away items and headings but leaves spans. Without clearSpans() the "no data"
  // cell would go on covering the first row after data is loaded. The column count is set before
  // the labels, as labels go only to columns that exist.
  table->clear();
  table->clearSpans();
  table->setColumnCount(static_cast<int>(headings.size()));
  table->setHorizontalHeaderLabels(headings);

  const std::vector<int> sets = loadedDataSets();
  if (sets.empty()) {
    table->setRowCount(1);
    table->setItem(0, 0, cell(QString(TEXT_STATISTICS_NO_DATA), false));
    table->setSpan(0, 0, 1, table->columnCount());
  } else {
    // Three channels per data set, so two sets need six rows. The count must match the loop below,
    // because setItem() adds no rows.
    table->setRowCount(static_cast<int>(sets.size()) * 3);
  }
  int row = 0;
  for (int set : sets) {
    const DataSetStatistics stats = dataSetStatistics(set);
    // The row advances in the loop header together with the channel, so the continue below still
    // moves on to the next row.
    for (int channel = 0; channel < 3; ++channel, ++row) {
      const ChannelStatistics &s = stats.channel[channel];
      table->setItem(
          row, 0, cell(set == 0 ? QString::number(set + 1) : QString(TEXT_STATISTICS_COMPARISON).arg(set + 1), false));
      table->setItem(row, 1, cell(channelLabel(set, channel), false));
      table->setItem(row, 2, cell(std::to_string(s.valid)));
      table->setItem(row, 3, cell(statisticValueText(s, channel, s.min)));
      table->setItem(row, 4, cell(statisticValueText(s, channel, s.mean, true)));
      table->setItem(row, 5, cell(statisticValueText(s, channel, s.max)));
      // Only CO2 has thresholds; the other channels' share cells get no item and stay blank.
      if (channel != CHANNEL_CO2)
        continue;
      for (int t = 0; t < 3; ++t) {
        const Co2Exceedance &e = stats.above[t];
        // Without a valid record there is nothing to take a share of, so a dash stands in the
        // cell.
        const std::string text = s.valid > 0 ? shareText(e, s.valid) + "  " + durationText(e.seconds) : "-";
        table->setItem(row, FIRST_SHARE_COLUMN + t, cell(text));
      }
    }
  }
  table->resizeColumnsToContents();
  fitToTable();
}

// The window is as large as its numbers, so none hides behind a scroll bar
// and no empty area is left below them.
void StatisticsWindow::fitToTable() {
  // Runs after the columns have been resized, as the hint depends on their widths. The layout must
  // first learn that the hint has changed; adjustSize() then takes the window to the new size.
  table->updateGeometry();
  adjustSize();
}

} // namespace ui
