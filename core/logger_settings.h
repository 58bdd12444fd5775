// The logger settings panel: identifier, sample rate and clock written into the
// logger. The callbacks only prepare a setting; the session controller sends
// it on the next ticks and reports the result.
#pragma once

#include <string_view>

// The menu item: opens the panel.
void LoggerSetting();
// The panel's close box, and its Exit button.
void pSetLoggerCallBack();
void cLogExitCallBack();
// The three buttons, with the field each one sends.
void setIDCallBack(std::string_view id);
void synPCTimeCallBack();
void setSampleRateCallBack(int seconds);
// The user changed the seconds field, or one of hours, minutes and seconds.
void SampleRatecRtcCallBack(int seconds);
void SampleRateHMSCallBack(int hours, int minutes, int seconds);
