#include "data/data_file.h"

#include <QIODevice>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "data/datasets.h"

namespace {

// A number may need more room than its field: the text grows to fit.
void appendf(std::string &out, const char *format, ...) {
  char small[64];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return;
  }
  if (static_cast<std::size_t>(n) < sizeof small) {
    out.append(small, static_cast<std::size_t>(n));
  } else {
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    out.append(big.data(), static_cast<std::size_t>(n));
  }
  va_end(again);
}

// Longest line the reader takes; the rest of a longer line is skipped.
constexpr int LINE_MAX_CHARS = 78;
// Word buffers: identifier, date and time words, value words.
constexpr std::size_t ID_CHARS = 11;
constexpr std::size_t DATE_CHARS = 11;
constexpr std::size_t VALUE_CHARS = 19;

// Reads the file's lines without their line ends, cut at LINE_MAX_CHARS, in
// blocks rather than byte by byte.
class LineReader {
public:
  explicit LineReader(QIODevice &file) : file_(file) {}

  // The line's length, 0 for an empty line, -1 at the end of the file or on
  // an error.
  int next(char (&line)[LINE_MAX_CHARS + 1]) {
    int length = 0;
    bool any = false;
    for (;;) {
      if (pos_ == len_ && !fill())
        break;
      any = true;
      const char c = block_[pos_++];
      if (c == '\n')
        break;
      if (length < LINE_MAX_CHARS)
        line[length++] = c;
    }
    if (!any)
      return -1;
    if (length > 0 && line[length - 1] == '\r')
      --length;
    line[length] = '\0';
    return length;
  }

private:
  bool fill() {
    const qint64 got = file_.read(block_, sizeof block_);
    pos_ = 0;
    len_ = got > 0 ? static_cast<int>(got) : 0;
    return len_ > 0;
  }

  QIODevice &file_;
  char block_[16384];
  int pos_ = 0;
  int len_ = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The next whitespace-delimited word, cut to its buffer; false when none is left.
bool nextWord(const char *&cursor, char *word, std::size_t size) {
  while (*cursor != '\0' && isBlank(*cursor))
    ++cursor;
  if (*cursor == '\0')
    return false;
  std::size_t n = 0;
  for (; *cursor != '\0' && !isBlank(*cursor); ++cursor)
    if (n + 1 < size)
      word[n++] = *cursor;
  word[n] = '\0';
  return true;
}

// The decimal number at the start of the text (sign, digits, fraction,
// exponent), or 0 when it starts with none. Names like "nan" or "inf" and hex
// forms are no numbers here.
double leadingNumber(const char *text) {
  const char *p = text;
  if (*p == '+' || *p == '-')
    ++p;
  const char *digits = p;
  while (*p >= '0' && *p <= '9')
    ++p;
  bool any = p != digits;
  if (*p == '.') {
    ++p;
    const char *fraction = p;
    while (*p >= '0' && *p <= '9')
      ++p;
    any = any || p != fraction;
  }
  if (!any)
    return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char *e = p + 1;
    if (*e == '+' || *e == '-')
      ++e;
    if (*e >= '0' && *e <= '9') {
      while (*e >= '0' && *e <= '9')
        ++e;
      p = e;
    }
  }
  char number[64];
  const std::size_t n = static_cast<std::size_t>(p - text);
  if (n >= sizeof number)
    return std::strtod(std::string(text, n).c_str(), nullptr);
  std::memcpy(number, text, n);
  number[n] = '\0';
  return std::strtod(number, nullptr);
}

// An integer word as the standard scanners read one: optional sign and digits.
bool leadingInt(const char *text, long long &value) {
  char *end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text)
    return false;
  value = v;
  return true;
}

int clampToInt(long long v) {
  if (v > INT32_MAX)
    return INT32_MAX;
  if (v < INT32_MIN)
    return INT32_MIN;
  return static_cast<int>(v);
}

// "h:m:s" as three integers; false when the word is not that.
bool splitClock(const char *word, long long &seconds) {
  int h, m, s;
  if (std::sscanf(word, "%d:%d:%d", &h, &m, &s) != 3)
    return false;
  seconds = 3600LL * h + 60LL * m + s;
  return true;
}

void readHeaderLine(int number, const char *line, unsigned char set) {
  DataSetState &d = dataSets;
  const char *cursor = line;
  char first[LINE_MAX_CHARS + 1];
  char second[LINE_MAX_CHARS + 1];
  if (!nextWord(cursor, first, sizeof first))
    return;
  switch (number) {
  case 1: { // "   #23": the device type after the first character
    long long code = 0;
    if (first[0] != '\0' && leadingInt(first + 1, code))
      d.currDeviceId[set] = clampToInt(code);
    break;
  }
  case 3: // "ID= QX-314"
    if (nextWord(cursor, second, ID_CHARS + 1))
      copyText(d.eId[set], second);
    break;
  case 4: { // "Sample_Rate= 00:01:00"
    long long seconds = 0;
    if (nextWord(cursor, second, sizeof second) && splitClock(second, seconds))
      d.eSampleRate[set] = clampToInt(seconds);
    break;
  }
  case 5: { // "Total_Records= 9"
    long long count = 0;
    if (nextWord(cursor, second, sizeof second) && leadingInt(second, count))
      d.eLength[set] = clampToInt(count);
    break;
  }
  case 6: // "Unit: C"
    while (*cursor != '\0' && isBlank(*cursor))
      ++cursor;
    if (*cursor != '\0')
      d.eUnit[set] = *cursor;
    break;
  default: // the date of saving is not read
    break;
  }
}

} // namespace

void BuildFileValStr(std::string &out, double value, char oneDecimal) {
  if (isErrorValue(value)) {
    const double code = std::trunc(value - VALUE_ERROR_BASE);
    if (code < 1e15)
      appendf(out, " E%02lld ", static_cast<long long>(code));
    else
      appendf(out, " E%.0f ", code);
    return;
  }
  appendf(out, oneDecimal ? " %5.1f " : " %5.0f ", value);
}

std::string buildDataFileText() {
  DataSetState &d = dataSets;
  d.currDeviceId[0] = DEVICE_TYPE_CODE;
  std::string text;
  appendf(text, "   #%d\r\n", d.currDeviceId[0]);
  appendf(text, "Date: %s\r\n", dateStr());
  appendf(text, "ID= %s\r\n", d.eId[0]);
  const long long rate = d.eSampleRate[0];
  appendf(text, "Sample_Rate= %02lld:%02lld:%02lld\r\n", rate / 3600, rate % 3600 / 60, rate % 3600 % 60);
  appendf(text, "Total_Records= %d\r\n", d.eLength[0]);
  appendf(text, "Unit: %c\r\n", d.eUnit[0]);
  const int n = d.loggedLength[0] < DATASET_RECORDS ? d.loggedLength[0] : DATASET_RECORDS;
  text.reserve(text.size() + static_cast<std::size_t>(n) * 50);
  char date[12], time[12];
  for (int i = 0; i < n; ++i) {
    cRtc2Rtc(d.rtcPtr[0][i], date, time);
    appendf(text, "%5d  %10s %8s ", i + 1, date, time);
    BuildFileValStr(text, d.vTemPtr[0][i], 1);
    BuildFileValStr(text, d.vTem2Ptr[0][i], 0);
    BuildFileValStr(text, d.vRhPtr[0][i], 1);
    text += "\r\n";
  }
  return text;
}

double GetFileVal(const char *token) {
  if (token[0] == 'E')
    return VALUE_ERROR_BASE + leadingNumber(token + 1);
  return leadingNumber(token);
}

ReadOutcome readDataFile(QIODevice &file, unsigned char set) {
  DataSetState &d = dataSets;
  clearFile_InfoData(set);
  LineReader lines(file);
  char line[LINE_MAX_CHARS + 1];
  for (int number = 1; number <= 6; ++number) {
    const int length = lines.next(line);
    if (length < 0)
      break; // a file of fewer than six lines: what is missing keeps its reset value
    readHeaderLine(number, line, set);
  }
  d.loggedLength[set] = 0;

  bool overflow = false;
  while (lines.next(line) > 0) {
    const char *cursor = line;
    char word[LINE_MAX_CHARS + 1];
    long long recordNumber = 0;
    if (!nextWord(cursor, word, sizeof word) || !leadingInt(word, recordNumber))
      break;
    char date[DATE_CHARS + 1], time[DATE_CHARS + 1];
    char values[3][VALUE_CHARS + 1];
    if (!nextWord(cursor, date, sizeof date) || !nextWord(cursor, time, sizeof time) ||
        !nextWord(cursor, values[0], sizeof values[0]) || !nextWord(cursor, values[1], sizeof values[1]) ||
        !nextWord(cursor, values[2], sizeof values[2]))
      break;
    const int n = d.loggedLength[set];
    if (n >= DATASET_RECORDS) {
      // More records than a data set holds: the ones that fit stay, and the
      // load must not pass for complete.
      overflow = true;
      break;
    }
    copyText(d.rtcDate, date);
    copyText(d.rtcTime, time);
    uint32_t rtc = 0;
    if (rtc2CRtc(d.rtcDate, d.rtcTime, &rtc) == 0)
      d.rtcPtr[set][n] = rtc;
    const double temperature = GetFileVal(values[0]);
    const double co2 = GetFileVal(values[1]);
    const double humidity = GetFileVal(values[2]);
    d.vTemPtr[set][n] = temperature;
    d.vTem2Ptr[set][n] = co2;
    d.vRhPtr[set][n] = humidity;
    d.loggedLength[set] = n + 1;
  }
  return !overflow && 3LL * d.loggedLength[set] == d.eLength[set] ? ReadOutcome::CountMatches
                                                                  : ReadOutcome::CountDiffers;
}
