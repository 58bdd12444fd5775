#include "link/command_link.h"

#include <QTimer>
#include <cstdio>
#include <cstring>

#include "core/session.h"
#include "link/answer_parser.h"
#include "link/device_clock.h"
#include "link/line_framer.h"
#include "link/logger_settings.h"
#include "link/serial_ports.h"
#include "ui/serial_port.h"
#include "ui/toolkit.h"

char txBuf[64];
int32_t rtcValue = 0;

static LineFramer framer;

// A line whose CR has not come within this time is parsed as it is.
constexpr int LINE_TIMEOUT_MS = 1000;

static QTimer &lineTimer() {
  static QTimer *timer = [] {
    auto *t = new QTimer;
    t->setSingleShot(true);
    t->setInterval(LINE_TIMEOUT_MS);
    QObject::connect(t, &QTimer::timeout, [] {
      if (framer.empty())
        return;
      rxLen = framer.takePartial(rxBuf);
      if (rxLen > 0)
        eiPaser();
    });
    return t;
  }();
  return *timer;
}

void resetReception() {
  framer.clear();
  lineTimer().stop();
}

void sendCommand(char letter) {
  int length = 0;
  switch (letter) {
  case 'I':
  case 'M':
  case 'D':
  case 'Q':
    txBuf[0] = letter;
    txBuf[1] = '\r';
    txBuf[2] = '\0';
    length = 2;
    break;
  case 'S':
    length = std::snprintf(txBuf, sizeof txBuf, "S %d\r", lpSampleRate);
    break;
  case 'J':
    length = std::snprintf(txBuf, sizeof txBuf, "J %s %d\r", lpSetId, 1);
    break;
  case 'C': {
    // Today's date is taken in the configured order and parsed back in the same
    // order, so the value does not depend on the date order.
    const std::tm now = pcLocalTime();
    char time[12];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    char date[12];
    std::snprintf(date, sizeof date, "%s", dateStr());
    uint32_t rtc = 0;
    if (rtc2CRtc(date, time, &rtc) != 0) {
      // A PC clock outside 2000..2099 cannot be expressed: send nothing rather
      // than set the logger to a wrong time; the setting then fails visibly.
      length = 0;
      break;
    }
    rtcValue = static_cast<int32_t>(rtc);
    length = std::snprintf(txBuf, sizeof txBuf, "C %d\r", rtcValue);
    break;
  }
  default:
    length = 0;
    break;
  }
  if (length > 0)
    txCommand(txBuf, length);
  sendCmdChar = letter;
}

void txCommand(const char *text, int length) {
  if (portNo < 1 || portNo > 16)
    return;
  ui::SerialPorts &ports = ui::serialPorts();
  if (!ports.healthy(portNo)) {
    COMPortOpened = 0;
    ports.close(portNo);
    openCMPort(portNo);
    ui::setMenuDimmed(arrCOMPortMenuItem[portNo], true);
    ui::setMenuAvailable(arrCOMPortMenuItem[portNo], false);
  } else {
    COMPortOpened = 1;
    ui::setMenuDimmed(arrCOMPortMenuItem[portNo], false);
    ui::setMenuAvailable(arrCOMPortMenuItem[portNo], true);
  }
  // Whatever is still queued belongs to an earlier exchange.
  ports.clear(portNo);
  resetReception();
  ports.write(portNo, text, length);
}

void COMPortRxCallBack(int port, int, void *) {
  ui::SerialPorts &ports = ui::serialPorts();
  for (;;) {
    rxLen = framer.takeLine(rxBuf);
    if (rxLen > 0) {
      // The parser may send "Q", which empties the queues: the loop then ends.
      eiPaser();
      continue;
    }
    if (ports.bytesAvailable(port) <= 0)
      break;
    char chunk[LineFramer::kMaxLine];
    const int want = framer.room() < LineFramer::kMaxLine ? framer.room() : LineFramer::kMaxLine;
    const int got = ports.read(port, chunk, want);
    if (got < 0)
      return; // a read error ends the reception
    if (got == 0)
      break;
    framer.append(chunk, got);
  }
  if (framer.empty())
    lineTimer().stop();
  else if (!lineTimer().isActive())
    lineTimer().start();
}
