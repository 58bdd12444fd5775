// Saving and loading a full data set (5333 records) as the text data file,
// against writing and reading the same bytes with QFile in the same run.
//
//   build/bench/file_bench
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/state.h"
#include "core/startup.h"
#include "data/data_file.h"
#include "data/datasets.h"
#include "data/file_writer.h"
#include "display/ranges.h"

namespace {

double medianMs(const std::function<void()> &work, int rounds = 31) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    QElapsedTimer clock;
    clock.start();
    work();
    times.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

} // namespace

int main() {
  resetProgramState();
  sLocal.dateFormat = DATE_FORMAT_YMD;
  clearFile_InfoData(0);
  DataSetState &d = dataSets;
  d.loggedLength[0] = DATASET_RECORDS;
  d.eLength[0] = 3 * DATASET_RECORDS;
  d.eSampleRate[0] = 60;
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
  const double save = medianMs([&] { writeWholeFile(ours, buildDataFileText(), reason); });
  const double bareWrite = medianMs([&] {
    QFile f(bare);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  });
  const double load = medianMs([&] {
    QFile f(QString::fromStdString(ours));
    f.open(QIODevice::ReadOnly);
    readDataFile(f, 1);
    foldDataSetRanges(1);
  });
  const double bareRead = medianMs([&] {
    QFile f(bare);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    (void)all;
  });

  std::printf("file: %d records, %zu bytes, %d read back\n", DATASET_RECORDS, bytes.size(), dataSets.loggedLength[1]);
  std::printf("save: %.2f ms (budget 20 ms), bare QFile write %.2f ms, ratio %.1f (goal 2.0)\n", save, bareWrite,
              save / bareWrite);
  std::printf("load: %.2f ms (budget 20 ms), bare QFile read %.2f ms, ratio %.1f (goal 2.0)\n", load, bareRead,
              load / bareRead);
  return 0;
}
