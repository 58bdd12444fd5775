// SPDX-License-Identifier: GPL-3.0-or-later
// Every golden capture (tests/fixtures/captures) played back through the
// logic: the wire transcript of a real press of the Download button, beside
// the data file that File > Save wrote after it and the session's outcome.
// The replay must send the commands the program sent then and come to the
// same data file and the same outcome, with what the logger sent after the
// session had ended (a late record after a time-out) delivered too. A
// capture added to the folder is replayed with the others; its README says
// how each was made.
//
// Time is the test's own: the session's 100 ms ticks, the received chunks
// and the line-quiet second fall on one clock in the order they are due, so a
// stall or a silence replays as it happened and costs nothing. A chunk is due
// as long after the command before it as it came on the wire, counted from
// when the replayed session sent that command: a timer tick a few
// milliseconds late in the recorded run then cannot put an answer in front
// of the command it answers.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/state.h"
#include "core/session.h"
#include "core/state.h"
#include "data/datasets.h"
#include "link/state.h"
#include "support/file_contents.h"
#include "support/golden_capture.h"
#include "support/logic_fixture.h"
#include "transcript_replay.h"

namespace {

const std::string kCaptures = std::string(FIXTURES_DIR) + "/captures";

// The folder's captures by name, each with its .txt and .outcome beside it.
std::vector<std::string> captureNames() {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(kCaptures))
    if (entry.path().extension() == ".capture")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

constexpr std::int64_t kTickMs = 100;
// What the Qt adapter waits before its line-quiet callback.
constexpr std::int64_t kLineQuietMs = 1000;

// Plays the logger's side of a transcript into the fake port while the
// session runs, and notes what the session sent back.
class WireReplay {
public:
  WireReplay(const std::vector<emu::WireChunk> &chunks, FakeSerialIo &io, int port) : io_(io), port_(port) {
    std::int64_t lastSentMs = 0;
    for (const emu::WireChunk &c : chunks) {
      if (c.sent) {
        sentInCapture.push_back(c.bytes);
        lastSentMs = c.ms;
      } else {
        // Bytes before any command: counted from the start of the recording.
        answers_.push_back({static_cast<int>(sentInCapture.size()) - 1, c.ms - lastSentMs, c.bytes});
      }
    }
    quietStarts_ = io_.quietStarts[port_];
  }

  // Runs until the session is over and the logger has sent all it sent on
  // the wire, what came after the session's end included; fails after
  // limitMs of the test's clock.
  void run(std::int64_t limitMs) {
    observe();
    while (sessionRunning() || delivered_ < answers_.size()) {
      const std::optional<std::int64_t> answerAt = nextAnswerDue();
      if (!sessionRunning() && !answerAt) {
        ADD_FAILURE() << "the logger answered command " << answers_[delivered_].after + 1
                      << " of the capture, which the session never sent";
        return;
      }
      if (answerAt && *answerAt <= nextTick_ && (!quietAt_ || *answerAt <= *quietAt_)) {
        now_ = *answerAt;
        io_.receive(port_, answers_[delivered_++].bytes);
      } else if (quietAt_ && *quietAt_ <= nextTick_) {
        now_ = *quietAt_;
        quietAt_.reset();
        io_.passQuietSecond(port_);
      } else {
        now_ = nextTick_;
        nextTick_ += kTickMs;
        timeTickCallBack();
      }
      observe();
      if (!endTick && !sessionRunning())
        endTick = session.tick100msCnt;
      ASSERT_LE(now_, limitMs) << "the replay did not end";
    }
  }

  // The tick on which the session ended.
  std::optional<unsigned> endTick;

  std::vector<std::string> sentInCapture;

private:
  struct Answer {
    int after;          // the command it follows, by its place among those sent; -1: none
    std::int64_t delay; // ms after that command
    std::string bytes;
  };

  std::optional<std::int64_t> nextAnswerDue() const {
    if (delivered_ == answers_.size())
      return std::nullopt;
    const Answer &a = answers_[delivered_];
    if (a.after < 0)
      return std::max(a.delay, now_);
    // The logger answers only what it was sent.
    if (a.after >= static_cast<int>(sentAt_.size()))
      return std::nullopt;
    return std::max(sentAt_[static_cast<std::size_t>(a.after)] + a.delay, now_);
  }

  // What the last step did: the commands it wrote, and the line-quiet
  // deadline it started or stopped.
  void observe() {
    while (sentAt_.size() < io_.writes.size())
      sentAt_.push_back(now_);
    if (io_.quietStarts[port_] != quietStarts_) {
      quietStarts_ = io_.quietStarts[port_];
      quietAt_ = now_ + kLineQuietMs;
    }
    if (!io_.quietArmed[port_])
      quietAt_.reset();
  }

  FakeSerialIo &io_;
  const int port_;
  std::vector<Answer> answers_;
  std::size_t delivered_ = 0;
  std::vector<std::int64_t> sentAt_;
  std::int64_t now_ = 0;
  std::int64_t nextTick_ = kTickMs;
  std::optional<std::int64_t> quietAt_;
  int quietStarts_ = 0;
};

// Where two texts part, by line: a data file of thousands of records is not
// printed whole.
std::string firstDifference(const std::string &got, const std::string &want) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < got.size() && i < want.size() && got[i] == want[i]; ++i)
    if (got[i] == '\n') {
      ++line;
      start = i + 1;
    }
  const auto lineAt = [start](const std::string &text) {
    return start >= text.size() ? std::string("(end of text)") : text.substr(start, text.find('\n', start) - start);
  };
  return "line " + std::to_string(line) + ": got \"" + lineAt(got) + "\", the golden file has \"" + lineAt(want) + "\"";
}

class GoldenCapture : public LogicTest, public ::testing::WithParamInterface<std::string> {
protected:
  GoldenCapture() { startAutomatically = false; }
};

TEST_P(GoldenCapture, ReplayGivesTheRecordedDataFileAndOutcome) {
  const std::string base = kCaptures + "/" + GetParam();
  for (const char *golden : {".txt", ".outcome"})
    ASSERT_TRUE(std::filesystem::exists(base + golden)) << "no " << golden << " beside the capture";
  std::string error;
  const auto chunks = emu::parseTranscript(contents(base + ".capture"), error);
  ASSERT_TRUE(chunks) << error;
  ASSERT_FALSE(chunks->empty());
  const int port = chunks->front().port;
  for (const emu::WireChunk &c : *chunks)
    ASSERT_EQ(c.port, port) << "one port per capture";

  // As record-capture runs the session: its settings, its clock, the port
  // opened before the button is pressed.
  writeIni(kCaptureSettings);
  startProgram();
  deviceClock.pcLocalTime = captureClock;
  selectFakePort(port);
  ports.COMPortOpened = true;

  WireReplay replay(*chunks, fakePorts, port);
  cDownloadCallBack();
  ASSERT_NO_FATAL_FAILURE(replay.run(chunks->back().ms + 60000));

  EXPECT_EQ(fakePorts.commands(port), replay.sentInCapture) << "the commands sent on the wire";
  ASSERT_TRUE(replay.endTick);
  EXPECT_EQ(captureOutcomeText(session.outcome, fakeScreen.statusLine, *replay.endTick), contents(base + ".outcome"));
  const std::string dataFile = buildDataFileText(), golden = contents(base + ".txt");
  EXPECT_TRUE(dataFile == golden) << firstDifference(dataFile, golden);
}

INSTANTIATE_TEST_SUITE_P(Captures, GoldenCapture, ::testing::ValuesIn(captureNames()),
                         [](const auto &info) { return info.param; });

} // namespace
