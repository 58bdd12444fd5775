// SPDX-License-Identifier: GPL-3.0-or-later
// The decays of CO2 marked on a plot, as the main chart and the archive
// window's chart both mark them.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

class QCPAxis;
class QCPGraph;
class QCPItemText;
class QCustomPlot;

// One decay: its fitted curve at the points (x, y), none for a decay
// without a rate, and its label with its bottom left at (labelX, labelY).
struct DecayMarkPoints {
  std::vector<double> x, y;
  double labelX = 0, labelY = 0;
  QString text;
};

struct DecayItems {
  QCPGraph *curves = nullptr; // every curve given; none where none was
  std::vector<QCPItemText *> labels;
};

// The decays' curves as one graph, broken between them, so that a year of
// them costs a replot no more than one line of adaptive sampling: dashed in
// the colour of the CO2 line they lie on, so that they read apart from the
// records, in no legend and no target of a click. Decays in time order, on
// the axes given.
DecayItems addDecayMarks(QCustomPlot &plot, QCPAxis *xAxis, QCPAxis *valueAxis,
                         const std::vector<DecayMarkPoints> &decays, const QColor &colour);
