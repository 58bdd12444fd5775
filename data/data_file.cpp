// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_file.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "base/ascii_case.h"
#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "base/fill_text.h"
#include "base/ini_words.h"
#include "data/datasets.h"
#include "data/file_words.h"
#include "data/texts.h"

namespace {

// Integers and fixed-point numbers through <charconv>: the C library's
// printf and strtod follow LC_NUMERIC, which the desktop may set to a decimal
// comma, and the file would then differ from one PC to the next.
void appendInt(std::string &out, long long v, int width = 0, bool zeros = false) {
  char digits[24];
  const char *end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  const char *start = digits;
  if (zeros && *start == '-')
    out += *start++; // "%02d": the sign comes before the zeros and counts towards the width
  const int n = static_cast<int>(end - digits);
  if (n < width)
    out.append(static_cast<std::size_t>(width - n), zeros ? '0' : ' ');
  out.append(start, static_cast<std::size_t>(end - start));
}

void appendRight(std::string &out, const char *text, std::size_t width) {
  const std::size_t n = std::strlen(text);
  if (n < width)
    out.append(width - n, ' ');
  out += text;
}

// Longest line the reader takes; the rest of a longer line is skipped.
constexpr int LINE_MAX_CHARS = 78;
// Word buffers: identifier, date and time words, value words.
constexpr std::size_t ID_CHARS = 11;
constexpr std::size_t DATE_CHARS = 11;
constexpr std::size_t VALUE_CHARS = 19;

constexpr double UNREADABLE_VALUE = VALUE_ERROR_BASE + LARGEST_ERROR_CODE;

// What each byte is to the word splitter, looked up rather than compared
// byte by byte: the reader meets some 50 of them on every record line.
enum ByteClass : unsigned char { WORD_BYTE, BLANK_BYTE, END_BYTE };
constexpr auto BYTE_CLASSES = [] {
  std::array<ByteClass, 256> classes{};
  for (const char c : {' ', '\t', '\r', '\n', '\v', '\f'})
    classes[static_cast<unsigned char>(c)] = BLANK_BYTE;
  classes[0] = END_BYTE;
  return classes;
}();
ByteClass classOf(char c) { return BYTE_CLASSES[static_cast<unsigned char>(c)]; }
bool isBlank(char c) { return classOf(c) == BLANK_BYTE; }

// Walks the file's lines without their line ends, cut at LINE_MAX_CHARS.
class LineReader {
public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

  // The line's length, 0 for an empty line, -1 at the end of the file.
  int next(char (&line)[LINE_MAX_CHARS + 1]) {
    if (pos_ >= bytes_.size())
      return -1;
    const char *start = bytes_.data() + pos_;
    const std::size_t available = bytes_.size() - pos_;
    const auto *end = static_cast<const char *>(std::memchr(start, '\n', available));
    const std::size_t taken = end ? static_cast<std::size_t>(end - start) : available;
    const std::size_t kept = std::min(taken, static_cast<std::size_t>(LINE_MAX_CHARS));
    // A copy of the whole buffer's width where the file has as many bytes
    // left: a copy of a known size is a few moves, while one of the line's
    // own length became a block copy that costs more to start than a record
    // line is long. What lies past the line's end is cut off below.
    if (available >= static_cast<std::size_t>(LINE_MAX_CHARS))
      std::memcpy(line, start, LINE_MAX_CHARS);
    else
      std::memcpy(line, start, kept);
    int length = static_cast<int>(kept);
    // The first byte past the cut that is no NUL.
    char firstDropped = '\0';
    for (std::size_t i = kept; i < taken && firstDropped == '\0'; ++i)
      firstDropped = start[i];
    pos_ += taken + (end ? 1 : 0);
    if (length > 0 && line[length - 1] == '\r')
      --length;
    line[length] = '\0';
    // A cut that falls inside a word leaves a word the file does not hold.
    cutInsideWord_ = firstDropped != '\0' && !isBlank(firstDropped) && length > 0 && !isBlank(line[length - 1]);
    whole_ = std::string_view(start, taken);
    return length;
  }

  bool cutInsideWord() const { return cutInsideWord_; }
  // The last line as the file holds it, uncut, with its CR.
  std::string_view whole() const { return whole_; }

private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool cutInsideWord_ = false;
  std::string_view whole_;
};

// Whether a line holds a NUL byte beside words: no data file does, so the
// line is one written over (a crash, a disk that lost a block), and the
// splitter, for which the words end at the NUL, would take a piece of it for
// the record. A line of NULs and blanks alone holds nothing, as a blank line.
bool wordsBesideNul(std::string_view line) {
  if (std::memchr(line.data(), '\0', line.size()) == nullptr)
    return false;
  return !std::all_of(line.begin(), line.end(), [](char c) { return c == '\0' || isBlank(c); });
}

// The next whitespace-delimited word, cut to its buffer; false when none is
// left. `whole` says whether it fitted.
bool nextWord(const char *&cursor, char *word, std::size_t size, bool *whole = nullptr) {
  // A local cursor: the compiler must otherwise store the caller's at every
  // character, since the word might overlap it.
  const char *p = cursor;
  while (isBlank(*p))
    ++p;
  if (*p == '\0') {
    cursor = p;
    return false;
  }
  // Copied as it is scanned: words are a few characters, shorter than what a
  // block copy takes to start.
  const char *start = p;
  std::size_t n = 0;
  for (; classOf(*p) == WORD_BYTE; ++p)
    if (n + 1 < size)
      word[n++] = *p;
  cursor = p;
  word[n] = '\0';
  if (whole)
    *whole = n == static_cast<std::size_t>(p - start);
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The whole word as a decimal number: sign, digits, a decimal point or comma
// (files written under a decimal-comma locale hold one), fraction, exponent.
// Names like "nan" or "inf" and hex forms are no numbers here.
bool wholeNumber(const char *text, double &value) {
  // What the program writes, "-12.5" and the like, is read here at once. With
  // at most 15 digits both the digits as an integer and the power of ten are
  // exact doubles, so their quotient is the correctly rounded value, the one
  // the converter gives (the fast path of every exact decimal reader).
  const bool negative = *text == '-';
  const char *q = text + (negative ? 1 : 0);
  int digits = 0, decimals = 0;
  long long mantissa = 0;
  for (; isDigit(*q); ++q, ++digits)
    mantissa = digits < 15 ? mantissa * 10 + (*q - '0') : mantissa;
  if (*q == '.')
    for (++q; isDigit(*q); ++q, ++digits, ++decimals)
      mantissa = digits < 15 ? mantissa * 10 + (*q - '0') : mantissa;
  if (digits > 0 && digits <= 15 && *q == '\0') {
    static constexpr double powersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double magnitude = static_cast<double>(mantissa) / powersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
  }
  // Everything else in the converter's plain form.
  char plain[VALUE_CHARS + 2];
  std::size_t n = 0;
  const char *p = text;
  if (*p == '+' || *p == '-') {
    if (*p == '-')
      plain[n++] = '-';
    ++p;
  }
  bool any = false;
  for (; isDigit(*p) && n < VALUE_CHARS; ++p, any = true)
    plain[n++] = *p;
  if ((*p == '.' || *p == ',') && n < VALUE_CHARS) {
    plain[n++] = '.';
    for (++p; isDigit(*p) && n < VALUE_CHARS; ++p, any = true)
      plain[n++] = *p;
  }
  if (!any)
    return false;
  if ((*p == 'e' || *p == 'E') && n < VALUE_CHARS) {
    plain[n++] = 'e';
    ++p;
    if ((*p == '+' || *p == '-') && n < VALUE_CHARS)
      plain[n++] = *p++;
    if (!isDigit(*p))
      return false;
    for (; isDigit(*p) && n < VALUE_CHARS; ++p)
      plain[n++] = *p;
  }
  if (*p != '\0')
    return false;
  const auto [end, error] = std::from_chars(plain, plain + n, value);
  return error == std::errc() && end == plain + n;
}

// An integer word as the standard scanners read one: optional sign and
// digits, then anything; false when it starts with no number or the number
// does not fit an int.
bool leadingInt(const char *text, int &value) {
  const char *p = text;
  bool negative = false;
  if (*p == '+' || *p == '-')
    negative = *p++ == '-';
  if (!isDigit(*p))
    return false;
  long long v = 0;
  for (; isDigit(*p); ++p) {
    v = v * 10 + (*p - '0');
    if (v > 2147483648LL)
      return false;
  }
  if (negative)
    v = -v;
  if (v > INT32_MAX || v < INT32_MIN)
    return false;
  value = static_cast<int>(v);
  return true;
}

// The whole word as an int.
bool wholeInt(const char *text, int &value) {
  const char *p = text;
  if (*p == '+' || *p == '-')
    ++p;
  while (isDigit(*p))
    ++p;
  return *p == '\0' && leadingInt(text, value);
}

// "h:m:s" as seconds, each field an int as "%02d" writes it; false when the
// word is not that or the seconds do not fit an int.
bool splitClock(const char *word, int &seconds) {
  char fields[3][16];
  const char *p = word;
  for (int i = 0; i < 3; ++i) {
    std::size_t n = 0;
    for (; *p != '\0' && *p != ':'; ++p)
      if (n + 1 >= sizeof fields[i])
        return false;
      else
        fields[i][n++] = *p;
    fields[i][n] = '\0';
    if (i < 2 && *p++ != ':')
      return false;
  }
  int h = 0, m = 0, s = 0;
  if (*p != '\0' || !wholeInt(fields[0], h) || !wholeInt(fields[1], m) || !wholeInt(fields[2], s))
    return false;
  const long long total = 3600LL * h + 60LL * m + s;
  if (total > INT32_MAX || total < INT32_MIN)
    return false;
  seconds = static_cast<int>(total);
  return true;
}

// One header line into its field; an empty text, or why the line is not the
// one a data file has there.
std::string readHeaderLine(int number, const char *line, DataFileHeader &h) {
  const char *cursor = line;
  char first[LINE_MAX_CHARS + 1];
  char second[LINE_MAX_CHARS + 1];
  const char *label = FILE_HEADER_WORDS[number - 1];
  const bool labelled = nextWord(cursor, first, sizeof first) &&
                        (number == 1 ? first[0] == FILE_DEVICE_MARK[0] : std::strcmp(first, label) == 0);
  if (!labelled)
    return fillText(TEXT_FILE_NOT_A_DATA_FILE, number, label);
  switch (number) {
  case 1: { // "   #23": the device type after the first character
    int code = 0;
    if (leadingInt(first + 1, code))
      h.deviceId = code;
    break;
  }
  case 3: // "ID= QX-314"
    if (nextWord(cursor, second, ID_CHARS + 1))
      copyText(h.id, second);
    break;
  case 4: // "Sample_Rate= 00:01:00"
    if (!nextWord(cursor, second, sizeof second) || !splitClock(second, h.sampleRate))
      return fillText(TEXT_FILE_BAD_SAMPLE_RATE, line);
    break;
  case 5: // "Total_Records= 9"
    if (!nextWord(cursor, second, sizeof second) || !wholeInt(second, h.length))
      return fillText(TEXT_FILE_BAD_RECORD_COUNT, line);
    break;
  case 6: // "Unit: C"
    while (*cursor != '\0' && isBlank(*cursor))
      ++cursor;
    if (*cursor != '\0')
      h.unit = *cursor;
    break;
  default: // the date of saving is not read
    break;
  }
  return {};
}

// Where a record line stands and its date and time words, kept until the
// date order is known; its values go to the records at once.
struct RecordLine {
  int line;
  char date[DATE_CHARS + 1];
  char time[DATE_CHARS + 1];
};

// The record times in one date order: which records read, and whether the
// times that read advance by the sample rate from one record to the next.
struct OrderReading {
  std::vector<uint32_t> times;         // per record; only where readable
  std::vector<unsigned char> readable; // per record, 1 where its time reads
  int count = 0;
  bool steady = true;
};

OrderReading readTimes(const std::vector<RecordLine> &records, unsigned char order, int rate) {
  OrderReading r;
  r.times.resize(records.size());
  r.readable.resize(records.size());
  std::size_t last = 0;
  // Records come a day's worth to a date: its day is read once per run.
  const char *runDate = "";
  int runDay = -1;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (std::strcmp(records[i].date, runDate) != 0) {
      runDate = records[i].date;
      runDay = readDeviceDay(order, runDate);
    }
    if (runDay < 0)
      continue;
    const int second = readDeviceSecondOfDay(records[i].time);
    if (second < 0)
      continue;
    const uint32_t rtc = static_cast<uint32_t>(runDay) * 86400u + static_cast<uint32_t>(second);
    if (r.count > 0 && rtc - r.times[last] != static_cast<uint32_t>(rate) * static_cast<uint32_t>(i - last))
      r.steady = false;
    r.times[i] = rtc;
    r.readable[i] = 1;
    last = i;
    ++r.count;
  }
  return r;
}

std::string joined(const std::string &a, const std::string &b) {
  return a.empty() ? b : b.empty() ? a : fillText(TEXT_FILE_PROBLEMS, a, b);
}

} // namespace

void BuildFileValStr(std::string &out, double value, char oneDecimal) {
  char text[400];
  if (isErrorValue(value) || !std::isfinite(value)) {
    const double code = isErrorValue(value) ? std::trunc(value - VALUE_ERROR_BASE) : LARGEST_ERROR_CODE;
    out += ' ';
    out += FILE_ERROR_LETTER;
    appendInt(out, static_cast<long long>(code <= LARGEST_ERROR_CODE ? code : LARGEST_ERROR_CODE), 2, true);
    out += ' ';
    return;
  }
  const auto end = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, oneDecimal ? 1 : 0).ptr;
  *end = '\0';
  // What the reader makes of the text, not the value: a number that rounds to
  // the lowest reading is no reading to the reader either.
  double back = 0;
  if (!wholeNumber(text, back) || back <= LOWEST_READING) {
    BuildFileValStr(out, UNREADABLE_VALUE, oneDecimal);
    return;
  }
  out += ' ';
  appendRight(out, text, 5);
  out += ' ';
}

std::string buildDataFileText(const DataFileHeader &header, const RecordsView &records, std::string_view savedOn) {
  // A header line's word as the reader looks for it, then a blank; the
  // device type's mark stands behind three blanks instead.
  const auto startLine = [](std::string &text, const char *word) {
    text += word;
    text += ' ';
  };
  std::string text = "   ";
  text += FILE_DEVICE_MARK;
  appendInt(text, header.deviceId);
  text += "\r\n";
  startLine(text, FILE_DATE_WORD);
  text += savedOn;
  text += "\r\n";
  startLine(text, FILE_ID_WORD);
  text += header.id;
  text += "\r\n";
  startLine(text, FILE_SAMPLE_RATE_WORD);
  const long long rate = header.sampleRate;
  appendInt(text, rate / 3600, 2, true);
  text += ':';
  appendInt(text, rate % 3600 / 60, 2, true);
  text += ':';
  appendInt(text, rate % 3600 % 60, 2, true);
  text += "\r\n";
  startLine(text, FILE_TOTAL_RECORDS_WORD);
  appendInt(text, header.length);
  text += "\r\n";
  startLine(text, FILE_UNIT_WORD);
  text += header.unit;
  text += "\r\n";
  const int n = records.count;
  text.reserve(text.size() + static_cast<std::size_t>(n > 0 ? n : 0) * 50);
  char date[12], time[12];
  for (int i = 0; i < n; ++i) {
    cRtc2Rtc(records.times[i], date, time);
    appendInt(text, i + 1, 5);
    text += "  ";
    appendRight(text, date, 10);
    text += ' ';
    appendRight(text, time, 8);
    text += ' ';
    BuildFileValStr(text, records.values[CHANNEL_TEMPERATURE][i], 1);
    BuildFileValStr(text, records.values[CHANNEL_CO2][i], 0);
    BuildFileValStr(text, records.values[CHANNEL_HUMIDITY][i], 1);
    text += "\r\n";
  }
  return text;
}

double GetFileVal(const char *token) {
  if (token[0] == FILE_ERROR_LETTER) {
    // The code's digits alone; more of them than a field holds is the
    // largest code, not a number the writer cannot write back.
    const char *p = token + 1;
    while (*p == '0')
      ++p;
    double code = 0;
    int digits = 0;
    for (; isDigit(*p); ++p, ++digits)
      code = code * 10 + (*p - '0');
    if (*p != '\0')
      return UNREADABLE_VALUE;
    return VALUE_ERROR_BASE + (digits > 9 || code > LARGEST_ERROR_CODE ? LARGEST_ERROR_CODE : code);
  }
  double value = 0;
  if (!wholeNumber(token, value) || value <= LOWEST_READING)
    return UNREADABLE_VALUE;
  if (value - VALUE_ERROR_BASE > LARGEST_ERROR_CODE)
    return UNREADABLE_VALUE;
  return value;
}

const char *dateOrderWord(unsigned char order) {
  return order == DATE_FORMAT_YMD ? INI_WORD_YMD : order == DATE_FORMAT_DMY ? INI_WORD_DMY : INI_WORD_MDY;
}

std::optional<unsigned char> dateOrderOfWord(std::string_view word) {
  for (const unsigned char order : {DATE_FORMAT_YMD, DATE_FORMAT_DMY, DATE_FORMAT_MDY}) {
    if (equalsNoCase(word, dateOrderWord(order)))
      return order;
  }
  return std::nullopt;
}

ParsedDataFile parseDataFile(std::string_view bytes, DateOrderChoice orders) {
  ParsedDataFile result;
  auto refuse = [&result](std::string why) {
    result.refused = true;
    result.refusal = std::move(why);
    result.records.clear();
    result.leftOut.clear();
    result.nulLines.clear();
    return result;
  };
  LineReader lines(bytes);
  char line[LINE_MAX_CHARS + 1];
  DataFileHeader &header = result.header;
  for (int number = 1; number <= 6; ++number) {
    if (lines.next(line) < 0)
      return refuse(number == 1 ? std::string(TEXT_FILE_EMPTY) : fillText(TEXT_FILE_ENDS_IN_HEADER, number - 1));
    if (std::string why = readHeaderLine(number, line, header); !why.empty())
      return refuse(why);
  }

  std::vector<RecordLine> records;
  // As many as the header declares, within reason: a header that is wrong
  // only costs the vectors' growth.
  const auto expected = static_cast<std::size_t>(std::min(announcedRecords(header.length), DATASET_RECORDS));
  records.reserve(expected);
  result.records.reserve(expected);
  int lineNumber = 6;
  for (int length; (length = lines.next(line)) >= 0;) {
    ++lineNumber;
    if (wordsBesideNul(lines.whole())) {
      result.nulLines.push_back(lineNumber);
      continue;
    }
    const char *cursor = line;
    char word[LINE_MAX_CHARS + 1];
    if (!nextWord(cursor, word, sizeof word))
      continue; // a blank line between records
    int recordNumber = 0;
    RecordLine r{};
    r.line = lineNumber;
    char values[3][VALUE_CHARS + 1];
    bool whole[3] = {true, true, true};
    if (!leadingInt(word, recordNumber) || !nextWord(cursor, r.date, sizeof r.date) ||
        !nextWord(cursor, r.time, sizeof r.time) || !nextWord(cursor, values[0], sizeof values[0], &whole[0]) ||
        !nextWord(cursor, values[1], sizeof values[1], &whole[1]) ||
        !nextWord(cursor, values[2], sizeof values[2], &whole[2])) {
      result.stoppedAtLine = lineNumber;
      break;
    }
    // A word cut by the line's length is part of a value the file does not hold.
    if (*cursor == '\0' && lines.cutInsideWord())
      whole[2] = false;
    double v[3];
    for (int c = 0; c < 3; ++c)
      v[c] = whole[c] ? GetFileVal(values[c]) : UNREADABLE_VALUE;
    records.push_back(r);
    result.records.push_back({0, v[0], v[1], v[2], header.unit});
  }

  // The file does not say its date order: the one asked for wherever it
  // reads as many records as any other does. A file this program saved is in
  // that order, and its times may leave gaps (a record the logger sent that
  // could not be read) which, by chance, close up in another order. Only
  // where it reads fewer does another order take its place: the one that
  // reads the most, or of those alike the one that advances by the sample
  // rate; several alike are the caller's to choose among.
  const unsigned char configured = orders.configured == DATE_FORMAT_YMD || orders.configured == DATE_FORMAT_DMY
                                       ? orders.configured
                                       : DATE_FORMAT_MDY;
  const int n = static_cast<int>(records.size());
  OrderReading readings[3];
  readings[configured] = readTimes(records, configured, header.sampleRate);
  unsigned char order = configured;
  if (readings[configured].count < n || !readings[configured].steady) {
    int best = 0;
    for (unsigned char o = 0; o < 3; ++o) {
      if (o != configured)
        readings[o] = readTimes(records, o, header.sampleRate);
      best = std::max(best, readings[o].count);
    }
    if (best == 0)
      return refuse(fillText(TEXT_FILE_NO_TIME_READS, records[0].date, records[0].time, records[0].line));
    if (readings[configured].count < best) {
      std::vector<unsigned char> fitting, steady;
      for (unsigned char o = 0; o < 3; ++o)
        if (o != configured && readings[o].count == best) {
          fitting.push_back(o);
          if (readings[o].steady)
            steady.push_back(o);
        }
      const std::vector<unsigned char> &choice = steady.empty() ? fitting : steady;
      const bool chosen = std::find(choice.begin(), choice.end(), orders.whenAlike) != choice.end();
      if (choice.size() > 1 && !chosen) {
        result.alike = choice;
        return refuse(fillText(TEXT_FILE_ORDERS_ALIKE, dateOrderWord(choice[0]), dateOrderWord(choice[1]),
                               dateOrderWord(configured), INI_ITEM_DATE_FORMAT));
      }
      // The order the user chose is no news to the user.
      order = choice.size() > 1 ? static_cast<unsigned char>(orders.whenAlike) : choice[0];
      if (choice.size() == 1)
        result.notice =
            fillText(TEXT_FILE_OTHER_ORDER, dateOrderWord(order), dateOrderWord(configured), INI_ITEM_DATE_FORMAT);
    }
  }
  result.dateOrder = order;
  const OrderReading &times = readings[order];

  // The records whose time reads close up in place.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!times.readable[i]) {
      result.leftOut.push_back({records[i].line, records[i].date, records[i].time});
      continue;
    }
    DataRecord &record = result.records[kept++];
    record = result.records[i];
    record.deviceTime = times.times[i];
  }
  result.records.resize(kept);
  return result;
}

int missingRecords(const ParsedDataFile &file, int kept) {
  const int declared = announcedRecords(file.header.length);
  return kept < declared ? declared - kept : 0;
}

bool recordsLeftOut(const ParsedDataFile &file) {
  return !file.refused && (!file.leftOut.empty() || !file.nulLines.empty() ||
                           missingRecords(file, static_cast<int>(file.records.size())) > 0);
}

std::string dataFileProblem(const ParsedDataFile &file, int kept) {
  if (file.refused)
    return file.refusal;
  std::string problem;
  if (!file.leftOut.empty()) {
    const LeftOutLine &first = file.leftOut.front();
    problem = fillText(TEXT_FILE_LEFT_OUT, file.leftOut.size(), dateOrderWord(file.dateOrder), first.line, first.date,
                       first.time);
  }
  if (file.nulLines.size() == 1)
    problem = joined(problem, fillText(TEXT_FILE_NUL_LINE, file.nulLines.front()));
  else if (!file.nulLines.empty())
    problem = joined(problem, fillText(TEXT_FILE_NUL_LINES, file.nulLines.size(), file.nulLines.front()));
  if (kept < static_cast<int>(file.records.size()))
    problem = joined(problem, fillText(TEXT_FILE_MORE_THAN_A_DATA_SET, kept));
  const int declared = announcedRecords(file.header.length);
  if (kept != declared) {
    if (kept < declared && file.stoppedAtLine > 0)
      problem = joined(problem, fillText(TEXT_FILE_MISSING_BEFORE_LINE, declared - kept, declared, file.stoppedAtLine));
    else if (kept < declared)
      problem = joined(problem, fillText(TEXT_FILE_MISSING, declared - kept, declared));
    else
      problem = joined(problem, fillText(TEXT_FILE_MORE_THAN_DECLARED, kept, file.header.length));
  }
  return problem;
}

ReadResult storeDataFile(const ParsedDataFile &file, unsigned char set) {
  ReadResult result;
  if (file.refused) {
    result.outcome = ReadOutcome::Refused;
    result.problem = file.refusal;
    return result;
  }
  const int kept = storeDataSet(set, file.header, file.records);
  result.notice = file.notice;
  result.missing = missingRecords(file, kept);
  result.problem = dataFileProblem(file, kept);
  if (!result.problem.empty())
    result.outcome = ReadOutcome::CountDiffers;
  return result;
}

ReadResult readDataFile(QIODevice &file, unsigned char set, DateOrderChoice orders) {
  const QByteArray bytes = file.readAll();
  return storeDataFile(
      parseDataFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), orders), set);
}
