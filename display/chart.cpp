#include "display/chart.h"

#include <qcustomplot.h>

#include "core/startup.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"

int arrPlotHandle[2][3];
int plotTextHandle = -2;
const int arrPlotColor[2][3] = {{0x800000, 0x808000, 0x0000FF}, {0xFF00FF, 0xFFFF00, 0x000080}};

static QColor rgbColour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

static void colourAxis(QCPAxis *axis, int rgb) {
  const QColor c = rgbColour(rgb);
  axis->setBasePen(QPen(c));
  axis->setTickPen(QPen(c));
  axis->setSubTickPen(QPen(c));
  axis->setTickLabelColor(c);
  axis->setLabelColor(c);
}

void initChartAxes() {
  auto *graph = ui::controlAs<QCustomPlot>(mainPanel, MAIN_GRAPH);
  auto *co2 = ui::controlAs<QCustomPlot>(mainPanel, MAIN_CO2_AXIS);
  if (!graph || !co2)
    return;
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

  graph->xAxis->setRange(1, 1000);
  graph->yAxis->setRange(0, 50);
  graph->yAxis2->setRange(0, 100);
  co2->yAxis2->setRange(0, 9999);
  graph->replot();
  co2->replot();
}

void setZoomStyle(int style) {
  auto *graph = ui::controlAs<QCustomPlot>(mainPanel, MAIN_GRAPH);
  if (!graph)
    return;
  graph->setProperty("zoomStyle", style);
}

void update_chart(char) {}

void update_yAxis(char) {}
