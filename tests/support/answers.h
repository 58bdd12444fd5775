// SPDX-License-Identifier: GPL-3.0-or-later
// Answer values as the decoder makes them, for the tables of the decoder and
// of applying answers.
#pragma once

#include <cstdint>
#include <cstdio>

#include "link/answer_decoder.h"

inline Answer record(double temperature, double co2, double humidity) {
  Answer a;
  a.kind = AnswerKind::Record;
  a.record = {temperature, co2, humidity};
  return a;
}

// A record line that could not be read: no values.
inline Answer unreadableRecord() {
  Answer a;
  a.kind = AnswerKind::UnreadableRecord;
  return a;
}

inline Answer identity(const char *identifier, const char *deviceName) {
  Answer a;
  a.kind = AnswerKind::Identity;
  std::snprintf(a.identity.identifier, sizeof a.identity.identifier, "%s", identifier);
  std::snprintf(a.identity.deviceName, sizeof a.identity.deviceName, "%s", deviceName);
  return a;
}

inline Answer status(int32_t valueCount, int32_t sampleRate, char unit, uint32_t startTime) {
  Answer a;
  a.kind = AnswerKind::Status;
  a.status = {valueCount, sampleRate, unit, startTime};
  return a;
}

inline Answer prompt() {
  Answer a;
  a.kind = AnswerKind::Prompt;
  return a;
}
