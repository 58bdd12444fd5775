// SPDX-License-Identifier: GPL-3.0-or-later
// A benchmark's archive: a new database on the server tests/archive/
// with_postgres.sh started (VENTARIUM_TEST_POSTGRES), or without one a SQLite
// file, beside a connection of the bench's own to the same for its bare
// select.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <string>

inline bool onPostgres() { return std::getenv("VENTARIUM_TEST_POSTGRES") != nullptr; }

// The archive's location for openArchive or an ini's Database; bare is made
// as the connection "bare", not yet open.
inline std::string freshArchive(const QTemporaryDir &dir, const QString &name, QSqlDatabase &bare) {
  const char *server = std::getenv("VENTARIUM_TEST_POSTGRES");
  if (!server) {
    const std::string path = dir.filePath(name + ".sqlite").toStdString();
    bare = QSqlDatabase::addDatabase("QSQLITE", "bare");
    bare.setDatabaseName(QString::fromStdString(path));
    return path;
  }
  const QUrl url(QString::fromLatin1(server));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "create");
    db.setHostName(url.host());
    db.setPort(url.port());
    db.setUserName(url.userName());
    db.setDatabaseName(url.path().mid(1));
    // The name is the bench's own word, never a value from outside.
    QSqlQuery create(db);
    if (!db.open() || !create.exec("CREATE DATABASE " + name)) {
      const QSqlError error = db.isOpen() ? create.lastError() : db.lastError();
      std::fprintf(stderr, "bench: %s\n", error.text().toUtf8().constData());
      std::exit(1);
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("create");
  bare = QSqlDatabase::addDatabase("QPSQL", "bare");
  bare.setHostName(url.host());
  bare.setPort(url.port());
  bare.setUserName(url.userName());
  bare.setDatabaseName(name);
  QUrl made = url;
  made.setPath("/" + name);
  return made.toString().toStdString();
}
