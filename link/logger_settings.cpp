#include "link/logger_settings.h"

char lpSetId[12] = "QX-314";
int lpSampleRate = 2;
