#include "link/answer_parser.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/session.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "link/bounded_copy.h"
#include "link/command_link.h"

char rxBuf[RX_BUFFER_SIZE + 1];
int rxLen = 0;
char eCmd = 0;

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

static char *mLast = nullptr;
static char *mPre = nullptr;
static char *pToken = nullptr;

bool delimits(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

char *nextToken(bool first) {
  // The last slot belongs to the terminator: a line that filled the buffer
  // without one ends there, so no scan below can leave the buffer.
  rxBuf[RX_BUFFER_SIZE] = '\0';
  if (first || !mLast)
    mLast = rxBuf;
  mPre = mLast;
  for (int taken = 0; taken < TOKEN_MAX && !delimits(*mLast); ++taken)
    ++mLast;
  // The NUL that ends the line is never stepped over, so once there every
  // further request yields no token.
  if (mLast == mPre) {
    if (*mLast != '\0')
      ++mLast;
    return nullptr;
  }
  if (*mLast != '\0') {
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
  pToken = nextToken(true);
  if (!pToken)
    return 0;
  for (const char *entry : evTable) {
    if (lookupCommand(pToken, entry))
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
  pToken = nextToken(false);
  if (!pToken)
    return 0;
  // An error token "E<k>" becomes 10 * k + 100000, which scales to 10000 + k.
  if (pToken[0] == 'E')
    return clampToInt32(10 * tokenToLong(pToken + 1) + 100000);
  return clampToInt32(tokenToLong(pToken));
}

int32_t isHexNumber() {
  pToken = nextToken(false);
  if (!pToken)
    return 0;
  int32_t result = 0;
  for (int i = 0; i < 4 && pToken[i] != '\0'; ++i)
    result = result * 16 + hex2Dec(pToken[i]);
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
  pToken = nextToken(false);
  copyText(destination, TOKEN_MAX + 1, pToken ? pToken : "");
}

char isCharacter() {
  pToken = nextToken(false);
  return pToken ? pToken[0] : 0;
}

static void storeRecord() {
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
  const int n = loggedLength[0];
  if (n < 0 || n >= DATASET_RECORDS || !vTemPtr[0])
    return;
  vTemPtr[0][n] = temperature;
  vTem2Ptr[0][n] = co2;
  vRhPtr[0][n] = humidity;
  GetLogMaxMinVal(temperature, co2, humidity, 0);
  // Device time is an unsigned counter: the spacing wraps with it.
  rtcPtr[0][n] = rtcPtr[0][0] + static_cast<uint32_t>(n) * static_cast<uint32_t>(eSampleRateDatalogger);
  loggedLength[0] = n + 1;
  if (loggedLength[0] == 1)
    setFile_description(0);
}

static void storeStatus() {
  eLengthDatalogger = isNumber();
  eSampleRateDatalogger = isNumber();
  eUnitDatalogger = isCharacter();
  const uint32_t high = static_cast<uint32_t>(isHexNumber());
  eStartTime = high * 65536u + static_cast<uint32_t>(isHexNumber());
  // After "D" the records follow this answer.
  if (wState == SESSION_DOWNLOAD)
    fileMinMax_Init(0);
}

/* Answer lines, fields split by single TAB, LF, CR or space, each at most 10
 * characters; the kind token must be the whole first token:
 *   Prompt:   ">"
 *   Identity: "i <identifier> <device name>"
 *   Status:   "m <values> <rate s> <unit> <start hi hex> <start lo hex>"
 *   Record:   "d <temp/10> <CO2 ppm> <RH/10>", each field a decimal or "E<code>"
 */
void eiPaser() {
  if (rxLen == 1 && rxBuf[0] != '>')
    return;
  eCmd = isCommand();
  // A line that names no kind is never taken, not even while nothing is awaited.
  if (eCmd == 0 || (eCmd != ackCmdChar && eCmd != '>'))
    return;

  switch (eCmd) {
  case 'd':
    storeRecord();
    break;
  case 'i':
    isString(eIdDatalogger);
    isString(eDeviceName);
    break;
  case 'm':
    storeStatus();
    break;
  default: // the prompt carries nothing
    break;
  }

  if (sendCmdChar == 'D') {
    genTimer = DOWNLOAD_SILENCE_START;
    ackCmdChar = 'd';
    sendCmdTimer = RESEND_TICKS;
    char text[32];
    std::snprintf(text, sizeof text, "Points: %i\n", loggedLength[0]);
    setStatusText(text);
    if (3LL * loggedLength[0] >= eLength[0]) {
      ackCmdChar = 0;
      sendCmdChar = 0;
      sendCmdTimer = 0;
    }
  } else if (sendCmdChar == 'Q' && eCmd == 'd') {
    // Quitting: the logger still sends, so ask again after every record.
    genTimer = QUIT_SILENCE_START;
    sendCommand('Q');
    sendCmdTimer = RESEND_TICKS;
  } else {
    ackCmdChar = 0;
    sendCmdChar = 0;
    sendCmdTimer = 0;
  }
}
