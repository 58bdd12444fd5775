#include "data/file_writer.h"

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>

namespace {

// Qt's text where it has one, else the system's own for the last error.
std::string systemReason(const QSaveFile &file) {
  const int error = errno;
  const QString qt = file.errorString();
  if (!qt.isEmpty() && qt != QLatin1String("Unknown error"))
    return qt.toLocal8Bit().toStdString();
  return std::strerror(error);
}

} // namespace

bool writeWholeFile(const std::string &path, std::string_view bytes, std::string &reason) {
  QSaveFile file(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
  file.setDirectWriteFallback(true);
  // Unbuffered, so that a failing write is seen here: a buffered one fails
  // only inside commit(), which (Qt 6.4) then still puts the cut file in place
  // of the old one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    reason = systemReason(file);
    return false;
  }
  const qint64 size = static_cast<qint64>(bytes.size());
  qint64 written = 0;
  while (written < size) {
    const qint64 n = file.write(bytes.data() + written, size - written);
    if (n <= 0) {
      reason = systemReason(file);
      file.cancelWriting();
      return false;
    }
    written += n;
  }
  if (file.error() != QFileDevice::NoError) {
    reason = systemReason(file);
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    reason = systemReason(file);
    return false;
  }
  return true;
}
