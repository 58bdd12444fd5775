// SPDX-License-Identifier: GPL-3.0-or-later
// The archive's own reasons, which the user reads after the location where a
// store or an open failed: one whole sentence each, its values at %1 .. %9
// (base/fill_text.h). Every other reason is the database driver's.
#pragma once

#include <QtGlobal>

// The location names no archive.
inline constexpr const char *TEXT_NO_LOCATION = QT_TRANSLATE_NOOP("archive", "no location");
inline constexpr const char *TEXT_NOT_A_SERVER_ADDRESS =
    QT_TRANSLATE_NOOP("archive", "not of the form postgresql://user@host:port/dbname");
inline constexpr const char *TEXT_NO_PLACE = QT_TRANSLATE_NOOP(
    "archive", "not the path of a file: an archive in memory or at a file: URI is no place to keep one");
inline constexpr const char *TEXT_PASSWORD_IN_LOCATION = QT_TRANSLATE_NOOP(
    "archive", "a password in the location: it belongs in the PostgreSQL password file or the environment");
// A parameter of a server's address that is not passed on to the server: %1
// its name, %2 the names of those that are.
inline constexpr const char *TEXT_PARAMETER_NOT_PASSED_ON =
    QT_TRANSLATE_NOOP("archive", "the parameter %1 is not passed on to the server; only these are: %2");
inline constexpr const char *TEXT_PARAMETER_TWICE = QT_TRANSLATE_NOOP("archive", "the parameter %1 is given twice");
inline constexpr const char *TEXT_PARAMETER_SEMICOLON = QT_TRANSLATE_NOOP(
    "archive", "the value of the parameter %1 holds a semicolon, which cannot be passed on to the server");
inline constexpr const char *TEXT_PARAMETER_ENGINE_KEY =
    QT_TRANSLATE_NOOP("archive", "the parameter %1 names a key of an OpenSSL engine (ENGINE:KEY), whose code the "
                                 "connection would load: name the key's file");
inline constexpr const char *TEXT_PARAMETER_ENDLESS_WAIT = QT_TRANSLATE_NOOP(
    "archive", "the parameter %1 must be a whole number of seconds above 0: any other makes the wait for the server "
               "endless");
// A server on another host in plain text, which local.ini has not allowed:
// %1 the setting that allows it ("[Archive] Allow Plain = 1").
inline constexpr const char *TEXT_PLAIN_TO_ANOTHER_HOST = QT_TRANSLATE_NOOP(
    "archive", "sslmode=disable sends the records and the user's name to another host in plain text; %1 in "
               "local.ini allows it");
// A server on another host whom TLS does not check: %1 the sslmode the
// connection goes by. The program goes on with it, and says so.
inline constexpr const char *TEXT_SERVER_UNVERIFIED = QT_TRANSLATE_NOOP(
    "archive", "Warning: the archive's server is on another host and sslmode=%1 does not check who it is: "
               "sslmode=verify-full with sslrootcert names who vouches for it.");
// %1 the database, "SQLite" or "PostgreSQL".
inline constexpr const char *TEXT_NO_DRIVER = QT_TRANSLATE_NOOP("archive", "the %1 driver of Qt is not installed");
inline constexpr const char *TEXT_NO_WAL =
    QT_TRANSLATE_NOOP("archive", "the file cannot be shared by two writers (no WAL journal)");

// A write waited for another writer, and the run was asked to end meanwhile
// (Ctrl+C, a stop): it wrote nothing.
inline constexpr const char *TEXT_WAIT_ENDED =
    QT_TRANSLATE_NOOP("archive", "the wait for another writer of the archive was ended, as asked");

// Opened to read, the place holds no archive: none is made there.
inline constexpr const char *TEXT_NO_ARCHIVE_YET = QT_TRANSLATE_NOOP("archive", "no archive is kept there yet");

// The database is not this program's archive, or one of a later version:
// %1 the version it holds, %2 the one this program writes.
inline constexpr const char *TEXT_NO_TABLE_LIST = QT_TRANSLATE_NOOP("archive", "no answer to the list of tables");
inline constexpr const char *TEXT_FOREIGN_TABLES =
    QT_TRANSLATE_NOOP("archive", "the database holds tables of something else");
inline constexpr const char *TEXT_SCHEMA_VERSION_MISSING =
    QT_TRANSLATE_NOOP("archive", "the schema version is missing");
inline constexpr const char *TEXT_SCHEMA_VERSION_NEWER =
    QT_TRANSLATE_NOOP("archive", "schema version %1, this program knows %2");
inline constexpr const char *TEXT_SCHEMA_VERSION_OLDER =
    QT_TRANSLATE_NOOP("archive", "schema version %1 of an earlier version, which this program upgrades to %2 when "
                                 "it next writes to it (a download, an import or the archive window)");
inline constexpr const char *TEXT_SCHEMA_VERSION_UNKNOWN = QT_TRANSLATE_NOOP("archive", "schema version %1");

// A role that may write the archive's rows but change none of its tables met
// an archive of an earlier schema, which only its owner can upgrade.
inline constexpr const char *TEXT_UPGRADE_BY_OWNER =
    QT_TRANSLATE_NOOP("archive", "this archive needs an upgrade by its owner: ventarium-cli archive upgrade");
// The same role met a database that holds no archive yet.
inline constexpr const char *TEXT_SCHEMA_BY_OWNER = QT_TRANSLATE_NOOP(
    "archive", "no archive is kept there yet, and this user may not make one: the database's owner makes it "
               "with ventarium-cli archive init-site");

// A site's roles, as the owner gives them their rights: %1 the role's name.
inline constexpr const char *TEXT_SITE_NEEDS_SERVER =
    QT_TRANSLATE_NOOP("archive", "a SQLite file has no roles: a site's roles are those of a PostgreSQL server");
inline constexpr const char *TEXT_ROLE_NAME_BAD =
    QT_TRANSLATE_NOOP("archive", "the role name %1 is not 1 to 63 lower-case letters, digits and underscores, "
                                 "beginning with a letter or an underscore and not with pg_");
inline constexpr const char *TEXT_ROLES_THE_SAME =
    QT_TRANSLATE_NOOP("archive", "the collecting and the reading role must be two roles");
inline constexpr const char *TEXT_ROLE_UNBOUND = QT_TRANSLATE_NOOP(
    "archive", "the role %1 is a superuser or may act as the archive's owner, whom no grant holds back");

// A statement that should have answered or written did not.
inline constexpr const char *TEXT_STORED_MEANWHILE =
    QT_TRANSLATE_NOOP("archive", "records were stored by another writer meanwhile");
inline constexpr const char *TEXT_NO_COUNT = QT_TRANSLATE_NOOP("archive", "no answer to the count");
