// SPDX-License-Identifier: GPL-3.0-or-later
// The answer decoder over arbitrary lines: the input is one received line.
//
// Checked: the kind is named by the whole first token, so it follows from the
// first two bytes alone (a record line may be one that cannot be read); the texts of an identity fit the descriptor's
// buffers; the values of a record stay within what a clamped 10-character
// field can give; the answer depends on the line's bytes only (not on what
// lies behind it in memory, nor on an earlier decode), and a line longer than
// the receive buffer is decoded as the part of it that fits.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "link/answer_decoder.h"
#include "link/state.h"

namespace {

constexpr double RECORD_OFFSET = 0.00001;

bool isAnswerLetter(char c) { return c == '>' || c == 'i' || c == 'm' || c == 'd'; }

AnswerKind kindOfLetter(char c) {
  switch (c) {
  case '>':
    return AnswerKind::Prompt;
  case 'i':
    return AnswerKind::Identity;
  case 'm':
    return AnswerKind::Status;
  default:
    return AnswerKind::Record;
  }
}

AnswerKind expectedKind(std::string_view line) {
  if (line.empty() || !isAnswerLetter(line[0]))
    return AnswerKind::Unknown;
  if (line.size() == 1)
    return line[0] == '>' ? AnswerKind::Prompt : AnswerKind::Unknown;
  return delimits(line[1]) ? kindOfLetter(line[0]) : AnswerKind::Unknown;
}

bool same(const Answer &a, const Answer &b) {
  return a.kind == b.kind && std::strcmp(a.identity.identifier, b.identity.identifier) == 0 &&
         std::strcmp(a.identity.deviceName, b.identity.deviceName) == 0 && a.status.valueCount == b.status.valueCount &&
         a.status.sampleRate == b.status.sampleRate && a.status.unit == b.status.unit &&
         a.status.startTime == b.status.startTime && std::memcmp(&a.record, &b.record, sizeof a.record) == 0;
}

bool within(double value, double low, double high) {
  return std::isfinite(value) && value >= low + RECORD_OFFSET - 1e-6 && value <= high + RECORD_OFFSET + 1e-6;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char *>(data), size);
  const Answer answer = decodeAnswer(line);
  const std::string shown = printable(std::string(line));

  const std::string_view kept = line.substr(0, RX_BUFFER_SIZE);
  // A line of the record kind may be one that cannot be read; it carries no values.
  const AnswerKind kind = answer.kind == AnswerKind::UnreadableRecord ? AnswerKind::Record : answer.kind;
  if (answer.kind == AnswerKind::UnreadableRecord)
    FUZZ_CHECK(answer.record.temperature == 0 && answer.record.co2 == 0 && answer.record.humidity == 0,
               "an unreadable record with values from " + shown);
  FUZZ_CHECK(kind == expectedKind(kept), "kind " + std::to_string(static_cast<int>(answer.kind)) + " against " +
                                             std::to_string(static_cast<int>(expectedKind(kept))) + " for " + shown);

  if (answer.kind == AnswerKind::Identity) {
    FUZZ_CHECK(std::strlen(answer.identity.identifier) <= 10 && std::strlen(answer.identity.deviceName) <= 10,
               "identity texts longer than a field in " + shown);
  }
  if (answer.kind == AnswerKind::Record) {
    const RecordAnswer &r = answer.record;
    FUZZ_CHECK(within(r.temperature, INT32_MIN / 10.0, INT32_MAX / 10.0) &&
                   within(r.co2, INT32_MIN, INT32_MAX / 10.0) && within(r.humidity, INT32_MIN / 10.0, INT32_MAX / 10.0),
               "record values out of range in " + shown);
  }

  // The same bytes elsewhere, with digits behind them, and decoded again.
  std::string copy(line);
  copy += " 7 7 7 7 7 7";
  const Answer again = decodeAnswer(std::string_view(copy.data(), line.size()));
  FUZZ_CHECK(same(answer, again), "a second decode of " + shown + " differs");

  if (line.size() > static_cast<std::size_t>(RX_BUFFER_SIZE))
    FUZZ_CHECK(same(answer, decodeAnswer(kept)), "the part that fits decodes otherwise than the whole " + shown);
  return 0;
}
