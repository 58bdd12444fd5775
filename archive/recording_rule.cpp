// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/recording_rule.h"

// A logger's clock only runs forward while it logs, so one recording never
// holds a device time twice, and a download is one run of records at the
// rate its logger had. That tells a set-back clock from a changed record:
//
// - A download that shares device times with a recording and holds the same
//   record at least at half of them is that recording again. Its other
//   records join it; one that differs where the rest agree is a changed
//   record (a file edited, a value misread), kept beside the recording's own
//   as a conflict and never in its place. Of several such recordings, the
//   one it agrees with most, the newer at a tie.
// - One that shares no device time with the newest recording and lies wholly
//   before or after its records continues it: the logger went on, or an
//   older file is imported late.
// - Anything else reaches back among device times the newest recording has
//   already logged, with records of its own: the logger's clock was set back,
//   and the download begins a recording of its own.
RecordingChoice chooseRecording(std::span<const RecordingOverlap> recordings, bool records, uint32_t first,
                                uint32_t last) {
  if (recordings.empty())
    return {RecordingVerdict::First, 1};
  const RecordingOverlap &newest = recordings.back();
  if (!records)
    return {RecordingVerdict::Continues, newest.number};
  const RecordingOverlap *same = nullptr;
  for (const RecordingOverlap &r : recordings)
    if (r.shared > 0 && 2 * r.equal >= r.shared && (!same || r.equal >= same->equal))
      same = &r;
  if (same)
    return {RecordingVerdict::Same, same->number};
  if (newest.empty || (newest.shared == 0 && (last < newest.first || first > newest.last)))
    return {RecordingVerdict::Continues, newest.number};
  return {RecordingVerdict::ClockSetBack, newest.number + 1};
}
