// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/command_link.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/device_clock.h"
#include "link/answer_decoder.h"
#include "link/protocol.h"
#include "link/serial_ports.h"
#include "link/state.h"
#include "seams/serial_io.h"

void setLineHandler(LineHandler handler) { commandLink.lineHandler = handler; }

void resetReception() {
  commandLink.framer.clear();
  commandLink.partLeftWaiting = false;
  if (ports.portNo >= 1 && ports.portNo <= 16)
    serialIo().stopLineQuiet(ports.portNo);
}

void sendCommand(char letter, const CommandValues &values) {
  const LoggerCommand *command = loggerCommand(letter);
  if (!command)
    return;
  int length = 0;
  switch (command->argument) {
  case CommandArgument::None:
    length = std::snprintf(commandLink.txBuf, sizeof commandLink.txBuf, "%c\r", letter);
    break;
  case CommandArgument::SampleRate:
    length = std::snprintf(commandLink.txBuf, sizeof commandLink.txBuf, "%c %d\r", letter, values.sampleRate);
    break;
  case CommandArgument::Identifier:
    length = std::snprintf(commandLink.txBuf, sizeof commandLink.txBuf, "%c %s %d\r", letter,
                           values.identifier ? values.identifier : "", 1);
    break;
  case CommandArgument::DeviceTime: {
    // The clock is read once: a date and a time read apart would set the
    // logger a day ahead across midnight. The date is written in the
    // configured order and parsed back in the same order, so the value does
    // not depend on the order.
    const std::tm now = deviceClock.pcLocalTime();
    char time[12];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    char date[12];
    std::snprintf(date, sizeof date, "%s", dateStrOf(now).c_str());
    uint32_t rtc = 0;
    if (rtc2CRtc(date, time, &rtc) != 0) {
      // A PC clock outside 2000..2099 cannot be expressed: send nothing rather
      // than set the logger to a wrong time; the setting then fails visibly.
      length = 0;
      break;
    }
    commandLink.rtcValue = static_cast<int32_t>(rtc);
    length = std::snprintf(commandLink.txBuf, sizeof commandLink.txBuf, "%c %d\r", letter, commandLink.rtcValue);
    break;
  }
  }
  if (length > 0)
    txCommand(commandLink.txBuf, length);
}

void txCommand(const char *text, int length) {
  const int port = ports.portNo;
  if (port < 1 || port > 16)
    return;
  checkPortHealth(port);
  SerialIo &io = serialIo();
  // Whatever is still queued belongs to an earlier exchange.
  io.clear(port);
  resetReception();
  io.write(port, text, length);
}

// Hands the line in rxBuf to the line handler.
static void parseLine() {
  if (commandLink.lineHandler)
    commandLink.lineHandler(std::string_view(commandLink.rxBuf, static_cast<std::size_t>(commandLink.rxLen)));
}

// The second of grace belongs to the line being received: it starts with the
// line's first byte and is not pushed back by more of the same line, so a
// logger trickling bytes without a CR cannot hold a line forever. An adapter
// hands over bytes in chunks that cut lines anywhere; the deadline of a line
// that has ended must not fall on the next one.
static void timeLinePart(int port, bool newPart) {
  commandLink.partLeftWaiting = false;
  if (commandLink.framer.empty())
    serialIo().stopLineQuiet(port);
  else if (newPart)
    serialIo().startLineQuiet(port);
}

void COMPortRxCallBack(int port) {
  SerialIo &io = serialIo();
  // A part line already waiting keeps its deadline, unless a line ends here
  // (an over-long one ends without being taken) or its deadline has passed.
  const bool nothingWaited = commandLink.framer.empty() || commandLink.partLeftWaiting;
  const unsigned endedBefore = commandLink.framer.linesEnded();
  for (;;) {
    commandLink.rxLen = commandLink.framer.takeLine(commandLink.rxBuf);
    if (commandLink.rxLen > 0) {
      // Sending "Q" empties the queues: the loop then ends.
      parseLine();
      continue;
    }
    if (io.bytesAvailable(port) <= 0)
      break;
    char chunk[LineFramer::kMaxLine];
    const int want =
        commandLink.framer.room() < LineFramer::kMaxLine ? commandLink.framer.room() : LineFramer::kMaxLine;
    const int got = io.read(port, chunk, want);
    if (got < 0)
      return; // a read error ends the reception
    if (got == 0)
      break;
    commandLink.framer.append(chunk, got);
  }
  timeLinePart(port, nothingWaited || commandLink.framer.linesEnded() != endedBefore);
}

// A part line is taken only when it is whole as it stands (a prompt, a
// complete identity or status answer) or names no kind. A record, or an
// answer short of its fields, waits for its CR however long that takes (more
// of it gets a second of its own): a piece of it would read as wrong values,
// and the rest as a line of its own.
// The session's silence limit ends an exchange whose line never ends, and the
// next command forgets what waits.
void lineQuietCallBack(int port) {
  if (commandLink.framer.empty())
    return;
  char part[LineFramer::kMaxLine + 1];
  const int length = commandLink.framer.peekPartial(part);
  if (partLineWaits(std::string_view(part, static_cast<std::size_t>(length)))) {
    serialIo().stopLineQuiet(port);
    commandLink.partLeftWaiting = true;
    return;
  }
  commandLink.rxLen = commandLink.framer.takePartial(commandLink.rxBuf);
  if (commandLink.rxLen > 0)
    parseLine();
  timeLinePart(port, true);
}
