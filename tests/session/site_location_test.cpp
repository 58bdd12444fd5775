// SPDX-License-Identifier: GPL-3.0-or-later
// Whom a site's archive is reached through: a server on this machine, or on
// another host with TLS that checks it, that may not, or none at all; the
// warning the user sees, and the plain text that local.ini must allow.
#include <cstdlib>
#include <string>

#include "archive/archive.h"
#include "archive/archive_location.h"
#include "core/archive_place.h"
#include "support/logic_fixture.h"

namespace {

TEST(SiteLocation, TheTransportIsJudgedByTheHostAndTheSslmode) {
  const struct {
    const char *address;
    const char *environment; // PGSSLMODE
    ServerTransport transport;
  } cases[] = {
      {"postgresql://c@localhost:5432/air?sslmode=disable", "", ServerTransport::ThisMachine},
      {"postgresql://c@LocalHost/air", "", ServerTransport::ThisMachine},
      {"postgresql://c@127.0.0.1:5432/air", "disable", ServerTransport::ThisMachine},
      {"postgresql://c@127.45.0.9/air?sslmode=disable", "", ServerTransport::ThisMachine},
      {"postgresql://c@[::1]:5432/air?sslmode=disable", "", ServerTransport::ThisMachine},
      {"postgresql://c@db.school.example:5432/air?sslmode=verify-full&sslrootcert=/etc/ventarium/site-ca.pem", "",
       ServerTransport::Verified},
      {"postgresql://c@10.0.0.5/air?sslmode=verify-ca", "", ServerTransport::Verified},
      {"postgresql://c@db.school.example/air?sslmode=require", "", ServerTransport::Unverified},
      {"postgresql://c@db.school.example/air?sslmode=prefer", "", ServerTransport::Unverified},
      {"postgresql://c@db.school.example/air?sslmode=allow", "", ServerTransport::Unverified},
      // libpq's own default is prefer: TLS if the server offers it, checked by nobody.
      {"postgresql://c@db.school.example/air", "", ServerTransport::Unverified},
      {"postgresql://c@db.school.example/air", "verify-full", ServerTransport::Verified},
      {"postgresql://c@db.school.example/air", "disable", ServerTransport::Plain},
      {"postgresql://c@db.school.example/air?sslmode=verify-full", "disable", ServerTransport::Verified},
      {"postgresql://c@db.school.example/air?sslmode=disable", "", ServerTransport::Plain},
      // Names that only begin or end like this machine's.
      {"postgresql://c@localhost.school.example/air?sslmode=disable", "", ServerTransport::Plain},
      {"postgresql://c@127.0.0.1.school.example/air?sslmode=disable", "", ServerTransport::Plain},
      {"postgresql://c@128.0.0.1/air?sslmode=disable", "", ServerTransport::Plain},
  };
  for (const auto &c : cases)
    EXPECT_EQ(serverTransport(c.address, c.environment), c.transport) << c.address << " with " << c.environment;
}

// The location as local.ini gives it, opened as a download or a look at the
// archive opens it. No server is there: the host name does not resolve.
class SiteLocationOpened : public LogicTest {
protected:
  void SetUp() override {
    startAutomatically = false;
    LogicTest::SetUp();
    ASSERT_EQ(std::getenv("PGSSLMODE"), nullptr) << "the cases expect libpq's default sslmode";
  }
  ArchiveAccess openedWith(const std::string &archiveSection) {
    closeRunArchive();
    writeIni(defaultIni + "[Archive]\r\n" + archiveSection);
    startProgram();
    fakeScreen.statusLine.clear();
    return runArchive();
  }
};

TEST_F(SiteLocationOpened, AnUncheckedServerOnAnotherHostIsWarnedOfOnTheStatusLine) {
  const std::string warning = "Warning: the archive's server is on another host and sslmode=%1 does not check who "
                              "it is: sslmode=verify-full with sslrootcert names who vouches for it.";
  const struct {
    const char *database;
    const char *sslmode; // in the warning; null: none
  } cases[] = {
      {"postgresql://c@db.example.invalid:5432/air?sslmode=require&connect_timeout=1", "require"},
      {"postgresql://c@db.example.invalid:5432/air?connect_timeout=1", "prefer"},
      {"postgresql://c@db.example.invalid:5432/air?sslmode=verify-full&connect_timeout=1", nullptr},
      {"postgresql://c@127.0.0.1:1/air?sslmode=disable", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.database);
    const ArchiveAccess access = openedWith(std::string("Database = ") + c.database + "\r\n");
    EXPECT_EQ(access.status, ArchiveStatus::CannotOpen) << access.reason;
    if (c.sslmode) {
      std::string expected = warning;
      expected.replace(expected.find("%1"), 2, c.sslmode);
      EXPECT_EQ(fakeScreen.statusLine, expected);
      EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_RED);
    } else {
      EXPECT_EQ(fakeScreen.statusLine, "");
    }
  }
}

TEST_F(SiteLocationOpened, PlainTextToAnotherHostOnlyWhereLocalIniAllowsIt) {
  const std::string plain =
      "Database = postgresql://c@db.example.invalid:5432/air?sslmode=disable&connect_timeout=1\r\n";
  const std::string refused = "sslmode=disable sends the records and the user's name to another host in plain text; "
                              "[Archive] Allow Plain = 1 in local.ini allows it";
  const struct {
    std::string allow;
    bool tried; // the connection was tried, and failed at the host's name
  } cases[] = {
      {"", false},
      {"Allow Plain = 0\r\n", false},
      {"Allow Plain = yes\r\n", false},
      {"Allow Plain = 1\r\n", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.allow);
    const ArchiveAccess access = openedWith(plain + c.allow);
    if (c.tried) {
      EXPECT_EQ(access.status, ArchiveStatus::CannotOpen);
      EXPECT_NE(access.reason.find("db.example.invalid"), std::string::npos) << access.reason;
    } else {
      EXPECT_EQ(access.status, ArchiveStatus::BadLocation);
      EXPECT_EQ(access.reason, refused);
    }
  }
}

} // namespace
