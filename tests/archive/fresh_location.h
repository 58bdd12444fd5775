// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh, empty archive for a case of the tests that run on both databases:
// its place, and a fixture that opens it.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "archive/archive.h"
#include "support/logic_fixture.h"

// A fresh, empty database per case: a file in the test's folder, or a new
// database on the server that with_postgres.sh started.
inline std::string freshLocation(const std::string &backend, const QTemporaryDir &dir) {
  static int count = 0;
  // Every suite of the binary draws from the one count: no two share a name.
  const std::string name = "range_" + std::to_string(count++);
  if (backend == "sqlite")
    return dir.filePath(QString::fromStdString(name + ".sqlite")).toStdString();
  const char *server = std::getenv("VENTARIUM_TEST_POSTGRES");
  if (!server) {
    ADD_FAILURE() << "run through tests/archive/with_postgres.sh, which starts the server";
    return {};
  }
  const QUrl url(QString::fromLatin1(server));
  const QString connection = QString::fromStdString("create-" + name);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connection);
    db.setHostName(url.host());
    db.setPort(url.port());
    db.setUserName(url.userName());
    db.setDatabaseName(url.path().mid(1));
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QString::fromStdString("CREATE DATABASE " + name))) << q.lastError().text().toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  QUrl made = url;
  made.setPath("/" + QString::fromStdString(name));
  return made.toString().toStdString();
}

// A case with a fresh archive of its own, on the database its parameter
// names ("sqlite" or "postgresql").
class FreshArchiveTest : public LogicTest, public ::testing::WithParamInterface<std::string> {
protected:
  void SetUp() override {
    LogicTest::SetUp();
    ArchiveResult opened = openArchive(freshLocation(GetParam(), programDir));
    ASSERT_TRUE(opened.ok()) << opened.reason;
    archive = std::move(opened.archive);
  }
  void TearDown() override {
    archive.reset();
    LogicTest::TearDown();
  }
  std::unique_ptr<Archive> archive;
};
