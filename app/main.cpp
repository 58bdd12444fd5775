// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "core/archive_place.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "platform/end_signals.h"
#include "platform/qt_serial_io.h"
#include "platform/settings_location.h"
#include "ui/program.h"
#include "ui/qt_screen.h"

namespace {

// Answered before any QApplication exists, so that both work without a
// display (the manual page is made from them at build time). Every other
// argument is Qt's, as before.
bool answeredInfoOption(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("Usage: ventarium [QT-OPTION]...\n"
                  "\n"
                  "The PC client of a portable CO2 data logger: finds the logger on a serial\n"
                  "port, downloads its records (temperature, CO2, relative humidity) and shows\n"
                  "them as a chart and a table. It saves and loads data files, compares a second\n"
                  "file with the first, exports CSV, prints the window, and sets the logger's\n"
                  "identifier, sample rate and clock. Every download is also kept in an archive\n"
                  "of all records (SQLite, or a site's PostgreSQL) with a window of its own\n"
                  "(Logger > Archive...), and File > Report... writes a day-by-day ventilation\n"
                  "report as a PDF.\n"
                  "\n"
                  "Options:\n"
                  "  -h, --help     show this text and end\n"
                  "  -v, --version  show the version and end\n"
                  "\n"
                  "Every other argument goes to Qt, for instance -platform offscreen or\n"
                  "-style Fusion.\n"
                  "\n"
                  "Files:\n"
                  "  local.ini       the settings: beside the program when it can be written\n"
                  "                  there (a build or an unpacked folder), else\n"
                  "                  ~/.config/Ventarium/local.ini, copied at the first start\n"
                  "                  from /usr/share/ventarium/local.ini and the user's own\n"
                  "                  from then on; Help > About names the file in use\n"
                  "  archive.sqlite  the archive of the downloads when local.ini's [Archive]\n"
                  "                  Database names none: beside the program when its\n"
                  "                  settings are, else in ~/.local/share/Ventarium\n"
                  "\n"
                  "The command ventarium-cli does the logger's commands without a window.\n");
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
      std::printf("ventarium " VENTARIUM_VERSION "\n");
      return true;
    }
  }
  return false;
}

} // namespace

int main(int argc, char **argv) {
  if (answeredInfoOption(argc, argv))
    return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ventarium");
  // A logout or a closed terminal ends the program as Exit does, without its
  // questions: the settings are written. Caught from the first moment, since
  // the copy of the default settings can be the first sign of life; it is
  // acted on once the event loop runs.
  ui::QtScreen *screenInUse = nullptr;
  platform::EndSignals endSignals([&screenInUse] {
    if (screenInUse)
      screenInUse->endProgram();
  });
  // local.ini beside the program when it can be written there, else the
  // user's own copy (an installed program).
  const platform::SettingsLocation settings = platform::settingsFolder();
  setProgramFolder(settings.folder.toLocal8Bit().toStdString());
  setArchiveDefaultLocation(platform::defaultArchiveFile(settings).toStdString());
  platform::QtSerialIo ports;
  ui::QtScreen screen;
  screenInUse = &screen;
  if (!settings.problem.isEmpty())
    screen.message("Settings", settings.problem.toStdString());
  return ui::runVentarium(screen, ports);
}
