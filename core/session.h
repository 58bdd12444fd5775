// The session controller: every exchange with the logger (connect, download,
// one setting) is driven from the 100 ms timer. The answer parser and the timer
// never call each other; they meet only in these variables.
#pragma once

constexpr int SESSION_IDLE = 0x100;
constexpr int SESSION_IDENTIFY = 0x200;
constexpr int SESSION_READ_STATUS = 0x201;
constexpr int SESSION_DOWNLOAD = 0x300;
constexpr int SESSION_SETUP = 0x400;
constexpr int SESSION_SETUP_SEND = 0x401;

constexpr unsigned int SESSION_TIMEOUT_TICKS = 100;
constexpr int RESEND_TICKS = 5;

extern int wState;
extern unsigned int genTimer;
extern int sendCmdTimer;
extern char sendCmdChar;
extern char ackCmdChar;
extern char scanCOMPort;
extern int prePortNo;
extern unsigned int tick100msCnt;
extern char arrConnect[4][16];

int timeTickCallBack(int panel, int control, int event);
int dataloggerInfoCallBack(int panel, int control, int event);
int cDownloadCallBack(int panel, int control, int event);
int QuitDownloadCallBack(int panel, int control, int event);

// Shows a text in the status pop-up.
void setStatusText(const char *text);
