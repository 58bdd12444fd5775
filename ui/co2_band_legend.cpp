// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/co2_band_legend.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "base/series_style.h"
#include "ui/texts.h"

namespace ui {

Co2BandLegend::Co2BandLegend(QWidget *parent) : QWidget(parent), title_(new QLabel(TEXT_CO2_LEGEND)) {
  setObjectName("CO2_BAND_LEGEND");
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(title_);
  for (int i = 0; i < CO2_BAND_COUNT; ++i) {
    auto *swatch = new QFrame;
    swatch->setObjectName(QString("CO2_BAND_%1_SWATCH").arg(i));
    swatch->setFixedSize(16, 10);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    QPalette pal = swatch->palette();
    const int rgb = co2BandColour[i];
    pal.setColor(QPalette::Window, QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    swatch->setPalette(pal);
    swatch_[i] = swatch;
    label_[i] = new QLabel;
    label_[i]->setObjectName(QString("CO2_BAND_%1_NAME").arg(i));
    row->addSpacing(i == 0 ? 0 : 8);
    row->addWidget(swatch);
    row->addWidget(label_[i]);
  }
  row->addStretch(1);
  // Its row stays while it is hidden: the legend comes with the first data,
  // and the chart above it would otherwise be resized, and replotted at once
  // (QCustomPlot's resize), in the very tick that completes a download.
  QSizePolicy policy = sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  hide();
}

void Co2BandLegend::showBands(const Co2BandPlan &bands) {
  for (int i = 0; i < CO2_BAND_COUNT; ++i)
    label_[i]->setText(QString::fromUtf8(bands.legend[i]));
  setVisible(bands.shown);
}

QString Co2BandLegend::text() const {
  QStringList parts;
  for (const QLabel *label : label_)
    parts << label->text();
  return title_->text() + ' ' + parts.join(QString::fromUtf8(" \u00b7 "));
}

} // namespace ui
