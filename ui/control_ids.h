// Identifiers of the three panels, their controls and the main panel's menu bar.
//
// The logic addresses every control by (panel, id); the widget behind an id
// carries the control's name as its Qt objectName, so tests and the toolkit
// layer find the same widget by name. A few ids are fixed because tables of the
// logic hold them (the file controls, the port menu items).
#pragma once

// Panel resource numbers.
constexpr int PANEL_MAIN = 1;
constexpr int PANEL_STATUS = 2;
constexpr int PANEL_SETUP = 3;

// Controls of the main panel.
constexpr int MAIN_GRAPH = 2;
constexpr int MAIN_CO2_AXIS = 3;
constexpr int MAIN_CO2_AXIS_COVER = 4;
constexpr int MAIN_XAXIS_MODE = 5;
constexpr int MAIN_XAXIS_DATE = 6;
constexpr int MAIN_FILE2_NAME = 7;
constexpr int MAIN_FILE2_INFO = 8;
constexpr int MAIN_FILE1_NAME = 9;
constexpr int MAIN_FILE1_INFO = 10;
constexpr int MAIN_SHOW_TEMPERATURE = 11;
constexpr int MAIN_SHOW_HUMIDITY = 12;
constexpr int MAIN_SHOW_CO2 = 13;
constexpr int MAIN_FILE1_TIP = 14;
constexpr int MAIN_FILE2_TIP = 15;
constexpr int MAIN_MESSAGE = 16;
constexpr int MAIN_PORT_STATUS = 17;
constexpr int MAIN_TIMER = 18;
constexpr int MAIN_TABLE = 19;
constexpr int MAIN_CONNECT = 20;
constexpr int MAIN_DOWNLOAD = 21;
constexpr int MAIN_REDRAW = 22;
constexpr int MAIN_CLEAR = 23;
constexpr int MAIN_CURSOR_SWITCH = 24;
constexpr int MAIN_FILE1_TEMP_NAME = 25;
constexpr int MAIN_FILE1_CO2_NAME = 26;
constexpr int MAIN_FILE1_RH_NAME = 27;
constexpr int MAIN_FILE2_TEMP_NAME = 28;
constexpr int MAIN_FILE2_CO2_NAME = 29;
constexpr int MAIN_FILE2_RH_NAME = 30;
constexpr int MAIN_FILE1_TEMP_FRAME = 31;
constexpr int MAIN_FILE1_CO2_FRAME = 32;
constexpr int MAIN_FILE1_RH_FRAME = 33;
constexpr int MAIN_FILE2_TEMP_FRAME = 34;
constexpr int MAIN_FILE2_CO2_FRAME = 35;
constexpr int MAIN_FILE2_RH_FRAME = 36;
constexpr int MAIN_TABLE_SELECT = 40;

// Controls of the status pop-up.
constexpr int STATUS_TEXT = 2;
constexpr int STATUS_QUIT = 3;

// Controls of the settings panel.
constexpr int SETUP_SECONDS = 3;
constexpr int SETUP_MINUTES = 4;
constexpr int SETUP_HOURS = 5;
constexpr int SETUP_SAMPLE_RATE = 6;
constexpr int SETUP_ID = 7;
constexpr int SETUP_SET_ID = 8;
constexpr int SETUP_SYNC_TIME = 9;
constexpr int SETUP_SET_RATE = 10;
constexpr int SETUP_EXIT = 11;

// Items of the main panel's menu bar. The port items are numbered so that the
// item of port n is n + 15.
constexpr int MENU_FILE = 2;
constexpr int MENU_LOAD_FIRST = 4;
constexpr int MENU_LOAD_SECOND = 5;
constexpr int MENU_SAVE = 6;
constexpr int MENU_PRINT = 7;
constexpr int MENU_EXIT = 8;
constexpr int MENU_PORT = 12;
constexpr int MENU_AUTO_CONNECT = 13;
constexpr int MENU_COM1 = 16;
constexpr int MENU_COM16 = 31;
constexpr int MENU_LOGGER = 32;
constexpr int MENU_LOGGER_SETTING = 33;
constexpr int MENU_CHART = 34;
constexpr int MENU_ZOOM_0 = 35;
constexpr int MENU_ZOOM_1 = 36;
constexpr int MENU_ZOOM_2 = 37;
constexpr int MENU_ZOOM_3 = 38;
constexpr int MENU_REDRAW = 39;

// The handle of the main panel's menu bar, as passed to menu callbacks.
constexpr int MAIN_MENU_BAR = 1;

// Events delivered to control and panel callbacks.
constexpr int EVENT_COMMIT = 1;
constexpr int EVENT_VAL_CHANGED = 2;
constexpr int EVENT_LEFT_CLICK = 3;
constexpr int EVENT_LEFT_CLICK_UP = 4;
constexpr int EVENT_CLOSE = 5;
constexpr int EVENT_PANEL_SIZE = 6;
constexpr int EVENT_TIMER_TICK = 7;
constexpr int EVENT_ZOOM = 8;
constexpr int EVENT_AXIS_VAL_CHANGE = 9;
constexpr int EVENT_GOT_FOCUS = 10;
constexpr int EVENT_LOST_FOCUS = 11;

// Colours used on the status line.
constexpr int COLOUR_BLUE = 0x0000FF;
constexpr int COLOUR_RED = 0xFF0000;

// The objectName of a control or menu item, or nullptr for an unknown id.
const char *controlName(int panelResource, int control);
const char *menuItemName(int item);
