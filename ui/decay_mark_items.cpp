// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/decay_mark_items.h"

#include <algorithm>
#include <qcustomplot.h>

// Draws all decays as one graph with gaps and adds one text label per decay, then returns pointers
// to both. The first loop gathers the curve points and the second places the labels, so a decay
// without points still gets its label. The plot owns everything created here.
DecayItems addDecayMarks(QCustomPlot &plot, QCPAxis *xAxis, QCPAxis *valueAxis,
                         const std::vector<DecayMarkPoints> &decays, const QColor &colour) {
  DecayItems items;
  QVector<QCPGraphData> points;
  for (const DecayMarkPoints &d : decays) {
    const std::size_t n = std::min(d.x.size(), d.y.size());
    if (n == 0)
      continue;
    // A point of no value between two decays, so that no line joins them.
    if (!points.isEmpty())
      points.append(QCPGraphData((points.back().key + d.x[0]) / 2, qQNaN()));
    for (std::size_t i = 0; i < n; ++i)
      points.append(QCPGraphData(d.x[i], d.y[i]));
  }
  if (!points.isEmpty()) {
    items.curves = plot.addGraph(xAxis, valueAxis);
    // The true promises keys already in ascending order, so nothing is sorted here. The gap's key
    // keeps that order by lying midway: 10 and 20 give 15.
    items.curves->data()->set(points, true);
    items.curves->setPen(QPen(QBrush(colour), 2.0, Qt::DashLine));
    items.curves->setSelectable(QCP::stNone);
    items.curves->removeFromLegend();
  }
  for (const DecayMarkPoints &d : decays) {
    auto *label = new QCPItemText(&plot);
    label->position->setAxes(xAxis, valueAxis);
    label->position->setCoords(d.labelX, d.labelY);
    label->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->setText(d.text);
    label->setColor(colour);
    label->setSelectable(false);
    items.labels.push_back(label);
  }
  return items;
}
