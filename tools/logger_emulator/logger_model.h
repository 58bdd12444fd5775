// SPDX-License-Identifier: GPL-3.0-or-later
// The logger's side of the line protocol: what the logger holds and what it
// answers to each command. No I/O here: the pty loop feeds command lines in and
// writes the returned bytes out, so every answer can be checked byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace emu {

enum class Channel { Temperature, Co2, Humidity };
enum class DataKind { Ramp, Realistic, Room };
enum class Fault { None, Silent, NoStatus };

// One channel of one record that reads as an error token "E<code>".
struct ErrorMark {
  int record = 0; // 0-based record index
  Channel channel = Channel::Temperature;
  int code = 0;
};

// Raw record values as the logger sends them: tenths of a degree in the
// logger's unit, ppm, tenths of a percent RH.
struct Sample {
  int temperature = 0;
  int co2 = 0;
  int humidity = 0;
  bool operator==(const Sample &) const = default;
};

// A room by the mass balance of its CO2, dC/dt = A(t) (outdoor - C) + g(t):
// people breathing out `generation` litres of CO2 a second each in a room of
// `volume` during the occupied spans of Monday to Friday, the outdoor air
// coming in at `airChange[hour]` air changes per hour by the hour of the
// logger's day; the sensor's noise is Gaussian from `seed`, and the records
// are rounded to whole ppm as the logger keeps them.
struct OccupiedSpan {
  int fromMinute = 0;
  int toMinute = 0;
};
struct RoomModel {
  std::vector<OccupiedSpan> occupied = {{8 * 60, 12 * 60}, {12 * 60 + 45, 16 * 60}};
  int people = 25;
  double generation = 0.005; // L/s per person
  double volume = 180;       // m3
  double outdoor = 420;      // ppm
  double airChange[24] = {1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5,
                          1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5};
  double noise = 10; // ppm, one standard deviation
  uint32_t seed = 1;
};

struct LoggerConfig {
  std::string id = "QX-314";
  std::string device = "CO2LOG";
  int records = 100;
  int valuesShort = 0;    // values of the newest record not yet written (0..2): the count says so
  uint32_t startTime = 0; // device time of the first record
  int rate = 60;          // seconds between records
  char unit = 'C';
  std::vector<ErrorMark> errors;
  DataKind data = DataKind::Ramp;
  RoomModel room; // of DataKind::Room
  Fault fault = Fault::None;
  int stopAfter = -1;   // records of a download before going quiet; -1: all
  bool garbage = false; // noise line before every answer line
  int pauseAfter = -1;  // records of a download before the pause; -1: none
  double pauseSeconds = 0.0;
  int closeAfter = -1;           // records of a download before hanging up; -1: never
  int overlongAfter = -1;        // records of a download before a line of noise too long for any buffer; -1: none
  long long announce = -1;       // values announced in the status line; -1: the values held
  std::string promptFor;         // of "M", "D" and "S": those answered by a prompt in place of their status
  int samplesBeforeDownload = 0; // samples taken after the first status answer, before the first download
  bool full = false;             // the memory holds no more records: a new sample drops the oldest
  bool pauseInsideLine = false;  // the pause falls inside the next record's line, a few bytes into its CO2
  int doubleBlankAt = -1;        // record sent with two blanks before its CO2; -1: none
};

struct Logger {
  LoggerConfig config;
  std::string id;
  int rate = 60;
  std::optional<int32_t> clock; // last value set by "C", as sent
  std::vector<Sample> samples;  // every sample the run takes, the later ones too
  int first = 0;                // the oldest sample still held
  int held = 0;                 // samples held from first on
  uint32_t startTime = 0;       // device time of the oldest sample held
  bool statusAnswered = false;  // a status has been sent: samples taken since then wait for "D"
  bool laterSamplesTaken = false;
  bool downloading = false;
  int nextRecord = 0;
  bool paused = false;  // the pause of the running download has been taken
  std::string lineRest; // what is still to come of a record line cut by the pause
  bool overlongSent = false;
  std::mt19937 noise{20260101u}; // fixed seed: garbage is the same every run
};

Logger makeLogger(const LoggerConfig &config);

// Answer lines, each ended by CR only.
std::string identityLine(const Logger &logger);
std::string statusLine(const Logger &logger);
std::string recordLine(const Logger &logger, int index);
constexpr std::string_view promptLine = ">\r";

// The answer to one received command (its text up to, not including, the CR).
// Empty when the logger stays silent (unknown or malformed commands, faults).
// "D" (re)starts a download whose records come from nextDownloadStep; any other
// command that gets an answer ends it.
std::string answerCommand(Logger &logger, std::string_view command);

struct DownloadStep {
  enum Kind { Send, Pause, Close, Done } kind = Done;
  std::string bytes;    // Send: one record line (garbage in front if configured), or a part of one
  double seconds = 0.0; // Pause: how long
};

// What the running download does next. Done once it has ended (all records
// sent, stalled by stopAfter, or no download running).
DownloadStep nextDownloadStep(Logger &logger);

} // namespace emu
