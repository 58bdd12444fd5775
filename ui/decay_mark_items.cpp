// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/decay_mark_items.h"

#include <algorithm>
#include <qcustomplot.h>

DecayItems addDecayMark(QCustomPlot &plot, QCPAxis *xAxis, QCPAxis *valueAxis, const std::vector<double> &x,
                        const std::vector<double> &y, double labelX, double labelY, const QString &text,
                        const QColor &colour) {
  DecayItems items;
  const std::size_t n = std::min(x.size(), y.size());
  if (n > 0) {
    items.curve = new QCPCurve(xAxis, valueAxis);
    QVector<QCPCurveData> points(static_cast<qsizetype>(n));
    for (std::size_t i = 0; i < n; ++i)
      points[static_cast<qsizetype>(i)] = QCPCurveData(double(i), x[i], y[i]);
    items.curve->data()->set(points, true);
    items.curve->setPen(QPen(QBrush(colour), 2.0, Qt::DashLine));
    items.curve->setSelectable(QCP::stNone);
    items.curve->removeFromLegend();
  }
  items.label = new QCPItemText(&plot);
  items.label->position->setAxes(xAxis, valueAxis);
  items.label->position->setCoords(labelX, labelY);
  items.label->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
  items.label->setText(text);
  items.label->setColor(colour);
  items.label->setSelectable(false);
  return items;
}
