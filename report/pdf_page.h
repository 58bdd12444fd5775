// SPDX-License-Identifier: GPL-3.0-or-later
// A page of the reports' PDFs in points: its margins, its type, wrapped
// text, cells, lines and fills, drawn at the writer's resolution so that
// text and lines stay vectors.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QString>
#include <qcustomplot.h>
#include <string>
#include <string_view>

#include "seams/file_writer.h"

namespace report {

inline constexpr int RESOLUTION = 300; // dots per inch; every length below is in points
inline constexpr double MARGIN = 40;
inline constexpr double FOOTER = 18;

class Page {
public:
  Page(QPdfWriter &writer, QCPPainter &painter) : writer_(writer), painter_(painter) {
    const QRectF paper = writer.pageLayout().fullRect(QPageLayout::Point);
    width_ = paper.width();
    height_ = paper.height();
  }
  double width() const { return width_; }
  double height() const { return height_; }
  double left() const { return MARGIN; }
  double right() const { return width_ - MARGIN; }
  double top() const { return MARGIN; }
  double bottom() const { return height_ - MARGIN - FOOTER; }

  static double pt(double points) { return points * RESOLUTION / 72.0; }
  static QRectF pt(const QRectF &r) { return {pt(r.x()), pt(r.y()), pt(r.width()), pt(r.height())}; }

  QFont font(double size, bool bold = false) const {
    QFont f("DejaVu Sans");
    f.setPointSizeF(size);
    f.setBold(bold);
    // No ligatures: a reader searching the text finds "file", not "ﬁle".
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
  }
  // The height the text takes in a box of the given width, in points.
  double heightOf(const QString &t, const QFont &f, double width) const {
    const QFontMetricsF m(f, &writer_);
    return m.boundingRect(pt(QRectF(0, 0, width, 10000)), Qt::TextWordWrap, t).height() * 72.0 / RESOLUTION;
  }
  // Draws wrapped text from y; the y below it.
  double paragraph(double y, const QString &t, const QFont &f, int colour = 0) {
    const double h = heightOf(t, f, right() - left());
    painter_.setFont(f);
    painter_.setPen(QColor::fromRgb(static_cast<QRgb>(colour)));
    painter_.drawText(pt(QRectF(left(), y, right() - left(), h + 1)), Qt::TextWordWrap, t);
    return y + h;
  }
  void cell(const QRectF &r, const QString &t, bool right, int colour, const QFont &f) {
    painter_.setFont(f);
    painter_.setPen(QColor::fromRgb(static_cast<QRgb>(colour)));
    painter_.drawText(pt(r.adjusted(1.5, 0, -1.5, 0)), Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft), t);
  }
  // Text that may run longer than the page is wide: it wraps at its words
  // within the rectangle's width, from the rectangle's top.
  void paragraph(const QRectF &r, const QString &t, int colour, const QFont &f) {
    painter_.setFont(f);
    painter_.setPen(QColor::fromRgb(static_cast<QRgb>(colour)));
    painter_.drawText(pt(r.adjusted(1.5, 0, -1.5, 0)), Qt::AlignTop | Qt::AlignLeft | Qt::TextWrapAnywhere, t);
  }
  void line(double x1, double y1, double x2, double y2, double width = 0.4) {
    painter_.setPen(QPen(Qt::black, pt(width)));
    painter_.drawLine(QPointF(pt(x1), pt(y1)), QPointF(pt(x2), pt(y2)));
  }
  void fill(const QRectF &r, const QColor &c) { painter_.fillRect(pt(r), c); }
  QCPPainter &painter() { return painter_; }

private:
  QPdfWriter &writer_;
  QCPPainter &painter_;
  double width_ = 0, height_ = 0;
};

// A table's column: its heading in one or two rows, its width (relative, or
// in points) and whether its cells are numbers, right-aligned.
struct Column {
  QString heading[2];
  double width;
  bool right;
};

// A heading is one text, so that a translation sees it whole; a line break
// in it parts its two rows.
inline Column column(const QString &heading, double width, bool right) {
  const qsizetype rowBreak = heading.indexOf('\n');
  if (rowBreak < 0)
    return {{heading, QString()}, width, right};
  return {{heading.left(rowBreak), heading.mid(rowBreak + 1)}, width, right};
}

// Sets the writer to the paper, the orientation and the title, and begins
// the drawing in vectors; false where the painter cannot begin.
inline bool startPdf(QPdfWriter &writer, QCPPainter &painter, QPageSize::PageSizeId pageSize,
                     QPageLayout::Orientation orientation, const QString &title) {
  writer.setResolution(RESOLUTION);
  writer.setPageLayout(QPageLayout(QPageSize(pageSize), orientation, QMarginsF(0, 0, 0, 0)));
  writer.setTitle(title);
  writer.setCreator(QString("Ventarium %1").arg(VENTARIUM_VERSION));
  if (!painter.begin(&writer))
    return false;
  painter.setMode(QCPPainter::pmVectorized);
  painter.setMode(QCPPainter::pmNoCaching);
  return true;
}

// Ends the drawing and writes the PDF's bytes whole, or not at all; false
// with the reason.
inline bool finishPdf(QCPPainter &painter, QBuffer &bytes, const std::string &path, std::string &reason) {
  painter.end();
  bytes.close();
  return writeWholeFile(path, std::string_view(bytes.data().constData(), static_cast<size_t>(bytes.data().size())),
                        reason);
}

} // namespace report
