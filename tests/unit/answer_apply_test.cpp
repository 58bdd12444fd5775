// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_apply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/startup.h"
#include "core/state.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "link/state.h"
#include "seams/screen.h"
#include "seams/serial_io.h"
#include "support/answers.h"

namespace {

// Feeds sequences of decoded answers to applyAnswer and checks the state they leave: the session's
// pending command and timers, the logger's descriptor, and the records and ranges of data set 0.
// Each table row gives a state to enter, the answers, and the state expected after the last one.
// The parameterised test loads the row into the globals, applies the answers one by one while
// collecting what is handed back to send or show, then compares. A separate test at the end goes
// through eiPaser, from the text line to the stored record.
constexpr double FRESH_MAX = -10000.0; // what fileMinMax_Init leaves
// Higher than the valid readings in the table, so it would survive as the maximum if a download
// did not start its ranges afresh: after records of 400 ppm the expected CO2 maximum is 400.00001,
// not 5000.
constexpr double STALE_MAX = 5000.0;   // left over from an earlier data set

// The defaults are recognisable values that the answers in the table do not carry as a whole. A
// row that names only the fields an answer sets therefore also checks that the others kept their
// old contents.
struct Logger {
  std::string id = "OLD-ID";
  std::string name = "OLD-NAME";
  int32_t length = -1;
  // Seconds between two records. Record i is expected at the first time plus i times this, so with
  // 60 the record in slot 2 of a set starting at 0 has time 120.
  int32_t rate = 60;
  char unit = '?';
  uint32_t start = 0xDEADBEEF;
};

struct Before {
  // Together with ack and send this decides how an answer is taken. A prompt while ack is 'm' is
  // accepted in SESSION_SETUP_SEND but not in SESSION_READ_STATUS or SESSION_DOWNLOAD.
  int state = SESSION_IDLE;
  // What the session waits for: in the rows below 'i' is met by an identity, 'm' by a status and
  // 'd' by records; 0 means nothing is awaited.
  char ack = 0;
  char send = 0;
  // Differs from both outcomes of an accepted answer, 5 when the command is re-armed and 0 when it
  // is finished, so a 3 afterwards shows that the answer was ignored.
  int sendTimer = 3;
  // Differs from the 20 that a download answer sets and the 10 that one sets while quitting; the
  // rows outside a download expect it to stay at 50.
  unsigned int genTimer = 50;
  int logged = 0;
  // Counts values, not records. Three values make a record, so 30 stands for ten records, and a
  // remainder counts as one more: 10 values are complete with the fourth record.
  int eLength = 0;
  uint32_t firstTime = 0; // rtcPtr[0][0], put there when the connection completed
  Logger logger = {};
  bool staleRanges = false;
};

// One slot to check. Index is the position among the stored records, which falls behind the
// position in the logger's sequence once an unreadable line has been skipped.
struct Stored {
  int index;
  double temperature, co2, humidity;
  uint32_t time;
};

// What data set 0's descriptor says of the records.
struct SetDescriptor {
  // In values, as in the status answer: the row that starts with 12 and receives a status of 15
  // expects 15 here and five records.
  int length;
  int rate;
  char unit;
};

// The state after the last answer of the row. A finished command shows as ack, send and sendTimer
// all 0; one still running keeps its send character and, if an answer was accepted, has its timer
// at 5.
struct After {
  char ack;
  char send;
  int sendTimer;
  unsigned int genTimer;
  int logged;
  // Spot checks, not the full list: a row may name just the first and last record, while logged
  // gives the complete count.
  std::vector<Stored> stored = {};
  std::optional<Logger> logger = {};     // unset: as before
  std::optional<SetDescriptor> set = {}; // unset: not looked at
  // Left at the default where no valid value may have reached the ranges. An error value leaves
  // its own channel at FRESH_MAX while the other channels of the same record still count.
  double maxValues[3] = {FRESH_MAX, FRESH_MAX, FRESH_MAX};
  int quitCommands = 0;         // answers answered by another quit
  // The rows that quit expect none, even when they store records; a download that is not being
  // quit reports its count, including a count of 0.
  const char *status = nullptr; // the last status pop-up text; unset: no answer gives one
};

struct ApplyCase {
  const char *what;
  std::vector<Answer> answers;
  Before before;
  After after;
};

// Builds the start of a download: a status announcing valueCount values at one record every 2
// seconds from time 0, then count records. The temperature climbs by a tenth per record from
// 20.00001, so the tenth reads 20.90001 and the maximum tells which record was the last one taken.
// The two numbers are independent, so a row can send more records than announced, or fewer.
std::vector<Answer> statusThenRecords(int32_t valueCount, int count) {
  std::vector<Answer> answers{status(valueCount, 2, 'F', 0)};
  for (int i = 0; i < count; ++i)
    answers.push_back(record((200 + i) / 10.0 + 0.00001, 400.00001, 50.00001));
  return answers;
}

// For rows where the count, the slot or the time matters and the values need only be recognisable.
const Answer someRecord = record(0.10001, 2.00001, 0.30001);

// Past the status answer and waiting for the first of ten records, so a single record leaves the
// download running.
const Before downloading{.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'D', .eLength = 30};
// Two records are already counted, so the next go into slots 2 and 3, and with the default rate of
// 60 from time 0 they get the times 120 and 180.
const Before quitting{.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'Q', .logged = 2, .eLength = 30};
const Before awaitingIdentity{.state = SESSION_IDENTIFY, .ack = 'i', .send = 'I'};

// A download counts record lines, not stored records: of four lines announced by 12 values, two
// unreadable ones leave two records, timed 1000 + 1 * 2 = 1002 and 1000 + 3 * 2 = 1006, and the
// fourth line still completes it. Times are unsigned 32-bit, so 0xFFFFFF00 + 600 wraps to 0x158.
// In the capacity row 16002 values are 5334 records, one more than fit, so the set is full and yet
// the download is not complete.
const ApplyCase kCases[] = {
    {"a record goes into the next slot and into the ranges",
     {record(23.50001, 450.00001, 51.20001)},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 1,
      .stored = {{0, 23.50001, 450.00001, 51.20001, 0}},
      .maxValues = {23.50001, 450.00001, 51.20001},
      .status = "Points: 1\n"}},
    {"error values are stored but stay out of the ranges",
     {record(-5.29999, 10002.00001, 10001.00001)},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 1,
      .stored = {{0, -5.29999, 10002.00001, 10001.00001, 0}},
      .maxValues = {-5.29999, FRESH_MAX, FRESH_MAX},
      .status = "Points: 1\n"}},
    {"record times follow the start time at the logger's rate",
     {someRecord, someRecord, someRecord},
     {.state = SESSION_DOWNLOAD,
      .ack = 'd',
      .send = 'D',
      .eLength = 30,
      .firstTime = 327681000,
      .logger = {.rate = 600}},
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 3,
      .stored = {{0, 0.10001, 2.00001, 0.30001, 327681000}, {2, 0.10001, 2.00001, 0.30001, 327682200}},
      .maxValues = {0.10001, 2.00001, 0.30001},
      .status = "Points: 3\n"}},
    {"record times wrap with the device's counter",
     {someRecord, someRecord},
     {.state = SESSION_DOWNLOAD,
      .ack = 'd',
      .send = 'D',
      .eLength = 30,
      .firstTime = 0xFFFFFF00u,
      .logger = {.rate = 600}},
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 2,
      .stored = {{1, 0.10001, 2.00001, 0.30001, 0x158u}},
      .maxValues = {0.10001, 2.00001, 0.30001},
      .status = "Points: 2\n"}},

    {"the identity goes into the descriptor",
     {identity("ABCDEFGHIJ", "L")},
     awaitingIdentity,
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 50,
      .logged = 0,
      .logger = Logger{.id = "ABCDEFGHIJ", .name = "L"}}},
    {"the status goes into the descriptor; connecting leaves the ranges alone",
     {status(300, 60, 'C', 327681000)},
     {.state = SESSION_READ_STATUS, .ack = 'm', .send = 'M', .staleRanges = true},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 50,
      .logged = 0,
      .logger = Logger{.length = 300, .rate = 60, .unit = 'C', .start = 327681000},
      .maxValues = {STALE_MAX, STALE_MAX, STALE_MAX}}},

    {"download: status, then the tenth record completes it",
     statusThenRecords(30, 10),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 30, .staleRanges = true},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 20,
      .logged = 10,
      .stored = {{0, 20.00001, 400.00001, 50.00001, 0},
                 {1, 20.10001, 400.00001, 50.00001, 2},
                 {9, 20.90001, 400.00001, 50.00001, 18}},
      .logger = Logger{.length = 30, .rate = 2, .unit = 'F', .start = 0},
      .maxValues = {20.90001, 400.00001, 50.00001},
      .status = "Points: 10\n"}},
    {"download: nine records of ten keep it running",
     statusThenRecords(30, 9),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 30},
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 9,
      .logger = Logger{.length = 30, .rate = 2, .unit = 'F', .start = 0},
      .maxValues = {20.80001, 400.00001, 50.00001},
      .status = "Points: 9\n"}},
    // Three records and a third: the fourth, which the logger had begun, is
    // one of the records and completes it; a fifth after the end is not stored.
    {"download: eLength 10 is completed by the fourth record",
     statusThenRecords(10, 5),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 10},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 20,
      .logged = 4,
      .stored = {{3, 20.30001, 400.00001, 50.00001, 6}},
      .logger = Logger{.length = 10, .rate = 2, .unit = 'F', .start = 0},
      .maxValues = {20.30001, 400.00001, 50.00001},
      .status = "Points: 4\n"}},
    {"download: three records of eLength 10 keep it running",
     statusThenRecords(10, 3),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 10},
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 3,
      .logger = Logger{.length = 10, .rate = 2, .unit = 'F', .start = 0},
      .maxValues = {20.20001, 400.00001, 50.00001},
      .status = "Points: 3\n"}},
    // The status that answers "D", not the earlier one of "M", describes the
    // records: a sample taken in between is the fifth record of 15 values.
    {"download: the status answering D sets the count of the records",
     statusThenRecords(15, 5),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 12},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 20,
      .logged = 5,
      .stored = {{4, 20.40001, 400.00001, 50.00001, 8}},
      .logger = Logger{.length = 15, .rate = 2, .unit = 'F', .start = 0},
      .set = SetDescriptor{15, 2, 'F'},
      .maxValues = {20.40001, 400.00001, 50.00001},
      .status = "Points: 5\n"}},
    // A full logger dropped its oldest record since "M": the first record
    // now starts an interval later, at the rate and in the unit it says.
    {"download: the status answering D sets the start time, rate and unit",
     {status(30, 60, 'C', 327681060), someRecord, someRecord},
     {.state = SESSION_DOWNLOAD,
      .ack = 'm',
      .send = 'D',
      .eLength = 30,
      .firstTime = 327681000,
      .logger = {.rate = 600, .unit = 'F'}},
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 2,
      .stored = {{0, 0.10001, 2.00001, 0.30001, 327681060}, {1, 0.10001, 2.00001, 0.30001, 327681120}},
      .logger = Logger{.length = 30, .rate = 60, .unit = 'C', .start = 327681060},
      .set = SetDescriptor{30, 60, 'C'},
      .maxValues = {0.10001, 2.00001, 0.30001},
      .status = "Points: 2\n"}},
    {"download of a logger holding nothing ends on its status answer",
     statusThenRecords(0, 0),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 0},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 20,
      .logged = 0,
      .logger = Logger{.length = 0, .rate = 2, .unit = 'F', .start = 0},
      .status = "Points: 0\n"}},
    // Records 1 and 3 of four: each keeps its own time, and the fourth line
    // ends the download, short.
    {"download: a record line that cannot be read is missing, and its time is skipped",
     {status(12, 2, 'F', 1000), unreadableRecord(), record(20.10001, 401.00001, 50.10001), unreadableRecord(),
      record(20.30001, 403.00001, 50.30001)},
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 12, .firstTime = 1000},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 20,
      .logged = 2,
      .stored = {{0, 20.10001, 401.00001, 50.10001, 1002}, {1, 20.30001, 403.00001, 50.30001, 1006}},
      .logger = Logger{.length = 12, .rate = 2, .unit = 'F', .start = 1000},
      .maxValues = {20.30001, 403.00001, 50.30001},
      .status = "Points: 2\n"}},
    {"a prompt during a download re-arms it like any answer",
     {prompt()},
     {.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'D', .logged = 2, .eLength = 30},
     {.ack = 'd', .send = 'D', .sendTimer = 5, .genTimer = 20, .logged = 2, .status = "Points: 2\n"}},
    {"beyond capacity: not stored, but the download stays paced and incomplete",
     {someRecord},
     {.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'D', .logged = DATASET_RECORDS, .eLength = 16002},
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = DATASET_RECORDS,
      // the arrays that follow the temperatures and CO2 values stay untouched
      .stored = {{0, EMPTY_VALUE, EMPTY_VALUE, EMPTY_VALUE, 0}},
      .status = "Points: 5333\n"}},

    {"quitting: each record is stored and answered by another quit",
     {someRecord, record(0.40001, 5.00001, 0.60001)},
     quitting,
     {.ack = 'd',
      .send = 'Q',
      .sendTimer = 5,
      .genTimer = 10,
      .logged = 4,
      .stored = {{2, 0.10001, 2.00001, 0.30001, 120}, {3, 0.40001, 5.00001, 0.60001, 180}},
      .maxValues = {0.40001, 5.00001, 0.60001},
      .quitCommands = 2}},
    {"quitting before the status answer: it is answered by another quit",
     {status(30, 2, 'F', 0)},
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'Q', .eLength = 30, .staleRanges = true},
     {.ack = 'd',
      .send = 'Q',
      .sendTimer = 5,
      .genTimer = 10,
      .logged = 0,
      .logger = Logger{.length = 30, .rate = 2, .unit = 'F', .start = 0},
      .quitCommands = 1}},
    {"quitting: a prompt ends it",
     {someRecord, prompt()},
     quitting,
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 10,
      .logged = 3,
      .maxValues = {0.10001, 2.00001, 0.30001},
      .quitCommands = 1}},

    {"quitting: the last record completes the download and asks no more quit",
     {someRecord},
     {.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'Q', .logged = 2, .eLength = 9},
     {.ack = 0, .send = 0, .sendTimer = 0, .genTimer = 10, .logged = 3, .maxValues = {0.10001, 2.00001, 0.30001}}},

    {"a lone prompt acknowledges the identity",
     {prompt()},
     awaitingIdentity,
     {.ack = 0, .send = 0, .sendTimer = 0, .genTimer = 50, .logged = 0}},
    {"a lone prompt acknowledges a setting that awaits a status",
     {prompt()},
     {.state = SESSION_SETUP_SEND, .ack = 'm', .send = 'S'},
     {.ack = 0, .send = 0, .sendTimer = 0, .genTimer = 50, .logged = 0}},
    // A prompt carries no count: taken for the status it would complete the
    // connect with nothing, or the download with none of the records.
    {"a prompt in place of the status does not complete a connect",
     {prompt()},
     {.state = SESSION_READ_STATUS, .ack = 'm', .send = 'M'},
     {.ack = 'm', .send = 'M', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"a prompt in place of the status of a download does not complete it",
     {prompt()},
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 0},
     {.ack = 'm', .send = 'D', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"a prompt in place of the status of a download being quit is not taken either",
     {prompt()},
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'Q', .eLength = 0},
     {.ack = 'm', .send = 'Q', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"a record while the identity is awaited is ignored",
     {record(23.50001, 450.00001, 51.20001)},
     awaitingIdentity,
     {.ack = 'i', .send = 'I', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"an identity while the status is awaited is ignored",
     {identity("NEW-ID", "NEW-NAME")},
     {.state = SESSION_READ_STATUS, .ack = 'm', .send = 'M'},
     {.ack = 'm', .send = 'M', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"an unknown line is ignored even while nothing is awaited",
     {Answer{}},
     {.state = SESSION_SETUP_SEND, .send = 'S'},
     {.ack = 0, .send = 'S', .sendTimer = 3, .genTimer = 50, .logged = 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ApplyCase; a failure then names the case by its text rather than by a dump of its bytes.
void PrintTo(const ApplyCase &c, std::ostream *os) { *os << c.what; }

// Applying needs neither a screen nor a port: whatever must be shown or sent
// is handed back, so both stay uninstalled here and any use would crash.
class AnswerApply : public ::testing::TestWithParam<ApplyCase> {
protected:
  // The tested functions work on global state, so each case has to start from a cleared one. Data
  // set 0 must hold EMPTY_VALUE here, because the test later takes that value as proof that a slot
  // was not written.
  void SetUp() override {
    resetProgramState();
    clearFile_InfoData(0);
    installedScreen = {};
    installedSerialIo.io = nullptr;
  }

  // Copies the row's starting point into the globals. It sets the number of logged records without
  // filling their slots, which is why the row at full capacity expects slot 0 to be still empty.
  static void enter(const Before &b) {
    session.wState = b.state;
    session.ackCmdChar = b.ack;
    session.sendCmdChar = b.send;
    session.sendCmdTimer = b.sendTimer;
    session.genTimer = b.genTimer;
    dataSets.loggedLength[0] = b.logged;
    dataSets.eLength[0] = b.eLength;
    // Slot 0 holds the start time before a record is stored, and the later record times are
    // expected to count from it.
    dataSets.rtcPtr[0][0] = b.firstTime;
    std::snprintf(logger.eIdDatalogger, sizeof logger.eIdDatalogger, "%s", b.logger.id.c_str());
    std::snprintf(logger.eDeviceName, sizeof logger.eDeviceName, "%s", b.logger.name.c_str());
    logger.eLengthDatalogger = b.logger.length;
    logger.eSampleRateDatalogger = b.logger.rate;
    logger.eUnitDatalogger = b.logger.unit;
    logger.eStartTime = b.logger.start;
    // Has to come before the stale maxima are written, or it would wipe them and the rows with
    // staleRanges would test nothing.
    fileMinMax_Init(0);
    if (b.staleRanges)
      ranges.lpMaxVal[0][0] = ranges.lpMaxVal[0][1] = ranges.lpMaxVal[0][2] = STALE_MAX;
  }
};

// Checks what is handed back after each answer and the stored state once at the end. Sends are
// gathered over the whole sequence, while of the status texts the last one that is not empty is
// kept.
TEST_P(AnswerApply, Answers) {
  const ApplyCase &c = GetParam();
  enter(c.before);
  std::string sends;
  std::optional<std::string> status;
  for (std::size_t i = 0; i < c.answers.size(); ++i) {
    SCOPED_TRACE("answer " + std::to_string(i));
    // Taken before the call, as applyAnswer changes both the count and the awaited character that
    // the expectation below depends on.
    const int loggedBefore = dataSets.loggedLength[0];
    // This also holds while quitting: a status that arrives after the send character became 'Q'
    // still describes the data set.
    const bool downloadStatus =
        c.answers[i].kind == AnswerKind::Status && session.wState == SESSION_DOWNLOAD && session.ackCmdChar == 'm';
    const ParserActions todo = applyAnswer(c.answers[i]);
    // The description is rebuilt on the answer that brought the first record
    // and on the status of a download, and on no other.
    EXPECT_EQ(todo.describeFirstSet, downloadStatus || (loggedBefore == 0 && dataSets.loggedLength[0] == 1));
    if (todo.send != 0)
      sends += todo.send;
    // An empty text means there is nothing to show and must not replace an earlier one.
    if (todo.statusText[0] != '\0')
      status = todo.statusText;
  }

  const After &a = c.after;
  EXPECT_EQ(session.ackCmdChar, a.ack);
  EXPECT_EQ(session.sendCmdChar, a.send);
  EXPECT_EQ(session.sendCmdTimer, a.sendTimer);
  EXPECT_EQ(session.genTimer, a.genTimer);
  // Even a completed or quit download keeps its state here; completion shows in the cleared
  // command characters instead.
  EXPECT_EQ(session.wState, c.before.state) << "the session's state is the controller's to change";
  EXPECT_EQ(dataSets.loggedLength[0], a.logged);
  for (const Stored &s : a.stored) {
    SCOPED_TRACE("record " + std::to_string(s.index));
    EXPECT_DOUBLE_EQ(dataSets.vTemPtr[0][s.index], s.temperature);
    EXPECT_DOUBLE_EQ(dataSets.vTem2Ptr[0][s.index], s.co2);
    EXPECT_DOUBLE_EQ(dataSets.vRhPtr[0][s.index], s.humidity);
    EXPECT_EQ(dataSets.rtcPtr[0][s.index], s.time);
  }
  // Nothing is written behind the last record.
  const int n = dataSets.loggedLength[0];
  // With no record stored, slot 0 may hold the start time from the row, so it is checked for zero
  // only from the first record on.
  if (n > 0) {
    EXPECT_EQ(dataSets.rtcPtr[0][n], 0u);
  }
  // At capacity n is no longer a slot for a temperature or CO2 value, so there is no empty one to
  // look at; the row's own stored entry covers that case.
  if (n < DATASET_RECORDS) {
    EXPECT_EQ(dataSets.vTemPtr[0][n], EMPTY_VALUE);
    EXPECT_EQ(dataSets.vTem2Ptr[0][n], EMPTY_VALUE);
  }
  EXPECT_EQ(dataSets.vRhPtr[0][n], EMPTY_VALUE);

  // Without an expected logger the descriptor must equal the one entered, which also shows that an
  // ignored identity left no trace in it.
  const Logger want = a.logger.value_or(c.before.logger);
  EXPECT_STREQ(logger.eIdDatalogger, want.id.c_str());
  EXPECT_STREQ(logger.eDeviceName, want.name.c_str());
  EXPECT_EQ(logger.eLengthDatalogger, want.length);
  EXPECT_EQ(logger.eSampleRateDatalogger, want.rate);
  EXPECT_EQ(logger.eUnitDatalogger, want.unit);
  EXPECT_EQ(logger.eStartTime, want.start);
  // The data set has its own length, rate and unit beside the logger's, and a download's status
  // must reach both.
  if (a.set) {
    EXPECT_EQ(dataSets.eLength[0], a.set->length);
    EXPECT_EQ(dataSets.eSampleRate[0], a.set->rate);
    EXPECT_EQ(dataSets.eUnit[0], a.set->unit);
  }

  // Only the maxima are compared. The tolerance is far below the 0.1 between neighbouring
  // temperatures, so a record too many or too few in the range shows up.
  for (int ch = 0; ch < 3; ++ch)
    EXPECT_NEAR(ranges.lpMaxVal[0][ch], a.maxValues[ch], 1e-9) << "channel " << ch;

  // Only a quit is ever sent from here, once per answer that arrives while quitting.
  EXPECT_EQ(sends, std::string(static_cast<std::size_t>(a.quitCommands), 'Q'));
  if (a.status) {
    // The pointer is wrapped in an optional string so that the texts are compared, not addresses,
    // and so that a missing text fails instead of being read.
    EXPECT_EQ(status, std::optional<std::string>(a.status));
  } else {
    EXPECT_EQ(status, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AnswerApply, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ApplyCase> &info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // description cannot serve as one. The number is the position in
                           // kCases, and a row inserted earlier shifts the names of those after
                           // it.
                           return "case" + std::to_string(info.index);
                         });

// The whole step, from the line: an error code reaches data set 0 as an error
// value, and a line that is no answer leaves the session waiting.
TEST(AnswerParser, DecodesTheLineAndAppliesIt) {
  // A plain TEST does not run the fixture's SetUp, so the clearing and the fresh ranges are
  // repeated here.
  resetProgramState();
  clearFile_InfoData(0);
  fileMinMax_Init(0);
  session.wState = SESSION_DOWNLOAD;
  session.ackCmdChar = 'd';
  session.sendCmdChar = 'D';
  // Ten records are expected, so the first one does not end the download and the second line meets
  // a session that still waits for 'd'.
  dataSets.eLength[0] = 30;

  // The first field carries an error code and the second a number, which shows that one bad
  // channel does not cost the record its other values.
  EXPECT_STREQ(eiPaser("d E03 450 512").statusText, "Points: 1\n");
  ASSERT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_TRUE(isErrorValue(dataSets.vTemPtr[0][0]));
  // The code's number is added to the base, so E03 becomes VALUE_ERROR_BASE + 3. The tolerance
  // leaves room for a tiny offset in the decoded value, yet tells neighbouring codes apart.
  EXPECT_NEAR(dataSets.vTemPtr[0][0], VALUE_ERROR_BASE + 3, 1e-4);
  EXPECT_NEAR(dataSets.vTem2Ptr[0][0], 450.0, 1e-4);
  // The record was stored, but its error value must not become the highest temperature.
  EXPECT_EQ(ranges.lpMaxVal[0][0], FRESH_MAX);

  // Set away from the 5 that an accepted download answer leaves, so that a line wrongly taken as
  // an answer would show in the timer even if it stored nothing.
  session.sendCmdTimer = 3;
  // Starts with the awaited letter but is no record line, so matching the first character alone
  // would wrongly accept it.
  const ParserActions todo = eiPaser("dd 1 2 3");
  EXPECT_STREQ(todo.statusText, "");
  EXPECT_EQ(dataSets.loggedLength[0], 1);
  EXPECT_EQ(session.sendCmdTimer, 3);
}

} // namespace
