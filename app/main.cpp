#include <QApplication>

#include "base/bounded_copy.h"
#include "core/archive_place.h"
#include "core/state.h"
#include "platform/end_signals.h"
#include "platform/qt_serial_io.h"
#include "platform/settings_location.h"
#include "ui/program.h"
#include "ui/qt_screen.h"

int main(int argc, char **argv) {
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
  copyText(program.prjDirName, settings.folder.toLocal8Bit().constData());
  archiveSettings.defaultLocation = platform::defaultArchiveFile(settings).toStdString();
  platform::QtSerialIo ports;
  ui::QtScreen screen;
  screenInUse = &screen;
  if (!settings.problem.isEmpty())
    screen.message("Settings", settings.problem.toStdString());
  const int status = ui::runVentarium(screen, ports);
  // While Qt's database drivers are still loaded.
  closeRunArchive();
  return status;
}
