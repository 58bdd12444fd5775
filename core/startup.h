// Entry and exit of the program, and the status line.
#pragma once

extern int mainPanel;
extern int setupPanel;
extern int statusPanel;

// The whole program: panels, start-up, the automatic search, the event loop and
// the end. Returns -1 when the panels cannot be loaded, 0 after a normal end.
int runVentarium(int argc, char **argv);

void startUp_Init();
void end_saveInformation();
void ExitProgram(int menuBar, int menuItem, void *callbackData, int panel);
int pMonitorCallBack(int panel, int event);

// Writes the status line in the given 0xRRGGBB colour.
void sendUserMessage(const char *text, int colour);

// Before a command that would discard a download that was not saved: warns and
// asks. True when the command may go ahead.
bool unsavedDownloadCheck();

// Loads the three panels and binds every callback; false when a panel fails.
bool loadPanels();
