// SPDX-License-Identifier: GPL-3.0-or-later
#include "logger_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "data_generator.h"

namespace emu {
namespace {

constexpr size_t idKept = 10;           // characters of a new identifier the logger stores
constexpr size_t overlongLength = 1500; // longer than any receive buffer on the PC side

// Noise characters: printable, no delimiters, and none of the answer-kind
// letters, so that no piece of a noise line can read as an answer.
constexpr std::string_view noiseAlphabet =
    "!\"#$%&'()*+,-./0123456789:;<=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcefghjklnopqrstuvwxyz{|}~";

std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
      ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t')
      ++at;
    if (at > start)
      fields.push_back(text.substr(start, at - start));
  }
  return fields;
}

std::optional<int32_t> toInt32(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::string noiseText(Logger &logger, size_t length) {
  std::string text(length, ' ');
  for (char &c : text)
    c = noiseAlphabet[logger.noise() % noiseAlphabet.size()];
  return text;
}

// What goes on the wire before each answer line when the line is noisy: once
// an overlong line, then every time a short line of noise.
std::string noiseBefore(Logger &logger) {
  if (!logger.config.garbage)
    return {};
  std::string noise;
  if (!logger.overlongSent) {
    logger.overlongSent = true;
    noise = noiseText(logger, overlongLength) + '\r';
  }
  return noise + noiseText(logger, 3 + logger.noise() % 28) + '\r';
}

std::string field(int value, const Logger &logger, int record, Channel channel) {
  // The last mark for a channel wins, so a later --errors entry overrides.
  const auto &errors = logger.config.errors;
  const auto mark = std::find_if(errors.rbegin(), errors.rend(),
                                 [&](const ErrorMark &m) { return m.record == record && m.channel == channel; });
  char text[16];
  if (mark != errors.rend())
    std::snprintf(text, sizeof text, "E%02d", mark->code);
  else
    std::snprintf(text, sizeof text, "%d", value);
  return text;
}

bool answersWithPrompt(const Logger &logger, char command) {
  return logger.config.promptFor.find(command) != std::string::npos;
}

// The samples taken since the first status answer, once, when "D" comes: a
// full memory drops as many of its oldest, and starts that much later.
void takeLaterSamples(Logger &logger) {
  const int n = logger.config.samplesBeforeDownload;
  if (n <= 0 || !logger.statusAnswered || logger.laterSamplesTaken)
    return;
  logger.laterSamplesTaken = true;
  logger.held += n;
  if (logger.config.full) {
    const int dropped = std::min(n, logger.held - logger.config.records);
    logger.first += dropped;
    logger.held -= dropped;
    logger.startTime += static_cast<uint32_t>(dropped) * static_cast<uint32_t>(logger.rate);
  }
}

} // namespace

Logger makeLogger(const LoggerConfig &config) {
  Logger logger;
  logger.config = config;
  logger.id = config.id;
  logger.rate = config.rate;
  LoggerConfig all = config;
  all.records += std::max(0, config.samplesBeforeDownload);
  logger.samples = generateSamples(all);
  logger.held = config.records;
  logger.startTime = config.startTime;
  return logger;
}

std::string identityLine(const Logger &logger) { return "i " + logger.id + ' ' + logger.config.device + '\r'; }

std::string statusLine(const Logger &logger) {
  // The values written: a record still being written counts those it has.
  const long long held = logger.held > 0 ? 3LL * logger.held - logger.config.valuesShort : 0;
  const long long values = logger.config.announce >= 0 ? logger.config.announce : held;
  const uint32_t start = logger.startTime;
  char text[96];
  std::snprintf(text, sizeof text, "m %lld %d %c %04X %04X\r", values, logger.rate, logger.config.unit,
                static_cast<unsigned>(start >> 16), static_cast<unsigned>(start & 0xFFFFu));
  return text;
}

std::string recordLine(const Logger &logger, int index) {
  const Sample &s = logger.samples.at(static_cast<size_t>(logger.first + index));
  const char *beforeCo2 = index == logger.config.doubleBlankAt ? "  " : " ";
  return "d " + field(s.temperature, logger, index, Channel::Temperature) + beforeCo2 +
         field(s.co2, logger, index, Channel::Co2) + ' ' + field(s.humidity, logger, index, Channel::Humidity) + '\r';
}

std::string answerCommand(Logger &logger, std::string_view command) {
  const Fault fault = logger.config.fault;
  if (fault == Fault::Silent)
    return {};
  const auto fields = splitFields(command);
  if (fields.empty() || fields[0].size() != 1)
    return {};

  // A command the logger understands interrupts a running transfer; noise
  // that it cannot read does not.
  const bool wasDownloading = logger.downloading;
  std::string answer;
  switch (fields[0][0]) {
  case 'I': // "I": identity
    if (fields.size() == 1)
      answer = identityLine(logger);
    break;
  case 'M': // "M": status
    if (fields.size() == 1 && fault != Fault::NoStatus) {
      answer = answersWithPrompt(logger, 'M') ? std::string(promptLine) : statusLine(logger);
      logger.statusAnswered = true;
    }
    break;
  case 'D': // "D": status, then one line per record from nextDownloadStep
    if (fields.size() == 1 && fault != Fault::NoStatus && answersWithPrompt(logger, 'D')) {
      answer = promptLine;
    } else if (fields.size() == 1 && fault != Fault::NoStatus) {
      takeLaterSamples(logger);
      answer = statusLine(logger);
      logger.downloading = true;
      logger.nextRecord = 0;
      logger.paused = false;
      logger.lineRest.clear();
      return noiseBefore(logger) + answer;
    }
    break;
  case 'Q': // "Q": stop a transfer; a prompt either way
    if (fields.size() == 1)
      answer = promptLine;
    break;
  case 'S': // "S <seconds>": sample rate, answered by the new status
    if (fields.size() == 2 && fault != Fault::NoStatus) {
      if (const auto rate = toInt32(fields[1]); rate && *rate > 0) {
        logger.rate = *rate;
        answer = answersWithPrompt(logger, 'S') ? std::string(promptLine) : statusLine(logger);
      }
    }
    break;
  case 'C': // "C <device time>": clock, sent as a signed number
    if (fields.size() == 2) {
      if (const auto clock = toInt32(fields[1])) {
        logger.clock = *clock;
        answer = promptLine;
      }
    }
    break;
  case 'J': // "J <identifier> <n>": identifier, answered by the new identity
    if (fields.size() == 3 && toInt32(fields[2])) {
      logger.id = std::string(fields[1].substr(0, idKept));
      answer = identityLine(logger);
    }
    break;
  default:
    break;
  }
  if (answer.empty())
    return {};
  if (wasDownloading)
    logger.downloading = false;
  return noiseBefore(logger) + answer;
}

DownloadStep nextDownloadStep(Logger &logger) {
  if (!logger.downloading)
    return {};
  const LoggerConfig &c = logger.config;
  // A line that the pause cut: the pause, then its rest.
  if (!logger.lineRest.empty()) {
    if (!logger.paused) {
      logger.paused = true;
      return {DownloadStep::Pause, {}, c.pauseSeconds};
    }
    return {DownloadStep::Send, std::exchange(logger.lineRest, {}), 0.0};
  }
  const int n = logger.nextRecord;
  if (c.closeAfter >= 0 && n >= std::min(c.closeAfter, logger.held)) {
    logger.downloading = false;
    return {DownloadStep::Close, {}, 0.0};
  }
  if (n >= logger.held || (c.stopAfter >= 0 && n >= c.stopAfter)) {
    logger.downloading = false;
    return {};
  }
  if (n == c.pauseAfter && !logger.paused && c.pauseInsideLine) {
    ++logger.nextRecord;
    const std::string noise = noiseBefore(logger);
    const std::string line = recordLine(logger, n);
    const size_t cut = line.find_first_not_of(' ', line.find(' ', 2)) + 1; // "d 230 4" of "d 230 430 430\r"
    logger.lineRest = line.substr(cut);
    return {DownloadStep::Send, noise + line.substr(0, cut), 0.0};
  }
  if (n == c.pauseAfter && !logger.paused) {
    logger.paused = true;
    return {DownloadStep::Pause, {}, c.pauseSeconds};
  }
  ++logger.nextRecord;
  std::string bytes = noiseBefore(logger);
  if (n == c.overlongAfter)
    bytes = noiseText(logger, overlongLength) + '\r' + bytes;
  return {DownloadStep::Send, bytes + recordLine(logger, n), 0.0};
}

} // namespace emu
