// SPDX-License-Identifier: GPL-3.0-or-later
// Fills an archive with a month of the emulator's office air, as eight
// downloads of a full logger at one record a minute would leave it, for a
// look at the archive window without a month of waiting; with --data room
// (or any of the room's options) the emulator's room by its mass balance,
// whose air change rates are known, for a report to find them again.
//
//   archive-month ARCHIVE.sqlite [YYYY-MM-DD] [--data room] [room options]
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "archive/archive.h"
#include "core/archive_range.h"
#include "data/state.h"
#include "data_generator.h"
#include "emulator_options.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  emu::LoggerConfig config;
  config.data = emu::DataKind::Realistic;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.rfind("--", 0) != 0) {
      positional.push_back(word);
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "archive-month: %s needs a value\n", word.c_str());
      return 2;
    }
    const std::string value = argv[++i];
    std::string error;
    if (word == "--data" && value == "room")
      config.data = emu::DataKind::Room;
    else if (emu::applyRoomOption(word.substr(2), value, config.room, error))
      config.data = emu::DataKind::Room;
    else {
      std::fprintf(stderr, "archive-month: %s: %s\n", word.c_str(), error.c_str());
      return 2;
    }
  }
  if (positional.empty() || positional.size() > 2) {
    std::fprintf(stderr, "usage: archive-month ARCHIVE.sqlite [YYYY-MM-DD] [--data room] [room options]\n%s",
                 emu::roomHelpText().c_str());
    return 2;
  }
  uint32_t start = 0;
  if (!parseRangeEnd(positional.size() > 1 ? positional[1] : "2024-05-01", false, start)) {
    std::fprintf(stderr, "archive-month: no date YYYY-MM-DD\n");
    return 2;
  }
  ArchiveResult opened = openArchive(positional[0]);
  if (!opened.ok()) {
    std::fprintf(stderr, "archive-month: %s\n", opened.reason.c_str());
    return 1;
  }
  // One generated month, cut into downloads as the logger's memory would.
  config.records = 31 * 1440;
  config.startTime = start;
  config.rate = 60;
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
  std::printf("%d records of %s archived in %s\n", stored, config.id.c_str(), positional[0].c_str());
  return 0;
}
