// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/texts.h"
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
      std::string help;
      for (const char *paragraph : {app::TEXT_HELP_USAGE, app::TEXT_HELP_WHAT, app::TEXT_HELP_OPTIONS,
                                    app::TEXT_HELP_QT_OPTIONS, app::TEXT_HELP_FILES, app::TEXT_HELP_CLI})
        help += (help.empty() ? "" : "\n\n") + std::string(paragraph);
      std::printf("%s\n", help.c_str());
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
  QApplication application(argc, argv);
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
    screen.message(app::TEXT_SETTINGS_TITLE, settings.problem.toStdString());
  return ui::runVentarium(screen, ports);
}
