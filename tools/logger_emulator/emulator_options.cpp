// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulator_options.h"

#include <getopt.h>

#include <charconv>
#include <cstdlib>

namespace emu {
namespace {

// Upper bound for the options that count records, and for the record numbers that faults hang on.
// --values may go to three times this, since (3000000 + 2) / 3 is again 1000000 records.
constexpr int maxRecords = 1000000;
constexpr int maxStraddle = 1024;

// Reads the whole of text or nothing. from_chars stops at the first character it cannot use, so
// the comparison of end with the text's end is what refuses "12x"; a value too large for T comes
// back as an error code, not wrapped. Leading blanks and a plus sign are refused too, and the
// locale plays no part.
template <typename T> std::optional<T> toNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// The century rule matters here: device time in 32 bits reaches past 2100, which is no leap year,
// while 2000 is one.
bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table unchecked; parseDeviceTime tests the month before
// it calls this.
int monthLength(int year, int month) {
  static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return lengths[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
}

std::optional<Channel> toChannel(std::string_view name) {
  if (name == "temp")
    return Channel::Temperature;
  if (name == "co2")
    return Channel::Co2;
  if (name == "rh")
    return Channel::Humidity;
  return std::nullopt;
}

// The ids start above the range of a character, so none can be taken for the '?' or ':' that
// getopt_long returns on an error. The order counts at the end: apply hands every id from optRoom
// up to, but not including, optHelp to applyRoomOption, so a new room option belongs between those
// two.
enum OptionId {
  optLink = 256,
  optId,
  optDevice,
  optRecords,
  optValues,
  optStart,
  optRate,
  optUnit,
  optErrors,
  optData,
  optPace,
  optStraddle,
  optLog,
  optFault,
  optStopAfter,
  optGarbage,
  optPauseAfter,
  optPause,
  optPauseInside,
  optDoubleBlank,
  optCloseAfter,
  optOverlongAfter,
  optAnnounce,
  optPromptFor,
  optSamplesBeforeDownload,
  optFull,
  optReplay,
  optReplaySpeed,
  optRoom, // the first of the room's options, which applyRoomOption reads
  optRoomHours = optRoom,
  optPeople,
  optGeneration,
  optVolume,
  optOutdoor,
  optAirChange,
  optNoise,
  optSeed,
  optHelp
};

// With a null flag pointer getopt_long returns the id in the last column. The names of the room's
// rows must be spelled as applyRoomOption compares them, because optionName passes them on from
// here. The row of zeros ends the table for getopt_long.
constexpr option longOptions[] = {
    {"link", required_argument, nullptr, optLink},
    {"id", required_argument, nullptr, optId},
    {"device", required_argument, nullptr, optDevice},
    {"records", required_argument, nullptr, optRecords},
    {"values", required_argument, nullptr, optValues},
    {"start", required_argument, nullptr, optStart},
    {"rate", required_argument, nullptr, optRate},
    {"unit", required_argument, nullptr, optUnit},
    {"errors", required_argument, nullptr, optErrors},
    {"data", required_argument, nullptr, optData},
    {"pace", required_argument, nullptr, optPace},
    {"straddle", required_argument, nullptr, optStraddle},
    {"log", required_argument, nullptr, optLog},
    {"fault", required_argument, nullptr, optFault},
    {"stop-after", required_argument, nullptr, optStopAfter},
    {"garbage", no_argument, nullptr, optGarbage},
    {"pause-after", required_argument, nullptr, optPauseAfter},
    {"pause", required_argument, nullptr, optPause},
    {"pause-inside", no_argument, nullptr, optPauseInside},
    {"double-blank", required_argument, nullptr, optDoubleBlank},
    {"close-after", required_argument, nullptr, optCloseAfter},
    {"overlong-after", required_argument, nullptr, optOverlongAfter},
    {"announce", required_argument, nullptr, optAnnounce},
    {"prompt-for", required_argument, nullptr, optPromptFor},
    {"samples-before-download", required_argument, nullptr, optSamplesBeforeDownload},
    {"full", no_argument, nullptr, optFull},
    {"replay", required_argument, nullptr, optReplay},
    {"replay-speed", required_argument, nullptr, optReplaySpeed},
    {"room-hours", required_argument, nullptr, optRoomHours},
    {"people", required_argument, nullptr, optPeople},
    {"generation", required_argument, nullptr, optGeneration},
    {"volume", required_argument, nullptr, optVolume},
    {"outdoor", required_argument, nullptr, optOutdoor},
    {"air-change", required_argument, nullptr, optAirChange},
    {"noise", required_argument, nullptr, optNoise},
    {"seed", required_argument, nullptr, optSeed},
    {"help", no_argument, nullptr, optHelp},
    {nullptr, 0, nullptr, 0},
};

// Returns false so that a caller can set the message and leave in one statement, also as the right
// side of an ||.
bool fail(std::string &error, std::string_view why) {
  error = why;
  return false;
}

// Gives the full name from the table even where the user typed an abbreviation that getopt_long
// accepted, so messages and applyRoomOption see one spelling.
const char *optionName(int id) {
  for (const option &o : longOptions)
    if (o.val == id)
      return o.name;
  return "?";
}

// One option's argument into options; false with error set when it is not valid.
bool apply(int id, std::string_view arg, Options &o, std::string &error) {
  LoggerConfig &c = o.logger;
  // Writes into only when the number is in range; otherwise the target keeps its value and error
  // names the limit and the text received.
  auto count = [&](int &into, int most) {
    const auto n = toNumber<int>(arg);
    if (n && *n >= 0 && *n <= most) {
      into = *n;
      return true;
    }
    error = "expected a number from 0 to " + std::to_string(most) + ", got '" + std::string(arg) + "'";
    return false;
  };
  switch (id) {
  case optLink:
    o.link = arg;
    return !o.link.empty() || fail(error, "empty link path");
  case optId:
    c.id = arg;
    return true;
  case optDevice:
    c.device = arg;
    return true;
  case optRecords:
    // Options take effect in the order given: a --records after --values must clear the shortfall
    // that --values left, or the last record would still count as unfinished.
    c.valuesShort = 0;
    return count(c.records, maxRecords);
  case optValues: {
    int values = 0;
    if (!count(values, 3 * maxRecords))
      return false;
    // The newest record begun: one or two of its values are written.
    c.records = (values + 2) / 3;
    // How many values the last record lacks, 0 to 2. For --values 7 the line above gives (7 + 2) /
    // 3 = 3 records, and 9 - 7 = 2 are missing; for 6 it gives 2 records and none missing.
    c.valuesShort = 3 * c.records - values;
    return true;
  }
  case optStopAfter:
    return count(c.stopAfter, maxRecords);
  case optPauseAfter:
    return count(c.pauseAfter, maxRecords);
  case optDoubleBlank:
    return count(c.doubleBlankAt, maxRecords);
  case optPauseInside:
    c.pauseInsideLine = true;
    return true;
  case optCloseAfter:
    return count(c.closeAfter, maxRecords);
  case optOverlongAfter:
    return count(c.overlongAfter, maxRecords);
  case optRate:
    // count accepts 0, which is no interval between samples, so it is refused separately. The
    // message here replaces the one count may have set.
    if (!count(c.rate, 0x7FFFFFFF) || c.rate == 0)
      return fail(error, "sample rate must be at least 1 second");
    return true;
  case optAnnounce: {
    // Not read through count: the announced number is meant to be free of what is stored, so
    // maxRecords does not limit it, only the range of long long.
    const auto n = toNumber<long long>(arg);
    if (!n || *n < 0)
      return fail(error, "announce needs a count of values");
    c.announce = *n;
    return true;
  }
  case optPromptFor:
    // Any order and repeated letters pass; an empty argument needs its own test, as
    // find_first_not_of finds nothing wrong with it.
    if (arg.empty() || arg.find_first_not_of("MDS") != std::string_view::npos)
      return fail(error, "prompt-for takes the letters M, D and S");
    c.promptFor = arg;
    return true;
  case optSamplesBeforeDownload:
    return count(c.samplesBeforeDownload, maxRecords);
  case optFull:
    c.full = true;
    return true;
  case optPause: {
    char *end = nullptr;
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(arg);
    const double s = std::strtod(text.c_str(), &end);
    // The range is written as a negated "inside" test so that NaN, for which both comparisons are
    // false, is refused as well. A text with no number leaves end at its start, so the test of
    // *end catches that too.
    if (text.empty() || *end != '\0' || !(s >= 0.0 && s <= 3600.0))
      return fail(error, "pause needs seconds from 0 to 3600");
    c.pauseSeconds = s;
    return true;
  }
  case optStart:
    if (const auto t = parseDeviceTime(arg)) {
      c.startTime = *t;
      return true;
    }
    return fail(error, "start must be \"YYYY-MM-DD HH:MM:SS\" from 2000 on");
  case optUnit:
    // The letter is stored in the case it was typed; the data generator compares with both 'F' and
    // 'f'.
    if (arg.size() == 1 && std::string_view("CFcf").find(arg[0]) != std::string_view::npos) {
      c.unit = arg[0];
      return true;
    }
    return fail(error, "unit must be C or F");
  case optErrors:
    if (auto marks = parseErrorList(arg)) {
      // The list replaces an earlier one: of two --errors options the last counts.
      c.errors = std::move(*marks);
      return true;
    }
    return fail(error, "errors must be a list like 5:co2:3,17:rh:1");
  case optData:
    if (arg == "ramp" || arg == "realistic" || arg == "room") {
      c.data = arg == "ramp" ? DataKind::Ramp : arg == "realistic" ? DataKind::Realistic : DataKind::Room;
      return true;
    }
    return fail(error, "data must be ramp, realistic or room");
  case optPace:
    if (arg == "baud" || arg == "fast") {
      o.pace = arg == "baud" ? Pace::Baud : Pace::Fast;
      return true;
    }
    return fail(error, "pace must be baud or fast");
  case optStraddle:
    // 0 is a setting of its own, one line per write, and differs from the default of -1, which
    // leaves the writes to the pace alone.
    return count(o.straddle, maxStraddle);
  case optLog:
    o.logPath = arg;
    return true;
  case optFault:
    if (arg == "silent" || arg == "no-status") {
      c.fault = arg == "silent" ? Fault::Silent : Fault::NoStatus;
      return true;
    }
    return fail(error, "fault must be silent or no-status");
  case optGarbage:
    c.garbage = true;
    return true;
  case optReplay:
    o.replayPath = arg;
    return !o.replayPath.empty() || fail(error, "empty transcript path");
  case optReplaySpeed: {
    char *end = nullptr;
    const std::string text(arg);
    const double f = std::strtod(text.c_str(), &end);
    // 0 is allowed although the pauses are divided by this number: it stands for no pauses at all.
    if (text.empty() || *end != '\0' || !(f >= 0.0 && f <= 1000.0))
      return fail(error, "replay speed must be from 0 to 1000");
    o.replaySpeed = f;
    return true;
  }
  default:
    // The room's options share their parser with archive-month. Here they change only the room's
    // values, not the data kind: --people 10 without --data room leaves c.data as it was, whereas
    // archive-month switches to the room on any of them.
    if (id >= optRoom && id < optHelp)
      return applyRoomOption(optionName(id), arg, c.room, error);
    return fail(error, "unknown option (see --help)");
  }
}

// "HH:MM" as minutes of the day; 24:00 is the day's end.
std::optional<int> minuteOfDay(std::string_view text) {
  // The length is tested first, so that text[2] and both substr calls stay inside the text.
  if (text.size() != 5 || text[2] != ':')
    return std::nullopt;
  const auto h = toNumber<int>(text.substr(0, 2)), m = toNumber<int>(text.substr(3, 2));
  // The limit is on the sum, which lets the day's end through and nothing later: 24:00 gives 1440
  // and passes, 24:01 gives 1441 and is refused.
  if (!h || !m || *m > 59 || *h * 60 + *m > 1440)
    return std::nullopt;
  return *h * 60 + *m;
}

// T is deduced from low, high and into together, so the literals in a call must have the field's
// own type, such as 0u for an unsigned one. NaN fails the negated range test, and into is left
// alone on failure.
template <typename T> bool within(std::string_view text, T low, T high, T &into) {
  const auto v = toNumber<T>(text);
  if (!v || !(*v >= low && *v <= high))
    return false;
  into = *v;
  return true;
}

} // namespace

// Lists are collected in a local vector and single numbers go through within, so a value that is
// refused leaves room as it was.
bool applyRoomOption(std::string_view name, std::string_view value, RoomModel &room, std::string &error) {
  if (name == "room-hours") {
    std::vector<OccupiedSpan> spans;
    // Runs while at <= size, not <, so that an empty value or a trailing comma yields one more,
    // empty span, which is then refused. For "08:00-12:00,12:45-16:00", 23 characters long, at
    // goes 0, 12, 24 and the spans are 480-720 and 765-960.
    for (size_t at = 0; at <= value.size();) {
      const size_t comma = std::min(value.find(',', at), value.size());
      const std::string_view span = value.substr(at, comma - at);
      const auto from = minuteOfDay(span.substr(0, 5));
      // The length test comes before substr(6), which would throw on a span shorter than that.
      const auto to = span.size() == 11 && span[5] == '-' ? minuteOfDay(span.substr(6)) : std::nullopt;
      // A span cannot run past midnight; it has to be given as two, 22:00-24:00 and 00:00-06:00.
      // Order and overlap of the spans do not matter, since the generator asks whether any of them
      // holds the minute.
      if (!from || !to || *to <= *from)
        return fail(error, "room-hours must be spans like 08:00-12:00,12:45-16:00");
      spans.push_back({*from, *to});
      at = comma + 1;
    }
    room.occupied = std::move(spans);
    return true;
  }
  if (name == "air-change") {
    std::vector<double> rates;
    for (size_t at = 0; at <= value.size();) {
      const size_t comma = std::min(value.find(',', at), value.size());
      double rate = 0;
      // A rate of 0 is valid: the generator then adds the occupants' CO2 linearly instead of
      // dividing by the rate.
      if (!within(value.substr(at, comma - at), 0.0, 100.0, rate))
        return fail(error, "air-change must be one rate, or 24 by hour, from 0 to 100 per hour");
      rates.push_back(rate);
      at = comma + 1;
    }
    if (rates.size() != 1 && rates.size() != 24)
      return fail(error, "air-change must be one rate, or 24 by hour, from 0 to 100 per hour");
    // The generator looks the rate up by hour of the day, so a single rate is copied to all 24
    // places.
    for (int h = 0; h < 24; ++h)
      room.airChange[h] = rates[rates.size() == 1 ? 0 : static_cast<size_t>(h)];
    return true;
  }
  // The bounds below are inclusive. The volume starts at 1 because the generator divides by it.
  bool read = false;
  if (name == "people")
    read = within(value, 0, 10000, room.people);
  else if (name == "generation")
    read = within(value, 0.0, 1.0, room.generation);
  else if (name == "volume")
    read = within(value, 1.0, 1e6, room.volume);
  else if (name == "outdoor")
    read = within(value, 0.0, 5000.0, room.outdoor);
  else if (name == "noise")
    read = within(value, 0.0, 1000.0, room.noise);
  else if (name == "seed")
    read = within(value, 0u, 0xFFFFFFFFu, room.seed);
  else
    return fail(error, "unknown option");
  return read || fail(error, "expected a number in range, got '" + std::string(value) + "'");
}

// Printed by the emulator's help and by archive-month's usage message. The defaults are plain text
// here, so a changed default has to be changed in this text too.
std::string roomHelpText() {
  return R"(Room (--data room), Monday to Friday occupied, by the mass balance of CO2:
  --room-hours LIST   occupied spans of the day (default 08:00-12:00,12:45-16:00)
  --people N          occupants (default 25)
  --generation LS     CO2 each breathes out, litres a second (default 0.005)
  --volume M3         the room's volume (default 180)
  --outdoor PPM       outdoor CO2 (default 420)
  --air-change LIST   air changes per hour: one for every hour, or 24 from
                      hour 0 on (default 1.5)
  --noise PPM         the sensor's noise, one standard deviation (default 10)
  --seed N            of the noise (default 1): the same seed, the same data
)";
}

// Covers 2000 to early 2136, where the seconds no longer fit 32 bits. Dates that do not exist,
// such as 30 February, give nullopt rather than rolling over.
std::optional<uint32_t> parseDeviceTime(std::string_view text) {
  // Fixed layout: digits at fixed places and the separators between them.
  constexpr std::string_view pattern = "dddd-dd-dd dd:dd:dd";
  if (text.size() != pattern.size())
    return std::nullopt;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // Demands a digit at each 'd' and the exact separator elsewhere, which also keeps out signs
    // and blanks.
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i])
      return std::nullopt;
  }
  // The result is dereferenced unchecked: the loop above has proved these places to be digits, and
  // at most four of them fit an int.
  auto at = [&](size_t pos, size_t len) { return *toNumber<int>(text.substr(pos, len)); };
  const int year = at(0, 4), month = at(5, 2), day = at(8, 2);
  const int hour = at(11, 2), minute = at(14, 2), second = at(17, 2);
  // The order of the tests matters: monthLength may be called only once the month is known to be 1
  // to 12.
  if (year < 2000 || month < 1 || month > 12 || day < 1 || day > monthLength(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  // Whole days before the date: day - 1, then the full years since 2000, then the full months of
  // this year. For 1 March 2000 that is 0 + 0 + 31 + 29 = 60 days, or 5184000 seconds at midnight.
  uint64_t days = day - 1;
  for (int y = 2000; y < year; ++y)
    days += leapYear(y) ? 366 : 365;
  for (int m = 1; m < month; ++m)
    days += monthLength(year, m);
  // days is 64 bits wide, so even the year 9999 is summed without wrapping and the test below sees
  // the true value.
  const uint64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  if (seconds > 0xFFFFFFFFu)
    return std::nullopt;
  return static_cast<uint32_t>(seconds);
}

std::optional<std::vector<ErrorMark>> parseErrorList(std::string_view text) {
  std::vector<ErrorMark> marks;
  while (true) {
    const size_t comma = text.find(',');
    // Without a comma the length is npos, and substr takes all that is left.
    const std::string_view entry = text.substr(0, comma);
    const size_t first = entry.find(':');
    // When there is no first colon, npos is passed on as it is; npos + 1 would wrap to 0 and
    // search from the start again.
    const size_t second = entry.find(':', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos)
      return std::nullopt;
    const auto record = toNumber<int>(entry.substr(0, first));
    const auto channel = toChannel(entry.substr(first + 1, second - first - 1));
    const auto code = toNumber<int>(entry.substr(second + 1));
    // The record is not compared with the number of records, which a later option may still
    // change. A third colon ends up in the code's text and makes toNumber fail.
    if (!record || *record < 0 || !channel || !code || *code < 0 || *code > 9999)
      return std::nullopt;
    marks.push_back({*record, *channel, *code});
    // Leaves only after an entry without a comma behind it, so an empty list or a trailing comma
    // meets an entry without colons and is refused.
    if (comma == std::string_view::npos)
      return marks;
    text.remove_prefix(comma + 1);
  }
}

ParseResult parseOptions(int argc, char **argv, Options &options, std::string &error) {
  // Starts from the defaults, so nothing set by an earlier call or by the caller remains.
  options = Options{};
  options.logger.startTime = *parseDeviceTime("2026-12-01 08:00:00");
  optind = 0; // glibc: start afresh, so that a second call parses again
  // Keeps getopt_long from printing its own messages; the caller gets the reason in error.
  opterr = 0;
  int id = 0;
  while ((id = getopt_long(argc, argv, "", longOptions, nullptr)) != -1) {
    // Help wins as soon as it is met, even without --link, but an invalid option before it is
    // reported first.
    if (id == optHelp)
      return ParseResult::Help;
    if (id == '?' || id == ':') {
      error = std::string("unknown option or missing argument: ") + argv[optind - 1];
      return ParseResult::Error;
    }
    // optarg is null for options without an argument, and a string_view must not be built from a
    // null pointer.
    if (!apply(id, optarg ? optarg : "", options, error)) {
      error = std::string("--") + optionName(id) + ": " + error;
      return ParseResult::Error;
    }
  }
  // getopt_long moves words that are no options to the end of argv, so whatever is left from
  // optind on is a stray argument, wherever it was typed.
  if (optind < argc) {
    error = std::string("unexpected argument: ") + argv[optind];
    return ParseResult::Error;
  }
  // Tested after the loop so that --link may stand anywhere on the command line; a replay needs it
  // as well.
  if (options.link.empty()) {
    error = "--link PATH is required";
    return ParseResult::Error;
  }
  return ParseResult::Run;
}

// The room's part is inserted from roomHelpText, so the emulator and archive-month describe those
// options in the same words.
std::string helpText() {
  return std::string(R"(Usage: logger-emulator --link PATH [options]

Plays the CO2 data logger on a pseudo-terminal: PATH becomes a symlink to the
pty, and the PC program opens it as its serial port (9600 8N1). Prints
"READY PATH" once the link exists; SIGINT or SIGTERM end it and remove the link.

Logger:
  --link PATH         symlink to create (required; an old symlink is replaced)
  --id TEXT           identifier (default QX-314; sent as given, "J" keeps 10)
  --device TEXT       device name (default CO2LOG)
  --records N         stored records (default 100)
  --values N          stored values in place of --records, three to a record: a
                      count that is no multiple of three ends in a record whose
                      values are still being written, which "D" sends as well
  --start "YYYY-MM-DD HH:MM:SS"
                      device time of the first record (default 2026-12-01 08:00:00)
  --rate SECONDS      sample rate (default 60)
  --unit C|F          temperature unit (default C)
  --errors LIST       error tokens, record:channel:code,... with records counted
                      from 0 and channel temp, co2 or rh; 5:co2:3 sends E03 as
                      the CO2 of record 5
  --data ramp|realistic|room
                      ramp (default): record i reads 200+i, 400+i, 400+i%100;
                      realistic: office air, the same data on every run;
                      room: the room below, its air change rates known
)") + roomHelpText() +
         R"(Line:
  --pace baud|fast    baud (default): at most 960 bytes/s; fast: no limit
  --straddle N        write as a USB-serial adapter delivers: every write ends
                      N bytes into the next line, so no read on the PC side
                      ends at a line end (0: one line per write); at baud pace
                      the writes keep the line rate
  --log FILE          append "<seconds since start> <command>" per command

Faults:
  --fault silent      answer nothing
  --fault no-status   answer I, J, C and Q, never M, D or S
  --stop-after K      send only the first K records of a download, then nothing
  --garbage           a noise line before every answer line, and once a line of
                      1500 characters
  --pause-after K --pause S
                      pause S seconds after K records of a download
  --pause-inside      the pause falls inside record K's line instead, a byte
                      into its CO2 ("d 230 4", the pause, "30 430")
  --double-blank K    record K goes out with two blanks before its CO2
  --close-after K     after K records of a download close the pty, remove the
                      link and exit 0
  --overlong-after K  after K records of a download a line of 1500 characters
                      of noise, once per download
  --announce N        announce N values in the status line, whatever is sent
  --prompt-for LETTERS
                      answer these of M, D and S with a prompt in place of the
                      status line (D then sends no records; S still sets the rate)
  --samples-before-download N
                      take N samples after the first status answer, before the
                      first download: "D" announces and sends them too
  --full              the memory is full: a new sample drops the oldest record,
                      and the start time moves on by an interval

Replay:
  --replay FILE       play the logger's side of a wire transcript that the PC
                      program recorded (Logger > Record wire transcript...)
                      instead of the options above: each recorded command is
                      answered with the bytes received after it, chunk by
                      chunk, with the recorded pauses; an unexpected command
                      is logged to stderr and --log, and the replay goes on
                      with the next exchange of that command
  --replay-speed F    the recorded pauses divided by F (default 1; 0: none,
                      as with --pace fast)
  --help              this text
)";
}

} // namespace emu
