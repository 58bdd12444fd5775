// SPDX-License-Identifier: GPL-3.0-or-later
// The logger's answers: the tokenizer that cuts a received line into fields,
// and the decoder that turns one line into an answer value.
//
// Both are pure: they work on a copy of the line they are given and read no
// other state. What an answer changes in the session, the logger's descriptor
// and data set 0 is decided by whoever applies it.
#pragma once

#include <cstdint>
#include <string_view>

#include "link/state.h"

// UnreadableRecord: a line of the record kind whose fields are not three
// well-formed numbers. It answers like a record, but carries no values.
enum class AnswerKind { Unknown, Prompt, Identity, Status, Record, UnreadableRecord };

// The letter that names the kind on the wire: '>', 'i', 'm' or 'd' (for
// both kinds of record line); 0 for an unknown line.
char answerLetter(AnswerKind kind);

// The texts as the logger's descriptor keeps them: at most 10 characters.
struct IdentityAnswer {
  char identifier[12] = "";
  char deviceName[12] = "";
};

struct StatusAnswer {
  int32_t valueCount = 0;
  int32_t sampleRate = 0; // seconds between records
  char unit = 0;
  uint32_t startTime = 0; // device time of the first record
};

// The values as data set 0 stores them: scaled, an error code "E<k>" as
// VALUE_ERROR_BASE + k, each with the offset that keeps code 0 above the base.
struct RecordAnswer {
  double temperature = 0;
  double co2 = 0;
  double humidity = 0;
};

// Only the part named by kind is filled in.
struct Answer {
  AnswerKind kind = AnswerKind::Unknown;
  IdentityAnswer identity;
  StatusAnswer status;
  RecordAnswer record;
};

Answer decodeAnswer(std::string_view line);

// Whether a line whose CR has not come must wait for it: the beginning of a
// record (a record is never taken from a part line), or of an identity or
// status answer short of its fields. A prompt, a complete identity or status
// answer, or a line of no kind can be taken as it is.
bool partLineWaits(std::string_view part);

bool delimits(char c);
bool lookupCommand(const char *token, const char *entry);
int hex2Dec(char c);

// The tokenizer over its own copy of one line, which it cuts in place. Its
// pointers point into that copy, so it is neither copied nor moved.
struct LineTokenizer {
  explicit LineTokenizer(std::string_view line);
  LineTokenizer(const LineTokenizer &) = delete;
  LineTokenizer &operator=(const LineTokenizer &) = delete;

  char *nextToken(bool first);
  char isCommand();
  int32_t isNumber();
  int32_t isHexNumber();
  void isString(char *destination);
  char isCharacter();

  // A longer line is cut at RX_BUFFER_SIZE bytes; the last slot holds the NUL.
  char rxBuf[RX_BUFFER_SIZE + 1];
  int rxLen = 0;
  char *mLast = nullptr;  // where the next token search starts
  char *mPre = nullptr;   // start of the token being cut
  char *pToken = nullptr; // the token last returned; null if none
};
