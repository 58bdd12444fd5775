// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_view.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "base/series_style.h"
#include "data/state.h"
#include "display/chart.h"
#include "ui/axis_range_dialog.h"
#include "ui/decay_mark_items.h"
#include "ui/device_time_ticker.h"
#include "ui/texts.h"

namespace ui {

namespace {

constexpr int READOUT_BACKGROUND = 0xFFFF00;
const char *const CO2_BAND_LAYER = "co2Bands";
// Between two stacked names, in pixels.
constexpr double NAME_GAP = 1.0;

QColor rgbColour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Every line one logical pixel wide: a pen of width 0 is one device pixel,
// half a line on a screen of twice the density.
QPen linePen(const QColor &c, Qt::PenStyle style = Qt::SolidLine) { return QPen(QBrush(c), 1.0, style); }

void colourAxis(QCPAxis *axis, const QColor &c) {
  axis->setBasePen(linePen(c));
  axis->setTickPen(linePen(c));
  axis->setSubTickPen(linePen(c));
  axis->setTickLabelColor(c);
  axis->setLabelColor(c);
}

QColor mix(const QColor &a, const QColor &b, double share) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                          float(a.greenF() + (b.greenF() - a.greenF()) * share),
                          float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

} // namespace

ChartView::ChartView(QWidget *parent)
    : QCustomPlot(parent), co2_(axisRect()->addAxis(QCPAxis::atRight)), numberTicker_(new QCPAxisTicker),
      timeTicker_(new DeviceTimeTicker), zoomSteps_(new QLabel(this)) {
  setObjectName("MAIN_GRAPH");
  co2_->setObjectName("MAIN_CO2_AXIS");
  // Clicking the chart makes it the window's active control, as the cursor
  // read-out expects.
  setFocusPolicy(Qt::ClickFocus);

  yAxis2->setVisible(true);
  xAxis->setLabel(TEXT_AXIS_RECORD);
  yAxis->setLabel(wTempC);
  yAxis2->setLabel(QString(TEXT_AXIS_HUMIDITY).arg(wHumidity));
  co2_->setLabel(QString(TEXT_AXIS_CO2).arg(wTemperature2));
  // The CO2 scale never shares a grid with the humidity axis it follows.
  co2_->grid()->setVisible(false);

  xAxis->setRange(1, 1000);
  yAxis->setRange(0, 50);
  yAxis2->setRange(0, 100);
  co2_->setRange(0, 9999);
  // Below the grid, so that the bands never hide a grid line or a series.
  addLayer(CO2_BAND_LAYER, layer("grid"), limBelow);
  // The legend is never shown: its items would only be made and measured at
  // every redraw and layout.
  setAutoAddPlottableToLegend(false);
  // The overlay layer holds nothing but the zoom rectangle. As a buffer of
  // its own it would be cleared at every replot and laid, empty, over the
  // whole chart at every paint; it gets one only while the rectangle is
  // dragged, so that the rectangle moves without a replot of the chart.
  if (QCPLayer *overlay = layer("overlay")) {
    overlay->setMode(QCPLayer::lmLogical);
    const auto buffered = [overlay](bool on) { overlay->setMode(on ? QCPLayer::lmBuffered : QCPLayer::lmLogical); };
    connect(selectionRect(), &QCPSelectionRect::started, this, [buffered] { buffered(true); });
    connect(selectionRect(), &QCPSelectionRect::accepted, this, [this, buffered] {
      buffered(false);
      replot(rpQueuedReplot);
    });
    connect(selectionRect(), &QCPSelectionRect::canceled, this, [this, buffered] {
      buffered(false);
      replot(rpQueuedReplot);
    });
  }
  applyTheme();
  // The names are stacked for the pixels of every layout: after a zoom, a
  // drag or a resize as after a redraw.
  connect(this, &QCustomPlot::afterLayout, this, [this] {
    stackNames();
    showStepsBack();
  });
  zoomSteps_->setObjectName("ZOOM_STEPS");
  zoomSteps_->setAutoFillBackground(true);
  zoomSteps_->setMargin(2);
  zoomSteps_->hide();

  for (QCPAxis *a : {xAxis, yAxis, yAxis2, co2_})
    watchRange(a);
  connect(this, &QCustomPlot::axisDoubleClick, this, [this](QCPAxis *a) { editAxis(a); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
    if (now && now != this)
      clickedLast_ = false;
  });
  setZoomStyle(0);
}

void ChartView::watchRange(QCPAxis *a) {
  connect(a, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, [this, a] {
    if (applying_)
      return;
    if (a == co2_)
      emit co2AxisChanged();
    else
      emit userZoomed();
  });
}

QCPAxis *ChartView::axis(ChartAxis which) const {
  switch (which) {
  case ChartAxis::X:
    return xAxis;
  case ChartAxis::Temperature:
    return yAxis;
  case ChartAxis::Humidity:
    return yAxis2;
  case ChartAxis::Co2:
    return co2_;
  }
  return xAxis;
}

void ChartView::drawPlan(const ChartPlan &plan) {
  const QScopedValueRollback<bool> quiet(applying_, true);
  clearGraphs();
  clearItems(); // the cursor and the read-out go with them
  lines_.clear();
  markerLines_.clear();
  decayCurves_.clear();
  decayLabels_.clear();
  bands_.clear();
  names_.clear();
  cursorIndex_ = -1;

  if (plan.rescale) {
    // The view set here is where stepping back ends.
    clearHistory();
    xAxis->setRange(plan.x.min, plan.x.max);
    yAxis->setRange(plan.temperature.min, plan.temperature.max);
    yAxis2->setRange(plan.humidity.min, plan.humidity.max);
    setXAxisLabels(plan.xAxisLabels);
  }
  if (plan.temperatureTitle)
    yAxis->setLabel(QString::fromUtf8(plan.temperatureTitle));
  if (plan.co2Bands.shown)
    drawCo2Bands(plan.co2Bands);

  for (const ChartSeries &s : plan.series) {
    const std::size_t n = std::min(s.x.size(), s.y.size());
    if (n == 0)
      continue;
    QCPAxis *valueAxis = axis(s.axis);
    const QColor colour = rgbColour(themedSeriesColour(s.colour, dark_));

    // Filled through its pointer: indexing a QVector checks for sharing at
    // every point.
    QVector<QCPGraphData> points(static_cast<qsizetype>(n));
    QCPGraphData *point = points.data();
    for (std::size_t i = 0; i < n; ++i)
      point[i] = QCPGraphData(s.x[i], s.y[i]);
    QCPGraph *line = addGraph(xAxis, valueAxis);
    line->setProperty("seriesColour", s.colour);
    line->setProperty("penStyle", int(setPenStyle(s.set)));
    line->setPen(linePen(colour, setPenStyle(s.set)));
    line->data()->set(points, true);
    line->setProperty("plotHandle", s.handle);
    line->setProperty("set", s.set);
    line->setProperty("channel", s.channel);
    lines_.push_back(line);

    if (!s.markers.empty()) {
      QVector<QCPGraphData> crosses;
      crosses.reserve(static_cast<qsizetype>(s.markers.size()));
      for (int i : s.markers)
        if (i >= 0 && static_cast<std::size_t>(i) < n)
          crosses.append(QCPGraphData(s.x[i], s.y[i]));
      QCPGraph *markers = addGraph(xAxis, valueAxis);
      markers->setLineStyle(QCPGraph::lsNone);
      markers->setProperty("errorMarker", true);
      markers->setScatterStyle(
          QCPScatterStyle(QCPScatterStyle::ssCross, linePen(rgbColour(themedErrorMarkerColour(dark_))), QBrush(), 7));
      markers->setSelectable(QCP::stNone);
      markers->data()->set(crosses, true);
      MarkerLine kept{markers, s.set, s.channel, {}};
      for (int i : s.markers)
        if (i >= 0 && static_cast<std::size_t>(i) < n)
          kept.records.push_back(i);
      markerLines_.push_back(std::move(kept));
    }

    auto *name = new QCPItemText(this);
    name->position->setAxes(xAxis, valueAxis);
    name->position->setCoords(s.x[0], s.y[0]);
    name->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    name->setText(QString::fromUtf8(s.name ? s.name : ""));
    name->setColor(colour);
    name->setSelectable(false);
    name->setProperty("seriesColour", s.colour);
    names_.push_back({name, valueAxis, s.x[0], s.y[0], line});
  }
  drawDecayMarks(plan.decays);
  // The CO2 scale and the date label follow right after the plan: one queued
  // replot then draws them all at once.
  replot(rpQueuedReplot);
}

// Each band lies in ppm on the CO2 scale and across the whole plot area, so
// zoom, drag and the link to the humidity axis move it with the scale. The
// open ends of the lowest and the highest band are the plot area's edges.
void ChartView::drawCo2Bands(const Co2BandPlan &bands) {
  for (int i = 0; i < CO2_BAND_COUNT; ++i) {
    auto *band = new QCPItemRect(this);
    band->setLayer(CO2_BAND_LAYER);
    band->setSelectable(false);
    band->setPen(Qt::NoPen);
    band->setBrush(bandFill(i));
    const bool top = i == CO2_BAND_COUNT - 1, bottom = i == 0;
    for (QCPItemPosition *p : {band->topLeft, band->bottomRight}) {
      p->setAxes(xAxis, co2_);
      p->setAxisRect(axisRect());
      p->setTypeX(QCPItemPosition::ptAxisRectRatio);
    }
    band->topLeft->setTypeY(top ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
    band->topLeft->setCoords(0, top ? 0.0 : bands.threshold[i]);
    band->bottomRight->setTypeY(bottom ? QCPItemPosition::ptAxisRectRatio : QCPItemPosition::ptPlotCoords);
    band->bottomRight->setCoords(1, bottom ? 1.0 : bands.threshold[i - 1]);
    bands_.push_back(band);
  }
}

// Each set's in the colour of its CO2 line; never a target of the cursor.
void ChartView::drawDecayMarks(const std::vector<DecayMark> &marks) {
  for (int set = 0; set < DATASET_COUNT; ++set) {
    std::vector<DecayMarkPoints> decays;
    for (const DecayMark &m : marks)
      if (m.set == set)
        decays.push_back({m.x, m.y, m.labelX, m.labelY, QString::fromUtf8(m.label.c_str())});
    if (decays.empty())
      continue;
    const QColor colour = rgbColour(themedSeriesColour(arrPlotColor[set][CHANNEL_CO2], dark_));
    const DecayItems items = addDecayMarks(*this, xAxis, yAxis2, decays, colour);
    if (items.curves)
      decayCurves_.push_back(items.curves);
    decayLabels_.insert(decayLabels_.end(), items.labels.begin(), items.labels.end());
  }
}

QBrush ChartView::bandFill(int band) const {
  if (dark_)
    return rgbColour(co2BandColourDark(band));
  QColor fill = rgbColour(co2BandColour[band]);
  fill.setAlpha(co2BandAlpha);
  return fill;
}

void ChartView::applyTheme() {
  const QPalette pal = palette();
  dark_ = isDark(pal);
  const QColor paper = pal.color(QPalette::Base);
  const QColor ink = pal.color(QPalette::Text);
  setBackground(paper);
  // Each value axis wears the colour of the data set 0 series it carries.
  colourAxis(yAxis, rgbColour(themedSeriesColour(arrPlotColor[0][CHANNEL_TEMPERATURE], dark_)));
  colourAxis(yAxis2, rgbColour(themedSeriesColour(arrPlotColor[0][CHANNEL_HUMIDITY], dark_)));
  colourAxis(co2_, rgbColour(themedSeriesColour(arrPlotColor[0][CHANNEL_CO2], dark_)));
  colourAxis(xAxis, ink);
  colourAxis(xAxis2, ink);
  // A grid a quarter of the way from the paper to the ink is as faint on a
  // dark chart as on a light one.
  const QColor grid = mix(paper, ink, 0.25);
  for (QCPAxis *a : axisRect()->axes()) {
    a->grid()->setPen(linePen(grid, Qt::DotLine));
    a->grid()->setSubGridPen(linePen(mix(paper, ink, 0.12), Qt::DotLine));
    a->grid()->setZeroLinePen(linePen(grid));
  }
  if (selectionRect())
    selectionRect()->setPen(linePen(mix(paper, ink, 0.5), Qt::DashLine));
  for (int i = 0; i < graphCount(); ++i) {
    QCPGraph *g = graph(i);
    if (g->property("seriesColour").isValid())
      g->setPen(linePen(rgbColour(themedSeriesColour(g->property("seriesColour").toInt(), dark_)),
                        Qt::PenStyle(g->property("penStyle").toInt())));
    if (g->property("errorMarker").toBool()) {
      QCPScatterStyle cross = g->scatterStyle();
      cross.setPen(linePen(rgbColour(themedErrorMarkerColour(dark_))));
      g->setScatterStyle(cross);
    }
  }
  for (const PlacedName &n : names_)
    if (n.item)
      n.item->setColor(rgbColour(themedSeriesColour(n.item->property("seriesColour").toInt(), dark_)));
  for (std::size_t i = 0; i < bands_.size(); ++i)
    if (bands_[i])
      bands_[i]->setBrush(bandFill(static_cast<int>(i)));
  if (tracer_)
    tracer_->setPen(linePen(ink));
}

void ChartView::changeEvent(QEvent *event) {
  QCustomPlot::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
    applyTheme();
    replot(rpQueuedReplot);
  }
}

void ChartView::showEvent(QShowEvent *event) {
  // On a screen of another density than the one the chart was made on, its
  // buffers take that screen's pixels.
  if (!qFuzzyCompare(bufferDevicePixelRatio(), devicePixelRatioF()))
    setBufferDevicePixelRatio(devicePixelRatioF());
  QCustomPlot::showEvent(event);
}

// Where a series' name stands: at its first point, or, when the view begins
// after it, at the first point in view on the left edge, so that a zoom never
// leaves the lines unnamed.
static QPointF nameAnchor(const QCPGraph *line, double firstX, double firstY) {
  if (!line || line->dataCount() == 0)
    return {firstX, firstY};
  const double left = line->keyAxis()->range().lower;
  if (firstX >= left)
    return {firstX, firstY};
  const auto begin = line->data()->findBegin(left, false);
  if (begin == line->data()->constEnd())
    return {firstX, firstY};
  return {std::max(begin->key, left), begin->value};
}

// A line that enters the view above or below it has no name in it to show.
static bool anchorOutOfView(const QCPGraph *line, double firstX, const QPointF &anchor) {
  return line && anchor.x() != firstX && !line->valueAxis()->range().contains(anchor.y());
}

// Each series is named at its first point, and the points of several series
// often lie together: all of them at record 1, or a set's CO2 on its humidity.
// A name that would cover one placed before it moves up above it, or below
// it where the plot area ends above, so that every name stays readable and
// inside the plot area.
void ChartView::stackNames() {
  const QRect plot = axisRect()->rect();
  std::vector<QRectF> placed;
  for (const PlacedName &n : names_) {
    if (!n.item)
      continue;
    const QPointF anchor = nameAnchor(n.line, n.x, n.y);
    n.item->setVisible(!anchorOutOfView(n.line, n.x, anchor));
    if (!n.item->visible())
      continue;
    const QPointF at(xAxis->coordToPixel(anchor.x()), n.valueAxis->coordToPixel(anchor.y()));
    // As the text item measures itself.
    const QRect text =
        QFontMetrics(n.item->font()).boundingRect(QRect(), Qt::TextDontClip | n.item->textAlignment(), n.item->text());
    const QMargins pad = n.item->padding();
    const QSizeF size(text.width() + pad.left() + pad.right(), text.height() + pad.top() + pad.bottom());
    const QRectF wanted(QPointF(at.x(), at.y() - size.height()), size);
    const auto overlapping = [&placed](const QRectF &box) -> const QRectF * {
      for (const QRectF &other : placed)
        if (box.intersects(other))
          return &other;
      return nullptr;
    };
    QRectF box = wanted;
    while (const QRectF *other = overlapping(box))
      box.moveBottom(other->top() - NAME_GAP);
    if (box.top() < plot.top()) {
      // A point at the top edge would put its name above the plot area, where
      // it is cut off.
      box = wanted;
      if (box.top() < plot.top())
        box.moveTop(plot.top());
      while (const QRectF *other = overlapping(box))
        box.moveTop(other->bottom() + NAME_GAP);
    }
    placed.push_back(box);
    n.item->position->setType(QCPItemPosition::ptAbsolute);
    n.item->position->setCoords(box.left(), box.bottom());
  }
}

AxisRange ChartView::range(ChartAxis which) const {
  const QCPRange r = axis(which)->range();
  return {r.lower, r.upper};
}

void ChartView::setRangeQuietly(ChartAxis which, AxisRange r) {
  {
    const QScopedValueRollback<bool> quiet(applying_, true);
    axis(which)->setRange(r.min, r.max);
  }
  replot(rpQueuedReplot);
}

void ChartView::setXAxisLabels(int mode) {
  const bool time = mode == XAXIS_TIME;
  // Earlier views are in the units of the other mode.
  if (xAxis->ticker() != (time ? timeTicker_ : numberTicker_))
    clearHistory();
  xAxis->setTicker(time ? timeTicker_ : numberTicker_);
  xAxis->setLabel(time ? TEXT_AXIS_TIME : TEXT_AXIS_RECORD);
  replot(rpQueuedReplot);
}

void ChartView::setZoomStyle(int style) {
  QCPAxisRect *rect = axisRect();
  const QList<QCPAxis *> x{xAxis};
  const QList<QCPAxis *> values{yAxis, yAxis2};
  // The CO2 scale is in none of these lists: it follows the humidity axis.
  // The wheel zooms in every style, along the axes the style zooms.
  rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
  switch (style) {
  case 1: // time axis only
    setSelectionRectMode(QCP::srmZoom);
    setInteractions(QCP::iRangeZoom);
    rect->setRangeZoomAxes(x, {});
    break;
  case 2: // value axes only
    setSelectionRectMode(QCP::srmZoom);
    setInteractions(QCP::iRangeZoom);
    rect->setRangeZoomAxes({}, values);
    break;
  case 3: // pan by dragging, zoom with the wheel
    setSelectionRectMode(QCP::srmNone);
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    rect->setRangeDragAxes(x, values);
    rect->setRangeZoomAxes(x, values);
    break;
  default: // a rectangle over all of them
    setSelectionRectMode(QCP::srmZoom);
    setInteractions(QCP::iRangeZoom);
    rect->setRangeZoomAxes(x, values);
    break;
  }
  setProperty("zoomStyle", style);
}

ChartView::View ChartView::view() const { return {xAxis->range(), yAxis->range(), yAxis2->range(), co2_->range()}; }

void ChartView::remember(const View &before) {
  if (history_.empty() || !(history_.back() == before))
    history_.push_back(before);
  showStepsBack();
}

void ChartView::clearHistory() {
  history_.clear();
  showStepsBack();
}

// In the plot area's top right corner, clear of the axes and their labels.
void ChartView::showStepsBack() {
  const int steps = stepsBack();
  if (steps == 0) {
    zoomSteps_->hide();
    return;
  }
  zoomSteps_->setText(steps == 1 ? QString(TEXT_ZOOMED_ONE_STEP) : QString(TEXT_ZOOMED_STEPS).arg(steps));
  // Polished first: the label takes its style's font and margins then.
  zoomSteps_->ensurePolished();
  zoomSteps_->resize(zoomSteps_->sizeHint());
  zoomSteps_->show();
  const QRect plot = axisRect()->rect();
  zoomSteps_->move(plot.right() - zoomSteps_->width() - 2, plot.top() + 2);
}

bool ChartView::stepBack() {
  if (history_.empty())
    return false;
  const View back = history_.back();
  history_.pop_back();
  showStepsBack();
  {
    const QScopedValueRollback<bool> quiet(applying_, true);
    xAxis->setRange(back.x);
    yAxis->setRange(back.temperature);
    yAxis2->setRange(back.humidity);
    co2_->setRange(back.co2);
  }
  replot(rpQueuedReplot);
  // As after the user's own zoom: the logic links the CO2 scale and dates the x axis.
  emit userZoomed();
  return true;
}

void ChartView::processRectZoom(QRect rect, QMouseEvent *event) {
  const View before = view();
  QCustomPlot::processRectZoom(rect, event);
  if (!(view() == before))
    remember(before);
  lastWheel_.invalidate();
}

void ChartView::wheelEvent(QWheelEvent *event) {
  const View before = view();
  const bool sameTurn = lastWheel_.isValid() && lastWheel_.elapsed() < 600;
  QCustomPlot::wheelEvent(event);
  if (view() == before)
    return;
  if (!sameTurn)
    remember(before);
  lastWheel_.start();
}

ChartCursor ChartView::cursor() const {
  ChartCursor c;
  c.active = hasFocus() || clickedLast_;
  if (tracer_ && tracer_->graph()) {
    c.handle = tracer_->graph()->property("plotHandle").toInt();
    c.index = cursorIndex_;
  }
  return c;
}

void ChartView::setCursorVisible(bool visible) {
  if (cursorVisible_ == visible)
    return;
  cursorVisible_ = visible;
  if (tracer_) {
    tracer_->setVisible(visible);
    replot(rpQueuedReplot);
  }
}

bool ChartView::placeCursor(const QPointF &pixel) {
  if (!axisRect()->rect().contains(pixel.toPoint()))
    return false;
  QCPGraph *nearest = nullptr;
  int index = -1;
  double best = 0;
  for (QCPGraph *line : lines_) {
    if (!line->visible())
      continue;
    QVariant details;
    const double distance = line->selectTest(pixel, false, &details);
    if (distance < 0 || (nearest && distance >= best))
      continue;
    const QCPDataSelection point = details.value<QCPDataSelection>();
    if (point.isEmpty() || point.dataRange().begin() >= line->dataCount())
      continue;
    nearest = line;
    best = distance;
    index = point.dataRange().begin();
  }
  if (!nearest)
    return false;
  putCursor(nearest, index);
  emit cursorPlaced(nearest->property("set").toInt(), index);
  return true;
}

bool ChartView::placeCursorAtRecord(int set, int index) {
  QCPGraph *onSet = nullptr, *co2 = nullptr, *first = nullptr;
  for (QCPGraph *line : lines_) {
    if (!line->visible() || line->property("set").toInt() != set || index < 0 || index >= line->dataCount())
      continue;
    if (!first)
      first = line;
    if (line->property("channel").toInt() == CHANNEL_CO2)
      co2 = line;
    if (tracer_ && tracer_->graph() == line)
      onSet = line;
  }
  QCPGraph *line = onSet ? onSet : co2 ? co2 : first;
  if (!line)
    return false;
  putCursor(line, index);
  // Placed by the user through the table: the read-out follows as after a click.
  clickedLast_ = true;
  return true;
}

QString ChartView::errorTipAt(const QPointF &pixel) const {
  constexpr double NEAR = 6.0;
  for (const MarkerLine &m : markerLines_) {
    if (!m.crosses || !m.crosses->visible())
      continue;
    const int count = std::min(m.crosses->dataCount(), static_cast<int>(m.records.size()));
    for (int k = 0; k < count; ++k) {
      const auto point = m.crosses->data()->at(k);
      const QPointF at(m.crosses->keyAxis()->coordToPixel(point->key),
                       m.crosses->valueAxis()->coordToPixel(point->value));
      if (std::abs(at.x() - pixel.x()) <= NEAR && std::abs(at.y() - pixel.y()) <= NEAR)
        return QString::fromUtf8(chartErrorTip(m.set, m.channel, m.records[static_cast<std::size_t>(k)]).c_str());
    }
  }
  return {};
}

bool ChartView::event(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const QString tip = errorTipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QCustomPlot::event(event);
}

void ChartView::putCursor(QCPGraph *nearest, int index) {
  if (!tracer_) {
    tracer_ = new QCPItemTracer(this);
    // Snaps to the data point rather than sliding along the line.
    tracer_->setInterpolating(false);
    tracer_->setStyle(QCPItemTracer::tsCrosshair);
    tracer_->setPen(linePen(palette().color(QPalette::Text)));
    tracer_->setSelectable(false);
  }
  tracer_->setVisible(cursorVisible_);
  tracer_->setGraph(nearest);
  tracer_->setGraphKey(nearest->data()->at(index)->key);
  tracer_->updatePosition();
  cursorIndex_ = index;
  replot(rpQueuedReplot);
}

void ChartView::showCursorText(const QString &text) {
  removeCursorText();
  if (!tracer_ || !tracer_->graph())
    return;
  tracer_->updatePosition();
  readout_ = new QCPItemText(this);
  readout_->setSelectable(false);
  readout_->position->setAxes(tracer_->graph()->keyAxis(), tracer_->graph()->valueAxis());
  readout_->position->setCoords(tracer_->position->key(), tracer_->position->value());
  // Beside the point, on the side of the plot area where the text has room.
  const QPointF at = tracer_->position->pixelPosition();
  const QRect plot = axisRect()->rect();
  const Qt::Alignment horizontal = at.x() > plot.center().x() ? Qt::AlignRight : Qt::AlignLeft;
  const Qt::Alignment vertical = at.y() < plot.center().y() ? Qt::AlignTop : Qt::AlignBottom;
  readout_->setPositionAlignment(horizontal | vertical);
  readout_->setPadding(QMargins(4, 2, 4, 2));
  readout_->setText(text);
  readout_->setColor(Qt::black);
  readout_->setBrush(QBrush(rgbColour(READOUT_BACKGROUND)));
  replot(rpQueuedReplot);
}

void ChartView::removeCursorText() {
  if (!readout_)
    return;
  removeItem(readout_);
  replot(rpQueuedReplot);
}

void ChartView::editAxis(QCPAxis *a) {
  if (a != xAxis && a != yAxis && a != yAxis2 && a != co2_)
    return;
  const bool times = a == xAxis && xAxis->ticker() == timeTicker_;
  AxisRangeDialog dialog(a->label(), a->range().lower, a->range().upper, this,
                         times ? AxisValues::DeviceTimes : AxisValues::Numbers);
  if (dialog.exec() != QDialog::Accepted)
    return;
  remember(view());
  lastWheel_.invalidate();
  {
    const QScopedValueRollback<bool> quiet(applying_, true);
    a->setRange(dialog.min(), dialog.max());
  }
  replot(rpQueuedReplot);
  if (a == co2_)
    emit co2AxisChanged();
  else
    emit axisEdited();
}

void ChartView::mousePressEvent(QMouseEvent *event) {
  const bool left = event->button() == Qt::LeftButton;
  if (event->button() == Qt::RightButton) {
    stepBack();
    event->accept();
    return;
  }
  if (left) {
    clickedLast_ = true;
    placeCursor(event->position());
    pressView_ = view();
  }
  QCustomPlot::mousePressEvent(event);
  if (left)
    emit leftPressed();
}

void ChartView::mouseReleaseEvent(QMouseEvent *event) {
  QCustomPlot::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) {
    // A pan: the axes moved while the button was down. (A rectangle's zoom
    // was kept as it was applied.)
    if (selectionRectMode() == QCP::srmNone && !(view() == pressView_)) {
      remember(pressView_);
      lastWheel_.invalidate();
    }
    emit leftReleased();
  }
}

} // namespace ui
