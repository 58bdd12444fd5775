#include "link/answer_parser.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/bounded_copy.h"
#include "core/state.h"
#include "data/state.h"
#include "display/ranges.h"
#include "link/state.h"

namespace {

// A field is never longer than this; the character after it is cut away.
constexpr int TOKEN_MAX = 10;

// Timer values the parser leaves for the controller, which gives up at 100:
// 80 ticks of silence during a download, 90 after a quit command.
constexpr unsigned int DOWNLOAD_SILENCE_START = 20;
constexpr unsigned int QUIT_SILENCE_START = 10;

// Every value of a record carries this offset, so that error code 0 arrives
// above VALUE_ERROR_BASE rather than on it.
constexpr double RECORD_OFFSET = 0.00001;

} // namespace

static constexpr char ev1[] = ">";
static constexpr char ev2[] = "i";
static constexpr char ev3[] = "m";
static constexpr char ev4[] = "d";
static constexpr const char *evTable[] = {ev1, ev2, ev3, ev4};

bool delimits(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

char *nextToken(bool first) {
  // The last slot belongs to the terminator: a line that filled the buffer
  // without one ends there, so no scan below can leave the buffer.
  char *const rxBuf = commandLink.rxBuf;
  char *&mLast = commandLink.mLast;
  char *&mPre = commandLink.mPre;
  const int length = commandLink.rxLen < 0 ? 0 : commandLink.rxLen > RX_BUFFER_SIZE ? RX_BUFFER_SIZE : commandLink.rxLen;
  char *const end = rxBuf + length;
  *end = '\0';
  if (first || !mLast)
    mLast = rxBuf;
  mPre = mLast;
  // A NUL inside the line is a delimiter like a blank (it is also what a taken
  // token leaves behind); only the end of the line stops the tokenizer.
  for (int taken = 0; taken < TOKEN_MAX && mLast < end && !delimits(*mLast); ++taken)
    ++mLast;
  if (mLast == mPre) {
    if (mLast < end)
      ++mLast;
    return nullptr;
  }
  if (mLast < end) {
    *mLast = '\0';
    ++mLast;
  }
  return mPre;
}

bool lookupCommand(const char *token, const char *entry) {
  if (!token || !entry)
    return false;
  return std::strncmp(token, entry, std::strlen(token)) == 0;
}

char isCommand() {
  commandLink.pToken = nextToken(true);
  if (!commandLink.pToken)
    return 0;
  for (const char *entry : evTable) {
    if (lookupCommand(commandLink.pToken, entry))
      return entry[0];
  }
  return 0;
}

// atol on a token: leading white space, an optional sign, then digits up to the
// first other character. A token holds at most 10 characters, so the worst
// case, "9999999999", fits in 64 bits; the result is clamped to the int32 range
// (INT32_MAX there) where atol itself would overflow.
static int64_t tokenToLong(const char *text) {
  while (std::isspace(static_cast<unsigned char>(*text)))
    ++text;
  bool negative = false;
  if (*text == '+' || *text == '-')
    negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    value = value * 10 + (*text - '0');
  return negative ? -value : value;
}

static int32_t clampToInt32(int64_t value) {
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t isNumber() {
  commandLink.pToken = nextToken(false);
  if (!commandLink.pToken)
    return 0;
  // An error token "E<k>" becomes 10 * k + 100000, which scales to 10000 + k.
  if (commandLink.pToken[0] == 'E')
    return clampToInt32(10 * tokenToLong(commandLink.pToken + 1) + 100000);
  return clampToInt32(tokenToLong(commandLink.pToken));
}

int32_t isHexNumber() {
  commandLink.pToken = nextToken(false);
  if (!commandLink.pToken)
    return 0;
  int32_t result = 0;
  for (int i = 0; i < 4 && commandLink.pToken[i] != '\0'; ++i)
    result = result * 16 + hex2Dec(commandLink.pToken[i]);
  return result;
}

int hex2Dec(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return 0;
}

// The destinations are the 12-character descriptor texts; a token never holds
// more than TOKEN_MAX characters, and the copy is bounded to that anyway.
void isString(char *destination) {
  commandLink.pToken = nextToken(false);
  copyText(destination, TOKEN_MAX + 1, commandLink.pToken ? commandLink.pToken : "");
}

char isCharacter() {
  commandLink.pToken = nextToken(false);
  return commandLink.pToken ? commandLink.pToken[0] : 0;
}

// True when the record was the first of data set 0.
static bool storeRecord() {
  const int32_t rawTemperature = isNumber();
  const int32_t rawCo2 = isNumber();
  const int32_t rawHumidity = isNumber();
  const double temperature = rawTemperature / 10.0 + RECORD_OFFSET;
  const double co2 = (rawCo2 <= 99999 ? rawCo2 / 1.0 : rawCo2 / 10.0) + RECORD_OFFSET;
  const double humidity = rawHumidity / 10.0 + RECORD_OFFSET;

  // A logger announcing more than the arrays hold: the surplus is not stored,
  // but the line still counts as an answer, so the download stays paced by the
  // logger. 3 x loggedLength then stays short of eLength and the controller
  // reports the download as failed, keeping the records that fitted.
  DataSetState &d = dataSets;
  const int n = d.loggedLength[0];
  if (n < 0 || n >= DATASET_RECORDS || !d.vTemPtr[0])
    return false;
  d.vTemPtr[0][n] = temperature;
  d.vTem2Ptr[0][n] = co2;
  d.vRhPtr[0][n] = humidity;
  GetLogMaxMinVal(temperature, co2, humidity, 0);
  // Device time is an unsigned counter: the spacing wraps with it.
  d.rtcPtr[0][n] = d.rtcPtr[0][0] + static_cast<uint32_t>(n) * static_cast<uint32_t>(logger.eSampleRateDatalogger);
  d.loggedLength[0] = n + 1;
  return d.loggedLength[0] == 1;
}

static void storeStatus() {
  logger.eLengthDatalogger = isNumber();
  logger.eSampleRateDatalogger = isNumber();
  logger.eUnitDatalogger = isCharacter();
  const uint32_t high = static_cast<uint32_t>(isHexNumber());
  logger.eStartTime = high * 65536u + static_cast<uint32_t>(isHexNumber());
  // After "D" the records follow this answer.
  if (session.wState == SESSION_DOWNLOAD)
    fileMinMax_Init(0);
}

/* Answer lines, fields split by single TAB, LF, CR or space, each at most 10
 * characters; the kind token must be the whole first token:
 *   Prompt:   ">"
 *   Identity: "i <identifier> <device name>"
 *   Status:   "m <values> <rate s> <unit> <start hi hex> <start lo hex>"
 *   Record:   "d <temp/10> <CO2 ppm> <RH/10>", each field a decimal or "E<code>"
 */
ParserActions eiPaser() {
  ParserActions todo;
  SessionState &s = session;
  if (commandLink.rxLen == 1 && commandLink.rxBuf[0] != '>')
    return todo;
  commandLink.eCmd = isCommand();
  const char eCmd = commandLink.eCmd;
  // A line that names no kind is never taken, not even while nothing is awaited.
  if (eCmd == 0 || (eCmd != s.ackCmdChar && eCmd != '>'))
    return todo;

  switch (eCmd) {
  case 'd':
    todo.describeFirstSet = storeRecord();
    break;
  case 'i':
    isString(logger.eIdDatalogger);
    isString(logger.eDeviceName);
    break;
  case 'm':
    storeStatus();
    break;
  default: // the prompt carries nothing
    break;
  }

  if (s.sendCmdChar == 'D') {
    s.genTimer = DOWNLOAD_SILENCE_START;
    s.ackCmdChar = 'd';
    s.sendCmdTimer = RESEND_TICKS;
    std::snprintf(todo.statusText, sizeof todo.statusText, "Points: %i\n", dataSets.loggedLength[0]);
    if (3LL * dataSets.loggedLength[0] >= dataSets.eLength[0]) {
      s.ackCmdChar = 0;
      s.sendCmdChar = 0;
      s.sendCmdTimer = 0;
    }
  } else if (s.sendCmdChar == 'Q' && (eCmd == 'd' || eCmd == 'm')) {
    // Quitting: the logger still sends, so ask again after every record, and
    // after its status answer when the quit came before it (the records would
    // follow otherwise).
    s.genTimer = QUIT_SILENCE_START;
    s.ackCmdChar = 'd';
    todo.send = 'Q';
    s.sendCmdTimer = RESEND_TICKS;
  } else {
    s.ackCmdChar = 0;
    s.sendCmdChar = 0;
    s.sendCmdTimer = 0;
  }
  return todo;
}
