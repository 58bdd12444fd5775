/*
 * Handlers with empty bodies: calling one changes no state and sends nothing to the logger.
 */
#include "link/logger_settings.h"

// Still to be built.
void LoggerSetting() {}
void pSetLoggerCallBack() {}
void cLogExitCallBack() {}
void setIDCallBack(std::string_view) {}
void synPCTimeCallBack() {}
void setSampleRateCallBack(int) {}
void SampleRatecRtcCallBack(int) {}
void SampleRateHMSCallBack(int, int, int) {}
