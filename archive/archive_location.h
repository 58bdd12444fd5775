// SPDX-License-Identifier: GPL-3.0-or-later
// What a location of the archive names: every place that asks reads the
// same words here. Whether it trims the location first, or folds more than
// ASCII letters, is that place's own rule.
#pragma once

#include <string_view>

enum class ArchiveLocationKind {
  Empty,      // no location at all
  Off,        // "off": there is no archive
  Postgres,   // a postgresql:// or postgres:// address of a server
  SqliteFile, // anything else: the path of a SQLite file
};

// The letter case of ASCII letters does not count; white space does.
ArchiveLocationKind archiveLocationKind(std::string_view location);
