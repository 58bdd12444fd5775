/*
 * Runs eiPaser on the program's global state: a case writes a starting situation into session,
 * dataSets, logger and ranges, places its lines one after another in commandLink.rxBuf, and then
 * compares those globals with the expected ones. What the parser hands back, a command to send or
 * a text to show, is gathered over the whole case and compared too. State carries on from line to
 * line within a case and is reset before the next. The rest walks the same buffer with the
 * tokenizer functions, where nextToken(true) starts a line before a reader takes the field behind
 * it.
 */
#include "link/answer_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/screen.h"
#include "core/startup.h"
#include "core/state.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "link/serial_io.h"
#include "link/state.h"

namespace {

// A maximum still at this value after a record shows that the channel's value was left out of the
// range, as with the CO2 values 10002.00001 and 12345.60001.
constexpr double FRESH_MAX = -10000.0; // what fileMinMax_Init leaves
// Higher than the values in the records that follow it, so it would survive as the maximum if the
// ranges were not started afresh. A status answer during a download clears it; one while
// connecting leaves it.
constexpr double STALE_MAX = 5000.0;   // left over from an earlier data set

// Length, unit and start time hold values that no line in the table sends, so a field the parser
// should not have touched stays recognisable.
struct Logger {
  std::string id = "OLD-ID";
  std::string name = "OLD-NAME";
  int32_t length = -1;
  // A usable rate, because record times are built from it: with the first time at 0, the record at
  // index 2 is due at 2 * 60 = 120.
  int32_t rate = 60;
  char unit = '?';
  uint32_t start = 0xDEADBEEF;
};

// What a case finds in the globals before its first line. The defaults describe an idle session,
// and a case names only what differs.
struct Before {
  int state = SESSION_IDLE;
  char ack = 0;
  char send = 0;
  // Neither 5 nor 0, the values the parser leaves here, so an untouched timer can be told from one
  // that was set. The 50 of genTimer does the same against 20 and 10.
  int sendTimer = 3;
  unsigned int genTimer = 50;
  int logged = 0;
  // Counts values, three to a record. 30 is reached by the tenth record, and 10 by the fourth,
  // since 3 * 3 = 9 is still short and 4 * 3 = 12 is not.
  int eLength = 0;
  uint32_t firstTime = 0; // rtcPtr[0][0], put there when the connection completed
  Logger logger = {};
  bool staleRanges = false;
};

struct Stored {
  // Given explicitly so that a case can check a few records out of many, such as 0, 1 and 9 of
  // ten.
  int index;
  double temperature, co2, humidity;
  uint32_t time;
};

// What must hold after the last line of the case; nothing but describeFirstSet is checked between
// lines.
struct After {
  char ack;
  char send;
  // 5 after an answer that keeps a download or a quit going, 0 once nothing is awaited any more,
  // and still 3 where the lines were ignored.
  int sendTimer;
  // 20 after an answer during a download, 10 after one while quitting, otherwise the 50 it started
  // with.
  unsigned int genTimer;
  int logged;
  std::vector<Stored> stored = {};
  std::optional<Logger> logger = {}; // unset: as before
  double maxValues[3] = {FRESH_MAX, FRESH_MAX, FRESH_MAX};
  int quitCommands = 0;         // records answered by another quit
  const char *status = nullptr; // the last status pop-up text; unset: no line gives one
};

struct ParserCase {
  const char *what;
  // Fed in order with no reset between them, so a later line meets the state the earlier ones
  // left.
  std::vector<std::string> lines;
  Before before;
  After after;
};

// Record i carries a temperature of 200 + i tenths, so the maximum tells how many arrived: ten
// records end at 20.90001, nine at 20.80001.
std::vector<std::string> statusThenRecords(const char *status, int count) {
  std::vector<std::string> lines{status};
  for (int i = 0; i < count; ++i)
    lines.push_back("d " + std::to_string(200 + i) + " 400 500");
  return lines;
}

// 30 values are ten records, more than the cases using this send, so none of them completes the
// download by accident.
const Before downloading{.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'D', .eLength = 30};
// Two records are already there, so new ones land at index 2 and 3, with times 120 and 180 at the
// default rate.
const Before quitting{.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'Q', .logged = 2, .eLength = 30};
const Before awaitingIdentity{.state = SESSION_IDENTIFY, .ack = 'i', .send = 'I'};

// Field reading is lenient here: e5 counts as 0, 1x as 1, and a missing field as 0. A doubled
// blank makes an empty field, so "d 235  450 512" is read as 235, nothing, 450, and the humidity
// becomes 45.00001; decodeAnswer takes such a run as one delimiter. In the case beyond capacity,
// 5333 records are 15999 values, short of the 16002 expected, which is why that download stays
// incomplete.
const ParserCase kCases[] = {
    {"record scaled into tenths",
     {"d 235 450 512"},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 1,
      .stored = {{0, 23.50001, 450.00001, 51.20001, 0}},
      .maxValues = {23.50001, 450.00001, 51.20001},
      .status = "Points: 1\n"}},
    {"error tokens become 10000 + code",
     {"d -53 E02 E01"},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 1,
      .stored = {{0, -5.29999, 10002.00001, 10001.00001, 0}},
      .maxValues = {-5.29999, FRESH_MAX, FRESH_MAX},
      .status = "Points: 1\n"}},
    {"CO2 above 99999 is divided by ten; lower-case e is no error token",
     {"d e5 123456 1x"},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 1,
      .stored = {{0, 0.00001, 12345.60001, 0.10001, 0}},
      .maxValues = {0.00001, FRESH_MAX, 0.10001},
      .status = "Points: 1\n"}},
    {"CO2 is divided by ten only above 99999",
     {"d 0 99999 0", "d 0 100000 0"},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 2,
      .stored = {{0, 0.00001, 99999.00001, 0.00001, 0}, {1, 0.00001, 10000.00001, 0.00001, 60}},
      .maxValues = {0.00001, FRESH_MAX, 0.00001},
      .status = "Points: 2\n"}},
    {"TAB, LF and CR delimit like a space",
     {"d\t235\n450\r512"},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 1,
      .stored = {{0, 23.50001, 450.00001, 51.20001, 0}},
      .maxValues = {23.50001, 450.00001, 51.20001},
      .status = "Points: 1\n"}},
    {"doubled delimiter shifts the fields; missing ones read 0",
     {"d 235  450 512", "d 7"},
     downloading,
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 2,
      .stored = {{0, 23.50001, 0.00001, 45.00001, 0}, {1, 0.70001, 0.00001, 0.00001, 60}},
      .maxValues = {23.50001, 0.00001, 45.00001},
      .status = "Points: 2\n"}},
    {"record times follow the start time at the logger's rate",
     {"d 1 2 3", "d 1 2 3", "d 1 2 3"},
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

    {"identity answer; a field is cut at 10 and loses its 11th character",
     {"i ABCDEFGHIJKL XY"},
     awaitingIdentity,
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 50,
      .logged = 0,
      .logger = Logger{.id = "ABCDEFGHIJ", .name = "L"}}},
    {"identity answer of exactly 10 characters at the line's end",
     {"i ABCDEFGHIJ"},
     awaitingIdentity,
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 50,
      .logged = 0,
      .logger = Logger{.id = "ABCDEFGHIJ", .name = ""}}},
    {"status answer while connecting",
     {"m 300 60 C 1388 03E8"},
     {.state = SESSION_READ_STATUS, .ack = 'm', .send = 'M', .staleRanges = true},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 50,
      .logged = 0,
      .logger = Logger{.length = 300, .rate = 60, .unit = 'C', .start = 327681000},
      .maxValues = {STALE_MAX, STALE_MAX, STALE_MAX}}},
    {"status answer with the low half missing",
     {"m 30 2 F 1388"},
     {.state = SESSION_READ_STATUS, .ack = 'm', .send = 'M'},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 50,
      .logged = 0,
      .logger = Logger{.length = 30, .rate = 2, .unit = 'F', .start = 0x13880000}}},
    {"status answer: only the unit's first character, hex cut at 4, non-hex as 0",
     {"m 9 1 Fahrenheit 12345 zz1"},
     {.state = SESSION_READ_STATUS, .ack = 'm', .send = 'M'},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 50,
      .logged = 0,
      .logger = Logger{.length = 9, .rate = 1, .unit = 'F', .start = 0x12340001}}},

    {"download: status, then the tenth record completes it",
     statusThenRecords("m 30 2 F 0 0", 10),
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
     statusThenRecords("m 30 2 F 0 0", 9),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 30},
     {.ack = 'd',
      .send = 'D',
      .sendTimer = 5,
      .genTimer = 20,
      .logged = 9,
      .logger = Logger{.length = 30, .rate = 2, .unit = 'F', .start = 0},
      .maxValues = {20.80001, 400.00001, 50.00001},
      .status = "Points: 9\n"}},
    {"download: eLength 10 is passed by the fourth record (12 >= 10)",
     statusThenRecords("m 10 2 F 0 0", 4),
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 10},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 20,
      .logged = 4,
      .logger = Logger{.length = 10, .rate = 2, .unit = 'F', .start = 0},
      .maxValues = {20.30001, 400.00001, 50.00001},
      .status = "Points: 4\n"}},
    {"download of a logger holding nothing ends on its status answer",
     {"m 0 2 F 0 0"},
     {.state = SESSION_DOWNLOAD, .ack = 'm', .send = 'D', .eLength = 0},
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 20,
      .logged = 0,
      .logger = Logger{.length = 0, .rate = 2, .unit = 'F', .start = 0},
      .status = "Points: 0\n"}},
    {"a prompt during a download re-arms it like any answer",
     {">"},
     {.state = SESSION_DOWNLOAD, .ack = 'd', .send = 'D', .logged = 2, .eLength = 30},
     {.ack = 'd', .send = 'D', .sendTimer = 5, .genTimer = 20, .logged = 2, .status = "Points: 2\n"}},
    {"beyond capacity: not stored, but the download stays paced and incomplete",
     {"d 1 2 3"},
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
     {"d 1 2 3", "d 4 5 6"},
     quitting,
     {.ack = 'd',
      .send = 'Q',
      .sendTimer = 5,
      .genTimer = 10,
      .logged = 4,
      .stored = {{2, 0.10001, 2.00001, 0.30001, 120}, {3, 0.40001, 5.00001, 0.60001, 180}},
      .maxValues = {0.40001, 5.00001, 0.60001},
      .quitCommands = 2}},
    {"quitting: a prompt ends it",
     {"d 1 2 3", ">"},
     quitting,
     {.ack = 0,
      .send = 0,
      .sendTimer = 0,
      .genTimer = 10,
      .logged = 3,
      .maxValues = {0.10001, 2.00001, 0.30001},
      .quitCommands = 1}},

    {"a lone prompt acknowledges whatever was awaited",
     {">"},
     awaitingIdentity,
     {.ack = 0, .send = 0, .sendTimer = 0, .genTimer = 50, .logged = 0}},
    {"a lone i is ignored even when awaited",
     {"i"},
     awaitingIdentity,
     {.ack = 'i', .send = 'I', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"a record while the identity is awaited is ignored",
     {"d 235 450 512"},
     awaitingIdentity,
     {.ack = 'i', .send = 'I', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"the first token must be the kind exactly",
     {"dd 235 450 512", " d 235 450 512", "d, 1 2 3"},
     downloading,
     {.ack = 'd', .send = 'D', .sendTimer = 3, .genTimer = 50, .logged = 0}},
    {"an unknown line is ignored even while nothing is awaited",
     {"x 1 2", "OK"},
     {.state = SESSION_SETUP_SEND, .send = 'S'},
     {.ack = 0, .send = 'S', .sendTimer = 3, .genTimer = 50, .logged = 0}},
};

void PrintTo(const ParserCase &c, std::ostream *os) { *os << c.what; }

// The parser needs neither a screen nor a port: whatever it must show or send
// it hands back, so both stay uninstalled here and any use would crash.
class AnswerParser : public ::testing::TestWithParam<ParserCase> {
protected:
  void SetUp() override {
    resetProgramState();
    // The checks behind the last record count on unused slots holding EMPTY_VALUE, or 0 for times,
    // before the first line is fed.
    clearFile_InfoData(0);
    // Comes after the reset, so both pointers are null when the parser runs, whatever the reset
    // put there.
    installedScreen.screen = nullptr;
    installedSerialIo.io = nullptr;
  }

  static void apply(const Before &b) {
    session.wState = b.state;
    session.ackCmdChar = b.ack;
    session.sendCmdChar = b.send;
    session.sendCmdTimer = b.sendTimer;
    session.genTimer = b.genTimer;
    dataSets.loggedLength[0] = b.logged;
    dataSets.eLength[0] = b.eLength;
    // Record times count from this slot and not from logger.eStartTime: with 327681000 here and a
    // rate of 600 the third record is at 327682200, while eStartTime still holds its default.
    dataSets.rtcPtr[0][0] = b.firstTime;
    std::snprintf(logger.eIdDatalogger, sizeof logger.eIdDatalogger, "%s", b.logger.id.c_str());
    std::snprintf(logger.eDeviceName, sizeof logger.eDeviceName, "%s", b.logger.name.c_str());
    logger.eLengthDatalogger = b.logger.length;
    logger.eSampleRateDatalogger = b.logger.rate;
    logger.eUnitDatalogger = b.logger.unit;
    logger.eStartTime = b.logger.start;
    // Has to come before the stale maxima are written, as it would replace them with FRESH_MAX.
    fileMinMax_Init(0);
    if (b.staleRanges)
      ranges.lpMaxVal[0][0] = ranges.lpMaxVal[0][1] = ranges.lpMaxVal[0][2] = STALE_MAX;
  }

  static ParserActions feed(const std::string &line) {
    // Digits behind the NUL, as an earlier line may leave them: a tokenizer that
    // stepped over the end would read them as fields.
    std::memset(commandLink.rxBuf, '7', sizeof commandLink.rxBuf);
    // Ends at the first NUL, so a line with one inside would be cut here while rxLen still counted
    // all of it. The lines in this table have none and are far shorter than the buffer.
    std::snprintf(commandLink.rxBuf, sizeof commandLink.rxBuf, "%s", line.c_str());
    commandLink.rxLen = static_cast<int>(line.size());
    // The globals are changed in place; the returned actions hold only what the caller has to show
    // or send.
    return eiPaser();
  }
};

TEST_P(AnswerParser, Line) {
  const ParserCase &c = GetParam();
  apply(c.before);
  std::string sends;
  std::optional<std::string> status;
  for (const std::string &line : c.lines) {
    SCOPED_TRACE(line);
    // Has to be read before feed, which raises the count when a record is stored.
    const int loggedBefore = dataSets.loggedLength[0];
    const ParserActions todo = feed(line);
    // The description is rebuilt on the line that brought the first record,
    // and on no other.
    EXPECT_EQ(todo.describeFirstSet, loggedBefore == 0 && dataSets.loggedLength[0] == 1);
    // 0 means nothing to send. The letters are strung together so that both their number and their
    // order can be checked at the end.
    if (todo.send != 0)
      sends += todo.send;
    // An empty text means the line shows nothing, and the one before it stays. The last text wins:
    // nine records leave "Points: 9\n".
    if (todo.statusText[0] != '\0')
      status = todo.statusText;
  }

  const After &a = c.after;
  EXPECT_EQ(session.ackCmdChar, a.ack);
  EXPECT_EQ(session.sendCmdChar, a.send);
  EXPECT_EQ(session.sendCmdTimer, a.sendTimer);
  EXPECT_EQ(session.genTimer, a.genTimer);
  EXPECT_EQ(dataSets.loggedLength[0], a.logged);
  // Only the listed records are compared; a case with an empty list still has its count and maxima
  // checked.
  for (const Stored &s : a.stored) {
    SCOPED_TRACE("record " + std::to_string(s.index));
    EXPECT_NEAR(dataSets.vTemPtr[0][s.index], s.temperature, 1e-9);
    EXPECT_NEAR(dataSets.vTem2Ptr[0][s.index], s.co2, 1e-9);
    EXPECT_NEAR(dataSets.vRhPtr[0][s.index], s.humidity, 1e-9);
    EXPECT_EQ(dataSets.rtcPtr[0][s.index], s.time);
  }
  // Nothing is written behind the last record.
  const int n = dataSets.loggedLength[0];
  // With no record logged, slot 0 may rightly hold a start time, put there by apply, so it is
  // checked only once a record has taken it.
  if (n > 0) {
    EXPECT_EQ(dataSets.rtcPtr[0][n], 0u);
  }
  // With a full data set, n is one past the last temperature and CO2 slot, so there is no free
  // slot to look at.
  if (n < DATASET_RECORDS) {
    EXPECT_EQ(dataSets.vTemPtr[0][n], EMPTY_VALUE);
    EXPECT_EQ(dataSets.vTem2Ptr[0][n], EMPTY_VALUE);
  }
  EXPECT_EQ(dataSets.vRhPtr[0][n], EMPTY_VALUE);

  // An unset logger must equal what apply wrote. Where one is given, the fields it does not name
  // fall back to the same defaults, so a status answer that changed the id or the name would fail.
  const Logger want = a.logger.value_or(c.before.logger);
  EXPECT_STREQ(logger.eIdDatalogger, want.id.c_str());
  EXPECT_STREQ(logger.eDeviceName, want.name.c_str());
  EXPECT_EQ(logger.eLengthDatalogger, want.length);
  EXPECT_EQ(logger.eSampleRateDatalogger, want.rate);
  EXPECT_EQ(logger.eUnitDatalogger, want.unit);
  EXPECT_EQ(logger.eStartTime, want.start);

  for (int ch = 0; ch < 3; ++ch)
    EXPECT_NEAR(ranges.lpMaxVal[0][ch], a.maxValues[ch], 1e-9) << "channel " << ch;

  // Only a quit is ever sent from here, once per record that arrives while quitting.
  EXPECT_EQ(sends, std::string(static_cast<std::size_t>(a.quitCommands), 'Q'));
  // A null here demands that no line of the case gave a text at all.
  if (a.status) {
    EXPECT_EQ(status, std::optional<std::string>(a.status));
  } else {
    EXPECT_EQ(status, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, AnswerParser, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParserCase> &info) {
                           // Gives names such as Lines/AnswerParser.Line/case0, the first row of
                           // kCases, which can be passed to a test filter.
                           return "case" + std::to_string(info.index);
                         });

// A fixture of its own, since TestWithParam would demand a table; the reset is all these checks
// need.
class AnswerParserBounds : public ::testing::Test {
protected:
  void SetUp() override { resetProgramState(); }
};

// A line that filled the buffer and lost its NUL, with a length that lies:
// the tokenizer stops at the buffer's last slot and stays there.
TEST_F(AnswerParserBounds, UnterminatedBufferIsNeverLeft) {
  char *const rxBuf = commandLink.rxBuf;
  // Fills the last slot too, so no NUL is left to end the line.
  std::memset(rxBuf, 'd', sizeof commandLink.rxBuf);
  commandLink.rxLen = 5000;
  int tokens = 0;
  // true starts over at the beginning of the buffer, false goes on behind the previous token.
  for (char *t = nextToken(true); t; t = nextToken(false)) {
    // Bounds first, then strlen: a pointer outside the buffer has to end the test before it is
    // read.
    ASSERT_GE(t, rxBuf);
    ASSERT_LT(t, rxBuf + RX_BUFFER_SIZE);
    ASSERT_LE(std::strlen(t), 10u);
    ++tokens;
  }
  EXPECT_EQ(tokens, 94); // 1024 / 11, the last one of 1024 - 93 * 11 = 1 character
  // The readers fetch the next token themselves, so they too meet the end here and have to answer
  // 0 without moving on.
  EXPECT_EQ(nextToken(false), nullptr);
  EXPECT_EQ(isNumber(), 0);
  EXPECT_EQ(isCharacter(), 0);

  // The walk above has written terminators into the buffer at its cuts, so it is filled anew to
  // hand eiPaser an unterminated line as well.
  std::memset(rxBuf, 'd', sizeof commandLink.rxBuf);
  // A record is awaited, so taking the run of d for the kind d would change the state checked
  // below.
  session.ackCmdChar = 'd';
  session.sendCmdChar = 'D';
  const ParserActions todo = eiPaser(); // "dddddddddd" is no kind: ignored
  // 0 is what an unrecognised first token leaves; the command awaited and the one being sent stay
  // as set above.
  EXPECT_EQ(commandLink.eCmd, 0);
  EXPECT_EQ(session.ackCmdChar, 'd');
  EXPECT_EQ(session.sendCmdChar, 'D');
  EXPECT_FALSE(todo.describeFirstSet);
  EXPECT_STREQ(todo.statusText, "");
  EXPECT_EQ(todo.send, 0);
}

// Rows for the tokenizer functions that work on commandLink.rxBuf. The reader picks which of them
// takes the second token, and its result is compared as text.
struct TokenCase {
  const char *line;
  enum Reader { Number, Hex, Text, Character } reader;
  std::string expected;
};

// Each line's first token is skipped; the reader takes the second.
const TokenCase kTokenCases[] = {
    {"x 235", TokenCase::Number, "235"},
    {"x -53", TokenCase::Number, "-53"},
    {"x +7", TokenCase::Number, "7"},
    {"x 12ab", TokenCase::Number, "12"},
    {"x abc", TokenCase::Number, "0"},
    {"x", TokenCase::Number, "0"},
    {"x E02", TokenCase::Number, "100020"},
    {"x E", TokenCase::Number, "100000"},
    {"x E-5", TokenCase::Number, "99950"},
    {"x e02", TokenCase::Number, "0"},
    {"x 9999999999", TokenCase::Number, std::to_string(INT32_MAX)},
    {"x -2147483648", TokenCase::Number, "-214748364"}, // 11 characters: cut
    {"x E999999999", TokenCase::Number, std::to_string(INT32_MAX)},
    {"x 1388", TokenCase::Hex, "5000"},
    {"x 13880", TokenCase::Hex, "5000"},
    {"x fFfF", TokenCase::Hex, "65535"},
    {"x 0G1z", TokenCase::Hex, "16"},
    {"x", TokenCase::Hex, "0"},
    {"x ABCDEFGHIJKL", TokenCase::Text, "ABCDEFGHIJ"},
    {"x", TokenCase::Text, ""},
    {"x Fahrenheit", TokenCase::Character, "F"},
    {"x", TokenCase::Character, std::string(1, '\0')},
};

void PrintTo(const TokenCase &c, std::ostream *os) { *os << '"' << c.line << '"'; }

class Tokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, ReadsSecondToken) {
  const TokenCase &c = GetParam();
  std::snprintf(commandLink.rxBuf, sizeof commandLink.rxBuf, "%s", c.line);
  // Set along with the text, because the tokenizer goes by both and an earlier test may have left
  // another length.
  commandLink.rxLen = static_cast<int>(std::strlen(commandLink.rxBuf));
  // Does two jobs: it restarts the tokenizer on the new line and skips the x, so the reader's own
  // fetch lands on the second token.
  ASSERT_NE(nextToken(true), nullptr);
  std::string got;
  switch (c.reader) {
  case TokenCase::Number:
    // A number is cut to 10 characters before it is read, so -2147483648 loses its last digit,
    // while 9999999999 fits and is clamped to INT32_MAX.
    got = std::to_string(isNumber());
    break;
  case TokenCase::Hex:
    got = std::to_string(isHexNumber());
    break;
  case TokenCase::Text: {
    // The old content has to be gone even when the line has no second token; the row "x" expects
    // an empty string.
    char text[12] = "garbage";
    isString(text);
    got = text;
    break;
  }
  case TokenCase::Character:
    got = std::string(1, isCharacter());
    break;
  }
  EXPECT_EQ(got, c.expected) << c.line;
}

// No name generator, so the rows are numbered from 0 by default.
INSTANTIATE_TEST_SUITE_P(Fields, Tokenizer, ::testing::ValuesIn(kTokenCases));

TEST(Tokenizer, Hex2DecAndDelimiters) {
  const std::string digits = "0123456789ABCDEFabcdef";
  // Runs parallel to digits, 22 entries each: 0 to 15 with capitals, then 10 to 15 once more for
  // the small letters.
  const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (std::size_t i = 0; i < digits.size(); ++i)
    EXPECT_EQ(hex2Dec(digits[i]), values[i]) << digits[i];
  for (char c : std::string("Gg/:@`x- "))
    EXPECT_EQ(hex2Dec(c), 0) << c;

  // NUL counts as a delimiter, which lets the end of the text close the last token like a blank
  // does.
  for (char c : {'\0', '\t', '\n', '\r', ' '})
    EXPECT_TRUE(delimits(c)) << int(c);
  // The code is printed as a number because control characters would not show in a failure
  // message.
  for (char c : {'\v', '\f', ',', ';', 'a'})
    EXPECT_FALSE(delimits(c)) << int(c);
}

} // namespace
