// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/answer_apply.h"

#include <QDateTime>

#include "base/bounded_copy.h"
#include "base/fill_text.h"
#include "core/session.h"
#include "core/state.h"
#include "core/texts.h"
#include "data/datasets.h"
#include "data/state.h"
#include "display/ranges.h"
#include "link/command_link.h"
#include "link/protocol.h"
#include "link/state.h"
#include "seams/screen.h"

namespace {

// Timer values left for the controller, which gives up at its time-out: the
// silence a download and a quit command allow, from the line just taken.
constexpr unsigned int DOWNLOAD_SILENCE_START = silenceStart(CMD_DOWNLOAD, SESSION_TIMEOUT_TICKS);
constexpr unsigned int QUIT_SILENCE_START = silenceStart(CMD_QUIT, SESSION_TIMEOUT_TICKS);

// True when the record was the first of data set 0.
bool storeRecord(const RecordAnswer &r) {
  // A logger announcing more than the arrays hold: the surplus is not stored,
  // but the line still counts as an answer, so the download stays paced by the
  // logger. loggedLength then stays short of the records announced and the
  // controller reports the download as failed, keeping the records that fitted.
  // A record line that could not be read still took its interval.
  const int n = dataSets.loggedLength[0];
  const auto position = static_cast<uint32_t>(n + session.outcome.unreadableAfterFirst);
  if (!appendDownloadRecord(r.temperature, r.co2, r.humidity, position,
                            static_cast<uint32_t>(logger.eSampleRateDatalogger)))
    return false;
  GetLogMaxMinVal(r.temperature, r.co2, r.humidity, 0);
  return dataSets.loggedLength[0] == 1;
}

// A record line that could not be read is not stored: it is one of the
// announced records, and it is missing. The records behind it keep their
// own times.
void skipRecord() {
  SessionOutcome &o = session.outcome;
  ++o.unreadable;
  if (dataSets.loggedLength[0] > 0)
    ++o.unreadableAfterFirst;
  else
    delayFirstDownloadRecord(static_cast<uint32_t>(logger.eSampleRateDatalogger)); // the first stored one is later
}

// True when it is the status of a download, which also describes data set 0.
bool storeStatus(const StatusAnswer &s) {
  logger.eLengthDatalogger = s.valueCount;
  logger.eSampleRateDatalogger = s.sampleRate;
  logger.eUnitDatalogger = s.unit;
  logger.eStartTime = s.startTime;
  const QDateTime now = QDateTime::currentDateTime();
  logger.statusUtc = now.toSecsSinceEpoch();
  logger.statusUtcOffset = now.offsetFromUtc();
  if (session.wState != SESSION_DOWNLOAD)
    return false;
  // After "D" the records follow this answer, and it, not the "M" before it,
  // tells what they are: a sample taken in between adds a record, and a full
  // logger that dropped its oldest record starts an interval later.
  downloadStatusArrived({"", s.sampleRate, s.valueCount, s.unit, s.startTime});
  logger.downloadStatusUtc = QDateTime::currentSecsSinceEpoch();
  fileMinMax_Init(0);
  return true;
}

} // namespace

ParserActions applyAnswer(const Answer &answer) {
  ParserActions todo;
  SessionState &s = session;
  const char eCmd = answerLetter(answer.kind);
  // A line that names no kind is never taken, not even while nothing is awaited.
  if (eCmd == 0 || (eCmd != s.ackCmdChar && eCmd != ANSWER_PROMPT))
    return todo;
  // Taken for the status, a prompt would complete a connect or a download
  // with a count of nothing.
  if (answer.kind == AnswerKind::Prompt && s.ackCmdChar == ANSWER_STATUS &&
      (s.wState == SESSION_READ_STATUS || s.wState == SESSION_DOWNLOAD))
    return todo;

  switch (answer.kind) {
  case AnswerKind::Record:
    todo.describeFirstSet = storeRecord(answer.record);
    break;
  case AnswerKind::Identity:
    copyText(logger.eIdDatalogger, answer.identity.identifier);
    copyText(logger.eDeviceName, answer.identity.deviceName);
    break;
  case AnswerKind::Status:
    todo.describeFirstSet = storeStatus(answer.status);
    break;
  case AnswerKind::UnreadableRecord:
    skipRecord();
    break;
  default: // the prompt carries nothing
    break;
  }

  const bool quitting = s.sendCmdChar == CMD_QUIT && (eCmd == ANSWER_RECORD || eCmd == ANSWER_STATUS);
  if (s.sendCmdChar == CMD_DOWNLOAD || quitting) {
    if (quitting) {
      // Quitting: the logger still sends, so ask again after every record,
      // and after its status answer when the quit came before it (the
      // records would follow otherwise).
      s.genTimer = QUIT_SILENCE_START;
      todo.send = CMD_QUIT;
    } else {
      s.genTimer = DOWNLOAD_SILENCE_START;
      copyText(todo.statusText, fillText(TEXT_RECORDS_RECEIVED, dataSets.loggedLength[0]).c_str());
    }
    s.ackCmdChar = ANSWER_RECORD;
    s.sendCmdTimer = RESEND_TICKS;
    // Every record announced is in, or its line came and could not be
    // read: nothing is left to wait for, nor to stop. A download with an
    // unreadable record thus ends when the logger is done, short.
    if (dataSets.loggedLength[0] + s.outcome.unreadable >= announcedRecords(dataSets.eLength[0])) {
      todo.send = 0;
      s.ackCmdChar = 0;
      s.sendCmdChar = 0;
      s.sendCmdTimer = 0;
    }
  } else {
    s.ackCmdChar = 0;
    s.sendCmdChar = 0;
    s.sendCmdTimer = 0;
  }
  return todo;
}

ParserActions eiPaser(std::string_view line) { return applyAnswer(decodeAnswer(line)); }

void parseAnswerLine(std::string_view line) {
  const ParserActions todo = eiPaser(line);
  if (todo.describeFirstSet)
    setFile_description(0);
  if (todo.statusText[0] != '\0')
    sessionScreen().setStatusPopupText(todo.statusText);
  if (todo.send != 0)
    sendSessionCommand(todo.send);
}
