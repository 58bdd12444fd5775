// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/transcript_command.h"

#include <chrono>

#include "base/fill_text.h"
#include "base/state.h"
#include "core/state.h"
#include "core/texts.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "link/wire_transcript.h"
#include "seams/screen.h"
#include "seams/serial_io.h"

namespace {

// Puts a recorder between the program and its serial layer, and takes it out again. The menu
// command toggles: with no recorder it asks for a file and installs one, otherwise it removes the
// one running. The command, the tick and the program's end all stop through uninstall(), and the
// shared transcript state holds the recorder and its path.
std::int64_t wallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Puts the recorded layer back in place and closes the file. True when
// every line reached the file; otherwise reason says why not.
bool uninstall(std::string &reason) {
  WireTranscript &recorder = *transcript.recorder;
  // Swapped back only while the recorder is the layer in place, so that a different one is not
  // overwritten.
  if (installedSerialIo.io == &recorder)
    installedSerialIo.io = &recorder.recorded();
  recorder.stop();
  reason = recorder.error();
  const bool whole = !recorder.failed();
  // Kept alive until the next recording starts, so a pointer still held to it stays valid.
  transcript.retired = std::move(transcript.recorder);
  transcript.recorder.reset();
  transcript.path.clear();
  return whole;
}

void reportFailure(const std::string &path, const std::string &reason) {
  sendUserMessage(TEXT_TRANSCRIPT_FAILED, COLOUR_RED);
  sessionScreen().message(TEXT_TRANSCRIPT_ERROR, fillText(TEXT_FILE_NOT_WRITTEN, path, reason));
}

void startRecording() {
  const std::string path = sessionScreen().chooseFile(FileDialog::Transcript, TEXT_RECORD_TRANSCRIPT, sLocal.savePath);
  if (path.empty() || !installedSerialIo.io)
    return;
  auto recorder = std::make_shared<WireTranscript>(*installedSerialIo.io, wallClockMs, portDevicePath);
  // Started before it is installed: a file that cannot be opened leaves the serial layer as it
  // was.
  if (!recorder->start(path)) {
    reportFailure(path, recorder->error());
    return;
  }
  transcript.retired.reset();
  transcript.recorder = std::move(recorder);
  transcript.path = path;
  installedSerialIo.io = transcript.recorder.get();
  sendUserMessage(fillText(TEXT_TRANSCRIPT_RECORDING, path), COLOUR_BLUE);
}

} // namespace

bool wireTranscriptRecording() { return transcript.recorder != nullptr; }

void WireTranscriptCallBack() {
  if (!transcript.recorder) {
    startRecording();
    return;
  }
  // Copied first, as uninstall() clears transcript.path.
  const std::string path = transcript.path;
  std::string reason;
  if (uninstall(reason))
    sendUserMessage(fillText(TEXT_TRANSCRIPT_SAVED, path), COLOUR_BLUE);
  else
    reportFailure(path, reason);
}

void wireTranscriptTick() {
  if (!transcript.recorder || !transcript.recorder->failed())
    return;
  const std::string path = transcript.path;
  std::string reason;
  // Ended before the report, so a tick while the message is open finds no recorder and reports
  // nothing twice.
  uninstall(reason);
  reportFailure(path, reason);
}

void endWireTranscript() {
  std::string reason;
  if (transcript.recorder)
    uninstall(reason);
}
