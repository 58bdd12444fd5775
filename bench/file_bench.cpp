// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a full data set (5333 records) as the text data file,
// each against the least that does the same job in the same run:
//   save: the same text formatted with std::to_chars and written through
//         QSaveFile, whose commit syncs it to disk, as the program's save does;
//   load: the same file read, its header's fields and every record's
//         (number, date, time, three values) parsed with std::from_chars into
//         arrays.
// The floor's text is checked to be the program's, byte for byte.
//
//   build/bench/file_bench
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/bounded_copy.h"
#include "base/device_clock.h"
#include "base/state.h"
#include "core/startup.h"
#include "data/data_file.h"
#include "data/datasets.h"
#include "display/ranges.h"
#include "platform/file_writer.h"
#include "seams/file_writer.h"
#include "timing.h"

namespace {

// The median of 31 rounds.
double medianMs(const std::function<void()> &work) { return timeRounds(work, 31).median; }

// The medians of two jobs that take turns over 31 rounds. The save and its
// floor are mostly the disk's sync, whose speed drifts with whatever else the
// disk is doing; in turns, both meet the same drift.
std::pair<double, double> medianMsInTurns(const std::function<void()> &first, const std::function<void()> &second) {
  std::vector<double> a, b;
  for (int round = 0; round < 31; ++round) {
    a.push_back(timeRounds(first, 1).median);
    b.push_back(timeRounds(second, 1).median);
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return {a[a.size() / 2], b[b.size() / 2]};
}

constexpr double kSaveGoal = 1.5, kLoadGoal = 2.0;

void rightAligned(std::string &out, const char *first, const char *last, int width) {
  out.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(last - first))), ' ');
  out.append(first, last);
}

void field(std::string &out, double value, int decimals) {
  char text[32];
  const char *end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  out += ' ';
  rightAligned(out, text, end, 5);
  out += ' ';
}

// The data file's text with nothing but std::to_chars; the device clock's
// date and time texts are the program's own conversion, which both pay.
std::string floorText() {
  const DataSetState &d = dataSets;
  std::string text = "   #" + std::to_string(DEVICE_TYPE_CODE) + "\r\nDate: " + dateStr() + "\r\nID= " + d.eId[0];
  char hms[16];
  std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", d.eSampleRate[0] / 3600, d.eSampleRate[0] % 3600 / 60,
                d.eSampleRate[0] % 60);
  text += std::string("\r\nSample_Rate= ") + hms + "\r\nTotal_Records= " + std::to_string(d.eLength[0]) +
          "\r\nUnit: " + d.eUnit[0] + "\r\n";
  text.reserve(text.size() + static_cast<std::size_t>(d.loggedLength[0]) * 50);
  char number[16], date[12], time[12];
  for (int i = 0; i < d.loggedLength[0]; ++i) {
    rightAligned(text, number, std::to_chars(number, number + sizeof number, i + 1).ptr, 5);
    cRtc2Rtc(d.rtcPtr[0][i], date, time);
    text += "  ";
    text += date;
    text += ' ';
    text += time;
    text += ' ';
    field(text, d.vTemPtr[0][i], 1);
    field(text, d.vTem2Ptr[0][i], 0);
    field(text, d.vRhPtr[0][i], 1);
    text += "\r\n";
  }
  return text;
}

bool saveFloor(const QString &path) {
  const std::string text = floorText();
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && file.commit();
}

// The fields of the six header lines that the program reads, then those of
// every record line, with std::from_chars.
struct FloorRecords {
  int deviceType = 0, sampleRate = 0, totalRecords = 0;
  std::string id;
  char unit = '\0';
  std::vector<int> number, year, month, day, hour, minute, second;
  std::vector<double> values[3];
};

// Each header line's value after its label: "   #23", "ID= QX-314",
// "Sample_Rate= 00:01:00", "Total_Records= 16000", "Unit: C"; where the
// records start.
const char *readFloorHeader(const char *p, const char *end, FloorRecords &r) {
  // Its numbers as long long: a second caller of the int conversion would cost
  // the record loop its inlined copy.
  long long field[3] = {};
  for (int line = 1; line <= 6 && p < end; ++line) {
    const char *lineEnd = std::find(p, end, '\n');
    const char *value = std::find(p, lineEnd, line == 1 ? '#' : ' ') + 1;
    if (line == 1 && std::from_chars(value, lineEnd, field[0]).ec == std::errc())
      r.deviceType = static_cast<int>(field[0]);
    else if (line == 3)
      r.id.assign(value, std::find(value, lineEnd, '\r'));
    else if (line == 4) {
      const char *q = value - 1;
      for (long long &f : field)
        q = std::from_chars(q + 1, lineEnd, f).ptr;
      r.sampleRate = static_cast<int>(3600 * field[0] + 60 * field[1] + field[2]);
    } else if (line == 5 && std::from_chars(value, lineEnd, field[0]).ec == std::errc())
      r.totalRecords = static_cast<int>(field[0]);
    else if (line == 6 && value < lineEnd)
      r.unit = *value;
    p = lineEnd + 1;
  }
  return p;
}

int loadFloor(const QString &path, FloorRecords &r) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray all = file.readAll();
  const char *p = all.constData(), *end = p + all.size();
  p = readFloorHeader(p, end, r);
  for (auto *v : {&r.number, &r.year, &r.month, &r.day, &r.hour, &r.minute, &r.second})
    v->clear();
  for (auto &v : r.values)
    v.clear();
  const auto skip = [&] {
    while (p < end && (*p == ' ' || *p == '-' || *p == ':'))
      ++p;
  };
  const auto integer = [&](std::vector<int> &into) {
    skip();
    int value = 0;
    p = std::from_chars(p, end, value).ptr;
    into.push_back(value);
  };
  while (p < end) {
    for (auto *v : {&r.number, &r.year, &r.month, &r.day, &r.hour, &r.minute, &r.second})
      integer(*v);
    for (auto &v : r.values) {
      skip();
      double value = 0;
      p = std::from_chars(p, end, value).ptr;
      v.push_back(value);
    }
    p = std::find(p, end, '\n') + 1;
  }
  return static_cast<int>(r.number.size());
}

} // namespace

int main() {
  installedFileWriter.writer = &platform::systemFileWriter();
  resetProgramState();
  sLocal.dateFormat = DATE_FORMAT_YMD;
  clearFile_InfoData(0);
  DataSetState &d = dataSets;
  d.loggedLength[0] = DATASET_RECORDS;
  d.eLength[0] = 3 * DATASET_RECORDS;
  d.eSampleRate[0] = 60;
  copyText(d.eId[0], "QX-314");
  for (int i = 0; i < DATASET_RECORDS; ++i) {
    d.rtcPtr[0][i] = 327681000u + 60u * static_cast<unsigned>(i);
    d.vTemPtr[0][i] = 20.0 + (i % 50) / 10.0 + 0.00001;
    d.vTem2Ptr[0][i] = 420 + i % 2000 + 0.00001;
    d.vRhPtr[0][i] = 35.0 + (i % 200) / 10.0 + 0.00001;
  }

  QTemporaryDir dir;
  const std::string ours = dir.filePath("ours.txt").toStdString();
  const QString bare = dir.filePath("bare.txt");
  const std::string bytes = buildDataFileText();

  std::string reason;
  const QString floorFile = dir.filePath("floor.txt");
  FloorRecords floorRecords;
  const auto [save, saveBare] =
      medianMsInTurns([&] { writeWholeFile(ours, buildDataFileText(), reason); }, [&] { saveFloor(floorFile); });
  const double load = medianMs([&] {
    QFile f(QString::fromStdString(ours));
    f.open(QIODevice::ReadOnly);
    readDataFile(f, 1, sLocal.dateFormat);
    foldDataSetRanges(1);
  });
  const double loadBare = medianMs([&] { loadFloor(floorFile, floorRecords); });

  QFile floorBack(floorFile);
  const bool sameText = floorBack.open(QIODevice::ReadOnly) && floorBack.readAll() == QByteArray::fromStdString(bytes);
  std::printf("file: %d records, %zu bytes, %d read back (floor %zu), floor's text the same: %s\n", DATASET_RECORDS,
              bytes.size(), dataSets.loggedLength[1], floorRecords.number.size(), sameText ? "yes" : "NO");
  std::printf("save: %.2f ms (budget 20 ms), floor (std::to_chars, QSaveFile with its sync) %.2f ms, ratio %.2f "
              "(goal %.1f)\n",
              save, saveBare, save / saveBare, kSaveGoal);
  std::printf("load: %.2f ms (budget 20 ms), floor (std::from_chars of every field) %.2f ms, ratio %.2f (goal %.1f)\n",
              load, loadBare, load / loadBare, kLoadGoal);
  const bool floorHeader = floorRecords.deviceType == DEVICE_TYPE_CODE && floorRecords.id == d.eId[0] &&
                           floorRecords.sampleRate == d.eSampleRate[0] && floorRecords.totalRecords == d.eLength[0] &&
                           floorRecords.unit == d.eUnit[0];
  if (!floorHeader)
    std::printf("file: the floor misread the header\n");
  const bool met = sameText && floorHeader && save / saveBare <= kSaveGoal && load / loadBare <= kLoadGoal &&
                   static_cast<int>(floorRecords.number.size()) == DATASET_RECORDS;
  std::printf("file: goals %s\n", met ? "met" : "NOT met");
  return met ? 0 : 1;
}
