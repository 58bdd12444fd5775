// SPDX-License-Identifier: GPL-3.0-or-later
// What a location of the archive names: every place that asks reads the
// same words here. Whether it trims the location first, or folds more than
// ASCII letters, is that place's own rule.
#pragma once

#include <string>
#include <string_view>

enum class ArchiveLocationKind {
  Empty,      // no location at all
  Off,        // "off": there is no archive
  Postgres,   // a postgresql:// or postgres:// address of a server
  NoPlace,    // ":memory:" or a file: URI, which SQLite reads as no file or as its own address
  SqliteFile, // anything else: the path of a SQLite file
};

// The letter case of ASCII letters does not count; white space does.
ArchiveLocationKind archiveLocationKind(std::string_view location);

// A location as opening the archive reads it: trimmed of white space, and its
// kind read through Qt's case folding, which also takes U+017F (long s) for
// an s. `where` is what is opened.
struct ArchiveLocationRead {
  ArchiveLocationKind kind = ArchiveLocationKind::Empty;
  std::string where;
};
ArchiveLocationRead readArchiveLocation(std::string_view location);

// A location as a settings file names it, made whole: the path of a SQLite
// file is taken from `folder` (the settings file's own) when it is relative,
// and from `home` when it starts with "~/". Every other location stays as
// written, so that what it says wrong is still said as written.
std::string archiveLocationFrom(std::string_view location, std::string_view folder, std::string_view home);

// A location as people are shown it, in a message, on a terminal or in a
// journal: a server's address without the password its user name may carry
// or a parameter may give, even where the address does not read as one.
// Every other location is shown as written.
std::string archiveLocationShown(std::string_view location);
