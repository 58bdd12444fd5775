// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated logger's answers, byte for byte, and its fault modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data_generator.h"
#include "emulator_options.h"
#include "logger_model.h"
#include "write_chunks.h"

using namespace emu;

namespace {

// The start time is 5000 * 65536 + 1000, so its two 16-bit halves print as 1388 and 03E8. The
// status line counts values, not records: five records of three channels make the 15 in "m 15 60 C
// 1388 03E8". Rate, unit and identity are left at the LoggerConfig defaults, so a changed default
// breaks the expected strings in the tests below.
LoggerConfig smallLogger(int records = 5) {
  LoggerConfig c;
  c.records = records;
  c.startTime = 327681000; // 2010-05-20 14:30:00, 0x138803E8
  return c;
}

// Runs a download to its end and returns the record lines sent.
std::vector<std::string> records(Logger &logger, DownloadStep::Kind *last = nullptr) {
  std::vector<std::string> lines;
  // Any step that is not Send ends the loop, a Pause or a Close as much as Done. With a pause or a
  // hang-up configured, the result therefore holds only the lines before it; tests of those steps
  // call nextDownloadStep themselves. A logger with no download under way gives an empty list.
  for (;;) {
    DownloadStep step = nextDownloadStep(logger);
    if (step.kind != DownloadStep::Send) {
      if (last)
        *last = step.kind;
      return lines;
    }
    lines.push_back(step.bytes);
  }
}

std::vector<std::string> splitAtCr(const std::string &bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  // start always points just past the last CR found. For "ab", CR, "c", CR it goes 0, 3, 5 and
  // ends at the size. Two CRs in a row give an empty line, which is kept.
  for (size_t cr; (cr = bytes.find('\r', start)) != std::string::npos; start = cr + 1)
    lines.push_back(bytes.substr(start, cr - start));
  // Bytes after the last CR are not in the returned lines, so without this check they would go
  // unnoticed. An empty answer passes and gives no lines.
  EXPECT_EQ(start, bytes.size()) << "answer bytes must end with CR";
  return lines;
}

} // namespace

TEST(LoggerAnswers, CommandsGetTheirAnswerLines) {
  // The answer holds the exact bytes, CR included. An empty answer means that the logger stays
  // silent, which is different from answering with a lone CR.
  struct Case {
    const char *command;
    const char *answer;
  };
  const Case cases[] = {
      {"I", "i QX-314 CO2LOG\r"},
      {"M", "m 15 60 C 1388 03E8\r"},
      {"Q", ">\r"},
      {"C 12345", ">\r"},
      {"C -1", ">\r"},
      {"S 30", "m 15 30 C 1388 03E8\r"},
      {"J NEWID 1", "i NEWID CO2LOG\r"},
      {"J ABCDEFGHIJKL 1", "i ABCDEFGHIJ CO2LOG\r"}, // the logger keeps 10 characters
      // Nothing the logger understands: no answer at all.
      {"", ""},
      {"X", ""},
      {"i", ""},
      {"II", ""},
      {"I 1", ""},
      {"S", ""},
      {"S 0", ""},
      {"S -5", ""},
      {"S 3x", ""},
      {"C", ""},
      {"C 99999999999", ""},
      {"J ONLYID", ""},
      {"J ID x", ""},
  };
  for (const Case &c : cases) {
    // Each command gets a new logger, since "S", "J" and "C" change its state: "S 30" would
    // otherwise show up in the status of a later case.
    Logger logger = makeLogger(smallLogger());
    EXPECT_EQ(answerCommand(logger, c.command), c.answer) << "command '" << c.command << "'";
  }
}

TEST(LoggerAnswers, SettingsStickForLaterAnswers) {
  // One logger serves the whole test, in contrast to the table above, because the point is what
  // one command leaves behind for the next.
  Logger logger = makeLogger(smallLogger());
  answerCommand(logger, "S 2");
  answerCommand(logger, "J LAB7 1");
  EXPECT_EQ(answerCommand(logger, "C -42"), ">\r");
  // The rate is now 2, but the start halves are still 1388 03E8: setting the clock with "C" does
  // not move the time of the first record. The new clock value is checked through the field below,
  // as no answer used here shows it.
  EXPECT_EQ(answerCommand(logger, "M"), "m 15 2 C 1388 03E8\r");
  EXPECT_EQ(answerCommand(logger, "I"), "i LAB7 CO2LOG\r");
  EXPECT_EQ(logger.clock, -42);
}

TEST(LoggerAnswers, StatusLineHalvesAndCounts) {
  LoggerConfig c = smallLogger(0);
  c.startTime = 0x000A00FFu; // both halves need leading zeros
  c.unit = 'F';
  EXPECT_EQ(statusLine(makeLogger(c)), "m 0 60 F 000A 00FF\r");
  c.startTime = 0xFFFFFFFFu;
  c.records = 6000;
  // 6000 records hold 18000 values, so 20000 in the status can only come from announce. It changes
  // the announced count alone: "D" still sends the 6000 records that exist.
  c.announce = 20000; // more than the PC can hold, and more than is sent
  Logger logger = makeLogger(c);
  EXPECT_EQ(statusLine(logger), "m 20000 60 F FFFF FFFF\r");
  answerCommand(logger, "D");
  EXPECT_EQ(records(logger).size(), 6000u);
}

// A count of values that is no multiple of three: the newest record is still
// being written, and "D" sends it with the others.
TEST(LoggerDownload, ACountOfValuesEndsInTheRecordBegun) {
  const struct {
    const char *values;
    const char *status;
    std::size_t records;
  } cases[] = {{"10", "m 10 60 C 32A1 3B00\r", 4},
               {"5999", "m 5999 60 C 32A1 3B00\r", 2000},
               {"6000", "m 6000 60 C 32A1 3B00\r", 2000},
               {"0", "m 0 60 C 32A1 3B00\r", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.values);
    std::vector<std::string> args = {"emulator", "--link", "/tmp/x", "--values", c.values};
    // argv points into the strings of args, so args must be complete before this loop and must
    // outlive parseOptions. The closing null pointer is not counted in argc, as in a real main.
    std::vector<char *> argv;
    for (std::string &a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    Options o;
    std::string error;
    ASSERT_EQ(parseOptions(static_cast<int>(args.size()), argv.data(), o, error), ParseResult::Run) << error;
    Logger logger = makeLogger(o.logger);
    EXPECT_EQ(answerCommand(logger, "M"), c.status);
    // "D" answers with the same status line as "M" and also starts the download, so it has to come
    // before records() is called.
    EXPECT_EQ(answerCommand(logger, "D"), c.status);
    const std::vector<std::string> sent = records(logger);
    ASSERT_EQ(sent.size(), c.records);
    if (c.records > 0) {
      // The ramp is worked out from the index of the last record, count - 1. Four records end in
      // "d 203 403 403"; 2000 records end in "d 2199 2399 499", as humidity starts over every 100
      // records.
      EXPECT_EQ(sent.back(), "d " + std::to_string(200 + c.records - 1) + " " + std::to_string(400 + c.records - 1) +
                                 " " + std::to_string(400 + (c.records - 1) % 100) + "\r");
    }
  }
}

TEST(LoggerDownload, SendsStatusThenEveryRecordInOrder) {
  Logger logger = makeLogger(smallLogger(3));
  // A logger that has not been sent "D" must report Done at once, not hand out a record. The same
  // is expected after the last record, so a caller may go on asking.
  EXPECT_EQ(nextDownloadStep(logger).kind, DownloadStep::Done) << "no download before D";
  EXPECT_EQ(answerCommand(logger, "D"), "m 9 60 C 1388 03E8\r");
  EXPECT_EQ(records(logger), (std::vector<std::string>{"d 200 400 400\r", "d 201 401 401\r", "d 202 402 402\r"}));
  EXPECT_EQ(nextDownloadStep(logger).kind, DownloadStep::Done);
  // A second download starts again from the first record.
  answerCommand(logger, "D");
  EXPECT_EQ(records(logger).size(), 3u);
}

TEST(LoggerDownload, ErrorMarksReplaceTheirChannelOnly) {
  LoggerConfig c = smallLogger(3);
  // Each mark is record:channel:code, with records counted from 0. Record 2 has two marks for its
  // temperature, 12 and then 7, and the later one wins: its line shows E07. Codes are padded to
  // two digits, and channels without a mark keep their ramp value.
  c.errors = *parseErrorList("1:co2:3,2:rh:1,2:temp:12,2:temp:7");
  Logger logger = makeLogger(c);
  answerCommand(logger, "D");
  EXPECT_EQ(records(logger), (std::vector<std::string>{"d 200 400 400\r", "d 201 E03 401\r", "d E07 402 E01\r"}));
}

// Samples taken between "M" and "D": the status that answers "D" counts them,
// and a full logger drops its oldest records for them and starts later.
TEST(LoggerDownload, SamplesTakenBetweenStatusAndDownload) {
  // Both cases begin with 5 records and take 2 more samples on "D". With room left, 7 records make
  // 21 values and the start stays. When full, 5 records remain, so the count stays 15, but the
  // start moves by 2 * 60 seconds: 03E8 is 1000, and 1120 is 0460. The first record sent is then
  // number 2 of the ramp.
  struct Case {
    bool full;
    const char *downloadStatus;
    const char *first, *last; // the first and the last record sent
    size_t count;
  };
  const Case cases[] = {
      {false, "m 21 60 C 1388 03E8\r", "d 200 400 400\r", "d 206 406 406\r", 7},
      {true, "m 15 60 C 1388 0460\r", "d 202 402 402\r", "d 206 406 406\r", 5},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.full ? "full" : "room left");
    LoggerConfig c = smallLogger(5);
    c.samplesBeforeDownload = 2;
    c.full = k.full;
    Logger logger = makeLogger(c);
    EXPECT_EQ(answerCommand(logger, "M"), "m 15 60 C 1388 03E8\r");
    EXPECT_EQ(answerCommand(logger, "D"), k.downloadStatus);
    const std::vector<std::string> sent = records(logger);
    ASSERT_EQ(sent.size(), k.count);
    EXPECT_EQ(sent.front(), k.first);
    EXPECT_EQ(sent.back(), k.last);
    // If the extra samples were added on every "D", the second download would announce 27 values,
    // or start another two minutes later in the full case.
    EXPECT_EQ(answerCommand(logger, "M"), k.downloadStatus) << "taken once, and kept";
    EXPECT_EQ(answerCommand(logger, "D"), k.downloadStatus);
  }
}

TEST(LoggerDownload, QuitAndOtherCommandsEndTheTransfer) {
  Logger logger = makeLogger(smallLogger(10));
  answerCommand(logger, "D");
  // One record is taken first, so that the transfer is really under way when the next command
  // comes in. The bytes checked after "X" are those of the second record, which shows that nothing
  // was skipped or sent again.
  nextDownloadStep(logger);
  EXPECT_EQ(answerCommand(logger, "X"), ""); // unreadable: the transfer goes on
  EXPECT_EQ(nextDownloadStep(logger).bytes, "d 201 401 401\r");
  EXPECT_EQ(answerCommand(logger, "Q"), ">\r");
  EXPECT_EQ(nextDownloadStep(logger).kind, DownloadStep::Done);

  answerCommand(logger, "D");
  nextDownloadStep(logger);
  // "I" is answered as usual but also ends the transfer, just as "Q" does. A receiver that sends a
  // command in the middle of a download gets no more records until it sends "D" again.
  EXPECT_EQ(answerCommand(logger, "I"), "i QX-314 CO2LOG\r");
  EXPECT_TRUE(records(logger).empty());
}

TEST(LoggerDownload, StopPauseAndCloseComeAfterTheirRecordCount) {
  // Each limit counts records sent, and -1 turns it off. At 0 it acts before the first record:
  // stopAfter gives Done at once, pauseAfter gives Pause first. A pause is not counted as a
  // record, so stop 3 with pause 1 still sends three.
  struct Case {
    int stopAfter, pauseAfter, closeAfter;
    std::vector<DownloadStep::Kind> steps; // S = record, P = pause, C = close, D = done
  };
  using K = DownloadStep::Kind;
  constexpr K S = K::Send, P = K::Pause, C = K::Close, D = K::Done;
  const Case cases[] = {
      {-1, -1, -1, {S, S, S, S, D}}, {2, -1, -1, {S, S, D, D}},       {0, -1, -1, {D}},
      {9, -1, -1, {S, S, S, S, D}},  {-1, 1, -1, {S, P, S, S, S, D}}, {-1, 0, -1, {P, S, S, S, S, D}},
      {-1, -1, 2, {S, S, C, D}},     {-1, -1, 9, {S, S, S, S, C}}, // past the last record: hang up after it
      {3, 1, -1, {S, P, S, S, D}},
  };
  for (const Case &c : cases) {
    LoggerConfig config = smallLogger(4);
    config.stopAfter = c.stopAfter;
    config.pauseAfter = c.pauseAfter;
    config.pauseSeconds = 1.5;
    config.closeAfter = c.closeAfter;
    Logger logger = makeLogger(config);
    answerCommand(logger, "D");
    std::vector<K> steps;
    // The loop asks for exactly as many steps as the case lists and does not stop at Done. This
    // lets a case show what follows the end: after stop 2 a second Done, and after a Close a Done
    // instead of more records.
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const DownloadStep step = nextDownloadStep(logger);
      steps.push_back(step.kind);
      if (step.kind == P) {
        EXPECT_EQ(step.seconds, 1.5);
      }
    }
    EXPECT_EQ(steps, c.steps) << "stop " << c.stopAfter << " pause " << c.pauseAfter << " close " << c.closeAfter;
  }
}

// The stall that an adapter handing over large blocks makes: a record line
// cut a byte into its CO2, the pause, then the rest of the same line.
TEST(LoggerDownload, PauseInsideALineAndADoubledBlank) {
  LoggerConfig config = smallLogger(3);
  config.pauseAfter = 1;
  config.pauseSeconds = 1.5;
  config.pauseInsideLine = true;
  config.doubleBlankAt = 2;
  Logger logger = makeLogger(config);
  // The second round must give the same steps as the first: the pause and the doubled blank belong
  // to record positions in each download, and "D" has to make both due again.
  for (int download = 0; download < 2; ++download) {
    SCOPED_TRACE(download);
    answerCommand(logger, "D");
    std::vector<std::string> steps;
    for (DownloadStep step = nextDownloadStep(logger); step.kind != DownloadStep::Done;
         step = nextDownloadStep(logger)) {
      // The loop ends only when Done arrives. This bound turns a logger that never finishes into a
      // failure instead of a test that hangs; the five steps expected are well below it.
      ASSERT_LT(steps.size(), 10u);
      if (step.kind == DownloadStep::Pause) {
        EXPECT_EQ(step.seconds, 1.5);
      }
      steps.push_back(step.kind == DownloadStep::Pause ? "pause" : step.bytes);
    }
    // With pauseAfter 1 the pause falls into the second record: "d 201 4" goes out without a CR,
    // and "01 401" with its CR follows. Joined, the two pieces are the unchanged line.
    // doubleBlankAt counts from 0, so 2 means the third record, with the extra blank in front of
    // its CO2 value.
    EXPECT_EQ(steps, (std::vector<std::string>{"d 200 400 400\r", "d 201 4", "pause", "01 401\r", "d 202  402 402\r"}));
  }
}

TEST(LoggerFaults, SilentAndNoStatus) {
  LoggerConfig c = smallLogger();
  c.fault = Fault::Silent;
  Logger silent = makeLogger(c);
  for (const char *command : {"I", "M", "D", "Q", "S 5", "C 1", "J A 1"})
    EXPECT_EQ(answerCommand(silent, command), "") << command;
  // "D" was among the commands above. Its missing answer must also mean that no download began, or
  // records would arrive without a status ahead of them.
  EXPECT_EQ(nextDownloadStep(silent).kind, DownloadStep::Done);

  c.fault = Fault::NoStatus;
  Logger noStatus = makeLogger(c);
  // This fault leaves the identity alone and silences the commands answered by a status line: "M",
  // "D" and "S". A receiver can thus find the logger and still fail at the next step.
  EXPECT_EQ(answerCommand(noStatus, "I"), "i QX-314 CO2LOG\r");
  EXPECT_EQ(answerCommand(noStatus, "M"), "");
  EXPECT_EQ(answerCommand(noStatus, "D"), "");
  EXPECT_EQ(answerCommand(noStatus, "S 5"), "");
  EXPECT_EQ(nextDownloadStep(noStatus).kind, DownloadStep::Done);
}

TEST(LoggerFaults, PromptInPlaceOfTheStatus) {
  LoggerConfig c = smallLogger();
  // promptFor is a set of command letters, each of which gets ">" where its status line would be.
  // With "M" alone, "D" keeps its status and its records; with "DS" below, the prompt also takes
  // the place of the download.
  c.promptFor = "M";
  Logger onM = makeLogger(c);
  EXPECT_EQ(answerCommand(onM, "M"), ">\r");
  EXPECT_EQ(answerCommand(onM, "D"), "m 15 60 C 1388 03E8\r");
  EXPECT_EQ(records(onM).size(), 5u);

  c.promptFor = "DS";
  Logger onD = makeLogger(c);
  EXPECT_EQ(answerCommand(onD, "M"), "m 15 60 C 1388 03E8\r");
  EXPECT_EQ(answerCommand(onD, "D"), ">\r");
  EXPECT_EQ(nextDownloadStep(onD).kind, DownloadStep::Done) << "no records after the prompt";
  EXPECT_EQ(answerCommand(onD, "S 30"), ">\r");
  EXPECT_EQ(answerCommand(onD, "M"), "m 15 30 C 1388 03E8\r") << "the rate is set all the same";
}

TEST(LoggerFaults, GarbageGoesBeforeEachAnswerLineAndNeverReadsAsAnAnswer) {
  LoggerConfig c = smallLogger(2);
  c.garbage = true;
  Logger logger = makeLogger(c);
  // The elements of a braced list are evaluated from left to right, so "I" is answered before "D".
  // The order matters twice: the overlong line comes with the first answer, and an "I" sent after
  // "D" would end the transfer and leave no records to collect.
  std::vector<std::string> answers = {answerCommand(logger, "I"), answerCommand(logger, "D")};
  for (const std::string &record : records(logger))
    answers.push_back(record);
  const std::vector<std::string> real = {"i QX-314 CO2LOG", "m 6 60 C 1388 03E8", "d 200 400 400", "d 201 401 401"};
  ASSERT_EQ(answers.size(), real.size());

  for (size_t i = 0; i < answers.size(); ++i) {
    const std::vector<std::string> lines = splitAtCr(answers[i]);
    // The first answer has three lines: the overlong one, a short piece of noise and the real
    // answer. Each later one, records included, has one piece of noise before its real line.
    ASSERT_EQ(lines.size(), i == 0 ? 3u : 2u) << "answer " << i;
    EXPECT_EQ(lines.back(), real[i]);
    if (i == 0) {
      EXPECT_EQ(lines[0].size(), 1500u) << "the overlong line comes once, first";
    }
    // The last line is the real answer, so the loop stops before it. Writing the bound as k + 1 <
    // size avoids subtracting from an unsigned size.
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
      const std::string &noise = lines[k];
      EXPECT_FALSE(noise.empty());
      EXPECT_LT(noise.size(), i == 0 && k == 0 ? 1501u : 40u);
      // No piece of it may pass for an answer kind, wherever a receiver cuts it.
      EXPECT_EQ(noise.find_first_of(">imd \t\n"), std::string::npos) << noise;
      EXPECT_TRUE(std::all_of(noise.begin(), noise.end(), [](char ch) { return ch > ' ' && ch < 0x7F; }));
    }
  }
}

TEST(LoggerData, RampIsDerivedFromTheRecordIndex) {
  LoggerConfig c = smallLogger(250);
  const std::vector<Sample> s = generateSamples(c);
  ASSERT_EQ(s.size(), 250u);
  // Indices 99 and 100 lie on either side of the humidity wrap: 499 is followed by 400, while
  // temperature and CO2 climb on to 300 and 500.
  for (int i : {0, 99, 100, 249}) {
    EXPECT_EQ(s[i].temperature, 200 + i);
    EXPECT_EQ(s[i].co2, 400 + i);
    EXPECT_EQ(s[i].humidity, 400 + i % 100);
  }
  c.records = 0;
  EXPECT_TRUE(generateSamples(c).empty());
}

TEST(LoggerData, RealisticOfficeDayRisesWithPeopleAndFallsAtNight) {
  LoggerConfig c;
  c.data = DataKind::Realistic;
  c.startTime = *parseDeviceTime("2026-12-01 06:00:00"); // a Tuesday
  c.rate = 300;
  c.records = 24 * 12; // a day, every five minutes
  const std::vector<Sample> day = generateSamples(c);
  ASSERT_EQ(day.size(), 288u);
  EXPECT_TRUE(generateSamples(c) == day) << "same data on every run";

  // One record every 300 seconds makes 12 an hour, and the day starts at six, so at(13) is record
  // 84. Hours before 6 would give a negative index.
  const auto at = [&](int hour) { return day[(hour - 6) * 12]; };
  EXPECT_LT(at(7).co2, 500);
  const int peak = std::max_element(day.begin(), day.end(), [](auto &a, auto &b) { return a.co2 < b.co2; })->co2;
  EXPECT_GE(peak, 1500);
  EXPECT_LE(peak, 2500);
  EXPECT_GT(at(12).co2, at(13).co2) << "lunch thins the air";
  EXPECT_GT(at(13).co2, 1000) << "but does not clear it";
  EXPECT_LT(at(23).co2, 900) << "ventilation clears the room in the evening";
  for (const Sample &s : day) {
    EXPECT_GE(s.co2, 400);
    EXPECT_GE(s.temperature, 200);
    EXPECT_LE(s.temperature, 240);
    EXPECT_GE(s.humidity, 350);
    EXPECT_LE(s.humidity, 550);
  }

  c.unit = 'F';
  const std::vector<Sample> fahrenheit = generateSamples(c);
  // Temperatures are in tenths of a degree, so the offset is 320 and not 32: 220 (22.0 C) becomes
  // 716 (71.6 F). The tolerance of 1 allows for the integer division here and for rounding in the
  // generator.
  EXPECT_NEAR(fahrenheit[100].temperature, day[100].temperature * 9 / 5 + 320, 1);
}

// The room follows its mass balance to the ppm the logger rounds to: filled
// towards outdoor + g/A while occupied, emptied as e^(-A t) at each hour's
// own rate, and left at the outdoor level over the weekend.
TEST(LoggerData, RoomFollowsItsMassBalance) {
  Options o;
  std::vector<std::string> args = {"logger-emulator",
                                   "--link",
                                   "/tmp/x",
                                   "--data",
                                   "room",
                                   "--room-hours",
                                   "08:00-12:00",
                                   "--people",
                                   "20",
                                   "--generation",
                                   "0.005",
                                   "--volume",
                                   "200",
                                   "--outdoor",
                                   "400",
                                   "--air-change",
                                   "2,2,2,2,2,2,2,2,2,2,2,2,0.5,0.5,0.5,0.5,"
                                   "0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5",
                                   "--noise",
                                   "0",
                                   "--records",
                                   "4320"};
  std::vector<char *> argv;
  for (std::string &a : args)
    argv.push_back(a.data());
  std::string error;
  ASSERT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o, error), ParseResult::Run) << error;
  // The start is set after parsing, as parseOptions fills o.logger. From midnight on, with one
  // record a minute, the index is the minute: 12 * 60 is Friday noon, and 2 * 1440 is the first
  // minute of Sunday. The 4320 records cover three days.
  o.logger.startTime = *parseDeviceTime("2026-12-04 00:00:00"); // a Friday, then the weekend
  const std::vector<Sample> minutes = generateSamples(o.logger);
  ASSERT_EQ(minutes.size(), 4320u);
  EXPECT_TRUE(generateSamples(o.logger) == minutes) << "the same data on every run";
  // 20 people x 0.005 L/s in 200 m3: 1800 ppm an hour, 900 above outdoor at 2 per hour.
  const double atNoon = 400 + 900 * (1 - std::exp(-2.0 * 4));
  // After four hours at 2 changes an hour the room is at 400 + 900 * (1 - e^-8), about 1299.7. The
  // logger sends whole ppm, so 1300 is within the 0.5 allowed; a larger error would be one of the
  // model, not of rounding.
  EXPECT_NEAR(minutes[12 * 60].co2, atNoon, 0.5);
  for (const int later : {30, 90, 240})
    EXPECT_NEAR(minutes[12 * 60 + later].co2, 400 + (atNoon - 400) * std::exp(-0.5 * later / 60.0), 0.5) << later;
  // Minute 479 is the last before people arrive at 08:00, so any earlier occupancy would lift it
  // above 400.
  EXPECT_EQ(minutes[7 * 60 + 59].co2, 400) << "nobody before eight";
  EXPECT_EQ(minutes[2 * 1440 + 10 * 60].co2, minutes[2 * 1440].co2) << "nobody on a Sunday";

  // Each pair must be refused: an end before the start, hours without minutes, two rates where a
  // day has 24 hours, values that are negative, zero or not numbers, and a name that is no room
  // option.
  for (const auto &[name, value] : std::vector<std::pair<std::string, std::string>>{{"room-hours", "08:00-07:00"},
                                                                                    {"room-hours", "8-12"},
                                                                                    {"air-change", "1,2"},
                                                                                    {"air-change", "-1"},
                                                                                    {"people", "many"},
                                                                                    {"volume", "0"},
                                                                                    {"noise", "-3"},
                                                                                    {"colour", "1"}}) {
    RoomModel room;
    EXPECT_FALSE(applyRoomOption(name, value, room, error)) << name << " " << value;
  }
}

TEST(StraddledWrites, EachWriteEndsTheGivenBytesIntoALine) {
  // write is the number of bytes to send so that the write ends into bytes after a line end. A
  // record line has 14 bytes with its CR, so into 3 gives 17. nullopt means that no such cut
  // exists yet, which is not the same as a write of zero bytes.
  struct Case {
    const char *pending;
    size_t into;
    std::optional<size_t> write;
  };
  const Case cases[] = {
      {"d 200 400 400\rd 201 401 401\r", 3, 17u},
      {"m 9 60 C 1388 03E8\rd 2", 3, 22u}, // exactly enough of the next line
      {"00 400\rd 201 401 401\r", 3, 10u}, // a write that starts inside a line
      {"d 200 400 400\rd 201 401 401\r", 0, 14u},
      {">\rd 201 401 401\r", 1, 3u},
      // The prompt is too short to cut two bytes into: the cut goes into the line after it.
      {"d 200 400 400\r>\rd 201 401 401\r", 2, 18u},
      {"d 200 400 400\r>\rd 201 401 401\r", 1, 15u},
      // Not enough queued to cut: the writer needs the next line first.
      {"d 200 400 400\rd ", 3, std::nullopt},
      {"d 200 400 400\r", 3, std::nullopt},
      {"d 200 400 400\r>\r", 2, std::nullopt},
      {"no line end yet", 3, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(straddledWrite(c.pending, c.into), c.write) << '"' << c.pending << "\" into " << c.into;
}

// A download cut into writes the way the emulator's loop does it: the next
// line is queued whenever no cut is possible, and what is left at the end
// goes out whole.
TEST(StraddledWrites, NoWriteOfADownloadEndsAtALineEndButTheLast) {
  Logger logger = makeLogger(smallLogger(40));
  // The status line is taken first because "D" starts the transfer that records() then runs to its
  // end. Together they give 41 lines, and the prompt added below makes 42.
  std::vector<std::string> lines = {answerCommand(logger, "D")};
  for (const std::string &record : records(logger))
    lines.push_back(record);
  lines.insert(lines.begin() + 7, std::string(promptLine)); // a line shorter than the cut
  std::string stream;
  for (const std::string &line : lines)
    stream += line;

  for (size_t into : {size_t{1}, size_t{3}, size_t{9}}) {
    SCOPED_TRACE(into);
    std::string pending, delivered;
    std::vector<std::string> writes;
    size_t next = 0;
    while (next < lines.size() || !pending.empty()) {
      std::optional<size_t> cut;
      // Lines are added one at a time until a cut is possible or none are left. In the second case
      // cut stays empty, and value_or below sends all that is pending. Each pass thus removes
      // bytes, and the outer loop comes to an end.
      while (!(cut = straddledWrite(pending, into)) && next < lines.size())
        pending += lines[next++];
      const size_t n = cut.value_or(pending.size());
      writes.push_back(pending.substr(0, n));
      delivered += writes.back();
      pending.erase(0, n);
    }
    EXPECT_EQ(delivered, stream);
    // The loop below skips the last write, so a single write holding the whole download would pass
    // it unchecked. With 42 lines there must be more than 21 writes.
    ASSERT_GT(writes.size(), lines.size() / 2);
    for (size_t i = 0; i + 1 < writes.size(); ++i) {
      const std::string &w = writes[i];
      const size_t lastEnd = w.rfind('\r');
      ASSERT_NE(lastEnd, std::string::npos) << "write " << i << " completes a line";
      // This counts the bytes after the last CR. With into 3, the write "00 400 400", CR, "d 2"
      // has 14 bytes and its CR at index 10, which leaves 14 - 10 - 1 = 3.
      EXPECT_EQ(w.size() - lastEnd - 1, into) << "write " << i << ": '" << w << "'";
    }
    EXPECT_EQ(writes.back().back(), '\r') << "the last write finishes the download";
  }
}

TEST(EmulatorOptions, DeviceTimes) {
  // seconds counts from 2000-01-01 00:00:00, and nullopt means that the text is refused. The range
  // is that of an unsigned 32-bit number: 2136-02-07 06:28:15 is its last second, and one second
  // more must fail instead of wrapping to 0. The format is strict too: a one-digit month, a "T",
  // missing seconds or a trailing blank is refused.
  struct Case {
    const char *text;
    std::optional<uint32_t> seconds;
  };
  const Case cases[] = {
      {"2000-01-01 00:00:00", 0u},           {"2010-05-20 14:30:00", 327681000u},
      {"2000-03-01 00:00:00", 60u * 86400}, // 2000 is a leap year
      {"2100-03-01 00:00:00", 3160857600u}, // 2100 is not
      {"2100-12-31 23:59:59", 3187295999u},  {"2136-02-07 06:28:15", 0xFFFFFFFFu},
      {"2136-02-07 06:28:16", std::nullopt}, {"1999-12-31 23:59:59", std::nullopt},
      {"2001-02-29 00:00:00", std::nullopt}, {"2000-13-01 00:00:00", std::nullopt},
      {"2000-01-01 24:00:00", std::nullopt}, {"2000-01-01 00:60:00", std::nullopt},
      {"2000-1-01 00:00:00", std::nullopt},  {"2026-12-01 08:00", std::nullopt},
      {"2026-12-01T08:00:00", std::nullopt}, {"2026-12-01 08:00:00 ", std::nullopt},
  };
  for (const Case &c : cases)
    EXPECT_EQ(parseDeviceTime(c.text), c.seconds) << c.text;
}

TEST(EmulatorOptions, ErrorLists) {
  const auto marks = parseErrorList("5:co2:3,17:rh:1,0:temp:0");
  ASSERT_TRUE(marks);
  ASSERT_EQ(marks->size(), 3u);
  EXPECT_EQ((*marks)[0].record, 5);
  EXPECT_EQ((*marks)[0].channel, Channel::Co2);
  EXPECT_EQ((*marks)[0].code, 3);
  EXPECT_EQ((*marks)[1].channel, Channel::Humidity);
  EXPECT_EQ((*marks)[2].channel, Channel::Temperature);
  // The list is refused as a whole: in "5:co2:1," the first mark is good, yet the empty one after
  // the comma spoils it. The humidity channel is called "rh", so "hum" is unknown.
  for (const char *bad : {"", "5", "5:co2", "5:co2:", "5:hum:1", "x:co2:1", "-1:co2:1", "5:co2:1,", "5:co2:1:2"})
    EXPECT_FALSE(parseErrorList(bad)) << bad;
}

TEST(EmulatorOptions, CommandLines) {
  // args is taken by value, so the lambda can put the program name in front. That must happen
  // before the pointers are collected, because inserting moves the strings. argc is args.size()
  // and leaves out the closing null pointer.
  const auto parse = [](std::vector<std::string> args, Options &options) {
    args.insert(args.begin(), "logger-emulator");
    std::vector<char *> argv;
    for (std::string &a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string error;
    return parseOptions(static_cast<int>(args.size()), argv.data(), options, error);
  };
  Options o;
  ASSERT_EQ(parse({"--link", "/tmp/x"}, o), ParseResult::Run);
  EXPECT_EQ(o.link, "/tmp/x");
  EXPECT_EQ(o.pace, Pace::Baud);
  EXPECT_EQ(o.straddle, -1) << "writes follow the pace alone unless asked";
  EXPECT_EQ(o.logger.startTime, *parseDeviceTime("2026-12-01 08:00:00"));
  EXPECT_EQ(o.logger.data, DataKind::Ramp);
  // Only --link was given, so this line shows the defaults: 300 values are 100 records, one a
  // minute, in Celsius. 32A1 3B00 is the default start, 2026-12-01 08:00:00.
  EXPECT_EQ(statusLine(makeLogger(o.logger)), "m 300 60 C 32A1 3B00\r");
  EXPECT_EQ(identityLine(makeLogger(o.logger)), "i QX-314 CO2LOG\r");

  ASSERT_EQ(parse({"--link=/tmp/y",
                   "--records",
                   "6000",
                   "--announce",
                   "20000",
                   "--unit",
                   "F",
                   "--pace",
                   "fast",
                   "--fault",
                   "no-status",
                   "--garbage",
                   "--pause-after",
                   "3",
                   "--pause",
                   "0.5",
                   "--start",
                   "2010-05-20 14:30:00",
                   "--errors",
                   "1:rh:2",
                   "--data",
                   "realistic",
                   "--straddle",
                   "4",
                   "--prompt-for",
                   "MD",
                   "--full",
                   "--samples-before-download",
                   "2"},
                  o),
            ParseResult::Run);
  EXPECT_EQ(o.logger.promptFor, "MD");
  EXPECT_TRUE(o.logger.full);
  EXPECT_EQ(o.logger.samplesBeforeDownload, 2);
  EXPECT_EQ(o.straddle, 4);
  EXPECT_EQ(o.logger.records, 6000);
  EXPECT_EQ(o.logger.announce, 20000);
  EXPECT_EQ(o.logger.unit, 'F');
  EXPECT_EQ(o.pace, Pace::Fast);
  EXPECT_EQ(o.logger.fault, Fault::NoStatus);
  EXPECT_TRUE(o.logger.garbage);
  EXPECT_EQ(o.logger.pauseAfter, 3);
  EXPECT_EQ(o.logger.pauseSeconds, 0.5);
  EXPECT_EQ(o.logger.startTime, 327681000u);
  EXPECT_EQ(o.logger.errors.size(), 1u);
  EXPECT_EQ(o.logger.data, DataKind::Realistic);
  ASSERT_EQ(
      parse({"--link", "/tmp/x", "--pause-after", "2", "--pause", "1.5", "--pause-inside", "--double-blank", "7"}, o),
      ParseResult::Run);
  EXPECT_EQ(o.logger.pauseAfter, 2);
  EXPECT_TRUE(o.logger.pauseInsideLine);
  EXPECT_EQ(o.logger.doubleBlankAt, 7);

  // Help is returned although --link is missing, which on its own is an error in the list below.
  EXPECT_EQ(parse({"--help"}, o), ParseResult::Help);
  // Where a row begins with a valid --link, only what follows can be the reason for the error. The
  // first two rows lack --link, and the last one gives it no value.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--records", "5"},
      {"--link", "/tmp/x", "--unit", "K"},
      {"--link", "/tmp/x", "--rate", "0"},
      {"--link", "/tmp/x", "--records", "-1"},
      {"--link", "/tmp/x", "--pace", "slow"},
      {"--link", "/tmp/x", "--straddle", "-1"},
      {"--link", "/tmp/x", "--straddle", "2x"},
      {"--link", "/tmp/x", "--fault", "loud"},
      {"--link", "/tmp/x", "--pause", "soon"},
      {"--link", "/tmp/x", "--prompt-for", "I"},
      {"--link", "/tmp/x", "--prompt-for", ""},
      {"--link", "/tmp/x", "--samples-before-download", "-2"},
      {"--link", "/tmp/x", "--double-blank", "-1"},
      {"--link", "/tmp/x", "--start", "yesterday"},
      {"--link", "/tmp/x", "--bogus"},
      {"--link", "/tmp/x", "extra"},
      {"--link"},
  };
  for (const auto &args : bad)
    EXPECT_EQ(parse(args, o), ParseResult::Error) << (args.empty() ? "(none)" : args.back());
}
