// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from the logger through the line framer and the answer parser, in
// whatever state a session is in when they arrive, cut into chunks anywhere,
// with ticks, line-quiet seconds and the user's commands in between.
//
// Input: the first SETUP_BYTES set up the session (see readSetup); the rest
// are the bytes the logger sends, taken from the front, while the actions
// between them (how long the next chunk is, a tick, a quiet second, a
// command) are taken from the back.
//
// Checked after every action: data set 0 never holds more records than it
// can; nothing that arrived is left unread, and no line that has ended waits
// to be parsed; a part line has its line-quiet deadline, which more of the
// same line does not move and a new line gets afresh, until the deadline has
// passed and left it waiting for its CR; a quiet second never takes a record
// from a part line. At the end: the parser was handed exactly the whole
// lines of the bytes, none longer than a line may be; bytes delivered in
// chunks and broken by
// quiet seconds leave the same state (the same records, the same session
// variables) as the same bytes delivered at once, with a line end wherever a
// quiet second took a part line out; a part line still waiting goes out with
// the next quiet second or its CR; and without answers every session ends
// within its time-out.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/state.h"
#include "core/answer_apply.h"
#include "core/session.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/datasets.h"
#include "display/chart.h"
#include "display/state.h"
#include "fuzz_check.h"
#include "link/answer_decoder.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/screen.h"
#include "seams/serial_io.h"
#include "support/fake_screen.h"
#include "support/fake_serial_io.h"

namespace {

constexpr int PORT = 3;
constexpr std::size_t SETUP_BYTES = 17;
// Without answers the longest road to the end of a session: a connect that
// times out after 100 ticks, or one that turns into a download just before
// and then waits 80 ticks more.
constexpr int TICKS_TO_END_ANY_SESSION = 200;

constexpr int kStates[] = {SESSION_IDLE,     SESSION_IDENTIFY, SESSION_READ_STATUS,
                           SESSION_DOWNLOAD, SESSION_SETUP,    SESSION_SETUP_SEND};
constexpr char kAwaited[] = {0, 'i', 'm', 'd', '>'};
constexpr char kCommands[] = {0, 'I', 'M', 'D', 'Q', 'S', 'C', 'J'};
// Where data set 0 stands when the bytes come: empty, or at its last slots.
constexpr int kLogged[] = {0, 1, DATASET_RECORDS - 1, DATASET_RECORDS};

struct Setup {
  int wState;
  char ack;
  char send;
  int eLength;
  int logged;
  unsigned char dateFormat;
  int32_t sampleRate;
  uint32_t startTime;
  unsigned int genTimer;
  bool downloadCmd;
  bool cursorSwitch;
};

uint32_t littleEndian(const std::vector<uint8_t> &b, std::size_t at, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i)
    v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

Setup readSetup(FuzzedDataProvider &in) {
  std::vector<uint8_t> b = in.ConsumeBytes<uint8_t>(SETUP_BYTES);
  b.resize(SETUP_BYTES, 0);
  Setup s{};
  s.wState = kStates[b[0] % std::size(kStates)];
  s.ack = kAwaited[b[1] % std::size(kAwaited)];
  s.send = kCommands[b[2] % std::size(kCommands)];
  s.eLength = static_cast<int16_t>(littleEndian(b, 3, 2));
  s.logged = kLogged[b[5] % std::size(kLogged)];
  s.dateFormat = static_cast<unsigned char>(b[6] % 3);
  s.sampleRate = static_cast<int32_t>(littleEndian(b, 7, 4));
  s.startTime = littleEndian(b, 11, 4);
  s.genTimer = b[15];
  s.downloadCmd = b[16] & 1;
  s.cursorSwitch = b[16] & 2;
  return s;
}

// Every line the link handed to the parser, in order.
std::vector<std::string> handedLines;
void handAndParse(std::string_view line) {
  handedLines.emplace_back(line);
  parseAnswerLine(line);
}

// The lines of bytes that a parser may see: each ended by CR, not empty,
// and not longer than a line may be; what follows the last CR is no line yet.
std::vector<std::string> wholeLines(const std::string &bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t cr = bytes.find('\r'); cr != std::string::npos; cr = bytes.find('\r', from)) {
    if (cr > from && cr - from <= static_cast<std::size_t>(LineFramer::kMaxLine))
      lines.push_back(bytes.substr(from, cr - from));
    from = cr + 1;
  }
  return lines;
}

// The program as it stands when the bytes come: the fake port selected and
// opened, data set 0 holding `logged` records of a connection that completed.
void enter(const Setup &s, FakeScreen &screen, FakeSerialIo &io) {
  resetProgramState();
  commandLink.lineHandler = handAndParse;
  handedLines.clear();
  installedScreen = {&screen, &screen};
  installedSerialIo.io = &io;
  deviceClock.pcLocalTime = fixedPcTime;
  sLocal.dateFormat = s.dateFormat;
  clearFile_InfoData(0); // data set 1 is never shown here
  io.present[PORT] = true;
  ports.portNo = PORT;
  ports.arrCOMPortAvail[PORT] = true;
  openCMPort(PORT);
  ports.COMPortOpened = 1;

  session.wState = s.wState;
  session.ackCmdChar = s.ack;
  session.sendCmdChar = s.send;
  session.genTimer = s.genTimer;
  session.sendCmdTimer = RESEND_TICKS;
  dataFlags.downloadCmd = s.downloadCmd;
  dataFlags.fileFirst = s.logged > 0;
  chart.cursorSwitch = s.cursorSwitch;
  logger.eSampleRateDatalogger = s.sampleRate;
  logger.eStartTime = s.startTime;
  dataSets.eLength[0] = s.eLength;
  dataSets.eSampleRate[0] = s.sampleRate;
  dataSets.rtcPtr[0][0] = s.startTime;
  // The records already held keep their empty values: only their count
  // matters to what comes.
  dataSets.loggedLength[0] = s.logged;
}

void leave() {
  installedScreen = {};
  installedSerialIo.io = nullptr;
}

std::string waitingPart() {
  LineFramer copy = commandLink.framer;
  char line[LineFramer::kMaxLine + 1];
  const int n = copy.takePartial(line);
  return std::string(line, static_cast<std::size_t>(n));
}

void checkInvariants(FakeSerialIo &io, const char *after) {
  const int logged = dataSets.loggedLength[0];
  FUZZ_CHECK(logged >= 0 && logged <= DATASET_RECORDS,
             std::string("after ") + after + ": loggedLength[0] = " + std::to_string(logged));
  FUZZ_CHECK(dataSets.loggedLength[1] == 0, std::string("after ") + after + ": data set 1 changed");
  // Every line that has ended is parsed at once, and no line waits for more
  // than it may hold.
  if (!commandLink.framer.empty()) {
    const std::string part = waitingPart();
    FUZZ_CHECK(part.find('\r') == std::string::npos && part.size() <= LineFramer::kMaxLine,
               std::string("after ") + after + ": part line " + printable(part) + " waits");
  }
  FUZZ_CHECK(!io.healthy(PORT) || io.bytesAvailable(PORT) == 0, std::string("after ") + after + ": " +
                                                                    std::to_string(io.bytesAvailable(PORT)) +
                                                                    " bytes left unread on the port");
  // A part line that nothing will ever take out would freeze the reception:
  // without a deadline only a line that waits for its CR may wait.
  FUZZ_CHECK(commandLink.framer.empty() || io.quietArmed[PORT] || !io.healthy(PORT) || partLineWaits(waitingPart()),
             std::string("after ") + after + ": part line " + printable(waitingPart()) + " waits without a deadline");
}

// The second of grace belongs to the line being received: more bytes of a
// waiting line leave its running deadline where it is, and a line begun
// behind one that ended gets a deadline of its own.
void checkDeadline(const FakeSerialIo &io, std::size_t waiting, bool wasArmed, const std::string &chunk,
                   int startsBefore) {
  // A line that grows past the buffer ends too: it is thrown away.
  const bool ends = chunk.find('\r') != std::string::npos || waiting + chunk.size() > LineFramer::kMaxLine;
  if (waiting > 0 && wasArmed && !ends && !chunk.empty())
    FUZZ_CHECK(io.quietStarts[PORT] == startsBefore,
               "more of the waiting line, " + printable(chunk) + ", moved its deadline");
  if (ends && !commandLink.framer.empty())
    FUZZ_CHECK(io.quietStarts[PORT] > startsBefore,
               "the line begun in " + printable(chunk) + " waits on the deadline of the one before");
}

// What chunking must not change.
struct Snapshot {
  SessionState sessionVariables;
  LoggerState descriptor;
  int logged;
  std::vector<double> values;
  std::vector<uint32_t> times;
  double minMax[6];
  std::string part;
  std::string popupText;
  std::string written;

  static Snapshot take(const FakeScreen &screen, const FakeSerialIo &io) {
    Snapshot s{};
    s.sessionVariables = session;
    s.descriptor = logger;
    s.logged = dataSets.loggedLength[0];
    for (int i = 0; i < s.logged; ++i) {
      s.values.insert(s.values.end(), {dataSets.vTemPtr[0][i], dataSets.vTem2Ptr[0][i], dataSets.vRhPtr[0][i]});
      s.times.push_back(dataSets.rtcPtr[0][i]);
    }
    for (int c = 0; c < 3; ++c) {
      s.minMax[c] = ranges.lpMinVal[0][c];
      s.minMax[3 + c] = ranges.lpMaxVal[0][c];
    }
    s.part = waitingPart();
    s.popupText = screen.statusPopupText;
    s.written = io.written();
    return s;
  }

  std::string differenceFrom(const Snapshot &o) const {
    const SessionState &a = sessionVariables, &b = o.sessionVariables;
    if (a.wState != b.wState || a.genTimer != b.genTimer || a.sendCmdTimer != b.sendCmdTimer ||
        a.sendCmdChar != b.sendCmdChar || a.ackCmdChar != b.ackCmdChar)
      return "session variables";
    const LoggerState &l = descriptor, &m = o.descriptor;
    if (std::strcmp(l.eIdDatalogger, m.eIdDatalogger) != 0 || std::strcmp(l.eDeviceName, m.eDeviceName) != 0 ||
        l.eLengthDatalogger != m.eLengthDatalogger || l.eSampleRateDatalogger != m.eSampleRateDatalogger ||
        l.eUnitDatalogger != m.eUnitDatalogger || l.eStartTime != m.eStartTime)
      return "logger descriptor";
    if (logged != o.logged)
      return "records: " + std::to_string(logged) + " against " + std::to_string(o.logged);
    if (values.size() != o.values.size() ||
        (!values.empty() && std::memcmp(values.data(), o.values.data(), values.size() * sizeof(double)) != 0))
      return "record values";
    if (times != o.times)
      return "record times";
    if (std::memcmp(minMax, o.minMax, sizeof minMax) != 0)
      return "value ranges";
    if (part != o.part)
      return "part line " + printable(part) + " against " + printable(o.part);
    if (popupText != o.popupText)
      return "status pop-up " + printable(popupText) + " against " + printable(o.popupText);
    if (written != o.written)
      return "commands sent " + printable(written) + " against " + printable(o.written);
    return {};
  }
};

// One of the user's commands, or the port failing or coming back.
void userAction(int which, FakeScreen &screen, FakeSerialIo &io, FuzzedDataProvider &in) {
  switch (which) {
  case 0:
    QuitDownloadCallBack();
    break;
  case 1:
    io.broken[PORT] = true; // the adapter is pulled out
    break;
  case 2:
    // It is back: the health check before the next write opens it again.
    io.broken[PORT] = false;
    openCMPort(PORT);
    break;
  case 3:
    cDownloadCallBack();
    break;
  case 4:
    dataloggerInfoCallBack();
    break;
  case 5:
    pMonitorCallBack(PanelEvent::Close);
    break;
  case 6: {
    // A click on the chart: the refresh shows the read-out of that point.
    screen.cursor.active = true;
    screen.cursor.handle = in.ConsumeIntegralInRange<int>(-1, 8);
    screen.cursor.index = in.ConsumeIntegralInRange<int>(-1, DATASET_RECORDS + 1);
    mDataChartCallBack(ChartEvent::LeftClick);
    break;
  }
  default:
    for (int i = 0; i < which; ++i)
      timeTickCallBack();
    break;
  }
}

bool isRecordPart(const std::string &part) {
  return !part.empty() && part[0] == 'd' && (part.size() == 1 || delimits(part[1]));
}

// A quiet second: true when it took the part line out.
bool passQuietSecond(FakeSerialIo &io) {
  const std::string part = commandLink.framer.empty() ? std::string() : waitingPart();
  io.passQuietSecond(PORT);
  const bool taken = !part.empty() && commandLink.framer.empty();
  FUZZ_CHECK(!(taken && isRecordPart(part)), "a quiet second took the record " + printable(part) + " from a part line");
  return taken;
}

// What waits goes out with its quiet second, or else with its CR.
void checkEveryPartGoesOut(FakeSerialIo &io) {
  if (!io.healthy(PORT) || commandLink.framer.empty())
    return;
  const std::string part = waitingPart();
  if (passQuietSecond(io) || commandLink.framer.empty())
    return;
  FUZZ_CHECK(partLineWaits(part), "part line " + printable(part) + " still waits after its quiet second");
  io.receive(PORT, "\r");
  FUZZ_CHECK(commandLink.framer.empty(), "part line " + printable(part) + " still waits after its CR");
}

void checkEverySessionEnds(FakeSerialIo &io) {
  for (int i = 0; i < TICKS_TO_END_ANY_SESSION && sessionRunning(); ++i) {
    timeTickCallBack();
    checkInvariants(io, "a tick without answers");
  }
  FUZZ_CHECK(!sessionRunning(), "the session still runs in state " + std::to_string(session.wState) + " after " +
                                    std::to_string(TICKS_TO_END_ANY_SESSION) + " ticks without answers");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const Setup setup = readSetup(in);
  FakeScreen screen;
  FakeSerialIo io;
  enter(setup, screen, io);

  // The bytes delivered, with a CR wherever a quiet second took a part line
  // out: delivered whole, they must leave the same state.
  std::string delivered;
  bool onlyBytesAndQuiet = true;
  while (in.remaining_bytes() > 0) {
    const uint8_t action = in.ConsumeIntegral<uint8_t>();
    const int kind = action & 7;
    const int arg = action >> 3;
    if (kind <= 4) {
      // Most chunks are short, as an adapter hands them over; some are
      // longer than a line may be.
      const std::size_t length =
          arg < 31 ? static_cast<std::size_t>(arg) + 1 : in.ConsumeIntegralInRange<std::size_t>(33, 2200);
      const std::string chunk = in.ConsumeBytesAsString(length);
      const bool healthy = io.healthy(PORT);
      if (healthy)
        delivered += chunk;
      const std::size_t waiting = commandLink.framer.empty() ? 0 : waitingPart().size();
      const int starts = io.quietStarts[PORT];
      const bool armed = io.quietArmed[PORT];
      io.receive(PORT, chunk);
      checkInvariants(io, "a chunk");
      if (healthy)
        checkDeadline(io, waiting, armed, chunk, starts);
    } else if (kind == 5) {
      if (passQuietSecond(io))
        delivered += '\r';
      checkInvariants(io, "a quiet second");
    } else if (kind == 6) {
      onlyBytesAndQuiet = false;
      timeTickCallBack();
      checkInvariants(io, "a tick");
    } else {
      onlyBytesAndQuiet = false;
      userAction(arg % 12, screen, io, in);
      checkInvariants(io, "a user command");
    }
  }

  // A quit command empties the port's queues, so what it throws away depends
  // on where the chunks ended; every other state must not care.
  if (onlyBytesAndQuiet && setup.send != 'Q') {
    // No piece of a line reaches the parser, nor any line too long to be one.
    FUZZ_CHECK(handedLines == wholeLines(delivered),
               "the lines handed on are not the whole lines of " + printable(delivered));
    const Snapshot chunked = Snapshot::take(screen, io);
    FakeScreen screen2;
    FakeSerialIo io2;
    enter(setup, screen2, io2);
    io2.receive(PORT, delivered);
    checkInvariants(io2, "all bytes at once");
    const Snapshot whole = Snapshot::take(screen2, io2);
    const std::string difference = chunked.differenceFrom(whole);
    FUZZ_CHECK(difference.empty(), "delivered in chunks and quiet seconds and at once, the bytes " +
                                       printable(delivered) + " leave different " + difference);
    checkEveryPartGoesOut(io2);
    checkEverySessionEnds(io2);
  } else {
    checkEveryPartGoesOut(io);
    checkEverySessionEnds(io);
  }
  leave();
  return 0;
}
