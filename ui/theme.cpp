// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "base/state.h"

namespace ui {

namespace {

// Fusion outlines a check box in its window colour darkened, which on a dark
// window is next to invisible while the box is empty: under a dark palette
// the box gets a frame of its own around it.
class VisibleBoxes : public QProxyStyle {
public:
  VisibleBoxes() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
      return;
    if (option->palette.color(QPalette::Window).lightness() >= 128)
      return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
    painter->setBrush(Qt::NoBrush);
    // Half way from the window to the text: over 3:1 against the window.
    const QColor window = option->palette.color(QPalette::Window), text = option->palette.color(QPalette::Text);
    painter->setPen(QPen(
        QColor((window.red() + text.red()) / 2, (window.green() + text.green()) / 2, (window.blue() + text.blue()) / 2),
        1));
    const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton)
      painter->drawEllipse(box);
    else
      painter->drawRect(box);
    painter->restore();
  }
};

} // namespace

QPalette darkPalette() {
  const QColor window(0x35, 0x35, 0x35), base(0x2A, 0x2A, 0x2A), text(0xF0, 0xF0, 0xF0), dim(0x80, 0x80, 0x80);
  QPalette pal(text, window, window.lighter(140), window.darker(160), window.darker(120), text, text, base, window);
  pal.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  pal.setColor(QPalette::HighlightedText, Qt::white);
  pal.setColor(QPalette::Link, QColor(0x6A, 0xB0, 0xFF));
  pal.setColor(QPalette::ToolTipBase, window);
  pal.setColor(QPalette::ToolTipText, text);
  pal.setColor(QPalette::PlaceholderText, dim);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    pal.setColor(QPalette::Disabled, role, dim);
  return pal;
}

void useTheme(unsigned char theme) {
  if (theme == THEME_AUTO)
    return;
  if (theme == THEME_DARK) {
    QApplication::setStyle(new VisibleBoxes);
    QApplication::setPalette(darkPalette());
    return;
  }
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace ui
