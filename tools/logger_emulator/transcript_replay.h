// SPDX-License-Identifier: GPL-3.0-or-later
// Playing the logger's side of a wire transcript that the PC program recorded
// (Logger > Record wire transcript...; the format is described beside the
// recorder, link/wire_transcript.h): each command the program sends is
// answered with the bytes the logger sent after it, chunk by chunk, with the
// recorded pauses. No I/O here: the emulator's main loop does the waiting
// and the writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

// One line of a transcript: bytes handed over in one piece.
struct WireChunk {
  std::int64_t ms = 0; // since the recording started
  bool sent = false;   // by the program to the logger; else received from it
  int port = 0;        // COMn
  std::string bytes;
};

// The chunks of a transcript, in order. Comments and blank lines are skipped;
// a line that is not a chunk makes it fail, error saying "line N: why".
std::optional<std::vector<WireChunk>> parseTranscript(std::string_view text, std::string &error);

struct ReplayAnswer {
  std::int64_t delayMs = 0; // after the command, or after the previous answer chunk
  std::string bytes;
};

// A command line the program sent (without its CR) and what the logger
// answered before the next one.
struct Exchange {
  std::string command;
  std::vector<ReplayAnswer> answers;
};

// The exchanges of a transcript. Only ports on which the logger answered at
// all count: the automatic search's tries on empty ports are left out, since
// the replay serves one port, wherever the program first looks. Bytes the
// logger sent before any command are dropped.
std::vector<Exchange> exchangesOf(const std::vector<WireChunk> &chunks);

class Replay {
public:
  explicit Replay(std::vector<Exchange> exchanges) : exchanges_(std::move(exchanges)) {}

  // The answer to a command line from the program. The next exchange when it
  // holds this command; otherwise the next one, or failing that the first one
  // from the start, that holds exactly this command, then one with the same
  // command letter (a clock or an identifier that differs from the recorded
  // one). note then says what was unexpected. Empty when the transcript has
  // no such command, or recorded no answer to it.
  std::vector<ReplayAnswer> answer(std::string_view command, std::string &note);
  // Exchanges played so far, up to the last one matched.
  size_t position() const { return next_; }
  size_t size() const { return exchanges_.size(); }

private:
  std::optional<size_t> find(std::string_view command, size_t from, size_t to, bool sameLetter) const;

  std::vector<Exchange> exchanges_;
  size_t next_ = 0;
};

} // namespace emu
