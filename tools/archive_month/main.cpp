// SPDX-License-Identifier: GPL-3.0-or-later
// Fills an archive with a month of the emulator's office air, as eight
// downloads of a full logger at one record a minute would leave it, for a
// look at the archive window without a month of waiting.
//
//   archive-month ARCHIVE.sqlite [YYYY-MM-DD]
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "archive/archive.h"
#include "core/archive_range.h"
#include "data/state.h"
#include "data_generator.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: archive-month ARCHIVE.sqlite [YYYY-MM-DD]\n");
    return 2;
  }
  uint32_t start = 0;
  if (!parseRangeEnd(argc > 2 ? argv[2] : "2024-05-01", false, start)) {
    std::fprintf(stderr, "archive-month: no date YYYY-MM-DD\n");
    return 2;
  }
  ArchiveResult opened = openArchive(argv[1]);
  if (!opened.ok()) {
    std::fprintf(stderr, "archive-month: %s\n", opened.reason.c_str());
    return 1;
  }
  // One generated month, cut into downloads as the logger's memory would.
  emu::LoggerConfig config;
  config.records = 31 * 1440;
  config.startTime = start;
  config.rate = 60;
  config.data = emu::DataKind::Realistic;
  const std::vector<emu::Sample> samples = emu::generateSamples(config);
  int stored = 0;
  for (int first = 0; first < config.records; first += DATASET_RECORDS) {
    const int n = std::min(DATASET_RECORDS, config.records - first);
    std::vector<ArchiveRecord> records;
    for (int i = first; i < first + n; ++i) {
      const emu::Sample &s = samples[static_cast<size_t>(i)];
      records.push_back({start + 60u * static_cast<uint32_t>(i), s.temperature / 10.0 + 0.00001, s.co2 + 0.00001,
                         s.humidity / 10.0 + 0.00001, 'C'});
    }
    DownloadInfo info;
    info.loggerId = config.id;
    info.deviceName = config.device;
    info.whenUtc = 1714521600 + static_cast<int64_t>(first + n) * 60;
    info.pcName = "demo";
    info.port = "emulator";
    info.announced = info.received = n;
    info.sampleRate = config.rate;
    info.startDeviceTime = records.front().deviceTime;
    const StoreResult r = storeDownload(*opened.archive, info, records);
    if (!r.ok()) {
      std::fprintf(stderr, "archive-month: %s\n", r.reason.c_str());
      return 1;
    }
    stored += r.added;
  }
  std::printf("%d records of %s archived in %s\n", stored, config.id.c_str(), argv[1]);
  return 0;
}
