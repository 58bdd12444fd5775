#include "core/logger_settings.h"

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "core/screen.h"
#include "core/state.h"
#include "link/state.h"
#include <cstdint>

namespace {

// The panel shows a sample rate as the part of a day it makes: 90000 s is
// 1 h 0 min 0 s there, while the seconds field keeps 90000.
void showClockOf(int seconds) {
  int year, month, day, hour, minute, second;
  cRtc2BRtc(static_cast<uint32_t>(seconds), &year, &month, &day, &hour, &minute, &second);
  windowScreen().setSetupClock(hour, minute, second);
}

// What every button leaves for the session controller, which sends the
// command on its next ticks until the logger acknowledges it.
void prepareSetting() {
  session.wState = SESSION_SETUP_SEND;
  session.outcome = {};
  sessionScreen().showStatusPopup();
  sessionScreen().setStatusPopupText("Setting...");
  sessionScreen().setStatusPopupProgress(0, 0, 0);
}

void sendOnNextTick(char letter) {
  session.genTimer = 20;
  session.sendCmdChar = letter;
  session.sendCmdTimer = 0;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

void LoggerSetting() {
  windowScreen().showSetupPanel();
  session.wState = SESSION_SETUP;
  windowScreen().setSetupSampleRate(loggerSetup.lpSampleRate);
  showClockOf(loggerSetup.lpSampleRate);
}

void pSetLoggerCallBack() {
  sessionScreen().removeTopPopup();
  session.wState = SESSION_IDLE;
}

void cLogExitCallBack() {
  sessionScreen().removeTopPopup();
  session.wState = SESSION_IDLE;
}

void setIDCallBack(std::string_view id) {
  prepareSetting();
  // The identifier travels as one field of the command: it ends at the first
  // blank and is cut to what the logger keeps.
  char text[sizeof loggerSetup.lpSetId];
  std::size_t n = 0;
  for (char c : id) {
    if (isBlank(c) || c == '\0' || n + 1 >= sizeof text)
      break;
    text[n++] = c;
  }
  text[n] = '\0';
  copyText(loggerSetup.lpSetId, text);
  sendOnNextTick('J');
}

void synPCTimeCallBack() {
  prepareSetting();
  // The PC clock is read when the command is built, so every repetition
  // carries the time of that moment.
  sendOnNextTick('C');
}

void setSampleRateCallBack(int seconds) {
  prepareSetting();
  loggerSetup.lpSampleRate = seconds;
  sendOnNextTick('S');
}

void SampleRatecRtcCallBack(int seconds) { showClockOf(seconds); }

void SampleRateHMSCallBack(int hours, int minutes, int seconds) {
  const long long total = 3600LL * hours + 60LL * minutes + seconds;
  windowScreen().setSetupSampleRate(total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : static_cast<int>(total));
}
