// SPDX-License-Identifier: GPL-3.0-or-later
// A decay of CO2 marked on a plot, as the main chart and the archive
// window's chart both mark it.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

class QCPAxis;
class QCPCurve;
class QCPItemText;
class QCustomPlot;

struct DecayItems {
  QCPCurve *curve = nullptr; // none for a decay without a rate
  QCPItemText *label = nullptr;
};

// The fitted curve through the points (x, y), where there are any: dashed in
// the colour of the CO2 line it lies on, so that it reads apart from the
// records, in no legend and no target of a click; and the label with its
// bottom left at (labelX, labelY). On the axes given.
DecayItems addDecayMark(QCustomPlot &plot, QCPAxis *xAxis, QCPAxis *valueAxis, const std::vector<double> &x,
                        const std::vector<double> &y, double labelX, double labelY, const QString &text,
                        const QColor &colour);
