// SPDX-License-Identifier: GPL-3.0-or-later
// A site's PostgreSQL archive lets in only whom it should: its owner, who
// makes and upgrades the schema; a collecting role for the program and the
// collection timer, which may read the archive's rows and add to them (and
// keep a logger's name and when it was last seen) but change no table and
// overwrite no record; and a reading role for those who only look. No
// password is kept anywhere: each role gets its way in from the server.
#pragma once

#include <string>
#include <string_view>

#include "archive/archive.h"

inline constexpr const char *DEFAULT_COLLECTING_ROLE = "ventarium_collector";
inline constexpr const char *DEFAULT_READING_ROLE = "ventarium_reader";

struct SiteRoles {
  std::string collector = DEFAULT_COLLECTING_ROLE;
  std::string reader = DEFAULT_READING_ROLE;
};

struct SiteResult {
  ArchiveStatus status = ArchiveStatus::Done;
  std::string reason;
  bool collectorMade = false; // the role was missing and is made now
  bool readerMade = false;
  bool ok() const { return status == ArchiveStatus::Done; }
};

// A name a role may have here: 1 to 63 lower-case ASCII letters, digits and
// underscores, beginning with a letter or an underscore, and not "pg_" (the
// server's own): a name the server takes as written, never folded or quoted
// into another.
bool siteRoleNameOk(std::string_view name);
// Why the roles cannot be a site's (a name as above, or one role for both),
// or empty when they can: asked before anything is opened.
std::string siteRolesFault(const SiteRoles &roles);

// Gives the roles their rights on the archive's tables and sequences, and on
// those made later in its schema by whoever runs this, making each role that
// is missing (able to log in, with no password); in one transaction, all or
// nothing. Run by the archive's owner, on an archive opened to write (so its
// schema is this program's). A SQLite archive has no roles: BadLocation. A
// role that is a superuser, or may act as the one running this or as the
// tables' owner, is refused, since no grant would hold it back.
SiteResult grantSiteRoles(Archive &archive, const SiteRoles &roles);
