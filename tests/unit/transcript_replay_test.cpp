// SPDX-License-Identifier: GPL-3.0-or-later
// The emulator's side of the wire transcript: reading it back byte for byte
// as the recorder wrote it, cutting it into exchanges, and finding the
// exchange for each command the program sends on replay.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "link/wire_transcript.h"
#include "support/fake_serial_io.h"
#include "transcript_replay.h"

using namespace emu;

namespace {

// A transcript is followed here from the recorder to the replay. WireTranscript writes the traffic
// of a fake port to a file, parseTranscript turns the text back into timed chunks or an error,
// exchangesOf groups chunks into commands with their answers, and Replay picks the exchange for an
// incoming command. Each stage is tested on its own input, so a failure points to one stage.
TEST(TranscriptReader, ReadsBackEveryByteValueAndEveryChunkAsRecorded) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("wire.txt").toStdString();
  FakeSerialIo ports;
  ports.present[16] = true;
  // The recorder's clock, moved by hand through the lambda's reference. It and ports are declared
  // before the recorder and so outlive it.
  std::int64_t now = 0;
  WireTranscript recorder(
      ports, [&now] { return now; }, [](int) { return std::string(); });
  ASSERT_TRUE(recorder.start(path));
  ASSERT_TRUE(recorder.open(16, {9600, 0, 8, 1}));
  std::string all;
  for (int b = 0; b < 256; ++b)
    all += static_cast<char>(b);
  // Chunks of 1, 2, 3, ... bytes each way, a millisecond apart.
  std::vector<std::string> sent, received;
  // substr cuts the last piece short: sizes 1 to 22 cover 253 bytes and the 23rd piece holds the
  // remaining 3. No piece exceeds the 64-byte buffer, so one read takes a whole piece.
  for (size_t at = 0, n = 1; at < all.size(); at += n, ++n) {
    const std::string piece = all.substr(at, n);
    ++now;
    recorder.write(16, piece.data(), static_cast<int>(piece.size()));
    sent.push_back(piece);
    // Puts the same bytes into the fake port as incoming data, for the read below to fetch and
    // record.
    ports.receive(16, piece);
    char buffer[64];
    ++now;
    ASSERT_EQ(recorder.read(16, buffer, sizeof buffer), static_cast<int>(piece.size()));
    received.push_back(piece);
  }
  // Recording ends before the file is opened for reading.
  recorder.stop();

  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::string error;
  const auto chunks = parseTranscript(file.readAll().toStdString(), error);
  ASSERT_TRUE(chunks) << error;
  // Each round left one sent and one received chunk. A wrong count stops the test here, before the
  // loop indexes past the end.
  ASSERT_EQ(chunks->size(), 2 * sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    const WireChunk &out = (*chunks)[2 * i], &in = (*chunks)[2 * i + 1];
    EXPECT_TRUE(out.sent && !in.sent) << i;
    EXPECT_EQ(out.bytes, sent[i]) << i;
    EXPECT_EQ(in.bytes, received[i]) << i;
    EXPECT_EQ(out.port, 16);
    // The clock ticks once before the write and once before the read, so round i reads at 2 * i +
    // 2: the first at 1 + 1 = 2 ms.
    EXPECT_EQ(in.ms, static_cast<std::int64_t>(2 * i + 2)) << i;
  }
}

TEST(TranscriptReader, NamesTheLineThatIsNotAChunk) {
  const struct {
    const char *line;
    const char *why;
  } cases[] = {
      {"12 14:30:00.000 > COM3 /dev/x", "expected time"},
      {"x 14:30:00.000 > COM3 /dev/x 1 41 \"A\"", "bad time 'x'"},
      {"-5 14:30:00.000 > COM3 /dev/x 1 41 \"A\"", "bad time '-5'"},
      {"12 14:30:00.000 = COM3 /dev/x 1 41 \"A\"", "direction must be > or <"},
      {"12 14:30:00.000 > COM17 /dev/x 1 41 \"A\"", "bad port 'COM17'"},
      {"12 14:30:00.000 > tty3 /dev/x 1 41 \"A\"", "bad port 'tty3'"},
      {"12 14:30:00.000 > COM3 /dev/x 3 41 42", "bad byte count '3'"},
      {"12 14:30:00.000 > COM3 /dev/x 0 \"\"", "bad byte count '0'"},
      {"12 14:30:00.000 > COM3 /dev/x 2 41 4G \"A?\"", "bad byte '4G'"},
      {"12 14:30:00.000 > COM3 /dev/x 2 41 424 \"A?\"", "bad byte '424'"},
  };
  for (const auto &c : cases) {
    std::string error;
    const std::string text =
        std::string("# header\r\n\n  # note\n1 14:30:00.000 < COM3 /dev/x 1 41 \"A\"\n") + c.line + "\n";
    EXPECT_FALSE(parseTranscript(text, error)) << c.line;
    // rfind from position 0 matches only at the start, so the message may go on after the reason.
    EXPECT_EQ(error.rfind(std::string("line 5: ") + c.why, 0), 0u) << c.line << ": " << error;
  }
}

WireChunk out(std::int64_t ms, int port, std::string bytes) { return {ms, true, port, std::move(bytes)}; }
WireChunk in(std::int64_t ms, int port, std::string bytes) { return {ms, false, port, std::move(bytes)}; }

// The noise and the unanswered port 1 leave no exchange. Port 3's text is cut at "\r" across
// writes, with the "\n" dropped: "M" and "\r\nD\r" become the commands M and D.
TEST(TranscriptExchanges, CommandLinesWithTheAnswersThatFollowOnAnsweringPortsOnly) {
  const std::vector<Exchange> exchanges = exchangesOf({
      in(0, 3, "noise before any command\r\n"),
      out(5, 1, "I\r"), // the search tries an empty port first
      out(10, 3, "I\r"),
      in(40, 3, "ID=QX"),
      in(45, 3, "-314\r\n"),
      out(100, 3, "M"),
      out(101, 3, "\r\nD\r"), // a command cut in two, and two in one write
      in(150, 3, "records\r\n"),
  });
  ASSERT_EQ(exchanges.size(), 3u);
  EXPECT_EQ(exchanges[0].command, "I");
  ASSERT_EQ(exchanges[0].answers.size(), 2u);
  EXPECT_EQ(exchanges[0].answers[0].delayMs, 30);
  EXPECT_EQ(exchanges[0].answers[0].bytes, "ID=QX");
  // A later chunk's delay counts from the chunk before it, 45 - 40, and not from the command; the
  // first one above is 40 - 10.
  EXPECT_EQ(exchanges[0].answers[1].delayMs, 5);
  EXPECT_EQ(exchanges[1].command, "M");
  // D follows M in the same write, so nothing arrived in between and the records belong to D.
  EXPECT_TRUE(exchanges[1].answers.empty());
  EXPECT_EQ(exchanges[2].command, "D");
  ASSERT_EQ(exchanges[2].answers.size(), 1u);
  EXPECT_EQ(exchanges[2].answers[0].delayMs, 49);
}

// The recording I (no answer), I, M, C 100, D; each step a command sent on
// replay, the exchange whose answer it gets (0: none) and whether it is noted.
TEST(TranscriptReplay, AnswersInOrderAndFindsItsWayBackAfterTheUnexpected) {
  // Replay keeps its place in the recording, so each case starts with a new one.
  const auto transcript = [] {
    return Replay({{"I", {}}, {"I", {{0, "i"}}}, {"M", {{0, "m"}}}, {"C 100", {{0, "c"}}}, {"D", {{0, "d"}}}});
  };
  const struct {
    const char *name;
    std::vector<std::string> commands;
    std::string answers; // one letter per command, '-' for none
    std::string noted;   // 'n' where a note is expected, '-' where not
  } cases[] = {
      {"as recorded", {"I", "I", "M", "C 100", "D"}, "-imcd", "-----"},
      {"answered at once, no resend", {"I", "M", "C 100", "D"}, "-mcd", "-n--"},
      {"a clock that differs", {"I", "I", "M", "C 205", "D"}, "-imcd", "---n-"},
      {"a command resent after its answer", {"I", "I", "M", "M", "D"}, "-immd", "---nn"},
      {"connect again from the start", {"I", "I", "M", "I", "I", "M"}, "-im-im", "---n--"},
      {"unknown command", {"X", "I", "I"}, "--i", "n--"},
  };
  for (const auto &c : cases) {
    Replay replay = transcript();
    std::string got, noted;
    for (const std::string &command : c.commands) {
      // Fresh for each command, so an earlier note cannot be counted again.
      std::string note;
      const auto answers = replay.answer(command, note);
      // The first byte is enough, as each recorded answer is a single distinct letter.
      got += answers.empty() ? '-' : answers[0].bytes[0];
      noted += note.empty() ? '-' : 'n';
    }
    EXPECT_EQ(got, c.answers) << c.name;
    EXPECT_EQ(noted, c.noted) << c.name;
  }
}

} // namespace
