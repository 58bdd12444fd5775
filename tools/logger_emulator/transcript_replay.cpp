// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript_replay.h"

#include <charconv>
#include <set>

namespace emu {
namespace {

// Turns transcript text into commands with their recorded answers and picks the answer for each
// command that comes in. parseTranscript cuts the text into lines, has chunkOf check each that is
// neither blank nor a comment, and gives up at the first bad one. exchangesOf joins the sent bytes
// into command lines and hangs the received chunks on the latest of them. Replay::answer searches
// that list from the cursor next_ and leaves it just past the match, so a repeated command moves
// on to its next recorded answer; a command with no match leaves the cursor alone.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
      ++at;
    const size_t begin = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t')
      ++at;
    if (at > begin)
      out.push_back(line.substr(begin, at - begin));
  }
  return out;
}

// The whole word must be the number: "12x", a leading "+" or a value too big for T gives nothing.
// A minus sign passes for signed types, so callers check the range themselves.
template <typename T> std::optional<T> number(std::string_view text, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// One chunk line: ms wall-clock dir COMn device count hex... "text"; the text
// only repeats the hex words for a person.
std::optional<WireChunk> chunkOf(std::string_view line, std::string &why) {
  const std::vector<std::string_view> w = words(line);
  if (w.size() < 6) {
    why = "expected time, clock, direction, port, device and byte count";
    return std::nullopt;
  }
  WireChunk chunk;
  const auto ms = number<std::int64_t>(w[0]);
  if (!ms || *ms < 0) {
    why = "bad time '" + std::string(w[0]) + "'";
    return std::nullopt;
  }
  chunk.ms = *ms;
  if (w[2] != ">" && w[2] != "<") {
    why = "direction must be > or <, got '" + std::string(w[2]) + "'";
    return std::nullopt;
  }
  chunk.sent = w[2] == ">";
  const auto port = w[3].substr(0, 3) == "COM" ? number<int>(w[3].substr(3)) : std::nullopt;
  if (!port || *port < 1 || *port > 16) {
    why = "bad port '" + std::string(w[3]) + "'";
    return std::nullopt;
  }
  chunk.port = *port;
  const auto count = number<size_t>(w[5]);
  // The check for six words above keeps this subtraction from wrapping. With 9 words a count of up
  // to 3 passes; words beyond the count are taken as the quoted text and ignored.
  if (!count || *count == 0 || *count > w.size() - 6) {
    why = "bad byte count '" + std::string(w[5]) + "'";
    return std::nullopt;
  }
  for (size_t i = 0; i < *count; ++i) {
    const std::string_view hex = w[6 + i];
    // Two hex digits reach at most FF, so the value fits one byte: "0D" gives 13, a CR.
    const auto byte = hex.size() == 2 ? number<unsigned>(hex, 16) : std::nullopt;
    if (!byte) {
      why = "bad byte '" + std::string(hex) + "'";
      return std::nullopt;
    }
    chunk.bytes += static_cast<char>(*byte);
  }
  return chunk;
}

} // namespace

std::optional<std::vector<WireChunk>> parseTranscript(std::string_view text, std::string &error) {
  std::vector<WireChunk> chunks;
  size_t lineNo = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read: end is npos then, line takes the rest and the
    // emptied text ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
      continue;
    std::string why;
    auto chunk = chunkOf(line, why);
    if (!chunk) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    }
    chunks.push_back(std::move(*chunk));
  }
  return chunks;
}

std::vector<Exchange> exchangesOf(const std::vector<WireChunk> &chunks) {
  std::set<int> answering;
  for (const WireChunk &c : chunks)
    if (!c.sent)
      answering.insert(c.port);

  std::vector<Exchange> exchanges;
  // Kept across chunks, since a command may arrive in pieces: "Q" in one chunk and its CR in the
  // next make one exchange, timed from the second. A command still without a CR at the end is
  // dropped.
  std::string command;     // of the program, up to its CR
  std::int64_t lastMs = 0; // of the command's end or of the last answer chunk
  for (const WireChunk &c : chunks) {
    if (!answering.count(c.port))
      continue;
    if (c.sent) {
      // The logger reads commands as lines ended by CR and ignores LF.
      for (char b : c.bytes) {
        if (b == '\r') {
          exchanges.push_back({command, {}});
          command.clear();
          lastMs = c.ms;
        } else if (b != '\n') {
          command += b;
        }
      }
      continue;
    }
    if (exchanges.empty())
      continue;
    // With the command ended at 1000 ms, chunks at 1030 and 1100 get delays of 30 and 70. A time
    // that runs backwards counts as 0.
    exchanges.back().answers.push_back({c.ms > lastMs ? c.ms - lastMs : 0, c.bytes});
    lastMs = c.ms;
  }
  return exchanges;
}

// Looks at from up to, but not including, to. An empty command can match exactly, never by letter.
std::optional<size_t> Replay::find(std::string_view command, size_t from, size_t to, bool sameLetter) const {
  for (size_t i = from; i < to; ++i) {
    const std::string &recorded = exchanges_[i].command;
    if (sameLetter ? (!recorded.empty() && !command.empty() && recorded[0] == command[0]) : recorded == command)
      return i;
  }
  return std::nullopt;
}

std::vector<ReplayAnswer> Replay::answer(std::string_view command, std::string &note) {
  note.clear();
  std::optional<size_t> at;
  if (next_ < exchanges_.size() && exchanges_[next_].command == command)
    at = next_;
  // An exact match anywhere beats a letter match. With next_ at 3 of 5 exchanges, 3 and 4 are
  // tried, then 0 to 2, first for the whole command and then for its letter.
  for (bool sameLetter : {false, true}) {
    if (!at)
      at = find(command, next_, exchanges_.size(), sameLetter);
    if (!at)
      at = find(command, 0, next_, sameLetter);
  }
  const std::string expected =
      next_ < exchanges_.size() ? "'" + exchanges_[next_].command + "'" : std::string("the end of the transcript");
  if (!at) {
    note = "unexpected command '" + std::string(command) + "' (expected " + expected + "): not in the transcript";
    return {};
  }
  if (*at != next_ || exchanges_[*at].command != command)
    note = "unexpected command '" + std::string(command) + "' (expected " + expected + "): going on with '" +
           exchanges_[*at].command + "' of exchange " + std::to_string(*at + 1);
  // A match further back rewinds the replay: one at index 1 makes index 2 the next expected.
  next_ = *at + 1;
  return exchanges_[*at].answers;
}

} // namespace emu
