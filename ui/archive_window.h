// SPDX-License-Identifier: GPL-3.0-or-later
// Logger > Archive...: the loggers the archive knows, each one's recordings
// (one for each run of its clock), and one recording's records over a time
// range, their temperatures in one unit, as a chart (the three series, CO2 on its own scale over
// the comfort bands, drag and wheel along the time axis), their statistics,
// their CSV, and a range short enough loaded into data set 1 or 2.
// Beside the loggers, their rooms (room, building, logger, in the loggers'
// order), each editable, and a logger hidden from the lists or shown again.
// Non-modal, so the main window stays usable beside it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <vector>

#include "archive/archive_query.h"
#include "base/series_style.h"
#include "core/archive_range.h"
#include "data/air_change.h"

class QCPAxis;
class QCPItemText;
class QCheckBox;
class QCPGraph;
class QComboBox;
class QCustomPlot;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace ui {

class ArchiveWindow : public QDialog {
  Q_OBJECT
public:
  explicit ArchiveWindow(QWidget *parent = nullptr);

  // Reads the loggers again and shows the selected one's range, or says
  // plainly why there is no archive to read.
  void refresh();
  // The selected recording's records from `from` to `to` (device times, both included).
  void showRange(uint32_t from, uint32_t to);
  // A quick choice: the last `days` days up to the recording's last record; 0 for all.
  void showLast(int days);

  const ArchiveRange &range() const { return range_; }
  QCPGraph *series(int channel) const { return graphs_[channel]; }
  QCPAxis *co2Axis() const { return co2_; }
  // The decays of the range, as the report finds them, and their marks on
  // the chart: the fitted curves and each label (the rate, or why none).
  const std::vector<Decay> &decays() const { return decays_; }
  QCPGraph *decayCurves() const { return decayCurves_; } // every curve, broken between them; none without

  const std::vector<QPointer<QCPItemText>> &decayLabels() const { return decayLabels_; }

  QLabel *status;                   // ARCHIVE_STATUS: the archive's state, the range's count
  QTableWidget *roomTable;          // ARCHIVE_ROOMS: a row for each of loggerTable's, in its order
  QCheckBox *showHidden;            // ARCHIVE_SHOW_HIDDEN: the hidden loggers listed too
  QPushButton *editRoom;            // ARCHIVE_EDIT_ROOM: the selected logger's room, in a dialog
  QPushButton *hideButton;          // ARCHIVE_HIDE: hides the selected logger, or lists a hidden one again
  QTableWidget *loggerTable;        // ARCHIVE_LOGGERS
  QTableWidget *recordingTable;     // ARCHIVE_RECORDINGS: the selected logger's, the newest selected
  QComboBox *unitChoice;            // ARCHIVE_UNIT: the latest download's unit, C or F
  QDateTimeEdit *fromEdit;          // ARCHIVE_FROM
  QDateTimeEdit *toEdit;            // ARCHIVE_TO
  QPushButton *quick[4];            // ARCHIVE_LAST_DAY, _WEEK, _MONTH, ARCHIVE_ALL
  QPushButton *showButton;          // ARCHIVE_SHOW
  QCustomPlot *chart;               // ARCHIVE_CHART
  QPlainTextEdit *statistics;       // ARCHIVE_STATISTICS
  QPlainTextEdit *quality;          // ARCHIVE_QUALITY: the range's data quality, a sentence a line
  QPushButton *exportCsv;           // ARCHIVE_EXPORT_CSV
  QPushButton *report;              // ARCHIVE_REPORT: the ventilation report of the range
  QPushButton *load[DATASET_COUNT]; // ARCHIVE_LOAD_1, ARCHIVE_LOAD_2

private:
  const LoggerSummary *selected() const;
  const RecordingSummary *selectedRecording() const;
  void showRecordings();
  char unit() const;
  void drawRange();
  void findDecays();
  void drawDecays();
  void setEnabledControls(bool loggers, bool range);
  void loadInto(int set);
  void changeRoom();
  void toggleHidden();
  // A change of the site made, or why not, then the lists read again.
  void changed(const SiteChangeResult &r);

  std::vector<LoggerSummary> loggers_;
  std::vector<RecordingSummary> recordings_;
  ArchiveRange range_;
  QCPAxis *co2_ = nullptr;
  QCPGraph *graphs_[3] = {};
  std::vector<Decay> decays_;
  std::vector<std::vector<double>> curves_; // ppm, parallel to decays_
  QPointer<QCPGraph> decayCurves_;
  std::vector<QPointer<QCPItemText>> decayLabels_;
};

} // namespace ui
