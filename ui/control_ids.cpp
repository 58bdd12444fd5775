/*
 * Turns the numeric ids of controls and menu items back into the names of their constants. Each
 * panel has its own table, because ids repeat between panels: 3 is MAIN_CO2_AXIS on the main
 * panel, STATUS_QUIT on the status pop-up and SETUP_SECONDS on the settings panel. controlName
 * therefore picks a table by panel before it searches for the id, while menu items have one table
 * and need no panel.
 */
#include "ui/control_ids.h"

#include <iterator>

namespace {

struct Name {
  int id;
  const char *name;
};

// The # operator takes the argument as written, so N(MAIN_GRAPH) becomes {2, "MAIN_GRAPH"} and a
// name can't drift from its constant.
#define N(x) {x, #x}

constexpr Name mainNames[] = {
    N(MAIN_GRAPH),           N(MAIN_CO2_AXIS),         N(MAIN_CO2_AXIS_COVER),   N(MAIN_XAXIS_MODE),
    N(MAIN_XAXIS_DATE),      N(MAIN_FILE2_NAME),       N(MAIN_FILE2_INFO),       N(MAIN_FILE1_NAME),
    N(MAIN_FILE1_INFO),      N(MAIN_SHOW_TEMPERATURE), N(MAIN_SHOW_HUMIDITY),    N(MAIN_SHOW_CO2),
    N(MAIN_FILE1_TIP),       N(MAIN_FILE2_TIP),        N(MAIN_MESSAGE),          N(MAIN_PORT_STATUS),
    N(MAIN_TIMER),           N(MAIN_TABLE),            N(MAIN_CONNECT),          N(MAIN_DOWNLOAD),
    N(MAIN_REDRAW),          N(MAIN_CLEAR),            N(MAIN_CURSOR_SWITCH),    N(MAIN_FILE1_TEMP_NAME),
    N(MAIN_FILE1_CO2_NAME),  N(MAIN_FILE1_RH_NAME),    N(MAIN_FILE2_TEMP_NAME),  N(MAIN_FILE2_CO2_NAME),
    N(MAIN_FILE2_RH_NAME),   N(MAIN_FILE1_TEMP_FRAME), N(MAIN_FILE1_CO2_FRAME),  N(MAIN_FILE1_RH_FRAME),
    N(MAIN_FILE2_TEMP_FRAME), N(MAIN_FILE2_CO2_FRAME), N(MAIN_FILE2_RH_FRAME),   N(MAIN_TABLE_SELECT),
};

constexpr Name statusNames[] = {N(STATUS_TEXT), N(STATUS_QUIT)};

constexpr Name setupNames[] = {
    N(SETUP_SECONDS), N(SETUP_MINUTES), N(SETUP_HOURS),   N(SETUP_SAMPLE_RATE), N(SETUP_ID),
    N(SETUP_SET_ID),  N(SETUP_SYNC_TIME), N(SETUP_SET_RATE), N(SETUP_EXIT),
};

// The port rows are written out because the header has constants only for ports 1 and 16. They
// must keep to n + 15, so port 2 is 17.
constexpr Name menuNames[] = {
    N(MENU_FILE),        N(MENU_LOAD_FIRST), N(MENU_LOAD_SECOND), N(MENU_SAVE),   N(MENU_PRINT),
    N(MENU_EXIT),        N(MENU_PORT),       N(MENU_AUTO_CONNECT), {16, "MENU_COM1"}, {17, "MENU_COM2"},
    {18, "MENU_COM3"},   {19, "MENU_COM4"},  {20, "MENU_COM5"},   {21, "MENU_COM6"}, {22, "MENU_COM7"},
    {23, "MENU_COM8"},   {24, "MENU_COM9"},  {25, "MENU_COM10"},  {26, "MENU_COM11"}, {27, "MENU_COM12"},
    {28, "MENU_COM13"},  {29, "MENU_COM14"}, {30, "MENU_COM15"},  {31, "MENU_COM16"}, N(MENU_LOGGER),
    N(MENU_LOGGER_SETTING), N(MENU_CHART),   N(MENU_ZOOM_0),      N(MENU_ZOOM_1), N(MENU_ZOOM_2),
    N(MENU_ZOOM_3),      N(MENU_REDRAW),
};

#undef N

// K is deduced from the table, so rows can be added without a count to update. The first match
// wins.
template <std::size_t K> const char *find(const Name (&table)[K], int id) {
  for (const Name &n : table)
    if (n.id == id)
      return n.name;
  return nullptr;
}

} // namespace

const char *controlName(int panelResource, int control) {
  switch (panelResource) {
  case PANEL_MAIN:
    return find(mainNames, control);
  case PANEL_STATUS:
    return find(statusNames, control);
  case PANEL_SETUP:
    return find(setupNames, control);
  default:
    return nullptr;
  }
}

const char *menuItemName(int item) { return find(menuNames, item); }
