// SPDX-License-Identifier: GPL-3.0-or-later
// WCAG 2 relative luminance and contrast ratio, for the tests of what people
// must tell apart on the screen.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

inline double luminance(QColor c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrast(QColor a, QColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
