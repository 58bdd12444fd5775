// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/answer_decoder.h"

#include <cctype>
#include <cstring>

#include "base/bounded_copy.h"
#include "link/protocol.h"

namespace {

// A field is never longer than this; the character after it is cut away.
constexpr int TOKEN_MAX = 10;

// Every value of a record carries this offset, so that error code 0 arrives
// above VALUE_ERROR_BASE rather than on it.
constexpr double RECORD_OFFSET = 0.00001;

} // namespace

static constexpr char ev1[] = {ANSWER_PROMPT, '\0'};
static constexpr char ev2[] = {ANSWER_IDENTITY, '\0'};
static constexpr char ev3[] = {ANSWER_STATUS, '\0'};
static constexpr char ev4[] = {ANSWER_RECORD, '\0'};
static constexpr const char *evTable[] = {ev1, ev2, ev3, ev4};

char answerLetter(AnswerKind kind) {
  switch (kind) {
  case AnswerKind::Prompt:
    return ANSWER_PROMPT;
  case AnswerKind::Identity:
    return ANSWER_IDENTITY;
  case AnswerKind::Status:
    return ANSWER_STATUS;
  case AnswerKind::Record:
  case AnswerKind::UnreadableRecord:
    return ANSWER_RECORD;
  case AnswerKind::Unknown:
    break;
  }
  return 0;
}

bool delimits(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

LineTokenizer::LineTokenizer(std::string_view line) {
  rxLen = line.size() > static_cast<std::size_t>(RX_BUFFER_SIZE) ? RX_BUFFER_SIZE : static_cast<int>(line.size());
  if (rxLen > 0)
    std::memcpy(rxBuf, line.data(), static_cast<std::size_t>(rxLen));
  rxBuf[rxLen] = '\0';
}

char *LineTokenizer::nextToken(bool first) {
  // The last slot belongs to the terminator: a line that filled the buffer
  // ends there, so no scan below can leave the buffer.
  char *const end = rxBuf + rxLen;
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

char LineTokenizer::isCommand() {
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

int32_t LineTokenizer::isNumber() {
  pToken = nextToken(false);
  if (!pToken)
    return 0;
  // An error token "E<k>" becomes 10 * k + 100000, which scales to 10000 + k.
  if (pToken[0] == 'E')
    return clampToInt32(10 * tokenToLong(pToken + 1) + 100000);
  return clampToInt32(tokenToLong(pToken));
}

int32_t LineTokenizer::isHexNumber() {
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
void LineTokenizer::isString(char *destination) {
  pToken = nextToken(false);
  copyText(destination, TOKEN_MAX + 1, pToken ? pToken : "");
}

char LineTokenizer::isCharacter() {
  pToken = nextToken(false);
  return pToken ? pToken[0] : 0;
}

// The fields of a line after its kind token, split at runs of delimiters.
// Returns how many there are; at most `most` are kept in fields.
static int splitFields(std::string_view line, std::string_view *fields, int most) {
  const std::string_view kept = line.substr(0, static_cast<std::size_t>(RX_BUFFER_SIZE));
  std::size_t at = 0;
  while (at < kept.size() && !delimits(kept[at]))
    ++at; // the kind token
  int count = 0;
  for (;;) {
    while (at < kept.size() && delimits(kept[at]))
      ++at;
    if (at == kept.size())
      return count;
    const std::size_t start = at;
    while (at < kept.size() && !delimits(kept[at]))
      ++at;
    if (count < most)
      fields[count] = kept.substr(start, at - start);
    ++count;
  }
}

// A record field: a decimal integer with an optional sign, or E and the
// digits of an error code; at most TOKEN_MAX characters.
static bool wellFormedField(std::string_view field) {
  if (field.empty() || field.size() > static_cast<std::size_t>(TOKEN_MAX))
    return false;
  std::size_t digitsFrom = 0;
  if (field[0] == 'E' || field[0] == '-' || field[0] == '+')
    digitsFrom = 1;
  if (digitsFrom == field.size())
    return false;
  for (std::size_t i = digitsFrom; i < field.size(); ++i)
    if (field[i] < '0' || field[i] > '9')
      return false;
  return true;
}

// The value isNumber gives for a well-formed field. The field lies in the
// caller's line, which need not end behind it.
static int32_t rawFieldValue(std::string_view field) {
  char text[TOKEN_MAX + 1];
  std::memcpy(text, field.data(), field.size());
  text[field.size()] = '\0';
  if (text[0] == 'E')
    return clampToInt32(10 * tokenToLong(text + 1) + 100000);
  return clampToInt32(tokenToLong(text));
}

// A record is read only from exactly three well-formed fields. Delimiters in
// a run count as one: the logger never sends an empty field, so a doubled
// blank must not shift the values into the wrong channels.
static bool readRecord(std::string_view line, RecordAnswer &r) {
  std::string_view fields[3];
  if (splitFields(line, fields, 3) != 3)
    return false;
  for (const std::string_view &field : fields)
    if (!wellFormedField(field))
      return false;
  const int32_t rawTemperature = rawFieldValue(fields[0]);
  const int32_t rawCo2 = rawFieldValue(fields[1]);
  const int32_t rawHumidity = rawFieldValue(fields[2]);
  r.temperature = rawTemperature / 10.0 + RECORD_OFFSET;
  r.co2 = (rawCo2 <= 99999 ? rawCo2 / 1.0 : rawCo2 / 10.0) + RECORD_OFFSET;
  r.humidity = rawHumidity / 10.0 + RECORD_OFFSET;
  return true;
}

static StatusAnswer readStatus(LineTokenizer &t) {
  StatusAnswer s;
  s.valueCount = t.isNumber();
  s.sampleRate = t.isNumber();
  s.unit = t.isCharacter();
  const uint32_t high = static_cast<uint32_t>(t.isHexNumber());
  s.startTime = high * 65536u + static_cast<uint32_t>(t.isHexNumber());
  return s;
}

/* Answer lines, fields split by single TAB, LF, CR or space, each at most 10
 * characters; the kind token must be the whole first token:
 *   Prompt:   ">"
 *   Identity: "i <identifier> <device name>"
 *   Status:   "m <values> <rate s> <unit> <start hi hex> <start lo hex>"
 *   Record:   "d <temp/10> <CO2 ppm> <RH/10>", each field a decimal or "E<code>"
 * In the other answers a missing field reads as 0 (an empty text), and a
 * doubled delimiter is an empty field, so the fields behind it shift by one.
 * A record is read from exactly three fields, however many delimiters lie
 * between them, each a decimal integer (optional sign) or E and digits, at
 * most 10 characters; any other record line is an UnreadableRecord.
 */
Answer decodeAnswer(std::string_view line) {
  Answer answer;
  // A single character is an answer only as the prompt.
  if (line.size() == 1 && line[0] != ANSWER_PROMPT)
    return answer;
  LineTokenizer t(line);
  const char eCmd = t.isCommand();
  switch (eCmd) {
  case ANSWER_PROMPT: // the prompt carries nothing
    answer.kind = AnswerKind::Prompt;
    break;
  case ANSWER_IDENTITY:
    answer.kind = AnswerKind::Identity;
    t.isString(answer.identity.identifier);
    t.isString(answer.identity.deviceName);
    break;
  case ANSWER_STATUS:
    answer.kind = AnswerKind::Status;
    answer.status = readStatus(t);
    break;
  case ANSWER_RECORD:
    answer.kind = readRecord(line, answer.record) ? AnswerKind::Record : AnswerKind::UnreadableRecord;
    break;
  default:
    break;
  }
  return answer;
}

bool partLineWaits(std::string_view part) {
  if (part.empty())
    return false;
  // A kind letter alone may be all that has come of any answer but the prompt.
  if (part.size() == 1)
    return part[0] == ANSWER_IDENTITY || part[0] == ANSWER_STATUS || part[0] == ANSWER_RECORD;
  if (!delimits(part[1]))
    return false;
  std::string_view fields[5];
  switch (part[0]) {
  case ANSWER_RECORD:
    return true;
  case ANSWER_IDENTITY:
    return splitFields(part, fields, 5) < 2;
  case ANSWER_STATUS:
    return splitFields(part, fields, 5) < 5;
  default:
    return false;
  }
}
