// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/archive_site.h"

#include <algorithm>
#include <vector>

#include "archive/archive_dialect.h"
#include "archive/archive_sql.h"
#include "archive/texts.h"
#include "base/fill_text.h"

using namespace archive_sql;

namespace {

// The tables a collecting role adds rows to. The schema's version is the
// owner's alone: a second row of it would make the archive no archive.
constexpr const char *ROWS_ADDED_TO = "loggers, recordings, downloads, records, record_conflicts";
// What a store keeps up to date of a logger it has seen before.
constexpr const char *LOGGER_COLUMNS_KEPT = "device_name, first_seen_utc, last_seen_utc";
// What the site keeps of a logger beyond its downloads.
constexpr const char *LOGGER_COLUMNS_OF_THE_SITE = "joined_to, hidden";

SiteResult refused(ArchiveStatus status, std::string reason) {
  SiteResult r;
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

// An identifier as the server quotes it: the roles' names are checked
// before (siteRoleNameOk), the schema's is the server's own.
bool quoted(QSqlDatabase &db, const char *sql, std::initializer_list<QVariant> values, QString &out,
            std::string &reason) {
  QSqlQuery q(db);
  if (!run(q, sql, values, reason) || !q.next())
    return false;
  out = q.value(0).toString();
  return true;
}

// Makes the role where it is missing; refuses one no grant holds back: a
// superuser, or one that may act as whoever runs this or owns the tables.
bool roleReady(QSqlDatabase &db, const std::string &name, const QString &role, bool &made, std::string &reason) {
  QSqlQuery q(db);
  if (!run(q,
           "SELECT rolsuper OR rolbypassrls OR pg_has_role(rolname, current_user, 'MEMBER') OR"
           " coalesce(pg_has_role(rolname, (SELECT tableowner FROM pg_tables WHERE schemaname = current_schema()"
           " AND tablename = 'records'), 'MEMBER'), false) FROM pg_roles WHERE rolname = ?",
           {qtext(name)}, reason))
    return false;
  if (q.next()) {
    if (q.value(0).toBool()) {
      reason = fillText(TEXT_ROLE_UNBOUND, name);
      return false;
    }
    return true;
  }
  made = true;
  return runPlain(db, "CREATE ROLE " + role + " LOGIN", reason);
}

} // namespace

bool siteRoleNameOk(std::string_view name) {
  if (name.empty() || name.size() > 63 || name.substr(0, 3) == "pg_")
    return false;
  if (!(name[0] == '_' || (name[0] >= 'a' && name[0] <= 'z')))
    return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::string siteRolesFault(const SiteRoles &roles) {
  for (const std::string *name : {&roles.collector, &roles.reader})
    if (!siteRoleNameOk(*name))
      return fillText(TEXT_ROLE_NAME_BAD, *name);
  if (roles.collector == roles.reader)
    return TEXT_ROLES_THE_SAME;
  return {};
}

SiteResult grantSiteRoles(Archive &archive, const SiteRoles &roles) {
  if (&archive.dialect() != &POSTGRES_DIALECT)
    return refused(ArchiveStatus::BadLocation, TEXT_SITE_NEEDS_SERVER);
  if (std::string fault = siteRolesFault(roles); !fault.empty())
    return refused(ArchiveStatus::BadLocation, std::move(fault));

  SiteResult r;
  QSqlDatabase db = databaseOf(archive);
  const auto fail = [&]() {
    rollback(db);
    r.status = ArchiveStatus::Failed;
    r.collectorMade = r.readerMade = false;
    return r;
  };
  if (!begin(db, archive.dialect(), r.reason))
    return fail();
  // Two owners at once: the second finds the roles the first made.
  QSqlQuery lock(db);
  QString schema, collector, reader;
  if (!run(lock, archive.dialect().schemaLock, {LOCK_SPACE}, r.reason) ||
      !quoted(db, "SELECT quote_ident(current_schema())", {}, schema, r.reason) ||
      !quoted(db, "SELECT quote_ident(?)", {qtext(roles.collector)}, collector, r.reason) ||
      !quoted(db, "SELECT quote_ident(?)", {qtext(roles.reader)}, reader, r.reason) ||
      !roleReady(db, roles.collector, collector, r.collectorMade, r.reason) ||
      !roleReady(db, roles.reader, reader, r.readerMade, r.reason))
    return fail();
  const QString both = collector + ", " + reader;
  const std::vector<QString> grants = {
      "GRANT USAGE ON SCHEMA " + schema + " TO " + both,
      "GRANT SELECT ON ALL TABLES IN SCHEMA " + schema + " TO " + both,
      QString("GRANT INSERT ON %1 TO %2").arg(ROWS_ADDED_TO, collector),
      QString("GRANT UPDATE (%1) ON loggers TO %2").arg(LOGGER_COLUMNS_KEPT, collector),
      // The rooms, the joins of identifiers and the hidden marks are the
      // site's own bookkeeping, kept from the archive window of any of its
      // PCs; none of them changes a record.
      QString("GRANT UPDATE (%1) ON loggers TO %2").arg(LOGGER_COLUMNS_OF_THE_SITE, collector),
      "GRANT INSERT, UPDATE ON rooms TO " + collector,
      "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA " + schema + " TO " + collector,
      // The tables of a later schema, made by the owner's upgrade.
      "ALTER DEFAULT PRIVILEGES IN SCHEMA " + schema + " GRANT SELECT, INSERT ON TABLES TO " + collector,
      "ALTER DEFAULT PRIVILEGES IN SCHEMA " + schema + " GRANT SELECT ON TABLES TO " + reader,
      "ALTER DEFAULT PRIVILEGES IN SCHEMA " + schema + " GRANT USAGE, SELECT ON SEQUENCES TO " + collector,
  };
  for (const QString &sql : grants)
    if (!runPlain(db, sql, r.reason))
      return fail();
  if (!commit(db, r.reason))
    return fail();
  return r;
}
