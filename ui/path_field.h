// SPDX-License-Identifier: GPL-3.0-or-later
// A data set's name where its file matters more than its folder: the file's
// name first, then the folder, shortened in the middle to the room there is.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QString>

namespace ui {

// "office.txt — /home/…/logs" within `width` pixels of `metrics`; a name
// without a folder (an archive range's) stays as it is.
QString nameFirst(const QString &path, const QFontMetrics &metrics, int width);

// The data-set file box: it holds the whole path, shows it name first and
// fits it anew whenever its width changes; the tooltip shows it whole.
class PathField : public QLineEdit {
public:
  using QLineEdit::QLineEdit;
  void setPath(const QString &path);
  const QString &path() const { return path_; }

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void showPath();
  QString path_;
};

} // namespace ui
