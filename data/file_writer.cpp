#include "data/file_writer.h"

#include <QSaveFile>
#include <QString>

bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason) {
  QSaveFile file(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) {
    reason = file.errorString().toLocal8Bit().toStdString();
    return false;
  }
  const qint64 size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    reason = file.errorString().toLocal8Bit().toStdString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    reason = file.errorString().toLocal8Bit().toStdString();
    return false;
  }
  return true;
}
