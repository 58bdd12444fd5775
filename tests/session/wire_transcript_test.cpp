// SPDX-License-Identifier: GPL-3.0-or-later
// The wire transcript: the recorder in front of the fake ports, with a clock
// the test moves, and the menu command that puts it in place and takes it
// out again. The file is read back with the emulator's own reader.
#include <QFile>
#include <gtest/gtest.h>
#include <string>

#include "core/state.h"
#include "core/transcript_command.h"
#include "link/wire_transcript.h"
#include "seams/screen.h"
#include "seams/serial_io.h"
#include "support/file_size_limit.h"
#include "support/logic_fixture.h"
#include "transcript_replay.h"

namespace {

// Runs a recorder wrapped round the fake ports, first called directly and then installed by the
// menu command, and checks both what reached the port and what the file parses back to. In the
// direct tests time moves only when a test adds to now. In the command tests the recorder sits in
// installedSerialIo.io, so port calls have to go through serialIo() to be recorded. A file that
// cannot be read gives empty text, the same as an empty file.
std::string fileText(const std::string &path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A parse error fails the test with the parser's message but does not end it. The caller then gets
// an empty vector, so it must assert the size before it indexes.
std::vector<emu::WireChunk> chunksIn(const std::string &path) {
  std::string error;
  const auto chunks = emu::parseTranscript(fileText(path), error);
  EXPECT_TRUE(chunks) << error;
  return chunks ? *chunks : std::vector<emu::WireChunk>();
}

class WireTranscriptTest : public LogicTest {
protected:
  // Set in the constructor because gtest runs SetUp, where the fixture starts things, only
  // afterwards.
  WireTranscriptTest() { startAutomatically = false; }

  std::string path() const { return programDir.filePath("wire.txt").toStdString(); }

  // In milliseconds. The recorder's clock reads this field afresh on each call, so adding to it
  // moves time for the recorder.
  std::int64_t now = 1709735400000; // 2024-03-06 14:30:00 UTC
  // Port 3's device name holds a space so that the file has to escape it; every other port gives
  // /dev/ttyS9.
  WireTranscript recorder{
      fakePorts, [this] { return now; },
      [](int port) { return port == 3 ? std::string("/dev/my logger") : std::string("/dev/ttyS9"); }};
};

TEST_F(WireTranscriptTest, RecordsEveryByteBothWaysWithPortAndTime) {
  fakePorts.present[3] = fakePorts.present[5] = true;
  ASSERT_TRUE(recorder.start(path())) << recorder.error();
  ASSERT_TRUE(recorder.open(3, {9600, 0, 8, 1}));
  ASSERT_TRUE(recorder.open(5, {9600, 0, 8, 1}));

  now += 12;
  recorder.write(3, "I\r", 2);
  // Every kind of byte the line can carry: NUL, CR, LF, quote, backslash, high bytes.
  const std::string answer("ID=QX\0\r\n\"\\\x7F\x80\xFF", 13);
  // The bytes arrive at 12 ms but are read later. A chunk takes the time of the read, so the first
  // one is stamped 12 + 30 = 42, and the buffer of 8 splits the 13 bytes into 8 and 5.
  fakePorts.receive(3, answer);
  now += 30;
  char buffer[8];
  ASSERT_EQ(recorder.read(3, buffer, 8), 8);
  EXPECT_EQ(std::string(buffer, 8), answer.substr(0, 8)) << "the caller gets the bytes unchanged";
  now += 5;
  ASSERT_EQ(recorder.read(3, buffer, 8), 5);
  ASSERT_EQ(recorder.read(3, buffer, 8), 0) << "nothing read, nothing recorded";
  now += 1000;
  recorder.write(5, "M\r", 2);
  recorder.stop();

  ASSERT_EQ(fakePorts.written(3), "I\r") << "writes still reach the port";
  ASSERT_EQ(fakePorts.written(5), "M\r");
  const std::vector<emu::WireChunk> chunks = chunksIn(path());
  // Two writes and two reads that returned bytes make four; opening a port adds no chunk. The
  // assertion is fatal because the loop below indexes expected by chunk number.
  ASSERT_EQ(chunks.size(), 4u);
  // Times count from the start of the recording: 12, 12 + 30 = 42, 42 + 5 = 47, 47 + 1000 = 1047.
  const struct {
    std::int64_t ms;
    bool sent;
    int port;
    std::string bytes;
  } expected[] = {{12, true, 3, "I\r"},
                  {42, false, 3, answer.substr(0, 8)},
                  {47, false, 3, answer.substr(8)},
                  {1047, true, 5, "M\r"}};
  for (size_t i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i].ms, expected[i].ms) << i;
    EXPECT_EQ(chunks[i].sent, expected[i].sent) << i;
    EXPECT_EQ(chunks[i].port, expected[i].port) << i;
    EXPECT_EQ(chunks[i].bytes, expected[i].bytes) << i;
  }

  // A person reads the same line: port, device as one word, the text escaped.
  const std::string text = fileText(path());
  // A result of 0 from rfind means the text begins with this. The check stops at the T and leaves
  // the time of day open.
  EXPECT_EQ(text.rfind("# Ventarium " VENTARIUM_VERSION " wire transcript, started 2024-03-06T", 0), 0u) << text;
  // After the device come the byte count, the bytes in hex and the escaped text. The space in the
  // name is written \x20, since a bare one would split the field.
  EXPECT_NE(text.find("< COM3 /dev/my\\x20logger 8 49 44 3D 51 58 00 0D 0A \"ID=QX\\x00\\r\\n\"\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find(" 5 22 5C 7F 80 FF \"\\\"\\\\\\x7F\\x80\\xFF\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("COM5 /dev/ttyS9 opened"), std::string::npos) << text;
}

TEST_F(WireTranscriptTest, AFileThatCannotBeOpenedIsRefused) {
  // The parent folder is missing, so opening fails whatever rights the user running the test has.
  EXPECT_FALSE(recorder.start(programDir.filePath("no/such/folder/wire.txt").toStdString()));
  EXPECT_FALSE(recorder.error().empty());
}

// The menu command, over the ports installed by the fixture.
TEST_F(WireTranscriptTest, TheCommandPutsTheRecorderInPlaceAndTakesItOut) {
  fakeScreen.chosenFile = path();
  WireTranscriptCallBack();
  ASSERT_EQ(fakeScreen.dialogs.size(), 1u);
  EXPECT_EQ(fakeScreen.dialogs[0].kind, FileDialog::Transcript);
  EXPECT_TRUE(wireTranscriptRecording());
  EXPECT_EQ(fakeScreen.statusLine, "Recording wire transcript to " + path());
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_BLUE);
  // Fatal, because with the fake ports still installed the calls below would bypass the recorder.
  ASSERT_NE(installedSerialIo.io, &fakePorts);

  fakePorts.present[3] = true;
  serialIo().open(3, {9600, 0, 8, 1});
  serialIo().write(3, "D\r", 2);
  // The same command ends a recording that is under way.
  WireTranscriptCallBack();
  EXPECT_FALSE(wireTranscriptRecording());
  EXPECT_EQ(installedSerialIo.io, &fakePorts) << "the real layer is back";
  EXPECT_EQ(fakeScreen.statusLine, "Wire transcript saved: " + path());
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_BLUE);
  EXPECT_TRUE(fakeScreen.boxes.empty());
  EXPECT_EQ(fakePorts.written(3), "D\r");
  const std::vector<emu::WireChunk> chunks = chunksIn(path());
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks[0].bytes, "D\r");

  // Cancelled: nothing starts, nothing is said.
  fakeScreen.chosenFile.clear();
  WireTranscriptCallBack();
  EXPECT_FALSE(wireTranscriptRecording());
  EXPECT_EQ(installedSerialIo.io, &fakePorts);
  // Still the text of the earlier save, which shows that cancelling left the line alone.
  EXPECT_EQ(fakeScreen.statusLine, "Wire transcript saved: " + path());
}

TEST_F(WireTranscriptTest, AFileThatCannotBeOpenedIsReportedAndNothingRecords) {
  fakeScreen.chosenFile = programDir.filePath("no/such/folder/wire.txt").toStdString();
  WireTranscriptCallBack();
  EXPECT_FALSE(wireTranscriptRecording());
  EXPECT_EQ(installedSerialIo.io, &fakePorts);
  EXPECT_EQ(fakeScreen.statusLine, "Wire transcript failed!");
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_RED);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_EQ(fakeScreen.boxes[0].title, "Wire Transcript Error!");
  EXPECT_EQ(fakeScreen.boxes[0].text.rfind(fakeScreen.chosenFile + "\n\n", 0), 0u) << fakeScreen.boxes[0].text;
}

// A full disk mid-session: the port calls go on untouched, and the report
// waits for the next tick rather than opening a box inside a reception.
TEST_F(WireTranscriptTest, AFailedWriteStopsRecordingAndIsReportedOnTheNextTick) {
  fakeScreen.chosenFile = path();
  WireTranscriptCallBack();
  ASSERT_TRUE(wireTranscriptRecording());
  fakePorts.present[3] = true;
  serialIo().open(3, {9600, 0, 8, 1});
  {
    // Measured from what is already in the file, so the 100 bytes leave room for some of the 20
    // writes but not all. The block ends before the tick, so the report is made without the limit.
    const FileSizeLimit limit(static_cast<rlim_t>(fileText(path()).size()) + 100);
    for (int i = 0; i < 20; ++i)
      serialIo().write(3, "D\r", 2);
  }
  EXPECT_EQ(fakePorts.writes.size(), 20u) << "every write reached the port";
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_BLUE) << "nothing said inside the port call";
  EXPECT_TRUE(fakeScreen.boxes.empty());

  // The tick takes the recorder out as well as reporting the failure.
  wireTranscriptTick();
  EXPECT_FALSE(wireTranscriptRecording());
  EXPECT_EQ(installedSerialIo.io, &fakePorts);
  EXPECT_EQ(fakeScreen.statusLine, "Wire transcript failed!");
  EXPECT_EQ(fakeScreen.statusLineColour, COLOUR_RED);
  ASSERT_EQ(fakeScreen.boxes.size(), 1u);
  EXPECT_NE(fakeScreen.boxes[0].text.find(path()), std::string::npos);

  // What reached the file before the disk filled is still a transcript.
  const std::string text = fileText(path());
  std::string error;
  // The limit can cut the last line short, so only text up to the last newline is parsed. With no
  // newline, npos + 1 wraps to 0 and the text is empty.
  const auto chunks = emu::parseTranscript(text.substr(0, text.rfind('\n') + 1), error);
  ASSERT_TRUE(chunks) << error;
  EXPECT_GE(chunks->size(), 1u);
  // Fewer than 20 proves the limit struck during the loop.
  EXPECT_LT(chunks->size(), 20u);
}

} // namespace
