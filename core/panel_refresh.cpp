#include "core/panel_refresh.h"

#include <cstdio>

#include "core/session.h"
#include "data/datasets.h"
#include "link/serial_ports.h"
#include "ui/control_ids.h"
#include "ui/toolkit.h"

char updateCursorText = 0;

void refreshPanel(int panel) {
  if (updateCursorText != 0)
    updateCursorText -= 1;
  if (tick100msCnt % 5 != 0)
    return;
  if (!fileFirst) {
    ui::setCtrlVisible(panel, MAIN_FILE1_TIP, false);
    ui::setCtrlVisible(panel, MAIN_FILE2_TIP, false);
  }
  char text[80];
  if (portNo >= 1 && portNo <= 16 && COMPortOpened)
    std::snprintf(text, sizeof text, "COM%d opened.", portNo);
  else
    std::snprintf(text, sizeof text, "Invalid port number!");
  ui::setCtrlText(panel, MAIN_PORT_STATUS, QString::fromLatin1(text));
}
