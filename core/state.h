// The application core's variables, one owner each, with their first values as
// at start-up. Reset is assigning {}.
#pragma once

#include <memory>
#include <string>

constexpr int SESSION_IDLE = 0x100;
constexpr int SESSION_IDENTIFY = 0x200;
constexpr int SESSION_READ_STATUS = 0x201;
constexpr int SESSION_DOWNLOAD = 0x300;
constexpr int SESSION_SETUP = 0x400;
constexpr int SESSION_SETUP_SEND = 0x401;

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
  char scanCOMPort = 0;      // 1 while the automatic search walks the ports
  int prePortNo = 0;         // where the search started
  unsigned int tick100msCnt = 0;
  unsigned int downloadStartTick = 0; // tick100msCnt when "D" went out: the pace is measured from it
  // The main window was closed while a session ran: the program ends once the
  // session has.
  char exitAfterSession = 0;
};
inline SessionState session;

// An exchange with the logger is in progress (connect, download, a setting).
inline bool sessionRunning() {
  const int kind = session.wState & 0xF00;
  return kind == 0x200 || kind == 0x300 || session.wState == SESSION_SETUP_SEND;
}

// The periodic refresh of the main window.
struct RefreshState {
  char updateCursorText = 0;
};
inline RefreshState refresh;

// Where the program lives: local.ini is read from and written to this folder.
struct ProgramState {
  char prjDirName[260] = "";
};
inline ProgramState program;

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
inline TranscriptState transcript;
