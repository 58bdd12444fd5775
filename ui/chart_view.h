// SPDX-License-Identifier: GPL-3.0-or-later
// The chart on QCustomPlot: both data sets' lines with their error markers and
// names, the temperature and humidity axes, the CO2 scale in ppm as a third
// value axis beside them, the zoom styles, the cursor and its read-out.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSharedPointer>
#include <qcustomplot.h>
#include <vector>

#include "display/chart_plan.h"

namespace ui {

class ChartView : public QCustomPlot {
  Q_OBJECT
public:
  explicit ChartView(QWidget *parent = nullptr);

  QCPAxis *axis(ChartAxis which) const;
  QCPAxis *co2Axis() const { return co2_; }

  // Deletes every plot and item (the cursor and its read-out with them), then
  // draws the plan and replots once.
  void drawPlan(const ChartPlan &plan);
  AxisRange range(ChartAxis which) const;
  // A range the logic sets: never reported back as the user's.
  void setRangeQuietly(ChartAxis which, AxisRange range);
  void setXAxisLabels(int mode);
  void setZoomStyle(int style);

  // The ranges of the four axes at once, as a zoom step leaves them.
  struct View {
    QCPRange x, temperature, humidity, co2;
    bool operator==(const View &) const = default;
  };
  View view() const;
  // Steps back over the user's last zoom, pan or axis edit, towards the view
  // the last redraw with rescale set; false when there is none left.
  bool stepBack();
  int stepsBack() const { return static_cast<int>(history_.size()); }
  // ZOOM_STEPS: says that the view is zoomed and how many steps back it has;
  // hidden at the redrawn view.
  QLabel *zoomSteps() const { return zoomSteps_; }

  ChartCursor cursor() const;
  void setCursorVisible(bool visible);
  // Puts the cursor on the nearest point of the nearest line under a pixel of
  // the plot area; false when there is no line to snap to.
  bool placeCursor(const QPointF &pixel);
  // Puts the cursor on a record of a data set, as a click on it would: on the
  // line of that set the cursor stands on, else its CO2 line, else its first;
  // false when the set has no line with that record.
  bool placeCursorAtRecord(int set, int index);
  // What the error value under a pixel means, when an error marker lies
  // within a few pixels of it; empty otherwise.
  QString errorTipAt(const QPointF &pixel) const;
  QCPItemTracer *tracer() const { return tracer_; }
  void showCursorText(const QString &text);
  void removeCursorText();
  QCPItemText *cursorText() const { return readout_; }
  // The CO2 comfort bands of the last plan, from the lowest; none while off.
  const std::vector<QPointer<QCPItemRect>> &co2Bands() const { return bands_; }
  // The series' names at their first points, in the plan's order.
  std::vector<QCPItemText *> seriesNames() const {
    std::vector<QCPItemText *> items;
    for (const PlacedName &n : names_)
      if (n.item && n.item->visible())
        items.push_back(n.item);
    return items;
  }
  // The decays' fitted curves, one graph for each data set's, and their
  // labels (the rate, or why none), of the last plan.
  const std::vector<QPointer<QCPGraph>> &decayCurves() const { return decayCurves_; }
  const std::vector<QPointer<QCPItemText>> &decayLabels() const { return decayLabels_; }
  // Data set 2's lines are dashed, so that the two sets are told apart
  // without their colours (in print, or by a reader who does not see them).
  static Qt::PenStyle setPenStyle(int set) { return set == 1 ? Qt::DashLine : Qt::SolidLine; }
  // Whether the chart follows a dark palette.
  bool darkTheme() const { return dark_; }
  // A palette is dark when its window is: text and lines are light on it.
  static bool isDark(const QPalette &pal) { return pal.color(QPalette::Window).lightness() < 128; }

signals:
  void leftPressed();
  void leftReleased();
  // The user zoomed or dragged the x, temperature or humidity axis.
  void userZoomed();
  // The user set the range of the x, temperature or humidity axis in the dialog.
  void axisEdited();
  // The user changed the CO2 scale.
  void co2AxisChanged();
  // The user put the cursor on a record of a data set, by a click.
  void cursorPlaced(int set, int index);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void processRectZoom(QRect rect, QMouseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool event(QEvent *event) override;

private:
  // Keeps the view the user's change left behind, once per gesture.
  void remember(const View &before);
  // The steps back changed: the label says so.
  void showStepsBack();
  void clearHistory();
  // A series' name and the first point it belongs to.
  struct PlacedName {
    QPointer<QCPItemText> item;
    QCPAxis *valueAxis;
    double x, y;
    QPointer<QCPGraph> line;
  };
  // The chart's paper, ink, grid and series colours from the palette.
  void applyTheme();
  QBrush bandFill(int band) const;
  void stackNames();

  void editAxis(QCPAxis *axis);
  void watchRange(QCPAxis *axis);
  void drawCo2Bands(const Co2BandPlan &bands);
  void drawDecayMarks(const std::vector<DecayMark> &marks);

  QCPAxis *co2_;
  QSharedPointer<QCPAxisTicker> numberTicker_;
  QSharedPointer<QCPAxisTicker> timeTicker_;
  bool applying_ = false;         // a change of the logic, not the user's
  std::vector<QCPGraph *> lines_; // the series' lines, the cursor's only targets
  // Each line's error crosses and the records they stand on.
  struct MarkerLine {
    QPointer<QCPGraph> crosses;
    int set, channel;
    std::vector<int> records;
  };
  std::vector<MarkerLine> markerLines_;
  void putCursor(QCPGraph *line, int index);
  std::vector<QPointer<QCPItemRect>> bands_;
  std::vector<PlacedName> names_;
  std::vector<QPointer<QCPGraph>> decayCurves_;
  std::vector<QPointer<QCPItemText>> decayLabels_;
  bool dark_ = false;
  QPointer<QCPItemTracer> tracer_;
  QPointer<QCPItemText> readout_;
  int cursorIndex_ = -1;
  bool cursorVisible_ = false;
  // The last click went to the chart and no other control has taken the focus since.
  bool clickedLast_ = false;
  // The views before each of the user's changes since the last rescale, the
  // most recent last.
  std::vector<View> history_;
  QLabel *zoomSteps_;
  View pressView_;          // at the press of the button that may drag
  QElapsedTimer lastWheel_; // a turn of the wheel is one step, not each notch
};

} // namespace ui
