// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/wire_transcript.h"

#include <QDateTime>
#include <cstdio>

namespace {

// The words of the file, never texts for people: the logger emulator's
// --replay reads the file, and a translation must not change what it reads.
constexpr const char *kHeaderStart = "# Ventarium " VENTARIUM_VERSION " wire transcript, started ";
constexpr const char *kColumns = "# ms wall-clock dir(> sent, < received) port device count hex... \"text\"\n";
constexpr const char *kOpened = "opened";
constexpr const char *kClosed = "closed";
constexpr const char *kNoDevice = "-";

void hexByte(std::string &out, unsigned char c) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // The unsigned argument keeps the shift within 0..15, so both halves index the table: byte 0x0D
  // gives "0D".
  out += digits[c >> 4];
  out += digits[c & 0xF];
}

// The device path as one word.
std::string deviceWord(const std::string &path) {
  if (path.empty())
    return kNoDevice;
  std::string word;
  for (unsigned char c : path) {
    if (c > 0x20 && c < 0x7F && c != '\\' && c != '"') {
      word += static_cast<char>(c);
    } else {
      word += "\\x";
      hexByte(word, c);
    }
  }
  return word;
}

} // namespace

// The wrapped port layer is held by reference and must outlive this object.
WireTranscript::WireTranscript(SerialIo &recorded, Clock clock, DeviceName deviceName)
    : recorded_(recorded), clock_(std::move(clock)), deviceName_(std::move(deviceName)) {}

bool WireTranscript::start(const std::string &path) {
  stop();
  failed_ = false;
  error_.clear();
  file_.setFileName(QString::fromLocal8Bit(path));
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    error_ = file_.errorString().toLocal8Bit().toStdString();
    return false;
  }
  startMs_ = clock_();
  recording_ = true;
  // With the offset from UTC, so that the wall-clock times below can be
  // matched to the logger's own clock.
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(startMs_);
  const QString started = local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
  put(kHeaderStart + started.toStdString() + "\n" + kColumns);
  if (failed_) {
    recording_ = false;
    return false;
  }
  return true;
}

// Does nothing when no recording runs, which includes one that put ended after a failed write, so
// repeated calls do no harm.
void WireTranscript::stop() {
  if (!recording_)
    return;
  recording_ = false;
  if (!file_.flush() && !failed_) {
    failed_ = true;
    error_ = file_.errorString().toLocal8Bit().toStdString();
  }
  file_.close();
}

bool WireTranscript::open(int port, const LineSettings &settings) {
  const bool opened = recorded_.open(port, settings);
  if (opened)
    note(port, kOpened);
  return opened;
}

void WireTranscript::close(int port) {
  recorded_.close(port);
  note(port, kClosed);
}

void WireTranscript::write(int port, const char *bytes, int count) {
  // Recorded before it goes out: the answer may arrive before write returns.
  chunk('>', port, bytes, count);
  recorded_.write(port, bytes, count);
}

int WireTranscript::read(int port, char *buffer, int max) {
  const int got = recorded_.read(port, buffer, max);
  // Recorded after the call, since only then are the bytes known; chunk skips a count of 0 or a
  // negative error.
  chunk('<', port, buffer, got);
  return got;
}

// "ms wall-clock [dir] COMn device ". A wall clock set back during the
// recording never makes the time run backwards from the start.
std::string WireTranscript::prefix(int port, const char *direction) const {
  const std::int64_t now = clock_();
  const std::int64_t ms = now > startMs_ ? now - startMs_ : 0;
  const QString wall = QDateTime::fromMSecsSinceEpoch(now).toString("HH:mm:ss.zzz");
  // The longest head takes 51 bytes: 19 digits, 12 for the time, 2 for the direction, 14 for the
  // port, three spaces and the terminator. The device name has no such bound, so it is appended
  // outside.
  char head[64];
  std::snprintf(head, sizeof head, "%8lld %s %sCOM%d ", static_cast<long long>(ms), wall.toLatin1().constData(),
                direction, port);
  return head + deviceWord(deviceName_(port)) + ' ';
}

void WireTranscript::chunk(char direction, int port, const char *bytes, int count) {
  if (!recording_ || count <= 0)
    return;
  std::string line = prefix(port, direction == '>' ? "> " : "< ");
  // Sending the command D with its CR ends the line with: 2 44 0D "D\r".
  line += std::to_string(count);
  for (int i = 0; i < count; ++i) {
    line += ' ';
    hexByte(line, static_cast<unsigned char>(bytes[i]));
  }
  line += " \"";
  for (int i = 0; i < count; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r') {
      line += "\\r";
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\\' || c == '"') {
      // Escaping the backslash keeps a backslash followed by the letter r apart from a real CR.
      line += '\\';
      line += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      line += static_cast<char>(c);
    } else {
      line += "\\x";
      hexByte(line, c);
    }
  }
  line += "\"\n";
  put(line);
}

void WireTranscript::note(int port, const char *what) {
  if (!recording_)
    return;
  std::string line = "# " + prefix(port, "");
  line += what;
  line += '\n';
  put(line);
}

// Every line reaches the file at once, one write each, so that a crash
// loses nothing already on the wire.
void WireTranscript::put(const std::string &line) {
  // The first failure ends the recording but not the port traffic; later lines are dropped, and
  // the error is kept until the next start.
  if (failed_)
    return;
  const auto length = static_cast<qint64>(line.size());
  if (file_.write(line.data(), length) == length && file_.flush())
    return;
  failed_ = true;
  error_ = file_.errorString().toLocal8Bit().toStdString();
  recording_ = false;
  file_.close();
}
