// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/logger_settings.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "archive/archive_query.h"
#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "base/fill_text.h"
#include "core/archive_place.h"
#include "core/logger_clock.h"
#include "core/session.h"
#include "core/state.h"
#include "core/texts.h"
#include "data/state.h"
#include "link/protocol.h"
#include "link/state.h"
#include "seams/screen.h"

namespace {

// The panel shows a sample rate as the part of a day it makes: 90000 s is
// 1 h 0 min 0 s there, while the seconds field keeps 90000.
void showClockOf(int seconds) {
  int year, month, day, hour, minute, second;
  cRtc2BRtc(static_cast<uint32_t>(seconds), &year, &month, &day, &hour, &minute, &second);
  windowScreen().setSetupClock(hour, minute, second);
  windowScreen().setSetupMemory(memoryLastsText(seconds));
}

// What every button shows while the session controller sends the command on
// its next ticks until the logger acknowledges it.
void showSettingSent() {
  sessionScreen().showStatusPopup();
  sessionScreen().setStatusPopupText(TEXT_SETTING_SENT);
  sessionScreen().setStatusPopupProgress(0, 0, 0);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

constexpr int kSecondsPerDay = 86400;

// The clock by the last status answer, and its drift by the downloads the
// archive kept of this logger, whose clock was read the same way.
void showLoggerClock() {
  const StatusClock status{logger.statusUtc, logger.statusUtcOffset, logger.eStartTime,
                           announcedRecords(logger.eLengthDatalogger), logger.eSampleRateDatalogger};
  std::string text = loggerClockText(status);
  if (logger.statusUtc > 0 && logger.eIdDatalogger[0] != 0) {
    const ArchiveAccess access = runArchiveToView();
    ClockReadingsResult readings;
    if (access.ok())
      readings = clockReadings(*access.archive, logger.eIdDatalogger);
    // No archive yet is only no downloads yet.
    if (access.ok() ? readings.ok() : access.status == ArchiveStatus::NoArchive)
      text += "\n" + clockDriftText(clockDrift(readings.readings));
    else
      text += "\n" + std::string(TEXT_CLOCK_DRIFT_NO_ARCHIVE);
  }
  windowScreen().setSetupLoggerClock(text);
}

} // namespace

static_assert(IDENTIFIER_LENGTH < sizeof loggerSetup.lpSetId, "an identifier fits lpSetId whole");

std::string identifierFault(std::string_view id) {
  if (id.empty())
    return fillText(TEXT_IDENTIFIER_EMPTY, IDENTIFIER_LENGTH);
  if (std::any_of(id.begin(), id.end(), isBlank))
    return fillText(TEXT_IDENTIFIER_BLANK, IDENTIFIER_LENGTH);
  // A letter outside ASCII is several bytes, which the logger's field would
  // cut inside them.
  if (std::any_of(id.begin(), id.end(), [](char c) { return c < '!' || c > '~'; }))
    return fillText(TEXT_IDENTIFIER_NOT_ASCII, IDENTIFIER_LENGTH);
  if (id.size() > IDENTIFIER_LENGTH)
    return fillText(TEXT_IDENTIFIER_TOO_LONG, id.size(), IDENTIFIER_LENGTH);
  return {};
}

// A logger that answered shows its own identifier and sample rate: the
// values of local.ini would otherwise be sent back to it by a mere Set.
void LoggerSetting() {
  windowScreen().showSetupPanel();
  setupPanelOpened();
  const int rate = dataFlags.loggerConnected ? logger.eSampleRateDatalogger : loggerSetup.lpSampleRate;
  if (dataFlags.loggerConnected)
    windowScreen().setSetupId(logger.eIdDatalogger);
  windowScreen().setSetupSampleRate(rate);
  showClockOf(rate);
  showLoggerClock();
}

void pSetLoggerCallBack() {
  sessionScreen().removeTopPopup();
  setupPanelClosed();
}

void cLogExitCallBack() {
  sessionScreen().removeTopPopup();
  setupPanelClosed();
}

void setIDCallBack(std::string_view id) {
  // Refused before anything is sent: an 11th character would not read back
  // and would take the device name's place, and an empty field makes a
  // command the logger never acknowledges.
  if (const std::string fault = identifierFault(id); !fault.empty()) {
    sendUserMessage(fillText(TEXT_WARNING_LINE, fault), COLOUR_RED);
    sessionScreen().message(TEXT_WARNING, fault);
    return;
  }
  copyText(loggerSetup.lpSetId, std::string(id).c_str());
  startSetting(CMD_SET_ID);
  showSettingSent();
}

void synPCTimeCallBack() {
  // The PC clock is read when the command is built, so every repetition
  // carries the time of that moment.
  startSetting(CMD_CLOCK);
  showSettingSent();
}

std::string memoryLastsText(int seconds) {
  // The logger fills the memory a data set holds, at one record a rate.
  const long long total = static_cast<long long>(std::max(seconds, 0)) * DATASET_RECORDS;
  // The larger unit only from two of it on: "47 hours", never "1 days".
  if (total >= 2 * kSecondsPerDay)
    return fillText(TEXT_MEMORY_LASTS_DAYS, seconds, DATASET_RECORDS, total / kSecondsPerDay,
                    total % kSecondsPerDay / 3600);
  if (total >= 2 * 3600)
    return fillText(TEXT_MEMORY_LASTS_HOURS, seconds, DATASET_RECORDS, total / 3600, total % 3600 / 60);
  return fillText(TEXT_MEMORY_LASTS_MINUTES, seconds, DATASET_RECORDS, total / 60, total % 60);
}

void loggerRecordsKept(int records) {
  copyText(keptRecords.id, logger.eIdDatalogger);
  keptRecords.start = logger.eStartTime;
  keptRecords.records = records;
}

int loggerRecordsNotKept() {
  const int announced = announcedRecords(logger.eLengthDatalogger);
  // Another logger, or the clock set since: a recording none of whose
  // records are kept.
  const bool same = std::string_view(keptRecords.id) == logger.eIdDatalogger && keptRecords.start == logger.eStartTime;
  return std::max(0, announced - (same ? keptRecords.records : 0));
}

void setSampleRateAskingCallBack(int seconds) {
  // A new rate can change how the logger reads out what it holds: whoever
  // has not kept those records yet may download them first.
  if (const int notKept = loggerRecordsNotKept(); notKept > 0) {
    const int answer = sessionScreen().chooseAnswer(TEXT_WARNING, fillText(TEXT_RECORDS_NOT_KEPT, notKept),
                                                    {TEXT_DOWNLOAD_FIRST, TEXT_SET_RATE_ANYWAY});
    if (answer == 0) {
      // The panel closes as its Exit closes it, so that the download is a
      // session of its own.
      cLogExitCallBack();
      cDownloadCallBack();
      return;
    }
    if (answer != 1)
      return;
  }
  setSampleRateCallBack(seconds);
}

void setSampleRateCallBack(int seconds) {
  offerSampleRate(seconds);
  startSetting(CMD_SAMPLE_RATE);
  showSettingSent();
}

void offerSampleRate(int seconds) { loggerSetup.lpSampleRate = seconds; }

void SampleRatecRtcCallBack(int seconds) { showClockOf(seconds); }

// The fields show the part of the rate below a day, so its whole days stay.
void SampleRateHMSCallBack(int hours, int minutes, int seconds, int rateShown) {
  const long long days = rateShown > 0 ? rateShown / kSecondsPerDay : 0;
  const long long total = days * kSecondsPerDay + 3600LL * hours + 60LL * minutes + seconds;
  const int rate = total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : static_cast<int>(total);
  windowScreen().setSetupSampleRate(rate);
  windowScreen().setSetupMemory(memoryLastsText(rate));
}
