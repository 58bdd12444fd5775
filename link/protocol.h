// SPDX-License-Identifier: GPL-3.0-or-later
// The logger's protocol in one table, as a device driver keeps its table of
// hooks: every command the program sends, the answer it waits for, whether it
// is sent again until that answer comes, and how long the logger may stay
// silent; and the letters its answers begin with. The link builds the
// commands from it, the session waits by it, the settings panel names its
// commands by it.
//
// Every command and every answer is one line ended by CR:
//   "I"                 identity     -> "i <identifier> <device name>"
//   "M"                 status       -> "m <values> <rate s> <unit> <start hi hex> <start lo hex>"
//   "D"                 download     -> the status, then "d <temp/10> <CO2 ppm> <RH/10>" per record
//   "Q"                 quit         -> the logger may still send a record, answered by "Q" again
//   "S <seconds>"       sample rate  -> the status
//   "C <device time>"   clock        -> the prompt ">"
//   "J <identifier> 1"  identifier   -> the identity
#pragma once

constexpr char ANSWER_PROMPT = '>';
constexpr char ANSWER_IDENTITY = 'i';
constexpr char ANSWER_STATUS = 'm';
constexpr char ANSWER_RECORD = 'd';

constexpr char CMD_IDENTITY = 'I';
constexpr char CMD_STATUS = 'M';
constexpr char CMD_DOWNLOAD = 'D';
constexpr char CMD_QUIT = 'Q';
constexpr char CMD_SAMPLE_RATE = 'S';
constexpr char CMD_CLOCK = 'C';
constexpr char CMD_SET_ID = 'J';

// What a command carries behind its letter.
enum class CommandArgument { None, SampleRate, DeviceTime, Identifier };

struct LoggerCommand {
  char letter;
  char answer; // the answer awaited first
  bool resent; // sent again every few ticks until that answer comes
  // 100 ms ticks the logger may stay silent before the session gives up; 0
  // for a command that goes on in the time of the one before it.
  unsigned int silenceTicks;
  CommandArgument argument;
};

inline constexpr LoggerCommand loggerCommands[] = {
    // A connect gets two seconds for both of its questions (the automatic
    // search a round of its own over every port).
    {CMD_IDENTITY, ANSWER_IDENTITY, true, 20, CommandArgument::None},
    {CMD_STATUS, ANSWER_STATUS, true, 0, CommandArgument::None},
    // Sent once: a second "D" would start the records again. The silence
    // counts from the last line that came.
    {CMD_DOWNLOAD, ANSWER_STATUS, false, 80, CommandArgument::None},
    {CMD_QUIT, ANSWER_RECORD, false, 90, CommandArgument::None},
    {CMD_SAMPLE_RATE, ANSWER_STATUS, true, 80, CommandArgument::SampleRate},
    {CMD_CLOCK, ANSWER_PROMPT, true, 80, CommandArgument::DeviceTime},
    {CMD_SET_ID, ANSWER_IDENTITY, true, 80, CommandArgument::Identifier},
};

// The row of a command letter; nullptr for a letter the logger does not know.
constexpr const LoggerCommand *loggerCommand(char letter) {
  for (const LoggerCommand &c : loggerCommands)
    if (c.letter == letter)
      return &c;
  return nullptr;
}
// The answer a command waits for first; 0 for none.
constexpr char awaitedAnswer(char letter) {
  const LoggerCommand *c = loggerCommand(letter);
  return c ? c->answer : 0;
}
// The session's timer value from which a command's silence runs out at
// `timeoutTicks`.
constexpr unsigned int silenceStart(char letter, unsigned int timeoutTicks) {
  const LoggerCommand *c = loggerCommand(letter);
  return c && c->silenceTicks < timeoutTicks ? timeoutTicks - c->silenceTicks : 0;
}
