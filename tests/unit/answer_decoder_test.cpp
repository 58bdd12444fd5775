// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/answer_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "link/state.h"
#include "support/answers.h"

// No state is set up anywhere in this file: the decoder reads nothing but the
// line it is given.
namespace {

// A value-initialized Answer as the expected result for a line of no kind. Since expectAnswer
// compares the fields as well, such a line must leave all of them at their defaults and not just
// miss its kind.
const Answer unknown{};

// Every field, not only those of the kind: the others stay at their defaults.
void expectAnswer(const Answer &got, const Answer &want) {
  // EXPECT and not ASSERT throughout, so that one failing run shows all the fields that differ.
  EXPECT_EQ(got.kind, want.kind);
  // STREQ compares up to the NUL only; what the arrays hold behind it does not count.
  EXPECT_STREQ(got.identity.identifier, want.identity.identifier);
  EXPECT_STREQ(got.identity.deviceName, want.identity.deviceName);
  EXPECT_EQ(got.status.valueCount, want.status.valueCount);
  EXPECT_EQ(got.status.sampleRate, want.status.sampleRate);
  EXPECT_EQ(got.status.unit, want.status.unit);
  // The two hex fields join as high * 65536 + low: 1388 03E8 is 5000 * 65536 + 1000 = 327681000.
  EXPECT_EQ(got.status.startTime, want.status.startTime);
  // 1e-9 is far finer than the 0.00001 added to a value, so a result without that offset fails,
  // while rounding of the division by ten passes. Near 214748364.7, the largest value in the
  // table, neighbouring doubles lie about 3e-8 apart, so there the two must be the same double.
  EXPECT_NEAR(got.record.temperature, want.record.temperature, 1e-9);
  EXPECT_NEAR(got.record.co2, want.record.co2, 1e-9);
  EXPECT_NEAR(got.record.humidity, want.record.humidity, 1e-9);
}

struct DecodeCase {
  const char *what;
  // A std::string because some lines hold a NUL, at which a plain C string would end.
  std::string line;
  Answer answer;
};

// Temperature and humidity arrive in tenths and gain 0.00001: 235 gives 23.50001. CO2 stays whole:
// 450.00001. An error token read as a number is ten times its value, 100020 for E02, so a tenth of
// it is 10002; in CO2 the same holds because 100020 is above 99999. Lines with a NUL state their
// length: "d 23", the NUL and "5 450 512" make 4 + 1 + 9 = 14. That literal is in two parts
// because the hex escape would otherwise take in the 5 behind it.
const DecodeCase kDecodeCases[] = {
    {"record scaled into tenths", "d 235 450 512", record(23.50001, 450.00001, 51.20001)},
    {"error tokens become 10000 + code", "d -53 E02 E01", record(-5.29999, 10002.00001, 10001.00001)},
    {"an error token in the temperature is an error value too", "d E03 450 512",
     record(10003.00001, 450.00001, 51.20001)},
    {"CO2 above 99999 is divided by ten", "d 0 123456 0", record(0.00001, 12345.60001, 0.00001)},
    {"CO2 at 99999 is taken as it is", "d 0 99999 0", record(0.00001, 99999.00001, 0.00001)},
    {"CO2 at 100000 is divided by ten", "d 0 100000 0", record(0.00001, 10000.00001, 0.00001)},
    {"TAB, LF and CR delimit like a space", "d\t235\n450\r512", record(23.50001, 450.00001, 51.20001)},
    {"signs, and the error base itself", "d +7 -0 E0", record(0.70001, 0.00001, 10000.00001)},
    {"a field of 10 digits is clamped like any number", "d 9999999999 1 1", record(214748364.70001, 1.00001, 0.10001)},
    // The logger never sends an empty field: a run of delimiters is one.
    {"a doubled blank in a record shifts no field", "d 235  450 512", record(23.50001, 450.00001, 51.20001)},
    {"blanks before and behind the fields", "d  235 450 512 \t", record(23.50001, 450.00001, 51.20001)},
    // Anything else of the record kind carries no values.
    {"a record with two fields", "d 235 450", unreadableRecord()},
    {"a record with one field", "d 7", unreadableRecord()},
    {"a kind and a blank", "d ", unreadableRecord()},
    {"a record with four fields", "d 1 2 3 4", unreadableRecord()},
    {"an error token with a sign", "d E-5 E-5 E-5", unreadableRecord()},
    {"an error token without digits", "d E 450 512", unreadableRecord()},
    {"a lower-case e is no error token", "d e5 450 512", unreadableRecord()},
    {"a sign without digits", "d - 450 512", unreadableRecord()},
    {"a letter behind digits", "d 235 45x 512", unreadableRecord()},
    {"a field of 11 characters", "d 12345678901 450 512", unreadableRecord()},
    {"a comma in a field", "d 23,5 450 512", unreadableRecord()},
    {"a NUL inside a field splits it into four",
     std::string("d 23\x00"
                 "5 450 512",
                 14),
     unreadableRecord()},

    {"identity: a field is cut at 10 and loses its 11th character", "i ABCDEFGHIJKL XY", identity("ABCDEFGHIJ", "L")},
    {"identity of exactly 10 characters at the line's end", "i ABCDEFGHIJ", identity("ABCDEFGHIJ", "")},
    {"a NUL inside a line is a delimiter like a blank", std::string("i\0QX-314\0CO2LOG", 15),
     identity("QX-314", "CO2LOG")},

    {"status: start time from its high and low halves", "m 300 60 C 1388 03E8", status(300, 60, 'C', 327681000)},
    {"status with the low half missing", "m 30 2 F 1388", status(30, 2, 'F', 0x13880000)},
    {"status: only the unit's first character, hex cut at 4, non-hex as 0", "m 9 1 Fahrenheit 12345 zz1",
     status(9, 1, 'F', 0x12340001)},
    {"status: the start time's high half fills the top 16 bits", "m 1 1 C FFFF FFFF", status(1, 1, 'C', 0xFFFFFFFF)},

    {"the prompt", ">", prompt()},
    {"the prompt with something behind it", "> 1 2", prompt()},
    {"a lone i is no answer", "i", unknown},
    {"a lone d is no answer", "d", unknown},
    {"a kind token with more behind it is no kind", "dd 235 450 512", unknown},
    {"a line starting with a delimiter names no kind", " d 235 450 512", unknown},
    {"a line starting with a NUL names no kind", std::string("\0d 1 2 3", 8), unknown},
    {"a kind token glued to a comma is no kind", "d, 1 2 3", unknown},
    {"an unknown first token", "x 1 2", unknown},
    {"an upper-case kind is a command, not an answer", "D 1 2 3", unknown},
    {"an empty line", "", unknown},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.what; }

class AnswerDecoder : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AnswerDecoder, Line) {
  const DecodeCase &c = GetParam();
  // Digits behind the line's end, as a receive buffer may hold them: a decoder
  // that stepped over the end would read them as fields.
  const std::string buffer = c.line + "7777 7777";
  // The explicit length ends the view before the appended digits and keeps a NUL inside the line.
  // For "d 235 450" a decoder that read on would see 235, 4507777 and 7777: three good fields
  // where an unreadable record is expected. The view owns nothing, so buffer has to be a named
  // local that outlives the call.
  expectAnswer(decodeAnswer(std::string_view(buffer.data(), c.line.size())), c.answer);
}

INSTANTIATE_TEST_SUITE_P(Lines, AnswerDecoder, ::testing::ValuesIn(kDecodeCases),
                         [](const ::testing::TestParamInfo<DecodeCase> &info) {
                           // Test names must be unique and may not hold blanks or punctuation,
                           // which rules out the what texts. The index counts from 0, so a row put
                           // in the middle renames the ones behind it.
                           return "case" + std::to_string(info.index);
                         });

TEST(AnswerDecoderKinds, EachKindHasItsLetterOnTheWire) {
  EXPECT_EQ(answerLetter(AnswerKind::Prompt), '>');
  EXPECT_EQ(answerLetter(AnswerKind::Identity), 'i');
  EXPECT_EQ(answerLetter(AnswerKind::Status), 'm');
  EXPECT_EQ(answerLetter(AnswerKind::Record), 'd');
  // Shares its letter with Record: both come from a line whose first token is d, and only the
  // fields tell them apart.
  EXPECT_EQ(answerLetter(AnswerKind::UnreadableRecord), 'd');
  // The number 0, not the character '0'.
  EXPECT_EQ(answerLetter(AnswerKind::Unknown), 0);
}

// What a line without its CR may be taken for once the port has been quiet
// for a second.
TEST(PartLine, ARecordOrAnAnswerShortOfItsFieldsWaitsForItsEnd) {
  // An identity stops waiting once its second field has begun, a status once its fifth has,
  // although either could still grow. A record waits even with three fields there, since a cut-off
  // last number would pass for a complete one.
  const struct {
    const char *part;
    bool waits;
  } cases[] = {
      {"d 235 4", true},       // the rest of the CO2 may still come
      {"d 235 450 512", true}, // and so may more of the humidity
      {"d", true},
      {"d ", true},
      {"i", true},
      {"i QX-314", true},
      {"i QX-314 ", true},
      {"m 300 60 C 1388", true},
      {"m", true},
      {">", false},
      {"> ", false},
      {"i QX-314 CO2LOG", false},
      {"m 300 60 C 1388 03E8", false},
      {"xyz", false}, // no kind: it is dropped as any line of noise
      {"dd 235", false},
      {" d 235 450 512", false},
      {">d 1 2 3", false},
      {"", false},
  };
  // The quotes make a trailing blank visible, which is all that sets "d " apart from "d".
  for (const auto &c : cases)
    EXPECT_EQ(partLineWaits(c.part), c.waits) << '"' << c.part << '"';
}

// A line longer than the buffer: the tokenizer keeps the first RX_BUFFER_SIZE
// bytes, stops at the buffer's last slot and stays there.
TEST(LineTokenizerBounds, ALongLineIsCutAndTheBufferNeverLeft) {
  // No delimiter anywhere, so only the limit of 10 characters can end a token.
  const std::string line(5000, 'd');
  LineTokenizer t(line);
  EXPECT_EQ(t.rxLen, RX_BUFFER_SIZE);
  int tokens = 0;
  for (char *token = t.nextToken(true); token; token = t.nextToken(false)) {
    // These are ASSERTs, and in this order, because strlen may only run on a pointer already known
    // to lie inside the buffer.
    ASSERT_GE(token, t.rxBuf);
    ASSERT_LT(token, t.rxBuf + RX_BUFFER_SIZE);
    ASSERT_LE(std::strlen(token), 10u);
    ++tokens;
  }
  // A token uses up 11 bytes: the ten it keeps and the one lost at the cut.
  EXPECT_EQ(tokens, 94); // 1024 / 11, the last one of 1024 - 93 * 11 = 1 character
  // The end is lasting: another call gives null again, and the readers, finding no token, give 0.
  EXPECT_EQ(t.nextToken(false), nullptr);
  EXPECT_EQ(t.isNumber(), 0);
  EXPECT_EQ(t.isCharacter(), 0);

  expectAnswer(decodeAnswer(line), unknown); // "dddddddddd" is no kind
}

struct TokenCase {
  const char *line;
  enum Reader { Number, Hex, Text, Character } reader;
  // Text for all four readers, so one column serves numbers, strings and characters. E02 as a
  // number is (10000 + 2) * 10 = 100020 and E-5 is (10000 - 5) * 10 = 99950.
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
  LineTokenizer t(c.line);
  // Also holds for the line "x", whose only token is the first one; it is the reader that then
  // finds nothing.
  ASSERT_NE(t.nextToken(true), nullptr);
  std::string got;
  switch (c.reader) {
  case TokenCase::Number:
    // isNumber stops at the first character that does not fit, so 12ab is 12. decodeAnswer is
    // stricter and refuses a record with 45x in it.
    got = std::to_string(t.isNumber());
    break;
  case TokenCase::Hex:
    // At most four digits count and a non-hex one is 0: 13880 is read as 1388, which is 5000, and
    // 0G1z as 0010, which is 16.
    got = std::to_string(t.isHexNumber());
    break;
  case TokenCase::Text: {
    // Prefilled, so the row without a second token proves that isString writes an empty string and
    // does not just leave the array alone. A token of 10 characters and its NUL fit into the 12.
    char text[12] = "garbage";
    t.isString(text);
    got = text;
    break;
  }
  case TokenCase::Character:
    // One character long even for 0, which keeps a NUL result distinct from an empty string.
    got = std::string(1, t.isCharacter());
    break;
  }
  EXPECT_EQ(got, c.expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Fields, Tokenizer, ::testing::ValuesIn(kTokenCases));

TEST(Tokenizer, Hex2DecAndDelimiters) {
  const std::string digits = "0123456789ABCDEFabcdef";
  const int values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (std::size_t i = 0; i < digits.size(); ++i)
    EXPECT_EQ(hex2Dec(digits[i]), values[i]) << digits[i];
  // Mostly the ASCII neighbours of the three digit ranges, such as / before 0, : behind 9 and @
  // before A, where a range check off by one would show. They give 0, the same as the digit 0, so
  // the result alone cannot tell them apart.
  for (char c : std::string("Gg/:@`x- "))
    EXPECT_EQ(hex2Dec(c), 0) << c;

  for (char c : {'\0', '\t', '\n', '\r', ' '})
    EXPECT_TRUE(delimits(c)) << int(c);
  // Vertical tab and form feed are white space to isspace but no delimiters here, so isspace could
  // not stand in for delimits.
  for (char c : {'\v', '\f', ',', ';', 'a'})
    EXPECT_FALSE(delimits(c)) << int(c);
}

} // namespace
