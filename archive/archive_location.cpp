// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_location.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "base/ascii_case.h"

namespace {

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString decoded(QStringView encoded) { return QUrl::fromPercentEncoding(encoded.toUtf8()); }

// In any letter case: a password written there is shown to nobody, whether
// or not the server would read it.
bool namesPassword(const QString &name) {
  return name.compare("password", Qt::CaseInsensitive) == 0 || name.compare("sslpassword", Qt::CaseInsensitive) == 0;
}

bool passedOn(const QString &name) {
  return std::any_of(std::begin(SERVER_PARAMETERS_PASSED_ON), std::end(SERVER_PARAMETERS_PASSED_ON),
                     [&name](std::string_view passed) { return name == qtext(passed); });
}

// The server library reads an sslkey with a colon as ENGINE:KEY and loads
// that engine of the TLS library; on Windows "C:\keys\site.key" is a path.
bool namesEngine(const QString &key) {
#ifdef Q_OS_WIN
  if (key.size() > 1 && key[1] == ':')
    return false;
#endif
  return key.contains(':');
}

// This machine, as the server library reaches it: a Unix socket's folder
// (an absolute path, or "@" for an abstract socket), localhost or a loopback
// address.
bool isThisMachine(const QString &host) {
  if (host.startsWith('/') || host.startsWith('@'))
    return true;
  if (host.compare("localhost", Qt::CaseInsensitive) == 0 || host == "::1")
    return true;
  const QStringList parts = host.split('.');
  if (parts.size() != 4 || parts[0] != "127")
    return false;
  return std::all_of(parts.begin(), parts.end(), [](const QString &part) {
    bool number = false;
    const int value = part.toInt(&number);
    return number && value >= 0 && value <= 255;
  });
}

} // namespace

ArchiveLocationKind archiveLocationKind(std::string_view location) {
  if (location.empty())
    return ArchiveLocationKind::Empty;
  if (equalsNoCase(location, "off"))
    return ArchiveLocationKind::Off;
  if (startsWithNoCase(location, "postgresql://") || startsWithNoCase(location, "postgres://"))
    return ArchiveLocationKind::Postgres;
  // An archive in memory is gone with the run that archived into it, and a
  // file: URI would be made a folder "file:" beside the program.
  if (equalsNoCase(location, ":memory:") || startsWithNoCase(location, "file:"))
    return ArchiveLocationKind::NoPlace;
  return ArchiveLocationKind::SqliteFile;
}

ArchiveLocationRead readArchiveLocation(std::string_view location) {
  const QString where = qtext(location).trimmed();
  return {archiveLocationKind(where.toCaseFolded().toStdString()), where.toStdString()};
}

std::string archiveLocationFrom(std::string_view location, std::string_view folder, std::string_view home) {
  const ArchiveLocationRead read = readArchiveLocation(location);
  if (read.kind != ArchiveLocationKind::SqliteFile)
    return std::string(location);
  const QString path = qtext(read.where);
  if (path.startsWith("~/"))
    return QDir::cleanPath(qtext(home) + path.mid(1)).toStdString();
  if (QDir::isAbsolutePath(path))
    return std::string(location);
  return QDir::cleanPath(QDir(qtext(folder)).absoluteFilePath(path)).toStdString();
}

std::string archiveLocationShown(std::string_view location) {
  const ArchiveLocationRead read = readArchiveLocation(location);
  if (read.kind != ArchiveLocationKind::Postgres)
    return std::string(location);
  std::string shown(location);
  const std::size_t start = shown.find("://") + 3;
  const std::size_t authorityEnd = std::min(shown.find_first_of("/?#", start), shown.size());
  std::size_t at = shown.substr(0, authorityEnd).rfind('@');
  // A password with a "/", "?" or "#" of its own makes no address, but it is
  // the user's password all the same: up to the last "@".
  if (at == std::string::npos && !QUrl(qtext(read.where), QUrl::StrictMode).isValid())
    at = shown.rfind('@');
  std::size_t rest = start;
  if (at != std::string::npos && at >= start) {
    const std::size_t colon = shown.find(':', start);
    if (colon < at) {
      shown.erase(colon, at - colon);
      at = colon;
    }
    rest = at + 1;
  }
  const std::size_t query = shown.find('?', rest);
  if (query == std::string::npos)
    return shown;
  const std::size_t queryEnd = std::min(shown.find('#', query), shown.size());
  const QStringList items = qtext(std::string_view(shown).substr(query + 1, queryEnd - query - 1)).split('&');
  QStringList kept;
  for (const QString &item : items)
    if (!namesPassword(decoded(QStringView(item).left(item.indexOf('=')))))
      kept << item;
  if (kept.size() == items.size())
    return shown;
  const std::string parameters = kept.join('&').toStdString();
  return shown.substr(0, query) + (parameters.empty() ? "" : "?" + parameters) + shown.substr(queryEnd);
}

ServerParameters serverParameters(std::string_view address) {
  ServerParameters out;
  const QUrl url(qtext(address).trimmed(), QUrl::StrictMode);
  for (const QString &item : url.query(QUrl::FullyEncoded).split('&', Qt::SkipEmptyParts)) {
    const qsizetype equals = item.indexOf('=');
    const QString name = decoded(QStringView(item).left(equals));
    const QString value = equals < 0 ? QString() : decoded(QStringView(item).mid(equals + 1));
    const auto refuse = [&](ServerParameterFault fault) {
      out.fault = fault;
      out.refused = name.toStdString();
      out.passed.clear();
      return out;
    };
    if (namesPassword(name))
      return refuse(ServerParameterFault::Password);
    if (!passedOn(name))
      return refuse(ServerParameterFault::NotPassedOn);
    if (std::any_of(out.passed.begin(), out.passed.end(),
                    [&name](const ServerParameter &p) { return qtext(p.name) == name; }))
      return refuse(ServerParameterFault::Twice);
    if (value.contains(';'))
      return refuse(ServerParameterFault::Semicolon);
    if (name == "sslkey" && namesEngine(value))
      return refuse(ServerParameterFault::EngineKey);
    // 0, a negative or an unreadable time-out makes the server library wait
    // for the server without end, where every other wait of the archive ends.
    if (bool whole = false; name == "connect_timeout" && (value.toInt(&whole) <= 0 || !whole))
      return refuse(ServerParameterFault::EndlessWait);
    out.passed.push_back({name.toStdString(), value.toStdString()});
  }
  return out;
}

std::string serverSslmode(std::string_view address, std::string_view environmentSslmode) {
  for (const ServerParameter &p : serverParameters(address).passed)
    if (p.name == "sslmode")
      return p.value;
  return environmentSslmode.empty() ? "prefer" : std::string(environmentSslmode);
}

ServerTransport serverTransport(std::string_view address, std::string_view environmentSslmode) {
  const QUrl url(qtext(address).trimmed(), QUrl::StrictMode);
  if (isThisMachine(url.host()))
    return ServerTransport::ThisMachine;
  const std::string mode = serverSslmode(address, environmentSslmode);
  if (mode == "verify-full" || mode == "verify-ca")
    return ServerTransport::Verified;
  return mode == "disable" ? ServerTransport::Plain : ServerTransport::Unverified;
}
