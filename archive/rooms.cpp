// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/rooms.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <QSqlQuery>
#include <QVariant>

#include "archive/archive_sql.h"
#include "archive/logger_history.h"
#include "archive/logger_name.h"
#include "data/ventilation.h"

using namespace archive_sql;

namespace {

// Reads and changes the rooms, joins and hidden marks of the archive's loggers. The reading calls
// load the logger rows and the rooms whole, and siteLoggerOf folds a history into one entry under
// its head. The changing calls hand a lambda to changeSite, which reads the rows inside a
// transaction and commits only where the lambda neither failed nor set a refusal. Rooms and marks
// are written under the head's key, so a logger may be given by any name of its history.
const char *const ROOM_COLUMNS = "room, building, volume_m3, area_m2, occupants, days, hours, profile, note";

// An absent size is bound as a null that still has the type double; sizeOf turns the stored null
// back into no value.
QVariant sizeOrNull(const std::optional<double> &v) {
  return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}
QVariant textOrNull(const std::string &s) {
  return s.empty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(qtext(s));
}
std::optional<double> sizeOf(const QVariant &v) {
  return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Every room the archive holds, by its logger's key.
bool readRooms(QSqlDatabase &db, std::map<long long, Room> &out, std::string &reason) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // The key takes column 0, so ROOM_COLUMNS starts at 1. A change to its order must be carried
  // into the reads below and the values setRoom binds.
  if (!run(q, QString("SELECT logger_id, %1 FROM rooms").arg(ROOM_COLUMNS), {}, reason))
    return false;
  while (q.next()) {
    Room r;
    r.room = q.value(1).toString().toStdString();
    r.building = q.value(2).toString().toStdString();
    r.volumeM3 = sizeOf(q.value(3));
    r.areaM2 = sizeOf(q.value(4));
    r.occupants = q.value(5).isNull() ? 0 : q.value(5).toInt();
    r.days = q.value(6).toString().toStdString();
    r.hours = q.value(7).toString().toStdString();
    r.profile = q.value(8).toString().toStdString();
    r.note = q.value(9).toString().toStdString();
    out[q.value(0).toLongLong()] = std::move(r);
  }
  return true;
}

// A head's history as a site logger. Its room is the head's, or, where a
// database edited by hand left the head without one, its newest earlier
// name's.
SiteLogger siteLoggerOf(const LoggerRows &rows, const LoggerRow &head, const std::map<long long, Room> &rooms) {
  SiteLogger s;
  s.identifier = identifierOfName(head.name);
  s.hidden = head.hidden;
  const std::vector<const LoggerRow *> history = rows.historyOf(head);
  // Walks from the head back to the earliest name, so the first room found is the newest. For A, B
  // and head C the earlier names grow at the front, from B to A, B, and end earliest first.
  for (auto member = history.rbegin(); member != history.rend(); ++member) {
    if (*member != &head)
      s.earlier.insert(s.earlier.begin(), identifierOfName((*member)->name));
    if (!s.room)
      if (const auto at = rooms.find((*member)->id); at != rooms.end())
        s.room = at->second;
  }
  return s;
}

// The loggers and their rooms, as a list or a look at one reads them.
bool readSite(QSqlDatabase &db, LoggerRows &rows, std::map<long long, Room> &rooms, std::string &reason) {
  return readLoggerRows(db, rows, reason) && readRooms(db, rooms, reason);
}

template <class Result> Result failedWith(Result r) {
  r.status = ArchiveStatus::Failed;
  return r;
}

// One change of the site in a transaction of its own: `change` runs the
// statements with the loggers read inside it, and sets a refusal or fails;
// anything but success rolls it back.
template <class Change> SiteChangeResult changeSite(Archive &archive, Change change) {
  SiteChangeResult r;
  QSqlDatabase db = databaseOf(archive);
  // Where no transaction began there is nothing to roll back, so this returns at once.
  if (!begin(db, archive.dialect(), r.reason))
    return failedWith(std::move(r));
  LoggerRows rows;
  // The order matters: the change sees only rows that were read, and a refusal, for which the
  // lambdas return true, is caught by ok() before the commit. A failed commit is rolled back as
  // well.
  if (!readLoggerRows(db, rows, r.reason) || !change(db, rows, r) || !r.ok() || !commit(db, r.reason)) {
    rollback(db);
    // A refusal leaves the status Done and is told by its own field; whatever else ends here is a
    // failure.
    if (r.refused == SiteRefusal::None)
      r.status = ArchiveStatus::Failed;
  }
  return r;
}

// The row of a logger named by the user, or a refusal naming it.
const LoggerRow *known(const LoggerRows &rows, std::string_view loggerId, SiteChangeResult &r) {
  // The rows hold names in their written form, so the identifier's bytes are converted before the
  // lookup.
  const LoggerRow *row = rows.byName(loggerName(loggerId));
  if (!row) {
    r.refused = SiteRefusal::UnknownLogger;
    r.refusedLogger = std::string(loggerId);
  }
  return row;
}

} // namespace

ReportSettings roomReportSettings(const Room &room, const ReportSettings &site) {
  ReportSettings settings = site;
  // Parsed into an array of its own, so that days which do not read leave the site's untouched.
  bool weekday[7];
  if (!room.days.empty() && parseWeekdays(room.days, weekday))
    std::copy(weekday, weekday + 7, settings.hours.weekday);
  OccupiedHours hours = settings.hours;
  // Only the two minutes are taken from the copy, so the weekdays set above stay whatever
  // parseHours does to its own.
  if (!room.hours.empty() && parseHours(room.hours, hours)) {
    settings.hours.fromMinute = hours.fromMinute;
    settings.hours.toMinute = hours.toMinute;
  }
  if (!room.profile.empty())
    parseProfile(room.profile, settings.profile);
  return settings;
}

RoomResult roomOf(Archive &archive, std::string_view loggerId) {
  RoomResult r;
  QSqlDatabase db = databaseOf(archive);
  LoggerRows rows;
  std::map<long long, Room> rooms;
  if (!readSite(db, rows, rooms, r.reason))
    return failedWith(std::move(r));
  // A logger the archive does not know leaves the result empty with the status Done, not Failed.
  if (const LoggerRow *row = rows.byName(loggerName(loggerId)))
    r.logger = siteLoggerOf(rows, rows.headOf(*row), rooms);
  return r;
}

SiteLoggersResult siteLoggers(Archive &archive, std::string_view building, HiddenLoggers hidden) {
  SiteLoggersResult r;
  QSqlDatabase db = databaseOf(archive);
  LoggerRows rows;
  std::map<long long, Room> rooms;
  if (!readSite(db, rows, rooms, r.reason))
    return failedWith(std::move(r));
  for (const LoggerRow &row : rows.rows) {
    // Keeps the heads only. A row whose joinedTo leads to no existing row is its own head and is
    // still listed, so its records do not drop out of sight.
    if (row.joinedTo != 0 && &rows.headOf(row) != &row)
      continue;
    // The mark of the head decides for the whole history; those on earlier names are not looked
    // at.
    if (row.hidden && hidden == HiddenLoggers::LeftOut)
      continue;
    SiteLogger s = siteLoggerOf(rows, row, rooms);
    if (!building.empty() && (!s.room || s.room->building != building))
      continue;
    r.loggers.push_back(std::move(s));
  }
  const auto order = [](const SiteLogger &s) {
    // False sorts before true, so loggers with a room come first. The written name settles ties
    // between equal rooms.
    return std::make_tuple(!s.room, s.room ? s.room->building : std::string(), s.room ? s.room->room : std::string(),
                           loggerName(s.identifier));
  };
  std::sort(r.loggers.begin(), r.loggers.end(),
            [&](const SiteLogger &a, const SiteLogger &b) { return order(a) < order(b); });
  return r;
}

SiteChangeResult setRoom(Archive &archive, std::string_view loggerId, const Room &room) {
  return changeSite(archive, [&](QSqlDatabase &db, const LoggerRows &rows, SiteChangeResult &r) {
    const LoggerRow *row = known(rows, loggerId, r);
    if (!row)
      return true;
    // Written as not above 0 rather than as 0 or less, so that a NaN is refused too: each
    // comparison with NaN is false.
    if ((room.volumeM3 && !(*room.volumeM3 > 0)) || (room.areaM2 && !(*room.areaM2 > 0)) || room.occupants < 0) {
      r.refused = SiteRefusal::BadRoom;
      r.refusedLogger = std::string(loggerId);
      return true;
    }
    // Unknown occupants are stored as null, which readRooms turns back into 0.
    const QVariant occupants = room.occupants > 0 ? QVariant(room.occupants) : QVariant(QMetaType::fromType<int>());
    QSqlQuery q(db);
    // Ten values: the head's key and the nine of ROOM_COLUMNS. On a conflict each column is
    // overwritten, so a field left empty in the given room clears what was stored; a caller
    // changing one field must pass the others along.
    return run(q,
               QString("INSERT INTO rooms (logger_id, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                       " ON CONFLICT (logger_id) DO UPDATE SET room = excluded.room, building = excluded.building,"
                       " volume_m3 = excluded.volume_m3, area_m2 = excluded.area_m2,"
                       " occupants = excluded.occupants, days = excluded.days, hours = excluded.hours,"
                       " profile = excluded.profile, note = excluded.note")
                   .arg(ROOM_COLUMNS),
               {rows.headOf(*row).id, qtext(room.room), qtext(room.building), sizeOrNull(room.volumeM3),
                sizeOrNull(room.areaM2), occupants, textOrNull(room.days), textOrNull(room.hours),
                textOrNull(room.profile), qtext(room.note)},
               r.reason);
  });
}

SiteChangeResult joinLogger(Archive &archive, std::string_view loggerId, std::string_view earlierId) {
  return changeSite(archive, [&](QSqlDatabase &db, const LoggerRows &rows, SiteChangeResult &r) {
    const LoggerRow *later = known(rows, loggerId, r);
    // Looked up only once the later logger is known, so with both unknown the refusal names the
    // later one.
    const LoggerRow *earlier = later ? known(rows, earlierId, r) : nullptr;
    if (!earlier)
      return true;
    const LoggerRow &head = rows.headOf(*later);
    // Also what keeps a ring from forming: with A joined to B, joining B to A would link B to
    // itself, since the head of A is B.
    if (rows.headOf(*earlier).id == head.id) {
      r.refused = SiteRefusal::SameHistory;
      r.refusedLogger = std::string(earlierId);
      return true;
    }
    // An earlier name is the earlier name of one logger only: joining it
    // again elsewhere would take its records from the history they are in.
    if (earlier->joinedTo != 0) {
      r.refused = SiteRefusal::JoinedElsewhere;
      // Names the head of the history the earlier logger is already in, not the identifier the
      // caller gave.
      r.refusedLogger = identifierOfName(rows.headOf(*earlier).name);
      return true;
    }
    QSqlQuery q(db);
    // Links to the head, not to the name given: with A joined to B, joining C to A links C to B.
    // Loggers already joined to C follow through it. The room moves only where the head has none;
    // otherwise it stays under the earlier key, and siteLoggerOf finds the head's first. Both
    // statements share the transaction, so a failed move undoes the link.
    return run(q, "UPDATE loggers SET joined_to = ? WHERE id = ?", {head.id, earlier->id}, r.reason) &&
           run(q,
               "UPDATE rooms SET logger_id = ? WHERE logger_id = ?"
               " AND NOT EXISTS (SELECT 1 FROM rooms r WHERE r.logger_id = ?)",
               {head.id, earlier->id, head.id}, r.reason);
  });
}

SiteChangeResult hideLogger(Archive &archive, std::string_view loggerId, bool hidden) {
  return changeSite(archive, [&](QSqlDatabase &db, const LoggerRows &rows, SiteChangeResult &r) {
    const LoggerRow *row = known(rows, loggerId, r);
    if (!row)
      return true;
    QSqlQuery q(db);
    // Marks the head's row alone, as that is the one siteLoggers and siteLoggerOf read the mark
    // from.
    return run(q, "UPDATE loggers SET hidden = ? WHERE id = ?", {hidden ? 1 : 0, rows.headOf(*row).id}, r.reason);
  });
}
