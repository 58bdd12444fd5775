// SPDX-License-Identifier: GPL-3.0-or-later
// The application core's variables, one owner each, with their first values as
// at start-up. Reset is assigning {}.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

constexpr int SESSION_IDLE = 0x100;
constexpr int SESSION_IDENTIFY = 0x200;
constexpr int SESSION_READ_STATUS = 0x201;
constexpr int SESSION_DOWNLOAD = 0x300;
constexpr int SESSION_SETUP = 0x400;
constexpr int SESSION_SETUP_SEND = 0x401;

// What kind of exchange a session state belongs to: the high digit of wState.
enum class SessionKind { Idle, Connect, Download, Setting, Other };
constexpr SessionKind sessionKind(int wState) {
  switch (wState & 0xF00) {
  case SESSION_IDLE:
    return SessionKind::Idle;
  case SESSION_IDENTIFY:
    return SessionKind::Connect;
  case SESSION_DOWNLOAD:
    return SessionKind::Download;
  case SESSION_SETUP:
    return SessionKind::Setting;
  default:
    return SessionKind::Other;
  }
}

// How the last session with the logger ended. The status line tells the user
// the same in the system's words; whoever acts on the result (the command
// line, a collection run) reads this value instead.
enum class SessionEnd {
  None,                // no session has ended yet
  Connected,           // identity and status answered
  ConnectFailed,       // no logger answered (or the user quit the connect)
  DownloadComplete,    // every announced record came
  DownloadIncomplete,  // the logger finished with records missing
  DownloadStopped,     // the user quit the download
  DownloadTimedOut,    // the logger fell silent before the last record
  SettingAcknowledged, // the logger took the setting
  SettingFailed,       // it did not answer in time
};
// What became of a download in the archive, when it ended.
enum class ArchiveEnd {
  NotTried, // no download ended, or it brought no record
  Off,      // the archive is off (local.ini, --no-archive)
  Stored,   // every record is in the archive, new or kept before
  Failed,   // the archive could not be opened or took nothing: the data set alone holds them
};
struct ArchiveOutcome {
  ArchiveEnd end = ArchiveEnd::NotTried;
  int added = 0;             // records the archive did not have
  int alreadyKept = 0;       // records it had, the same
  int conflicting = 0;       // records that differ from the one it had at that time: kept beside it
  int recording = 0;         // the number of the logger's recording they went to
  bool clockSetBack = false; // the logger's clock was set back: they began that recording
  std::string location;      // where the archive is, as messages name it (no password)
  std::string reason;        // why it failed, in the database's words
};
struct SessionOutcome {
  SessionEnd end = SessionEnd::None;
  int received = 0;             // records in data set 0 when a download ended
  int announced = 0;            // records the logger said it would send
  int unreadable = 0;           // record lines that could not be read: missing records
  int unreadableAfterFirst = 0; // of them, those behind the first record stored
  ArchiveOutcome archive;       // the download's records in the archive
};

constexpr unsigned int SESSION_TIMEOUT_TICKS = 100;
constexpr int RESEND_TICKS = 5;

// What the 100 ms timer and the answer parser share: they never call each
// other, they meet only here.
struct SessionState {
  int wState = SESSION_IDLE;
  unsigned int genTimer = 0; // the session times out when it reaches 100
  int sendCmdTimer = 0;      // ticks until the command is sent again
  char sendCmdChar = 0;      // the command in progress; 0 once acknowledged
  char ackCmdChar = 0;       // the kind of answer awaited
  bool scanCOMPort = false;  // while the automatic search walks the ports
  int prePortNo = 0;         // where the search started
  unsigned int tick100msCnt = 0;
  unsigned int downloadStartTick = 0; // tick100msCnt when "D" went out: the pace is measured from it
  // The main window was closed while a session ran: the program ends once the
  // session has.
  bool exitAfterSession = false;
  // The user asked the running session to quit, and a download that the
  // logger ended short: they tell a failed download's outcome apart.
  bool quitRequested = false;
  bool recordsMissing = false;
  SessionOutcome outcome;
};
// Writer: core/session.cpp, core/answer_apply.cpp
inline SessionState session;

// An exchange with the logger is in progress (connect, download, a setting).
inline bool sessionRunning() {
  const SessionKind kind = sessionKind(session.wState);
  return kind == SessionKind::Connect || kind == SessionKind::Download || session.wState == SESSION_SETUP_SEND;
}

// The periodic refresh of the main window.
struct RefreshState {
  // The records of the running download the chart and the table last showed.
  int downloadShown = 0;
};
// Writer: core/panel_refresh.cpp
inline RefreshState refresh;

// Where the program lives: local.ini is read from and written to this folder.
struct ProgramState {
  char prjDirName[260] = "";
};
// Writer: core/settings_file.cpp
inline ProgramState program;

// The main window's layout as local.ini keeps it between runs: opaque to
// the logic, empty where nothing is kept.
struct WindowLayoutState {
  std::string geometry;
  std::string splitter;
  std::string docks;
};
// Writer: core/settings_file.cpp
inline WindowLayoutState windowLayout;

// Where this run keeps its archive of downloads. `database` is local.ini's
// [Archive] Database: "off", a postgresql:// address, or a SQLite file (a
// relative path already taken from local.ini's folder); empty, the program's
// default place (`defaultLocation`, which the executable chooses beside its
// settings). `skip` turns archiving off for one run (the command line's
// --no-archive).
struct ArchiveSettings {
  std::string database;
  std::string defaultLocation;
  bool skip = false;
  int waitMs = 10000;             // how long a statement waits for another writer's lock, or a server to answer
  std::function<bool()> endAsked; // ends such a wait when it turns true meanwhile
  bool whenAsked = false;         // a download is archived when its caller asks, not when it ends
  bool allowPlain = false;        // [Archive] Allow Plain: a server on another host may be reached in plain text
  // Told, besides the status line, what an opened archive warns of (the
  // command line's stderr).
  std::function<void(const std::string &)> warningTold;
};
// Writer: core/archive_place.cpp
inline ArchiveSettings archiveSettings;

// The archive this run has open, and the location it was opened from. Never
// closed by a destructor at exit: by then Qt may have unloaded the database
// drivers. The programs close it while Qt runs (closeRunArchive); else the
// system does. So it is not among what start-up assigns whole either.
class Archive;
struct OpenArchive {
  Archive *archive = nullptr;
  std::string location;
  bool readOnly = false; // opened to read: a writer opens it again
};
// Writer: core/archive_place.cpp
inline OpenArchive openArchiveOfRun;

// The wire transcript being recorded, if any: the recorder installed in front
// of the serial-port layer it records, and the file it writes. A recorder
// taken out stays alive as a mere pass-through until the next one starts: a
// reception in progress may still hold it.
class WireTranscript;
struct TranscriptState {
  std::shared_ptr<WireTranscript> recorder;
  std::string path;
  std::shared_ptr<WireTranscript> retired;
};
// Writer: core/transcript_command.cpp
inline TranscriptState transcript;

// The logger's own descriptor, filled from its identity and status answers and
// copied into data set 0 when a connection completes.
struct LoggerState {
  char eIdDatalogger[12] = "";
  char eDeviceName[12] = "";
  int32_t eLengthDatalogger = 0;
  int32_t eSampleRateDatalogger = 0;
  char eUnitDatalogger = 0;
  uint32_t eStartTime = 0;
  // When the status answer of the latest download came, by the PC's clock
  // (seconds since 1970 UTC); 0 before one came. With that answer's count
  // it tells where the logger's clock stood then.
  int64_t downloadStatusUtc = 0;
  // When the latest status answer came, of a connect or a download, and the
  // PC's local time minus UTC then: the settings panel's logger clock.
  int64_t statusUtc = 0;
  int statusUtcOffset = 0;
};
// Writer: core/answer_apply.cpp
inline LoggerState logger;

// Values to be written into the logger.
struct LoggerSetupState {
  char lpSetId[12] = "QX-314";
  int lpSampleRate = 2;
};
// Writer: core/logger_settings.cpp
inline LoggerSetupState loggerSetup;

// How many records of one recording of a logger are kept (in the archive, or
// in a saved file): the recording that logger `id` began at `start`.
struct KeptRecordsState {
  char id[12] = "";
  uint32_t start = 0;
  int records = 0;
};
// Writer: core/logger_settings.cpp
inline KeptRecordsState keptRecords;
