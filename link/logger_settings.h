// Values to be written into the logger, and the settings panel.
#pragma once

extern char lpSetId[12];
extern int lpSampleRate;
