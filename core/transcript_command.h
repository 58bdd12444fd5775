// SPDX-License-Identifier: GPL-3.0-or-later
// Logger > Record wire transcript...: every byte to and from the logger, on
// any port, into a file of the user's choice (see link/wire_transcript.h).
#pragma once

// Starts recording after asking for the file, or stops it when it runs.
void WireTranscriptCallBack();
bool wireTranscriptRecording();
// On the 100 ms tick: a recording whose file could no longer be written is
// reported and ended here, outside the port calls it failed in, so that the
// box never opens in the middle of a reception.
void wireTranscriptTick();
// At the end of the program: the file is closed quietly.
void endWireTranscript();
