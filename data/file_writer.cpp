// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/file_writer.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Qt takes file names as text: a name with a byte that is no UTF-8 (a Latin-1
// letter) comes back from it as another name.
bool qtNamesIt(const std::string &path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

bool writeAll(std::FILE *file, std::string_view bytes, std::string &reason) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  if (!ok)
    reason = std::strerror(errno);
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  return ok;
}

// The same promise for a name Qt cannot carry, with the standard library
// alone, which takes a name as the bytes it is: a temporary file beside the
// target that replaces it once it is whole.
bool writeByBytes(const std::string &path, std::string_view bytes, std::string &reason) {
  std::error_code ec;
  fs::path target(path);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
    const fs::path link = fs::read_symlink(target, ec);
    if (ec)
      break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  const fs::file_status old = fs::status(target, ec);
  const bool exists = fs::exists(old);
  fs::path temp;
  std::FILE *file = nullptr;
  int error = 0;
  for (int n = 0; n < 100 && !file; ++n) {
    temp = target;
    temp += ".ventarium-" + std::to_string(n);
    file = std::fopen(temp.c_str(), "wbx");
    error = errno;
    if (!file && error != EEXIST)
      break;
  }
  if (!file) {
    // A folder where no file can be made: the file itself, in place.
    if (exists && fs::is_regular_file(old) && (file = std::fopen(target.c_str(), "wb")) != nullptr) {
      return writeAll(file, bytes, reason);
    }
    reason = std::strerror(error);
    return false;
  }
  if (!writeAll(file, bytes, reason)) {
    fs::remove(temp, ec);
    return false;
  }
  if (exists)
    fs::permissions(temp, old.permissions(), ec);
  fs::rename(temp, target, ec);
  if (ec) {
    reason = ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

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
  if (!qtNamesIt(path))
    return writeByBytes(path, bytes, reason);
  QSaveFile file(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))));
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
