// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/archive_range.h"

#include <charconv>
#include <cstdio>

#include "archive/archive_query.h"
#include "archive/logger_name.h"
#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "base/fill_text.h"
#include "base/ini_words.h"
#include "base/state.h"
#include "core/texts.h"
#include "core/unsaved_download.h"
#include "data/datasets.h"
#include "data/state.h"
#include "display/ranges.h"
#include "display/redraw.h"
#include "seams/screen.h"

namespace {

// Reads a span of one logger's records from the archive, to be shown in a data set, summed up in
// statistics or exported as CSV. readArchiveRange joins several queries into an ArchiveRange with
// a single temperature unit, and the texts, the statistics and the export work from that value
// alone. loadArchiveRange counts first, refuses what a data set cannot hold, asks about an unsaved
// download, and only then reads and replaces the set. deviceTimeOf and parseRangeEnd turn dates
// into the device seconds that bound such a span.
std::string deviceText(uint32_t rtc) {
  char date[16], time[16];
  cRtc2Rtc(rtc, date, time);
  return std::string(date) + " " + time;
}

// The range's own span where it holds records: "all" is no date anybody wrote.
uint32_t spanStart(const ArchiveRange &range) { return range.times.empty() ? range.from : range.times.front(); }
// Takes the last element as the latest time, which holds only while times is in ascending order.
uint32_t spanEnd(const ArchiveRange &range) { return range.times.empty() ? range.to : range.times.back(); }

// Reads a number that must fill exactly the given count of characters: from_chars would take the 1
// of "1x" and succeed, so the end pointer is checked as well. In that case value is already
// overwritten although false is returned.
bool readNumber(std::string_view text, size_t at, size_t digits, int &value) {
  if (at + digits > text.size())
    return false;
  const char *first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + digits, value);
  return error == std::errc() && end == first + digits;
}

// `to` is the unit wanted, and the temperature is taken to be in the other one: 20 to Fahrenheit
// gives 20 x 9 / 5 + 32 = 68, and 68 to Celsius gives 36 x 5 / 9 = 20. A value already in the
// wanted unit would be converted all the same, so the caller compares the units first.
double otherUnit(double temperature, char to) {
  return isFahrenheit(to) ? temperature * 9 / 5 + 32 : (temperature - 32) * 5 / 9;
}

std::string numbersText(const std::vector<int> &numbers) {
  std::string text;
  for (const int n : numbers)
    text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

} // namespace

// times and the three value arrays run in parallel: one index is one record in all of them, and
// readArchiveRange gives them the same size.
std::vector<DataRecord> ArchiveRange::records() const {
  std::vector<DataRecord> out(times.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = {times[i], values[CHANNEL_TEMPERATURE][i], values[CHANNEL_CO2][i], values[CHANNEL_HUMIDITY][i], unit};
  return out;
}

// The view holds pointers into this range's arrays, so the range must outlive it and must not be
// resized while it is in use.
RecordsView ArchiveRange::csvRecords() const {
  RecordsView r;
  r.count = count();
  r.unit = unit;
  r.times = times.data();
  for (int channel = 0; channel < 3; ++channel)
    r.values[channel] = values[channel].data();
  return r;
}

ArchiveRangeResult readArchiveRange(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to,
                                    int recording, char unit) {
  ArchiveRangeResult r;
  ArchiveRange &range = r.range;
  range.loggerId = loggerId;
  range.from = from;
  range.to = to;
  // Returns the result with whatever was filled in before the failure, so a caller has to check
  // ok() before it uses the range.
  const auto failed = [&r](ArchiveStatus status, const std::string &reason) {
    r.status = status;
    r.reason = reason;
    return r;
  };
  RangeResult read = records(archive, loggerId, from, to, recording);
  if (!read.ok())
    return failed(read.status, read.reason);
  // The rate and the clock readings are asked for with the number the first query answered with,
  // not the one passed in, so that they belong to the same recording as the records.
  range.recording = read.recording;
  const RateResult rate = sampleRateOf(archive, loggerId, from, to, read.recording);
  if (!rate.ok())
    return failed(rate.status, rate.reason);
  range.sampleRate = rate.sampleRate;
  ClockReadingsResult clock = clockReadings(archive, loggerId, read.recording);
  if (!clock.ok())
    return failed(clock.status, clock.reason);
  range.clock = std::move(clock.readings);
  const CountResult all = recordingCount(archive, loggerId);
  if (!all.ok())
    return failed(all.status, all.reason);
  range.recordings = static_cast<int>(all.count);
  const size_t n = read.records.size();
  // With a single recording there is no other to name, so the query is spared. The search covers
  // the times of the records found, not the span asked for: otherwise a wide span would name
  // recordings that do not overlap these records.
  if (n > 0 && range.recordings > 1) {
    const RecordingsResult here =
        recordingsOf(archive, loggerId, read.records.front().deviceTime, read.records.back().deviceTime);
    if (!here.ok())
      return failed(here.status, here.reason);
    for (const RecordingSummary &other : here.recordings)
      if (other.number != range.recording && other.records > 0)
        range.alsoHere.push_back(other.number);
  }
  // Apart from the value that asks for the latest download's unit, a character that does not mean
  // Fahrenheit gives Celsius.
  range.unit = unit == UNIT_OF_LATEST_DOWNLOAD ? read.latestUnit : isFahrenheit(unit) ? 'F' : 'C';
  range.times.resize(n);
  for (std::vector<double> &v : range.values)
    v.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const ArchiveRecord &rec = read.records[i];
    double temperature = rec.temperature;
    // One unit for every figure: a record of the other is converted, its
    // error code left as it is.
    if (isFahrenheit(rec.unit) != isFahrenheit(range.unit) && !isErrorValue(temperature)) {
      temperature = otherUnit(temperature, range.unit);
      // Counts only the figures really changed, for the notes: of 10 Fahrenheit records shown in
      // Celsius, one of them an error code, 9 are counted.
      ++range.converted;
    }
    range.times[i] = rec.deviceTime;
    range.values[CHANNEL_TEMPERATURE][i] = temperature;
    range.values[CHANNEL_CO2][i] = rec.co2;
    range.values[CHANNEL_HUMIDITY][i] = rec.humidity;
  }
  range.rates = std::move(read.rates);
  return r;
}

// Finds the recording a span lies in. One recording with records there is given in recording;
// several are listed in holding for the caller to choose from, such as 1 and 3; with none, holding
// is empty and recording keeps its default.
RangeRecordingResult recordingOfRange(Archive &archive, std::string_view loggerId, uint32_t from, uint32_t to) {
  RangeRecordingResult r;
  const RecordingsResult all = recordingsOf(archive, loggerId, from, to);
  if (!all.ok()) {
    r.status = all.status;
    r.reason = all.reason;
    return r;
  }
  for (const RecordingSummary &g : all.recordings)
    if (g.records > 0)
      r.holding.push_back(g.number);
  if (r.holding.size() == 1)
    r.recording = r.holding.front();
  // A single number has already gone into recording, so a non-empty holding means that the choice
  // is open.
  if (r.holding.size() < 2)
    r.holding.clear();
  return r;
}

// Gives an empty text when nothing was converted and no other recording overlaps; callers test for
// that before they add a separator.
std::string rangeNotesText(const ArchiveRange &range) {
  std::string notes;
  const auto add = [&notes](const std::string &sentence) { notes += (notes.empty() ? "" : " ") + sentence; };
  if (range.converted > 0)
    add(fillText(isFahrenheit(range.unit) ? TEXT_RANGE_SHOWN_IN_FAHRENHEIT : TEXT_RANGE_SHOWN_IN_CELSIUS,
                 range.converted));
  if (!range.alsoHere.empty())
    add(fillText(range.alsoHere.size() == 1 ? TEXT_RANGE_ALSO_IN_RECORDING : TEXT_RANGE_ALSO_IN_RECORDINGS,
                 numbersText(range.alsoHere), loggerName(range.loggerId)));
  return notes;
}

// The span named is the caller's from and to, which need not be the range's own. When figures were
// converted, the finished source text becomes a part of the longer one.
std::string rangeSourceText(const ArchiveRange &range, uint32_t from, uint32_t to) {
  const std::string source =
      range.recordings > 1 ? fillText(TEXT_RANGE_SOURCE_OF_RECORDING, range.recording, deviceText(from), deviceText(to))
                           : fillText(TEXT_RANGE_SOURCE, deviceText(from), deviceText(to));
  if (range.converted == 0)
    return source;
  return fillText(isFahrenheit(range.unit) ? TEXT_RANGE_SOURCE_IN_FAHRENHEIT : TEXT_RANGE_SOURCE_IN_CELSIUS, source,
                  range.converted);
}

DataSetStatistics rangeStatistics(const ArchiveRange &range) {
  const double *values[3] = {range.values[0].data(), range.values[1].data(), range.values[2].data()};
  return recordStatistics(values, range.count(), range.rates, range.sampleRate);
}

// The heading names the first and last record's times, through spanStart and spanEnd, and the
// bounds asked for only when the range is empty.
std::string rangeStatisticsText(const ArchiveRange &range) {
  const std::string name = loggerName(range.loggerId);
  std::string text =
      range.recordings > 1
          ? fillText(TEXT_RANGE_HEADING_OF_RECORDING, name, range.recording, deviceText(spanStart(range)),
                     deviceText(spanEnd(range)), range.count(), durationText(range.sampleRate))
          : fillText(TEXT_RANGE_HEADING, name, deviceText(spanStart(range)), deviceText(spanEnd(range)), range.count(),
                     durationText(range.sampleRate));
  if (const std::string notes = rangeNotesText(range); !notes.empty())
    text += notes + "\n";
  return text + statisticsTableText(rangeStatistics(range), range.unit);
}

// Off is a choice in the settings, so the text names the ini item that makes it; any other status
// names the place and the reason, or says that none was given.
std::string archiveUnavailableText(const ArchiveAccess &access) {
  if (access.status == ArchiveStatus::Off)
    return fillText(TEXT_ARCHIVE_OFF, INI_FILE_NAME, INI_SECTION_ARCHIVE, INI_ITEM_DATABASE, INI_WORD_OFF);
  return fillText(TEXT_ARCHIVE_UNUSABLE, shownArchiveLocation(),
                  access.reason.empty() ? TEXT_NO_REASON_GIVEN : access.reason);
}

std::string rangeTooLongText(int64_t records) { return fillText(TEXT_RANGE_TOO_LONG, records, DATASET_RECORDS); }

ArchiveLoadResult loadArchiveRange(int set, std::string_view loggerId, uint32_t from, uint32_t to, int recording,
                                   char unit) {
  const ArchiveAccess access = runArchive();
  if (!access.ok()) {
    const std::string text = archiveUnavailableText(access);
    // The same text is shown here and returned, so a caller that shows results itself would show
    // it twice.
    sessionScreen().message(TEXT_ARCHIVE, text);
    return {ArchiveLoadStatus::Unavailable, text, 0, {}};
  }
  return loadArchiveRange(*access.archive, set, loggerId, from, to, recording, unit);
}

// The set is first written at storeDataSet: a refusal, a cancel or a failed read returns before
// that, with the set's records not replaced here.
ArchiveLoadResult loadArchiveRange(Archive &archive, int set, std::string_view loggerId, uint32_t from, uint32_t to,
                                   int recording, char unit) {
  if (!validSet(set))
    return {ArchiveLoadStatus::Failed, TEXT_NO_SUCH_DATA_SET, 0, {}};
  // Counted first: a year is refused without being read.
  const CountResult counted = recordCount(archive, loggerId, from, to, recording);
  if (!counted.ok()) {
    sessionScreen().message(TEXT_ARCHIVE, fillText(TEXT_RANGE_NOT_READ, counted.reason));
    return {ArchiveLoadStatus::Failed, counted.reason, 0, {}};
  }
  // An empty span is settled before the question about an unsaved download, so the user is not
  // asked to give one up for nothing.
  if (counted.count == 0) {
    const std::string text = fillText(TEXT_RANGE_EMPTY, loggerName(loggerId));
    sessionScreen().message(TEXT_ARCHIVE, text);
    return {ArchiveLoadStatus::Empty, text, 0, {}};
  }
  // Exactly DATASET_RECORDS records still fit; one more is refused, and the result carries the
  // count.
  if (counted.count > DATASET_RECORDS) {
    const std::string text = rangeTooLongText(counted.count);
    sessionScreen().message(TEXT_ARCHIVE, text);
    return {ArchiveLoadStatus::TooLong, text, counted.count, {}};
  }
  // As for a file: asked for either set, though the comparison set leaves a
  // download in data set 1 as it is.
  if (!unsavedDownloadCheck())
    return {ArchiveLoadStatus::Cancelled, {}, counted.count, {}};
  ArchiveRangeResult read = readArchiveRange(archive, loggerId, from, to, recording, unit);
  // Another writer may have added records since the count.
  if (read.ok() && read.range.count() > DATASET_RECORDS) {
    const std::string text = rangeTooLongText(read.range.count());
    sessionScreen().message(TEXT_ARCHIVE, text);
    return {ArchiveLoadStatus::TooLong, text, read.range.count(), {}};
  }
  if (!read.ok()) {
    sessionScreen().message(TEXT_ARCHIVE, fillText(TEXT_RANGE_NOT_READ, read.reason));
    return {ArchiveLoadStatus::Failed, read.reason, counted.count, {}};
  }

  const ArchiveRange &range = read.range;
  const auto target = static_cast<unsigned char>(set);
  const int n = range.count();
  const std::vector<DataRecord> kept = range.records();
  DataFileHeader header;
  copyText(header.id, range.loggerId.c_str());
  header.sampleRate = range.sampleRate;
  // The length counts values, not records: temperature, CO2 and humidity make three per record, so
  // 100 records give 300.
  header.length = 3 * n;
  header.unit = range.unit;
  storeDataSet(set, header, kept);
  // The name box tells where the records came from; the archive keeps them,
  // so there is nothing to save.
  const std::string name = loggerName(range.loggerId);
  takeFileName(range.recordings > 1
                   ? fillText(TEXT_RANGE_NAME_OF_RECORDING, name, range.recording, deviceText(spanStart(range)),
                              deviceText(spanEnd(range)))
                   : fillText(TEXT_RANGE_NAME, name, deviceText(spanStart(range)), deviceText(spanEnd(range))));
  dataSetLoaded(set);
  foldDataSetRanges(target);
  const std::string notes = rangeNotesText(range);
  // The notes go to the status line and, in the result, to the caller as well.
  sendUserMessage(notes.empty() ? std::string(TEXT_RANGE_LOADED) : std::string(TEXT_RANGE_LOADED) + " " + notes,
                  COLOUR_BLUE);
  setFile_description(target);
  dataSetsChanged(set);
  return {ArchiveLoadStatus::Done, {}, n, notes};
}

FileResult exportArchiveRangeCsv(const ArchiveRange &range) {
  // Checked before the dialog, so that nobody picks a file for an export without records.
  if (range.count() == 0) {
    sendUserMessage(TEXT_NO_DATA_TO_EXPORT, COLOUR_RED);
    sessionScreen().message(TEXT_WARNING, TEXT_RANGE_NOTHING_TO_EXPORT);
    return {FileStatus::NothingToExport, {}};
  }
  const std::string path = sessionScreen().chooseFile(FileDialog::ExportCsv, TEXT_EXPORT_CSV, sLocal.savePath);
  if (path.empty())
    return {FileStatus::Cancelled, {}};
  // A refusal here comes back as NotReplaced, apart from Cancelled, so a caller can tell a file
  // left as it was from a dialog closed without a choice.
  if (!mayWriteFile(path))
    return {FileStatus::NotReplaced, {}};
  std::string reason;
  if (!exportCsvFile(range.csvRecords(), path.c_str(), reason)) {
    sendUserMessage(TEXT_EXPORT_FAILED, COLOUR_RED);
    sessionScreen().message(TEXT_EXPORT_ERROR, fillText(TEXT_FILE_NOT_WRITTEN, path, reason));
    return {FileStatus::NotWritten, reason};
  }
  sendUserMessage(TEXT_EXPORTED, COLOUR_BLUE);
  return {};
}

// Turns a calendar date and time into device seconds, or returns false and leaves rtc as it was.
bool deviceTimeOf(int year, int month, int day, int hour, int minute, int second, uint32_t &rtc) {
  // The day has only a lower bound here; one past the month's end is caught when the value is read
  // back below.
  if (year < 2000 || year > 2135 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return false;
  // Day numbers start at 1, hence the subtraction: day number 2 at 01:00:30 gives (1 x 24 + 1) x
  // 3600 + 30 = 90030. The cast comes before the multiplications so that late years do not
  // overflow an int.
  const int64_t value =
      (static_cast<int64_t>(bRtc2Days(year, month, day) - 1) * 24 + hour) * 3600 + minute * 60 + second;
  if (value > UINT32_MAX)
    return false;
  // The day must exist: the 31st of April would read back as the 1st of May.
  int y, mo, d, h, mi, s;
  cRtc2BRtc(static_cast<uint32_t>(value), &y, &mo, &d, &h, &mi, &s);
  if (y != year || mo != month || d != day)
    return false;
  rtc = static_cast<uint32_t>(value);
  return true;
}

// Takes a date alone, or a date with hours and minutes and, if wanted, seconds. A date alone means
// its first second, or its last when `end` is set: "2024-03-05" then stands for 23:59:59 of that
// day.
bool parseRangeEnd(std::string_view text, bool end, uint32_t &rtc) {
  int year = 0, month = 0, day = 0, hour = end ? 23 : 0, minute = end ? 59 : 0, second = end ? 59 : 0;
  // The length is tested before text[4] and text[7] are looked at; in another order a short text
  // would be read past its end.
  if (!readNumber(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !readNumber(text, 5, 2, month) ||
      text[7] != '-' || !readNumber(text, 8, 2, day))
    return false;
  if (text.size() > 10) {
    if ((text[10] != 'T' && text[10] != ' ') || text.size() < 16 || !readNumber(text, 11, 2, hour) || text[13] != ':' ||
        !readNumber(text, 14, 2, minute))
      return false;
    // A written time without seconds means the full minute, for an end too: "2024-03-05 14:30"
    // ends at 14:30:00, not 14:30:59.
    second = 0;
    // Past the minutes only a complete ":SS" is accepted, so a trailing zone letter as in
    // "2024-03-05T14:30:00Z" makes 20 characters and is refused.
    if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !readNumber(text, 17, 2, second)))
      return false;
  }
  return deviceTimeOf(year, month, day, hour, minute, second, rtc);
}
