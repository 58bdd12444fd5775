// SPDX-License-Identifier: GPL-3.0-or-later
// The data-file reader on any bytes, what a load does with what it read
// (description, ranges, chart, table, read-out), and the writer on it.
//
// The input is the file, read in a date order that its length chooses. The
// text the writer makes of what was read must read back to the same
// descriptor and times and to the values as written (every line the writer
// writes is one its reader takes whole); and after that one pass, writing and
// reading again must change nothing at all. Inputs go up to the size of a
// file beyond the record limit (scripts/fuzz.sh gives the harness its
// -max_len).
#include <QBuffer>
#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/state.h"
#include "core/startup.h"
#include "data/data_file.h"
#include "data/datasets.h"
#include "data/record_table.h"
#include "display/chart.h"
#include "display/ranges.h"
#include "fuzz_check.h"
#include "seams/screen.h"
#include "support/fake_screen.h"

namespace {

struct Records {
  ReadOutcome outcome;
  std::string id;
  int deviceId, sampleRate, length, logged;
  char unit;
  std::vector<uint32_t> times;
  std::vector<double> values[3];
};

Records dataSetRecords(unsigned char set, ReadOutcome outcome) {
  const DataSetState &d = dataSets;
  Records r{
      outcome, d.eId[set], d.currDeviceId[set], d.eSampleRate[set], d.eLength[set], d.loggedLength[set], d.eUnit[set],
      {},      {}};
  const double *columns[3] = {d.vTemPtr[set], d.vTem2Ptr[set], d.vRhPtr[set]};
  for (int i = 0; i < r.logged; ++i) {
    r.times.push_back(d.rtcPtr[set][i]);
    for (int c = 0; c < 3; ++c)
      r.values[c].push_back(columns[c][i]);
  }
  return r;
}

Records readText(const QByteArray &text, unsigned char set) {
  QByteArray copy = text;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  const ReadResult read = readDataFile(buffer, set, sLocal.dateFormat);
  const int logged = dataSets.loggedLength[set];
  FUZZ_CHECK(logged >= 0 && logged <= DATASET_RECORDS, "loggedLength = " + std::to_string(logged));
  FUZZ_CHECK(read.outcome == ReadOutcome::CountMatches || !read.problem.empty(), "a failed read without a reason");
  // A time that was not read is never stored: every record's time is one of
  // the file's.
  if (read.outcome != ReadOutcome::Refused)
    for (int i = 0; i < logged; ++i)
      FUZZ_CHECK(dataSets.rtcPtr[set][i] < 3155760000u, "record " + std::to_string(i + 1) + " has a time past 2099");
  return dataSetRecords(set, read.outcome);
}

QByteArray written() {
  const std::string text = buildDataFileText();
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// What a load does after reading, and what the user then looks at.
void showLoaded(unsigned char set) {
  (set == 0 ? dataFlags.fileFirst : dataFlags.fileSecond) = 1;
  foldDataSetRanges(set);
  setFile_description(set);
  allMinMax_process();
  CO2Value2Rh_yAxis();
  update_chart(1);
  update_table(set);
  xAxisTimeRecordsCallBack(XAXIS_TIME);
  xAxisTimeRecordsCallBack(XAXIS_RECORDS);
  // The table's cells and the read-outs of the first and the last rows.
  const int n = dataSets.loggedLength[set];
  char text[80];
  for (int row = 0; row < n; row = row == 40 && n > 80 ? n - 40 : row + 1) {
    for (int column = 0; column < 6; ++column)
      recordCellText(set, row, column, text, sizeof text);
    for (int channel = 0; channel < 3; ++channel)
      cursorReadoutText(set, channel, row, text, sizeof text);
  }
}

// Every value read is one a record line carries back.
bool isCarried(double v) {
  return std::isfinite(v) && v > LOWEST_READING && v - VALUE_ERROR_BASE <= LARGEST_ERROR_CODE;
}

std::string describe(const Records &r, int index) {
  std::string s = "record " + std::to_string(index + 1) + ":";
  for (const std::vector<double> &column : r.values) {
    char v[64];
    std::snprintf(v, sizeof v, " %.17g", column[static_cast<std::size_t>(index)]);
    s += v;
  }
  return s;
}

// The value as its column writes it and the reader takes it back: an error
// as 10000 and its whole code, a number to one decimal (temperature,
// humidity) or to whole ppm (CO2).
bool cameBackAsWritten(double before, double after, int column) {
  if (before > VALUE_ERROR_BASE)
    return after == VALUE_ERROR_BASE + std::trunc(before - VALUE_ERROR_BASE);
  const double half = column == CHANNEL_CO2 ? 0.5 : 0.05;
  // A reading that rounds to the lowest one is written as an error instead.
  if (before <= LOWEST_READING + half && after == VALUE_ERROR_BASE + LARGEST_ERROR_CODE)
    return true;
  return std::fabs(after - before) <= half * (1 + 1e-9);
}

void checkReadsBackAsWritten(const Records &first, const Records &again, const QByteArray &text) {
  const std::string where = "\nwritten as " + printable(text.toStdString(), 2000);
  FUZZ_CHECK(again.id == first.id, printable(first.id) + " came back as " + printable(again.id) + where);
  FUZZ_CHECK(again.deviceId == DEVICE_TYPE_CODE, "device type " + std::to_string(again.deviceId) + where);
  FUZZ_CHECK(again.sampleRate == first.sampleRate, "sample rate " + std::to_string(first.sampleRate) +
                                                       " came back as " + std::to_string(again.sampleRate) + where);
  // The header declares three values to each record the count announced.
  FUZZ_CHECK(again.length == announcedValues(first.length), "declared count " + std::to_string(first.length) +
                                                                " came back as " + std::to_string(again.length) +
                                                                where);
  FUZZ_CHECK(again.unit == first.unit, "unit " + printable(std::string(1, first.unit)) + " came back as " +
                                           printable(std::string(1, again.unit)) + where);
  FUZZ_CHECK(again.logged == first.logged,
             std::to_string(first.logged) + " records came back as " + std::to_string(again.logged) + where);
  FUZZ_CHECK(again.times == first.times, "record times differ" + where);
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < first.logged; ++i)
      FUZZ_CHECK(cameBackAsWritten(first.values[c][static_cast<std::size_t>(i)],
                                   again.values[c][static_cast<std::size_t>(i)], c),
                 describe(first, i) + " came back as " + describe(again, i) + where);
}

bool sameRecords(const Records &a, const Records &b) {
  if (a.id != b.id || a.deviceId != b.deviceId || a.sampleRate != b.sampleRate || a.length != b.length ||
      a.unit != b.unit || a.logged != b.logged || a.times != b.times || a.outcome != b.outcome)
    return false;
  for (int c = 0; c < 3; ++c)
    for (std::size_t i = 0; i < a.values[c].size(); ++i)
      if (std::memcmp(&a.values[c][i], &b.values[c][i], sizeof(double)) != 0)
        return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  const QByteArray file(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  FakeScreen screen;
  resetProgramState();
  installedScreen = {&screen, &screen};
  deviceClock.pcLocalTime = fixedPcTime;

  // Beside a comparison set, so that the ranges and the chart take both.
  // The date order changes with the length, so every order meets every
  // kind of date text.
  sLocal.dateFormat = static_cast<unsigned char>((size + 1) % 3);
  readText(file, 1);
  showLoaded(1);

  sLocal.dateFormat = static_cast<unsigned char>(size % 3);
  const Records first = readText(file, 0);
  showLoaded(0);
  const QByteArray text1 = written();
  const Records second = readText(text1, 0);
  for (const std::vector<double> &column : first.values)
    for (double v : column)
      FUZZ_CHECK(isCarried(v), "a value no record line carries: " + std::to_string(v));
  checkReadsBackAsWritten(first, second, text1);
  const QByteArray text2 = written();
  const Records third = readText(text2, 0);
  FUZZ_CHECK(sameRecords(second, third),
             "a second save and load changed the records of " + printable(text2.toStdString(), 2000));
  const QByteArray text3 = written();
  FUZZ_CHECK(text3 == text2, "a second save wrote " + printable(text3.toStdString(), 2000) + "\nafter " +
                                 printable(text2.toStdString(), 2000));
  installedScreen = {};
  return 0;
}
