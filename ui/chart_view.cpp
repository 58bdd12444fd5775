#include "ui/chart_view.h"

#include <qcustomplot.h>

#include "display/chart_plan.h"

namespace ui {

namespace {

QColor rgbColour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void colourAxis(QCPAxis *axis, int rgb) {
  const QColor c = rgbColour(rgb);
  axis->setBasePen(QPen(c));
  axis->setTickPen(QPen(c));
  axis->setSubTickPen(QPen(c));
  axis->setTickLabelColor(c);
  axis->setLabelColor(c);
}

} // namespace

void setUpChartAxes(QCustomPlot *graph, QCustomPlot *co2) {
  graph->yAxis2->setVisible(true);
  colourAxis(graph->yAxis, 0x800000);
  colourAxis(graph->yAxis2, 0x0000FF);
  graph->yAxis->setLabel("Temp.(C)");
  graph->yAxis2->setLabel("Humidity (%)");
  graph->xAxis->setLabel("Record");

  // Only the right axis of the CO2 graph is seen: it carries the ppm scale.
  co2->xAxis->setVisible(false);
  co2->yAxis->setVisible(false);
  co2->yAxis2->setVisible(true);
  co2->yAxis2->setLabel("CO2 (ppm)");
  colourAxis(co2->yAxis2, 0x808000);
  co2->axisRect()->setAutoMargins(QCP::msRight);
  co2->axisRect()->setMargins(QMargins(0, 0, 0, 0));

  // The CO2 scale stands beside the chart: keep its plot area level with the
  // chart's, whatever the chart's axis labels take.
  QObject::connect(graph, &QCustomPlot::afterReplot, co2, [graph, co2] {
    const QRect plot = graph->axisRect()->rect();
    const QMargins wanted(0, plot.top(), 0, graph->height() - plot.bottom() - 1);
    const QMargins now = co2->axisRect()->margins();
    if (now.top() != wanted.top() || now.bottom() != wanted.bottom()) {
      co2->axisRect()->setMargins(QMargins(0, wanted.top(), now.right(), wanted.bottom()));
      co2->replot();
    }
  });

  ChartPlan first;
  first.rescale = true;
  drawChartPlan(graph, co2, first);
  co2->yAxis2->setRange(0, 9999);
  co2->replot();
}

void drawChartPlan(QCustomPlot *graph, QCustomPlot *co2, const ChartPlan &plan) {
  if (plan.rescale) {
    graph->xAxis->setRange(plan.x.min, plan.x.max);
    graph->yAxis->setRange(plan.temperature.min, plan.temperature.max);
    graph->yAxis2->setRange(plan.humidity.min, plan.humidity.max);
  }
  graph->replot();
  co2->replot();
}

void setChartZoomStyle(QCustomPlot *graph, int style) { graph->setProperty("zoomStyle", style); }

} // namespace ui
