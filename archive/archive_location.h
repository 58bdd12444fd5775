// SPDX-License-Identifier: GPL-3.0-or-later
// What a location of the archive names: every place that asks reads the
// same words here. Whether it trims the location first, or folds more than
// ASCII letters, is that place's own rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// The parameters after the "?" of a server's address that are passed on to
// the server: what a site needs for TLS and for the connection itself. None
// of them reads a password or the connection's settings from elsewhere or
// runs a command, and sslkey is taken as a file only (ENGINE:KEY would load
// code); the address itself names the server, its port, the database and the
// user.
inline constexpr std::string_view SERVER_PARAMETERS_PASSED_ON[] = {
    "sslmode",
    "sslrootcert",
    "sslcert",
    "sslkey",
    "sslcrl",
    "sslcrldir",
    "sslsni",
    "ssl_min_protocol_version",
    "ssl_max_protocol_version",
    "channel_binding",
    "connect_timeout",
    "application_name",
    "target_session_attrs",
    "keepalives",
    "keepalives_idle",
    "keepalives_interval",
    "keepalives_count",
    "tcp_user_timeout",
};

enum class ServerParameterFault {
  None,
  Password,    // a password (password, sslpassword): it never goes into a location
  NotPassedOn, // none of SERVER_PARAMETERS_PASSED_ON
  Twice,       // given twice: which one counts would be the server library's guess
  Semicolon,   // a value with a ";", which the database driver splits options at
  EngineKey,   // sslkey as ENGINE:KEY, which makes the TLS library load the engine
  EndlessWait, // a connect_timeout that is no whole number of seconds above 0: the server library would wait without
               // end
};

struct ServerParameter {
  std::string name;
  std::string value; // decoded from the address's %XX
};

// A server's address's parameters, in the order written, or the first one
// that is refused and why. Empty pieces ("?&a=b&") are no parameters.
struct ServerParameters {
  std::vector<ServerParameter> passed;
  ServerParameterFault fault = ServerParameterFault::None;
  std::string refused; // the name of the parameter at fault, as written
  bool ok() const { return fault == ServerParameterFault::None; }
};
ServerParameters serverParameters(std::string_view address);

// How a server's address reaches its server: on this machine (its loopback
// or a Unix socket folder), where nobody else is on the way; or to another
// host, with TLS that checks who the server is (sslmode verify-full or
// verify-ca), with one that may not or may not be TLS at all (require,
// prefer, allow), or in plain text (disable). The sslmode is the address's,
// else `environmentSslmode` (the server library's PGSSLMODE), else the
// library's own default, prefer.
enum class ServerTransport { ThisMachine, Verified, Unverified, Plain };
ServerTransport serverTransport(std::string_view address, std::string_view environmentSslmode);
// The sslmode serverTransport goes by.
std::string serverSslmode(std::string_view address, std::string_view environmentSslmode);
