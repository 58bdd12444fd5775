#include "core/panel_refresh.h"

#include <cstdio>

#include "core/screen.h"
#include "core/state.h"
#include "data/state.h"
#include "link/state.h"

void refreshPanel() {
  if (refresh.updateCursorText != 0)
    refresh.updateCursorText -= 1;
  if (session.tick100msCnt % 5 != 0)
    return;
  if (!dataFlags.fileFirst)
    screen().setHoverLabelsVisible(false);
  char text[80];
  if (ports.portNo >= 1 && ports.portNo <= 16 && ports.COMPortOpened)
    std::snprintf(text, sizeof text, "COM%d opened.", ports.portNo);
  else
    std::snprintf(text, sizeof text, "Invalid port number!");
  screen().setPortStatus(text);
}
