// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/path_field.h"

#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/texts.h"

namespace ui {

QString nameFirst(const QString &path, const QFontMetrics &metrics, int width) {
  // A backslash parts folders on Windows alone: elsewhere a name may hold
  // one (an archive range's names a logger "LAB\\xff").
#ifdef Q_OS_WIN
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
#else
  const qsizetype cut = path.lastIndexOf('/');
#endif
  if (cut < 0)
    return path;
  const QString name = path.mid(cut + 1);
  const QString folder = cut == 0 ? path.left(1) : path.left(cut);
  const QString whole = QString(TEXT_NAME_IN_FOLDER).arg(name, folder);
  if (metrics.horizontalAdvance(whole) <= width)
    return whole;
  // What the folder may take once the name and the words around it are there.
  const int room = width - metrics.horizontalAdvance(QString(TEXT_NAME_IN_FOLDER).arg(name, QString()));
  if (room < metrics.horizontalAdvance(QStringLiteral("/\u2026/")))
    return name;
  return QString(TEXT_NAME_IN_FOLDER).arg(name, metrics.elidedText(folder, Qt::ElideMiddle, room));
}

void PathField::setPath(const QString &path) {
  path_ = path;
  setToolTip(path);
  showPath();
}

void PathField::resizeEvent(QResizeEvent *event) {
  QLineEdit::resizeEvent(event);
  showPath();
}

void PathField::showPath() {
  // The width the text gets inside the frame and the line edit's margins.
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins margins = textMargins();
  const int width = inside.width() - margins.left() - margins.right() - 4;
  setText(nameFirst(path_, fontMetrics(), width));
  setCursorPosition(0);
}

} // namespace ui
