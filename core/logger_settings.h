// SPDX-License-Identifier: GPL-3.0-or-later
// The logger settings panel: identifier, sample rate and clock written into the
// logger. The callbacks only prepare a setting; the session controller sends
// it on the next ticks and reports the result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The identifier travels as one blank-separated field of "J" and comes back
// as one field of the identity answer, which holds at most this many
// characters.
constexpr std::size_t IDENTIFIER_LENGTH = 10;

// Why the identifier cannot be written into the logger, as a sentence for the
// user; empty when it can: 1 to 10 printable ASCII characters, none a blank.
// The settings panel and the command line refuse by the same rule.
std::string identifierFault(std::string_view id);

// The menu item: opens the panel.
void LoggerSetting();
// The panel's close box, and its Exit button.
void pSetLoggerCallBack();
void cLogExitCallBack();
// The three buttons, with the field each one sends. An identifier that
// identifierFault refuses is told and not sent.
void setIDCallBack(std::string_view id);
void synPCTimeCallBack();
void setSampleRateCallBack(int seconds);
// The panel's Set Rate: while the logger holds records not yet kept, asks
// first whether to download them instead.
void setSampleRateAskingCallBack(int seconds);
// The user changed the seconds field, or one of hours, minutes and seconds;
// rateShown is the seconds field as it stands, whose whole days the hours,
// minutes and seconds do not show.
void SampleRatecRtcCallBack(int seconds);
void SampleRateHMSCallBack(int hours, int minutes, int seconds, int rateShown);

// The records of the logger's latest download are kept: archived, or saved
// to a file.
void loggerRecordsKept(int records);
// The records the logger announced at its latest connect that are not kept;
// 0 before any connect.
int loggerRecordsNotKept();

// How long the logger's memory lasts at a sample rate, as the panel tells it.
std::string memoryLastsText(int seconds);

// The sample rate the panel offers and local.ini keeps (loggerSetup, which
// only this panel changes).
void offerSampleRate(int seconds);
